#include "server/OrvexDriver.h"

#include "platform/core/Exception.h"
#include "server/Connection.h"
#include "server/FieldValue.h"
#include "server/OrvexResult.h"
#include "server/QualifiedName.h"
#include "server/SqlError.h"
#include "server/SqliteUtil.h"
#include "server/Storage.h"

#include <QSqlDatabase>
#include <QSqlDriverCreator>
#include <QSqlError>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlRecord>
#if ORVEX_QT_PRIVATE_API
#include <QtSql/private/qsqldriver_p.h>
#endif
#include <sqlite3.h>

void RegisterOrvexDriver()
{
    // The function-local static runs its lambda on the first call alone, so calling
    // RegisterOrvexDriver again registers nothing more.
    static const bool registered = [] {
        QSqlDatabase::registerSqlDriver(QStringLiteral("QORVEX"),
                                        new QSqlDriverCreator<orvex::server::OrvexDriver>());
        return true;
    }();
    Q_UNUSED(registered);
}

namespace orvex::server {

#if ORVEX_QT_PRIVATE_API
// Giving the private object QSqlDriver::Oracle makes dbmsType() report Oracle, so Qt code that
// branches on the database type treats this driver as Oracle.
OrvexDriver::OrvexDriver(QObject *parent) : QSqlDriver(*new QSqlDriverPrivate(QSqlDriver::Oracle), parent)
{
}
#else
// Only Qt's private API sets a driver's database type: without it
// dbmsType() answers UnknownDbms.
OrvexDriver::OrvexDriver(QObject *parent) : QSqlDriver(parent)
{
}
#endif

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

// The password, host and port are ignored: only the database name, the user and the options reach
// Connection::open.
bool OrvexDriver::open(const QString &db, const QString &user, const QString &, const QString &, int,
                       const QString &options)
{
    // Opening a driver that is already open first closes the earlier connection and detaches its
    // results.
    close();
    // "ORVEX_OWNER" (or "ORVEX_OWNER=1") among the connect options opens the
    // database owner's session, which may change schemas;
    // "ORVEX_PARALLEL_READS=n" sets the session's reader connections.
    bool owner = false;
    int readers = Connection::defaultReaders();
    for (const QString &option : options.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Inner spaces are removed, so " ORVEX_OWNER = 1 " compares as "ORVEX_OWNER=1".
        const QString o = option.simplified().remove(QLatin1Char(' '));
        if (o == QLatin1String("ORVEX_OWNER") || o == QLatin1String("ORVEX_OWNER=1"))
            owner = true;
        bool ok = false;
        // A value that does not parse, such as ORVEX_PARALLEL_READS=x, leaves readers unchanged.
        // When the option appears more than once, the last valid value wins.
        if (o.startsWith(QLatin1String("ORVEX_PARALLEL_READS=")))
            if (const int n = o.section(QLatin1Char('='), 1).toInt(&ok); ok)
                readers = n;
    }
    try {
        m_connection = Connection::open(db, user, owner, readers);
    } catch (const SqlError &e) {
        // The SqlError's full text and code become a ConnectionError. The driver stays closed with
        // openError set.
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
    // The loop runs over a copy of the set, so detach may change m_connection->results without
    // disturbing the iteration.
    const std::set<OrvexResult *> results = m_connection->results;
    for (OrvexResult *r : results)
        r->detach();
    // Results are detached before the connection is reset, so none is left bound to the released
    // connection.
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
    // Transactions do not nest: a second begin returns false without setting an error.
    if (!m_connection || m_connection->inTransaction)
        return false;
    try {
        m_connection->execInternal(QStringLiteral("BEGIN"));
        // The flag is set only after BEGIN succeeds, so a failed BEGIN leaves it false.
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
        // When COMMIT throws, inTransaction stays true and the caller can still roll back.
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
        // When ROLLBACK throws, the flag likewise stays true.
        m_connection->inTransaction = false;
        return true;
    } catch (const SqlError &e) {
        setLastError(QSqlError(QStringLiteral("Unable to roll back transaction"), e.fullText(), QSqlError::TransactionError, e.code()));
        return false;
    }
}

QStringList OrvexDriver::attachedSchemas() const
{
    // main always comes first, so tables() lists it first and findTable searches it before the
    // attached schemas.
    QStringList schemas = {QStringLiteral("main")};
    schemas << schemaNames();
    return schemas;
}

// Tables of main are listed by their names, the others with their schema
// (its owner on Oracle): ORVEX_FIS.EMPRESA. A name its CREATE statement
// quoted keeps its case ("MixedCase"); any other is upper case.
QStringList OrvexDriver::tables(QSql::TableType type) const
{
    QStringList out;
    // Asking only for system tables, or asking while closed, yields an empty list.
    if (!m_connection || !(type & (QSql::Tables | QSql::Views)))
        return out;
    Session::Internal internal(m_connection->session());
    try {
        for (const QString &schema : attachedSchemas()) {
            // The schema is spliced into the query text because a schema name cannot be bound as a
            // parameter.
            SqliteStatement st(m_connection->db(),
                               QStringLiteral("SELECT name, type, sql FROM %1.sqlite_master WHERE type IN ('table', 'view') "
                                              "AND name NOT LIKE 'sqlite_%' AND name NOT IN ('orvex_settings', 'orvex_procedures') ORDER BY name")
                                   .arg(schema));
            while (st.step()) {
                const bool view = st.value(1).toString() == QLatin1String("view");
                if ((view && !(type & QSql::Views)) || (!view && !(type & QSql::Tables)))
                    continue;
                const QString name = Catalog::oracleName(st.value(0).toString(), st.value(2).toString());
                // For example, table EMPRESA in schema orvex_fis is listed as ORVEX_FIS.EMPRESA.
                out << (schema == QLatin1String("main") ? name : schema.toUpper() + QLatin1Char('.') + name);
            }
        }
    } catch (const EDatabaseError &) {
        return {}; // the catalogue cannot be read (a busy file): no names rather than part of them
    }
    return out;
}

std::optional<OrvexDriver::Table> OrvexDriver::findTable(const QString &tableName) const
{
    const QualifiedName wanted = QualifiedName::parse(tableName);
    if (!m_connection || !wanted.valid)
        return std::nullopt;
    Session::Internal internal(m_connection->session());
    try {
        for (const QString &schema : attachedSchemas()) {
            // A given owner limits the search to the schema whose upper-case name equals it, so
            // ORVEX_FIS matches orvex_fis. With no owner, every schema is tried in order.
            if (!wanted.owner.isEmpty() && wanted.owner != schema.toUpper())
                continue;
            // SQLite matches names without regard to case, so there is at most one.
            SqliteStatement st(m_connection->db(),
                               QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type IN ('table', 'view') "
                                              "AND name = ?1 COLLATE NOCASE AND name NOT IN ('orvex_settings', 'orvex_procedures')")
                                   .arg(schema));
            st.bind(1, wanted.table);
            if (!st.step())
                continue;
            const QString stored = st.value(0).toString();
            const QString name = Catalog::oracleName(stored, st.value(1).toString());
            // The case-blind match is narrowed by an exact comparison of Oracle names. A quoted
            // "MixedCase" is found only when asked for in that case; on a mismatch the search
            // moves to the next schema.
            if (name == wanted.table)
                return Table{schema, stored, name};
        }
    } catch (const EDatabaseError &) {
        // the catalogue cannot be read (a busy file): as no table
    }
    return std::nullopt;
}

QSqlRecord OrvexDriver::record(const QString &tableName) const
{
    QSqlRecord rec;
    const auto table = findTable(tableName);
    if (!table)
        return rec;
    // When columns() gives nothing, the record stays empty, and describeFields then finds no field
    // to fill.
    if (const auto cols = m_connection->columns(table->schema, table->stored)) {
        for (const CatalogColumn &c : *cols)
            rec.append(QSqlField(c.name, FieldValue::fieldType(c.type, numericalPrecisionPolicy()), table->name));
    }
    describeFields(*table, rec);
    return rec;
}

// NOT NULL and DEFAULT of each field, as the table's definition gives them
// (a text default without its quotes).
void OrvexDriver::describeFields(const Table &table, QSqlRecord &rec) const
{
    Session::Internal internal(m_connection->session());
    try {
        SqliteStatement st(m_connection->db(), QStringLiteral("SELECT \"notnull\", dflt_value FROM pragma_table_info(?1, ?2)"));
        st.bind(1, table.stored);
        st.bind(2, table.schema);
        for (int i = 0; st.step() && i < rec.count(); ++i) {
            QSqlField field = rec.field(i);
            field.setRequiredStatus(st.value(0).toInt() ? QSqlField::Required : QSqlField::Optional);
            QString value = st.value(1).toString();
            // For example, the default 'O''Brien' becomes O'Brien, while a number such as 0 is
            // kept as the text 0.
            if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
                value = value.mid(1, value.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            // A NULL dflt_value, meaning no DEFAULT, leaves the field's default unset.
            if (!st.value(1).isNull())
                field.setDefaultValue(value);
            rec.replace(i, field);
        }
    } catch (const EDatabaseError &) {
        // the catalogue cannot be read (a busy file): the fields stay undescribed
    }
}

QSqlIndex OrvexDriver::primaryIndex(const QString &tableName) const
{
    const auto table = findTable(tableName);
    if (!table)
        return QSqlIndex();
    QSqlIndex index(table->name);
    const auto cols = m_connection->columns(table->schema, table->stored);
    if (!cols)
        return index;
    Session::Internal internal(m_connection->session());
    try {
        SqliteStatement st(m_connection->db(),
                           QStringLiteral("SELECT name FROM pragma_table_info(?1, ?2) WHERE pk > 0 ORDER BY pk"));
        st.bind(1, table->stored);
        st.bind(2, table->schema);
        while (st.step()) {
            const QString stored = st.value(0).toString();
            for (const CatalogColumn &c : *cols) {
                if (c.sqliteName() == stored)
                    index.append(QSqlField(c.name, FieldValue::fieldType(c.type, numericalPrecisionPolicy()), table->name));
            }
        }
    } catch (const EDatabaseError &) {
        // On a database error the index is discarded rather than returned with only part of its
        // fields.
        return QSqlIndex(); // the catalogue cannot be read (a busy file)
    }
    return index;
}

QString OrvexDriver::escapeIdentifier(const QString &identifier, IdentifierType) const
{
    // An identifier already in double quotes passes unchanged. The size check keeps a lone '"'
    // from counting as quoted, so it goes to sqliteQuoteName instead.
    if (identifier.startsWith(QLatin1Char('"')) && identifier.endsWith(QLatin1Char('"')) && identifier.size() > 1)
        return identifier;
    return sqliteQuoteName(identifier);
}

QVariant OrvexDriver::handle() const
{
    // Exposes the raw sqlite3 pointer as void*, or null while no connection is open.
    return QVariant::fromValue(static_cast<void *>(m_connection ? m_connection->db() : nullptr));
}

bool OrvexDriver::cancelQuery()
{
    // Reports success even when no connection is open, and so nothing was interrupted.
    if (m_connection)
        m_connection->interrupt();
    return true;
}

} // namespace orvex::server
