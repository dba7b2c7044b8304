#include "platform/report/TppDataPipeline.h"

#include "platform/core/Formats.h"
#include "platform/core/MetaTypes.h"

TppDataPipeline::TppDataPipeline(QObject *parent) : QObject(parent) {}
TppDataPipeline::~TppDataPipeline() = default;

QString TppDataPipeline::FieldText(const QString &fieldName, const QString &displayFormat)
{
    return FormatValue(FieldValue(fieldName), displayFormat);
}

QString TppDataPipeline::FormatValue(const QVariant &value, const QString &displayFormat)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (IsNumberTypeId(value.typeId()))
        return displayFormat.isEmpty() ? FloatToStr(value.toDouble()) : FormatFloat(displayFormat, value.toDouble());
    switch (value.typeId()) {
    case QMetaType::QDate:
        if (displayFormat.isEmpty())
            return DateToStr(value.toDate());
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
