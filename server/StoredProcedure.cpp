/*
 * Turns the text of a CREATE [OR REPLACE] PROCEDURE into a StoredProcedure. Reader tokenizes the
 * whole text once and walks the tokens left to right: the head, an optional parameter list, then a
 * BEGIN…END body of assignments and NULL statements. Unsupported constructs stop with ORA-00900
 * through unsupported(), and malformed ones with ORA-06550/PLS-00103 through syntax(). Each
 * assignment's expression is copied from the source with its parameters swapped for bind names, so
 * StoredProcedure::evaluation can run it later. For example, CREATE PROCEDURE p(a NUMBER, b OUT
 * NUMBER) IS BEGIN b := a + 1; END; gives A (IN only), B (OUT only) and one assignment to index 1
 * of ":P1 + 1".
 */
#include "server/StoredProcedure.h"

#include "server/SqlError.h"
#include "server/SqlLexer.h"

#include <QStringList>

namespace orvex::server {

namespace {

[[noreturn]] void unsupported(const QString &what)
{
    throw SqlError(QStringLiteral("ORA-00900"), QStringLiteral("%1 is not supported").arg(what),
                   QStringLiteral("a procedure body holds only assignments to its parameters (name := expression;) and NULL;"));
}

[[noreturn]] void syntax(const QString &detail)
{
    throw SqlError(QStringLiteral("ORA-06550"), QStringLiteral("PLS-00103: %1").arg(detail));
}

// The key names are compared by: quoted names keep their spelling and others fold to upper case,
// so emp, Emp and EMP all give EMP while "Emp" stays Emp.
QString keyOf(const SqlToken &t)
{
    return t.kind == SqlToken::QuotedIdent ? t.text : t.text.toUpper();
}

bool isName(const SqlToken &t)
{
    return t.kind == SqlToken::Ident || t.kind == SqlToken::QuotedIdent;
}

// Walks the tokens of one CREATE PROCEDURE text.
class Reader
{
public:
    // m_source is kept so readExpression can copy each token's original spelling by its begin and
    // end offsets. It is a reference, so the text must outlive the Reader, as it does in parse,
    // where the Reader is a temporary.
    explicit Reader(const QString &source) : m_source(source), m_tokens(tokenizeSql(source)) {}

    StoredProcedure read()
    {
        StoredProcedure p;
        expect("CREATE");
        if (accept("OR")) {
            expect("REPLACE");
            p.replace = true;
        }
        expect("PROCEDURE");
        const SqlToken &name = next();
        if (!isName(name))
            syntax(QStringLiteral("a procedure name was expected"));
        // A dot right after the name means schema.name, which is refused rather than read as some
        // other name.
        if (peek().isSymbol("."))
            unsupported(QStringLiteral("a procedure of another schema"));
        p.name = keyOf(name);
        if (acceptSymbol("("))
            readParameters(p);
        if (!accept("IS") && !accept("AS"))
            syntax(QStringLiteral("IS or AS expected"));
        // Only an empty declaration section is accepted: BEGIN must follow IS or AS directly.
        if (!peek().isWord("BEGIN"))
            unsupported(QStringLiteral("a declaration section in a procedure"));
        next();
        while (!peek().isWord("END")) {
            if (peek().kind == SqlToken::End)
                syntax(QStringLiteral("encountered the end of input, END expected"));
            readStatement(p);
        }
        next(); // END
        // The name after END is optional, but only the procedure's own key is consumed; any other
        // name stays and then fails the end-of-input check below.
        if (isName(peek()) && keyOf(peek()) == p.name)
            next();
        // Any run of trailing ';' and '/' is accepted, so END; and END; followed by / both parse.
        while (acceptSymbol(";") || acceptSymbol("/")) {
        }
        if (peek().kind != SqlToken::End)
            syntax(QStringLiteral("nothing may follow the procedure's END"));
        return p;
    }

private:
    // Positions past the last token yield the last token again, and next never advances beyond it,
    // so lookahead at the end keeps returning the same final token.
    const SqlToken &peek(size_t ahead = 0) const
    {
        const size_t i = m_pos + ahead;
        return i < m_tokens.size() ? m_tokens[i] : m_tokens.back();
    }
    const SqlToken &next()
    {
        const SqlToken &t = peek();
        if (m_pos < m_tokens.size() - 1)
            ++m_pos;
        return t;
    }
    bool accept(const char *word)
    {
        if (!peek().isWord(word))
            return false;
        next();
        return true;
    }
    bool acceptSymbol(const char *symbol)
    {
        if (!peek().isSymbol(symbol))
            return false;
        next();
        return true;
    }
    void expect(const char *word)
    {
        if (!accept(word))
            syntax(QStringLiteral("%1 expected").arg(QLatin1String(word)));
    }

