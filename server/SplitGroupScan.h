#pragma once

#include "server/SplitGroup.h"

#include <QString>

struct sqlite3;

namespace orvex::server {

class Connection;

// The table-valued function SplitScanName(n, params...) that stands for a
// kept grouped view n of the running statement. It computes the view in
// parts on the session's reader connections when the statement began with
// the writers held (Connection::holdWritersForSplit), else whole on the
// session's connection, and gives its rows in the order SQLite gives them.
// Only views the connection kept can be named: any other number fails.
class SplitGroupScan
{
public:
    static constexpr int MaxColumns = 64;
    static constexpr int MaxParams = 16;

    // Registers the function on the session's SQLite connection.
    static void install(sqlite3 *db, Connection *connection);
    // What the statement reads in place of the view's text.
    static QString viewSql(const SplitGroup &group);
};

} // namespace orvex::server
