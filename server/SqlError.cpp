/*
 * Builds the server's errors in ORA terms and turns SQLite's error texts into them. Each error
 * keeps code, message and detail apart. The std::runtime_error base gets "code: message", and
 * fullText adds the detail. fromSqlite keeps a text that already carries an ORA code; otherwise it
 * tries a fixed series of prefix and substring tests, and the first hit chooses the code and
 * message. A text no test recognises becomes ORA-00600 with the SQLite text as detail.
 */
#include "server/SqlError.h"

#include <QRegularExpression>

namespace orvex::server {

// The base is built before the members, so its text is made from code and message while they are
// still whole; the moves that follow cannot empty it.
SqlError::SqlError(QString code, QString message, QString detail)
    : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()),
      m_code(std::move(code)), m_message(std::move(message)), m_detail(std::move(detail))
{
}

QString SqlError::fullText() const
{
    // With an empty detail the text is one line; otherwise the detail follows a newline, e.g.
    // "ORA-00942: table or view does not exist\nno such table: T".
    QString text = m_code + QStringLiteral(": ") + m_message;
    if (!m_detail.isEmpty())
        text += QLatin1Char('\n') + m_detail;
    return text;
}

SqlError SqlError::fromSqlite(const QString &msg)
{
    // Group 1 is the code, group 2 the rest of the first line, and group 3 everything after the
    // first newline, which DotMatchesEverything lets span lines: "ORA-12345: bad value\na\nb"
    // gives the detail "a\nb". Being static, the expression is compiled once.
    static const QRegularExpression ora(QStringLiteral("^(ORA-\\d{5}): ([^\\n]*)\\n?(.*)$"),
                                        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = ora.match(msg);
    if (m.hasMatch())
        return SqlError(m.captured(1), m.captured(2), m.captured(3));

    // Cuts the prefix by its length and trims: after("no such column:") on "no such column:
    // e.empno" gives "e.empno".
    auto after = [&msg](const char *prefix) { return msg.mid(int(qstrlen(prefix))).trimmed(); };
    // Keeps the part after the last dot, upper-cased: "e.empno" becomes "EMPNO"; a name without a
    // dot is kept whole.
    auto lastPart = [](QString name) {
        name = name.section(QLatin1Char('.'), -1);
        return name.toUpper();
    };
    // The tests run top to bottom and the first match returns, so the broad substring tests
    // further down ("already exists", "syntax error", "readonly") see only messages no earlier
    // prefix claimed.
    if (msg.startsWith(QLatin1String("no such table:")))
        return SqlError(QStringLiteral("ORA-00942"), QStringLiteral("table or view does not exist"), msg);
    // The authorizer's refusals (a statement on an object out of the
    // session's reach, reading a column of it included): Oracle does not
    // tell an object the session may not use from one that does not exist.
    if (msg.startsWith(QLatin1String("not authorized"))
        || (msg.startsWith(QLatin1String("access to ")) && msg.endsWith(QLatin1String(" is prohibited"))))
        return SqlError(QStringLiteral("ORA-00942"), QStringLiteral("table or view does not exist"),
                        QStringLiteral("insufficient privileges"));
    if (msg.startsWith(QLatin1String("no such column:")))
        return SqlError(QStringLiteral("ORA-00904"),
                        QStringLiteral("\"%1\": invalid identifier").arg(lastPart(after("no such column:"))), msg);
    // "table t has no column named x" yields the identifier "X": the text after the phrase,
    // trimmed and upper-cased.
    if (msg.contains(QLatin1String(" has no column named ")))
        return SqlError(QStringLiteral("ORA-00904"),
                        QStringLiteral("\"%1\": invalid identifier").arg(msg.section(QLatin1String(" has no column named "), 1).trimmed().toUpper()),
                        msg);
    // A schema is a user in Oracle.
    if (msg.startsWith(QLatin1String("unknown database ")))
        return SqlError(QStringLiteral("ORA-01918"),
                        QStringLiteral("user '%1' does not exist").arg(after("unknown database").remove(QLatin1Char('"'))), msg);
    if (msg.startsWith(QLatin1String("cannot INSERT into generated column")))
        return SqlError(QStringLiteral("ORA-54013"), QStringLiteral("INSERT operation disallowed on virtual columns"), msg);
    if (msg.startsWith(QLatin1String("cannot UPDATE generated column")))
        return SqlError(QStringLiteral("ORA-54017"), QStringLiteral("UPDATE operation disallowed on virtual columns"), msg);
    // SQLite's limits on the tables of one statement: a statement this
    // server does not run, as with the other forms it does not support.
    if (msg.startsWith(QLatin1String("too many FROM clause terms")) || (msg.startsWith(QLatin1String("at most ")) && msg.endsWith(QLatin1String("tables in a join"))))
        return SqlError(QStringLiteral("ORA-00900"), QStringLiteral("invalid SQL statement"), msg);
    if (msg.startsWith(QLatin1String("no such function:")))
        return SqlError(QStringLiteral("ORA-00904"),
                        QStringLiteral("\"%1\": invalid identifier").arg(after("no such function:").toUpper()), msg);
    if (msg.startsWith(QLatin1String("ambiguous column name:")))
        return SqlError(QStringLiteral("ORA-00918"), QStringLiteral("column ambiguously defined"), msg);
    // The constraint is what follows the first colon: "UNIQUE constraint failed: t.id" gives
    // "unique constraint (t.id) violated"; without a colon the parentheses stay empty.
    if (msg.startsWith(QLatin1String("UNIQUE constraint failed")) || msg.startsWith(QLatin1String("PRIMARY KEY")))
        return SqlError(QStringLiteral("ORA-00001"),
                        QStringLiteral("unique constraint (%1) violated").arg(msg.section(QLatin1Char(':'), 1).trimmed()),
                        msg);
    // The columns after the prefix are upper-cased: "t.name" becomes "(T.NAME)".
    if (msg.startsWith(QLatin1String("NOT NULL constraint failed:")))
        return SqlError(QStringLiteral("ORA-01400"),
                        QStringLiteral("cannot insert NULL into (%1)").arg(after("NOT NULL constraint failed:").toUpper()),
                        msg);
    if (msg.startsWith(QLatin1String("FOREIGN KEY constraint failed")))
        return SqlError(QStringLiteral("ORA-02291"), QStringLiteral("integrity constraint violated - parent key not found"), msg);
    if (msg.startsWith(QLatin1String("CHECK constraint failed")))
        return SqlError(QStringLiteral("ORA-02290"), QStringLiteral("check constraint violated"), msg);
    if (msg.contains(QLatin1String("already exists")))
        return SqlError(QStringLiteral("ORA-00955"), QStringLiteral("name is already used by an existing object"), msg);
    if (msg.startsWith(QLatin1String("too many arguments on function")))
        return SqlError(QStringLiteral("ORA-00939"), QStringLiteral("too many arguments for function"), msg);
    if (msg.startsWith(QLatin1String("wrong number of arguments")))
        return SqlError(QStringLiteral("ORA-00909"), QStringLiteral("invalid number of arguments"), msg);
    // Either lock message becomes the busy-resource error rather than the internal error at the
    // end.
    if (msg.contains(QLatin1String("database is locked")) || msg.contains(QLatin1String("database table is locked")))
        return SqlError(QStringLiteral("ORA-00054"),
                        QStringLiteral("resource busy and acquire with NOWAIT specified or timeout expired"), msg);
    // SQLite's own limits on nesting, met by a translation that is deep
    // still within the server's limit.
    if (msg.contains(QLatin1String("parser stack overflow")) || msg.startsWith(QLatin1String("Expression tree is too large")))
        return SqlError(QStringLiteral("ORA-03095"), QStringLiteral("expression level is too deep"), msg);
    if (msg.startsWith(QLatin1String("interrupted")))
        return SqlError(QStringLiteral("ORA-01013"), QStringLiteral("user requested cancel of current operation"), msg);
    if (msg.contains(QLatin1String("syntax error")) || msg.contains(QLatin1String("ORDER BY term"))
        || msg.contains(QLatin1String("SELECTs to the left and right")))
        return SqlError(QStringLiteral("ORA-00900"), QStringLiteral("invalid SQL statement"), msg);
    if (msg.contains(QLatin1String("readonly")) || msg.contains(QLatin1String("read-only")))
        return SqlError(QStringLiteral("ORA-16000"), QStringLiteral("database open for read-only access"), msg);
    return SqlError(QStringLiteral("ORA-00600"), QStringLiteral("internal error code, arguments: [orvex]"), msg);
}

} // namespace orvex::server
