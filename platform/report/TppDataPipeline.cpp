/*
 * Holds what every pipeline shares: a name-to-column lookup that also accepts names in upper case,
 * and the default formatting of values into text that FieldText relies on.
 */
#include "platform/report/TppDataPipeline.h"

#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/core/MetaTypes.h"

TppDataPipeline::TppDataPipeline(QObject *parent) : QObject(parent) {}
TppDataPipeline::~TppDataPipeline() = default;

QHash<QString, int> TppDataPipeline::ColumnIndex(const QStringList &columns)
{
    QHash<QString, int> index;
    for (int i = 0; i < columns.size(); ++i) {
        index.insert(columns[i], i);
        // Both the name as given and its upper-case form map to i. With duplicate names, the later
        // column wins, because QHash::insert replaces.
        index.insert(columns[i].toUpper(), i);
    }
    return index;
}

int TppDataPipeline::Column(const QHash<QString, int> &index, const QString &fieldName) const
{
    auto it = index.constFind(fieldName);
    if (it == index.constEnd())
        it = index.constFind(fieldName.toUpper());
    if (it == index.constEnd())
        throw Exception(QStringLiteral("%1: campo '%2' não encontrado").arg(objectName(), fieldName));
    return it.value();
}

QString TppDataPipeline::FieldText(const QString &fieldName, const QString &displayFormat)
{
    return FormatValue(FieldValue(fieldName), displayFormat);
}

QString TppDataPipeline::FormatValue(const QVariant &value, const QString &displayFormat)
{
    // Invalid and null values both print as an empty string.
    if (!value.isValid() || value.isNull())
        return QString();
    if (IsNumberTypeId(value.typeId()))
        return displayFormat.isEmpty() ? FloatToStr(value.toDouble()) : FormatFloat(displayFormat, value.toDouble());
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (displayFormat.isEmpty())
            return DateToStr(value.toDate());
        // A date is formatted as a date-time at midnight, so that one picture routine serves both
        // types.
        return FormatDateTime(displayFormat, QDateTime(value.toDate(), QTime(0, 0)));
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (displayFormat.isEmpty())
            return dt.time() == QTime(0, 0) ? DateToStr(dt.date()) : DateTimeToStr(dt);
        return FormatDateTime(displayFormat, dt);
    }
    default:
        return value.toString();
    }
}
