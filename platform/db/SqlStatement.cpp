/*
 * Scans the statement once, left to right, and copies it into m_sql. Quoted text is copied whole,
 * and comments go through AppendComment(). Each ":name" becomes '?': its name is appended to
 * m_occurrences, and to m_names the first time it appears.
 */
#include "platform/db/SqlStatement.h"

namespace {

// isLetterOrNumber() accepts non-ASCII letters too. ":a.b" is the parameter "a" followed by the
// text ".b".
bool IsNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$')
        || c == QLatin1Char('#');
}

// Index just past the end of the quoted text that starts at 'start' with the
// quote character q (a doubled quote inside stays inside).
int SkipQuoted(const QString &s, int start, QChar q)
{
    // An unterminated quote returns n, so the rest of the text is copied unchanged. Trace on
    // "'it''s' x" from 0: the quotes at 3 and 4 are skipped as a pair, the quote at 6 closes, and
    // the result is 7.
    const int n = int(s.size());
    int i = start + 1;
    while (i < n) {
        if (s.at(i) == q) {
            if (i + 1 < n && s.at(i + 1) == q) {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
    return n;
}

} // namespace

void SqlStatement::AppendComment(QStringView comment)
{
    // Qt's drivers look for placeholders and quotes without knowing about
    // comments; blank those characters so that a comment cannot shift the
    // parameters. Optimizer hints ("/*+", "--+") go through unchanged.
    if (comment.size() > 2 && comment.at(2) == QLatin1Char('+')) {
        m_sql += comment;
        return;
    }
    for (QChar c : comment) {
        const bool special = c == QLatin1Char(':') || c == QLatin1Char('?')
            || c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`');
        // Each special character becomes one blank, so the length is kept: "-- a:b" becomes "-- a
        // b".
        m_sql += special ? QLatin1Char(' ') : c;
    }
}

SqlStatement::SqlStatement(const QString &sql)
{
    const int n = int(sql.size());
    m_sql.reserve(n);
    int i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        // At the last character next is a null QChar, so a final ':' is copied as text.
        const QChar next = i + 1 < n ? sql.at(i + 1) : QChar();
        int end = i + 1;
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            end = SkipQuoted(sql, i, c);
        } else if (c == QLatin1Char('-') && next == QLatin1Char('-')) {
            // The comment stops before the '\n', which is then copied as ordinary text.
            end = int(sql.indexOf(QLatin1Char('\n'), i));
            end = end < 0 ? n : end;
            AppendComment(QStringView(sql).mid(i, end - i));
            i = end;
            continue;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            end = int(sql.indexOf(QLatin1String("*/"), i + 2));
            // An unterminated block comment runs to the end of the text.
            end = end < 0 ? n : end + 2;
            AppendComment(QStringView(sql).mid(i, end - i));
            i = end;
            continue;
        } else if (c == QLatin1Char(':') && next == QLatin1Char(':')) {
            // Both colons are copied together, so in "x::int" the second colon does not start a
            // parameter. ":=" falls to the default, because '=' is not a name character.
            end = i + 2;
        } else if (c == QLatin1Char(':') && IsNameChar(next)) {
            end = i + 1;
            while (end < n && IsNameChar(sql.at(end)))
                ++end;
            const QString name = sql.mid(i + 1, end - i - 1);
            bool known = false;
            // Trace: ":Id ... :ID" gives Names ["Id"] and Occurrences ["Id", "Id"], because a
            // repeat takes the first spelling.
            for (const QString &existing : std::as_const(m_names)) {
                if (existing.compare(name, Qt::CaseInsensitive) == 0) {
                    m_occurrences.append(existing);
                    known = true;
                    break;
                }
            }
            if (!known) {
                m_names.append(name);
                m_occurrences.append(name);
            }
            m_sql += QLatin1Char('?');
            i = end;
            continue;
        }
        // Outside the cases above end is i + 1, so one character is copied; after a quote the
        // whole quoted span is copied.
        m_sql += QStringView(sql).mid(i, end - i);
        i = end;
    }
}
