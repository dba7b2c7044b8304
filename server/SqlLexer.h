#pragma once

#include <QString>
#include <vector>

namespace orvex::server {

// One token of a statement. Comments are dropped; string literals keep their
// text without the quotes (doubled quotes undone); quoted identifiers keep
// their exact case.
struct SqlToken
{
    enum Kind { End, Ident, QuotedIdent, String, Number, Param, Symbol };
    Kind kind = End;
    QString text;  // identifier as written, literal value, symbol, parameter name
    int begin = 0; // offset in the statement text
    int end = 0;

    bool isWord(const char *upperWord) const; // an unquoted identifier, any case
    bool isSymbol(const char *symbol) const { return kind == Symbol && text == QLatin1String(symbol); }
};

// Splits a statement into tokens. Parameters are ":name", ":1" and "?"
// (numbered in order as "1", "2"...). Throws SqlError on an unterminated
// literal or comment.
std::vector<SqlToken> tokenizeSql(const QString &text);

} // namespace orvex::server
