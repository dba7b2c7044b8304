#include "server/QualifiedName.h"

#include <QStringList>

namespace orvex::server {

namespace {

// One part of a dotted name from position pos; false on an unclosed quote
// or an empty part.
bool readPart(const QString &text, qsizetype &pos, QString &part)
{
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    if (pos < text.size() && text.at(pos) == QLatin1Char('"')) {
        ++pos;
        for (;;) {
            if (pos >= text.size())
                return false;
            if (text.at(pos) == QLatin1Char('"')) {
                if (pos + 1 < text.size() && text.at(pos + 1) == QLatin1Char('"')) {
                    part += QLatin1Char('"');
                    pos += 2;
                    continue;
                }
                ++pos;
                break;
            }
            part += text.at(pos++);
        }
    } else {
        const qsizetype start = pos;
        while (pos < text.size() && text.at(pos) != QLatin1Char('.'))
            ++pos;
        part = text.mid(start, pos - start).trimmed().toUpper();
    }
    while (pos < text.size() && text.at(pos).isSpace())
        ++pos;
    return !part.isEmpty();
}

} // namespace

QualifiedName QualifiedName::parse(const QString &text)
{
    QStringList parts;
    qsizetype pos = 0;
    for (;;) {
        QString part;
        if (!readPart(text, pos, part))
            return {};
        parts << part;
        if (pos >= text.size())
            break;
        if (text.at(pos) != QLatin1Char('.') || parts.size() == 2)
            return {};
        ++pos;
    }
    QualifiedName n;
    n.valid = true;
    n.table = parts.takeLast();
    if (!parts.isEmpty())
        n.owner = parts.front();
    return n;
}

} // namespace orvex::server
