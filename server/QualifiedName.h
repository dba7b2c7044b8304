#pragma once

#include <QString>

namespace orvex::server {

// A table name as a program hands it to the driver ("ORVEX_FIS.EMPRESA",
// "\"MixedCase\"", "orvex_fis.\"a.b\""), read the way Oracle reads names:
// each part written in double quotes is exact, any other is upper case.
struct QualifiedName
{
    QString owner; // empty when the name has no owner part
    QString table;
    bool valid = false; // false: empty, more than two parts, not a name or an unclosed quote

    static QualifiedName parse(const QString &text);
};

} // namespace orvex::server
