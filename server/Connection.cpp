#include "server/Connection.h"

#include "platform/core/Exception.h"
#include "platform/core/OrvexLog.h"
#include "server/DeepStack.h"
#include "server/OraFormat.h"
#include "server/OraFunctions.h"
#include "server/ReaderPool.h"
#include "server/RolePassword.h"
#include "server/SplitGroupScan.h"
#include "server/SqlError.h"
#include "server/SqlParser.h"
#include "server/SqlTranslator.h"
#include "server/SqliteUtil.h"
#include "server/Storage.h"

#include <QThread>
#include <sqlite3.h>

namespace orvex::server {

namespace {

constexpr int CacheLimit = 512;
// Prepared SQLite statements kept per connection: a report runs about ten
// statement texts over and over; each kept statement holds its plan.
constexpr int StatementLimit = 64;
// Reader connections a session may use at most.
constexpr int MaxReaders = 8;
// A grouped view is computed in parts only when its grouping column's table
// has at least this many rows: below, one connection is quicker.
constexpr qint64 SplitMinimumRows = 10000;

// The session's own copy of orvex.ORVEX_SESSION.
const char *const SessionTableDdl =
    "CREATE TEMP TABLE ORVEX_SESSION (NAME VARCHAR2(100), N_VALUE NUMBER, C_VALUE VARCHAR2(4000))";

// Whether schema.table (lower case) is one of the session-private tables
// that live in the connection's temporary schema.
bool isSessionTable(const QString &schema, const QString &table)
{
    return schema == QLatin1String("orvex") && table.compare(QLatin1String("orvex_session"), Qt::CaseInsensitive) == 0;
}

bool changesSchema(int action)
{
    switch (action) {
    case SQLITE_CREATE_INDEX:
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_TEMP_INDEX:
    case SQLITE_CREATE_TEMP_TABLE:
    case SQLITE_CREATE_TEMP_TRIGGER:
    case SQLITE_CREATE_TEMP_VIEW:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_CREATE_VTABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_TEMP_INDEX:
    case SQLITE_DROP_TEMP_TABLE:
    case SQLITE_DROP_TEMP_TRIGGER:
    case SQLITE_DROP_TEMP_VIEW:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_DROP_VIEW:
    case SQLITE_DROP_VTABLE:
    case SQLITE_ALTER_TABLE:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
        return true;
    default:
        return false;
    }
}

// SQLite's own tables: sqlite_master (sqlite_schema), sqlite_stat1...
bool isSqliteTable(QAnyStringView name)
{
    return name.toString().startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
}

bool writesRows(int action)
{
    return action == SQLITE_INSERT || action == SQLITE_UPDATE || action == SQLITE_DELETE;
}

char typeCode(SqlType t)
{
    switch (t) {
    case SqlType::Number: return 'N';
    case SqlType::Text: return 'T';
    case SqlType::Date: return 'D';
    case SqlType::Blob: return 'B';
    default: return 'U';
    }
}

// The most of each schema file read through a memory map (SQLite's own
// upper limit is just under 2 GiB).
constexpr qint64 MemoryMapBytes = qint64(2) << 30;

bool isSetRole(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^\\s*SET\\s+ROLE\\b"), QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

} // namespace

int Connection::defaultReaders()
{
    bool ok = false;
    const int set = qEnvironmentVariableIntValue("ORVEX_PARALLEL_READS", &ok);
    if (ok)
        return std::clamp(set, 1, MaxReaders);
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

void Connection::setUpSchemas(sqlite3 *db, const QString &dir)
{
    // Double quotes are identifiers only, never string literals.
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    const auto exec = [db](const QString &sql) {
        char *err = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
            const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(db));
            sqlite3_free(err);
            throw EDatabaseError(msg);
        }
    };
    for (const QString &schema : schemaNames())
        sqliteAttach(db, schema, QString::fromUtf8(sqliteUri(schemaFilePath(dir, schema), false)));
    // Oracle's LIKE tells upper from lower case.
    exec(QStringLiteral("PRAGMA case_sensitive_like = ON"));
    // Pages are read through a memory map of each schema's file where
    // the address space allows it: no system call and no copy a page.
    // The whole-company trace reads hundreds of megabytes of index.
    if constexpr (sizeof(void *) >= 8) {
        for (const QString &schema : schemaNames())
            exec(QStringLiteral("PRAGMA %1.mmap_size = %2").arg(schema).arg(MemoryMapBytes));
    }
}

std::unique_ptr<Connection> Connection::open(const QString &dir, const QString &user, bool owner, int readers)
{
    switch (databaseState(dir)) {
    case DatabaseState::Complete:
        break;
    case DatabaseState::Incomplete:
        throw SqlError(QStringLiteral("ORA-12154"), QStringLiteral("TNS:could not resolve the connect identifier specified"),
                       QStringLiteral("'%1': %2").arg(dir, QLatin1String(IncompleteMessage)));
    case DatabaseState::Missing:
        throw SqlError(QStringLiteral("ORA-12154"), QStringLiteral("TNS:could not resolve the connect identifier specified"),
                       QStringLiteral("'%1' is not an initialised ORVEX database").arg(dir));
    }
    std::unique_ptr<Connection> c(new Connection);
    c->m_dir = dir;
    if (sqlite3_open_v2(sqliteUri(mainFilePath(dir), false).constData(), &c->m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_URI, nullptr) != SQLITE_OK)
        throw SqlError(QStringLiteral("ORA-01034"), QStringLiteral("ORACLE not available"),
                       QString::fromUtf8(sqlite3_errmsg(c->m_db)));
    c->m_session.db = c->m_db;
    c->m_session.user = user.trimmed().isEmpty() ? QStringLiteral("ORVEX") : user.trimmed().toUpper();
    c->m_session.owner = owner;
    sqlite3_busy_timeout(c->m_db, 10000);
    try {
        setUpSchemas(c->m_db, dir);
        // SQLite sorts in memory up to the main schema's cache size, then
        // spills to temporary files and merges: 32 MiB keeps the sorts of a
        // whole-company trace (43,000 report rows at 10 M boxes) in memory.
        // main.db itself is small, so its page cache never grows that far.
        c->execInternal(QStringLiteral("PRAGMA main.cache_size = -32768"));
        // The session parameters are private to the session, as on the
        // suite's server: a temporary table of this connection stands for
        // orvex.ORVEX_SESSION (rows kept across commits, gone at close).
        c->execInternal(QString::fromLatin1(SessionTableDdl));
    } catch (const EDatabaseError &e) {
        throw SqlError(QStringLiteral("ORA-01034"), QStringLiteral("ORACLE not available"), e.Message());
    }
    registerOraFunctions(c->m_db, &c->m_session);
    SplitGroupScan::install(c->m_db, c.get());
    sqlite3_set_authorizer(c->m_db, &Connection::authorize, c.get());
    c->m_readerCount = std::clamp(readers, 1, MaxReaders);
    return c;
}

Connection::Connection() : m_statements(StatementLimit)
{
}

Connection::~Connection()
{
    m_readersMade = nullptr;
    m_readers.reset();
    m_statements.clear();
    if (m_db)
        sqlite3_close_v2(m_db);
}

// The suite's schemas and packages are reachable only once the role is
// enabled; the server's settings never are; dual is read-only; schemas
// change only in the owner's session; files are never attached or detached
// by a statement. The server's own statements pass.
int Connection::authorize(void *p, int action, const char *a1, const char *a2, const char *dbName, const char *)
{
    const Connection &c = *static_cast<const Connection *>(p);
    if (c.m_session.internalDepth > 0)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_ATTACH:
    case SQLITE_DETACH:
    case SQLITE_PRAGMA:
        return SQLITE_DENY;
    case SQLITE_FUNCTION: {
        const QString schema = oraFunctionSchema(a2);
        return schema.isEmpty() || c.schemaReachable(schema) ? SQLITE_OK : SQLITE_DENY;
    }
    default:
        break;
    }
    if (a1 && isPrivateTable(QLatin1String(a1)))
        return SQLITE_DENY;
    if (!c.m_session.owner) {
        if (changesSchema(action))
            return SQLITE_DENY;
        if (writesRows(action) && a1 && QLatin1String(a1).compare(QLatin1String("dual"), Qt::CaseInsensitive) == 0)
            return SQLITE_DENY;
    }
    // The rows of a table follow the translator's rule. SQLite reads and
    // writes its own tables for the DDL judged above; the translator refuses
    // a statement that names them.
    if (a1 && (action == SQLITE_READ || writesRows(action)) && !isSqliteTable(a1))
        return c.tableReachable(QString::fromUtf8(dbName ? dbName : ""), QString::fromUtf8(a1)) ? SQLITE_OK
                                                                                                : SQLITE_DENY;
    // The translator names the schema of every table it knows, so a table
    // reached without a schema name is one SQLite will not find anyway.
    if (!dbName || c.m_session.roleEnabled)
        return SQLITE_OK;
    return c.schemaReachable(QString::fromUtf8(dbName)) ? SQLITE_OK : SQLITE_DENY;
}

