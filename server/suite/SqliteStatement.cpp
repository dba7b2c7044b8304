/*
 * Wraps one prepared statement: the constructor prepares it, bind calls fill positional
 * parameters, execute steps once and resets, and the destructor finalizes it. A failure in
 * preparation or execution throws EDatabaseError with SQLite's message and the start of the SQL.
 */
#include "server/suite/SqliteStatement.h"

#include "platform/core/Exception.h"

#include <sqlite3.h>

namespace orvex::suite {

SqliteStatement::SqliteStatement(sqlite3 *db, const QString &sql)
    : m_db(db), m_sql(sql)
{
    const QByteArray text = sql.toUtf8();
    // The persistent flag tells SQLite that the statement will be kept and reused many times.
    if (sqlite3_prepare_v3(m_db, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                           &m_stmt, nullptr) != SQLITE_OK)
        fail();
}

SqliteStatement::~SqliteStatement()
{
    // sqlite3_finalize does nothing when given a null statement.
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(int index, std::nullptr_t)
{
    sqlite3_bind_null(m_stmt, index);
}

void SqliteStatement::bind(int index, int value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteStatement::bind(int index, double value)
{
    sqlite3_bind_double(m_stmt, index, value);
}

void SqliteStatement::bind(int index, std::string_view text)
{
    // Empty text binds NULL rather than an empty string, matching how the server stores text.
    if (text.empty())
        sqlite3_bind_null(m_stmt, index);
    else
        sqlite3_bind_text(m_stmt, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void SqliteStatement::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    bind(index, std::string_view(utf8.constData(), size_t(utf8.size())));
}

void SqliteStatement::bind(int index, const QByteArray &blob)
{
    if (blob.isNull())
        sqlite3_bind_null(m_stmt, index);
    else
        sqlite3_bind_blob(m_stmt, index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT);
}

// Binds the 19 characters of "YYYY-MM-DD HH:MM:SS" without the terminating NUL; SQLite copies them
// before the buffer goes away.
void SqliteStatement::bind(int index, SqlDate value)
{
    char buffer[20];
    value.format(buffer);
    sqlite3_bind_text(m_stmt, index, buffer, 19, SQLITE_TRANSIENT);
}

void SqliteStatement::execute()
{
    const int rc = sqlite3_step(m_stmt);
    // Resetting before the check leaves the statement ready for the next execute even after a
    // failure. The reset keeps the bound values, so unchanged parameters need not be bound again.
    sqlite3_reset(m_stmt);
    // SQLITE_ROW counts as success, so a statement that returns rows runs only up to its first
    // row.
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        fail();
}

void SqliteStatement::fail() const
{
    // The SQL is collapsed to single spaces and cut to 200 characters so that long statements
    // still give a readable message.
    throw EDatabaseError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), m_sql.simplified().left(200)));
}

} // namespace orvex::suite
