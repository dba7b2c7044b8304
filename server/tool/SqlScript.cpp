/*
 * Splits a script fed one line at a time into statements, keeping a lexical state (code, quote,
 * quoted name, block comment) that carries from one line to the next. addLine runs scan on each
 * line to update that state and to find where the line's code ends and whether it ends in ";".
 * startsBlock decides whether the gathered text is a block that only a lone "/" ends. take joins
 * the gathered lines and resets the state.
 */
#include "server/tool/SqlScript.h"

namespace orvex::tool {

std::optional<ScriptStatement> SqlScript::addLine(const QString &line)
{
    // Counted before any line is skipped, so start lines stay 1-based and match the script.
    ++m_lineNumber;
    const bool open = !m_lines.isEmpty();
    // Only in code: inside an open quote or comment, a "/" line is part of the text.
    if (m_lex == Lex::Code && line.trimmed() == QLatin1String("/")) {
        // A lone slash runs what is open (a block, or a statement without ";").
        if (!open)
            return std::nullopt;
        return take(QString());
    }
    // Blank and "--" lines are dropped only between statements; inside one they are kept.
    if (!open && m_lex == Lex::Code) {
        const QString trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1String("--")))
            return std::nullopt;
        m_startLine = m_lineNumber;
    }
    bool terminator = false;
    const int last = scan(line, &terminator);
    m_lines << line;
    if (!terminator || m_lex != Lex::Code || startsBlock(m_lines.join(QLatin1Char('\n'))))
        return std::nullopt;
    // Drop the terminating ";" and anything after it (blanks, a comment).
    m_lines.removeLast();
    // For "select 1; -- x", scan returns 8, and left(8) keeps "select 1".
    return take(line.left(last));
}

std::optional<ScriptStatement> SqlScript::finish()
{
    // An unclosed quote or comment must not carry over into a later script.
    m_lex = Lex::Code;
    if (m_lines.isEmpty())
        return std::nullopt;
    return take(QString());
}

std::optional<ScriptStatement> SqlScript::take(QString lastLine)
{
    if (!lastLine.isNull())
        m_lines << lastLine;
    ScriptStatement st;
    st.text = m_lines.join(QLatin1Char('\n')).trimmed();
    st.line = m_startLine;
    m_lines.clear();
    m_lex = Lex::Code;
    // A statement that is nothing but ";" gives empty text and is dropped.
    if (st.text.isEmpty())
        return std::nullopt;
    return st;
}

int SqlScript::scan(const QString &line, bool *codeIsTerminator)
{
    int last = -1;
    bool lastIsTerminator = false;
    const int n = int(line.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        const QChar next = i + 1 < n ? line.at(i + 1) : QChar();
        switch (m_lex) {
        case Lex::Code:
            if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
                // Jumping to n leaves last at the code before the "--".
                i = n; // the rest of the line is a comment
            } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
                m_lex = Lex::BlockComment;
                ++i;
            } else if (c == QLatin1Char('\'')) {
                m_lex = Lex::Quote;
                last = i;
                lastIsTerminator = false;
            } else if (c == QLatin1Char('"')) {
                m_lex = Lex::QuotedName;
                last = i;
                lastIsTerminator = false;
            } else if (!c.isSpace()) {
                last = i;
                lastIsTerminator = c == QLatin1Char(';');
            }
            break;
        case Lex::Quote:
        case Lex::QuotedName: {
            const QChar quote = m_lex == Lex::Quote ? QLatin1Char('\'') : QLatin1Char('"');
            // Every character inside quotes, the closing quote included, counts as code, and none
            // of them is a terminator.
            last = i;
            lastIsTerminator = false;
            if (c == quote) {
                if (next == quote)
                    ++i; // a doubled quote stands for itself
                else
                    m_lex = Lex::Code;
            }
            break;
        }
        case Lex::BlockComment:
            if (c == QLatin1Char('*') && next == QLatin1Char('/')) {
                m_lex = Lex::Code;
                ++i;
            }
            break;
        }
    }
    *codeIsTerminator = lastIsTerminator;
    return last;
}

bool SqlScript::startsBlock(const QString &text)
{
    // The first word, past blanks and comments.
    int i = 0;
    const int n = int(text.size());
    while (i < n) {
        if (text.at(i).isSpace()) {
            ++i;
        } else if (text.mid(i, 2) == QLatin1String("--")) {
            while (i < n && text.at(i) != QLatin1Char('\n'))
                ++i;
        } else if (text.mid(i, 2) == QLatin1String("/*")) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            // An unclosed comment runs to the end of the text.
            i = end < 0 ? n : end + 2;
        } else {
            break;
        }
    }
    int j = i;
    // Letters and "_" only: "BEGIN_X" is one word and not a block, while "begin" matches after
    // toUpper.
    while (j < n && (text.at(j).isLetter() || text.at(j) == QLatin1Char('_')))
        ++j;
    const QString word = text.mid(i, j - i).toUpper();
    return word == QLatin1String("BEGIN") || word == QLatin1String("DECLARE");
}

} // namespace orvex::tool
