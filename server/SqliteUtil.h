#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;
struct sqlite3_stmt;

// Thin RAII helpers over SQLite's C API, shared by the server and by the
// tools that write database files directly (schema, demo, bulk loads).
// Failures throw EDatabaseError with SQLite's message.
namespace orvex::server {

// A file: URI for SQLite; without create the file must already exist.
QByteArray sqliteUri(const QString &path, bool create);

// A name (schema, table, column, alias) as a SQLite identifier: in double
// quotes, a double quote within doubled.
QString sqliteQuoteName(const QString &name);

// Attaches a database file under a schema name. The file name is a bound
// value, so the folder may hold any character without changing the
// statement. A URI needs a connection opened with SQLITE_OPEN_URI.
void sqliteAttach(sqlite3 *db, const QString &schema, const QString &file);

// A prepared statement owned for the length of a scope. Errors name the
// statement after SQLite's message: "message [statement]".
class SqliteStatement
{
public:
    // persistent: the statement will run many times (a bulk insert).
    SqliteStatement(sqlite3 *db, const QString &sql, bool persistent = false);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // A value of its own type: null, integer, real, blob, or text (any
    // other type, as its text). Positions are 1-based.
    void bind(int index, const QVariant &value);
    void bindAll(const QVariantList &values);
    bool step(); // true while a row is there
    // Runs the statement to its end, then resets it for new values.
    void execute();
    QVariant value(int column) const;
    sqlite3_stmt *handle() const { return m_stmt; }

protected:
    // Throws unless rc is SQLITE_OK.
    void check(int rc) const;
    [[noreturn]] void fail() const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

// A SQLite connection owned for its lifetime.
class SqliteDatabase
{
public:
    // file: a path, a file: URI (with SQLITE_OPEN_URI) or ":memory:";
    // flags: sqlite3_open_v2's.
    SqliteDatabase(const QString &file, int flags);
    ~SqliteDatabase();
    SqliteDatabase(const SqliteDatabase &) = delete;
    SqliteDatabase &operator=(const SqliteDatabase &) = delete;

    sqlite3 *handle() const { return m_db; }

    void attach(const QString &schema, const QString &file) { sqliteAttach(m_db, schema, file); }
    // Runs one or more statements without results.
    void exec(const QString &sql);
    // Runs one statement with positional values (?), without results.
    void exec(const QString &sql, const QVariantList &values);
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

private:
    sqlite3 *m_db = nullptr;
};

} // namespace orvex::server
