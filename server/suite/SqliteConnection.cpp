/*
 * Opens an in-memory main database and attaches one file per schema, so the suite's
 * schema-qualified statements resolve to those files. The bulk-load methods then switch the
 * journal and sync settings of every attached file together.
 */
#include "server/suite/SqliteConnection.h"

#include <QDir>

#include <sqlite3.h>

namespace orvex::suite {

SqliteConnection::SqliteConnection(const QString &folder, const QStringList &schemas)
    : m_db(QStringLiteral(":memory:"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)
{
    const QDir dir(folder);
    for (const QString &schema : schemas)
        m_db.attach(schema, dir.filePath(schema + QStringLiteral(".db")));
}

QStringList SqliteConnection::schemas() const
{
    server::SqliteStatement st(m_db.handle(), QStringLiteral("PRAGMA database_list"));
    QStringList names;
    while (st.step()) {
        const QString name = st.value(1).toString();
        if (name != QLatin1String("main") && name != QLatin1String("temp"))
            names << name;
    }
    return names;
}

void SqliteConnection::beginBulkLoad()
{
    // A negative cache size counts KiB, so this allows 256 MiB for the main database and 128 MiB
    // for each attached schema below.
    exec("PRAGMA cache_size = -262144; PRAGMA temp_store = MEMORY;");
    for (const QString &name : schemas())
        exec(QStringLiteral("PRAGMA \"%1\".journal_mode = OFF; PRAGMA \"%1\".synchronous = OFF;"
                            "PRAGMA \"%1\".cache_size = -131072;").arg(name));
}

void SqliteConnection::endBulkLoad()
{
    // Only files attached at the time of the call get WAL back, and SQLite changes journal modes
    // only outside a transaction.
    for (const QString &name : schemas())
        exec(QStringLiteral("PRAGMA \"%1\".journal_mode = WAL; PRAGMA \"%1\".synchronous = FULL;").arg(name));
}

} // namespace orvex::suite
