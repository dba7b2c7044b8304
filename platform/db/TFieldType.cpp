#include "platform/db/TFieldType.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

TFieldType FieldTypeFromMetaType(int metaTypeId)
{
    switch (metaTypeId) {
    case QMetaType::QString:
    case QMetaType::QChar:
        return ftString;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return ftInteger;
    case QMetaType::Double:
    case QMetaType::Float:
        return ftFloat;
    case QMetaType::QDate:
        return ftDate;
    case QMetaType::QDateTime:
        return ftDateTime;
    case QMetaType::QByteArray:
        return ftBlob;
    default:
        return ftUnknown;
    }
}

QMetaType MetaTypeOfFieldType(TFieldType type)
{
    switch (type) {
    case ftString: return QMetaType::fromType<QString>();
    case ftInteger: return QMetaType::fromType<qlonglong>();
    case ftFloat: return QMetaType::fromType<double>();
    case ftDate: return QMetaType::fromType<QDate>();
    case ftDateTime: return QMetaType::fromType<QDateTime>();
    case ftBlob: return QMetaType::fromType<QByteArray>();
    case ftUnknown: break;
    }
    return QMetaType();
}
