#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace orvex::server {

// The server's table-valued function that reads a view computed in parts;
// statements cannot name it themselves.
inline constexpr char SplitScanName[] = "orvex_split";

// A grouped inline view that the server may compute on several read
// connections at once, each over one range of its first grouping column.
// Groups never straddle two ranges, so the rows of the ranges, put one
// after the other, are the rows of the whole view in the same order.
// The translator finds the candidates; the connection keeps those whose
// plan reads the grouping column's table in full (see SplitGroupScan).
struct SplitGroup
{
    int id = 0;             // the connection's number for it (0: a candidate only)
    QString head;           // the view's SELECT ... FROM ...
    QString where;          // its WHERE condition (empty: none)
    QString tail;           // its GROUP BY ... [HAVING ...]
    QString column;         // the first grouping column as the view names it ("T"."col")
    QString alias;          // the alias of that column's table in the view
    QString schema;         // that table's schema and name, as SQLite stores them
    QString table;
    QString chunk;          // the view as the statement writes it: (SELECT ...) AS "V"
    QString viewAlias;      // V
    QStringList columns;    // the view's column names, in order
    QList<int> params;      // numbers (?n) of the statement's parameters the view uses

    QString wholeSql() const { return where.isEmpty() ? head + tail : head + QStringLiteral(" WHERE ") + where + tail; }
    // The view limited by a condition on the grouping column.
    QString partSql(const QString &condition) const
    {
        const QString all = where.isEmpty() ? condition : QStringLiteral("(%1) AND %2").arg(where, condition);
        return head + QStringLiteral(" WHERE ") + all + tail;
    }
};

} // namespace orvex::server
