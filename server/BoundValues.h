#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

namespace orvex::server {

// Matches the values a program bound to a statement with the statement's
// parameters, as Oracle checks a bind: every parameter needs a value
// (ORA-01008 "not all variables bound") and every value a parameter
// (ORA-01036 "illegal variable name/number"). Both are found before
// anything of the statement runs.
//
// Qt makes one slot per placeholder it sees in the text; a slot the program
// never bound stays empty. A NULL is bound like any value (QVariant() too).
class BoundValues
{
public:
    // params: the statement's distinct parameter names in order (no colon);
    // names: Qt's placeholder name of each slot (":name"); bound: whether the
    // program bound a value to the slot. Returns for each parameter the
    // index of its slot. Throws SqlError.
    static std::vector<qsizetype> match(const QStringList &params, const QStringList &names, const std::vector<bool> &bound);

    // A value the server cannot store faithfully fails (ORA-01426 for an
    // unsigned 64-bit integer beyond the signed range: SQLite would keep
    // 18446744073709551615 in a NUMBER column only as the real
    // 1.8446744073709552e19, an altered value). Throws SqlError.
    static void check(const QVariant &value);
};

} // namespace orvex::server
