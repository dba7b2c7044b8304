#include "server/OrvexDriver.h"

#include "server/Connection.h"
#include "server/OrvexResult.h"
#include "server/SqlError.h"
#include "server/SqliteUtil.h"
#include "server/Storage.h"

#include <QSqlDatabase>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <sqlite3.h>

void RegisterOrvexDriver()
{
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(QStringLiteral("QORVEX"),
                                        new QSqlDriverCreator<orvex::server::OrvexDriver>());
        return true;
    }();
    Q_UNUSED(registered);
}

namespace orvex::server {

namespace {

QMetaType metaTypeOf(SqlType t)
{
    switch (t) {
    case SqlType::Number: return QMetaType(QMetaType::Double);
    case SqlType::Date: return QMetaType(QMetaType::QDateTime);
    case SqlType::Blob: return QMetaType(QMetaType::QByteArray);
    default: return QMetaType(QMetaType::QString);
    }
}

} // namespace

OrvexDriver::OrvexDriver(QObject *parent) : QSqlDriver(parent)
{
}

OrvexDriver::~OrvexDriver()
{
    close();
}

bool OrvexDriver::hasFeature(DriverFeature feature) const
{
    switch (feature) {
    case Transactions:
    case BLOB:
    case Unicode:
    case PreparedQueries:
    case NamedPlaceholders:
    case PositionalPlaceholders:
    case FinishQuery:
    case CancelQuery:
        return true;
    default:
        return false;
    }
}

bool OrvexDriver::open(const QString &db, const QString &user, const QString &, const QString &, int,
                       const QString &options)
{
    close();
    // "ORVEX_OWNER" (or "ORVEX_OWNER=1") among the connect options opens the
    // database owner's session, which may change schemas.
    bool owner = false;
    for (const QString &option : options.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString o = option.simplified().remove(QLatin1Char(' '));
        if (o == QLatin1String("ORVEX_OWNER") || o == QLatin1String("ORVEX_OWNER=1"))
            owner = true;
    }
    try {
        m_connection = Connection::open(db, user, owner);
    } catch (const SqlError &e) {
        setLastError(QSqlError(QStringLiteral("Unable to open database"), e.fullText(), QSqlError::ConnectionError, e.code()));
        setOpenError(true);
        return false;
    }
    setOpen(true);
    setOpenError(false);
    return true;
}

void OrvexDriver::close()
{
    if (!m_connection)
        return;
    const std::set<OrvexResult *> results = m_connection->results;
    for (OrvexResult *r : results)
        r->detach();
    m_connection.reset();
    setOpen(false);
    setOpenError(false);
}

QSqlResult *OrvexDriver::createResult() const
{
    return new OrvexResult(this);
}

bool OrvexDriver::beginTransaction()
{
    if (!m_connection || m_connection->inTransaction)
        return false;
    try {
        m_connection->execInternal(QStringLiteral("BEGIN"));
        m_connection->inTransaction = true;
        return true;
    } catch (const SqlError &e) {
        setLastError(QSqlError(QStringLiteral("Unable to begin transaction"), e.fullText(), QSqlError::TransactionError, e.code()));
        return false;
    }
}

bool OrvexDriver::commitTransaction()
{
    if (!m_connection || !m_connection->inTransaction)
        return false;
    try {
        m_connection->execInternal(QStringLiteral("COMMIT"));
        m_connection->inTransaction = false;
        return true;
    } catch (const SqlError &e) {
        setLastError(QSqlError(QStringLiteral("Unable to commit transaction"), e.fullText(), QSqlError::TransactionError, e.code()));
        return false;
    }
}

bool OrvexDriver::rollbackTransaction()
{
    if (!m_connection || !m_connection->inTransaction)
        return false;
    try {
        m_connection->execInternal(QStringLiteral("ROLLBACK"));
        m_connection->inTransaction = false;
        return true;
    } catch (const SqlError &e) {
        setLastError(QSqlError(QStringLiteral("Unable to roll back transaction"), e.fullText(), QSqlError::TransactionError, e.code()));
        return false;
    }
}

QStringList OrvexDriver::tables(QSql::TableType type) const
{
    QStringList out;
    if (!m_connection || !(type & (QSql::Tables | QSql::Views)))
        return out;
    Session::Internal internal(m_connection->session());
    QStringList schemas = {QStringLiteral("main")};
    schemas << schemaNames();
    for (const QString &schema : schemas) {
        SqliteStatement st(m_connection->db(),
                           QStringLiteral("SELECT name, type FROM %1.sqlite_master WHERE type IN ('table', 'view') "
                                          "AND name NOT LIKE 'sqlite_%' AND name <> 'orvex_settings' ORDER BY name")
                               .arg(schema));
        while (st.step()) {
            const bool view = st.value(1).toString() == QLatin1String("view");
            if ((view && !(type & QSql::Views)) || (!view && !(type & QSql::Tables)))
                continue;
            const QString name = st.value(0).toString().toUpper();
            out << (schema == QLatin1String("main") ? name : schema.toUpper() + QLatin1Char('.') + name);
        }
    }
    return out;
}

QSqlRecord OrvexDriver::record(const QString &tableName) const
{
    QSqlRecord rec;
    if (!m_connection)
        return rec;
    const QString schema = tableName.contains(QLatin1Char('.')) ? tableName.section(QLatin1Char('.'), 0, 0) : QString();
    const QString table = tableName.section(QLatin1Char('.'), -1);
    if (const auto cols = m_connection->columns(schema, table)) {
        for (const CatalogColumn &c : *cols)
            rec.append(QSqlField(c.name, metaTypeOf(c.type), table.toUpper()));
    }
    return rec;
}

QString OrvexDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    if (identifier.startsWith(QLatin1Char('"')) && identifier.endsWith(QLatin1Char('"')) && identifier.size() > 1)
        return identifier;
    QString t = identifier;
    t.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + t + QLatin1Char('"');
}

QVariant OrvexDriver::handle() const
{
    return QVariant::fromValue(static_cast<void *>(m_connection ? m_connection->db() : nullptr));
}

bool OrvexDriver::cancelQuery()
{
    if (m_connection)
        sqlite3_interrupt(m_connection->db());
    return true;
}

} // namespace orvex::server
