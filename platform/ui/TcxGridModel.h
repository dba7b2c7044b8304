#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>

class TcxGrid;
class TQuery;

// The table model behind a TcxGrid: one column per grid column, showing the
// query field of that column's name (by name, case-insensitively), one row
// per row of the query (read whole when it opens). Check-box columns can be
// edited; their edits are kept here, over the query's values, until the
// query is opened again.
class TcxGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TcxGridModel(TcxGrid *grid);

    void SetQuery(TQuery *query);
    TQuery *Query() const;

    // A cell's value (an edit made in the grid, else the query's), null when
    // the column has no field.
    QVariant Value(int row, int column) const;
    void SetValue(int row, int column, const QVariant &value);
    // The query field index a grid column shows, -1 for none.
    int FieldIndex(int column) const;

    void Reload();
    void ColumnsChanged();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    bool IsChecked(int row, int column) const;

    TcxGrid *m_grid;
    QPointer<TQuery> m_query;
    QHash<QPair<int, int>, QVariant> m_edits; // (row, field index) -> value
    int m_rows = 0;
};
