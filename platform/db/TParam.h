#pragma once

#include "platform/db/TFieldType.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

// One named parameter of a query (":name" in the statement). A parameter is
// bound once any setter has given it a value (a null value included); a
// statement run with a parameter that was never bound fails.
class TParam
{
public:
    explicit TParam(QString name) : m_name(std::move(name)) {}

    const QString &Name() const { return m_name; }

    TFieldType DataType() const { return m_type; }
    // Sets the type; the value is converted to it when it is sent.
    void SetDataType(TFieldType type);

    const QVariant &Value() const { return m_value; }
    // Takes the value as it is; the type follows the value's unless the
    // value is null (a null keeps the type).
    void SetValue(const QVariant &value);
    bool IsNull() const;
    // Makes the value null, keeping the type (it is sent as a typed null).
    void Clear();
    bool Bound() const { return m_bound; }

    void SetAsFloat(double value);
    void SetAsInteger(int value);
    void SetAsString(const QString &value);
    void SetAsDate(const QDate &value);
    void SetAsDateTime(const QDateTime &value);

    double AsFloat() const;
    int AsInteger() const;
    QString AsString() const;
    QDateTime AsDateTime() const;

    // The value as handed to the driver: converted to the parameter's type,
    // a null carrying that type. Dates travel as date-times at midnight.
    QVariant BindValue() const;

private:
    void Set(TFieldType type, const QVariant &value);

    QString m_name;
    TFieldType m_type = ftUnknown;
    QVariant m_value;
    bool m_bound = false;
};
