/*
 * Opens and drives the pool's connections: open builds each one on the main file with the folder's
 * schemas, the holder connection takes the write lock with BEGIN IMMEDIATE, and beginReads starts
 * a read transaction on each reader. A caller holds the writers, begins the reads, then releases
 * the writers. endReads rolls back only the transactions counted in m_reading.
 */
#include "server/ReaderPool.h"

#include "platform/core/Exception.h"
#include "server/Connection.h"
#include "server/OraFunctions.h"
#include "server/SqlError.h"
#include "server/SqliteUtil.h"
#include "server/Storage.h"

#include <sqlite3.h>

namespace orvex::server {

ReaderPool::ReaderPool(QString dir, Connection &owner) : m_dir(std::move(dir)), m_owner(owner)
{
}

ReaderPool::~ReaderPool()
{
    endReads();
    releaseWriters();
}

std::unique_ptr<SqliteDatabase> ReaderPool::open(bool reader)
{
    auto db = std::make_unique<SqliteDatabase>(QString::fromUtf8(sqliteUri(mainFilePath(m_dir), false)),
                                               SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI);
    sqlite3 *h = db->handle();
    Connection::setUpSchemas(h, m_dir);
    // Only readers are made query-only and get the session's functions and authorizer; the holder
    // never needs them, since it runs nothing but BEGIN IMMEDIATE and ROLLBACK.
    if (reader) {
        db->exec(QStringLiteral("PRAGMA query_only = ON"));
        registerOraFunctions(h, &m_session);
        sqlite3_set_authorizer(h, &Connection::authorize, &m_owner);
    }
    return db;
}

bool ReaderPool::holdWriters()
{
    if (m_holding)
        return true;
    try {
        if (!m_holder)
            m_holder = open(false);
        // Never wait: a writer at work means the views run on the session's connection.
        sqlite3_busy_timeout(m_holder->handle(), 0);
        if (sqlite3_exec(m_holder->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
            // A failed BEGIN may still leave a transaction open; rolling it back keeps the holder
            // usable for the next try.
            if (!sqlite3_get_autocommit(m_holder->handle()))
                sqlite3_exec(m_holder->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    } catch (const EDatabaseError &) {
        m_holder.reset();
        return false;
    }
    m_holding = true;
    return true;
}

void ReaderPool::releaseWriters()
{
    if (!m_holding)
        return;
    sqlite3_exec(m_holder->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_holding = false;
}

std::vector<sqlite3 *> ReaderPool::beginReads(int n)
{
    // Closes the previous round's transactions so that the readers reused here can begin anew.
    endReads();
    m_session = m_owner.session().forReaders();
    std::vector<sqlite3 *> handles;
    try {
        while (int(m_readers.size()) < n) {
            std::unique_ptr<SqliteDatabase> reader = open(true);
            // The lock covers only the push, so interrupt() on another thread never walks the
            // vector while it grows.
            const std::lock_guard lock(m_readersMutex);
            m_readers.push_back(std::move(reader));
        }
        // A read transaction starts on a schema with the first page read
        // from it: read one page of each now, so that all begin together.
        QString touch = QStringLiteral("SELECT 1 FROM main.sqlite_master");
        for (const QString &schema : schemaNames())
            touch += QStringLiteral(" UNION ALL SELECT 1 FROM \"%1\".sqlite_master").arg(schema);
        // The probe is the server's own statement: Internal lets it past the role check that the
        // readers' authorizer applies.
        Session::Internal internal(m_owner.session());
        for (int i = 0; i < n; ++i) {
            SqliteDatabase &db = *m_readers[size_t(i)];
            db.exec(QStringLiteral("BEGIN"));
            // Counted right after BEGIN, so a failure later in the loop still lets endReads roll
            // this reader back.
            ++m_reading;
            SqliteStatement probe(db.handle(), touch);
            while (probe.step()) {
            }
            handles.push_back(db.handle());
        }
    } catch (const EDatabaseError &e) {
        endReads();
        throw SqlError::fromSqlite(e.Message());
    }
    return handles;
}

void ReaderPool::interrupt()
{
    const std::lock_guard lock(m_readersMutex);
    for (const auto &reader : m_readers)
        sqlite3_interrupt(reader->handle());
}

void ReaderPool::endReads()
{
    for (int i = 0; i < m_reading && size_t(i) < m_readers.size(); ++i)
        sqlite3_exec(m_readers[size_t(i)]->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_reading = 0;
}

} // namespace orvex::server