    void readParameters(StoredProcedure &p)
    {
        do {
            const SqlToken &name = next();
            if (!isName(name))
                syntax(QStringLiteral("a parameter name was expected"));
            StoredProcedure::Parameter param;
            param.name = keyOf(name);
            // Checked against the parameters read so far, by key: a and A clash, but a and "a" do
            // not.
            if (p.indexOf(param.name) >= 0)
                syntax(QStringLiteral("duplicate parameter %1").arg(param.name));
            // No mode keeps the defaults (IN only), IN OUT also sets out, and OUT alone clears in.
            // NOCOPY is accepted after any mode and ignored.
            if (accept("IN")) {
                param.out = accept("OUT");
            } else if (accept("OUT")) {
                param.in = false;
                param.out = true;
            }
            accept("NOCOPY");
            // The type: one or more words (Oracle takes no size here).
            if (!isName(peek()))
                syntax(QStringLiteral("a type was expected for parameter %1").arg(param.name));
            // DEFAULT is a name token, so it has to be caught inside the loop over type words; a
            // := or %TYPE after the type is caught once the loop ends.
            while (isName(peek())) {
                if (peek().isWord("DEFAULT"))
                    unsupported(QStringLiteral("a parameter's DEFAULT"));
                next();
            }
            if (peek().isSymbol("%"))
                unsupported(QStringLiteral("%TYPE in a parameter"));
            if (peek().isSymbol(":="))
                unsupported(QStringLiteral("a parameter's default value"));
            p.params.push_back(param);
        } while (acceptSymbol(","));
        if (!acceptSymbol(")"))
            syntax(QStringLiteral("')' expected after the parameters"));
    }

    void readStatement(StoredProcedure &p)
    {
        if (accept("NULL")) {
            if (!acceptSymbol(";"))
                syntax(QStringLiteral("';' expected after NULL"));
            return;
        }
        const SqlToken &first = peek();
        // Every other statement must start with name :=. When it starts with a plain identifier,
        // that word is named in the message, e.g. IF gives "IF in a procedure body".
        if (!isName(first) || !peek(1).isSymbol(":="))
            unsupported(first.kind == SqlToken::Ident ? QStringLiteral("%1 in a procedure body").arg(first.text.toUpper())
                                                      : QStringLiteral("this statement in a procedure body"));
        const int target = p.indexOf(keyOf(first));
        if (target < 0)
            throw SqlError(QStringLiteral("ORA-06550"),
                           QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(keyOf(first)));
        // An IN-only parameter cannot be assigned; OUT and IN OUT parameters can.
        if (!p.params[size_t(target)].out)
            throw SqlError(QStringLiteral("ORA-06550"),
                           QStringLiteral("PLS-00363: expression '%1' cannot be used as an assignment target").arg(keyOf(first)));
        next();
        next(); // :=
        p.body.push_back({target, readExpression(p)});
    }

    // The expression up to its ';' as Oracle text, each parameter written
    // as its bind name. Parentheses must balance, so that the expression
    // stays one expression once put in parentheses.
    QString readExpression(const StoredProcedure &p)
    {
        QStringList parts;
        int depth = 0;
        // Stops only at a ';' outside parentheses. A '(' left open runs the loop to the end of
        // input, which fails with "';' expected" rather than an unbalanced-parenthesis error.
        while (!(depth == 0 && peek().isSymbol(";"))) {
            const SqlToken &t = next();
            if (t.kind == SqlToken::End)
                syntax(QStringLiteral("';' expected after an assignment"));
            if (t.kind == SqlToken::Param)
                throw SqlError(QStringLiteral("ORA-06550"), QStringLiteral("PLS-00049: bad bind variable '%1'").arg(t.text));
            if (t.isSymbol("("))
                ++depth;
            if (t.isSymbol(")") && --depth < 0)
                syntax(QStringLiteral("unbalanced ')' in an assignment"));
            // A name becomes a bind name only when it is a parameter and is neither a call
            // (followed by '(') nor a qualified part (after '.'). previousIsDot looks two tokens
            // back because next has already moved past t.
            const int index = isName(t) && !peek().isSymbol("(") && !previousIsDot() ? p.indexOf(keyOf(t)) : -1;
            parts << (index >= 0 ? QLatin1Char(':') + StoredProcedure::bindName(index) : m_source.mid(t.begin, t.end - t.begin));
        }
        next(); // ;
        if (parts.isEmpty())
            syntax(QStringLiteral("an expression was expected after :="));
        // Tokens are joined by single spaces, so the source spacing is not kept: a+1 becomes :P1 +
        // 1.
        return parts.join(QLatin1Char(' '));
    }

    bool previousIsDot() const { return m_pos >= 2 && m_tokens[m_pos - 2].isSymbol("."); }

    const QString &m_source;
    std::vector<SqlToken> m_tokens;
    size_t m_pos = 0;
};

} // namespace

StoredProcedure StoredProcedure::parse(const QString &source)
{
    return Reader(source).read();
}

// Linear search with an exact match, so key must already be folded by keyOf.
int StoredProcedure::indexOf(const QString &key) const
{
    for (size_t i = 0; i < params.size(); ++i) {
        if (params[i].name == key)
            return int(i);
    }
    return -1;
}

} // namespace orvex::server
