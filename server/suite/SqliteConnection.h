#pragma once

#include "server/SqliteUtil.h"

#include <QString>
#include <QStringList>

namespace orvex::suite {

// A raw SQLite connection over the schema files of a database folder, used
// to create the suite's tables and to bulk-load rows at full speed (without
// going through the Oracle-dialect driver). The main database is in memory;
// every schema file DIR/<schema>.db is attached under the schema's name, so
// statements name tables as schema.table just as they do on the server.
// Failures throw EDatabaseError with SQLite's message.
class SqliteConnection
{
public:
    // Opens the connection and attaches the given schema files of the folder
    // (created when missing).
    SqliteConnection(const QString &folder, const QStringList &schemas);

    sqlite3 *handle() const { return m_db.handle(); }

    // Runs one or more statements that return no rows.
    void exec(const QString &sql) { m_db.exec(sql); }
    void exec(const char *sql) { m_db.exec(QString::fromUtf8(sql)); }

    // Returns the first column of the first row as an integer (0 without a row).
    qint64 scalar(const QString &sql) { return m_db.scalar(sql).toLongLong(); }

    // Settings for a bulk load into freshly created files: no journal, no
    // syncing, a large page cache. The files are only usable after a
    // successful load; a failed load leaves them to be thrown away.
    // endBulkLoad puts the files back in the server's journal mode (WAL).
    void beginBulkLoad();
    void endBulkLoad();

    // Names of the attached schemas.
    QStringList schemas() const;

private:
    server::SqliteDatabase m_db;
};

} // namespace orvex::suite
