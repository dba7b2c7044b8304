/*
 * Parses one statement by recursive descent into the SqlStatement tree. The constructor tokenizes
 * the whole text, and a single cursor m_pos then moves through m_tokens via peek, next and the
 * accept/expect helpers. The cursor never passes the final End token, so lookahead at the end
 * keeps seeing End. parseStatement dispatches on the leading word to the statement methods, which
 * call the query layer, which in turn calls the expression layer, ordered by precedence from OR
 * down to primary. Recursion adds levels to the shared counter m_depth through SqlNesting, and
 * every error throws SqlError naming the current token's place in the text.
 */
#include "server/SqlParser.h"

#include "server/SqlError.h"
#include "server/SqliteUtil.h"
#include "server/StoredProcedure.h"

#include <QSet>

namespace orvex::server {

namespace {

SqlExprPtr makeExpr(SqlExpr::Kind kind)
{
    auto e = std::make_unique<SqlExpr>();
    e->kind = kind;
    return e;
}


} // namespace

// Tokenizing happens here, so a lexical error is thrown before any parse method runs.
SqlParser::SqlParser(const QString &text) : m_text(text), m_tokens(tokenizeSql(text))
{
}

const SqlToken &SqlParser::peek(int ahead) const
{
    // The index is clamped to the last token, which is always End, so peek(3) near the end returns
    // End instead of reading past the vector.
    const size_t i = std::min(m_pos + size_t(ahead), m_tokens.size() - 1);
    return m_tokens[i];
}

const SqlToken &SqlParser::next()
{
    const SqlToken &t = m_tokens[m_pos];
    // The cursor stops on End: calling next there returns End again. The returned reference stays
    // valid because m_tokens never changes after construction, which callers rely on when they
    // keep a token after moving on.
    if (m_pos + 1 < m_tokens.size())
        ++m_pos;
    return t;
}

bool SqlParser::acceptWord(const char *word)
{
    if (peek().isWord(word)) {
        next();
        return true;
    }
    return false;
}

bool SqlParser::acceptSymbol(const char *symbol)
{
    if (peek().isSymbol(symbol)) {
        next();
        return true;
    }
    return false;
}

void SqlParser::expectWord(const char *word, const char *code, const char *message)
{
    if (!acceptWord(word))
        fail(code, message);
}

// The error code depends on what was expected: a missing ")" is ORA-00907, a missing "(" is
// ORA-00906, and any other symbol is ORA-00936.
void SqlParser::expectSymbol(const char *symbol)
{
    if (acceptSymbol(symbol))
        return;
    if (QLatin1String(symbol) == QLatin1String(")"))
        fail("ORA-00907", "missing right parenthesis");
    if (QLatin1String(symbol) == QLatin1String("("))
        fail("ORA-00906", "missing left parenthesis");
    fail("ORA-00936", "missing expression");
}

void SqlParser::fail(const char *code, const char *message) const
{
    // The detail quotes the token as written in the source, quotes included, with its offset:
    // "SELECT * FORM t" fails near "FORM" (offset 9). At the End token it says the statement ended
    // instead.
    const SqlToken &t = peek();
    const QString where = t.kind == SqlToken::End
                              ? QStringLiteral("at the end of the statement")
                              : QStringLiteral("near \"%1\" (offset %2)").arg(m_text.mid(t.begin, t.end - t.begin)).arg(t.begin);
    throw SqlError(QString::fromLatin1(code), QString::fromLatin1(message), where);
}

bool SqlParser::atStatementEnd() const
{
    return peek().kind == SqlToken::End || peek().isSymbol(";") || peek().isSymbol("/");
}

bool SqlParser::isReserved(const SqlToken &t) const
{
    // Only unquoted words count, upper-cased before lookup. The set keeps aliases from swallowing
    // clause words, so in "FROM t WHERE" the WHERE is not taken as an alias of t, and it keeps
    // these words from starting an expression.
    static const QSet<QString> words = {
        QStringLiteral("SELECT"), QStringLiteral("FROM"),   QStringLiteral("WHERE"),     QStringLiteral("GROUP"),
        QStringLiteral("HAVING"), QStringLiteral("ORDER"),  QStringLiteral("UNION"),     QStringLiteral("INTERSECT"),
        QStringLiteral("MINUS"),  QStringLiteral("ON"),     QStringLiteral("JOIN"),      QStringLiteral("INNER"),
        QStringLiteral("LEFT"),   QStringLiteral("RIGHT"),  QStringLiteral("FULL"),      QStringLiteral("CROSS"),
        QStringLiteral("OUTER"),  QStringLiteral("AND"),    QStringLiteral("OR"),        QStringLiteral("NOT"),
        QStringLiteral("AS"),     QStringLiteral("BY"),     QStringLiteral("CONNECT"),   QStringLiteral("START"),
        QStringLiteral("SET"),    QStringLiteral("VALUES"), QStringLiteral("INTO"),      QStringLiteral("IS"),
        QStringLiteral("IN"),     QStringLiteral("LIKE"),   QStringLiteral("BETWEEN"),   QStringLiteral("NULL"),
        QStringLiteral("WHEN"),   QStringLiteral("THEN"),   QStringLiteral("ELSE"),      QStringLiteral("END"),
        QStringLiteral("DISTINCT"), QStringLiteral("FOR"),  QStringLiteral("USING"),     QStringLiteral("NATURAL"),
        QStringLiteral("WITH"),
    };
    return t.kind == SqlToken::Ident && words.contains(t.text.toUpper());
}

bool SqlParser::isTypeOrKey(const SqlToken &t)
{
    // The words that may stand before a "(" in a CREATE TABLE column list without being taken for
    // a function call.
    static const char *const words[] = {"NUMBER", "VARCHAR2", "VARCHAR", "CHAR", "NCHAR", "NVARCHAR2", "RAW",
                                        "FLOAT", "DECIMAL", "NUMERIC", "DEC", "INTEGER", "TIMESTAMP", "KEY",
                                        "UNIQUE", "CHECK"};
    for (const char *w : words) {
        if (t.isWord(w))
            return true;
    }
    return false;
}

QString SqlParser::tokenText(const SqlToken &t) const
{
    return m_text.mid(t.begin, t.end - t.begin);
}

SqlExprPtr SqlParser::finish(SqlExprPtr e, int begin)
{
    // The span ends where the last consumed token ends: for "a + b" it runs from a's begin to b's
    // end. With nothing consumed yet, the span is empty at begin.
    e->begin = begin;
    e->end = m_pos > 0 ? m_tokens[m_pos - 1].end : begin;
    return e;
}

// ---------------------------------------------------------------- statements

SqlStatementPtr SqlParser::parseStatement()
{
    // An empty text, or one made only of comments, is refused at once.
    if (peek().kind == SqlToken::End)
        fail("ORA-00900", "invalid SQL statement");
    SqlStatementPtr st = parseOne(false);
    // A block ends with its own ';'; a plain statement may carry one, and a
    // SQL*Plus style '/' is allowed after either.
    while (acceptSymbol(";") || acceptSymbol("/")) {
    }
    // Anything left after the statement and its terminators, such as a second statement, fails as
    // not properly ended.
    if (peek().kind != SqlToken::End)
        fail("ORA-00933", "SQL command not properly ended");
    return st;
}

SqlStatementPtr SqlParser::parseOne(bool inBlock)
{
    const SqlToken &t = peek();
    // A leading "(" starts a query only at top level; inside a block a statement may not open with
    // a parenthesis.
    if (t.isWord("SELECT") || t.isWord("WITH") || (t.isSymbol("(") && !inBlock)) {
        auto st = std::make_unique<SqlStatement>();
        st->kind = SqlStatement::Select;
        st->query = parseQuery();
        return st;
    }
    if (t.isWord("INSERT"))
        return parseInsert();
    if (t.isWord("UPDATE"))
        return parseUpdate();
    if (t.isWord("DELETE"))
        return parseDelete();
    if (t.isWord("BEGIN") || t.isWord("DECLARE"))
        return parseBlock();
    if (t.isWord("COMMIT") || t.isWord("ROLLBACK")) {
        next();
        acceptWord("WORK");
        auto st = std::make_unique<SqlStatement>();
        // t still refers to the first token after next() has moved on, because tokens are never
        // moved, so it tells COMMIT from ROLLBACK; an optional WORK is skipped.
        st->kind = t.isWord("COMMIT") ? SqlStatement::Commit : SqlStatement::Rollback;
        return st;
    }
    // NULL; is a statement only within a block.
    if (t.isWord("NULL") && inBlock) {
        next();
        auto st = std::make_unique<SqlStatement>();
        st->kind = SqlStatement::Null;
        return st;
    }
    // Role, session, DDL and CALL/EXEC forms are recognised only at top level; within a block, a
    // statement that opens with a name is read as a procedure call instead.
    if (!inBlock) {
        if (t.isWord("SET") && peek(1).isWord("ROLE"))
            return parseSetRole();
        if (t.isWord("ALTER") && peek(1).isWord("SESSION"))
            return parseAlterSession();
        if (t.isWord("CREATE") || t.isWord("DROP") || t.isWord("TRUNCATE"))
            return parseDdl();
        if (t.isWord("CALL") || t.isWord("EXEC") || t.isWord("EXECUTE")) {
            next();
            return parseCall();
        }
        fail("ORA-00900", "invalid SQL statement");
    }
    if (t.kind == SqlToken::Ident || t.kind == SqlToken::QuotedIdent)
        return parseCall();
    fail("ORA-06550", "PLS-00103: encountered an unexpected symbol in the block");
}

SqlStatementPtr SqlParser::parseCall()
{
    auto st = std::make_unique<SqlStatement>();
    st->kind = SqlStatement::Call;
    const int begin = peek().begin;
    SqlExprPtr e = parsePrimary();
    // parsePrimary may return any primary; anything other than a name, dotted name or call, such
    // as a literal or a parenthesised expression, is refused here.
    if (e->kind != SqlExpr::Name && e->kind != SqlExpr::Call)
        fail("ORA-06550", "PLS-00103: a procedure call was expected");
    st->expr = finish(std::move(e), begin);
    return st;
}

SqlStatementPtr SqlParser::parseBlock()
{
    // DECLARE is refused before anything is consumed, so only BEGIN ... END blocks are read.
    if (peek().isWord("DECLARE"))
        fail("ORA-06550", "PLS-00103: declarations are not supported in anonymous blocks");
    next(); // BEGIN
    // Each block, nested or not, counts as one level.
    SqlNesting nest(m_depth);
    auto st = std::make_unique<SqlStatement>();
    st->kind = SqlStatement::Block;
    while (!peek().isWord("END")) {
        if (peek().kind == SqlToken::End)
            fail("ORA-06550", "PLS-00103: encountered the end of input, END expected");
        // Stray semicolons between statements are skipped.
        if (acceptSymbol(";"))
            continue;
        st->statements.push_back(parseOne(true));
        if (!acceptSymbol(";"))
            fail("ORA-06550", "PLS-00103: ';' expected after a statement of the block");
    }
    next(); // END
    // An identifier after END is taken as the block's label, so "END main;" works; the closing ';'
    // is then required.
    if (peek().kind == SqlToken::Ident && !peek().isWord("END"))
        next(); // END label
    if (!acceptSymbol(";"))
        fail("ORA-06550", "PLS-00103: ';' expected after END");
    return st;
}

SqlStatementPtr SqlParser::parseInsert()
{
    next(); // INSERT
    expectWord("INTO", "ORA-00925", "missing INTO keyword");
    auto st = std::make_unique<SqlStatement>();
    st->kind = SqlStatement::Insert;
    st->table = parseDottedName();
    // A word after the table is an alias unless it is VALUES, SELECT or reserved: in "INSERT INTO
    // emp e VALUES (...)" e becomes the alias.
    if (peek().kind == SqlToken::Ident && !peek().isWord("VALUES") && !peek().isWord("SELECT") && !isReserved(peek()))
        st->alias = parseName();
    // A "(" followed by SELECT starts the source query rather than a column list, so "INSERT INTO
    // t (SELECT ...)" has no columns.
    if (peek().isSymbol("(") && !peek(1).isWord("SELECT")) {
        next();
        do {
            st->columns.push_back(parseName());
        } while (acceptSymbol(","));
        expectSymbol(")");
    }
    if (acceptWord("VALUES")) {
        expectSymbol("(");
        do {
            st->values.push_back(parseExpr());
        } while (acceptSymbol(","));
        expectSymbol(")");
    } else if (peek().isWord("SELECT") || peek().isSymbol("(")) {
        st->query = parseQuery();
    } else {
        fail("ORA-00926", "missing VALUES keyword");
    }
    return st;
}

SqlStatementPtr SqlParser::parseUpdate()
{
    next(); // UPDATE
    auto st = std::make_unique<SqlStatement>();
    st->kind = SqlStatement::Update;
    st->table = parseDottedName();
    // Any token other than SET here is read as the alias.
    if (!peek().isWord("SET"))
        st->alias = parseName();
    expectWord("SET", "ORA-00971", "missing SET keyword");
    do {
        std::vector<SqlName> col = parseDottedName();
        // A qualified target such as e.sal keeps only its last part, "sal". columns and values
        // stay in step, one pair per assignment.
        st->columns.push_back(col.back());
        if (!acceptSymbol("="))
            fail("ORA-00927", "missing equal sign");
        st->values.push_back(parseExpr());
    } while (acceptSymbol(","));
    if (acceptWord("WHERE"))
        st->where = parseExpr();
    return st;
}

SqlStatementPtr SqlParser::parseDelete()
{
    next(); // DELETE
    acceptWord("FROM"); // Oracle lets FROM out
    auto st = std::make_unique<SqlStatement>();
    st->kind = SqlStatement::Delete;
    st->table = parseDottedName();
    // A following non-reserved word is an alias: "DELETE emp e WHERE ..." aliases emp as e.
    if (peek().kind == SqlToken::Ident && !isReserved(peek()))
        st->alias = parseName();
    if (acceptWord("WHERE"))
        st->where = parseExpr();
    return st;
}

SqlStatementPtr SqlParser::parseSetRole()
{
    next(); // SET
    next(); // ROLE
    auto st = std::make_unique<SqlStatement>();
    st->kind = SqlStatement::SetRole;
    if (acceptWord("NONE")) {
        st->roleNone = true;
        return st;
    }
    st->role = parseName();
    if (acceptWord("IDENTIFIED")) {
        expectWord("BY", "ORA-00924", "missing BY keyword");
        const SqlToken &p = next();
        // The password may be a name, string or number, kept as its token text without quotes, or
        // a parameter, kept by name in passwordParam; anything else fails.
        if (p.kind == SqlToken::Ident || p.kind == SqlToken::QuotedIdent || p.kind == SqlToken::String
            || p.kind == SqlToken::Number)
            st->password = p.text;
        else if (p.kind == SqlToken::Param)
            st->passwordParam = p.text;
        else
            fail("ORA-00988", "missing or invalid password(s)");
    }
    return st;
}

SqlStatementPtr SqlParser::parseAlterSession()
{
    next(); // ALTER
    next(); // SESSION
    expectWord("SET", "ORA-00922", "missing or invalid option");
    auto st = std::make_unique<SqlStatement>();
    st->kind = SqlStatement::AlterSession;
    // The setting is stored in key form, upper-cased unless quoted, and the value is one token's
    // text: NLS_DATE_FORMAT = 'YYYY-MM-DD' gives the value YYYY-MM-DD.
    st->setting = parseName().key();
    if (!acceptSymbol("="))
        fail("ORA-00922", "missing or invalid option");
    const SqlToken &v = next();
    if (v.kind != SqlToken::String && v.kind != SqlToken::Ident && v.kind != SqlToken::Number)
        fail("ORA-00922", "missing or invalid option");
    st->settingValue = v.text;
    return st;
}

// Simple DDL is handed to SQLite with Oracle's clauses mapped: the schema of
// an index goes to the index name, storage clauses after a table's column
// list are dropped, TRUNCATE becomes a DELETE.
SqlStatementPtr SqlParser::parseDdl()
{
    auto st = std::make_unique<SqlStatement>();
    st->kind = SqlStatement::Ddl;
    // Unquoted parts are upper-cased and each part goes through sqliteQuoteName before the parts
    // are joined with dots, so scott.emp and SCOTT.EMP give the same text.
    auto dotted = [](const std::vector<SqlName> &n) {
        QStringList parts;
        for (const SqlName &p : n)
            parts << sqliteQuoteName(p.quoted ? p.text : p.text.toUpper());
        return parts.join(QLatin1Char('.'));
    };
    if (acceptWord("TRUNCATE")) {
        expectWord("TABLE", "ORA-03290", "invalid truncate command");
        st->ddl = QStringLiteral("DELETE FROM ") + dotted(parseDottedName());
        // Only rows go away, so the statement is marked as leaving the schema unchanged.
        st->ddlChangesSchema = false;
        return st;
    }
    if (acceptWord("DROP")) {
        if (acceptWord("PROCEDURE")) {
            st->kind = SqlStatement::DropProcedure;
            // Only a one-part name is accepted; a dot after it fails.
            st->procedureName = parseName().key();
            if (peek().isSymbol("."))
                fail("ORA-00900", "DROP PROCEDURE of another schema is not supported");
            return st;
        }
        const SqlToken &what = next();
        if (!what.isWord("TABLE") && !what.isWord("INDEX") && !what.isWord("VIEW"))
            fail("ORA-00950", "invalid DROP option");
        st->ddl = QStringLiteral("DROP %1 %2").arg(what.text.toUpper(), dotted(parseDottedName()));
        while (peek().kind == SqlToken::Ident)
            next(); // CASCADE CONSTRAINTS, PURGE
        return st;
    }
    // CREATE has not been consumed yet, hence the offsets 1 to 3 for PROCEDURE or OR REPLACE
    // PROCEDURE. StoredProcedure::parse reads the full text and supplies the name.
    if (peek(1).isWord("PROCEDURE") || (peek(1).isWord("OR") && peek(2).isWord("REPLACE") && peek(3).isWord("PROCEDURE"))) {
        // The whole text is the procedure's source; it is read (and checked)
        // here and kept as written.
        const StoredProcedure procedure = StoredProcedure::parse(m_text);
        st->kind = SqlStatement::CreateProcedure;
        st->procedureName = procedure.name;
        st->ddl = m_text;
        // The cursor jumps to End so parseStatement finds nothing left over; the procedure body's
        // tokens are not parsed here.
        m_pos = m_tokens.size() - 1;
        return st;
    }
    next(); // CREATE
    refuseStoredCode();
    bool unique = acceptWord("UNIQUE");
    if (acceptWord("INDEX")) {
        std::vector<SqlName> index = parseDottedName();
        expectWord("ON", "ORA-00969", "missing ON keyword");
        std::vector<SqlName> table = parseDottedName();
        // An unqualified index on a qualified table takes the table's schema, while the ON clause
        // names the table by its last part only: "CREATE INDEX ix ON hr.emp (id)" becomes index
        // hr.ix on emp.
        if (index.size() == 1 && table.size() == 2)
            index.insert(index.begin(), table.front());
        QString text = QStringLiteral("CREATE %1INDEX %2 ON %3 (")
                           .arg(unique ? QStringLiteral("UNIQUE ") : QString(), dotted(index),
                                sqliteQuoteName(table.back().quoted ? table.back().text : table.back().text.toUpper()));
        expectSymbol("(");
        QStringList cols;
        do {
            // Index columns are plain names in key form. DESC is kept and ASC is dropped. An
            // expression here fails in parseName.
            QString c = sqliteQuoteName(parseName().key());
            if (acceptWord("DESC"))
                c += QStringLiteral(" DESC");
            else
                acceptWord("ASC");
            cols << c;
        } while (acceptSymbol(","));
        expectSymbol(")");
        st->ddl = text + cols.join(QStringLiteral(", ")) + QLatin1Char(')');
        while (peek().kind == SqlToken::Ident || peek().kind == SqlToken::Number)
            next(); // TABLESPACE x, COMPUTE STATISTICS...
        return st;
    }
    // UNIQUE is only valid before INDEX.
    if (unique)
        fail("ORA-00901", "invalid CREATE command");
    if (!acceptWord("TABLE"))
        fail("ORA-00901", "invalid CREATE command");
    QString text = QStringLiteral("CREATE TABLE ") + dotted(parseDottedName()) + QLatin1Char(' ');
    if (!peek().isSymbol("("))
        fail("ORA-00906", "missing left parenthesis");
    // The column list is rewritten token by token. Nothing in it may call a
    // function (a DEFAULT or CHECK would run it later, in whatever session
    // writes the table): a name before a parenthesis is only a type, a key
    // word or a referenced table, and DEFAULT takes a literal.
    int depth = 0;
    QString body;
    const SqlToken *previous = nullptr;
    bool references = false;
    // The first token read is the "(" already checked, so depth starts at 1 and the loop ends at
    // the ")" that balances it.
    do {
        const SqlToken &t = next();
        if (t.kind == SqlToken::End)
            fail("ORA-00907", "missing right parenthesis");
        // previous is the token before t and peek() the one after it: DEFAULT 0, DEFAULT 'x',
        // DEFAULT NULL and DEFAULT -1 pass, while DEFAULT SYSDATE fails.
        if (previous && previous->isWord("DEFAULT")) {
            const bool sign = t.isSymbol("-") || t.isSymbol("+");
            if (!(t.kind == SqlToken::String || t.kind == SqlToken::Number || t.isWord("NULL")
                  || (sign && peek().kind == SqlToken::Number)))
                fail("ORA-00900", "only a literal may follow DEFAULT");
        }
        // After REFERENCES, the next "(" follows the parent table's name and is allowed; the flag
        // clears at every "(".
        if (t.isWord("REFERENCES"))
            references = true;
        if (t.isSymbol("(") && previous) {
            // A name before a parenthesis is a call, unless it is a type, a
            // key word (KEY, UNIQUE, CHECK, IN...) or the referenced table.
            const bool name = previous->kind == SqlToken::Ident || previous->kind == SqlToken::QuotedIdent;
            // VARCHAR2(10), NUMBER(5,2), CHECK (x > 0) and IN (1, 2) pass through isTypeOrKey or
            // isReserved, while f(1) fails as an invalid datatype.
            if (name && !references && !isTypeOrKey(*previous) && !isReserved(*previous))
                fail("ORA-00902", "invalid datatype");
            references = false;
        }
        if (t.isSymbol("("))
            ++depth;
        else if (t.isSymbol(")"))
            --depth;
        QString piece;
        // Matches TIMESTAMP ( digits ) WITH ...; its parentheses are consumed directly and never
        // change depth. TIMESTAMP(3) WITH LOCAL TIME ZONE becomes TIMESTAMP WITH LOCAL TIME
        // ZONE(3).
        if (t.isWord("TIMESTAMP") && peek().isSymbol("(") && peek(2).isSymbol(")") && peek(3).isWord("WITH")) {
            // SQLite takes a type's size only at its end: TIMESTAMP(3) WITH
            // TIME ZONE is declared as TIMESTAMP WITH TIME ZONE(3).
            next();
            const QString digits = next().text;
            next();
            QStringList words;
            while (peek().isWord("WITH") || peek().isWord("LOCAL") || peek().isWord("TIME") || peek().isWord("ZONE"))
                words << next().text.toUpper();
            body += QLatin1Char(' ') + QStringLiteral("TIMESTAMP %1(%2)").arg(words.join(QLatin1Char(' ')), digits);
            previous = &t;
            continue;
        }
        switch (t.kind) {
        case SqlToken::String:
            // An empty literal is written as NULL, since '' is NULL. Any other literal is
            // re-quoted with inner quotes doubled, so the lexed it's is written back as 'it''s'.
            piece = t.text.isEmpty() ? QStringLiteral("NULL")
                                     : QLatin1Char('\'') + QString(t.text).replace(QLatin1Char('\''), QLatin1String("''"))
                                           + QLatin1Char('\'');
            break;
        case SqlToken::QuotedIdent:
            piece = sqliteQuoteName(t.text);
            break;
        case SqlToken::Param:
            fail("ORA-01027", "bind variables not allowed for data definition operations");
        case SqlToken::Ident:
            if (t.isWord("AUTOINCREMENT")) // SQLite's, not Oracle's
                fail("ORA-00907", "missing right parenthesis");
            // Key words are upper-cased; other identifiers, such as column and type names, are
            // kept as written.
            piece = isReserved(t) || t.text.toUpper() == QLatin1String("PRIMARY") || t.text.toUpper() == QLatin1String("KEY")
                            || t.text.toUpper() == QLatin1String("CONSTRAINT") || t.text.toUpper() == QLatin1String("DEFAULT")
                            || t.text.toUpper() == QLatin1String("UNIQUE") || t.text.toUpper() == QLatin1String("CHECK")
                            || t.text.toUpper() == QLatin1String("REFERENCES") || t.text.toUpper() == QLatin1String("FOREIGN")
                        ? t.text.toUpper()
                        : t.text;
            break;
        // Numbers and symbols keep their lexed text.
        default:
            piece = t.text;
        }
        // A space separates pieces except before ")" or "," and after "(": the tokens ( id NUMBER
        // ( 5 ) , name yield "(id NUMBER (5), name".
        if (!body.isEmpty() && !piece.startsWith(QLatin1Char(')')) && !piece.startsWith(QLatin1Char(','))
            && !body.endsWith(QLatin1Char('(')))
            body += QLatin1Char(' ');
        body += piece;
        // previous points into m_tokens, which does not change, so it stays valid on the next
        // round.
        previous = &t;
    } while (depth > 0);
    // Storage and tablespace clauses after the column list mean nothing
    // here; SQLite's own table options are no Oracle and would change the
    // table: refused.
    while (peek().kind != SqlToken::End && !peek().isSymbol(";") && !peek().isSymbol("/")) {
        // The loop stops at ';' or '/' so that parseStatement sees the terminators.
        if (peek().isWord("WITHOUT") || peek().isWord("STRICT"))
            fail("ORA-00922", "missing or invalid option");
        next();
    }
    st->ddl = text + body;
    return st;
}

// Stored code other than simple procedures, and sequences, have no place
// in this server: CREATE [OR REPLACE] FUNCTION, PACKAGE, TRIGGER or SEQUENCE
// fails as not supported rather than as a syntax error.
void SqlParser::refuseStoredCode()
{
    // Looks past an optional OR REPLACE without consuming anything; the caller has already read
    // CREATE.
    const int at = peek().isWord("OR") && peek(1).isWord("REPLACE") ? 2 : 0;
    const SqlToken &what = peek(at);
    if (what.isWord("FUNCTION"))
        fail("ORA-00900", "CREATE FUNCTION is not supported");
    if (what.isWord("PACKAGE"))
        fail("ORA-00900", "CREATE PACKAGE is not supported");
    if (what.isWord("TRIGGER"))
        fail("ORA-00900", "CREATE TRIGGER is not supported");
    if (what.isWord("SEQUENCE"))
        fail("ORA-00900", "CREATE SEQUENCE is not supported");
}

// ------------------------------------------------------------------- queries

SqlQueryPtr SqlParser::parseQuery()
{
    // A leading WITH fails as unsupported.
    if (peek().isWord("WITH"))
        fail("ORA-00900", "WITH clauses are not supported");
    SqlNesting nest(m_depth);
    auto q = std::make_unique<SqlQuery>();
    parseQueryTerm(*q);
    // Branches and operators are collected left to right, so cores always has one more entry than
    // setOps. MINUS is recorded as "EXCEPT".
    for (;;) {
        if (acceptWord("UNION")) {
            q->setOps << (acceptWord("ALL") ? QStringLiteral("UNION ALL") : QStringLiteral("UNION"));
        } else if (acceptWord("INTERSECT")) {
            q->setOps << QStringLiteral("INTERSECT");
        } else if (acceptWord("MINUS")) {
            q->setOps << QStringLiteral("EXCEPT");
        } else {
            break;
        }
        parseQueryTerm(*q);
    }
    // ORDER BY is read once, after the last branch, and belongs to the whole query; nulls stays 0
    // when neither NULLS FIRST nor NULLS LAST is given.
    if (peek().isWord("ORDER") && peek(1).isWord("BY")) {
        next();
        next();
        do {
            SqlOrderItem item;
            item.expr = parseExpr();
            if (acceptWord("DESC"))
                item.desc = true;
            else
                acceptWord("ASC");
            if (acceptWord("NULLS")) {
                if (acceptWord("FIRST"))
                    item.nulls = 1;
                else if (acceptWord("LAST"))
                    item.nulls = 2;
                else
                    fail("ORA-00933", "SQL command not properly ended");
            }
            q->orderBy.push_back(std::move(item));
        } while (acceptSymbol(","));
    }
    return q;
}

void SqlParser::parseQueryTerm(SqlQuery &q)
{
    SqlSelectCore core;
    // A parenthesised branch becomes a core that holds only nested, with its other members left
    // empty.
    if (acceptSymbol("(")) {
        core.nested = parseQuery();
        expectSymbol(")");
    } else {
        parseSelectCore(core);
    }
    q.cores.push_back(std::move(core));
}

void SqlParser::parseSelectCore(SqlSelectCore &core)
{
    expectWord("SELECT", "ORA-00928", "missing SELECT keyword");
    // UNIQUE is a synonym of DISTINCT; ALL is the default and is skipped.
    if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
        core.distinct = true;
    else
        acceptWord("ALL");
    do {
        SqlSelectItem item;
        const int begin = peek().begin;
        if (peek().isSymbol("*")) {
            next();
            item.expr = finish(makeExpr(SqlExpr::Star), begin);
        } else {
            item.expr = parseExpr();
            // An alias follows AS, or is a non-reserved word or quoted name directly after the
            // expression: "SELECT sal s" names the column s.
            if (acceptWord("AS")) {
                item.alias = parseName();
            } else if ((peek().kind == SqlToken::Ident && !isReserved(peek())) || peek().kind == SqlToken::QuotedIdent) {
                item.alias = parseName();
            }
        }
        core.items.push_back(std::move(item));
    } while (acceptSymbol(","));
    if (peek().isWord("INTO"))
        fail("ORA-00905", "SELECT INTO is not supported outside PL/SQL");
    // FROM is required, so every query names a table source.
    expectWord("FROM", "ORA-00923", "FROM keyword not found where expected");
    do {
        core.from.push_back(parseTableRef());
    } while (acceptSymbol(","));
    if (acceptWord("WHERE"))
        core.where = parseExpr();
    if (peek().isWord("GROUP") && peek(1).isWord("BY")) {
        next();
        next();
        do {
            core.groupBy.push_back(parseExpr());
        } while (acceptSymbol(","));
    }
    if (acceptWord("HAVING"))
        core.having = parseExpr();
    // CONNECT BY and START WITH are refused after the other clauses.
    if (peek().isWord("CONNECT") || peek().isWord("START"))
        fail("ORA-00900", "hierarchical queries are not supported");
}

std::unique_ptr<SqlTableRef> SqlParser::parseTableRef()
{
    // Joins nest to the left: "a JOIN b ON x LEFT JOIN c ON y" gives Join(Join(a, b), c). Each
    // further join adds a level through nest.deeper, matching the depth of that tree.
    SqlNesting nest(m_depth);
    std::unique_ptr<SqlTableRef> left = parseTablePrimary();
    for (;;) {
        QString type;
        if (acceptWord("JOIN")) {
            type = QStringLiteral("INNER");
        } else if (peek().isWord("INNER") && peek(1).isWord("JOIN")) {
            next(); next();
            type = QStringLiteral("INNER");
        } else if (peek().isWord("CROSS") && peek(1).isWord("JOIN")) {
            next(); next();
            type = QStringLiteral("CROSS");
        } else if (peek().isWord("LEFT") || peek().isWord("RIGHT") || peek().isWord("FULL")) {
            // LEFT, RIGHT or FULL is kept upper-cased; OUTER is optional and JOIN is required.
            type = next().text.toUpper();
            acceptWord("OUTER");
            expectWord("JOIN", "ORA-00905", "missing keyword");
        } else {
            break;
        }
        nest.deeper();
        auto join = std::make_unique<SqlTableRef>();
        join->kind = SqlTableRef::Join;
        join->joinType = type;
        join->left = std::move(left);
        join->right = parseTablePrimary();
        // Only CROSS JOIN takes no ON condition.
        if (type != QLatin1String("CROSS")) {
            expectWord("ON", "ORA-00905", "missing keyword");
            join->on = parseExpr();
        }
        left = std::move(join);
    }
    return left;
}

std::unique_ptr<SqlTableRef> SqlParser::parseTablePrimary()
{
    auto ref = std::make_unique<SqlTableRef>();
    if (acceptSymbol("(")) {
        // A "(" followed by SELECT or another "(" is a derived table. Anything else is a
        // parenthesised join, returned without reading an alias after its ")".
        if (peek().isWord("SELECT") || peek().isSymbol("(")) {
            ref->kind = SqlTableRef::Subquery;
            ref->query = parseQuery();
            expectSymbol(")");
        } else {
            ref = parseTableRef();
            expectSymbol(")");
            return ref;
        }
    } else {
        ref->kind = SqlTableRef::Table;
        ref->names = parseDottedName();
        // A table is named by at most a schema and a table.
        if (ref->names.size() > 2)
            fail("ORA-00933", "SQL command not properly ended");
    }
    // AS is not accepted before a table alias here; a bare non-reserved word or quoted name is.
    ref->alias = parseOptionalAlias(false);
    return ref;
}

SqlName SqlParser::parseOptionalAlias(bool allowAs)
{
    if (allowAs && acceptWord("AS"))
        return parseName();
    if ((peek().kind == SqlToken::Ident && !isReserved(peek())) || peek().kind == SqlToken::QuotedIdent)
        return parseName();
    // An empty SqlName means no alias.
    return {};
}

std::vector<SqlName> SqlParser::parseDottedName()
{
    std::vector<SqlName> names;
    names.push_back(parseName());
    // A dot continues the name only if a name follows, so "t.*" stops before the dot and leaves it
    // to the caller.
    while (peek().isSymbol(".") && (peek(1).kind == SqlToken::Ident || peek(1).kind == SqlToken::QuotedIdent)) {
        next();
        names.push_back(parseName());
    }
    return names;
}

SqlName SqlParser::parseName()
{
    const SqlToken &t = peek();
    // Only an identifier or a quoted identifier is a name; the quoted flag decides how key()
    // compares it.
    if (t.kind == SqlToken::Ident) {
        next();
        return {t.text, false};
    }
    if (t.kind == SqlToken::QuotedIdent) {
        next();
        return {t.text, true};
    }
    fail("ORA-00904", "invalid identifier");
}

// --------------------------------------------------------------- expressions

SqlExprPtr SqlParser::parseExpr()
{
    // Every entry into an expression, including each nested one, costs one level.
    SqlNesting nest(m_depth);
    return parseOr();
}

SqlExprPtr SqlParser::parseOr()
{
    const int begin = peek().begin;
    // Terms nest to the left: a OR b OR c gives OR(OR(a, b), c). chain starts with no levels and
    // adds one per further term, and every new node spans from the first term's begin.
    SqlExprPtr left = parseAnd();
    SqlNesting chain(m_depth, false);
    while (acceptWord("OR")) {
        chain.deeper();
        auto e = makeExpr(SqlExpr::Logical);
        e->op = QStringLiteral("OR");
        e->args.push_back(std::move(left));
        e->args.push_back(parseAnd());
        left = finish(std::move(e), begin);
    }
    return left;
}

SqlExprPtr SqlParser::parseAnd()
{
    const int begin = peek().begin;
    SqlExprPtr left = parseNot();
    // AND binds tighter than OR and nests the same way.
    SqlNesting chain(m_depth, false);
    while (acceptWord("AND")) {
        chain.deeper();
        auto e = makeExpr(SqlExpr::Logical);
        e->op = QStringLiteral("AND");
        e->args.push_back(std::move(left));
        e->args.push_back(parseNot());
        left = finish(std::move(e), begin);
    }
    return left;
}

SqlExprPtr SqlParser::parseNot()
{
    const int begin = peek().begin;
    // NOT applies to another NOT expression, so NOT NOT x parses, at one level per NOT.
    if (acceptWord("NOT")) {
        SqlNesting nest(m_depth);
        auto e = makeExpr(SqlExpr::Unary);
        e->op = QStringLiteral("NOT");
        e->args.push_back(parseNot());
        return finish(std::move(e), begin);
    }
    return parseComparison();
}

SqlExprPtr SqlParser::parseComparison()
{
    const int begin = peek().begin;
    SqlExprPtr left = parseAdditive();
    const SqlToken &t = peek();
    static const char *const ops[] = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
    // Tokens hold whole operators, so "<=" never matches "<"; != and ^= are stored as <>. Only one
    // comparison is taken: in a = b = c the second "=" is left to the caller.
    for (const char *op : ops) {
        if (t.isSymbol(op)) {
            next();
            auto e = makeExpr(SqlExpr::Compare);
            e->op = QString::fromLatin1(op);
            if (e->op == QLatin1String("!=") || e->op == QLatin1String("^="))
                e->op = QStringLiteral("<>");
            e->args.push_back(std::move(left));
            if (peek().isWord("ANY") || peek().isWord("ALL") || peek().isWord("SOME"))
                fail("ORA-00900", "ANY/ALL comparisons are not supported");
            e->args.push_back(parseAdditive());
            return finish(std::move(e), begin);
        }
    }
    if (t.isWord("IS")) {
        next();
        auto e = makeExpr(SqlExpr::IsNull);
        e->negated = acceptWord("NOT");
        expectWord("NULL", "ORA-00908", "missing NULL keyword");
        e->args.push_back(std::move(left));
        return finish(std::move(e), begin);
    }
    bool negated = false;
    // NOT here is the infix form, taken only when LIKE, IN or BETWEEN follows it.
    if (t.isWord("NOT") && (peek(1).isWord("LIKE") || peek(1).isWord("IN") || peek(1).isWord("BETWEEN"))) {
        next();
        negated = true;
    }
    if (acceptWord("LIKE")) {
        auto e = makeExpr(SqlExpr::Like);
        e->negated = negated;
        e->args.push_back(std::move(left));
        e->args.push_back(parseAdditive());
        // args holds two entries, or three with ESCAPE.
        if (acceptWord("ESCAPE"))
            e->args.push_back(parseAdditive());
        return finish(std::move(e), begin);
    }
    if (acceptWord("BETWEEN")) {
        auto e = makeExpr(SqlExpr::Between);
        e->negated = negated;
        e->args.push_back(std::move(left));
        // The bounds are parsed at the additive level, so the AND between them is consumed as part
        // of BETWEEN and not as a logical AND.
        e->args.push_back(parseAdditive());
        expectWord("AND", "ORA-00905", "missing keyword");
        e->args.push_back(parseAdditive());
        return finish(std::move(e), begin);
    }
    if (acceptWord("IN")) {
        expectSymbol("(");
        // Only a "(" directly followed by SELECT makes a subquery IN. The left side may be a Row,
        // as in (a, b) IN (SELECT ...).
        if (peek().isWord("SELECT")) {
            auto e = makeExpr(SqlExpr::InQuery);
            e->negated = negated;
            e->args.push_back(std::move(left));
            e->query = parseQuery();
            expectSymbol(")");
            return finish(std::move(e), begin);
        }
        auto e = makeExpr(SqlExpr::InList);
        e->negated = negated;
        e->args.push_back(std::move(left));
        do {
            e->args.push_back(parseExpr());
        } while (acceptSymbol(","));
        expectSymbol(")");
        return finish(std::move(e), begin);
    }
    if (negated)
        fail("ORA-00920", "invalid relational operator");
    return left;
}

SqlExprPtr SqlParser::parseAdditive()
{
    const int begin = peek().begin;
    SqlExprPtr left = parseMultiplicative();
    SqlNesting chain(m_depth, false);
    for (;;) {
        QString op;
        // +, - and || share one level and nest to the left: a - b || c is (a - b) || c.
        if (peek().isSymbol("+") || peek().isSymbol("-") || peek().isSymbol("||"))
            op = next().text;
        else
            break;
        chain.deeper();
        auto e = makeExpr(SqlExpr::Binary);
        e->op = op;
        e->args.push_back(std::move(left));
        e->args.push_back(parseMultiplicative());
        left = finish(std::move(e), begin);
    }
    return left;
}

SqlExprPtr SqlParser::parseMultiplicative()
{
    const int begin = peek().begin;
    SqlExprPtr left = parseUnary();
    SqlNesting chain(m_depth, false);
    // * and / bind tighter than the additive operators.
    while (peek().isSymbol("*") || peek().isSymbol("/")) {
        chain.deeper();
        auto e = makeExpr(SqlExpr::Binary);
        e->op = next().text;
        e->args.push_back(std::move(left));
        e->args.push_back(parseUnary());
        left = finish(std::move(e), begin);
    }
    return left;
}

SqlExprPtr SqlParser::parseUnary()
{
    const int begin = peek().begin;
    // Signs stack: - -1 gives two Unary nodes, each a level.
    if (peek().isSymbol("-") || peek().isSymbol("+")) {
        SqlNesting nest(m_depth);
        auto e = makeExpr(SqlExpr::Unary);
        e->op = next().text;
        e->args.push_back(parseUnary());
        return finish(std::move(e), begin);
    }
    return parsePrimary();
}

SqlExprPtr SqlParser::parsePrimary()
{
    const int begin = peek().begin;
    const SqlToken &t = peek();
    switch (t.kind) {
    case SqlToken::Number: {
        auto e = makeExpr(SqlExpr::NumberLit);
        e->text = next().text;
        return finish(std::move(e), begin);
    }
    case SqlToken::String: {
        auto e = makeExpr(SqlExpr::StringLit);
        e->text = next().text;
        return finish(std::move(e), begin);
    }
    case SqlToken::Param: {
        auto e = makeExpr(SqlExpr::Param);
        e->text = next().text;
        return finish(std::move(e), begin);
    }
    case SqlToken::Symbol:
        // A "(" followed by SELECT is a scalar subquery. A comma after the first expression makes
        // a Row, as in (a, b) IN .... A single expression comes back as its own node, with a span
        // that excludes the parentheses.
        if (acceptSymbol("(")) {
            if (peek().isWord("SELECT")) {
                auto e = makeExpr(SqlExpr::Subquery);
                e->query = parseQuery();
                expectSymbol(")");
                return finish(std::move(e), begin);
            }
            SqlExprPtr first = parseExpr();
            if (acceptSymbol(",")) {
                auto row = makeExpr(SqlExpr::Row);
                row->args.push_back(std::move(first));
                do {
                    row->args.push_back(parseExpr());
                } while (acceptSymbol(","));
                expectSymbol(")");
                return finish(std::move(row), begin);
            }
            expectSymbol(")");
            return first; // parentheses only group: the emitter adds its own
        }
        // Any other symbol cannot start an expression.
        fail("ORA-00936", "missing expression");
    case SqlToken::Ident:
    case SqlToken::QuotedIdent:
        break;
    case SqlToken::End:
        fail("ORA-00936", "missing expression");
    }
    if (t.kind == SqlToken::Ident) {
        if (t.isWord("NULL")) {
            next();
            return finish(makeExpr(SqlExpr::NullLit), begin);
        }
        if (t.isWord("CASE")) {
            next();
            return parseCase(begin);
        }
        if (t.isWord("EXISTS")) {
            next();
            expectSymbol("(");
            auto e = makeExpr(SqlExpr::Exists);
            e->query = parseQuery();
            expectSymbol(")");
            return finish(std::move(e), begin);
        }
        // DATE or TIMESTAMP is a literal only before a string; otherwise it is read as an ordinary
        // name below.
        if ((t.isWord("DATE") || t.isWord("TIMESTAMP")) && peek(1).kind == SqlToken::String) {
            auto e = makeExpr(SqlExpr::DateLit);
            if (next().isWord("TIMESTAMP"))
                e->op = QStringLiteral("TIMESTAMP");
            e->text = next().text;
            return finish(std::move(e), begin);
        }
        // Other reserved words cannot start an expression.
        if (isReserved(t))
            fail("ORA-00936", "missing expression");
    }
    std::vector<SqlName> names;
    names.push_back(parseName());
    while (peek().isSymbol(".")) {
        // t.* and s.t.* end the name as a Star that carries the qualifiers.
        if (peek(1).isSymbol("*")) {
            next();
            next();
            auto e = makeExpr(SqlExpr::Star);
            e->names = std::move(names);
            return finish(std::move(e), begin);
        }
        next();
        names.push_back(parseName());
    }
    // col(+) needs exactly the three tokens ( + ) and sets outerMark on the Name.
    if (peek().isSymbol("(") && peek(1).isSymbol("+") && peek(2).isSymbol(")")) {
        next(); next(); next();
        auto e = makeExpr(SqlExpr::Name);
        e->names = std::move(names);
        e->outerMark = true;
        return finish(std::move(e), begin);
    }
    if (acceptSymbol("(")) {
        auto e = makeExpr(SqlExpr::Call);
        e->names = std::move(names);
        // count(*) sets star with no args, and f() has no args. DISTINCT or UNIQUE sets distinct,
        // and ALL is skipped. A following OVER fails as unsupported.
        if (acceptSymbol("*")) {
            e->star = true;
        } else if (!peek().isSymbol(")")) {
            if (acceptWord("DISTINCT") || acceptWord("UNIQUE"))
                e->distinct = true;
            else
                acceptWord("ALL");
            do {
                e->args.push_back(parseExpr());
            } while (acceptSymbol(","));
        }
        expectSymbol(")");
        if (peek().isWord("OVER"))
            fail("ORA-00900", "analytic functions are not supported");
        return finish(std::move(e), begin);
    }
    auto e = makeExpr(SqlExpr::Name);
    e->names = std::move(names);
    return finish(std::move(e), begin);
}

SqlExprPtr SqlParser::parseCase(int begin)
{
    auto e = makeExpr(SqlExpr::Case);
    // An operand is present when WHEN does not follow CASE. args then holds the operand, the
    // WHEN/THEN pairs and the ELSE value: CASE x WHEN 1 THEN 'a' ELSE 'b' END gives x, 1, 'a', 'b'
    // with hasOperand and hasElse set. At least one WHEN is required.
    if (!peek().isWord("WHEN")) {
        e->hasOperand = true;
        e->args.push_back(parseExpr());
    }
    if (!peek().isWord("WHEN"))
        fail("ORA-00905", "missing keyword");
    while (acceptWord("WHEN")) {
        e->args.push_back(parseExpr());
        expectWord("THEN", "ORA-00905", "missing keyword");
        e->args.push_back(parseExpr());
    }
    if (acceptWord("ELSE")) {
        e->hasElse = true;
        e->args.push_back(parseExpr());
    }
    expectWord("END", "ORA-00905", "missing keyword");
    return finish(std::move(e), begin);
}

} // namespace orvex::server