void Connection::execInternal(const QString &sql)
{
    Session::Internal internal(m_session);
    char *err = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : sqlite3_errmsg(m_db));
        sqlite3_free(err);
        throw SqlError::fromSqlite(msg);
    }
}

std::shared_ptr<const Connection::Parsed> Connection::parse(const QString &text)
{
    if (const auto it = m_parsed.constFind(text); it != m_parsed.cend())
        return it.value();
    auto parsed = std::make_shared<Parsed>();
    const bool secret = isSetRole(text);
    try {
        runOnDeepStack([&] {
            SqlParser parser(text);
            parsed->statement = parser.parseStatement();
        });
    } catch (const SqlError &e) {
        if (secret) // never echo a statement that holds a password
            throw SqlError(e.code(), e.message());
        throw;
    }
    ++m_stats.parses;
    // The names of the parameters, in order (a translation without types).
    runOnDeepStack([&] {
        SqlTranslator probe(*this, {});
        parsed->paramNames = probe.translate(*parsed->statement, text).paramNames;
    });
    parsed->cacheable = !secret && parsed->statement->kind != SqlStatement::SetRole;
    if (parsed->cacheable) {
        if (m_parsed.size() >= CacheLimit)
            m_parsed.clear();
        m_parsed.insert(text, parsed);
    }
    return parsed;
}

