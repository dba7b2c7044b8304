/*
 * Maps Oracle types and NUMBER values to the QVariant types that Qt's numerical precision policies
 * ask for. fromText tries an integer parse first and then a double, and passes the result to
 * fromInteger or fromReal. Under the integer policies, fromReal passes any integral part within
 * qint64 range on to fromInteger, so every integer value ends in the same policy switch.
 */
#include "server/FieldValue.h"

#include "server/OraFormat.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace orvex::server::FieldValue {

namespace {

bool fitsInt(qint64 v)
{
    return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max();
}

// The integral part of v as a qint64, when it has one in range.
bool integralPart(double v, qint64 &out)
{
    if (!std::isfinite(v))
        return false;
    const double t = std::trunc(v);
    // 2^63 is exactly representable; every double below it fits in qint64.
    if (t < -9223372036854775808.0 || t >= 9223372036854775808.0)
        return false;
    out = qint64(t);
    return true;
}

} // namespace

QMetaType fieldType(SqlType type, QSql::NumericalPrecisionPolicy policy)
{
    switch (type) {
    case SqlType::Number:
        switch (policy) {
        case QSql::LowPrecisionInt32: return QMetaType(QMetaType::Int);
        case QSql::LowPrecisionInt64: return QMetaType(QMetaType::LongLong);
        case QSql::HighPrecision: return QMetaType(QMetaType::QString);
        // LowPrecisionDouble, and any other policy value, gives a double.
        default: return QMetaType(QMetaType::Double);
        }
    case SqlType::Date: return QMetaType(QMetaType::QDateTime);
    case SqlType::Blob: return QMetaType(QMetaType::QByteArray);
    default: return QMetaType(QMetaType::QString);
    }
}

QVariant fromInteger(qint64 value, QSql::NumericalPrecisionPolicy policy)
{
    switch (policy) {
    case QSql::LowPrecisionInt32:
        return fitsInt(value) ? QVariant(int(value)) : QVariant(qlonglong(value));
    case QSql::LowPrecisionInt64:
        return QVariant(qlonglong(value));
    case QSql::HighPrecision:
        return QVariant(QString::number(value));
    default:
        return QVariant(double(value));
    }
}

QVariant fromReal(double value, QSql::NumericalPrecisionPolicy policy)
{
    qint64 whole = 0;
    switch (policy) {
    case QSql::LowPrecisionInt32:
    case QSql::LowPrecisionInt64:
        // The fraction is cut toward zero by std::trunc: -2.7 gives -2, and 2.7 gives 2.
        if (integralPart(value, whole))
            return fromInteger(whole, policy);
        // NaN, infinity or a magnitude of 2^63 or more stays a double, even under an integer
        // policy.
        return QVariant(value); // no integer holds it
    case QSql::HighPrecision:
        return QVariant(OraFormat::numberText(value));
    default:
        return QVariant(value);
    }
}

QVariant fromText(const QString &text, QSql::NumericalPrecisionPolicy policy)
{
    const QString t = text.trimmed();
    bool ok = false;
    // QLocale::c() reads with a dot as the decimal point, whatever the user's locale. Integer text
    // goes through fromInteger, so " 007" under HighPrecision becomes "7".
    const qint64 whole = QLocale::c().toLongLong(t, &ok);
    if (ok)
        return fromInteger(whole, policy);
    const double v = QLocale::c().toDouble(t, &ok);
    // Text that is no number comes back untrimmed, exactly as given.
    if (!ok)
        return QVariant(text);
    // Under HighPrecision the trimmed text itself is returned, so "1.50" keeps its trailing zero
    // instead of going through numberText.
    return policy == QSql::HighPrecision ? QVariant(t) : fromReal(v, policy);
}

} // namespace orvex::server::FieldValue
