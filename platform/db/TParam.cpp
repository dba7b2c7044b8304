/*
 * Keeps one parameter's value, its type and whether it has been bound. Every setter goes through
 * Set, which marks the parameter bound. Clear only nulls the value, so a parameter that was bound
 * stays bound and is then sent as a typed null. Conversion to the declared type happens late, in
 * BindValue, when the query binds the statement.
 */
#include "platform/db/TParam.h"

#include "platform/db/Variants.h"

void TParam::Set(TFieldType type, const QVariant &value)
{
    m_type = type;
    m_value = value;
    m_bound = true;
}

void TParam::SetDataType(TFieldType type)
{
    m_type = type;
    // Only a real type binds: setting ftUnknown leaves an unbound parameter unbound.
    if (type != ftUnknown)
        m_bound = true;
}

void TParam::SetValue(const QVariant &value)
{
    // A null keeps the earlier type, so a date parameter set to null still binds as a null
    // date-time.
    if (VarIsNull(value)) {
        Set(m_type, QVariant());
        return;
    }
    const TFieldType type = FieldTypeFromMetaType(value.metaType().id());
    // Values of types with no field type are kept as they are, typed as strings, and converted
    // with VarAsString only in BindValue.
    Set(type == ftUnknown ? ftString : type, value);
}

bool TParam::IsNull() const
{
    return VarIsNull(m_value);
}

void TParam::Clear()
{
    m_value = QVariant();
}

void TParam::SetAsFloat(double value) { Set(ftFloat, value); }
void TParam::SetAsInteger(int value) { Set(ftInteger, value); }
void TParam::SetAsString(const QString &value) { Set(ftString, value); }

void TParam::SetAsDate(const QDate &value)
{
    // An invalid date is stored as null but keeps the ftDate type.
    Set(ftDate, value.isValid() ? QVariant(value) : QVariant());
}

void TParam::SetAsDateTime(const QDateTime &value)
{
    Set(ftDateTime, value.isValid() ? QVariant(value) : QVariant());
}

double TParam::AsFloat() const { return VarAsFloat(m_value); }
int TParam::AsInteger() const { return VarAsInteger(m_value); }
QString TParam::AsString() const { return VarAsString(m_value); }
QDateTime TParam::AsDateTime() const { return VarAsDateTime(m_value); }

QVariant TParam::BindValue() const
{
    // A parameter never given a type binds as a string.
    const TFieldType type = m_type == ftUnknown ? ftString : m_type;
    if (IsNull()) {
        // A null date carries the date-time type, like non-null dates, which also travel as
        // date-times.
        const TFieldType nullType = type == ftDate ? ftDateTime : type;
        return QVariant(MetaTypeOfFieldType(nullType));
    }
    switch (type) {
    case ftString: return VarAsString(m_value);
    case ftInteger: return VarAsLargeInt(m_value);
    case ftFloat: return VarAsFloat(m_value);
    // The time part is dropped: a value at 14:30 binds as the same day at 00:00.
    case ftDate: return QDateTime(VarAsDateTime(m_value).date(), QTime(0, 0));
    case ftDateTime: return VarAsDateTime(m_value);
    case ftBlob: return VarAsBytes(m_value);
    case ftUnknown: break;
    }
    return m_value;
}
