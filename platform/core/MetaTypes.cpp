/*
 * Sorts Qt meta type ids into integer, floating-point or either. Every id outside the listed
 * cases, bool and the char types among them, counts as neither.
 */
#include "platform/core/MetaTypes.h"

#include <QMetaType>

bool IsIntegerTypeId(int typeId)
{
    switch (typeId) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool IsFloatTypeId(int typeId)
{
    return typeId == QMetaType::Double || typeId == QMetaType::Float;
}

bool IsNumberTypeId(int typeId)
{
    return IsIntegerTypeId(typeId) || IsFloatTypeId(typeId);
}
