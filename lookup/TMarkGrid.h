#pragma once

#include "lookup/TMarkGridModel.h"
#include "platform/ui/TEvents.h"

#include <QColor>
#include <QTableView>
#include <functional>

class TQuery;

// What OnCustomDrawCell may set before a cell is drawn.
struct TMarkDrawCellArgs
{
    int Row = -1;
    int Column = -1;
    bool Selected = false;
    QColor TextColor;  // invalid: the grid's own
    QColor Background; // invalid: the grid's own
};

// A grid over a TQuery with a fixed list of columns (TMarkGridColumn), one of
// which may be a check-box column holding the row marks (click the box, or
// Space on the current row, to toggle). Whole rows are selected; the grid's
// current row and the query's move together. Rows are read as the grid
// scrolls. Columns either fill the grid's width or are sized to their content.
class TMarkGrid : public QTableView
{
    Q_OBJECT
public:
    TMarkGrid(const QString &name, QWidget *parent = nullptr);

    void SetQuery(TQuery *query);
    TQuery *Query() const { return m_model->Query(); }
    TMarkGridModel *Model() const { return m_model; }

    int AddColumn(const TMarkGridColumn &column);
    int ColumnCount() const { return int(m_model->Columns().size()); }
    const TMarkGridColumn &Column(int index) const { return m_model->Columns().at(index); }
    int ColumnIndex(const QString &name) const;
    void SetColumnField(int index, int field);
    void SetColumnVisible(int index, bool visible);
    void SetColumnCaption(int index, const QString &caption);

    // Rows shown so far (the query may hold more).
    int RowCount() const { return m_model->rowCount(); }
    int FocusedRow() const;
    void SetFocusedRow(int row);

    // True: the columns fill the grid's width; false: each is sized to its
    // content (not below its MinWidth), again whenever the rows change.
    void SetColumnAutoWidth(bool on);
    bool ColumnAutoWidth() const { return m_autoWidth; }

    // The colours a cell is drawn with (runs OnCustomDrawCell).
    TMarkDrawCellArgs DrawArgs(int row, int column, bool selected) const;

    std::function<void(TMarkDrawCellArgs &Args)> OnCustomDrawCell;
    TNotifyEvent OnDblClick;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void ApplyColumns();
    void FitColumns();
    void FollowModelRow(int row);

    TMarkGridModel *m_model;
    bool m_autoWidth = false;
    bool m_following = false;
    bool m_fitted = false;
};
