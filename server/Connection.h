#pragma once

#include "server/Catalog.h"
#include "server/Plan.h"
#include "server/Session.h"
#include "server/SqlAst.h"
#include "server/StatementCache.h"

#include <QHash>
#include <QVariant>
#include <atomic>
#include <memory>
#include <set>

struct sqlite3;
struct sqlite3_stmt;

namespace orvex::server {

class OrvexResult;
class ReaderPool;

// One open database: the SQLite connection with every schema attached, the
// session, and the caches of parsed statements, translations and table
// columns. Owned by the driver.
class Connection : public Catalog
{
public:
    struct Parsed
    {
        std::shared_ptr<const SqlStatement> statement;
        QStringList paramNames;
        bool cacheable = true;
    };
    struct Stats
    {
        qint64 parses = 0;
        qint64 translations = 0;
        qint64 hits = 0;
        qint64 preparations = 0; // SQLite statements prepared (not taken from the cache)
        int tablesKnown = 0;     // table names whose columns are held (found or not)
        qint64 splitRuns = 0;    // grouped views computed in parts on reader connections
    };

    // Opens the database folder; throws SqlError (never creates anything).
    // owner: the database owner's session (see Session::owner).
    // readers: connections that may compute one large grouped view together
    // (1: the session's own connection computes everything).
    static std::unique_ptr<Connection> open(const QString &dir, const QString &user, bool owner = false,
                                            int readers = defaultReaders());
    // ORVEX_PARALLEL_READS, else the processors (at most 4).
    static int defaultReaders();
    // Sets a SQLite connection up as the server reads: double quotes for
    // names only, every schema of the folder attached, case-sensitive LIKE,
    // files read through a memory map. Throws EDatabaseError.
    static void setUpSchemas(sqlite3 *db, const QString &dir);
    ~Connection() override;
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    sqlite3 *db() const { return m_db; }
    Session &session() { return m_session; }
    Stats stats() const
    {
        Stats s = m_stats;
        s.preparations = m_statements.preparations();
        s.tablesKnown = int(m_columns.size());
        return s;
    }

    // The parsed statement (cached by text). Throws SqlError.
    std::shared_ptr<const Parsed> parse(const QString &text);
    // The translation for the given types of the bound parameters (cached
    // by text and types). Throws SqlError.
    std::shared_ptr<const Plan> plan(const QString &text, const Parsed &parsed, const QHash<QString, SqlType> &types);
    // Forgets every translation, column list and kept SQLite statement (after DDL).
    void invalidateSchema();

    // A SQLite statement for a translated text, ready to bind: one kept from
    // an earlier run of the same text, else newly prepared. Give it back with
    // releaseStatement(). Throws SqlError.
    sqlite3_stmt *acquireStatement(const QString &sql);
    void releaseStatement(sqlite3_stmt *st);

    std::optional<std::vector<CatalogColumn>> columns(const QString &schema, const QString &table,
                                                      QString *foundIn = nullptr) const override;
    // The suite's schemas need the role; main and temp are everyone's.
    bool schemaReachable(const QString &schema) const override;
    // SQLite's own tables (the schemas' definitions, the statistics) never
    // (they are no Oracle objects and hold the settings' definition); the
    // session's copy of orvex.ORVEX_SESSION in temp as a table of orvex.
    bool tableReachable(const QString &schema, const QString &table) const override;
    // Only the owner's session changes schemas.
    bool schemaChangeAllowed() const override;
    std::optional<QString> procedureSource(const QString &name) const override;
    // CREATE [OR REPLACE] PROCEDURE (the name as Oracle keeps it) and DROP
    // PROCEDURE (ORA-04043 when there is none). Throw SqlError.
    // Without replace, a procedure of that name fails (ORA-00955).
    void storeProcedure(const QString &name, const QString &source, bool replace);
    void dropProcedure(const QString &name);
    // The server's own tables of main (settings, stored procedures), which no
    // statement reaches and no table list shows.
    static bool isPrivateTable(QLatin1String name)
    {
        return name.compare(QLatin1String("orvex_settings"), Qt::CaseInsensitive) == 0
               || name.compare(QLatin1String("orvex_procedures"), Qt::CaseInsensitive) == 0;
    }

    // SET ROLE: checks the role and its password (ORA-01919, ORA-01979).
    void setRole(const QString &role, const QString &password);
    void disableRoles();
    // ALTER SESSION SET NLS_DATE_FORMAT = '...'; other NLS settings are accepted.
    void alterSession(const QString &setting, const QString &value);

    void execInternal(const QString &sql);

    // Grouped views computed in parts (SplitGroupScan). The kept view of
    // that number while a plan holds it (holder keeps the plan alive), else null.
    const SplitGroup *splitGroup(int id, std::shared_ptr<const Plan> *holder) const;
    // The reader connections, or null when the session reads alone.
    ReaderPool *readers();
    // Cancels the running statement, its readers included; may be called
    // from any thread.
    void interrupt();
    int readerCount() const { return m_readerCount; }
    // Holds back the database's other writers until the views of the
    // statement about to start have begun their reads (false: the views
    // will be computed on this connection, as when a transaction is open).
    bool holdWritersForSplit();
    void endSplitHold();
    // Holds the writers for the statement about to start, released when it goes.
    class SplitHold
    {
    public:
        SplitHold(Connection &c, bool wanted) : m_c(c), m_held(wanted && c.holdWritersForSplit()) {}
        ~SplitHold()
        {
            if (m_held)
                m_c.endSplitHold();
        }
        SplitHold(const SplitHold &) = delete;
        SplitHold &operator=(const SplitHold &) = delete;

    private:
        Connection &m_c;
        bool m_held;
    };
    void countSplitRun() { ++m_stats.splitRuns; }
    // The authorizer of the session's statements, also set on its readers.
    static int authorize(void *connection, int action, const char *a1, const char *a2, const char *dbName, const char *inner);

    bool inTransaction = false;
    std::set<OrvexResult *> results;

private:
    Connection();
    // The CREATE statement of a table or view of an attached schema (empty when none).
    QString tableDefinition(const QString &schema, const QString &table) const;
    // Keeps the plan's grouped views worth computing in parts and has the
    // statement read them from the split scan.
    void keepSplitGroups(Plan &plan);
    bool worthSplitting(const SplitGroup &group, const QString &statement);
    // Whether SQLite's plan of the statement starts by reading a split view.
    bool readsSplitScanFirst(const QString &statement);
    // SQLite's plan of a statement (EXPLAIN QUERY PLAN), empty when it cannot be planned.
    struct PlanStep
    {
        int id = 0;
        int parent = 0;
        QString detail;
    };
    std::vector<PlanStep> queryPlan(const QString &statement);

    sqlite3 *m_db = nullptr;
    QString m_dir;
    Session m_session;
    QHash<QString, std::shared_ptr<const Parsed>> m_parsed;
    QHash<QString, std::shared_ptr<const Plan>> m_plans;
    struct TableInfo
    {
        QString schema;
        std::optional<std::vector<CatalogColumn>> columns;
    };
    mutable QHash<QString, TableInfo> m_columns;
    Stats m_stats;
    StatementCache m_statements;
    int m_readerCount = 1;
    std::unique_ptr<ReaderPool> m_readers;
    std::atomic<ReaderPool *> m_readersMade{nullptr}; // m_readers, for interrupt() from another thread
    int m_lastSplitId = 0;
    // The plans that hold kept views, by view number.
    QHash<int, std::weak_ptr<const Plan>> m_splitPlans;
};

} // namespace orvex::server
