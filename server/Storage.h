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

// Makes a new database in dir (created when missing; it must not already
// hold any of the database's files): the files, dual, the settings, the
// server-object tables with their default rows. The role password is kept
// only as a salted hash. Throws EDatabaseError.
void createDatabase(const QString &dir, const QString &rolePassword);

// True when dir holds an initialised database (all files, format marker).
bool isDatabase(const QString &dir);

// Puts the server's clock (SYSDATE) the given seconds ahead of the local
// clock (behind when negative); 0 resets it. Throws EDatabaseError.
void setClockOffset(const QString &dir, qint64 seconds);
qint64 clockOffset(const QString &dir);

// Replaces the role password (kept as a salted hash). Throws EDatabaseError.
void setRolePassword(const QString &dir, const QString &rolePassword);

} // namespace orvex::server
