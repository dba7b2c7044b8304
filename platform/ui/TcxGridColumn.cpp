#include "platform/ui/TcxGridColumn.h"
#include "platform/ui/TcxGrid.h"

TcxGridColumn::TcxGridColumn(const QString &name, TcxGrid *grid)
    : QObject(grid), m_grid(grid)
{
    setObjectName(name);
}

int TcxGridColumn::Index() const
{
    return int(m_grid->Columns().indexOf(const_cast<TcxGridColumn *>(this)));
}

void TcxGridColumn::Changed()
{
    m_grid->ColumnChanged(this);
}

void TcxGridColumn::SetCaption(const QString &caption)
{
    m_caption = caption;
    Changed();
}

void TcxGridColumn::SetFieldName(const QString &fieldName)
{
    m_fieldName = fieldName;
    Changed();
}

void TcxGridColumn::SetWidth(int width)
{
    m_width = width;
    Changed();
}

void TcxGridColumn::SetMinWidth(int width)
{
    m_minWidth = width;
    Changed();
}

void TcxGridColumn::SetVisible(bool visible)
{
    m_visible = visible;
    Changed();
}

void TcxGridColumn::SetHeaderAlignment(Qt::Alignment alignment)
{
    m_headerAlignment = alignment;
    Changed();
}

void TcxGridColumn::SetCheckBox(const QVariant &checkedValue, const QVariant &uncheckedValue)
{
    m_checkBox = true;
    m_checked = checkedValue;
    m_unchecked = uncheckedValue;
    Changed();
}
