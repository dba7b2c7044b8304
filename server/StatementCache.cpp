/*
 * Lends prepared statements out by their text and takes them back into a most-recently-used list
 * of idle ones. Every statement that is lent is recorded with the generation current at the time.
 * clear() finalizes the idle statements and moves to the next generation. As a result, statements
 * that were out during a clear are finalized when they come back instead of being kept.
 */
#include "server/StatementCache.h"

#include "server/SqlError.h"

#include <sqlite3.h>

namespace orvex::server {

StatementCache::StatementCache(int limit) : m_limit(limit)
{
}

StatementCache::~StatementCache()
{
    clear();
    // Statements still lent out when the cache is destroyed are finalized here.
    for (auto it = m_lent.cbegin(); it != m_lent.cend(); ++it)
        sqlite3_finalize(it.key());
}

sqlite3_stmt *StatementCache::acquire(sqlite3 *db, const QByteArray &sql)
{
    // The search is linear over the idle list; a match is taken out of the list, so the same
    // statement cannot be lent twice at once.
    for (auto it = m_idle.begin(); it != m_idle.end(); ++it) {
        if (it->sql == sql) {
            sqlite3_stmt *st = it->stmt;
            m_idle.erase(it);
            m_lent.insert(st, m_generation);
            return st;
        }
    }
    sqlite3_stmt *st = nullptr;
    // Kept statements are prepared as long-lived ones (SQLite then takes
    // their memory outside its small look-aside buffers).
    if (sqlite3_prepare_v3(db, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_finalize(st);
        throw SqlError::fromSqlite(msg);
    }
    ++m_preparations;
    m_lent.insert(st, m_generation);
    return st;
}

void StatementCache::release(sqlite3_stmt *st)
{
    if (!st)
        return;
    const auto lent = m_lent.constFind(st);
    // A statement this cache never lent counts as not current and is finalized.
    const bool current = lent != m_lent.cend() && lent.value() == m_generation;
    if (lent != m_lent.cend())
        m_lent.erase(lent);
    // A limit of 0 or less keeps nothing.
    if (!current || m_limit <= 0) {
        sqlite3_finalize(st);
        return;
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // The key is the text SQLite kept from preparing. With a limit of 2 and a third idle
    // statement, the one at the back, the least recently returned, is finalized.
    m_idle.push_front({QByteArray(sqlite3_sql(st)), st});
    while (int(m_idle.size()) > m_limit) {
        sqlite3_finalize(m_idle.back().stmt);
        m_idle.pop_back();
    }
}

void StatementCache::clear()
{
    for (const Entry &e : m_idle)
        sqlite3_finalize(e.stmt);
    m_idle.clear();
    ++m_generation;
}

} // namespace orvex::server
