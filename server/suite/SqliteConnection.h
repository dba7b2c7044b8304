#pragma once

#include <QString>

struct sqlite3;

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
    ~SqliteConnection();

    SqliteConnection(const SqliteConnection &) = delete;
    SqliteConnection &operator=(const SqliteConnection &) = delete;

    sqlite3 *handle() const { return m_db; }

    // Runs one or more statements that return no rows.
    void exec(const QString &sql);
    void exec(const char *sql);

    // Returns the first column of the first row as an integer (0 without a row).
    qint64 scalar(const QString &sql);

    // Settings for a bulk load into freshly created files: no journal, no
    // syncing, a large page cache. The files are only usable after a
    // successful load; a failed load leaves them to be thrown away.
    // endBulkLoad puts the files back in the server's journal mode (WAL).
    void beginBulkLoad();
    void endBulkLoad();

    // Names of the attached schemas.
    QStringList schemas() const;

private:
    [[noreturn]] void fail(const QString &what) const;

    sqlite3 *m_db = nullptr;
};

} // namespace orvex::suite
