#pragma once

#include "server/Catalog.h"
#include "server/Plan.h"
#include "server/SqlAst.h"
#include "server/SqlNesting.h"
#include "server/SplitGroup.h"

#include <QHash>
#include <optional>
#include <set>

namespace orvex::server {

// Turns a parsed statement of the Oracle dialect into the SQLite statements
// that give Oracle's results: typed conversions, Oracle's functions, outer
// joins (+) as LEFT JOINs, ROWNUM, null ordering, Oracle's headings,
// server packages. The types of bound parameters are part of the input (a
// date bound to :d makes :d a DATE), so a plan is valid for one statement
// text and one set of parameter types.
class SqlTranslator
{
public:
    SqlTranslator(const Catalog &catalog, QHash<QString, SqlType> paramTypes);

    Plan translate(const SqlStatement &statement, const QString &text);

private:
    struct Out
    {
        QString sql;
        SqlType type = SqlType::Unknown;
    };
    struct Source
    {
        QString key;        // how the statement refers to it (alias or table name)
        QString emitAlias;  // the alias used in the emitted SQL
        QString schemaKey;
        QString tableKey;
        QString schema;     // the schema that holds the table (empty for an inline view)
        std::vector<CatalogColumn> columns;
        bool known = false;
        int item = 0;       // the FROM item it belongs to
        std::vector<size_t> splitViews; // the split candidates it holds (itself or views inside it)
    };
    struct Scope
    {
        std::vector<Source> sources;
        const Scope *parent = nullptr;
        const std::vector<Plan::Column> *outputs = nullptr; // select-list names (ORDER BY, GROUP BY)
        bool inSelectList = false;
        bool aggregate = false;
        int block = 0; // number of the query block (ROWNUM counters)
    };
    struct Tracker
    {
        const Scope *scope = nullptr;
        std::set<int> refs;
        std::set<int> marks;
    };
    struct QueryOut
    {
        QString sql;
        std::vector<Plan::Column> columns;
        bool columnsKnown = true;
    };

    void translateInto(const SqlStatement &st, Plan &plan, bool inBlock);
    QString emitInsert(const SqlStatement &st);
    QString emitUpdate(const SqlStatement &st);
    QString emitDelete(const SqlStatement &st);
    QString emitProcedureCall(const SqlExpr &call);
    const SqlExpr *storedProcedureCall(const SqlStatement &st) const;
    void translateProcedureCall(const SqlExpr &call, Plan &plan);

    QueryOut emitQuery(const SqlQuery &q, const Scope *parent);
    QueryOut emitCore(const SqlSelectCore &core, const Scope *parent, bool wrapLimit,
                      const std::vector<SqlOrderItem> *orderBy);
    QString emitTableRef(const SqlTableRef &ref, Scope &scope, int item, const Scope *parent);
    void addTableSource(Scope &scope, const std::vector<SqlName> &names, const SqlName &alias, int item,
                        QString *sql);
    QString emitOrderBy(const std::vector<SqlOrderItem> &items, const Scope *scope,
                        const std::vector<Plan::Column> &outputs, bool compound);

    Out emitExpr(const SqlExpr &e, const Scope &scope);
    // A condition of WHERE or ON, noting the scope's sources it names.
    Out emitCondition(const SqlExpr &e, const Scope &scope, Tracker &tracker);
    Out emitName(const SqlExpr &e, const Scope &scope);
    Out emitCall(const SqlExpr &e, const Scope &scope);
    Out emitBuiltin(const QString &name, const SqlExpr &e, const Scope &scope, bool &found);
    Out emitDecode(const SqlExpr &e, const Scope &scope);
    Out emitCompare(const QString &op, Out a, Out b);
    Out emitArithmetic(const QString &op, Out a, Out b);
    Out emitConcat(const SqlExpr &e, const Scope &scope);
    Out emitCase(const SqlExpr &e, const Scope &scope);
    QString param(const QString &name, SqlType *type);

    // The grouped core just emitted as a split-group candidate, when its
    // first grouping column is a number column of one of its tables.
    std::optional<SplitGroup> splitCandidate(const SqlSelectCore &core, const Scope &scope, const Out &first,
                                             const QString &head, const QStringList &where, const QString &tail,
                                             const std::vector<Plan::Column> &columns) const;

    std::vector<Out> emitArgs(const SqlExpr &e, const Scope &scope);
    // Finds the column a name refers to; caseOnly tells, when none matches,
    // whether a column differs from the name only in case (SQLite would take
    // it, Oracle does not).
    bool resolveColumn(const std::vector<SqlName> &names, const Scope &scope, Out &out, bool outerMark,
                       bool *caseOnly = nullptr);
    // The catalog column of a source named exactly name, or null; a column
    // named so in another case fails as Oracle's invalid identifier.
    static const CatalogColumn *exactColumn(const std::vector<CatalogColumn> &columns, const QString &name);
    bool isAggregateCall(const SqlExpr &e) const;
    bool usesAggregate(const SqlExpr &e) const;
    QString heading(const SqlExpr &e) const;

    static Out conv(Out o, SqlType target);
    Out toColumn(Out o, const CatalogColumn *column, const SqlExpr &source);
    static Out timestampLiteral(const QString &text);
    static QString quoteId(const QString &id);
    static QString quoteText(const QString &text);
    [[noreturn]] static void fail(const char *code, const QString &message, const QString &detail = QString());
    // A table of a schema out of the session's reach fails as a missing one
    // (before any of its columns is looked at).
    void requireReachable(const QString &schema, const QString &table) const;
    // The target of an INSERT, UPDATE or DELETE: dual is read-only for
    // sessions (ORA-01031).
    void requireWritable(const std::vector<SqlName> &names) const;

    const Catalog &m_catalog;
    QHash<QString, SqlType> m_paramTypes;
    QStringList m_params;  // distinct names in order (?1..?n)
    QStringList m_zoneParams; // parameters bound straight to a column WITH [LOCAL] TIME ZONE
    QString m_text;
    Tracker *m_tracker = nullptr;
    int m_viewCounter = 0;
    int m_blockCounter = 0;
    int m_depth = 0; // nesting of the walk (SqlNesting)
    std::optional<SplitGroup> m_coreSplit; // of the last core emitted
    std::vector<SplitGroup> m_splitCandidates;
    std::set<size_t> m_narrowedViews; // candidates a condition outside them names alone
};

} // namespace orvex::server
