/*
 * Converts between Qt value types and TFieldType in both directions. FieldTypeFromMetaType types
 * query columns from the driver, or from the first row's values, and types parameters from the
 * values they are given. MetaTypeOfFieldType supplies the type a parameter's typed null is built
 * with.
 */
#include "platform/db/TFieldType.h"

#include "platform/core/MetaTypes.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

TFieldType FieldTypeFromMetaType(int metaTypeId)
{
    // A bool is an integer field (0 or 1), as databases store it.
    if (IsIntegerTypeId(metaTypeId) || metaTypeId == QMetaType::Bool)
        return ftInteger;
    if (IsFloatTypeId(metaTypeId))
        return ftFloat;
    switch (metaTypeId) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return ftString;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    default:
        // Any other type, such as QTime, has no field type; callers fall back (a parameter to
        // string, a column to the type of its first value).
        return ftUnknown;
    }
}

QMetaType MetaTypeOfFieldType(TFieldType type)
{
    switch (type) {
    case ftString: return QMetaType::fromType<QString>();
    // Integers travel as qlonglong, so a 64-bit value is not cut to int.
    case ftInteger: return QMetaType::fromType<qlonglong>();
    case ftFloat: return QMetaType::fromType<double>();
    case ftDate: return QMetaType::fromType<QDate>();
    case ftDateTime: return QMetaType::fromType<QDateTime>();
    case ftBlob: return QMetaType::fromType<QByteArray>();
    case ftUnknown: break;
    }
    // ftUnknown yields an invalid QMetaType, so a null built from it carries no type.
    return QMetaType();
}
