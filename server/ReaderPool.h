#pragma once

#include "server/Session.h"

#include <QString>
#include <memory>
#include <mutex>
#include <vector>

struct sqlite3;

namespace orvex::server {

class Connection;
class SqliteDatabase;

// The extra SQLite connections of one session that read a large grouped
// view in parts, one part each, on their own threads. They are opened when
// first needed, read only, and see the session's role and date format
// through the session's own authorizer and through functions bound to a
// copy of the session taken when their reads begin (Session::forReaders).
//
// Every part must read the same state of the database as the session's
// statement. Without a way to hand a read snapshot from one connection to
// another, the pool briefly holds the database's write lock while the
// statement and the readers begin their reads: no commit can land between
// them. Other writers wait for that moment only, not for the reads.
class ReaderPool
{
public:
    ReaderPool(QString dir, Connection &owner);
    ~ReaderPool();
    ReaderPool(const ReaderPool &) = delete;
    ReaderPool &operator=(const ReaderPool &) = delete;

    // Takes the write lock of every schema without waiting: false when
    // another writer holds one, or the files cannot be written.
    bool holdWriters();
    void releaseWriters();
    bool writersHeld() const { return m_holding; }

    // n reader connections, each in a read transaction begun now (while
    // the writers are held, on the session's state). Throws SqlError.
    std::vector<sqlite3 *> beginReads(int n);
    void endReads();
    // Stops the readers' running statements (SQLite's interrupt); may be
    // called from any thread.
    void interrupt();

private:
    std::unique_ptr<SqliteDatabase> open(bool reader);

    QString m_dir;
    Connection &m_owner;
    Session m_session; // what the readers' functions see
    std::unique_ptr<SqliteDatabase> m_holder;
    std::vector<std::unique_ptr<SqliteDatabase>> m_readers;
    std::mutex m_readersMutex; // m_readers grows while interrupt() may read it
    bool m_holding = false;
    int m_reading = 0;
};

} // namespace orvex::server
