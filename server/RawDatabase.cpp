#include "server/RawDatabase.h"

#include "platform/core/Exception.h"
#include "server/SqliteUtil.h"
#include "server/Storage.h"

#include <QFileInfo>
#include <sqlite3.h>

namespace orvex::server {

RawDatabase::RawDatabase(const QString &dir, bool createFiles)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI | (createFiles ? SQLITE_OPEN_CREATE : 0);
    const QString mainPath = mainFilePath(dir);
    if (!createFiles && !QFileInfo::exists(mainPath))
        throw EDatabaseError(QStringLiteral("'%1' is not an ORVEX database (no main.db)").arg(dir));
    if (sqlite3_open_v2(sqliteUri(mainPath, createFiles).constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw EDatabaseError(QStringLiteral("cannot open '%1': %2").arg(mainPath, msg));
    }
    sqlite3_busy_timeout(m_db, 10000);
    for (const QString &schema : schemaNames()) {
        const QString path = schemaFilePath(dir, schema);
        if (!createFiles && !QFileInfo::exists(path)) {
            sqlite3_close(m_db);
            m_db = nullptr;
            throw EDatabaseError(QStringLiteral("'%1' is not an ORVEX database (no %2.db)").arg(dir, schema));
        }
        try {
            exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(schema),
                 {QString::fromUtf8(sqliteUri(path, createFiles))});
        } catch (...) {
            sqlite3_close(m_db);
            m_db = nullptr;
            throw;
        }
    }
}

RawDatabase::~RawDatabase()
{
    if (m_db)
        sqlite3_close_v2(m_db);
}

void RawDatabase::exec(const QString &sql)
{
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(m_db));
        sqlite3_free(err);
        throw EDatabaseError(msg);
    }
}

void RawDatabase::exec(const QString &sql, const QVariantList &values)
{
    SqliteStatement st(m_db, sql);
    st.bindAll(values);
    while (st.step()) {
    }
}

QVariant RawDatabase::scalar(const QString &sql, const QVariantList &values)
{
    SqliteStatement st(m_db, sql);
    st.bindAll(values);
    if (!st.step())
        return {};
    return st.value(0);
}

} // namespace orvex::server
