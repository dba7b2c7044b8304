#include "server/OrvexResult.h"

#include "platform/core/MetaTypes.h"
#include "platform/core/OrvexLog.h"
#include "server/BoundValues.h"
#include "server/Connection.h"
#include "server/FieldValue.h"
#include "server/OraFormat.h"
#include "server/OrvexDriver.h"
#include "server/SqlError.h"
#include "server/StoredProcedure.h"

#include <QSqlError>
#include <QSqlField>
#include <sqlite3.h>

namespace orvex::server {

namespace {

// Oracle has no boolean: a bool is bound as the number 0 or 1.
bool isIntegerValue(int typeId)
{
    return IsIntegerTypeId(typeId) || typeId == QMetaType::Bool;
}

SqlType typeOfValue(const QVariant &v)
{
    if (isIntegerValue(v.typeId()) || IsFloatTypeId(v.typeId()))
        return SqlType::Number;
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return SqlType::Unknown;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
    case QMetaType::QTime:
        return SqlType::Date;
    case QMetaType::QByteArray:
        return SqlType::Blob;
    default:
        return SqlType::Text;
    }
}

bool bindableDateTime(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().isValid();
    case QMetaType::QTime: return v.toTime().isValid();
    default: return v.toDateTime().isValid();
    }
}

int bindSqlite(sqlite3_stmt *st, int index, const QVariant &v)
{
    if (v.isNull())
        return sqlite3_bind_null(st, index);
    if (isIntegerValue(v.typeId()))
        return sqlite3_bind_int64(st, index, v.toLongLong());
    if (IsFloatTypeId(v.typeId()))
        return sqlite3_bind_double(st, index, v.toDouble());
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        // An invalid date or time is a null one, as Qt's drivers bind it.
        if (!bindableDateTime(v))
            return sqlite3_bind_null(st, index);
        break;
    default:
        break;
    }
    switch (v.typeId()) {
    case QMetaType::QDate: {
        const QByteArray t = OraFormat::canonicalDate(QDateTime(v.toDate(), QTime(0, 0))).toUtf8();
        return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        // Oracle has no time-only type: a time is taken on the zero date of
        // day-count calendars, 30/12/1899.
        const QByteArray t = OraFormat::canonicalTimestamp(QDateTime(QDate(1899, 12, 30), v.toTime())).toUtf8();
        return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        // Milliseconds go with it (a DATE column keeps whole seconds). As
        // Oracle stores a value with a time zone into DATE or TIMESTAMP, the
        // zone is dropped: the date-time's own wall-clock time is kept.
        const QByteArray t = OraFormat::canonicalTimestamp(v.toDateTime()).toUtf8();
        return sqlite3_bind_text(st, index, t.constData(), int(t.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        if (b.isEmpty())
            return sqlite3_bind_null(st, index);
        return sqlite3_bind_blob64(st, index, b.constData(), sqlite3_uint64(b.size()), SQLITE_TRANSIENT);
    }
    default: {
        const QString s = v.toString();
        if (s.isEmpty()) // Oracle has no empty text: it is NULL
            return sqlite3_bind_null(st, index);
        const QByteArray t = s.toUtf8();
        return sqlite3_bind_text64(st, index, t.constData(), sqlite3_uint64(t.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    }
}

// Column i of a row of st, as a value of the Oracle type given; dates, when
// given, reads the DATE texts of a result's rows.
QVariant valueOf(sqlite3_stmt *st, int i, SqlType type, QSql::NumericalPrecisionPolicy policy, DateTextCache *dates = nullptr)
{
    const int storage = sqlite3_column_type(st, i);
    if (storage == SQLITE_NULL) {
        if (type == SqlType::Unknown)
            return QVariant(QMetaType(QMetaType::QString));
        return QVariant(FieldValue::fieldType(type, policy));
    }
    auto textValue = [&] {
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)),
                                 sqlite3_column_bytes(st, i));
    };
    switch (type) {
    case SqlType::Number:
        if (storage == SQLITE_INTEGER)
            return FieldValue::fromInteger(sqlite3_column_int64(st, i), policy);
        if (storage == SQLITE_FLOAT)
            return FieldValue::fromReal(sqlite3_column_double(st, i), policy);
        return FieldValue::fromText(textValue(), policy);
    case SqlType::Date: {
        if (storage != SQLITE_TEXT)
            return textValue();
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
        if (dates)
            return dates->value(i, text, sqlite3_column_bytes(st, i));
        QDateTime d;
        if (OraFormat::parseCanonicalDate(textValue(), d))
            return d;
        return textValue();
    }
    case SqlType::Blob:
        if (storage == SQLITE_BLOB)
            return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        return textValue().toUtf8();
    case SqlType::Text:
        if (storage == SQLITE_INTEGER)
            return OraFormat::numberText(qint64(sqlite3_column_int64(st, i)));
        if (storage == SQLITE_FLOAT)
            return OraFormat::numberText(sqlite3_column_double(st, i));
        if (storage == SQLITE_BLOB)
            return QString::fromUtf8(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
        return textValue();
    case SqlType::Unknown:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return FieldValue::fromInteger(sqlite3_column_int64(st, i), policy);
    case SQLITE_FLOAT:
        return FieldValue::fromReal(sqlite3_column_double(st, i), policy);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    default:
        return textValue();
    }
}

} // namespace

OrvexResult::OrvexResult(const OrvexDriver *driver) : QSqlResult(driver)
{
    if (Connection *c = driver->connection())
        c->results.insert(this);
}

OrvexResult::~OrvexResult()
{
    finalize();
    if (Connection *c = connection())
        c->results.erase(this);
}

Connection *OrvexResult::connection() const
{
    const auto *d = static_cast<const OrvexDriver *>(driver());
    return d ? d->connection() : nullptr;
}

void OrvexResult::detach()
{
    finalize();
    setActive(false);
    setAt(QSql::BeforeFirstRow);
}

void OrvexResult::finalize()
{
    m_stmt.reset();
    m_done = true;
    m_pending = false;
}

void OrvexResult::clearRows()
{
    m_rows.clear();
    m_current.clear();
    m_rowsRead = 0;
    m_affected = -1;
}

bool OrvexResult::fail(const SqlError &error, int type)
{
    // The statement's text without any password; bound values never.
    qCInfo(orvexServer).noquote() << "statement failed:" << error.fullText() << "--"
                                  << OrvexLog::StatementText(m_text);
    setLastError(QSqlError(QStringLiteral("Unable to execute statement"), error.fullText(), QSqlError::ErrorType(type),
                           error.code()));
    return false;
}

// Back to a statement that has not run: no SQLite statement, no rows.
void OrvexResult::resetState()
{
    finalize();
    clearRows();
    setSelect(false);
    setActive(false);
    setAt(QSql::BeforeFirstRow);
}

bool OrvexResult::prepare(const QString &query)
{
    resetState();
    m_plan.reset();
    m_parsed.reset();
    m_text = query;
    m_boundSlots.clear();
    Connection *c = connection();
    if (!c)
        return fail(SqlError(QStringLiteral("ORA-03114"), QStringLiteral("not connected to ORACLE")),
                    QSqlError::ConnectionError);
    c->results.insert(this);
    try {
        m_parsed = c->parse(query);
    } catch (const SqlError &e) {
        return fail(e, QSqlError::StatementError);
    }
    return true;
}

bool OrvexResult::reset(const QString &query)
{
    if (!prepare(query))
        return false;
    return exec();
}

bool OrvexResult::exec()
{
    resetState();
    Connection *c = connection();
    if (!c || !m_parsed)
        return fail(SqlError(QStringLiteral("ORA-03114"), QStringLiteral("not connected to ORACLE")),
                    QSqlError::ConnectionError);
    const auto parsed = std::static_pointer_cast<const Connection::Parsed>(m_parsed);

    // The value and type of each parameter, by name (case-insensitive as in
    // Oracle), or by position for '?' and unnamed binding.
    const QVariantList bound = boundValues();
    QStringList names;
    for (int i = 0; i < bound.size(); ++i)
        names << boundValueName(i);
    std::vector<QVariant> values;
    QHash<QString, SqlType> types;
    try {
        std::vector<bool> boundSlots = m_boundSlots;
        boundSlots.resize(size_t(bound.size()), false);
        m_slotOf = BoundValues::match(parsed->paramNames, names, boundSlots);
        for (qsizetype k = 0; k < parsed->paramNames.size(); ++k) {
            const QVariant &v = bound[m_slotOf[size_t(k)]];
            BoundValues::check(v);
            values.push_back(v);
            types.insert(parsed->paramNames[k], typeOfValue(v));
        }
    } catch (const SqlError &e) {
        return fail(e, QSqlError::StatementError);
    }

    for (int attempt = 0;; ++attempt) {
        m_started = false;
        try {
            m_plan = c->plan(m_text, *parsed, types);
            run(*m_plan, withZones(*m_plan, values));
            return true;
        } catch (const SqlError &e) {
            finalize();
            // A table changed by another connection: read the catalogue again
            // and retry once, if nothing of the statement has run yet.
            if (attempt == 0 && !m_started && (e.code() == QLatin1String("ORA-00904") || e.code() == QLatin1String("ORA-00942"))) {
                c->invalidateSchema();
                continue;
            }
            return fail(e, QSqlError::StatementError);
        }
    }
}

// A date-time written straight into a column WITH [LOCAL] TIME ZONE keeps
// its offset: it is handed to the server as zoned text. Everywhere else a
// date-time is its own wall-clock time.
std::vector<QVariant> OrvexResult::withZones(const Plan &plan, std::vector<QVariant> values)
{
    for (size_t k = 0; k < values.size() && k < size_t(plan.paramNames.size()); ++k) {
        const QVariant &v = values[k];
        if (v.typeId() == QMetaType::QDateTime && v.toDateTime().isValid()
            && plan.zoneParams.contains(plan.paramNames[qsizetype(k)], Qt::CaseInsensitive))
            values[k] = OraFormat::zonedTimestamp(v.toDateTime());
    }
    return values;
}

void OrvexResult::run(const Plan &plan, const std::vector<QVariant> &values)
{
    Connection &c = *connection();
    switch (plan.kind) {
    case Plan::SetRole:
        if (plan.roleNone) {
            c.disableRoles();
        } else {
            QString password = plan.password;
            if (!plan.passwordParam.isEmpty())
                password = values.empty() ? QString() : values.front().toString();
            c.setRole(plan.role, password);
        }
        m_affected = 0;
        setActive(true);
        return;
    case Plan::Commit:
    case Plan::Rollback:
        // Statements commit one by one; only a transaction the program
        // began through the driver waits for COMMIT or ROLLBACK.
        if (c.inTransaction) {
            c.execInternal(plan.kind == Plan::Commit ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK"));
            c.inTransaction = false;
        }
        m_affected = 0;
        setActive(true);
        return;
    case Plan::AlterSession:
        c.alterSession(plan.setting, plan.settingValue);
        m_affected = 0;
        setActive(true);
        return;
    case Plan::CreateProcedure:
    case Plan::DropProcedure:
        if (plan.kind == Plan::CreateProcedure)
            c.storeProcedure(plan.procedureName, plan.procedureSource, StoredProcedure::parse(plan.procedureSource).replace);
        else
            c.dropProcedure(plan.procedureName);
        c.invalidateSchema();
        m_affected = 0;
        setActive(true);
        return;
    case Plan::CallProcedure:
        runProcedure(plan, values);
        m_affected = 0;
        setActive(true);
        return;
    case Plan::Statements:
        break;
    }
    m_affected = 0;
    if (plan.atomic) {
        // A block runs as one unit: all of it or nothing.
        c.execInternal(QStringLiteral("SAVEPOINT orvex_block"));
        try {
            for (const QString &sql : plan.steps)
                runStep(sql, values, false);
        } catch (...) {
            c.execInternal(QStringLiteral("ROLLBACK TO orvex_block"));
            c.execInternal(QStringLiteral("RELEASE orvex_block"));
            throw;
        }
        c.execInternal(QStringLiteral("RELEASE orvex_block"));
    } else {
        for (const QString &sql : plan.steps)
            runStep(sql, values, plan.select);
    }
    if (plan.changesSchema)
        c.invalidateSchema();
    if (plan.select) {
        setSelect(true);
        m_affected = -1;
    }
    setActive(true);
}

// Gives a SQLite statement back to the connection's cache (or ends it when
// the connection is gone).
void OrvexResult::releaseStatement(sqlite3_stmt *st)
{
    if (Connection *c = connection())
        c->releaseStatement(st);
    else
        sqlite3_finalize(st);
}

void OrvexResult::StatementRelease::operator()(sqlite3_stmt *st) const
{
    result->releaseStatement(st);
}

OrvexResult::StatementPtr OrvexResult::prepareStep(const QString &sql, const std::vector<QVariant> &values)
{
    Connection &c = *connection();
    StatementPtr st(c.acquireStatement(sql), StatementRelease{this});
    const int count = sqlite3_bind_parameter_count(st.get());
    for (int i = 1; i <= count; ++i) {
        if (bindSqlite(st.get(), i, size_t(i) <= values.size() ? values[size_t(i) - 1] : QVariant()) != SQLITE_OK)
            throw SqlError::fromSqlite(QString::fromUtf8(sqlite3_errmsg(c.db())));
    }
    return st;
}

void OrvexResult::runStep(const QString &sql, const std::vector<QVariant> &values, bool keepOpen)
{
    Connection &c = *connection();
    c.session().beginStatement();
    StatementPtr st = prepareStep(sql, values);
    m_started = true;
    if (keepOpen) {
        m_stmt = std::move(st);
        m_done = false;
        buildRecord();
        // Grouped views computed in parts need the other writers held back
        // while the query and its readers begin their reads.
        bool row = false;
        {
            const Connection::SplitHold hold(c, m_plan && !m_plan->splitGroups.empty());
            // The first row is read now, so that a failing query fails here.
            row = stepRow();
        }
        if (row)
            m_pending = true;
        else if (lastError().isValid())
            throw SqlError::fromSqlite(lastError().databaseText());
        return;
    }
    for (;;) {
        const int rc = sqlite3_step(st.get());
        if (rc == SQLITE_ROW)
            continue;
        if (rc == SQLITE_DONE)
            break;
        throw SqlError::fromSqlite(QString::fromUtf8(sqlite3_errmsg(c.db())));
    }
    // Procedure calls run as SELECTs; only DML counts rows.
    if (!sqlite3_stmt_readonly(st.get()))
        m_affected += sqlite3_changes(c.db());
}

// The first column of the first row of a query (NULL when it has none).
QVariant OrvexResult::evaluate(const QString &sql, SqlType type, const std::vector<QVariant> &values)
{
    Connection &c = *connection();
    c.session().beginStatement();
    StatementPtr st = prepareStep(sql, values);
    m_started = true;
    const int rc = sqlite3_step(st.get());
    if (rc == SQLITE_ROW)
        return valueOf(st.get(), 0, type, numericalPrecisionPolicy());
    if (rc != SQLITE_DONE)
        throw SqlError::fromSqlite(QString::fromUtf8(sqlite3_errmsg(c.db())));
    return QVariant();
}

// A stored procedure: its IN values from the call's arguments, then each
// assignment of the body in order, evaluated as a query of dual with the
// parameters' current values bound; OUT values go back to the program's
// bound values. Nothing is written, so nothing needs undoing on an error.
void OrvexResult::runProcedure(const Plan &plan, const std::vector<QVariant> &values)
{
    Connection &c = *connection();
    const std::optional<QString> source = c.procedureSource(plan.procedureName);
    if (!source)
        throw SqlError(QStringLiteral("ORA-06550"),
                       QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(plan.procedureName));
    const StoredProcedure procedure = StoredProcedure::parse(*source);
    if (procedure.params.size() != plan.procedureArgs.size())
        throw SqlError(QStringLiteral("ORA-06550"), QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'")
                                                        .arg(plan.procedureName));
    std::vector<QVariant> state(procedure.params.size());
    for (size_t i = 0; i < state.size(); ++i) {
        if (procedure.params[i].out && plan.procedureArgs[i].param.isEmpty())
            throw SqlError(QStringLiteral("ORA-06550"),
                           QStringLiteral("PLS-00363: expression cannot be used as an assignment target"));
        if (procedure.params[i].in)
            state[i] = evaluate(plan.procedureArgs[i].sql, plan.procedureArgs[i].type, values);
    }
    for (const StoredProcedure::Assignment &a : procedure.body) {
        const QString text = StoredProcedure::evaluation(a);
        const auto parsed = c.parse(text);
        QHash<QString, SqlType> types;
        for (const QString &name : parsed->paramNames)
            types.insert(name, typeOfValue(state[size_t(name.mid(1).toInt() - 1)]));
        const auto step = c.plan(text, *parsed, types);
        std::vector<QVariant> bound;
        for (const QString &name : step->paramNames)
            bound.push_back(state[size_t(name.mid(1).toInt() - 1)]);
        state[size_t(a.target)] = evaluate(step->steps.front(), step->columns.front().type, bound);
    }
    for (size_t i = 0; i < state.size(); ++i) {
        if (!procedure.params[i].out)
            continue;
        for (qsizetype k = 0; k < plan.paramNames.size() && size_t(k) < m_slotOf.size(); ++k) {
            if (plan.paramNames[k].compare(plan.procedureArgs[i].param, Qt::CaseInsensitive) != 0)
                continue;
            const int slot = int(m_slotOf[size_t(k)]);
            QSqlResult::bindValue(slot, state[i], bindValueType(slot));
        }
    }
}

void OrvexResult::buildRecord()
{
    m_record.clear();
    m_types.clear();
    m_dates.clear();
    if (m_plan->columnsKnown) {
        for (const Plan::Column &col : m_plan->columns) {
            m_record.append(QSqlField(col.name, FieldValue::fieldType(col.type, numericalPrecisionPolicy())));
            m_types.push_back(col.type);
        }
        return;
    }
    const int n = sqlite3_column_count(m_stmt.get());
    for (int i = 0; i < n; ++i) {
        const QString name = QString::fromUtf8(sqlite3_column_name(m_stmt.get(), i));
        SqlType type = i < int(m_plan->columns.size()) && m_plan->columns[size_t(i)].name == name
                           ? m_plan->columns[size_t(i)].type
                           : Catalog::typeFromDeclaration(QString::fromUtf8(sqlite3_column_decltype(m_stmt.get(), i)));
        m_record.append(QSqlField(name.toUpper(), FieldValue::fieldType(type, numericalPrecisionPolicy())));
        m_types.push_back(type);
    }
}

QVariant OrvexResult::columnValue(int i) const
{
    const SqlType type = size_t(i) < m_types.size() ? m_types[size_t(i)] : SqlType::Unknown;
    return valueOf(m_stmt.get(), i, type, numericalPrecisionPolicy(), &m_dates);
}

bool OrvexResult::stepRow()
{
    if (!m_stmt || m_done)
        return false;
    Connection *c = connection();
    const int rc = sqlite3_step(m_stmt.get());
    if (rc == SQLITE_ROW) {
        const int n = sqlite3_column_count(m_stmt.get());
        m_current.resize(size_t(n));
        for (int i = 0; i < n; ++i)
            m_current[size_t(i)] = columnValue(i);
        ++m_rowsRead;
        return true;
    }
    m_done = true;
    if (rc != SQLITE_DONE && c)
        fail(SqlError::fromSqlite(QString::fromUtf8(sqlite3_errmsg(c->db()))), QSqlError::StatementError);
    // Every row is read: the statement can serve the next run of its text.
    m_stmt.reset();
    return false;
}

bool OrvexResult::fetchNext()
{
    if (isForwardOnly()) {
        if (m_pending) {
            m_pending = false;
            setAt(at() < 0 ? 0 : at() + 1);
            return true;
        }
        if (stepRow()) {
            setAt(at() < 0 ? 0 : at() + 1);
            return true;
        }
        return false;
    }
    return fetch(at() < 0 ? 0 : at() + 1);
}

bool OrvexResult::fetch(int i)
{
    if (i < 0)
        return false;
    if (isForwardOnly())
        return fetchForward(i);
    while (int(m_rows.size()) <= i) {
        if (m_pending) {
            m_pending = false;
            m_rows.push_back(m_current);
            continue;
        }
        if (!stepRow())
            return false;
        m_rows.push_back(m_current);
    }
    m_current = m_rows[size_t(i)];
    setAt(i);
    return true;
}

// A forward-only result moves forward to any row; it never moves back.
bool OrvexResult::fetchForward(int i)
{
    if (at() >= 0 && i < at()) {
        setLastError(QSqlError(QStringLiteral("Unable to fetch row"),
                               QStringLiteral("a forward-only result cannot move back to row %1 from row %2").arg(i).arg(at()),
                               QSqlError::StatementError));
        return false;
    }
    while (at() < i) {
        if (!fetchNext())
            return false;
    }
    return true;
}

bool OrvexResult::fetchFirst()
{
    if (isForwardOnly())
        return fetchForward(0);
    return fetch(0);
}

bool OrvexResult::fetchLast()
{
    if (isForwardOnly()) {
        bool any = false;
        while (fetchNext())
            any = true;
        return any;
    }
    while (fetch(int(m_rows.size()))) {
    }
    if (m_rows.empty())
        return false;
    return fetch(int(m_rows.size()) - 1);
}

QVariant OrvexResult::data(int i)
{
    if (i < 0 || size_t(i) >= m_current.size())
        return {};
    return m_current[size_t(i)];
}

bool OrvexResult::isNull(int i)
{
    return i < 0 || size_t(i) >= m_current.size() || m_current[size_t(i)].isNull();
}

int OrvexResult::size()
{
    return -1;
}

int OrvexResult::numRowsAffected()
{
    return m_affected;
}

QSqlRecord OrvexResult::record() const
{
    return isSelect() ? m_record : QSqlRecord();
}

void OrvexResult::detachFromResultSet()
{
    finalize();
}

// Qt keeps a slot for every placeholder it sees and no mark of which were
// bound: the driver keeps that, for the bind check.
void OrvexResult::bindValue(int pos, const QVariant &value, QSql::ParamType type)
{
    QSqlResult::bindValue(pos, value, type);
    if (pos < 0)
        return;
    if (m_boundSlots.size() <= size_t(pos))
        m_boundSlots.resize(size_t(pos) + 1, false);
    m_boundSlots[size_t(pos)] = true;
}

void OrvexResult::bindValue(const QString &placeholder, const QVariant &value, QSql::ParamType type)
{
    QSqlResult::bindValue(placeholder, value, type);
    // Qt sets every slot of that name (a name used twice has two).
    for (int i = 0; i < boundValueCount(); ++i) {
        if (boundValueName(i) != placeholder)
            continue;
        if (m_boundSlots.size() <= size_t(i))
            m_boundSlots.resize(size_t(i) + 1, false);
        m_boundSlots[size_t(i)] = true;
    }
}

QVariant OrvexResult::handle() const
{
    return QVariant::fromValue(static_cast<void *>(m_stmt.get()));
}

} // namespace orvex::server
