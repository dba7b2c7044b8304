#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The parsed form of a statement in the Oracle dialect. Names keep how they
// were written: an unquoted name compares in upper case, a quoted one exactly.
namespace orvex::server {

struct SqlName
{
    QString text;
    bool quoted = false;
    // The name as Oracle keeps it: upper case unless quoted.
    QString key() const { return quoted ? text : text.toUpper(); }
};

struct SqlQuery;
struct SqlExpr;
using SqlExprPtr = std::unique_ptr<SqlExpr>;
using SqlQueryPtr = std::unique_ptr<SqlQuery>;

struct SqlExpr
{
    enum Kind {
        NumberLit,  // text
        StringLit,  // text ('' is NULL)
        NullLit,
        Param,      // text = name
        Name,       // names = dotted parts; outerMark for col(+)
        Star,       // names = qualifier parts (may be empty)
        Call,       // names = dotted function name; args; distinct; star (count(*))
        Unary,      // op "-", "+", "NOT"; args[0]
        Binary,     // op + - * / ||; args[0], args[1]
        Compare,    // op = <> < > <= >=; args[0], args[1]
        Logical,    // op AND / OR; args
        IsNull,     // negated; args[0]
        Like,       // negated; args: value, pattern, [escape]
        InList,     // negated; args[0] value, rest the list
        InQuery,    // negated; args[0] value (or a Row), query
        Between,    // negated; args: value, low, high
        Exists,     // query
        Case,       // args: [operand?] then when/then pairs, [else]; hasOperand, hasElse
        Subquery,   // query (scalar)
        Row,        // args: (a, b) in a multi-column IN
        DateLit,    // text: DATE 'yyyy-mm-dd'; op "TIMESTAMP" for TIMESTAMP 'yyyy-mm-dd hh24:mi:ss[.f]'
    };
    Kind kind = NullLit;
    QString text;
    QString op;
    std::vector<SqlName> names;
    std::vector<SqlExprPtr> args;
    SqlQueryPtr query;
    bool negated = false;
    bool distinct = false;
    bool star = false;
    bool outerMark = false;
    bool hasOperand = false;
    bool hasElse = false;
    int begin = 0; // offsets in the statement text (for column headings)
    int end = 0;
};

struct SqlSelectItem
{
    SqlExprPtr expr; // Star for * and t.*
    SqlName alias;   // empty text when none
};

struct SqlTableRef
{
    enum Kind { Table, Subquery, Join };
    Kind kind = Table;
    std::vector<SqlName> names; // [schema,] table
    SqlName alias;
    SqlQueryPtr query;
    // Join: left and right sides, type and condition
    std::unique_ptr<SqlTableRef> left;
    std::unique_ptr<SqlTableRef> right;
    QString joinType; // INNER, LEFT, RIGHT, FULL, CROSS
    SqlExprPtr on;
};

struct SqlOrderItem
{
    SqlExprPtr expr;
    bool desc = false;
    int nulls = 0; // 0 Oracle's default, 1 NULLS FIRST, 2 NULLS LAST
};

struct SqlSelectCore
{
    bool distinct = false;
    std::vector<SqlSelectItem> items;
    std::vector<std::unique_ptr<SqlTableRef>> from;
    SqlExprPtr where;
    std::vector<SqlExprPtr> groupBy;
    SqlExprPtr having;
    SqlQueryPtr nested; // a parenthesised query used as one branch of a set operation
};

struct SqlQuery
{
    std::vector<SqlSelectCore> cores; // joined by setOps
    QStringList setOps;               // UNION, UNION ALL, INTERSECT, MINUS
    std::vector<SqlOrderItem> orderBy;
};

struct SqlStatement;
using SqlStatementPtr = std::unique_ptr<SqlStatement>;

struct SqlStatement
{
    enum Kind {
        Select,
        Insert,
        Update,
        Delete,
        Call,         // a procedure call: expr is a Name or Call
        Block,        // statements
        Commit,
        Rollback,
        SetRole,      // role name, password (text or parameter)
        AlterSession, // setting = value
        Ddl,          // passed on after light rewriting (CREATE, DROP...)
        Null,         // NULL; in a block
        CreateProcedure, // procedureName, ddl = the whole CREATE [OR REPLACE] PROCEDURE text
        DropProcedure,   // procedureName
    };
    Kind kind = Select;
    SqlQueryPtr query;                      // Select; Insert ... SELECT
    std::vector<SqlName> table;             // Insert/Update/Delete target
    SqlName alias;
    std::vector<SqlName> columns;           // Insert column list / Update set columns
    std::vector<SqlExprPtr> values;         // Insert values / Update set values
    SqlExprPtr where;                       // Update/Delete
    SqlExprPtr expr;                        // Call
    std::vector<SqlStatementPtr> statements; // Block
    SqlName role;                           // SetRole
    QString password;                       // SetRole: literal password
    QString passwordParam;                  // SetRole: or a parameter name
    bool roleNone = false;
    QString setting;                        // AlterSession
    QString settingValue;
    QString ddl;                            // Ddl: SQLite text
    bool ddlChangesSchema = true;
    QString procedureName;                  // CreateProcedure, DropProcedure (as Oracle keeps it)
};

} // namespace orvex::server
