/*
 * Converts QVariant field values into text, numbers, date-times and bytes according to the value's
 * meta type. Native numbers and dates convert directly. Text goes through parsers that try the
 * server's fixed forms before the user's locale forms, and nulls give empty results. A value that
 * no branch accepts ends in ConvertError, which throws EConvertError. VarAsInteger narrows
 * VarAsLargeInt, and VarDisplayText picks a formatter by the value's type or, for text, by the
 * field's declared type.
 */
#include "platform/db/Variants.h"

#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/core/MetaTypes.h"

#include <cmath>
#include <limits>

namespace {

// A bool reads as the number 0 or 1.
bool IsIntegral(int id)
{
    return IsIntegerTypeId(id) || id == QMetaType::Bool;
}

[[noreturn]] void ConvertError(const QVariant &value, const char *what)
{
    // The message holds the value as text and the description the caller passes.
    throw EConvertError(QStringLiteral("'%1' não é %2 válido")
                            .arg(value.toString(), QString::fromUtf8(what)));
}

// Numbers stored as text: the server's own form ("1234.5") first, then the
// user's form ("1.234,5" in pt_BR).
bool TextToFloat(const QString &text, double &out)
{
    bool ok = false;
    out = text.trimmed().toDouble(&ok);
    if (ok)
        return true;
    return TryStrToFloat(text, out);
}

bool TextToDateTime(const QString &text, QDateTime &out)
{
    const QString t = text.trimmed();
    // Forms are tried in order: ISO with optional milliseconds, then "yyyy-MM-dd HH:mm:ss", then
    // an ISO date alone at midnight, then the user's short date.
    out = QDateTime::fromString(t, Qt::ISODateWithMs);
    if (out.isValid())
        return true;
    out = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (out.isValid())
        return true;
    const QDate isoDate = QDate::fromString(t, Qt::ISODate);
    if (isoDate.isValid()) {
        out = QDateTime(isoDate, QTime(0, 0));
        return true;
    }
    // The user's form: a short date, optionally followed by a time.
    const int space = int(t.indexOf(QLatin1Char(' ')));
    QDate date;
    if (!TryStrToDate(space < 0 ? t : t.left(space), date))
        return false;
    QTime time(0, 0);
    if (space >= 0) {
        const QString timeText = t.mid(space + 1).trimmed();
        time = QTime::fromString(timeText, QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(timeText, QStringLiteral("H:mm"));
        if (!time.isValid())
            return false;
    }
    out = QDateTime(date, time);
    return true;
}

} // namespace

bool VarIsNull(const QVariant &value)
{
    // Both an invalid QVariant and a typed one holding null count as null.
    return !value.isValid() || value.isNull();
}

QString VarAsString(const QVariant &value)
{
    if (VarIsNull(value))
        return QString();
    const int id = value.metaType().id();
    if (IsFloatTypeId(id))
        return FloatToStr(value.toDouble());
    if (id == QMetaType::QDate)
        return DateToStr(value.toDate());
    if (id == QMetaType::QDateTime)
        return DateTimeToStr(value.toDateTime());
    if (id == QMetaType::QByteArray)
        return QString::fromLatin1(value.toByteArray());
    // Booleans become "1" and "0", matching their numeric reading.
    if (id == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    return value.toString();
}

double VarAsFloat(const QVariant &value)
{
    if (VarIsNull(value))
        return 0.0;
    const int id = value.metaType().id();
    if (IsFloatTypeId(id) || IsIntegral(id))
        return value.toDouble();
    if (id == QMetaType::QDate || id == QMetaType::QDateTime)
        return DateTimeToDays(VarAsDateTime(value));
    if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        double d = 0;
        if (TextToFloat(value.toString(), d))
            return d;
    }
    // Also reached by text that neither parser reads, and by any other type.
    ConvertError(value, "um número");
}

qint64 VarAsLargeInt(const QVariant &value)
{
    if (VarIsNull(value))
        return 0;
    const int id = value.metaType().id();
    if (IsIntegral(id))
        return value.toLongLong();
    if (IsFloatTypeId(id)) {
        // Rounds to the nearest whole number, with halves away from zero: 2.5 gives 3.
        const double d = std::round(value.toDouble());
        // The bound stays below qint64's maximum of about 9.22e18, so the cast cannot overflow.
        // Infinity and NaN fail here.
        if (std::isfinite(d) && std::fabs(d) < 9.2e18)
            return qint64(d);
    } else if (id == QMetaType::QString || id == QMetaType::QByteArray) {
        bool ok = false;
        const qint64 n = value.toString().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        // Whole numbers that a numeric column delivered as text ("12.0").
        double d = 0;
        // "12.0" fails toLongLong but reads here as 12.0 and returns 12. "12.5" is rejected
        // because it is not whole.
        if (TextToFloat(value.toString(), d) && std::isfinite(d) && d == std::floor(d)
            && std::fabs(d) < 9.2e18)
            return qint64(d);
    }
    ConvertError(value, "um número inteiro");
}

int VarAsInteger(const QVariant &value)
{
    const qint64 n = VarAsLargeInt(value);
    // 3000000000 fits in qint64 but exceeds int's range, so it throws.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        ConvertError(value, "um número inteiro");
    return int(n);
}

QDateTime VarAsDateTime(const QVariant &value)
{
    if (VarIsNull(value))
        return QDateTime();
    const int id = value.metaType().id();
    if (id == QMetaType::QDateTime)
        return value.toDateTime();
    if (id == QMetaType::QDate)
        return QDateTime(value.toDate(), QTime(0, 0));
    // Numbers are read as a day count, the reverse of how VarAsFloat reads dates.
    if (IsFloatTypeId(id) || IsIntegral(id))
        return DaysToDateTime(value.toDouble());
    // Only QString is parsed; a QByteArray reaches no branch here and throws.
    if (id == QMetaType::QString) {
        QDateTime dt;
        if (TextToDateTime(value.toString(), dt))
            return dt;
    }
    ConvertError(value, "uma data");
}

QByteArray VarAsBytes(const QVariant &value)
{
    if (VarIsNull(value))
        return QByteArray();
    if (value.metaType().id() == QMetaType::QByteArray)
        return value.toByteArray();
    // Any other value is first converted to text, then encoded as UTF-8.
    return VarAsString(value).toUtf8();
}

QString VarDisplayText(const QVariant &value, TFieldType type, const QString &displayFormat)
{
    if (VarIsNull(value))
        return QString();
    if (displayFormat.isEmpty())
        return VarAsString(value);
    const int id = value.metaType().id();
    const bool numeric = IsFloatTypeId(id) || IsIntegral(id);
    // Native numbers always format as numbers. Text does so only when the field is declared float
    // or integer and the text parses.
    if (numeric || type == ftFloat || type == ftInteger) {
        double d = 0;
        if (numeric)
            d = value.toDouble();
        else if (!TextToFloat(value.toString(), d))
            return VarAsString(value);
        return FormatFloat(displayFormat, d);
    }
    if (id == QMetaType::QDate || id == QMetaType::QDateTime || type == ftDate
        || type == ftDateTime) {
        QDateTime dt;
        if (id == QMetaType::QDate || id == QMetaType::QDateTime)
            dt = VarAsDateTime(value);
        else if (!TextToDateTime(value.toString(), dt))
            return VarAsString(value);
        return FormatDateTime(displayFormat, dt);
    }
    return VarAsString(value);
}
