#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace orvex::tool {

// How the sql command prints result values: one row per line, values
// separated by tabs.
// - NULL is empty;
// - numbers use a "." and no thousands separators; whole numbers have no
//   decimals ("1234", "24.36");
// - dates are written in the session's date format, dd/mm/yyyy, followed by
//   hh:mm:ss when the time of day is not midnight;
// - text has backslash, tab, line feed and carriage return written as \\,
//   \t, \n and \r, so a value never breaks a row;
// - a BLOB is written as <BLOB n bytes>.
class TsvFormat
{
public:
    static QString value(const QVariant &value);
    static QString row(const QStringList &values);
};

} // namespace orvex::tool
