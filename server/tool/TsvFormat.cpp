/*
 * Turns single query values into the text the sql command prints, choosing a form by the value's
 * type, and joins a row's texts with tabs.
 */
#include "server/tool/TsvFormat.h"

#include <QDateTime>

#include <cmath>

namespace orvex::tool {

namespace {

QString number(double v)
{
    // Whole values below 1e15 print as integers, so 1234.0 gives "1234"; others take 15
    // significant digits, so 24.36 gives "24.36" and 1e20 gives "1e+20".
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Each character is replaced once, so a backslash is never escaped twice: a tab becomes \t and
    // a backslash becomes \\.
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

QString dateTime(const QDateTime &dt)
{
    const QString day = dt.date().toString(QStringLiteral("dd/MM/yyyy"));
    if (dt.time() == QTime(0, 0))
        return day;
    return day + QLatin1Char(' ') + dt.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

QString TsvFormat::value(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return number(value.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return QString::number(value.toLongLong());
    case QMetaType::QDateTime:
        return dateTime(value.toDateTime());
    case QMetaType::QDate:
        // A date is taken as midnight, so it prints as the day alone.
        return dateTime(QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QByteArray:
        return QStringLiteral("<BLOB %1 bytes>").arg(value.toByteArray().size());
    default:
        return escaped(value.toString());
    }
}

QString TsvFormat::row(const QStringList &values)
{
    return values.join(QLatin1Char('\t'));
}

} // namespace orvex::tool
