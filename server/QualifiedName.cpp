/*
 * Turns a table name given as text into an owner and a table by running it through the SQL lexer.
 * Only one identifier, or two joined by a dot, is accepted, and any other shape gives an empty,
 * invalid result.
 */
#include "server/QualifiedName.h"

#include "server/SqlError.h"
#include "server/SqlLexer.h"

#include <QStringList>

namespace orvex::server {

QualifiedName QualifiedName::parse(const QString &text)
{
    std::vector<SqlToken> tokens;
    try {
        tokens = tokenizeSql(text);
    } catch (const SqlError &) {
        return {}; // an unclosed quote
    }
    // name, or name . name: the lexer ends the list with an End token.
    const size_t count = tokens.size() - 1;
    // Example: "a.b" lexes to a, the dot, b and End, so count is 3, while "a.b.c" gives 5 and is
    // refused.
    if (count != 1 && count != 3)
        return {};
    QStringList parts;
    for (size_t i = 0; i < count; ++i) {
        const SqlToken &t = tokens[i];
        if (i == 1) {
            if (!t.isSymbol("."))
                return {};
            continue;
        }
        if (t.kind == SqlToken::QuotedIdent)
            parts << t.text;
        else if (t.kind == SqlToken::Ident)
            parts << t.text.toUpper();
        else
            return {};
    }
    QualifiedName n;
    n.valid = true;
    // The last part is always the table, and only the three-token form leaves an owner before it.
    n.table = parts.takeLast();
    if (!parts.isEmpty())
        n.owner = parts.front();
    return n;
}

} // namespace orvex::server
