#include "server/suite/SqliteConnection.h"

#include "platform/core/Exception.h"

#include <QDir>
#include <QStringList>

#include <sqlite3.h>

namespace orvex::suite {

SqliteConnection::SqliteConnection(const QString &folder, const QStringList &schemas)
{
    if (sqlite3_open(":memory:", &m_db) != SQLITE_OK) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw EDatabaseError(QStringLiteral("cannot open SQLite: %1").arg(message));
    }
    // Attaching takes the file name as a bound value: the folder may hold any
    // character without changing the statement.
    const QDir dir(folder);
    for (const QString &schema : schemas) {
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QStringLiteral("ATTACH DATABASE ? AS \"%1\"").arg(schema).toUtf8();
        if (sqlite3_prepare_v2(m_db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            fail(QStringLiteral("attach %1").arg(schema));
        const QByteArray path = dir.filePath(schema + QStringLiteral(".db")).toUtf8();
        sqlite3_bind_text(st, 1, path.constData(), int(path.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(st);
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            fail(QStringLiteral("attach %1").arg(schema));
    }
}

SqliteConnection::~SqliteConnection()
{
    sqlite3_close_v2(m_db);
}

void SqliteConnection::exec(const QString &sql)
{
    exec(sql.toUtf8().constData());
}

void SqliteConnection::exec(const char *sql)
{
    char *error = nullptr;
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(m_db));
        sqlite3_free(error);
        throw EDatabaseError(QStringLiteral("%1 [%2]").arg(message, QString::fromUtf8(sql).simplified().left(200)));
    }
}

qint64 SqliteConnection::scalar(const QString &sql)
{
    sqlite3_stmt *st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
        fail(sql);
    qint64 value = 0;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(sql);
    return value;
}

QStringList SqliteConnection::schemas() const
{
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA database_list", -1, &st, nullptr) != SQLITE_OK)
        fail(QStringLiteral("database_list"));
    QStringList names;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const QString name = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1)));
        if (name != QLatin1String("main") && name != QLatin1String("temp"))
            names << name;
    }
    sqlite3_finalize(st);
    return names;
}

void SqliteConnection::beginBulkLoad()
{
    exec("PRAGMA cache_size = -262144; PRAGMA temp_store = MEMORY;");
    for (const QString &name : schemas())
        exec(QStringLiteral("PRAGMA \"%1\".journal_mode = OFF; PRAGMA \"%1\".synchronous = OFF;"
                            "PRAGMA \"%1\".cache_size = -131072;").arg(name));
}

void SqliteConnection::endBulkLoad()
{
    for (const QString &name : schemas())
        exec(QStringLiteral("PRAGMA \"%1\".journal_mode = WAL; PRAGMA \"%1\".synchronous = FULL;").arg(name));
}

void SqliteConnection::fail(const QString &what) const
{
    throw EDatabaseError(QStringLiteral("%1 [%2]").arg(QString::fromUtf8(sqlite3_errmsg(m_db)), what));
}

} // namespace orvex::suite
