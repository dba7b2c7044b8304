/*
 * Setters of a grid column: each one stores its value and emits SettingsChanged, even when the
 * value is unchanged, and the owning grid answers with a model reset.
 */
#include "platform/ui/TcxGridColumn.h"

// The index never changes; the grid passes the column's position in its list.
TcxGridColumn::TcxGridColumn(const QString &name, int index, QObject *grid)
    : QObject(grid), m_index(index)
{
    setObjectName(name);
}

void TcxGridColumn::SetCaption(const QString &caption)
{
    m_caption = caption;
    emit SettingsChanged();
}

void TcxGridColumn::SetFieldName(const QString &fieldName)
{
    m_fieldName = fieldName;
    emit SettingsChanged();
}

void TcxGridColumn::SetWidth(int width)
{
    m_width = width;
    emit SettingsChanged();
}

void TcxGridColumn::SetMinWidth(int width)
{
    m_minWidth = width;
    emit SettingsChanged();
}

void TcxGridColumn::SetVisible(bool visible)
{
    m_visible = visible;
    emit SettingsChanged();
}

void TcxGridColumn::SetHeaderAlignment(Qt::Alignment alignment)
{
    m_headerAlignment = alignment;
    emit SettingsChanged();
}

// Nothing here turns a check-box column back into a plain one; the model compares cell values
// against these two values.
void TcxGridColumn::SetCheckBox(const QVariant &checkedValue, const QVariant &uncheckedValue)
{
    m_checkBox = true;
    m_checked = checkedValue;
    m_unchecked = uncheckedValue;
    emit SettingsChanged();
}