std::shared_ptr<const Plan> Connection::plan(const QString &text, const Parsed &parsed,
                                             const QHash<QString, SqlType> &types)
{
    QString key = text;
    key += QChar(0x1f);
    for (const QString &name : parsed.paramNames)
        key += QLatin1Char(typeCode(types.value(name, SqlType::Unknown)));
    // What a statement may reach depends on the role: a translation made
    // with the role must not serve the session once the role is off.
    key += m_session.roleEnabled ? QLatin1Char('R') : QLatin1Char('-');
    if (const auto it = m_plans.constFind(key); it != m_plans.cend()) {
        ++m_stats.hits;
        return it.value();
    }
    Plan translated;
    runOnDeepStack([&] {
        SqlTranslator translator(*this, types);
        translated = translator.translate(*parsed.statement, text);
    });
    keepSplitGroups(translated);
    auto plan = std::make_shared<const Plan>(std::move(translated));
    ++m_stats.translations;
    if (!plan->splitGroups.empty()) {
        if (m_splitPlans.size() >= CacheLimit)
            m_splitPlans.removeIf([](const auto &entry) { return entry.value().expired(); });
        for (const SplitGroup &g : plan->splitGroups)
            m_splitPlans.insert(g.id, plan);
    }
    if (parsed.cacheable) {
        if (m_plans.size() >= CacheLimit)
            m_plans.clear();
        m_plans.insert(key, plan);
    }
    return plan;
}

void Connection::keepSplitGroups(Plan &plan)
{
    std::vector<SplitGroup> kept;
    if (m_readerCount > 1 && plan.select && plan.steps.size() == 1) {
        for (SplitGroup &g : plan.splitGroups) {
            QString &statement = plan.steps.front();
            // The view's text as the statement writes it (the translator
            // finds the views inside a view before the view itself).
            if (!statement.contains(g.chunk) || g.columns.size() > SplitGroupScan::MaxColumns
                || g.params.size() > SplitGroupScan::MaxParams || !worthSplitting(g, statement)) {
                qCDebug(orvexSplit) << "view not split:" << g.columns.size() << "columns," << g.params.size()
                                    << "parameters, or too small to be worth it";
                continue;
            }
            g.id = ++m_lastSplitId;
            const QString whole = statement;
            statement.replace(g.chunk, SplitGroupScan::viewSql(g));
            // The other writers wait from the statement's start until the
            // readers have begun: only while nothing else runs before the view.
            if (!readsSplitScanFirst(statement)) {
                qCDebug(orvexSplit) << "view not split: the statement reads something else first";
                statement = whole;
                continue;
            }
            kept.push_back(std::move(g));
            break; // one view a statement: the writers are held for the first only
        }
    }
    plan.splitGroups = std::move(kept);
}

