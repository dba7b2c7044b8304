/*
 * Translates a parsed Oracle-dialect statement into a Plan of SQLite SQL text that the server runs
 * with its own ora_* functions. translate dispatches on the statement kind. Queries descend
 * through emitQuery, emitCore and emitTableRef/addTableSource into the emitExpr family, and each
 * expression comes back as an Out pair of SQL text and SqlType; conv uses that type to apply
 * Oracle's implicit conversions. Across one translation the object keeps the bind names in
 * first-use order (m_params, numbered ?1, ?2 …), the nesting depth, the condition being tracked
 * and the views that may be computed in parts. translate must run first because it sets m_text,
 * which headings and messages slice by each expression's begin and end.
 */
#include "server/SqlTranslator.h"

#include "server/OraFormat.h"
#include "server/OraFunctions.h"
#include "server/SqlError.h"
#include "server/SqliteUtil.h"
#include "server/StoredProcedure.h"

#include <QDate>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <algorithm>
#include <cmath>

namespace orvex::server {

namespace {

// The server's packages and procedures, by their full upper-case name.
struct Routine
{
    // Full dotted upper-case name. findRoutine compares it exactly against the dotted key of a
    // call.
    const char *name;
    // Both emitCall and emitName write this name followed by the argument list in parentheses.
    const char *function; // the SQLite function that implements it
    // emitCall refuses a call whose argument count falls outside minArgs..maxArgs with PLS-306. A
    // name used without parentheses is accepted only when minArgs is 0.
    int minArgs;
    int maxArgs;
    // Only a routine marked as a procedure may be run on its own through CALL or a block
    // (emitProcedureCall). Functions are refused there with PLS-00221.
    bool procedure;
    // The type the call's Out carries. Procedures use Unknown.
    SqlType result;
    // Each of the first six arguments is converted with conv to the type at its position.
    // Positions not listed in an initializer are zero-initialized.
    SqlType argTypes[6];
    // Granted to every session; the others come with the role, like the
    // tables of their schema.
    bool everyone = false;
};

// Looked up by a linear scan. Only SET_NLS_PARAMETERS and RAISE_APPLICATION_ERROR are marked for
// everyone; each other entry needs its schema to be reachable.
const Routine Routines[] = {
    {"ORVEX.PKG_ORVEX.GET_EMPRESA", "ora_get_empresa", 0, 0, false, SqlType::Number, {}},
    {"ORVEX.PKG_ERRO.MENSAGEM_ERRO", "ora_mensagem_erro", 1, 1, false, SqlType::Text, {SqlType::Text}},
    {"ORVEX.SET_NLS_PARAMETERS", "ora_set_nls_parameters", 0, 0, true, SqlType::Unknown, {}, true},
    {"ORVEX.PKG_ORVEX.SET_EMPRESA", "ora_set_empresa", 1, 1, true, SqlType::Unknown, {SqlType::Number}},
    {"ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", "ora_grava_inconsistencia", 0, 0, true,
     SqlType::Unknown, {}},
    {"ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", "ora_zera_inconsistencia", 0, 0, true,
     SqlType::Unknown, {}},
    {"ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.REGISTRA_INCONSISTENCIA", "ora_registra_inconsistencia", 6, 6, true,
     SqlType::Unknown,
     {SqlType::Number, SqlType::Date, SqlType::Number, SqlType::Text, SqlType::Text, SqlType::Text}},
    {"ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.SIMULA_FALHA", "ora_simula_falha", 0, 1, true, SqlType::Unknown,
     {SqlType::Text}},
    {"RAISE_APPLICATION_ERROR", "ora_raise_application_error", 2, 3, true, SqlType::Unknown,
     {SqlType::Number, SqlType::Text}, true},
};

// The comparison is exact, so the key must already have the spelling stored in the table; no
// privilege check is made here.
const Routine *findRoutine(const QString &key)
{
    for (const Routine &r : Routines) {
        if (key == QLatin1String(r.name))
            return &r;
    }
    return nullptr;
}

// The routine as the session sees it: one it may not execute is reported as
// undeclared, as Oracle does.
const Routine *findRoutine(const QString &key, const Catalog &catalog)
{
    // The schema is the first dotted part, lower-cased. For example,
    // "ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA" is checked as "orvex_fis" with
    // schemaReachable.
    const Routine *r = findRoutine(key);
    if (r && !r->everyone && !catalog.schemaReachable(key.section(QLatin1Char('.'), 0, 0).toLower()))
        return nullptr;
    return r;
}

// Joins the keys of the parts with dots, so a three-part name gives "A.B.C" from the keys A, B and
// C.
QString dottedKey(const std::vector<SqlName> &names)
{
    QStringList parts;
    for (const SqlName &n : names)
        parts << n.key();
    return parts.join(QLatin1Char('.'));
}

// Only a bare, unquoted ROWNUM matches, in any case. Quoted "ROWNUM" or a qualified t.ROWNUM is
// treated as a column.
bool isRownum(const SqlExpr &e)
{
    return e.kind == SqlExpr::Name && e.names.size() == 1 && !e.names[0].quoted
           && e.names[0].text.compare(QLatin1String("ROWNUM"), Qt::CaseInsensitive) == 0;
}

// Splits nested ANDs into a flat list: a AND (b AND c) gives [a, b, c]. An OR stays one entry, and
// the pointers stay owned by the expression tree.
void flattenAnd(const SqlExpr *e, std::vector<const SqlExpr *> &out)
{
    if (e->kind == SqlExpr::Logical && e->op == QLatin1String("AND")) {
        for (const SqlExprPtr &a : e->args)
            flattenAnd(a.get(), out);
    } else {
        out.push_back(e);
    }
}

} // namespace

// paramTypes gives the known type of each bind parameter by name. param looks names up in it,
// first exactly and then ignoring case.
SqlTranslator::SqlTranslator(const Catalog &catalog, QHash<QString, SqlType> paramTypes)
    : m_catalog(catalog), m_paramTypes(std::move(paramTypes))
{
}

// Always throws, so callers may treat the code after fail as unreachable.
void SqlTranslator::fail(const char *code, const QString &message, const QString &detail)
{
    throw SqlError(QString::fromLatin1(code), message, detail);
}

// names is either [table] or [schema, table]. Only the DUAL table in the main schema is guarded:
// "dual" and "main.dual" are refused unless the catalog allows schema changes, while "other.dual"
// passes.
void SqlTranslator::requireWritable(const std::vector<SqlName> &names) const
{
    // dual is the server's: only the database's owner may change it (the
    // authorizer refuses it too).
    const bool inMain = names.size() == 1 || names[0].key().compare(QLatin1String("MAIN"), Qt::CaseInsensitive) == 0;
    if (inMain && names.back().key().compare(QLatin1String("DUAL"), Qt::CaseInsensitive) == 0
        && !m_catalog.schemaChangeAllowed())
        fail("ORA-01031", QStringLiteral("insufficient privileges"));
}

void SqlTranslator::requireReachable(const QString &schema, const QString &table) const
{
    // The schema is passed lower-cased, as findRoutine does for schemaReachable.
    if (!m_catalog.tableReachable(schema.toLower(), table))
        fail("ORA-00942", QStringLiteral("table or view does not exist"));
}

QString SqlTranslator::quoteId(const QString &id)
{
    return sqliteQuoteName(id);
}

// Doubles each single quote and wraps the result, so O'Brien becomes 'O''Brien'.
QString SqlTranslator::quoteText(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

// Returns o unchanged when the target is Unknown or Blob, when o already has the target type, or
// when no rule covers the pair (for example Date to Number). Example: {"?1", Unknown} converted to
// Number becomes ora_to_number(?1).
SqlTranslator::Out SqlTranslator::conv(Out o, SqlType target)
{
    if (target == SqlType::Unknown || o.type == target || target == SqlType::Blob)
        return o;
    // A NULL literal only takes on the target type and keeps its text, so later comparisons see a
    // typed operand without a function wrapped around NULL.
    if (o.sql == QLatin1String("NULL"))
        return {o.sql, target};
    switch (target) {
    case SqlType::Number:
        if (o.type == SqlType::Text || o.type == SqlType::Unknown)
            return {QStringLiteral("ora_to_number(%1)").arg(o.sql), SqlType::Number};
        break;
    case SqlType::Text:
        if (o.type == SqlType::Date)
            return {QStringLiteral("ora_date_to_char(%1)").arg(o.sql), SqlType::Text};
        if (o.type == SqlType::Number || o.type == SqlType::Unknown)
            return {QStringLiteral("ora_to_text(%1)").arg(o.sql), SqlType::Text};
        break;
    case SqlType::Date:
        if (o.type == SqlType::Text || o.type == SqlType::Unknown)
            return {QStringLiteral("ora_to_date(%1)").arg(o.sql), SqlType::Date};
        break;
    default:
        break;
    }
    return o;
}

// A value written into a column: converted to the column's type; a DATE
// keeps whole seconds (the fraction dropped), a TIMESTAMP(n) n digits of
// the second (rounded).
// A column WITH [LOCAL] TIME ZONE keeps the instant and the zone; a
// date-time bound straight to it is handed over with its offset.
SqlTranslator::Out SqlTranslator::toColumn(Out o, const CatalogColumn *column, const SqlExpr &source)
{
    // Without a catalog column (an unknown table or an unknown column) the value passes through
    // unconverted.
    if (!column)
        return o;
    o = conv(o, column->type);
    // Only DATE-typed columns get the ora_timestamp wrapping, and a NULL value is left as it is.
    if (column->type != SqlType::Date || o.sql == QLatin1String("NULL"))
        return o;
    if (column->zone == TimeZoneKind::None) {
        // The column's fraction count is passed so the value keeps that many second digits.
        o.sql = QStringLiteral("ora_timestamp(%1, %2)").arg(o.sql).arg(column->fraction);
        return o;
    }
    // Each zoned bind parameter is recorded once, ignoring case. translate copies the list to
    // plan.zoneParams.
    if (source.kind == SqlExpr::Param && !m_zoneParams.contains(source.text, Qt::CaseInsensitive))
        m_zoneParams << source.text;
    o.sql = QStringLiteral("ora_timestamp(%1, %2, %3)").arg(o.sql).arg(column->fraction).arg(int(column->zone));
    return o;
}

// Numbers bind names in order of first use, ignoring case: :a, :b, :A become ?1, ?2, ?1. The type
// is looked up only when asked for, first exactly and then ignoring case; when several keys differ
// only by case, the last one the scan meets wins.
QString SqlTranslator::param(const QString &name, SqlType *type)
{
    int index = -1;
    for (int i = 0; i < m_params.size(); ++i) {
        if (m_params[i].compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    if (index < 0) {
        m_params << name;
        index = int(m_params.size()) - 1;
    }
    if (type) {
        *type = m_paramTypes.value(name, SqlType::Unknown);
        if (*type == SqlType::Unknown) {
            for (auto it = m_paramTypes.cbegin(); it != m_paramTypes.cend(); ++it) {
                if (it.key().compare(name, Qt::CaseInsensitive) == 0)
                    *type = it.value();
            }
        }
    }
    return QStringLiteral("?%1").arg(index + 1);
}

// ---------------------------------------------------------------- statements

Plan SqlTranslator::translate(const SqlStatement &st, const QString &text)
{
    // Set before anything is emitted, because heading and the PLS-00363 message read expression
    // text from m_text by offset.
    m_text = text;
    Plan plan;
    // Commit, Rollback, AlterSession and the procedure DDL return early without filling paramNames
    // or zoneParams. SetRole fills paramNames itself.
    switch (st.kind) {
    case SqlStatement::Commit:
        plan.kind = Plan::Commit;
        return plan;
    case SqlStatement::Rollback:
        plan.kind = Plan::Rollback;
        return plan;
    case SqlStatement::SetRole:
        plan.kind = Plan::SetRole;
        plan.role = st.role.key();
        plan.password = st.password;
        plan.roleNone = st.roleNone;
        // Registers the password's bind name so it gets a number and shows up in paramNames like
        // any other parameter.
        if (!st.passwordParam.isEmpty()) {
            plan.passwordParam = st.passwordParam;
            param(st.passwordParam, nullptr);
        }
        plan.paramNames = m_params;
        return plan;
    case SqlStatement::AlterSession:
        plan.kind = Plan::AlterSession;
        plan.setting = st.setting;
        plan.settingValue = st.settingValue;
        return plan;
    // A top-level query is a single step. Its column names and types come from the first branch,
    // with later branches filling in types the first left Unknown.
    case SqlStatement::Select: {
        const QueryOut q = emitQuery(*st.query, nullptr);
        plan.steps << q.sql;
        plan.select = true;
        plan.columns = q.columns;
        plan.columnsKnown = q.columnsKnown;
        // A view the statement narrows from outside stays whole: SQLite
        // pushes such conditions into the view, and its expressions then
        // run only on the rows they keep (errors included).
        for (size_t i = 0; i < m_splitCandidates.size(); ++i) {
            // m_narrowedViews holds the indices of candidate views that some condition referred to
            // alone (emitCondition). Only the rest become split groups, and they are moved out of
            // m_splitCandidates.
            if (!m_narrowedViews.contains(i))
                plan.splitGroups.push_back(std::move(m_splitCandidates[i]));
        }
        break;
    }
    case SqlStatement::CreateProcedure:
    case SqlStatement::DropProcedure:
        // Creating or dropping a stored procedure needs the same right as other DDL. The plan
        // carries the source text and is flagged as changing the schema.
        if (!m_catalog.schemaChangeAllowed())
            fail("ORA-01031", QStringLiteral("insufficient privileges"));
        plan.kind = st.kind == SqlStatement::CreateProcedure ? Plan::CreateProcedure : Plan::DropProcedure;
        plan.procedureName = st.procedureName;
        plan.procedureSource = st.ddl;
        plan.changesSchema = true;
        return plan;
    case SqlStatement::Block:
        // A block that is exactly one stored-procedure call becomes a CallProcedure plan. Any
        // other block runs all its steps as one atomic unit.
        if (const SqlExpr *call = storedProcedureCall(st)) {
            translateProcedureCall(*call, plan);
            break;
        }
        plan.atomic = true;
        translateInto(st, plan, true);
        break;
    default:
        if (const SqlExpr *call = storedProcedureCall(st)) {
            translateProcedureCall(*call, plan);
            break;
        }
        translateInto(st, plan, false);
        break;
    }
    plan.paramNames = m_params;
    plan.zoneParams = m_zoneParams;
    return plan;
}

void SqlTranslator::translateInto(const SqlStatement &st, Plan &plan, bool inBlock)
{
    // SqlNesting counts depth on m_depth for the recursion through nested blocks and undoes the
    // count when this call returns.
    SqlNesting nest(m_depth);
    switch (st.kind) {
    case SqlStatement::Insert:
        plan.steps << emitInsert(st);
        break;
    case SqlStatement::Update:
        plan.steps << emitUpdate(st);
        break;
    case SqlStatement::Delete:
        plan.steps << emitDelete(st);
        break;
    case SqlStatement::Call:
        plan.steps << emitProcedureCall(*st.expr);
        break;
    // DDL is accepted only as a statement of its own, outside any block, and its text is added as
    // a step unchanged.
    case SqlStatement::Ddl:
        if (inBlock)
            fail("ORA-06550", QStringLiteral("PLS-00103: DDL is not allowed in a block"));
        if (!m_catalog.schemaChangeAllowed())
            fail("ORA-01031", QStringLiteral("insufficient privileges"));
        plan.steps << st.ddl;
        plan.changesSchema = st.ddlChangesSchema;
        break;
    // Nested blocks are flattened into the same list of steps, and every inner statement is
    // treated as being inside a block.
    case SqlStatement::Block:
        for (const SqlStatementPtr &inner : st.statements)
            translateInto(*inner, plan, true);
        break;
    // NULL and COMMIT inside a block add no step.
    case SqlStatement::Null:
    case SqlStatement::Commit: // a block runs as one unit and is committed when it ends
        break;
    // A bare SELECT is refused inside a block because nothing receives its rows.
    case SqlStatement::Select:
        fail("ORA-06550", QStringLiteral("PLS-00428: an INTO clause is expected in this SELECT statement"));
    default:
        fail("ORA-06550", QStringLiteral("PLS-00103: statement not allowed in a block"));
    }
}

// The call of a stored procedure that makes up the whole statement: CALL
// p(...) or BEGIN p(...); END; (null for anything else).
const SqlExpr *SqlTranslator::storedProcedureCall(const SqlStatement &st) const
{
    // A block counts only when it holds exactly one statement. The call must have a one-part name
    // that is not a server routine, and the catalog must hold a procedure of that name. BEGIN
    // p(1); END; yields p's expression, while BEGIN p(1); q(2); END; yields null and p is later
    // refused by emitProcedureCall.
    const SqlStatement *call = &st;
    if (st.kind == SqlStatement::Block && st.statements.size() == 1)
        call = st.statements.front().get();
    if (call->kind != SqlStatement::Call || call->expr->names.size() != 1 || findRoutine(dottedKey(call->expr->names)))
        return nullptr;
    return m_catalog.procedureSource(call->expr->names.front().key()) ? call->expr.get() : nullptr;
}

// A stored procedure's arguments: each IN value as a query, and the bind
// parameter that receives each OUT value. The body runs when the statement
// does (OrvexResult), with the procedure's text as it is then.
void SqlTranslator::translateProcedureCall(const SqlExpr &call, Plan &plan)
{
    // The source is dereferenced without a check. translate calls this only after
    // storedProcedureCall has found it in the catalog.
    const QString name = call.names.front().key();
    const StoredProcedure procedure = StoredProcedure::parse(*m_catalog.procedureSource(name));
    // The argument count must match the parameter count exactly; parameters have no defaults here.
    if (call.args.size() != procedure.params.size())
        fail("ORA-06550", QStringLiteral("PLS-00306: wrong number or types of arguments in call to '%1'").arg(name));
    Scope scope;
    for (size_t i = 0; i < call.args.size(); ++i) {
        const SqlExpr &arg = *call.args[i];
        Plan::ProcedureArg a;
        // A bind parameter records its name so the procedure's OUT value can be written back to
        // it. Any other expression passed for an OUT parameter is refused, and the message quotes
        // its text.
        if (arg.kind == SqlExpr::Param)
            a.param = arg.text;
        else if (procedure.params[i].out)
            fail("ORA-06550", QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target")
                                  .arg(m_text.mid(arg.begin, arg.end - arg.begin)));
        // Each argument is emitted in an empty scope, so it cannot name columns. It becomes a
        // one-value query, SELECT expr.
        const Out o = emitExpr(arg, scope);
        a.sql = QStringLiteral("SELECT ") + o.sql;
        a.type = o.type;
        plan.procedureArgs.push_back(a);
    }
    plan.kind = Plan::CallProcedure;
    plan.procedureName = name;
}

QString SqlTranslator::emitProcedureCall(const SqlExpr &call)
{
    // The checks run in order. A visible server routine passes. A stored procedure mixed with
    // other statements gets ORA-00900 with a hint. An unknown or unreachable name gets PLS-00201,
    // and a server function gets PLS-00221.
    const QString key = dottedKey(call.names);
    const Routine *r = findRoutine(key, m_catalog);
    if (!r && call.names.size() == 1 && m_catalog.procedureSource(key))
        fail("ORA-00900", QStringLiteral("a stored procedure called with other statements is not supported"),
             QStringLiteral("call it alone: CALL %1(...) or BEGIN %1(...); END;").arg(key));
    if (!r)
        fail("ORA-06550", QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(key));
    if (!r->procedure)
        fail("ORA-06550", QStringLiteral("PLS-00221: '%1' is not a procedure or is undefined").arg(key));
    Scope scope;
    const Out o = emitCall(call, scope);
    return QStringLiteral("SELECT ") + o.sql;
}

QString SqlTranslator::emitInsert(const SqlStatement &st)
{
    // Only table or schema.table are accepted; longer names are reported as a missing table.
    if (st.table.size() > 2)
        fail("ORA-00942", QStringLiteral("table or view does not exist"));
    requireWritable(st.table);
    const QString schema = st.table.size() == 2 ? st.table[0].key() : QString();
    const QString table = st.table.back().key();
    QString foundIn;
    // columns is null for a table the catalog does not know. foundIn receives the schema that
    // actually holds the table when it differs from, or is missing in, the statement.
    const auto columns = m_catalog.columns(schema, table, &foundIn);
    requireReachable(foundIn.isEmpty() ? schema : foundIn, table);
    QString sql = QStringLiteral("INSERT INTO ");
    // The schema that holds the table, which for a session-private table
    // is not the one the statement names.
    if (!schema.isEmpty() || !foundIn.isEmpty())
        sql += quoteId(foundIn.isEmpty() ? schema : foundIn) + QLatin1Char('.');
    sql += quoteId(table);

    // Target columns, for Oracle's conversions on insert (null: unknown).
    std::vector<std::pair<QString, const CatalogColumn *>> targets;
    // With an explicit column list, each name is matched exactly (exactColumn throws ORA-00904 on
    // a match that differs only in case). Names not found are kept as written so SQLite reports
    // them.
    if (!st.columns.empty()) {
        for (const SqlName &c : st.columns) {
            const CatalogColumn *cc = columns ? exactColumn(*columns, c.key()) : nullptr;
            targets.emplace_back(cc ? cc->sqliteName() : c.key(), cc);
        }
    } else if (columns) {
        // Without a column list, every catalog column in catalog order is a target. This serves
        // only the value count and conversions; the emitted INSERT lists no columns.
        for (const CatalogColumn &cc : *columns)
            targets.emplace_back(cc.sqliteName(), &cc);
    }
    if (!st.columns.empty()) {
        QStringList names;
        for (const auto &t : targets)
            names << quoteId(t.first);
        sql += QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // INSERT … SELECT hands the query over as it is; its values are not converted to the target
    // column types.
    if (st.query) {
        sql += QLatin1Char(' ') + emitQuery(*st.query, nullptr).sql;
        return sql;
    }
    // Checked only when the targets are known. With 3 targets, 4 values give ORA-00913 and 2
    // values give ORA-00947.
    if (!targets.empty() && targets.size() != st.values.size())
        fail(st.values.size() > targets.size() ? "ORA-00913" : "ORA-00947",
             st.values.size() > targets.size() ? QStringLiteral("too many values") : QStringLiteral("not enough values"));
    Scope scope;
    QStringList values;
    for (size_t i = 0; i < st.values.size(); ++i) {
        Out v = emitExpr(*st.values[i], scope);
        // Values beyond the known targets, which happens only when the table is unknown, pass
        // through unconverted.
        if (i < targets.size())
            v = toColumn(v, targets[i].second, *st.values[i]);
        values << v.sql;
    }
    sql += QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + QLatin1Char(')');
    return sql;
}

QString SqlTranslator::emitUpdate(const SqlStatement &st)
{
    requireWritable(st.table);
    Scope scope;
    QString target;
    // The target table becomes source 0 of the scope, so SET values and WHERE can name its columns
    // through the alias. target receives the "schema"."table" AS "alias" text.
    addTableSource(scope, st.table, st.alias, 0, &target);
    QStringList sets;
    for (size_t i = 0; i < st.columns.size(); ++i) {
        // For an unknown table sources[0].columns is empty, so c is null and the column name is
        // written as given.
        const CatalogColumn *c = exactColumn(scope.sources[0].columns, st.columns[i].key());
        sets << quoteId(c ? c->sqliteName() : st.columns[i].key()) + QStringLiteral(" = ")
                    + toColumn(emitExpr(*st.values[i], scope), c, *st.values[i]).sql;
    }
    QString sql = QStringLiteral("UPDATE ") + target + QStringLiteral(" SET ") + sets.join(QStringLiteral(", "));
    if (st.where)
        sql += QStringLiteral(" WHERE ") + emitExpr(*st.where, scope).sql;
    return sql;
}

QString SqlTranslator::emitDelete(const SqlStatement &st)
{
    requireWritable(st.table);
    Scope scope;
    QString target;
    // Same resolution as UPDATE, so WHERE resolves against the target table's alias.
    addTableSource(scope, st.table, st.alias, 0, &target);
    QString sql = QStringLiteral("DELETE FROM ") + target;
    if (st.where)
        sql += QStringLiteral(" WHERE ") + emitExpr(*st.where, scope).sql;
    return sql;
}

// ------------------------------------------------------------------- queries

SqlTranslator::QueryOut SqlTranslator::emitQuery(const SqlQuery &q, const Scope *parent)
{
    // A query is compound when it has several branches or when its only branch is a parenthesized
    // query. In that case ORDER BY is applied once to the whole result. A single plain branch
    // receives ORDER BY itself so it can name that branch's sources and aliases.
    SqlNesting nest(m_depth);
    QueryOut out;
    const bool compound = q.cores.size() > 1 || q.cores[0].nested;
    QStringList parts;
    for (size_t i = 0; i < q.cores.size(); ++i) {
        QueryOut c;
        // A parenthesized branch is wrapped as SELECT * FROM (…) and keeps the inner query's
        // columns.
        if (q.cores[i].nested) {
            const QueryOut inner = emitQuery(*q.cores[i].nested, parent);
            c.columns = inner.columns;
            c.columnsKnown = inner.columnsKnown;
            c.sql = QStringLiteral("SELECT * FROM (%1)").arg(inner.sql);
        } else {
            // compound is also passed as wrapLimit, so a branch with a ROWNUM limit is wrapped in
            // its own SELECT and the limit does not apply to the whole compound.
            c = emitCore(q.cores[i], parent, compound, compound ? nullptr : &q.orderBy);
        }
        if (i == 0) {
            out.columns = c.columns;
            out.columnsKnown = c.columnsKnown;
        } else {
            // The first branch names the columns; a column that branch
            // leaves untyped (a NULL) takes its type from a later one.
            for (size_t k = 0; k < out.columns.size() && k < c.columns.size(); ++k) {
                // Example: SELECT NULL x FROM dual UNION SELECT 1 FROM dual gives column X,
                // Unknown from the first branch, typed Number by the second.
                if (out.columns[k].type == SqlType::Unknown)
                    out.columns[k].type = c.columns[k].type;
            }
        }
        // setOps[i-1] is the operator written before branch i, so the parts alternate branch,
        // operator, branch.
        if (i > 0)
            parts << q.setOps[int(i) - 1];
        parts << c.sql;
    }
    out.sql = parts.join(QLatin1Char(' '));
    // parent is null here, so an ORDER BY of a compound query resolves names only against the
    // output column names.
    if (compound && !q.orderBy.empty())
        out.sql += emitOrderBy(q.orderBy, nullptr, out.columns, true);
    return out;
}

// A numeric literal is kept as a position in the select list. In a compound query only names are
// allowed, and only their last part is used. Otherwise a one-part name equal to an output column
// refers to that alias; anything else is emitted as an expression in the core's scope.
QString SqlTranslator::emitOrderBy(const std::vector<SqlOrderItem> &items, const Scope *scope,
                                   const std::vector<Plan::Column> &outputs, bool compound)
{
    QStringList terms;
    for (const SqlOrderItem &item : items) {
        QString term;
        const SqlExpr &e = *item.expr;
        if (e.kind == SqlExpr::NumberLit) {
            term = e.text;
        } else if (compound) {
            if (e.kind != SqlExpr::Name)
                fail("ORA-01785", QStringLiteral("ORDER BY item must be the number of a SELECT-list expression"));
            term = quoteId(e.names.back().key());
        } else {
            bool alias = false;
            // Only one-part names can refer to an output alias, so t.x is always resolved through
            // the sources.
            if (e.kind == SqlExpr::Name && e.names.size() == 1) {
                for (const Plan::Column &c : outputs) {
                    if (c.name == e.names[0].key())
                        alias = true;
                }
            }
            term = alias ? quoteId(e.names[0].key()) : emitExpr(e, *scope).sql;
        }
        // Oracle's default null order is written out because SQLite's default differs. An unset
        // item.nulls (0) with DESC gives NULLS FIRST and with ASC gives NULLS LAST; 1 forces FIRST
        // and any other set value forces LAST.
        term += item.desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC");
        // Oracle sorts NULLs as the largest value unless told otherwise.
        const int nulls = item.nulls ? item.nulls : (item.desc ? 1 : 2);
        // Example: ORDER BY total DESC becomes "total" DESC NULLS FIRST.
        term += nulls == 1 ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
        terms << term;
    }
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

// The key is the alias when one is given and the table name otherwise. item is the FROM position
// that outer-join placement groups sources by, so every table inside one ANSI join shares its
// item.
void SqlTranslator::addTableSource(Scope &scope, const std::vector<SqlName> &names, const SqlName &alias, int item,
                                   QString *sql)
{
    if (names.size() > 2)
        fail("ORA-00933", QStringLiteral("SQL command not properly ended"));
    Source src;
    // schemaKey is only the schema the statement names; src.schema, set below, is the schema found
    // to hold the table.
    src.schemaKey = names.size() == 2 ? names[0].key() : QString();
    src.tableKey = names.back().key();
    src.key = alias.text.isEmpty() ? src.tableKey : alias.key();
    src.emitAlias = src.key;
    src.item = item;
    // The scan of views computed in parts is the server's own: statements
    // reach it only as the translation of a view.
    if (src.tableKey.compare(QLatin1String(SplitScanName), Qt::CaseInsensitive) == 0)
        fail("ORA-00942", QStringLiteral("table or view does not exist"));
    QString foundIn;
    // A table the catalog does not know keeps known false. Names resolved against it are written
    // as given and left for SQLite to check.
    if (const auto cols = m_catalog.columns(src.schemaKey, src.tableKey, &foundIn)) {
        src.columns = *cols;
        src.known = true;
    }
    // Name the schema that holds the table (also when the statement does
    // not): the role check relies on it. A session-private table is held in
    // another schema than the one the statement names (and the grant of).
    requireReachable(!foundIn.isEmpty() ? foundIn : src.schemaKey, src.tableKey);
    // splitCandidate relies on src.schema to decide whether a view's grouped table can be scanned
    // on another connection.
    const QString schema = !foundIn.isEmpty() ? foundIn : src.schemaKey;
    src.schema = schema;
    QString text;
    if (!schema.isEmpty())
        text = quoteId(schema) + QLatin1Char('.');
    // The alias is always written, even when it equals the table name, so every column reference
    // can use quoteId(emitAlias).
    text += quoteId(src.tableKey) + QStringLiteral(" AS ") + quoteId(src.emitAlias);
    scope.sources.push_back(std::move(src));
    *sql = text;
}

QString SqlTranslator::emitTableRef(const SqlTableRef &ref, Scope &scope, int item, const Scope *parent)
{
    // Guards the recursion through nested joins and inline views.
    SqlNesting nest(m_depth);
    switch (ref.kind) {
    // A named table is resolved and added to the scope by addTableSource.
    case SqlTableRef::Table: {
        QString sql;
        addTableSource(scope, ref.names, ref.alias, item, &sql);
        return sql;
    }
    case SqlTableRef::Subquery: {
        // The index of the first candidate recorded while this view is emitted; candidates from
        // nested views start here too.
        const size_t inside = m_splitCandidates.size();
        // Cleared before and after the view's query so that only the outer core of this view can
        // leave a candidate behind. Cores inside it have already been consumed.
        m_coreSplit.reset();
        const QueryOut q = emitQuery(*ref.query, parent);
        std::optional<SplitGroup> split = std::move(m_coreSplit);
        m_coreSplit.reset();
        Source src;
        // A view without an alias gets a generated __V<n> name from a counter that runs for the
        // whole translation, so two unnamed views never share a key.
        src.key = ref.alias.text.isEmpty() ? QStringLiteral("__V%1").arg(++m_viewCounter) : ref.alias.key();
        src.emitAlias = src.key;
        src.item = item;
        src.known = q.columnsKnown;
        // The view's columns have no SQLite name (an empty string), so references use the view's
        // own column names.
        for (const Plan::Column &c : q.columns)
            src.columns.push_back({c.name, c.type, QString(), -1});
        scope.sources.push_back(std::move(src));
        const QString chunk = QLatin1Char('(') + q.sql + QStringLiteral(") AS ") + quoteId(scope.sources.back().emitAlias);
        // A view of one grouped core, whole: the server may compute it in parts.
        if (split && ref.query->cores.size() == 1 && !ref.query->cores[0].nested && ref.query->orderBy.empty()) {
            // Recorded only for a single plain core with no ORDER BY, and only if emitCore
            // produced a candidate for it.
            split->chunk = chunk;
            split->viewAlias = scope.sources.back().emitAlias;
            m_splitCandidates.push_back(std::move(*split));
        }
        // Every candidate created while this view was emitted is tied to the view's source. A
        // condition that names this view alone therefore marks all of them as narrowed.
        for (size_t i = inside; i < m_splitCandidates.size(); ++i)
            scope.sources.back().splitViews.push_back(i);
        return chunk;
    }
    // The join type text is copied in front of JOIN as the parser gave it.
    case SqlTableRef::Join: {
        const QString left = emitTableRef(*ref.left, scope, item, parent);
        const QString right = emitTableRef(*ref.right, scope, item, parent);
        QString sql = left + QLatin1Char(' ') + ref.joinType + QStringLiteral(" JOIN ") + right;
        if (ref.on) {
            std::vector<const SqlExpr *> conjuncts;
            // Each conjunct of ON is emitted with its own tracker, so a conjunct naming a single
            // inline view narrows that view without affecting the others.
            flattenAnd(ref.on.get(), conjuncts);
            QStringList terms;
            for (const SqlExpr *c : conjuncts) {
                Tracker tracker;
                terms << emitCondition(*c, scope, tracker).sql;
            }
            sql += QStringLiteral(" ON ") + terms.join(QStringLiteral(" AND "));
        }
        return sql;
    }
    }
    return {};
}

SqlTranslator::Out SqlTranslator::emitCondition(const SqlExpr &e, const Scope &scope, Tracker &tracker)
{
    // The tracker records only sources of this scope; names resolved in an outer scope are not
    // counted.
    tracker.scope = &scope;
    // m_tracker is restored when this call returns, so a condition inside a subquery of this
    // condition does not leave its tracker installed.
    const QScopedValueRollback<Tracker *> saved(m_tracker, &tracker);
    const Out o = emitExpr(e, scope);
    // A condition on one inline view alone may be pushed into it by SQLite.
    if (tracker.refs.size() == 1) {
        // Example: WHERE v.total > 10, where v is a candidate view, names one source. Its views
        // are marked narrowed, and translate keeps v whole.
        for (size_t view : scope.sources[size_t(*tracker.refs.begin())].splitViews)
            m_narrowedViews.insert(view);
    }
    return o;
}

// The steps run in this order. FROM fills the scope. The aggregate flag is set before the select
// list, where ROWNUM needs it. The select list is emitted with inSelectList true. WHERE conjuncts
// are then sorted into a ROWNUM limit, outer-join conditions and plain filters. FROM is assembled,
// then GROUP BY and HAVING. A split candidate is taken before ORDER BY and LIMIT are appended.
SqlTranslator::QueryOut SqlTranslator::emitCore(const SqlSelectCore &core, const Scope *parent, bool wrapLimit,
                                                const std::vector<SqlOrderItem> *orderBy)
{
    Scope scope;
    scope.parent = parent;
    // Every core gets a fresh block number. ora_rownum uses it to keep a separate counter for each
    // grouped core.
    scope.block = ++m_blockCounter;
    QStringList fromSql;
    for (size_t i = 0; i < core.from.size(); ++i)
        fromSql << emitTableRef(*core.from[i], scope, int(i), parent);

    // A core is grouped when it has GROUP BY, when HAVING uses an aggregate, or when any select
    // item does.
    scope.aggregate = !core.groupBy.empty() || (core.having && usesAggregate(*core.having));
    for (const SqlSelectItem &item : core.items) {
        if (item.expr->kind != SqlExpr::Star && usesAggregate(*item.expr))
            scope.aggregate = true;
    }

    // Select list, with * expanded so that headings and types are known.
    QueryOut out;
    QStringList items;
    // Bare ROWNUM is allowed only while this flag is set (emitName).
    scope.inSelectList = true;
    for (const SqlSelectItem &item : core.items) {
        const SqlExpr &e = *item.expr;
        // SELECT * or q.* is expanded from the catalog so that headings and types are known. The
        // qualifier matches either a source's key or its table name.
        if (e.kind == SqlExpr::Star) {
            const QString qualifier = e.names.empty() ? QString() : e.names.back().key();
            bool matched = false;
            for (const Source &s : scope.sources) {
                if (!qualifier.isEmpty() && s.key != qualifier && s.tableKey != qualifier)
                    continue;
                matched = true;
                // An unknown source cannot be expanded: alias.* is emitted, and the query's
                // columns are then reported as not fully known.
                if (!s.known) {
                    items << quoteId(s.emitAlias) + QStringLiteral(".*");
                    out.columnsKnown = false;
                    continue;
                }
                // Each column keeps its own name: a table's as Oracle keeps
                // it, an inline view's as its select list gives it.
                for (const CatalogColumn &c : s.columns) {
                    // The SQLite column name is read and given back under the Oracle name, so the
                    // result heading keeps the catalog's spelling.
                    items << quoteId(s.emitAlias) + QLatin1Char('.') + quoteId(c.sqliteName()) + QStringLiteral(" AS ")
                                 + quoteId(c.name);
                    out.columns.push_back({c.name, c.type});
                }
            }
            // An unmatched qualifier fails. A bare * fails only when there are no sources, and
            // then the message names an empty identifier.
            if (!matched)
                fail("ORA-00904", QStringLiteral("\"%1\": invalid identifier").arg(qualifier));
            continue;
        }
        const Out o = emitExpr(e, scope);
        // Without an alias the heading comes from the expression text (heading), as Oracle builds
        // it.
        const QString name = !item.alias.text.isEmpty() ? item.alias.key() : heading(e);
        items << o.sql + QStringLiteral(" AS ") + quoteId(name);
        out.columns.push_back({name, o.type});
    }
    scope.inSelectList = false;

    // WHERE: ROWNUM limits, Oracle outer joins, the rest.
    QString limit;
    std::vector<const SqlExpr *> conjuncts;
    if (core.where)
        flattenAnd(core.where.get(), conjuncts);
    // onConds[i] collects the (+) conditions of FROM item i. onRefs[i] collects the other items
    // those conditions name, which must be placed before i.
    std::vector<std::vector<QString>> onConds(core.from.size());
    QStringList whereSql;
    std::vector<std::set<int>> onRefs(core.from.size());
    for (const SqlExpr *c : conjuncts) {
        // A comparison with ROWNUM on either side becomes a LIMIT instead of a filter.
        if (c->kind == SqlExpr::Compare && (isRownum(*c->args[0]) || isRownum(*c->args[1]))) {
            const bool left = isRownum(*c->args[0]);
            const SqlExpr &bound = *c->args[left ? 1 : 0];
            QString op = c->op;
            // With ROWNUM on the right the operator is mirrored, so 5 >= ROWNUM is handled as
            // ROWNUM <= 5. = and <> are left as they are.
            if (!left) { // n >= rownum is rownum <= n
                if (op == QLatin1String("<")) op = QStringLiteral(">");
                else if (op == QLatin1String(">")) op = QStringLiteral("<");
                else if (op == QLatin1String("<=")) op = QStringLiteral(">=");
                else if (op == QLatin1String(">=")) op = QStringLiteral("<=");
            }
            QString n;
            if (bound.kind == SqlExpr::NumberLit) {
                // Held to a range where every whole number converts exactly.
                const double v = std::clamp(bound.text.toDouble(), -1.0e15, 1.0e15);
                // Worked values: ROWNUM <= 10.7 gives 10 (floor). ROWNUM < 10 gives 9 (ceil 10
                // minus 1), and ROWNUM < 10.2 gives 10. ROWNUM = 1 gives 1, while ROWNUM = 2 gives
                // 0. ROWNUM > 0 and ROWNUM >= 1 are dropped, and ROWNUM > 1 gives 0.
                if (op == QLatin1String("="))
                    n = v == 1 ? QStringLiteral("1") : QStringLiteral("0");
                else if (op == QLatin1String("<="))
                    n = QString::number(qint64(std::floor(v)));
                else if (op == QLatin1String("<"))
                    n = QString::number(qint64(std::ceil(v)) - 1);
                else if ((op == QLatin1String(">") && v < 1) || (op == QLatin1String(">=") && v <= 1))
                    continue; // always true
                else
                    n = QStringLiteral("0"); // rownum > n (n >= 1) is never true in Oracle
            } else if (bound.kind == SqlExpr::Param) {
                // With a bind parameter only <=, < and = can be written as a limit expression; any
                // other operator leaves n empty and is refused below.
                const QString p = param(bound.text, nullptr);
                if (op == QLatin1String("<="))
                    n = QStringLiteral("ora_to_number(%1)").arg(p);
                else if (op == QLatin1String("<"))
                    n = QStringLiteral("ora_to_number(%1) - 1").arg(p);
                else if (op == QLatin1String("="))
                    n = QStringLiteral("CASE WHEN ora_to_number(%1) = 1 THEN 1 ELSE 0 END").arg(p);
            }
            if (n.isEmpty())
                fail("ORA-00900", QStringLiteral("invalid SQL statement"), QStringLiteral("this use of ROWNUM is not supported"));
            // Several limits combine into the smallest: ROWNUM <= 10 AND ROWNUM < 5 gives min(10,
            // 4).
            limit = limit.isEmpty() ? n : QStringLiteral("min(%1, %2)").arg(limit, n);
            continue;
        }
        Tracker tracker;
        const Out o = emitCondition(*c, scope, tracker);
        // A conjunct with no (+) mark is an ordinary WHERE filter.
        if (tracker.marks.empty()) {
            whereSql << o.sql;
            continue;
        }
        // Marks are grouped by FROM item. Marks on two tables of one ANSI join count as one item,
        // while marks on two separate items are refused with ORA-01468.
        std::set<int> items;
        for (int m : tracker.marks)
            items.insert(scope.sources[size_t(m)].item);
        if (items.size() > 1)
            fail("ORA-01468", QStringLiteral("a predicate may reference only one outer-joined table"));
        const int optional = *items.begin();
        // The condition moves into the ON clause of the marked item. Every other item it names
        // becomes a prerequisite in onRefs.
        onConds[size_t(optional)].push_back(o.sql);
        for (int r : tracker.refs) {
            const int it = scope.sources[size_t(r)].item;
            if (it != optional)
                onRefs[size_t(optional)].insert(it);
        }
    }

    // FROM: the inner tables first, then each outer-joined table once the
    // tables its condition names are in place.
    QString from;
    // Items without (+) conditions are placed first, comma-joined in written order.
    std::vector<bool> placed(core.from.size(), false);
    int placedCount = 0;
    for (size_t i = 0; i < core.from.size(); ++i) {
        if (onConds[i].empty()) {
            from += (from.isEmpty() ? QString() : QStringLiteral(", ")) + fromSql[int(i)];
            placed[i] = true;
            ++placedCount;
        }
    }
    // Each round places the first unplaced item whose prerequisites are all placed. Example: FROM
    // a, b, c WHERE a.x = b.x(+) AND b.y = c.y(+) places a first, then "LEFT JOIN b ON …", then
    // "LEFT JOIN c ON …".
    while (placedCount < int(core.from.size())) {
        int pick = -1;
        for (size_t i = 0; i < core.from.size() && pick < 0; ++i) {
            if (placed[i])
                continue;
            bool ready = true;
            for (int r : onRefs[i])
                ready = ready && placed[size_t(r)];
            if (ready)
                pick = int(i);
        }
        // When no item is ready, prerequisites form a cycle, and the first unplaced item is taken
        // to break it.
        if (pick < 0) { // a cycle of outer joins: take them in the written order
            for (size_t i = 0; i < core.from.size() && pick < 0; ++i) {
                if (!placed[i])
                    pick = int(i);
            }
        }
        const QString cond = QStringList(onConds[size_t(pick)].begin(), onConds[size_t(pick)].end()).join(QStringLiteral(" AND "));
        // If every item is outer-joined, the first one picked becomes the base table. Its own
        // condition goes to WHERE because it has nothing to be joined to.
        if (from.isEmpty()) {
            from = fromSql[pick];
            whereSql << cond;
        } else {
            from += QStringLiteral(" LEFT JOIN ") + fromSql[pick] + QStringLiteral(" ON ") + cond;
        }
        placed[size_t(pick)] = true;
        ++placedCount;
    }

    QString sql = QStringLiteral("SELECT ");
    if (core.distinct)
        sql += QStringLiteral("DISTINCT ");
    sql += items.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + from;
    // The SELECT … FROM part without WHERE is kept separately because a split group rebuilds the
    // query from head, filter and tail.
    const QString head = sql;
    QString tail;
    Out firstGroup;
    if (!core.groupBy.empty()) {
        QStringList groups;
        // While GROUP BY is emitted, names may also refer to select-list aliases: emitName falls
        // back to scope.outputs.
        scope.outputs = &out.columns;
        for (const SqlExprPtr &g : core.groupBy) {
            const Out o = emitExpr(*g, scope);
            // The first grouping expression is kept as the column a split view would be divided
            // by.
            if (groups.isEmpty())
                firstGroup = o;
            groups << o.sql;
        }
        scope.outputs = nullptr;
        tail += QStringLiteral(" GROUP BY ") + groups.join(QStringLiteral(", "));
    }
    if (core.having)
        tail += QStringLiteral(" HAVING ") + emitExpr(*core.having, scope).sql;
    sql = head;
    if (!whereSql.isEmpty())
        sql += QStringLiteral(" WHERE ") + whereSql.join(QStringLiteral(" AND "));
    sql += tail;
    // A candidate is sought only when this core has neither a ROWNUM limit nor its own ORDER BY.
    // Otherwise it stays cleared, and emitTableRef sees no candidate for the view.
    m_coreSplit.reset();
    if (limit.isEmpty() && (!orderBy || orderBy->empty()))
        m_coreSplit = splitCandidate(core, scope, firstGroup, head, whereSql, tail, out.columns);

    // The query's ORDER BY may name this core's sources and aliases. A
    // ROWNUM limit goes after it: Oracle numbers rows before sorting, so
    // the rows kept are one of the choices Oracle could make.
    if (orderBy && !orderBy->empty())
        sql += emitOrderBy(*orderBy, &scope, out.columns, false);
    // The limit follows ORDER BY. Oracle numbers rows before sorting, so the rows kept are one
    // choice Oracle itself could make.
    if (!limit.isEmpty()) {
        // Oracle counts rows before grouping and DISTINCT; SQLite limits
        // after them. Refuse rather than give another answer.
        if (scope.aggregate || core.distinct)
            fail("ORA-00900", QStringLiteral("invalid SQL statement"), QStringLiteral("ROWNUM limits in a grouped or DISTINCT query are not supported: "
                                             "put the limit in an inline view"));
        // The limit is written after any ORDER BY.
        sql += QStringLiteral(" LIMIT ") + limit;
        // SQLite accepts LIMIT only on a compound select as a whole, so a limited branch is
        // wrapped as a subquery.
        if (wrapLimit)
            sql = QStringLiteral("SELECT * FROM (%1)").arg(sql);
    }
    out.sql = sql;
    return out;
}

namespace {

// The numbers of the parameters (?n) a translated text uses, in order, each
// once; quoted texts and names are skipped.
QList<int> parameterNumbers(const QString &sql)
{
    // Example: "?2 + ?1 + ?2" gives [2, 1]. A ? with no digits reads as 0 and is skipped.
    QList<int> numbers;
    // Tracks an open '…' or "…" span. A doubled quote closes the span and reopens it at once, so
    // 'O''Brien' is skipped whole.
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar ch = sql[i];
        if (!quote.isNull()) {
            if (ch == quote)
                quote = QChar();
            continue;
        }
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            quote = ch;
            continue;
        }
        if (ch != QLatin1Char('?'))
            continue;
        qsizetype end = i + 1;
        while (end < sql.size() && sql[end].isDigit())
            ++end;
        const int n = sql.mid(i + 1, end - i - 1).toInt();
        if (n > 0 && !numbers.contains(n))
            numbers << n;
        // Continues after the digits just read, so ?12 is not read again as ?2.
        i = end - 1;
    }
    return numbers;
}

// Whether every server function a translated text calls gives the same
// result on another connection of the session.
bool callsOnlyFunctionsThatRunAnywhere(const QString &sql)
{
    // Matches ora_ names followed by "(" anywhere in the text, including inside quoted text. There
    // a match can only turn the answer to false.
    static const QRegularExpression call(QStringLiteral(R"(\b(ora_\w+)\s*\()"));
    for (auto m = call.globalMatch(sql); m.hasNext();) {
        if (!oraFunctionRunsAnywhere(m.next().captured(1)))
            return false;
    }
    return true;
}

} // namespace

// A candidate must be a grouped core with no DISTINCT and no enclosing scope, which would make it
// correlated. Its first GROUP BY item must be a plain Number name resolving to a column of a known
// catalog table outside the temp schema. Its whole text must not touch temp or call functions tied
// to the session.
std::optional<SplitGroup> SqlTranslator::splitCandidate(const SqlSelectCore &core, const Scope &scope,
                                                        const Out &first, const QString &head,
                                                        const QStringList &where, const QString &tail,
                                                        const std::vector<Plan::Column> &columns) const
{
    // Only a view that names nothing outside itself can run on its own.
    if (scope.parent || core.groupBy.empty() || core.distinct || core.groupBy.front()->kind != SqlExpr::Name)
        return std::nullopt;
    if (first.type != SqlType::Number)
        return std::nullopt;
    const Source *table = nullptr;
    // The source is found by checking whether the group's SQL starts with quoteId(alias) followed
    // by a dot. If several sources match, the last one wins.
    for (const Source &s : scope.sources) {
        if (s.known && !s.tableKey.isEmpty() && !s.schema.isEmpty() && first.sql.startsWith(quoteId(s.emitAlias) + QLatin1Char('.')))
            table = &s;
    }
    if (!table || table->schema == QLatin1String("temp"))
        return std::nullopt;
    SplitGroup g;
    g.head = head;
    g.where = where.join(QStringLiteral(" AND "));
    g.tail = tail;
    g.column = first.sql;
    g.alias = table->emitAlias;
    g.schema = table->schema;
    g.table = table->tableKey;
    for (const Plan::Column &c : columns)
        g.columns << c.name;
    // The full text is assembled from the parts just stored. The temp and function checks are made
    // against that complete text.
    const QString whole = g.wholeSql();
    // Session-private tables and session state stay on the session's own connection.
    if (whole.contains(QLatin1String("\"temp\".")) || !callsOnlyFunctionsThatRunAnywhere(whole))
        return std::nullopt;
    // The ?n numbers the candidate's text uses, in first-use order, each once.
    g.params = parameterNumbers(whole);
    return g;
}

// --------------------------------------------------------------- expressions

QString SqlTranslator::heading(const SqlExpr &e) const
{
    // A name heads its column with its last part. A dotted server routine named without
    // parentheses uses its whole key instead, for example ORVEX.PKG_ORVEX.GET_EMPRESA.
    if (e.kind == SqlExpr::Name)
        return e.names.size() >= 2 && findRoutine(dottedKey(e.names)) ? dottedKey(e.names) : e.names.back().key();
    // Oracle heads an expression column with its text, upper case outside
    // quotes, without blanks.
    const QString text = m_text.mid(e.begin, e.end - e.begin);
    // Example: nvl(a, 'x y') becomes NVL(A,'x y'): outside quotes, blanks are dropped and letters
    // upper-cased, while quoted text is kept as written.
    QString h;
    bool quote = false;
    for (QChar c : text) {
        // The flag flips on the quote character itself, and that character is still appended.
        if (c == QLatin1Char('\''))
            quote = !quote;
        if (!quote && c.isSpace())
            continue;
        h += quote ? c : c.toUpper();
    }
    return h;
}

// COUNT, SUM and AVG with any arguments are aggregates. MAX and MIN are aggregates only with a
// single argument.
bool SqlTranslator::isAggregateCall(const SqlExpr &e) const
{
    if (e.kind != SqlExpr::Call || e.names.size() != 1)
        return false;
    const QString n = e.names[0].key();
    return n == QLatin1String("COUNT") || n == QLatin1String("SUM") || n == QLatin1String("AVG")
           || ((n == QLatin1String("MAX") || n == QLatin1String("MIN")) && e.args.size() == 1);
}

// Looks only at an expression's arguments and never into its subqueries, so an aggregate inside a
// scalar subquery does not make the outer core grouped.
bool SqlTranslator::usesAggregate(const SqlExpr &e) const
{
    if (isAggregateCall(e))
        return true;
    for (const SqlExprPtr &a : e.args) {
        if (a && usesAggregate(*a))
            return true;
    }
    return false;
}

// Emits each argument in order, with no conversion.
std::vector<SqlTranslator::Out> SqlTranslator::emitArgs(const SqlExpr &e, const Scope &scope)
{
    std::vector<Out> out;
    for (const SqlExprPtr &a : e.args)
        out.push_back(emitExpr(*a, scope));
    return out;
}

// TIMESTAMP 'yyyy-mm-dd hh24:mi:ss[.fffffffff]' (the time may be left out).
SqlTranslator::Out SqlTranslator::timestampLiteral(const QString &text)
{
    // The date part is required. The time is optional and has one- or two-digit hours; the
    // fraction has up to nine digits. An hour of 25 or an impossible calendar day gives ORA-01861.
    static const QRegularExpression re(
        QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})(?: (\\d{1,2}):(\\d{2}):(\\d{2})(?:\\.(\\d{1,9}))?)?$"));
    const QRegularExpressionMatch m = re.match(text.trimmed());
    const QDate d = m.hasMatch() ? QDate::fromString(m.captured(1), QStringLiteral("yyyy-MM-dd")) : QDate();
    const QTime t = m.captured(2).isEmpty() ? QTime(0, 0)
                                            : QTime(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt());
    if (!d.isValid() || !t.isValid())
        fail("ORA-01861", QStringLiteral("literal does not match format string"), text);
    // Trailing zeros of the fraction are dropped: .500 is stored as .5 and .000 disappears.
    QString stored = OraFormat::canonicalDate(QDateTime(d, t));
    QString fraction = m.captured(5);
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    if (!fraction.isEmpty())
        stored += QLatin1Char('.') + fraction;
    return {quoteText(stored), SqlType::Date};
}

SqlTranslator::Out SqlTranslator::emitExpr(const SqlExpr &e, const Scope &scope)
{
    // Guards the recursion through deeply nested expressions.
    SqlNesting nest(m_depth);
    switch (e.kind) {
    // Number literals are copied as written and typed Number.
    case SqlExpr::NumberLit:
        return {e.text, SqlType::Number};
    case SqlExpr::StringLit:
        // Oracle has no empty text: '' is NULL.
        return {e.text.isEmpty() ? QStringLiteral("NULL") : quoteText(e.text), SqlType::Text};
    // NULL is Unknown, so conv and the comparisons can give it another type.
    case SqlExpr::NullLit:
        return {QStringLiteral("NULL"), SqlType::Unknown};
    case SqlExpr::DateLit: {
        // TIMESTAMP literals may carry a time and a fraction; DATE literals are handled below.
        if (e.op == QLatin1String("TIMESTAMP"))
            return timestampLiteral(e.text);
        // A DATE literal takes only the date part and is stored with a midnight time.
        const QDate d = QDate::fromString(e.text.trimmed(), QStringLiteral("yyyy-MM-dd"));
        if (!d.isValid())
            fail("ORA-01861", QStringLiteral("literal does not match format string"), e.text);
        return {quoteText(d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00")), SqlType::Date};
    }
    // The parameter's type comes from the types given to the constructor, or is Unknown.
    case SqlExpr::Param: {
        SqlType t = SqlType::Unknown;
        const QString p = param(e.text, &t);
        return {p, t};
    }
    case SqlExpr::Name:
        return emitName(e, scope);
    case SqlExpr::Star:
        // A * reaches here only outside a select list or COUNT(*), and is refused.
        fail("ORA-00936", QStringLiteral("missing expression"));
    case SqlExpr::Call:
        return emitCall(e, scope);
    // NOT yields a 0/1 truth value typed Number. Unary + and - convert their operand to a number
    // first.
    case SqlExpr::Unary: {
        const Out a = emitExpr(*e.args[0], scope);
        if (e.op == QLatin1String("NOT"))
            return {QStringLiteral("(NOT %1)").arg(a.sql), SqlType::Number};
        const Out n = conv(a, SqlType::Number);
        return {QStringLiteral("(%1%2)").arg(e.op, n.sql), SqlType::Number};
    }
    case SqlExpr::Binary:
        // Concatenation is collected into one ora_concat call; the other binary operators go
        // through emitArithmetic.
        if (e.op == QLatin1String("||"))
            return emitConcat(e, scope);
        // The left operand is emitted first, so its bind parameters are numbered first.
        return emitArithmetic(e.op, emitExpr(*e.args[0], scope), emitExpr(*e.args[1], scope));
    case SqlExpr::Compare:
        // emitCompare may convert either side, based on the types of both.
        return emitCompare(e.op, emitExpr(*e.args[0], scope), emitExpr(*e.args[1], scope));
    case SqlExpr::Logical: {
        // A chain a OR b OR c is written flat, without a parenthesis per
        // term: SQLite's parser nests parentheses only about 100 deep.
        std::vector<const SqlExpr *> terms;
        // Walks down the left-nested chain. ((a OR b) OR c) collects [c, b, a], which is written
        // back in reverse as (a OR b OR c). Only the same operator is flattened; an AND inside an
        // OR is emitted recursively with its own parentheses.
        const SqlExpr *spine = &e;
        while (spine->kind == SqlExpr::Logical && spine->op == e.op) {
            terms.push_back(spine->args[1].get());
            spine = spine->args[0].get();
        }
        terms.push_back(spine);
        QStringList parts;
        for (auto it = terms.rbegin(); it != terms.rend(); ++it)
            parts << emitExpr(**it, scope).sql;
        return {QLatin1Char('(') + parts.join(QLatin1Char(' ') + e.op + QLatin1Char(' ')) + QLatin1Char(')'),
                SqlType::Number};
    }
    case SqlExpr::IsNull:
        // The operand is emitted with no conversion; the result is a 0/1 truth value.
        return {QStringLiteral("(%1 IS %2NULL)").arg(emitExpr(*e.args[0], scope).sql, e.negated ? QStringLiteral("NOT ") : QString()),
                SqlType::Number};
    case SqlExpr::Like: {
        // Both sides of LIKE are converted to text, so a number column can be matched against a
        // pattern.
        const Out v = conv(emitExpr(*e.args[0], scope), SqlType::Text);
        const Out p = conv(emitExpr(*e.args[1], scope), SqlType::Text);
        QString sql = QStringLiteral("(%1 %2LIKE %3").arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(), p.sql);
        if (e.args.size() > 2)
            sql += QStringLiteral(" ESCAPE ") + emitExpr(*e.args[2], scope).sql;
        return {sql + QLatin1Char(')'), SqlType::Number};
    }
    case SqlExpr::InList: {
        // Items are reconciled one by one. A text item meets a number and becomes a number, and
        // any non-date item meets a date and becomes a date. A text value meeting a number item is
        // converted itself. Example: num_col IN ('1', 2) gives ora_to_number('1').
        Out v = emitExpr(*e.args[0], scope);
        QStringList items;
        for (size_t i = 1; i < e.args.size(); ++i) {
            Out item = emitExpr(*e.args[i], scope);
            if (v.type == SqlType::Number && item.type == SqlType::Text)
                item = conv(item, SqlType::Number);
            else if (v.type == SqlType::Date && item.type != SqlType::Date)
                item = conv(item, SqlType::Date);
            else if (v.type == SqlType::Text && item.type == SqlType::Number)
                v = conv(v, SqlType::Number);
            items << item.sql;
        }
        return {QStringLiteral("(%1 %2IN (%3))").arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(),
                                                    items.join(QStringLiteral(", "))),
                SqlType::Number};
    }
    case SqlExpr::InQuery: {
        const Out v = emitExpr(*e.args[0], scope);
        // The subquery gets this scope as its parent, so correlated names resolve outward.
        const QueryOut q = emitQuery(*e.query, &scope);
        return {QStringLiteral("(%1 %2IN (%3))").arg(v.sql, e.negated ? QStringLiteral("NOT ") : QString(), q.sql),
                SqlType::Number};
    }
    // Written as two comparisons so that both bounds get the implicit conversions of emitCompare.
    case SqlExpr::Between: {
        Out v = emitExpr(*e.args[0], scope);
        Out lo = emitExpr(*e.args[1], scope);
        Out hi = emitExpr(*e.args[2], scope);
        const Out a = emitCompare(QStringLiteral(">="), v, lo);
        const Out b = emitCompare(QStringLiteral("<="), v, hi);
        return {QStringLiteral("(%1(%2 AND %3))").arg(e.negated ? QStringLiteral("NOT ") : QString(), a.sql, b.sql),
                SqlType::Number};
    }
    case SqlExpr::Exists:
        return {QStringLiteral("(EXISTS (%1))").arg(emitQuery(*e.query, &scope).sql), SqlType::Number};
    case SqlExpr::Case:
        return emitCase(e, scope);
    case SqlExpr::Subquery: {
        const QueryOut q = emitQuery(*e.query, &scope);
        // A scalar subquery takes the type of its first column, or Unknown when that is not known.
        return {QStringLiteral("(%1)").arg(q.sql), q.columns.empty() ? SqlType::Unknown : q.columns[0].type};
    }
    // A parenthesized list of values with no conversion, typed Unknown.
    case SqlExpr::Row: {
        QStringList parts;
        for (const Out &o : emitArgs(e, scope))
            parts << o.sql;
        return {QStringLiteral("(%1)").arg(parts.join(QStringLiteral(", "))), SqlType::Unknown};
    }
    }
    // Reached only for a kind not listed above.
    return {};
}

// An exact match is returned at once. A column that differs only in case is an error (ORA-00904),
// because SQLite would otherwise accept it. No match at all returns null. Example: with a column
// "Nome", the name NOME fails.
const CatalogColumn *SqlTranslator::exactColumn(const std::vector<CatalogColumn> &columns, const QString &name)
{
    const CatalogColumn *near = nullptr;
    for (const CatalogColumn &c : columns) {
        if (c.name == name)
            return &c;
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            near = &c;
    }
    if (near)
        fail("ORA-00904", QStringLiteral("\"%1\": invalid identifier").arg(name));
    return nullptr;
}

// Scopes are searched from the innermost outward, and the first scope with a match wins. Within a
// scope, a two-part name must match a source key, and a three-part name must match schema and
// table of an unaliased source.
bool SqlTranslator::resolveColumn(const std::vector<SqlName> &names, const Scope &scope, Out &out, bool outerMark,
                                  bool *caseOnly)
{
    const QString column = names.back().key();
    for (const Scope *s = &scope; s; s = s->parent) {
        int found = -1;
        const CatalogColumn *foundColumn = nullptr;
        bool unknownSource = false;
        for (size_t i = 0; i < s->sources.size(); ++i) {
            const Source &src = s->sources[i];
            if (names.size() == 2 && src.key != names[0].key())
                continue;
            if (names.size() == 3 && !(src.tableKey == names[1].key() && src.schemaKey == names[0].key()
                                       && src.key == src.tableKey))
                continue;
            // A source with unknown columns takes any qualified name aimed at it. An unqualified
            // name is still looked for in the known sources and falls back on the unknown one only
            // if no other source matches.
            if (!src.known) {
                unknownSource = true;
                if (names.size() > 1) {
                    found = int(i);
                    break;
                }
                continue;
            }
            for (const CatalogColumn &c : src.columns) {
                if (c.name != column) {
                    // Records that some column differs from the name only in case, so emitName can
                    // refuse the name if nothing else resolves it.
                    if (caseOnly && c.name.compare(column, Qt::CaseInsensitive) == 0)
                        *caseOnly = true;
                    continue;
                }
                // When a column name is found in two sources, only the bare name is written.
                // SQLite then reports the ambiguity itself.
                if (found >= 0 && found != int(i)) {
                    out = {quoteId(column), SqlType::Unknown}; // SQLite reports the ambiguity
                    return true;
                }
                found = int(i);
                foundColumn = &c;
                break;
            }
        }
        if (found >= 0) {
            const Source &src = s->sources[size_t(found)];
            out.sql = quoteId(src.emitAlias) + QLatin1Char('.') + quoteId(foundColumn ? foundColumn->sqliteName() : column);
            out.type = foundColumn ? foundColumn->type : SqlType::Unknown;
            // References and (+) marks are tracked only for the scope of the condition being
            // emitted; names resolved in outer scopes are left out.
            if (m_tracker && m_tracker->scope == s) {
                m_tracker->refs.insert(found);
                if (outerMark)
                    m_tracker->marks.insert(found);
            }
            return true;
        }
        // When an unqualified name matched no known column but an unknown source exists, the bare
        // name is written for SQLite to resolve.
        if (unknownSource && names.size() == 1) {
            out = {quoteId(column), SqlType::Unknown};
            return true;
        }
    }
    return false;
}

SqlTranslator::Out SqlTranslator::emitName(const SqlExpr &e, const Scope &scope)
{
    // SYSDATE, USER, ROWNUM and ROWID are special only as unquoted, unqualified names. Quoted,
    // they resolve as columns.
    if (e.names.size() == 1 && !e.names[0].quoted) {
        const QString n = e.names[0].key();
        if (n == QLatin1String("SYSDATE"))
            return {QStringLiteral("ora_sysdate()"), SqlType::Date};
        if (n == QLatin1String("USER"))
            return {QStringLiteral("ora_user()"), SqlType::Text};
        if (n == QLatin1String("ROWNUM")) {
            // ROWNUM outside a select list is only accepted as a limit in WHERE, which emitCore
            // handles before emitName is reached.
            if (!scope.inSelectList)
                fail("ORA-00900", QStringLiteral("invalid SQL statement"), QStringLiteral("this use of ROWNUM is not supported"));
            // Oracle numbers rows as they pass the filter, before grouping
            // and sorting: a window numbering does the same for a plain
            // select; inside aggregates a per-statement counter does.
            if (scope.aggregate)
                return {QStringLiteral("ora_rownum(%1)").arg(scope.block), SqlType::Number};
            // For an ungrouped core, a window numbering gives each row its number in the order the
            // rows come.
            return {QStringLiteral("(row_number() OVER ())"), SqlType::Number};
        }
        if (n == QLatin1String("ROWID"))
            return {QStringLiteral("ora_to_text(rowid)"), SqlType::Text};
    }
    // alias.ROWID is looked up through the scopes by source key and written with the source's
    // emitted alias.
    if (e.names.size() == 2 && !e.names[1].quoted && e.names[1].key() == QLatin1String("ROWID")) {
        for (const Scope *s = &scope; s; s = s->parent) {
            for (const Source &src : s->sources) {
                if (src.key == e.names[0].key())
                    return {QStringLiteral("ora_to_text(%1.rowid)").arg(quoteId(src.emitAlias)), SqlType::Text};
            }
        }
    }
    // A server function without parentheses (ORVEX.PKG_ORVEX.GET_EMPRESA).
    if (e.names.size() >= 2) {
        // A dotted name without parentheses may be a server function. It is accepted only if it
        // needs no argument, as in ORVEX.PKG_ORVEX.GET_EMPRESA.
        if (const Routine *r = findRoutine(dottedKey(e.names), m_catalog)) {
            if (r->minArgs > 0)
                fail("ORA-06553", QStringLiteral("PLS-306: wrong number or types of arguments in call to '%1'").arg(dottedKey(e.names)));
            return {QStringLiteral("%1()").arg(QLatin1String(r->function)), r->result};
        }
    }
    Out out;
    bool caseOnly = false;
    // Columns are tried before select-list aliases, so a source column shadows an output alias of
    // the same name in GROUP BY.
    if (resolveColumn(e.names, scope, out, e.outerMark, &caseOnly))
        return out;
    if (scope.outputs && e.names.size() == 1) {
        for (const Plan::Column &c : *scope.outputs) {
            if (c.name == e.names[0].key())
                return {quoteId(c.name), c.type};
        }
    }
    // SQLite matches names without regard to case; Oracle does not.
    if (caseOnly)
        fail("ORA-00904", QStringLiteral("\"%1\": invalid identifier").arg(e.names.back().key()));
    QStringList parts;
    for (const SqlName &n : e.names)
        parts << n.key();
    // With no FROM and no outer scope, nothing could supply the name, so it is refused here rather
    // than left to SQLite.
    if (scope.sources.empty() && !scope.parent)
        fail("ORA-00904", QStringLiteral("\"%1\": invalid identifier").arg(parts.join(QLatin1Char('.'))));
    QStringList quoted;
    for (const QString &p : parts)
        quoted << quoteId(p);
    // Otherwise the name is written as given, with its parts quoted, and SQLite reports a missing
    // column.
    return {quoted.join(QLatin1Char('.')), SqlType::Unknown}; // SQLite names the missing column
}

SqlTranslator::Out SqlTranslator::emitCall(const SqlExpr &e, const Scope &scope)
{
    // Server routines come first. Builtins are tried only for one-part names, and any other name
    // is an invalid identifier.
    const QString key = dottedKey(e.names);
    if (const Routine *r = findRoutine(key, m_catalog)) {
        // Example: ORVEX.PKG_ERRO.MENSAGEM_ERRO with two arguments exceeds maxArgs 1 and fails
        // with PLS-306.
        if (int(e.args.size()) < r->minArgs || int(e.args.size()) > r->maxArgs)
            fail("ORA-06553", QStringLiteral("PLS-306: wrong number or types of arguments in call to '%1'").arg(key));
        // Arguments beyond the sixth are passed with no conversion.
        QStringList args;
        for (size_t i = 0; i < e.args.size(); ++i)
            args << conv(emitExpr(*e.args[i], scope), i < 6 ? r->argTypes[i] : SqlType::Unknown).sql;
        return {QStringLiteral("%1(%2)").arg(QLatin1String(r->function), args.join(QStringLiteral(", "))), r->result};
    }
    if (e.names.size() == 1) {
        bool found = false;
        Out o = emitBuiltin(key, e, scope, found);
        if (found)
            return o;
    }
    fail("ORA-00904", QStringLiteral("\"%1\": invalid identifier").arg(key));
}

SqlTranslator::Out SqlTranslator::emitCompare(const QString &op, Out a, Out b)
{
    // Oracle's implicit conversions: text meeting a number becomes a number,
    // text meeting a date becomes a date (in the session's format).
    if (a.type == SqlType::Number && b.type == SqlType::Text)
        b = conv(b, SqlType::Number);
    else if (b.type == SqlType::Number && a.type == SqlType::Text)
        a = conv(a, SqlType::Number);
    else if (a.type == SqlType::Date && (b.type == SqlType::Text || b.type == SqlType::Unknown))
        b = conv(b, SqlType::Date);
    else if (b.type == SqlType::Date && (a.type == SqlType::Text || a.type == SqlType::Unknown))
        a = conv(a, SqlType::Date);
    // Only the first matching rule converts. Example: num_col = '5' gives (num_col =
    // ora_to_number('5')). Text against Unknown is left alone.
    return {QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql), SqlType::Number};
}

// Date minus date gives the number of days through ora_date_diff, and date plus date is refused.
// Date ± n and n + date go through ora_date_add. Every other case converts both sides to numbers,
// and / goes through ora_div.
SqlTranslator::Out SqlTranslator::emitArithmetic(const QString &op, Out a, Out b)
{
    if (op == QLatin1String("+") || op == QLatin1String("-")) {
        if (a.type == SqlType::Date && b.type == SqlType::Date) {
            if (op == QLatin1String("-"))
                return {QStringLiteral("ora_date_diff(%1, %2)").arg(a.sql, b.sql), SqlType::Number};
            fail("ORA-00975", QStringLiteral("date + date not allowed"));
        }
        if (a.type == SqlType::Date) {
            const Out n = conv(b, SqlType::Number);
            // A minus is written as a sign before the amount: d - ?1 becomes ora_date_add(d,
            // -ora_to_number(?1)) when ?1 is untyped.
            return {QStringLiteral("ora_date_add(%1, %2%3)").arg(a.sql, op == QLatin1String("-") ? QStringLiteral("-") : QString(), n.sql),
                    SqlType::Date};
        }
        if (b.type == SqlType::Date && op == QLatin1String("+"))
            return {QStringLiteral("ora_date_add(%1, %2)").arg(b.sql, conv(a, SqlType::Number).sql), SqlType::Date};
    }
    // Number minus date arrives here. conv has no Date-to-Number rule, so the date side is passed
    // as it is.
    a = conv(a, SqlType::Number);
    b = conv(b, SqlType::Number);
    if (op == QLatin1String("/"))
        return {QStringLiteral("ora_div(%1, %2)").arg(a.sql, b.sql), SqlType::Number};
    return {QStringLiteral("(%1 %2 %3)").arg(a.sql, op, b.sql), SqlType::Number};
}

SqlTranslator::Out SqlTranslator::emitConcat(const SqlExpr &e, const Scope &scope)
{
    // a || b || c: one call, NULL parts count as empty text.
    std::vector<const SqlExpr *> parts;
    // Gathers every operand of a nested || chain from left to right: a || ' ' || b gives
    // ora_concat(a, ' ', b).
    std::function<void(const SqlExpr &)> collect = [&](const SqlExpr &x) {
        if (x.kind == SqlExpr::Binary && x.op == QLatin1String("||")) {
            collect(*x.args[0]);
            collect(*x.args[1]);
        } else {
            parts.push_back(&x);
        }
    };
    collect(e);
    QStringList args;
    for (const SqlExpr *p : parts) {
        Out o = emitExpr(*p, scope);
        // Dates are turned into text for concatenation; every other operand is passed with its own
        // type.
        if (o.type == SqlType::Date)
            o = conv(o, SqlType::Text);
        args << o.sql;
    }
    return {QStringLiteral("ora_concat(%1)").arg(args.join(QStringLiteral(", "))), SqlType::Text};
}

SqlTranslator::Out SqlTranslator::emitCase(const SqlExpr &e, const Scope &scope)
{
    size_t i = 0;
    QString sql = QStringLiteral("(CASE");
    Out operand;
    // In a simple CASE the operand is args[0], and the WHEN/THEN pairs start after it.
    if (e.hasOperand) {
        operand = emitExpr(*e.args[0], scope);
        sql += QLatin1Char(' ') + operand.sql;
        i = 1;
    }
    SqlType resultType = SqlType::Unknown;
    bool first = true;
    // pairsEnd excludes the trailing ELSE. The loop condition amounts to i < pairsEnd, stepping
    // over WHEN/THEN pairs.
    const size_t pairsEnd = e.args.size() - (e.hasElse ? 1 : 0);
    for (; i + 1 < pairsEnd + 1 && i < pairsEnd; i += 2) {
        Out when = emitExpr(*e.args[i], scope);
        // WHEN values are converted to the operand's type only when that type is Number or Date.
        if (e.hasOperand) {
            if (operand.type == SqlType::Number || operand.type == SqlType::Date)
                when = conv(when, operand.type);
        }
        Out then = emitExpr(*e.args[i + 1], scope);
        // The first THEN sets the result type, and later THENs and the ELSE are converted to it.
        // Example: CASE x WHEN 1 THEN 'a' WHEN 2 THEN 3 ELSE NULL END converts 3 to text through
        // ora_to_text and types the ELSE NULL as Text.
        if (first) {
            resultType = then.type;
            first = false;
        } else {
            then = conv(then, resultType);
        }
        sql += QStringLiteral(" WHEN %1 THEN %2").arg(when.sql, then.sql);
    }
    if (e.hasElse) {
        Out other = conv(emitExpr(*e.args.back(), scope), resultType);
        // When every THEN is untyped, the ELSE supplies the result type.
        if (resultType == SqlType::Unknown)
            resultType = other.type;
        sql += QStringLiteral(" ELSE ") + other.sql;
    }
    return {sql + QStringLiteral(" END)"), resultType};
}

SqlTranslator::Out SqlTranslator::emitDecode(const SqlExpr &e, const Scope &scope)
{
    // DECODE needs an expression plus at least one search/result pair.
    if (e.args.size() < 3)
        fail("ORA-00938", QStringLiteral("not enough arguments for function"));
    const Out expr = emitExpr(*e.args[0], scope);
    const size_t n = e.args.size();
    // Counting the arguments after the expression, an odd count means the last one is the default.
    // DECODE(x, 1,'a', 2,'b', 'z') has n=6: 5 arguments follow, so 'z' is the default, pairsEnd is
    // 5, and the pairs start at 1 and 3.
    const bool hasDefault = (n - 1) % 2 == 1;
    const size_t pairsEnd = hasDefault ? n - 1 : n;
    // Search values and the expression compare as the first search value's
    // type; results take the first result's type (a NULL first result: text).
    const Out firstSearch = emitExpr(*e.args[1], scope);
    const SqlType searchType = firstSearch.type;
    // A first result that is a NULL literal makes the result type Text.
    Out firstResult = emitExpr(*e.args[2], scope);
    const SqlType resultType = firstResult.type == SqlType::Unknown && firstResult.sql == QLatin1String("NULL")
                                   ? SqlType::Text
                                   : firstResult.type;
    // The expression is converted once to the first search value's type, and the converted text is
    // repeated in every WHEN.
    const Out key = conv(expr, searchType);
    QString sql = QStringLiteral("(CASE");
    // The first pair reuses the Outs already emitted, so it is not translated a second time.
    for (size_t i = 1; i + 1 < pairsEnd + 1 && i < pairsEnd; i += 2) {
        Out search = i == 1 ? firstSearch : conv(emitExpr(*e.args[i], scope), searchType);
        Out result = i == 1 ? firstResult : emitExpr(*e.args[i + 1], scope);
        result = conv(result, resultType);
        // Using IS makes a NULL key match a NULL search value, as Oracle's DECODE does. The
        // literal NULL is written as IS NULL.
        if (search.sql == QLatin1String("NULL"))
            sql += QStringLiteral(" WHEN %1 IS NULL THEN %2").arg(key.sql, result.sql);
        else
            sql += QStringLiteral(" WHEN %1 IS %2 THEN %3").arg(key.sql, search.sql, result.sql);
    }
    // Without a default, the CASE has no ELSE and yields NULL when nothing matches.
    if (hasDefault)
        sql += QStringLiteral(" ELSE ") + conv(emitExpr(*e.args.back(), scope), resultType).sql;
    return {sql + QStringLiteral(" END)"), resultType};
}

SqlTranslator::Out SqlTranslator::emitBuiltin(const QString &name, const SqlExpr &e, const Scope &scope, bool &found)
{
    // Set before any check. Only a name matching no branch resets it to false, so emitCall can
    // report an invalid identifier.
    found = true;
    const size_t n = e.args.size();
    // need throws ORA-00938 for too few arguments and ORA-00939 for too many, naming the function
    // in the detail.
    auto need = [&](size_t lo, size_t hi) {
        if (n < lo)
            fail("ORA-00938", QStringLiteral("not enough arguments for function"), name);
        if (n > hi)
            fail("ORA-00939", QStringLiteral("too many arguments for function"), name);
    };
    // arg emits the argument again on every call; each call produces fresh SQL text.
    auto arg = [&](size_t i) { return emitExpr(*e.args[i], scope); };
    auto joinArgs = [](const std::vector<Out> &v) {
        QStringList s;
        for (const Out &o : v)
            s << o.sql;
        return s.join(QStringLiteral(", "));
    };
    auto textArgs = [&](size_t from) {
        std::vector<Out> v;
        for (size_t i = from; i < n; ++i)
            v.push_back(conv(arg(i), SqlType::Text));
        return v;
    };
    auto numArgs = [&](size_t from) {
        std::vector<Out> v;
        for (size_t i = from; i < n; ++i)
            v.push_back(conv(arg(i), SqlType::Number));
        return v;
    };

    if (name == QLatin1String("COUNT")) {
        // COUNT(*) is accepted with no argument check; any other COUNT takes exactly one argument,
        // optionally DISTINCT.
        if (e.star)
            return {QStringLiteral("count(*)"), SqlType::Number};
        need(1, 1);
        return {QStringLiteral("count(%1%2)").arg(e.distinct ? QStringLiteral("DISTINCT ") : QString(), arg(0).sql),
                SqlType::Number};
    }
    // SUM and AVG convert their argument to a number, so text columns can be summed.
    if (name == QLatin1String("SUM") || name == QLatin1String("AVG")) {
        need(1, 1);
        return {QStringLiteral("%1(%2%3)").arg(name.toLower(), e.distinct ? QStringLiteral("DISTINCT ") : QString(),
                                               conv(arg(0), SqlType::Number).sql),
                SqlType::Number};
    }
    // MAX and MIN with one argument are aggregates and keep the argument's type. With any other
    // count, no branch matches.
    if ((name == QLatin1String("MAX") || name == QLatin1String("MIN")) && n == 1) {
        const Out a = arg(0);
        return {QStringLiteral("%1(%2%3)").arg(name.toLower(), e.distinct ? QStringLiteral("DISTINCT ") : QString(), a.sql),
                a.type};
    }
    // All arguments are converted to the first one's type, which the result also takes. A single
    // argument is returned as it is. SQLite's max and min with several arguments act on the row's
    // values, as GREATEST and LEAST do.
    if (name == QLatin1String("GREATEST") || name == QLatin1String("LEAST") || name == QLatin1String("COALESCE")) {
        need(name == QLatin1String("COALESCE") ? 1 : 1, 255);
        std::vector<Out> v = emitArgs(e, scope);
        const SqlType t = v[0].type;
        for (size_t i = 1; i < v.size(); ++i)
            v[i] = conv(v[i], t);
        if (v.size() == 1)
            return v[0];
        const QString f = name == QLatin1String("GREATEST") ? QStringLiteral("max")
                          : name == QLatin1String("LEAST")  ? QStringLiteral("min")
                                                            : QStringLiteral("coalesce");
        return {QStringLiteral("%1(%2)").arg(f, joinArgs(v)), t};
    }
    if (name == QLatin1String("NVL")) {
        need(2, 2);
        const Out a = arg(0);
        Out b = arg(1);
        // NVL takes the first argument's type, or the second's when the first is untyped, and
        // converts the fallback to it.
        const SqlType t = a.type != SqlType::Unknown ? a.type : b.type;
        b = conv(b, t);
        return {QStringLiteral("coalesce(%1, %2)").arg(a.sql, b.sql), t};
    }
    if (name == QLatin1String("NVL2")) {
        need(3, 3);
        const Out a = arg(0);
        const Out b = arg(1);
        // The third argument takes the second's type. The result is typed by the second argument
        // unless that is Unknown.
        const Out c = conv(arg(2), b.type);
        return {QStringLiteral("(CASE WHEN %1 IS NOT NULL THEN %2 ELSE %3 END)").arg(a.sql, b.sql, c.sql),
                b.type != SqlType::Unknown ? b.type : c.type};
    }
    if (name == QLatin1String("NULLIF")) {
        need(2, 2);
        const Out a = arg(0);
        // The second argument is converted to the first's type so the comparison inside NULLIF
        // matches.
        return {QStringLiteral("nullif(%1, %2)").arg(a.sql, conv(arg(1), a.type).sql), a.type};
    }
    if (name == QLatin1String("DECODE"))
        return emitDecode(e, scope);
    // CONCAT shares ora_concat with ||, turns dates into text, and accepts two or more arguments.
    if (name == QLatin1String("CONCAT")) {
        need(2, 255);
        std::vector<Out> v;
        for (size_t i = 0; i < n; ++i) {
            Out o = arg(i);
            if (o.type == SqlType::Date)
                o = conv(o, SqlType::Text);
            v.push_back(o);
        }
        return {QStringLiteral("ora_concat(%1)").arg(joinArgs(v)), SqlType::Text};
    }
    if (name == QLatin1String("TO_CHAR")) {
        need(1, 3);
        const Out a = arg(0);
        const QString fmt = n > 1 ? QStringLiteral(", ") + conv(arg(1), SqlType::Text).sql : QString();
        // The conversion function is chosen by the value's type. Text with a format is read as a
        // number first, text without a format is returned unchanged, and untyped values go through
        // ora_any_to_char.
        switch (a.type) {
        case SqlType::Date:
            return {QStringLiteral("ora_date_to_char(%1%2)").arg(a.sql, fmt), SqlType::Text};
        case SqlType::Number:
            return {QStringLiteral("ora_num_to_char(%1%2)").arg(a.sql, fmt), SqlType::Text};
        case SqlType::Text:
            if (fmt.isEmpty())
                return a;
            return {QStringLiteral("ora_num_to_char(ora_to_number(%1)%2)").arg(a.sql, fmt), SqlType::Text};
        default:
            return {QStringLiteral("ora_any_to_char(%1%2)").arg(a.sql, fmt), SqlType::Text};
        }
    }
    if (name == QLatin1String("TO_DATE")) {
        need(1, 3);
        Out a = arg(0);
        // A date with no format is already what TO_DATE would give. A date with a format is turned
        // into text first so the format applies.
        if (a.type == SqlType::Date && n == 1)
            return a;
        if (a.type == SqlType::Date)
            a = conv(a, SqlType::Text);
        const QString fmt = n > 1 ? QStringLiteral(", ") + conv(arg(1), SqlType::Text).sql : QString();
        return {QStringLiteral("ora_to_date(%1%2)").arg(a.sql, fmt), SqlType::Date};
    }
    if (name == QLatin1String("TO_NUMBER")) {
        need(1, 3);
        // Between one and three arguments are accepted, but only the value is passed to
        // ora_to_number.
        return {QStringLiteral("ora_to_number(%1)").arg(arg(0).sql), SqlType::Number};
    }
    if (name == QLatin1String("TRUNC") || name == QLatin1String("ROUND")) {
        need(1, 2);
        const Out a = arg(0);
        const QString lower = name.toLower();
        // On a date, TRUNC and ROUND use the date functions with an optional text format.
        if (a.type == SqlType::Date) {
            const QString fmt = n > 1 ? QStringLiteral(", ") + conv(arg(1), SqlType::Text).sql : QString();
            return {QStringLiteral("ora_%1_date(%2%3)").arg(lower, a.sql, fmt), SqlType::Date};
        }
        const QString digits = n > 1 ? QStringLiteral(", ") + conv(arg(1), SqlType::Number).sql : QString();
        // An untyped TRUNC is deferred to ora_trunc_any, with the second argument passed
        // unconverted.
        if (a.type == SqlType::Unknown && name == QLatin1String("TRUNC"))
            return {QStringLiteral("ora_trunc_any(%1%2)").arg(a.sql, n > 1 ? QStringLiteral(", ") + arg(1).sql : QString()),
                    SqlType::Unknown};
        return {QStringLiteral("ora_%1_num(%2%3)").arg(lower, conv(a, SqlType::Number).sql, digits), SqlType::Number};
    }
    // The text is followed by the position and the optional length, both converted to numbers.
    if (name == QLatin1String("SUBSTR")) {
        need(2, 3);
        std::vector<Out> v{conv(arg(0), SqlType::Text)};
        for (Out &o : numArgs(1))
            v.push_back(o);
        return {QStringLiteral("ora_substr(%1)").arg(joinArgs(v)), SqlType::Text};
    }
    // The text and the searched string are converted to text; the optional position and occurrence
    // are converted to numbers.
    if (name == QLatin1String("INSTR")) {
        need(2, 4);
        std::vector<Out> v{conv(arg(0), SqlType::Text), conv(arg(1), SqlType::Text)};
        for (size_t i = 2; i < n; ++i)
            v.push_back(conv(arg(i), SqlType::Number));
        return {QStringLiteral("ora_instr(%1)").arg(joinArgs(v)), SqlType::Number};
    }
    // Converted to text first, so LENGTH of a number counts its text form.
    if (name == QLatin1String("LENGTH")) {
        need(1, 1);
        return {QStringLiteral("ora_length(%1)").arg(conv(arg(0), SqlType::Text).sql), SqlType::Number};
    }
    // The result width is a number and the optional pad string is text.
    if (name == QLatin1String("LPAD") || name == QLatin1String("RPAD")) {
        need(2, 3);
        std::vector<Out> v{conv(arg(0), SqlType::Text), conv(arg(1), SqlType::Number)};
        if (n > 2)
            v.push_back(conv(arg(2), SqlType::Text));
        return {QStringLiteral("ora_%1(%2)").arg(name.toLower(), joinArgs(v)), SqlType::Text};
    }
    // Each name maps to an ora_ function of the same name in lower case, applied to text.
    if (name == QLatin1String("UPPER") || name == QLatin1String("LOWER") || name == QLatin1String("INITCAP")) {
        need(1, 1);
        return {QStringLiteral("ora_%1(%2)").arg(name.toLower(), conv(arg(0), SqlType::Text).sql), SqlType::Text};
    }
    if (name == QLatin1String("TRIM") || name == QLatin1String("LTRIM") || name == QLatin1String("RTRIM")) {
        need(1, name == QLatin1String("TRIM") ? 1 : 2);
        // SQLite's trim functions are used. Since Oracle has no empty text, an all-blank result
        // becomes NULL: TRIM('  ') gives NULL.
        return {QStringLiteral("nullif(%1(%2), '')").arg(name.toLower(), joinArgs(textArgs(0))), SqlType::Text};
    }
    if (name == QLatin1String("REPLACE")) {
        need(2, 3);
        return {QStringLiteral("ora_replace(%1)").arg(joinArgs(textArgs(0))), SqlType::Text};
    }
    // Each of these maps to the ora_ function of the same lower-case name, with one argument
    // converted to a number.
    if (name == QLatin1String("ABS") || name == QLatin1String("SIGN") || name == QLatin1String("FLOOR")
        || name == QLatin1String("CEIL")) {
        need(1, 1);
        return {QStringLiteral("ora_%1(%2)").arg(name.toLower(), conv(arg(0), SqlType::Number).sql), SqlType::Number};
    }
    // Both arguments are converted to numbers.
    if (name == QLatin1String("MOD") || name == QLatin1String("POWER")) {
        need(2, 2);
        return {QStringLiteral("ora_%1(%2)").arg(name.toLower(), joinArgs(numArgs(0))), SqlType::Number};
    }
    // The first argument is converted to a date and the month count to a number.
    if (name == QLatin1String("ADD_MONTHS")) {
        need(2, 2);
        return {QStringLiteral("ora_add_months(%1, %2)").arg(conv(arg(0), SqlType::Date).sql, conv(arg(1), SqlType::Number).sql),
                SqlType::Date};
    }
    if (name == QLatin1String("LAST_DAY")) {
        need(1, 1);
        return {QStringLiteral("ora_last_day(%1)").arg(conv(arg(0), SqlType::Date).sql), SqlType::Date};
    }
    if (name == QLatin1String("CHR")) {
        need(1, 1);
        // SQLite's char builds the character. An empty result becomes NULL, following the
        // empty-text rule.
        return {QStringLiteral("nullif(char(%1), '')").arg(conv(arg(0), SqlType::Number).sql), SqlType::Text};
    }
    // An unrecognized name reports not found, and emitCall turns that into ORA-00904.
    found = false;
    return {};
}

} // namespace orvex::server
