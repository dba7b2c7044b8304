#pragma once

#include "platform/db/TFieldType.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

// Conversions of a field or parameter value (a QVariant; a null QVariant is
// a null value) as the access layer reads it. Numbers and dates written as
// text follow DefaultFormatSettings(). Nulls read as "", 0 and an invalid
// date-time. A value that cannot be converted throws EConvertError.
QString VarAsString(const QVariant &value);
double VarAsFloat(const QVariant &value);
int VarAsInteger(const QVariant &value);
qint64 VarAsLargeInt(const QVariant &value);
QDateTime VarAsDateTime(const QVariant &value);
QByteArray VarAsBytes(const QVariant &value);

// The text a grid or a report shows for a value: with a display format,
// numbers go through FormatFloat and dates through FormatDateTime; without
// one, the same text as VarAsString.
QString VarDisplayText(const QVariant &value, TFieldType type, const QString &displayFormat);

// True when the value is null (an invalid or null QVariant).
bool VarIsNull(const QVariant &value);
