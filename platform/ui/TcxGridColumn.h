#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// A column of a TcxGrid: caption, the field it shows (by the field's name in
// the query's result), width, visibility, header alignment and, for a
// check-box column, the values that stand for checked and unchecked. A
// check-box column is the only kind the user can edit; its edits stay in the
// grid (see TcxGrid::SetValue) and never reach the database. The column
// knows nothing of its grid's workings: it tells the grid of a change
// through SettingsChanged.
class TcxGridColumn : public QObject
{
    Q_OBJECT
public:
    // The column at position `index` (counted from 0) of grid, which owns it.
    TcxGridColumn(const QString &name, int index, QObject *grid);

    int Index() const { return m_index; }

    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    QString FieldName() const { return m_fieldName; }
    void SetFieldName(const QString &fieldName);
    // Width in pixels; 0 leaves it to the grid.
    int Width() const { return m_width; }
    void SetWidth(int width);
    int MinWidth() const { return m_minWidth; }
    void SetMinWidth(int width);
    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    Qt::Alignment HeaderAlignment() const { return m_headerAlignment; }
    void SetHeaderAlignment(Qt::Alignment alignment);

    bool CheckBox() const { return m_checkBox; }
    // Makes it an editable check-box column.
    void SetCheckBox(const QVariant &checkedValue = QStringLiteral("1"),
                     const QVariant &uncheckedValue = QStringLiteral("0"));
    QVariant CheckedValue() const { return m_checked; }
    QVariant UncheckedValue() const { return m_unchecked; }

signals:
    // One of the settings above changed.
    void SettingsChanged();

private:
    int m_index;
    QString m_caption;
    QString m_fieldName;
    int m_width = 0;
    int m_minWidth = 0;
    bool m_visible = true;
    Qt::Alignment m_headerAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_checkBox = false;
    QVariant m_checked;
    QVariant m_unchecked;
};
