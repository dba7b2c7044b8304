#pragma once

struct sqlite3;

namespace orvex::server {

class Session;

// Registers on a connection the SQL functions that the translated
// statements call: Oracle's built-in functions and conversions (ora_*), and
// the server's packages (current company, NLS set-up, error messages,
// accounting inconsistencies). They read and change the given session.
void registerOraFunctions(sqlite3 *db, Session *session);

} // namespace orvex::server
