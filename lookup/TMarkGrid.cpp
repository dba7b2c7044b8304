/*
 * Shows a TMarkGridModel in a QTableView and keeps the view's current row and the model's current
 * row moving together in both directions, with m_following stopping the echo. A delegate asks
 * DrawArgs, and through it OnCustomDrawCell, for each cell's colours. Column visibility and widths
 * are applied on every model reset, and widths are fitted once more when the first rows arrive.
 * Space toggles the mark through the model.
 */
#include "lookup/TMarkGrid.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TEventGuard.h"
#include "platform/ui/TGridLook.h"
#include "platform/ui/TcxGrid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace {

// Lets OnCustomDrawCell choose the colours of each cell.
class DrawCellDelegate : public QStyledItemDelegate
{
public:
    explicit DrawCellDelegate(TMarkGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Runs after the base fills the option, so the handler's colours override the default
        // ones.
        const TMarkDrawCellArgs args =
            m_grid->DrawArgs(index.row(), index.column(), option->state & QStyle::State_Selected);
        TcxGrid::ApplyCellColours(option, args.TextColor, args.Background);
    }

private:
    TMarkGrid *m_grid;
};

} // namespace

TMarkGrid::TMarkGrid(const QString &name, QWidget *parent)
    : QTableView(parent), m_model(new TMarkGridModel(this))
{
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(new DrawCellDelegate(this));
    TcxGrid::SetUpView(this);
    TGridLook::SetUp(this);

    // Each reset (ColumnsChanged, query reopen) reapplies hiding and clears m_fitted, so the next
    // batch of rows refits the widths.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TMarkGrid::ApplyColumns);
    // Content widths follow the first rows the grid reads after each
    // reopening; later batches leave the widths (and the user's) alone.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!m_fitted) {
            m_fitted = true;
            FitColumns();
        }
    });
    connect(m_model, &TMarkGridModel::currentRowChanged, this, &TMarkGrid::FollowModelRow);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Skipped while FollowModelRow moves the view, so a row coming from the model is
                // not sent back to it.
                if (!m_following && current.isValid())
                    m_model->setCurrentRow(current.row());
            });
}

void TMarkGrid::SetQuery(TQuery *query)
{
    m_model->SetQuery(query);
}

// The reset makes ApplyColumns run; the return value is the new column's index, for example 2 for
// the third column.
int TMarkGrid::AddColumn(const TMarkGridColumn &column)
{
    m_model->Columns().append(column);
    m_model->ColumnsChanged();
    return int(m_model->Columns().size()) - 1;
}

int TMarkGrid::ColumnIndex(const QString &name) const
{
    // The first column with that Name wins; -1 when none matches.
    for (int c = 0; c < ColumnCount(); ++c)
        if (Column(c).Name == name)
            return c;
    return -1;
}

// index must be a valid column. The reset rebinds every cell and refits the widths.
void TMarkGrid::SetColumnField(int index, int field)
{
    m_model->Columns()[index].Field = field;
    m_model->ColumnsChanged();
}

void TMarkGrid::SetColumnVisible(int index, bool visible)
{
    // No model reset here; the view hides the column directly and the widths are refitted.
    m_model->Columns()[index].Visible = visible;
    setColumnHidden(index, !visible);
    FitColumns();
}

void TMarkGrid::SetColumnCaption(int index, const QString &caption)
{
    m_model->Columns()[index].Caption = caption;
    // Only that header section is redrawn; the cells are untouched.
    emit m_model->headerDataChanged(Qt::Horizontal, index, index);
}

int TMarkGrid::FocusedRow() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TMarkGrid::SetFocusedRow(int row)
{
    if (row < 0)
        return;
    // Rows beyond those read so far: the query is moved to record row+1 (counted from 1) to read
    // up to it, with errors going through Guarded.
    if (row >= RowCount() && Query() && Query()->Active())
        Guarded(this, [&] { Query()->SetRecNo(row + 1); });
    // Still out of reach, for example past the end of the result: the focus stays where it was.
    if (row >= RowCount())
        return;
    int column = 0;
    // The first visible column. Example: 3 columns with 0 and 1 hidden gives 2. When all are
    // hidden the loop stops at the last column.
    while (column < ColumnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(m_model->index(row, column));
}

void TMarkGrid::SetColumnAutoWidth(bool on)
{
    m_autoWidth = on;
    ApplyColumns();
}

void TMarkGrid::ApplyColumns()
{
    // Lets the next rowsInserted fit the widths again.
    m_fitted = false;
    for (int c = 0; c < ColumnCount(); ++c)
        setColumnHidden(c, !Column(c).Visible);
    // Every column can be resized; the last one takes the rest of the width
    // (with few columns, as with many).
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setStretchLastSection(true);
    FitColumns();
}

void TMarkGrid::FitColumns()
{
    // Sized by the rows on screen: a large result is never read for it.
    TGridLook::FitColumns(this);
    // Hidden columns are skipped; visible ones are never narrower than their MinWidth.
    for (int c = 0; c < ColumnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        if (columnWidth(c) < Column(c).MinWidth)
            setColumnWidth(c, Column(c).MinWidth);
    }
}

void TMarkGrid::FollowModelRow(int row)
{
    // A row that is not shown yet, or already current, leaves the view alone.
    if (row < 0 || row >= RowCount() || row == FocusedRow())
        return;
    m_following = true;
    // Keeps the user's column when there is one and moves right past hidden ones.
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < ColumnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(m_model->index(row, column));
    m_following = false;
}

TMarkDrawCellArgs TMarkGrid::DrawArgs(int row, int column, bool selected) const
{
    TMarkDrawCellArgs args;
    args.Row = row;
    args.Column = column;
    args.Selected = selected;
    // const_cast only because Guarded takes a non-const widget; args is filled in place.
    if (OnCustomDrawCell)
        Guarded(const_cast<TMarkGrid *>(this), [&] { OnCustomDrawCell(args); });
    return args;
}

void TMarkGrid::keyPressEvent(QKeyEvent *event)
{
    // Space toggles the mark of the current row.
    const int check = m_model->CheckColumn();
    const int row = FocusedRow();
    // Only with a visible check column and a current row; otherwise Space goes to the table as
    // usual.
    if (event->key() == Qt::Key_Space && check >= 0 && !isColumnHidden(check) && row >= 0) {
        // Any mark other than 1 (0, or say 0.5) counts as unmarked and becomes 1.
        m_model->SetMark(row, m_model->Marked(row) ? 0 : 1);
        return;
    }
    QTableView::keyPressEvent(event);
}

void TMarkGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // Drawn after the table so that it lies on top of the empty grid.
    TGridLook::PaintEmpty(this);
}

void TMarkGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The base handling comes first so that the current row is the clicked one when OnDblClick
    // runs.
    QTableView::mouseDoubleClickEvent(event);
    Guarded(this, [this] {
        if (OnDblClick)
            OnDblClick(this);
    });
}
