#pragma once

#include "platform/db/TQueryRowsModel.h"

#include <QHash>
#include <QList>

// A column of a TMarkGrid: which query field it shows (by index), its
// title, whether it is shown, and whether it is the check-box column of the
// row marks.
struct TMarkGridColumn
{
    QString Name;
    QString Caption;
    int Field = -1; // query field index, -1 for none
    bool Visible = true;
    bool CheckBox = false;
    int MinWidth = 0;
    Qt::Alignment HeaderAlignment = Qt::AlignLeft | Qt::AlignVCenter;
};

// The model behind a TMarkGrid: a fixed list of columns over an open
// TQuery, rows shown as the view asks for them (TQueryRowsModel: a large
// result is read only as far as the grid shows it), and the marks of the
// check-box column. Errors while reading rows go to the application's
// exception handling.
//
// A row's mark starts as the query's value of the check-box column's field
// (1 marked, 0 not; null counts as 0) and can be changed here. Changed marks
// live in this model only, never in the query or the database, and are
// dropped whenever the query opens or closes again.
class TMarkGridModel : public TQueryRowsModel
{
    Q_OBJECT
public:
    explicit TMarkGridModel(QObject *parent = nullptr);

    QList<TMarkGridColumn> &Columns() { return m_columns; }
    const QList<TMarkGridColumn> &Columns() const { return m_columns; }
    // Call after changing Columns(): titles, bindings and check box.
    void ColumnsChanged();

    // The check-box column, -1 when none.
    int CheckColumn() const;
    // A row's mark, and whether it counts as marked (equal to 1).
    double Mark(int row) const;
    bool Marked(int row) const { return Mark(row) == 1.0; }
    void SetMark(int row, double mark);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    void QueryReset(bool open) override;

private:
    bool FieldAvailable(int field) const;

    QList<TMarkGridColumn> m_columns;
    QHash<int, double> m_marks; // row -> changed mark
};
