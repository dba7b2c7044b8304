#pragma once

#include <QByteArray>
#include <QHash>
#include <list>

struct sqlite3;
struct sqlite3_stmt;

namespace orvex::server {

// The prepared SQLite statements of one connection, kept for reuse by their
// text: a statement run again with new values is reset and re-bound instead
// of being parsed and planned again by SQLite. Statements are lent out: one
// in use by a result is not lent to another (two results may run the same
// text at once; the second gets a statement of its own). At most `limit`
// idle statements are kept, the least recently used are finalized first.
class StatementCache
{
public:
    explicit StatementCache(int limit);
    ~StatementCache();
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;

    // An idle statement of that text (no values bound), or a new one.
    // Throws SqlError when SQLite refuses the text.
    sqlite3_stmt *acquire(sqlite3 *db, const QByteArray &sql);
    // Takes a statement back (reset, values cleared). A statement lent out
    // before the last clear() is finalized instead of kept.
    void release(sqlite3_stmt *st);
    // Finalizes every idle statement; those lent out are finalized when
    // they come back (schema or role change, closing connection).
    void clear();

    int idleCount() const { return int(m_idle.size()); }
    // How many statements SQLite prepared through this cache.
    qint64 preparations() const { return m_preparations; }

private:
    struct Entry
    {
        QByteArray sql;
        sqlite3_stmt *stmt = nullptr;
    };

    int m_limit;
    std::list<Entry> m_idle; // most recently used first
    QHash<sqlite3_stmt *, quint64> m_lent; // statement -> generation it was lent in
    quint64 m_generation = 0;
    qint64 m_preparations = 0;
};

} // namespace orvex::server
