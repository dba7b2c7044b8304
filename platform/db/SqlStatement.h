#pragma once

#include <QString>
#include <QStringList>

// A statement whose named parameters (":name") have been found and replaced
// by positional placeholders ('?'), so that any Qt driver can run it.
// Text inside string literals ('...') and quoted identifiers ("...") is
// copied unchanged, and a colon there is not a parameter. Nor is one inside
// a comment (-- to the end of the line, /* ... */); in comments, colons,
// question marks and quotes are sent as blanks, because Qt's own placeholder
// scan does not know about comments (optimizer hints are kept as written). A name is made of letters, digits, '_',
// '$' and '#', so ":1" is a parameter named "1"; "::" and ":=" are not
// parameters.
class SqlStatement
{
public:
    explicit SqlStatement(const QString &sql);

    // The text to prepare, each parameter replaced by '?'.
    const QString &PositionalSql() const { return m_sql; }
    // The parameter name at each placeholder, in order of appearance.
    const QStringList &Occurrences() const { return m_occurrences; }
    // The distinct names in order of first appearance (case-insensitive,
    // spelled as they first appear).
    const QStringList &Names() const { return m_names; }

private:
    void AppendComment(QStringView comment);

    QString m_sql;
    QStringList m_occurrences;
    QStringList m_names;
};
