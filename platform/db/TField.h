#pragma once

#include "platform/db/TFieldType.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

class TQuery;

// The display settings of a field that the query remembers by field name,
// so that they survive closing and reopening the query.
struct TFieldSettings
{
    QString DisplayLabel;
    QString DisplayFormat;
    bool Visible = true;
};

// One column of an open query. Its value is the column's value in the
// query's current row; a field of an empty query reads as null.
class TField
{
public:
    TField(TQuery *query, int index, QString fieldName, TFieldType type);

    const QString &FieldName() const { return m_name; }
    int Index() const { return m_index; }
    TFieldType DataType() const { return m_type; }
    TQuery *DataSet() const { return m_query; }

    // The title a grid shows; empty until set, DisplayName() falls back to
    // the field name.
    const QString &DisplayLabel() const { return m_settings.DisplayLabel; }
    void SetDisplayLabel(const QString &label);
    QString DisplayName() const;

    // A picture for FormatFloat (numbers) or FormatDateTime (dates).
    const QString &DisplayFormat() const { return m_settings.DisplayFormat; }
    void SetDisplayFormat(const QString &format);

    bool Visible() const { return m_settings.Visible; }
    void SetVisible(bool visible);

    bool IsNull() const;
    QVariant AsVariant() const;
    QString AsString() const;
    double AsFloat() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    // The current value as a grid or a report shows it (display format applied).
    QString DisplayText() const;
    // Any value of this column as a grid shows it.
    QString DisplayTextOf(const QVariant &value) const;

    // Set by the query when the driver gives no column type and the first
    // row shows it.
    void SetDataType(TFieldType type) { m_type = type; }

    const TFieldSettings &Settings() const { return m_settings; }
    void SetSettings(const TFieldSettings &settings) { m_settings = settings; }

private:
    void Changed();

    TQuery *m_query;
    int m_index;
    QString m_name;
    TFieldType m_type;
    TFieldSettings m_settings;
};
