#pragma once

#include "platform/ui/TEvents.h"
#include "platform/ui/TFocusTracker.h"

#include <QPointer>
#include <QTableView>
#include <functional>

class TDBGrid;
class TField;
class TQuery;
class TQueryModel;

// A column of a TDBGrid, as handed to OnTitleClick.
struct TColumn
{
    TDBGrid *Grid = nullptr;
    int Index = -1;

    // The field shown in the column (nullptr when the query is closed).
    TField *Field() const;
    // The name of that field in the query's result ("" when none).
    QString FieldName() const;
    QString Title() const;
};

// A read-only data grid over a TQuery (through TQueryModel): one column per
// visible field of the open query, rows read as the grid scrolls, the grid's
// current row kept in step with the query's. Bold, clickable titles.
//
// The selected column (SelectedIndex) is the current cell's column; the
// forms' Enter as Tab moves it with SelectNextColumn(). Columns can be hidden
// (SetColumnVisible); the columns are rebuilt each time the query opens, so
// hide them after it opens (for example from the query's AfterOpen).
class TDBGrid : public QTableView
{
    Q_OBJECT
public:
    TDBGrid(const QString &name, QWidget *parent = nullptr);
    ~TDBGrid() override;

    void SetQuery(TQuery *query);
    TQuery *Query() const;
    TQueryModel *QueryModel() const { return m_model; }

    // Columns of the grid (hidden ones included).
    int ColumnCount() const;
    TColumn Columns(int index) const { return TColumn{const_cast<TDBGrid *>(this), index}; }
    // The number of columns bound to a field: the same as ColumnCount().
    int FieldCount() const { return ColumnCount(); }
    void SetColumnVisible(int index, bool visible);
    bool ColumnVisible(int index) const;

    // The selected column, -1 when the grid has none; setting it keeps the
    // current row.
    int SelectedIndex() const;
    void SetSelectedIndex(int index);
    // Moves the selected column one to the right, from the last column back
    // to the first (hidden columns are skipped); the row does not change.
    void SelectNextColumn();

    std::function<void(const TColumn &Column)> OnTitleClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void FollowModelRow(int row);
    void FitColumnsOnce();

    TQueryModel *m_model;
    TFocusTracker m_focus;
    int m_lastColumn = 0;
    bool m_fitted = false;
    bool m_following = false;
};
