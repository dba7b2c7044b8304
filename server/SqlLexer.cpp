/*
 * Splits statement text into tokens in one left-to-right pass. Whitespace and both comment forms
 * are skipped. Every other token gets a kind, its processed text and begin/end offsets into the
 * original string, which the parser uses to quote the source in errors and to mark expression
 * spans. The list always ends with an End token at the text's length, so a reader can look ahead
 * past the last real token. Unterminated literals and comments and unknown characters throw
 * SqlError.
 */
#include "server/SqlLexer.h"

#include "server/SqlError.h"

namespace orvex::server {

// Matches unquoted identifiers only, ignoring case: select matches "SELECT", but the same word in
// double quotes never does.
bool SqlToken::isWord(const char *upperWord) const
{
    return kind == Ident && text.compare(QLatin1String(upperWord), Qt::CaseInsensitive) == 0;
}

namespace {

bool isIdentStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

bool isIdentPart(QChar c)
{
    // $ and # may follow the first character of a name but never start it.
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c == QLatin1Char('#');
}

[[noreturn]] void fail(const QString &what)
{
    throw SqlError(QStringLiteral("ORA-00900"), QStringLiteral("invalid SQL statement"), what);
}

} // namespace

std::vector<SqlToken> tokenizeSql(const QString &s)
{
    std::vector<SqlToken> out;
    const int n = int(s.size());
    int i = 0;
    // Counts ? markers over the whole text, so the third ? is "3" whatever named parameters lie
    // between.
    int positional = 0;
    while (i < n) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // A -- comment runs up to the newline, which the next round skips as space; at the end of
        // the text the loop just ends.
        if (c == QLatin1Char('-') && i + 1 < n && s.at(i + 1) == QLatin1Char('-')) {
            while (i < n && s.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && s.at(i + 1) == QLatin1Char('*')) {
            const int close = int(s.indexOf(QLatin1String("*/"), i + 2));
            if (close < 0)
                fail(QStringLiteral("unterminated comment"));
            i = close + 2;
            continue;
        }
        SqlToken t;
        t.begin = i;
        // The literal's text drops the quotes and turns each doubled quote into one: 'it''s' gives
        // it's, and '' gives empty text.
        if (c == QLatin1Char('\'')) {
            QString v;
            ++i;
            for (;;) {
                if (i >= n)
                    throw SqlError(QStringLiteral("ORA-01756"), QStringLiteral("quoted string not properly terminated"));
                if (s.at(i) == QLatin1Char('\'')) {
                    if (i + 1 < n && s.at(i + 1) == QLatin1Char('\'')) {
                        v += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += s.at(i++);
            }
            t.kind = SqlToken::String;
            t.text = v;
        } else if (c == QLatin1Char('"')) {
            // A quoted name ends at the next double quote and keeps its case; a pair of quotes
            // with nothing inside is refused.
            const int close = int(s.indexOf(QLatin1Char('"'), i + 1));
            if (close < 0)
                throw SqlError(QStringLiteral("ORA-01740"), QStringLiteral("missing double quote in identifier"));
            t.kind = SqlToken::QuotedIdent;
            t.text = s.mid(i + 1, close - i - 1);
            if (t.text.isEmpty())
                throw SqlError(QStringLiteral("ORA-01741"), QStringLiteral("illegal zero-length identifier"));
            i = close + 1;
        } else if (c.isDigit() || (c == QLatin1Char('.') && i + 1 < n && s.at(i + 1).isDigit())) {
            int j = i;
            while (j < n && s.at(j).isDigit())
                ++j;
            if (j < n && s.at(j) == QLatin1Char('.')) {
                ++j;
                while (j < n && s.at(j).isDigit())
                    ++j;
            }
            if (j < n && (s.at(j) == QLatin1Char('e') || s.at(j) == QLatin1Char('E'))) {
                int k = j + 1;
                if (k < n && (s.at(k) == QLatin1Char('+') || s.at(k) == QLatin1Char('-')))
                    ++k;
                if (k < n && s.at(k).isDigit()) {
                    while (k < n && s.at(k).isDigit())
                        ++k;
                    j = k;
                }
            }
            t.kind = SqlToken::Number;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (isIdentStart(c)) {
            int j = i + 1;
            while (j < n && isIdentPart(s.at(j)))
                ++j;
            t.kind = SqlToken::Ident;
            t.text = s.mid(i, j - i);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && (isIdentPart(s.at(i + 1)))) {
            int j = i + 1;
            while (j < n && isIdentPart(s.at(j)))
                ++j;
            t.kind = SqlToken::Param;
            t.text = s.mid(i + 1, j - i - 1);
            i = j;
        } else if (c == QLatin1Char('?')) {
            t.kind = SqlToken::Param;
            t.text = QString::number(++positional);
            ++i;
        } else {
            // Two-character operators are tried before falling back to one character, so "<>" and
            // "||" come out as single tokens.
            static const char *const two[] = {"||", "<=", ">=", "<>", "!=", "^=", ":="};
            t.kind = SqlToken::Symbol;
            t.text = QString(c);
            for (const char *op : two) {
                if (i + 1 < n && c == QLatin1Char(op[0]) && s.at(i + 1) == QLatin1Char(op[1])) {
                    t.text = QString::fromLatin1(op);
                    break;
                }
            }
            i += int(t.text.size());
            // A lone character must be one of these; "!" or "^" without "=", or any other stray
            // character, fails.
            static const QString singles = QStringLiteral("(),.;+-*/=<>|@%");
            if (t.text.size() == 1 && !singles.contains(c))
                fail(QStringLiteral("unexpected character '%1'").arg(c));
        }
        t.end = i;
        out.push_back(std::move(t));
    }
    SqlToken end;
    end.begin = end.end = n;
    out.push_back(end);
    return out;
}

} // namespace orvex::server
