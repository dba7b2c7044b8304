#pragma once

#include <QString>

struct sqlite3;

namespace orvex::server {

class Session;

// Registers on a connection the SQL functions that the translated
// statements call: Oracle's built-in functions and conversions (ora_*), and
// the server's packages (current company, NLS set-up, error messages,
// accounting inconsistencies). They read and change the given session.
// The functions with side effects or reads of guarded tables may only be
// called from a statement itself (SQLite's direct-only functions), never
// from a view, trigger, DEFAULT or CHECK that a session could define.
void registerOraFunctions(sqlite3 *db, Session *session);

// The schema whose grant (the role) a server function needs, in lower case,
// or empty text for a function every session may call. Used by the
// authorizer, as the translator does for the packages' names.
QString oraFunctionSchema(const char *name);
// Whether a function of the server gives the same result on any connection
// of the session: it neither reads the session's statement state (SYSDATE,
// ROWNUM) nor changes the session. False for names that are no function.
bool oraFunctionRunsAnywhere(const QString &name);

} // namespace orvex::server
