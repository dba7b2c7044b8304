/*
 * Tests the server's diagnostic logging as seen through Qt's logging categories: how StatementText
 * shortens and masks a statement, and when a failed statement reaches the "orvex.server" category.
 * MessagesOf sets filter rules, swaps in Capture as the message handler, runs the action, then
 * puts the previous handler back and clears the rules, so each call sees only what its own action
 * logged. Capture fills a static list that MessagesOf then narrows to one category. The tests
 * check that nothing is logged until a rule enables the category, and that no role password or
 * bound value appears in the output.
 */
#include "ServerFixture.h"

#include "platform/core/OrvexLog.h"

#include <QLoggingCategory>
#include <QTest>

// The server's diagnostics: off until the logging rules turn them on, and
// then a failed statement says what failed and why, never a password.
class TstLogging : public QObject
{
    Q_OBJECT

    struct Captured
    {
        QString category;
        QString text;
    };
    // Static because a Qt message handler is a plain function pointer and cannot carry state of
    // its own; Capture and MessagesOf share the list this way.
    static inline QList<Captured> s_messages;
    static void Capture(QtMsgType, const QMessageLogContext &context, const QString &text)
    {
        // A message may have no category; an empty name then never matches the category that
        // MessagesOf asks for.
        s_messages.append({QString::fromLatin1(context.category ? context.category : ""), text});
    }

    // The messages of one category while action runs, under the given rules.
    template <typename Action> static QStringList MessagesOf(const char *category, const QString &rules, Action action)
    {
        s_messages.clear();
        QLoggingCategory::setFilterRules(rules);
        const QtMessageHandler previous = qInstallMessageHandler(Capture);
        action();
        // A failing QVERIFY inside the action only returns from the lambda, so the handler is
        // still restored here and later tests log normally.
        qInstallMessageHandler(previous);
        QLoggingCategory::setFilterRules(QString());
        QStringList texts;
        for (const Captured &m : std::as_const(s_messages))
            if (m.category == QLatin1String(category))
                texts << m.text;
        return texts;
    }

private slots:
    void statementText_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("logged");
        QTest::newRow("plain") << "select * from dual" << "select * from dual";
        // The quoted password is replaced by *** and is not echoed.
        QTest::newRow("set role") << "SET ROLE ORVEX_USER IDENTIFIED BY \"segredo\""
                                  << "SET ROLE ORVEX_USER IDENTIFIED BY ***";
        // The keywords come out in upper case, and the line break between them becomes a single
        // space.
        QTest::newRow("lower case, line break") << "set role orvex_user identified\nby \"segredo\""
                                                << "set role orvex_user IDENTIFIED BY ***";
        // 3000 characters are cut to the first 2000, followed by "...".
        QTest::newRow("long") << QString(3000, QLatin1Char('x')) << QString(2000, QLatin1Char('x')) + "...";
    }
    void statementText()
    {
        QFETCH(QString, sql);
        QFETCH(QString, logged);
        QCOMPARE(OrvexLog::StatementText(sql), logged);
    }

    void failedStatementIsLoggedWhenTurnedOn()
    {
        ServerFixture f;
        const auto failing = [&] { QVERIFY(!f.exec("select x from orvex.no_such_table").isEmpty()); };
        // With empty rules the failure still happens but nothing is logged.
        QCOMPARE(MessagesOf("orvex.server", QString(), failing), QStringList());
        const QStringList on = MessagesOf("orvex.server", "orvex.server.info=true", failing);
        QCOMPARE(on.size(), 1);
        QVERIFY2(on.first().contains("ORA-00942") && on.first().contains("orvex.no_such_table"),
                 qPrintable(on.first()));
        // Other categories' rules leave the server quiet.
        QCOMPARE(MessagesOf("orvex.server", "orvex.split.info=true", failing), QStringList());
    }

    void aWrongRolePasswordIsNeverLogged()
    {
        ServerFixture f;
        const QStringList logged = MessagesOf("orvex.server", "orvex.*=true", [&] {
            QVERIFY(!f.exec("SET ROLE ORVEX_USER IDENTIFIED BY \"Senha-Errada-42\"").isEmpty());
            QVERIFY(!f.exec("select :p from orvex.no_such_table", {{"p", "Valor-Ligado-42"}}).isEmpty());
        });
        // Even with every orvex category enabled, each of the two failing statements logs exactly
        // one message.
        QCOMPARE(logged.size(), 2);
        for (const QString &text : logged) {
            QVERIFY2(!text.contains("Senha-Errada-42") && !text.contains("Valor-Ligado-42"), qPrintable(text));
        }
        QVERIFY2(logged.first().contains("IDENTIFIED BY ***"), qPrintable(logged.first()));
    }
};

QTEST_GUILESS_MAIN(TstLogging)
#include "tst_logging.moc"
