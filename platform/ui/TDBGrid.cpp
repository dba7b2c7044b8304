/*
 * Shows a query through a TQueryModel that the grid creates as its child, and keeps the current
 * cell and the model's current row in step both ways. A change of current cell sets the model's
 * row, and a model row change moves the cell through FollowModelRow. Column widths are fitted once
 * after each model reset, when the grid is visible and enough rows are read. Fetch errors and the
 * title, double-click, focus and key handlers all go to the guarded exception handling.
 */
#include "platform/ui/TDBGrid.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/TQueryModel.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/TEventGuard.h"
#include "platform/ui/TGridLook.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

TField *TColumn::Field() const
{
    return Grid ? Grid->QueryModel()->FieldOfColumn(Index) : nullptr;
}

QString TColumn::FieldName() const
{
    TField *field = Field();
    return field ? field->FieldName() : QString();
}

QString TColumn::Title() const
{
    TField *field = Field();
    return field ? field->DisplayName() : QString();
}

TDBGrid::TDBGrid(const QString &name, QWidget *parent)
    : QTableView(parent), m_model(new TQueryModel(nullptr, this))
{
    setObjectName(name);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    // Row height is the font height plus 6 pixels. FitColumnsOnce divides the viewport by this
    // height to count the rows on screen.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    TGridLook::SetUp(this);
    QHeaderView *titles = horizontalHeader();
    titles->setSectionsClickable(true);
    titles->setHighlightSections(false);
    QFont bold = titles->font();
    bold.setBold(true);
    titles->setFont(bold);

    // Database errors while the grid reads rows go to the application's
    // exception handling like any other error of an event.
    m_model->OnFetchError = [this](const std::exception &error) {
        HandleEventException(this, error);
    };
    connect(titles, &QHeaderView::sectionClicked, this, [this](int section) {
        Guarded(this, [&] {
            if (OnTitleClick)
                OnTitleClick(Columns(section));
        });
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) {
                // After a reset the index can be invalid. m_lastColumn is then left alone, so the
                // column comes back when a row is current again.
                if (!current.isValid())
                    return;
                m_lastColumn = current.column();
                if (!m_following)
                    m_model->setCurrentRow(current.row());
            });
    connect(m_model, &TQueryModel::currentRowChanged, this, &TDBGrid::FollowModelRow);
    // Columns sized by the first rows read after each opening; later rows
    // (and the user's own sizing) leave them alone.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        m_fitted = false;
        FitColumnsOnce();
    });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, &TDBGrid::FitColumnsOnce);
}

void TDBGrid::FitColumnsOnce()
{
    // Sized once shown: a hidden grid sees too few rows to size them by.
    // and once the rows that fill the area are read (or all of them).
    const int rowsOnScreen = viewport()->height() / std::max(1, verticalHeader()->defaultSectionSize());
    // For example, a 300-pixel viewport with 20-pixel rows holds 15 rows. With 10 rows read and
    // more to fetch it returns, and rowsInserted calls it again after the next fetch. A 4-row
    // result cannot fetch more, so it fits at 4 rows. std::max guards against a zero row height.
    if (m_fitted || !isVisible() || m_model->columnCount() == 0
        || (m_model->rowCount() < rowsOnScreen && m_model->canFetchMore(QModelIndex())))
        return;
    m_fitted = true;
    TGridLook::FitColumns(this);
}

void TDBGrid::showEvent(QShowEvent *event)
{
    QTableView::showEvent(event);
    // A grid opened while hidden returned early on reset and insertion, so it gets its fit here.
    FitColumnsOnce();
}

void TDBGrid::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    TGridLook::PaintEmpty(this);
}

TDBGrid::~TDBGrid() = default;

void TDBGrid::SetQuery(TQuery *query)
{
    m_model->SetQuery(query);
}

TQuery *TDBGrid::Query() const
{
    return m_model->Query();
}

int TDBGrid::ColumnCount() const
{
    return m_model->columnCount();
}

void TDBGrid::SetColumnVisible(int index, bool visible)
{
    setColumnHidden(index, !visible);
}

bool TDBGrid::ColumnVisible(int index) const
{
    return index >= 0 && index < ColumnCount() && !isColumnHidden(index);
}

int TDBGrid::SelectedIndex() const
{
    const QModelIndex current = currentIndex();
    if (current.isValid())
        return current.column();
    // With no current cell, the last used column is returned, clamped to the present count. For
    // example, m_lastColumn 7 after reopening with 5 columns gives 4.
    return ColumnCount() > 0 ? qBound(0, m_lastColumn, ColumnCount() - 1) : -1;
}

void TDBGrid::SetSelectedIndex(int index)
{
    if (index < 0 || index >= ColumnCount())
        return;
    m_lastColumn = index;
    // Without a current cell the model's current row is used. With neither (row -1), only
    // m_lastColumn is stored, for the next FollowModelRow.
    const int row = currentIndex().isValid() ? currentIndex().row() : m_model->currentRow();
    if (row < 0)
        return;
    setCurrentIndex(m_model->index(row, index));
}

void TDBGrid::SelectNextColumn()
{
    const int count = ColumnCount();
    if (count == 0)
        return;
    int column = SelectedIndex();
    // At most count steps are taken. For example, count 4, start 3, all columns hidden: 0, 1, 2,
    // 3, so the column stays where it was instead of looping forever.
    for (int step = 0; step < count; ++step) {
        column = column >= count - 1 ? 0 : column + 1;
        if (ColumnVisible(column))
            break;
    }
    SetSelectedIndex(column);
}

void TDBGrid::FollowModelRow(int row)
{
    if (row < 0)
        return;
    // qMax(0, ...) keeps the bound valid with no columns. A hidden column gives way to the first
    // visible one; with none visible, the clamped column stays.
    int column = qBound(0, m_lastColumn, qMax(0, ColumnCount() - 1));
    if (!ColumnVisible(column))
        for (int c = 0; c < ColumnCount(); ++c)
            if (ColumnVisible(c)) {
                column = c;
                break;
            }
    const QModelIndex target = m_model->index(row, column);
    if (target == currentIndex())
        return;
    // m_following tells the currentChanged handler not to write back the row the model has just
    // announced.
    m_following = true;
    setCurrentIndex(target);
    m_following = false;
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    QTableView::mouseDoubleClickEvent(event);
    Guarded(this, [this] {
        if (OnDblClick)
            OnDblClick(this);
    });
}

void TDBGrid::focusInEvent(QFocusEvent *event)
{
    QTableView::focusInEvent(event);
    if (m_focus.Entering(this, event))
        Guarded(this, [this] {
            if (OnEnter)
                OnEnter(this);
        });
}

void TDBGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    if (m_focus.Leaving(this, event))
        Guarded(this, [this] {
            if (OnExit)
                OnExit(this);
        });
}

void TDBGrid::keyPressEvent(QKeyEvent *event)
{
    // An empty key-press handler is passed, so only OnKeyDown can swallow a key before the table's
    // own navigation.
    DispatchControlKey(this, event, OnKeyDown, TKeyPressEvent(),
                       [this](QKeyEvent *e) { QTableView::keyPressEvent(e); });
}
