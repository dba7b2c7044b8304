/*
 * Converts a DATE column's text to a QDateTime, or keeps it as text, and remembers per column the
 * last text and its result, so that a repeat of the same bytes skips the parse.
 */
#include "server/DateTextCache.h"

#include "server/OraFormat.h"

#include <cstring>

namespace orvex::server {

QVariant DateTextCache::value(int column, const char *text, int size)
{
    if (column < 0)
        return QString::fromUtf8(text, size);
    // The memory grows the first time a column is seen. A negative column gets plain text, which
    // is never remembered.
    if (size_t(column) >= m_last.size())
        m_last.resize(size_t(column) + 1);
    Last &last = m_last[size_t(column)];
    if (last.known && last.text.size() == size && std::memcmp(last.text.constData(), text, size_t(size)) == 0)
        return last.value;
    const QString s = QString::fromUtf8(text, size);
    QDateTime d;
    last.value = OraFormat::parseCanonicalDate(s, d) ? QVariant(d) : QVariant(s);
    last.text = QByteArray(text, size);
    last.known = true;
    return last.value;
}

} // namespace orvex::server
