#pragma once

#include <QString>
#include <QStringList>

// The embedded server's files. A database is a folder holding main.db
// (the table dual and the server's settings, among them the format marker
// that tells an initialised database) and one SQLite file per schema of the
// suite, attached under the schema's name.
namespace orvex::server {

// The format marker kept in the settings table under the name "format".
inline constexpr const char *FormatMarker = "ORVEX-DB 1";
// The one database role of the server.
inline constexpr const char *RoleName = "ORVEX_USER";

// orvex, orvex_fis, orvex_pcp, orvex_pec, orvex_ven, orvex_mat, orvex_fin.
const QStringList &schemaNames();
QString mainFilePath(const QString &dir);
QString schemaFilePath(const QString &dir, const QString &schema);

// What a folder holds: no database, the remains of a creation that did not
// finish (killed, failed, or still running), or a whole database.
enum class DatabaseState { Missing, Incomplete, Complete };

// The message for an incomplete database.
inline constexpr const char *IncompleteMessage = "banco incompleto: gere novamente";

// The furthest the server's clock may be put from the local clock: 100 years.
inline constexpr qint64 MaxClockOffset = 100LL * 366 * 86400;

// Makes a new database in dir (created when missing, mode 0700; it must not
// already hold any of the database's files): the files (mode 0600), dual,
// the settings, the server-object tables with their default rows. The role
// password (RolePassword::problem) is kept only as a salted hash. With
// complete false the database stays incomplete until markComplete: the
// caller fills it first. A failure removes what was made (the folder too,
// when made here). Throws EDatabaseError.
void createDatabase(const QString &dir, const QString &rolePassword, bool complete = true);

// Marks a database made with createDatabase(..., false) complete: the last
// step of building it. Throws EDatabaseError.
void markComplete(const QString &dir);

DatabaseState databaseState(const QString &dir);
// True when dir holds a complete database.
bool isDatabase(const QString &dir);

// Puts the server's clock (SYSDATE) the given seconds ahead of the local
// clock (behind when negative), at most MaxClockOffset either way; 0 resets
// it. Throws EDatabaseError.
void setClockOffset(const QString &dir, qint64 seconds);
qint64 clockOffset(const QString &dir);

// Replaces the role password (kept as a salted hash). Throws EDatabaseError.
void setRolePassword(const QString &dir, const QString &rolePassword);

} // namespace orvex::server
