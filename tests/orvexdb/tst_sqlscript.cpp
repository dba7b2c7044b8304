/*
 * Checks how the sql tool cuts a script into statements and how it prints column values as text.
 * The split helper feeds a script line by line to SqlScript::addLine, which returns a statement
 * (first line number and text) once one is complete. It then calls finish() to flush whatever is
 * left. The statements table pins quoting, comments, terminators and slash-run blocks. The values
 * table pins TsvFormat::value for nulls, numbers, dates, escapes and blobs.
 */
#include "server/tool/SqlScript.h"
#include "server/tool/TsvFormat.h"

#include <QDateTime>
#include <QTest>

using namespace orvex::tool;

// How the sql command cuts its input into statements and prints values.
class TstSqlScript : public QObject
{
    Q_OBJECT

    // Feeds a whole script and returns "line:text" for each statement.
    static QStringList split(const QString &script)
    {
        // A fresh SqlScript for each call, so an open quote or half-read statement from one data
        // row never leaks into the next.
        SqlScript s;
        QStringList out;
        // Splitting on '\n' drops the newlines, yet the expected texts keep them between lines, so
        // SqlScript rejoins the lines of a statement itself.
        for (const QString &line : script.split(QLatin1Char('\n'))) {
            if (auto st = s.addLine(line))
                out << QStringLiteral("%1:%2").arg(st->line).arg(st->text);
        }
        // Without finish() an unterminated statement or block at the end of input would be lost,
        // and the two "unterminated" rows would yield an empty list.
        if (auto st = s.finish())
            out << QStringLiteral("%1:%2").arg(st->line).arg(st->text);
        return out;
    }

private slots:
    void statements_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("one per line")
            << "select 1 from dual;\nselect 2 from dual;"
            << QStringList{"1:select 1 from dual", "2:select 2 from dual"};
        // The statement is numbered by its first line, 3 here, after the comment and blank line;
        // the trailing comment yields nothing.
        QTest::newRow("over lines, blanks and comments between")
            << "-- fixture\n\nselect *\n  from dual\n where 1 = 1;\n\n-- done"
            << QStringList{"3:select *\n  from dual\n where 1 = 1"};
        QTest::newRow("semicolon inside a quote spanning lines")
            << "insert into t values ('a;\nb;');\nselect 1 from dual;"
            << QStringList{"1:insert into t values ('a;\nb;')", "3:select 1 from dual"};
        QTest::newRow("doubled quote and quoted name")
            << "select 'it''s;' \"A;\" from dual;"
            << QStringList{"1:select 'it''s;' \"A;\" from dual"};
        QTest::newRow("trailing comment after the terminator")
            << "delete t where x = 1; -- clean up\nselect 1 from dual;"
            << QStringList{"1:delete t where x = 1", "2:select 1 from dual"};
        QTest::newRow("semicolon in a comment ends nothing")
            << "select 1 -- not here;\nfrom dual /* nor; */\n;"
            << QStringList{"1:select 1 -- not here;\nfrom dual /* nor; */"};
        // Only a semicolon that ends the line terminates a statement; here the first one stays
        // inside the text of a single statement.
        QTest::newRow("semicolon not at the end of the line")
            << "select 1 from dual; select 2 from dual;"
            << QStringList{"1:select 1 from dual; select 2 from dual"};
        QTest::newRow("block up to the slash")
            << "BEGIN\n  ORVEX.PKG_ORVEX.SET_EMPRESA(2);\n  delete t;\nEND;\n/\nselect 1 from dual;"
            << QStringList{"1:BEGIN\n  ORVEX.PKG_ORVEX.SET_EMPRESA(2);\n  delete t;\nEND;", "6:select 1 from dual"};
        // The slash line may carry spaces around the slash.
        QTest::newRow("one-line block, lower case, after a comment")
            << "/* set-up */ begin orvex.set_nls_parameters; end;\n /  "
            << QStringList{"1:/* set-up */ begin orvex.set_nls_parameters; end;"};
        // A lone slash with nothing pending runs nothing, while a slash after an unterminated
        // plain statement runs it.
        QTest::newRow("slash runs a plain statement; a lone slash runs nothing")
            << "/\nselect 1 from dual\n/"
            << QStringList{"2:select 1 from dual"};
        QTest::newRow("slash inside a quote is text")
            << "insert into t values ('\n/\n');"
            << QStringList{"1:insert into t values ('\n/\n')"};
        QTest::newRow("unterminated statement at the end runs")
            << "select 1 from dual"
            << QStringList{"1:select 1 from dual"};
        QTest::newRow("unterminated block at the end runs")
            << "begin\n null;\nend;"
            << QStringList{"1:begin\n null;\nend;"};
        QTest::newRow("nothing") << "\n-- only a comment\n\n" << QStringList{};
    }
    void statements()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, expected);
        QCOMPARE(split(script), expected);
    }

    void values_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::Double)) << "";
        QTest::newRow("whole number") << QVariant(1234.0) << "1234";
        QTest::newRow("negative decimals") << QVariant(-24.36) << "-24.36";
        // In double arithmetic 0.1 + 0.2 is slightly above 0.3, so the expected "0.3" shows that
        // the printer rounds that noise away.
        QTest::newRow("sum with rounding noise") << QVariant(0.1 + 0.2) << "0.3";
        QTest::newRow("big whole number") << QVariant(123456789012.0) << "123456789012";
        QTest::newRow("integer") << QVariant(qint64(42)) << "42";
        // A time of midnight prints the date alone; any other time adds "hh:mm:ss".
        QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))) << "05/03/2024";
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2024, 3, 5), QTime(9, 40, 7))) << "05/03/2024 09:40:07";
        QTest::newRow("text with accents") << QVariant(QStringLiteral("CONTRAFILÉ")) << "CONTRAFILÉ";
        // Tab, newline, backslash and carriage return are escaped with a backslash, so a value can
        // never break a TSV row or column.
        QTest::newRow("text breaking a row") << QVariant(QStringLiteral("a\tb\nc\\d\r")) << "a\\tb\\nc\\\\d\\r";
        QTest::newRow("blob") << QVariant(QByteArray("BM\0\0", 4)) << "<BLOB 4 bytes>";
    }
    void values()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        QCOMPARE(TsvFormat::value(value), text);
    }
};

// Runs with a core application only, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TstSqlScript)
#include "tst_sqlscript.moc"