std::vector<Connection::PlanStep> Connection::queryPlan(const QString &statement)
{
    std::vector<PlanStep> steps;
    try {
        SqliteStatement plan(m_db, QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
        while (plan.step())
            steps.push_back({plan.value(0).toInt(), plan.value(1).toInt(), plan.value(3).toString()});
    } catch (const EDatabaseError &) {
        steps.clear();
    }
    return steps;
}

namespace {

// Whether a step of a plan is "SCAN table", alone or followed by how.
bool scans(const QString &detail, const QString &table)
{
    const QString scan = QLatin1String("SCAN ") + table;
    return detail == scan || detail.startsWith(scan + QLatin1Char(' '));
}

} // namespace

bool Connection::readsSplitScanFirst(const QString &statement)
{
    for (const PlanStep &step : queryPlan(statement)) {
        if (step.detail.startsWith(QLatin1String("SCAN ")) || step.detail.startsWith(QLatin1String("SEARCH ")))
            return scans(step.detail, QLatin1String(SplitScanName));
    }
    return false;
}

// Worth it when the view reads its grouping column's table in full, first,
// and that table is large by the database's statistics: then each range
// does its share of the work. A view the statement narrows (SQLite pushes
// the outer conditions into it) starts with a search, and stays whole.
bool Connection::worthSplitting(const SplitGroup &g, const QString &statement)
{
    try {
        Session::Internal internal(m_session);
        // Each row of the table's statistics starts with the rows of one
        // index: a partial index counts only its own, a full one the table's.
        SqliteStatement rows(m_db, QStringLiteral("SELECT max(CAST(stat AS INTEGER)) FROM %1.sqlite_stat1 "
                                                  "WHERE tbl = ?1 COLLATE NOCASE").arg(sqliteQuoteName(g.schema)));
        rows.bind(1, g.table);
        if (!rows.step() || rows.value(0).toLongLong() < SplitMinimumRows)
            return false;
    } catch (const EDatabaseError &) {
        return false;
    }
    int view = -1;
    for (const PlanStep &step : queryPlan(statement)) {
        if (view < 0) {
            if (step.detail == QLatin1String("MATERIALIZE ") + g.viewAlias
                || step.detail == QLatin1String("CO-ROUTINE ") + g.viewAlias)
                view = step.id;
        } else if (step.parent == view) {
            return scans(step.detail, g.alias);
        }
    }
    return false;
}

const SplitGroup *Connection::splitGroup(int id, std::shared_ptr<const Plan> *holder) const
{
    *holder = m_splitPlans.value(id).lock();
    if (!*holder)
        return nullptr;
    for (const SplitGroup &g : (*holder)->splitGroups) {
        if (g.id == id)
            return &g;
    }
    return nullptr;
}

ReaderPool *Connection::readers()
{
    if (m_readerCount < 2)
        return nullptr;
    if (!m_readers) {
        m_readers = std::make_unique<ReaderPool>(m_dir, *this);
        m_readersMade = m_readers.get();
    }
    return m_readers.get();
}

void Connection::interrupt()
{
    sqlite3_interrupt(m_db);
    if (ReaderPool *pool = m_readersMade)
        pool->interrupt();
}

bool Connection::holdWritersForSplit()
{
    // Readers see committed rows only, and a running query of this
    // connection reads an older state than theirs would be.
    if (inTransaction || sqlite3_txn_state(m_db, nullptr) != SQLITE_TXN_NONE)
        return false;
    ReaderPool *pool = readers();
    return pool && pool->holdWriters();
}

void Connection::endSplitHold()
{
    if (m_readers)
        m_readers->releaseWriters();
}

void Connection::invalidateSchema()
{
    m_plans.clear();
    m_columns.clear();
    m_statements.clear();
}

sqlite3_stmt *Connection::acquireStatement(const QString &sql)
{
    return m_statements.acquire(m_db, sql.toUtf8());
}

void Connection::releaseStatement(sqlite3_stmt *st)
{
    m_statements.release(st);
}

std::optional<std::vector<CatalogColumn>> Connection::columns(const QString &schema, const QString &table,
                                                              QString *foundIn) const
{
    const QString key = schema.toLower() + QLatin1Char('.') + table.toLower();
    if (const auto it = m_columns.constFind(key); it != m_columns.cend()) {
        if (foundIn)
            *foundIn = it->schema;
        return it->columns;
    }
    auto &session = const_cast<Session &>(m_session);
    Session::Internal internal(session);
    QStringList schemas;
    if (schema.isEmpty())
        schemas << QStringLiteral("temp") << QStringLiteral("main") << schemaNames(); // SQLite's search order
    else if (isSessionTable(schema.toLower(), table))
        schemas << QStringLiteral("temp");
    else
        schemas << schema.toLower();
    std::optional<std::vector<CatalogColumn>> found;
    QString where;
    for (const QString &s : schemas) {
        if (s != QLatin1String("main") && s != QLatin1String("temp") && !schemaNames().contains(s))
            continue;
        try {
            SqliteStatement st(m_db, QStringLiteral("SELECT name, type FROM pragma_table_info(?1, ?2)"));
            st.bind(1, table);
            st.bind(2, s);
            std::vector<CatalogColumn> cols;
            while (st.step()) {
                const QString declared = st.value(1).toString();
                cols.push_back({st.value(0).toString(), Catalog::typeFromDeclaration(declared), {},
                                Catalog::fractionFromDeclaration(declared), Catalog::zoneFromDeclaration(declared)});
            }
            if (!cols.empty()) {
                const QString definition = tableDefinition(s, table);
                for (CatalogColumn &c : cols) {
                    const QString name = Catalog::oracleName(c.name, definition);
                    if (name != c.name) {
                        c.stored = c.name;
                        c.name = name;
                    }
                }
            }
            if (!cols.empty()) {
                found = std::move(cols);
                where = s;
                break;
            }
        } catch (const EDatabaseError &) {
        }
    }
    // Names that are no table are remembered too, so the memory is bounded
    // like the other caches: a session naming table after table cannot
    // grow it without end.
    if (m_columns.size() >= CacheLimit)
        m_columns.clear();
    m_columns.insert(key, {where, found});
    if (foundIn)
        *foundIn = where;
    return found;
}

QString Connection::tableDefinition(const QString &schema, const QString &table) const
{
    // schema is one of the attached names (main, temp or a schema of the suite).
    SqliteStatement st(m_db, QStringLiteral("SELECT sql FROM \"%1\".sqlite_master WHERE type IN ('table', 'view') "
                                            "AND name = ?1 COLLATE NOCASE")
                                 .arg(schema));
    st.bind(1, table);
    return st.step() ? st.value(0).toString() : QString();
}

bool Connection::schemaChangeAllowed() const
{
    return m_session.owner;
}

// Stored procedures are kept as their CREATE text in main.orvex_procedures,
// made with the first one; statements never reach the table.
std::optional<QString> Connection::procedureSource(const QString &name) const
{
    Session::Internal internal(const_cast<Session &>(m_session));
    try {
        SqliteStatement exists(m_db, QStringLiteral("SELECT 1 FROM main.sqlite_master WHERE type = 'table' AND name = 'orvex_procedures'"));
        if (!exists.step())
            return std::nullopt;
        SqliteStatement st(m_db, QStringLiteral("SELECT SOURCE FROM main.orvex_procedures WHERE NAME = ?1"));
        st.bind(1, name);
        if (st.step())
            return st.value(0).toString();
    } catch (const EDatabaseError &e) {
        throw SqlError::fromSqlite(e.Message());
    }
    return std::nullopt;
}

void Connection::storeProcedure(const QString &name, const QString &source, bool replace)
{
    if (!replace && procedureSource(name))
        throw SqlError(QStringLiteral("ORA-00955"), QStringLiteral("name is already used by an existing object"));
    Session::Internal internal(m_session);
    try {
        SqliteStatement(m_db, QStringLiteral("CREATE TABLE IF NOT EXISTS main.orvex_procedures "
                                             "(NAME TEXT PRIMARY KEY, SOURCE TEXT NOT NULL)"))
            .execute();
        SqliteStatement st(m_db, QStringLiteral("INSERT OR REPLACE INTO main.orvex_procedures (NAME, SOURCE) VALUES (?1, ?2)"));
        st.bind(1, name);
        st.bind(2, source);
        st.execute();
    } catch (const EDatabaseError &e) {
        throw SqlError::fromSqlite(e.Message());
    }
}

void Connection::dropProcedure(const QString &name)
{
    if (!procedureSource(name))
        throw SqlError(QStringLiteral("ORA-04043"), QStringLiteral("object %1 does not exist").arg(name));
    Session::Internal internal(m_session);
    try {
        SqliteStatement st(m_db, QStringLiteral("DELETE FROM main.orvex_procedures WHERE NAME = ?1"));
        st.bind(1, name);
        st.execute();
    } catch (const EDatabaseError &e) {
        throw SqlError::fromSqlite(e.Message());
    }
}

bool Connection::tableReachable(const QString &schema, const QString &table) const
{
    if (m_session.internalDepth > 0)
        return true;
    if (isSqliteTable(table))
        return false;
    if (schema.compare(QLatin1String("temp"), Qt::CaseInsensitive) == 0 && isSessionTable(QStringLiteral("orvex"), table))
        return schemaReachable(QStringLiteral("orvex"));
    return schemaReachable(schema);
}

bool Connection::schemaReachable(const QString &schema) const
{
    return m_session.roleEnabled || m_session.internalDepth > 0
           || !schemaNames().contains(schema, Qt::CaseInsensitive);
}

namespace {

// A hash of the former scheme (or of weaker limits) becomes a new Argon2id
// hash once the password has been given right. A database that cannot be
// written keeps the hash it has, which is checked again the next time.
void ReplaceRoleHash(sqlite3 *db, Session &session, const QString &password)
{
    Session::Internal internal(session);
    try {
        const RolePassword fresh = RolePassword::make(password);
        SqliteStatement st(db, QStringLiteral("INSERT OR REPLACE INTO main.orvex_settings (NAME, VALUE) "
                                              "VALUES ('role_hash', ?1)"));
        st.bind(1, fresh.hash());
        st.execute();
        SqliteStatement(db, QStringLiteral("DELETE FROM main.orvex_settings WHERE NAME IN ('role_salt', 'role_iterations')"))
            .execute();
    } catch (const std::exception &e) {
        qCInfo(orvexServer) << "the role password's hash was not replaced:" << e.what();
    }
}

} // namespace

void Connection::setRole(const QString &role, const QString &password)
{
    if (role != QLatin1String(RoleName))
        throw SqlError(QStringLiteral("ORA-01919"), QStringLiteral("role '%1' does not exist").arg(role));
    QString salt, hash;
    qint64 iterations = 0;
    {
        Session::Internal internal(m_session);
        SqliteStatement st(m_db, QStringLiteral("SELECT NAME, VALUE FROM main.orvex_settings "
                                                "WHERE NAME IN ('role_salt', 'role_hash', 'role_iterations')"));
        while (st.step()) {
            const QString name = st.value(0).toString();
            if (name == QLatin1String("role_salt"))
                salt = st.value(1).toString();
            else if (name == QLatin1String("role_hash"))
                hash = st.value(1).toString();
            else
                iterations = st.value(1).toLongLong(); // out of range: refused by isValid
        }
    }
    const RolePassword stored = RolePassword::fromStored(hash, salt, iterations);
    if (!stored.matches(password))
        throw SqlError(QStringLiteral("ORA-01979"), QStringLiteral("missing or invalid password for role '%1'").arg(role));
    if (stored.needsRehash())
        ReplaceRoleHash(m_db, m_session, password);
    m_session.roleEnabled = true;
    // The authorizer judged the kept statements under the former role.
    m_statements.clear();
}

void Connection::disableRoles()
{
    m_session.roleEnabled = false;
    m_statements.clear();
}

void Connection::alterSession(const QString &setting, const QString &value)
{
    if (setting == QLatin1String("NLS_DATE_FORMAT")) {
        OraFormat::checkDateFormat(value);
        m_session.dateFormat = value;
        return;
    }
    if (setting.startsWith(QLatin1String("NLS_")))
        return; // other national-language settings do not change this server's results
    throw SqlError(QStringLiteral("ORA-00922"), QStringLiteral("missing or invalid option"), setting);
}

} // namespace orvex::server
