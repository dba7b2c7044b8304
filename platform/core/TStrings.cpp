/*
 * Every change to the list checks its index first, then runs Changing(), edits m_lines and runs
 * Changed(), so an OnChanging hook that throws leaves the list as it was. Searches by line, by
 * part of a line and by name ignore case. "KEY=value" access always splits at the first '='.
 * SetText() builds the whole new list first and hands it to Assign(), so each hook runs once.
 */
#include "platform/core/TStrings.h"

#include "platform/core/Exception.h"

namespace {

// "PORT=1521" gives "PORT", "=x" gives an empty name, and a line with no '=' is its own name.
QString NamePart(const QString &line)
{
    const int eq = int(line.indexOf(QLatin1Char('=')));
    return eq < 0 ? line : line.left(eq);
}

} // namespace

TStrings::TStrings(const QStringList &lines) : m_lines(lines) {}

TStrings::TStrings(const TStrings &other) : m_lines(other.m_lines) {}

TStrings &TStrings::operator=(const TStrings &other)
{
    // Without this check a self-assignment would still run both hooks, and a hook that refuses
    // changes (a connected TDatabase) would throw.
    if (this != &other)
        Assign(other);
    return *this;
}

void TStrings::Changing()
{
    if (OnChanging)
        OnChanging();
}

void TStrings::Changed()
{
    if (OnChange)
        OnChange();
}

// The valid range is 0 to limit - 1. It is checked before any hook runs, so a bad index never
// reaches OnChanging.
void TStrings::CheckIndex(int i, int limit) const
{
    if (i < 0 || i >= limit)
        throw Exception(QStringLiteral("Índice de lista fora dos limites (%1)").arg(i));
}

const QString &TStrings::Strings(int i) const
{
    CheckIndex(i, Count());
    return m_lines.at(i);
}

void TStrings::SetStrings(int i, const QString &line)
{
    CheckIndex(i, Count());
    Changing();
    m_lines[i] = line;
    Changed();
}

int TStrings::Add(const QString &line)
{
    Changing();
    m_lines.append(line);
    Changed();
    return Count() - 1;
}

void TStrings::Insert(int i, const QString &line)
{
    // The limit of Count() + 1 lets i equal Count(), which appends: on 3 lines Insert(3, ...) is
    // accepted and Insert(4, ...) throws.
    CheckIndex(i, Count() + 1);
    Changing();
    m_lines.insert(i, line);
    Changed();
}

void TStrings::Delete(int i)
{
    CheckIndex(i, Count());
    Changing();
    m_lines.removeAt(i);
    Changed();
}

void TStrings::Clear()
{
    // An empty list returns before the hooks, so clearing it succeeds even when OnChanging would
    // refuse.
    if (m_lines.isEmpty())
        return;
    Changing();
    m_lines.clear();
    Changed();
}

void TStrings::Assign(const TStrings &other)
{
    Assign(other.m_lines);
}

void TStrings::Assign(const QStringList &lines)
{
    // The hooks run even when the new lines equal the old ones.
    Changing();
    m_lines = lines;
    Changed();
}

int TStrings::IndexOf(const QString &s) const
{
    for (int i = 0; i < Count(); ++i)
        if (m_lines.at(i).compare(s, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TStrings::IndexOfContaining(const QString &part, int from) const
{
    // A negative 'from' is treated as 0.
    for (int i = qMax(from, 0); i < Count(); ++i)
        if (m_lines.at(i).contains(part, Qt::CaseInsensitive))
            return i;
    return -1;
}

QString TStrings::Text() const
{
    QString text;
    for (const QString &line : m_lines) {
        text += line;
        // The last line gets "\r\n" too, and an empty list gives empty text.
        text += QLatin1String("\r\n");
    }
    return text;
}

void TStrings::SetText(const QString &text)
{
    QStringList lines;
    const int n = int(text.size());
    int start = 0;
    // Trace: "a\r\nb\n\nc" gives "a", "b", "", "c", and "a\n" gives only "a".
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines.append(text.mid(start, i - start));
        // A CR followed by an LF is one break, so CR LF does not produce an extra empty line.
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start));
    Assign(lines);
}

QString TStrings::Join(const QString &separator) const
{
    return m_lines.join(separator);
}

QString TStrings::Names(int i) const
{
    return NamePart(Strings(i));
}

QString TStrings::ValueFromIndex(int i) const
{
    const QString &line = Strings(i);
    const int eq = int(line.indexOf(QLatin1Char('=')));
    // "A=" gives an empty value and "A=b=c" gives "b=c".
    return eq < 0 ? QString() : line.mid(eq + 1);
}

int TStrings::IndexOfName(const QString &name) const
{
    // Lines without '=' are skipped, so a bare line "PORT" does not match the name "PORT" even
    // though Names() returns "PORT" for it.
    for (int i = 0; i < Count(); ++i)
        if (NamePart(m_lines.at(i)).compare(name, Qt::CaseInsensitive) == 0
            && m_lines.at(i).contains(QLatin1Char('=')))
            return i;
    return -1;
}

QString TStrings::Values(const QString &name) const
{
    const int i = IndexOfName(name);
    return i < 0 ? QString() : ValueFromIndex(i);
}

void TStrings::SetValues(const QString &name, const QString &value)
{
    const int i = IndexOfName(name);
    // Delete, Add and SetStrings all go through the hooks, so a refused change throws from here.
    if (value.isEmpty()) {
        if (i >= 0)
            Delete(i);
    } else if (i < 0) {
        Add(name + QLatin1Char('=') + value);
    } else {
        // The whole line is rewritten, so the name takes the spelling passed in.
        SetStrings(i, name + QLatin1Char('=') + value);
    }
}
