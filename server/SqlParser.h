#pragma once

#include "server/SqlAst.h"
#include "server/SqlLexer.h"
#include "server/SqlNesting.h"

namespace orvex::server {

// A recursive-descent parser of the Oracle dialect the suite writes: queries
// with set operations and inline views, Oracle and ANSI joins, DML,
// anonymous blocks of calls and DML, SET ROLE, ALTER SESSION and simple DDL.
// Throws SqlError with Oracle's code for a statement it cannot read, and
// ORA-03095 for one nested too deep (SqlNesting).
class SqlParser
{
public:
    explicit SqlParser(const QString &text);

    SqlStatementPtr parseStatement();

private:
    const SqlToken &peek(int ahead = 0) const;
    const SqlToken &next();
    bool acceptWord(const char *word);
    bool acceptSymbol(const char *symbol);
    void expectWord(const char *word, const char *code, const char *message);
    void expectSymbol(const char *symbol);
    [[noreturn]] void fail(const char *code, const char *message) const;
    bool atStatementEnd() const;
    bool isReserved(const SqlToken &t) const;
    // A word a parenthesis may follow in a table's column list.
    static bool isTypeOrKey(const SqlToken &t);

    SqlStatementPtr parseOne(bool inBlock);
    SqlStatementPtr parseBlock();
    SqlStatementPtr parseInsert();
    SqlStatementPtr parseUpdate();
    SqlStatementPtr parseDelete();
    SqlStatementPtr parseSetRole();
    SqlStatementPtr parseAlterSession();
    SqlStatementPtr parseDdl();
    void refuseStoredCode();
    SqlStatementPtr parseCall();

    SqlQueryPtr parseQuery();
    void parseQueryTerm(SqlQuery &q);
    void parseSelectCore(SqlSelectCore &core);
    std::unique_ptr<SqlTableRef> parseTableRef();
    std::unique_ptr<SqlTableRef> parseTablePrimary();
    SqlName parseOptionalAlias(bool allowAs);
    std::vector<SqlName> parseDottedName();
    SqlName parseName();

    SqlExprPtr parseExpr();
    SqlExprPtr parseOr();
    SqlExprPtr parseAnd();
    SqlExprPtr parseNot();
    SqlExprPtr parseComparison();
    SqlExprPtr parseAdditive();
    SqlExprPtr parseMultiplicative();
    SqlExprPtr parseUnary();
    SqlExprPtr parsePrimary();
    SqlExprPtr parseCase(int begin);
    SqlExprPtr finish(SqlExprPtr e, int begin);
    QString tokenText(const SqlToken &t) const;

    QString m_text;
    std::vector<SqlToken> m_tokens;
    size_t m_pos = 0;
    int m_depth = 0;
};

} // namespace orvex::server
