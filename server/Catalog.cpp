/*
 * Static helpers that turn a column's declared type and stored name into what the catalog reports:
 * its SqlType, the second's fraction digits, its time-zone kind and its Oracle name. They share no
 * state; each works only on the text it is given.
 */
#include "server/Catalog.h"

#include "server/SqliteUtil.h"

namespace orvex::server {

SqlType Catalog::typeFromDeclaration(const QString &declared)
{
    const QString d = declared.trimmed().toUpper();
    if (d.isEmpty())
        return SqlType::Unknown;
    // Date prefixes are tested before the numeric ones; anything unmatched, such as VARCHAR2(30)
    // or CLOB, falls through to Text.
    if (d.startsWith(QLatin1String("DATE")) || d.startsWith(QLatin1String("TIMESTAMP")))
        return SqlType::Date;
    if (d.startsWith(QLatin1String("NUMBER")) || d.startsWith(QLatin1String("INT")) || d.startsWith(QLatin1String("FLOAT"))
        || d.startsWith(QLatin1String("DEC")) || d.startsWith(QLatin1String("NUMERIC")) || d.startsWith(QLatin1String("REAL"))
        || d.startsWith(QLatin1String("DOUBLE")) || d.startsWith(QLatin1String("SMALLINT"))
        || d.startsWith(QLatin1String("BIGINT")))
        return SqlType::Number;
    // LONG RAW needs its own prefix because it does not start with RAW.
    if (d.startsWith(QLatin1String("BLOB")) || d.startsWith(QLatin1String("RAW")) || d.startsWith(QLatin1String("LONG RAW")))
        return SqlType::Blob;
    return SqlType::Text;
}

int Catalog::fractionFromDeclaration(const QString &declared)
{
    const QString d = declared.trimmed().toUpper();
    if (!d.startsWith(QLatin1String("TIMESTAMP")))
        return -1;
    const qsizetype open = d.indexOf(QLatin1Char('('));
    const qsizetype close = d.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return 6;
    bool ok = false;
    const int digits = d.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
    // TIMESTAMP(3) WITH TIME ZONE gives 3; TIMESTAMP(12), an empty or non-numeric precision gives
    // Oracle's default 6.
    return ok && digits >= 0 && digits <= 9 ? digits : 6;
}

TimeZoneKind Catalog::zoneFromDeclaration(const QString &declared)
{
    // simplified() collapses repeated spaces, so WITH  TIME ZONE still matches.
    const QString d = declared.simplified().toUpper();
    if (!d.startsWith(QLatin1String("TIMESTAMP")))
        return TimeZoneKind::None;
    if (d.contains(QLatin1String("WITH LOCAL TIME ZONE")))
        return TimeZoneKind::Local;
    if (d.contains(QLatin1String("WITH TIME ZONE")))
        return TimeZoneKind::Own;
    return TimeZoneKind::None;
}

QString Catalog::oracleName(const QString &stored, const QString &definition)
{
    const QString upper = stored.toUpper();
    // An all-upper-case name is the same whether or not it was quoted.
    if (upper == stored)
        return stored;
    // A lower-case stored name such as qty becomes QTY unless the definition writes it in quotes.
    return definition.contains(sqliteQuoteName(stored)) ? stored : upper;
}

} // namespace orvex::server
