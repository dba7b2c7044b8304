/*
 * Opens the main file of a database folder read-write and attaches one file per schema name to the
 * same SQLite connection. Both steps go through existingFile, so a missing file stops the open
 * with EDatabaseError unless createFiles is set.
 */
#include "server/RawDatabase.h"

#include "platform/core/Exception.h"
#include "server/Storage.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace orvex::server {

namespace {

// The URI of a file of the database; without createFiles it must exist.
QString existingFile(const QString &dir, const QString &path, bool createFiles)
{
    if (!createFiles && !QFileInfo::exists(path))
        throw EDatabaseError(QStringLiteral("'%1' is not an ORVEX database (no %2)")
                                 .arg(dir, QFileInfo(path).fileName()));
    return QString::fromUtf8(sqliteUri(path, createFiles));
}

} // namespace

RawDatabase::RawDatabase(const QString &dir, bool createFiles)
    : SqliteDatabase(existingFile(dir, mainFilePath(dir), createFiles),
                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | (createFiles ? SQLITE_OPEN_CREATE : 0))
{
    // Waits up to ten seconds on a locked database before SQLite reports it busy.
    sqlite3_busy_timeout(handle(), 10000);
    for (const QString &schema : schemaNames())
        attach(schema, existingFile(dir, schemaFilePath(dir, schema), createFiles));
}

} // namespace orvex::server
