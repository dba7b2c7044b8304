/*
 * Gives one column of a query a handle: it holds the owning query, the column index, name, type
 * and display settings, and reads every value through the query's current row rather than keeping
 * one. Each display setter returns early when the value is unchanged; otherwise it reports through
 * Changed, so the query can remember the settings by name and emit FieldsChanged. The typed
 * accessors all convert that same current value with the Var* helpers.
 */
#include "platform/db/TField.h"

#include "platform/db/TQuery.h"
#include "platform/db/Variants.h"

TField::TField(TQuery *query, int index, QString fieldName, TFieldType type)
    : m_query(query), m_index(index), m_name(std::move(fieldName)), m_type(type)
{
}

void TField::Changed()
{
    // The query stores the whole settings under the upper-cased field name. CreateFields and
    // OpenResult reapply them when the query is opened again.
    m_query->FieldSettingsChanged(*this);
}

void TField::SetDisplayLabel(const QString &label)
{
    // Returning early keeps a repeated assignment from emitting FieldsChanged.
    if (label == m_settings.DisplayLabel)
        return;
    m_settings.DisplayLabel = label;
    Changed();
}

QString TField::DisplayName() const
{
    // An empty label falls back to the name: with no label set, a field named CUSTNO shows CUSTNO.
    return m_settings.DisplayLabel.isEmpty() ? m_name : m_settings.DisplayLabel;
}

void TField::SetDisplayFormat(const QString &format)
{
    if (format == m_settings.DisplayFormat)
        return;
    m_settings.DisplayFormat = format;
    Changed();
}

void TField::SetVisible(bool visible)
{
    if (visible == m_settings.Visible)
        return;
    m_settings.Visible = visible;
    Changed();
}

QVariant TField::AsVariant() const
{
    // The query returns a null QVariant when there is no current row (row -1) or the row has been
    // let go, so every As* accessor then converts a null.
    return m_query->CurrentValue(m_index);
}

bool TField::IsNull() const { return VarIsNull(AsVariant()); }
QString TField::AsString() const { return VarAsString(AsVariant()); }
double TField::AsFloat() const { return VarAsFloat(AsVariant()); }
int TField::AsInteger() const { return VarAsInteger(AsVariant()); }
qint64 TField::AsLargeInt() const { return VarAsLargeInt(AsVariant()); }
QDateTime TField::AsDateTime() const { return VarAsDateTime(AsVariant()); }
QByteArray TField::AsBytes() const { return VarAsBytes(AsVariant()); }

QString TField::DisplayText() const
{
    return DisplayTextOf(AsVariant());
}

QString TField::DisplayTextOf(const QVariant &value) const
{
    // Only the column's type and format are used, so a grid can render any cached row, not just
    // the current one.
    return VarDisplayText(value, m_type, m_settings.DisplayFormat);
}
