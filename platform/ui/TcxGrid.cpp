/*
 * Builds the grid widget from three parts: a TcxGridModel that turns the query's rows and the
 * column list into table cells, a TcxGridSite table view that shows them, and a painted footer
 * under the view. Columns are added through AddColumn, and each later settings change resets the
 * model. A model reset reapplies widths and visibility, repaints the footer and moves the focused
 * row to the query's current record. The view's current row and the query's record number are kept
 * in step both ways, and m_following stops the echo while the grid moves to follow the query.
 */
#include "platform/ui/TcxGrid.h"
#include "platform/core/Formats.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TEventGuard.h"
#include "platform/ui/TcxGridColumn.h"
#include "platform/ui/TcxGridModel.h"
#include "platform/ui/TcxGridSite.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

// Lets OnCustomDrawCell choose the colours of each cell.
class CustomDrawDelegate : public QStyledItemDelegate
{
public:
    explicit CustomDrawDelegate(TcxGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base style is filled in first, so the handler's colours only replace what it chose;
        // with no handler the cell keeps the default style.
        QStyledItemDelegate::initStyleOption(option, index);
        if (!m_grid->OnCustomDrawCell)
            return;
        TcxCustomDrawCellArgs args;
        args.Row = index.row();
        // value() gives a null column when the view asks for a column past the grid's list,
        // instead of failing.
        args.Column = m_grid->Columns().value(index.column());
        args.Selected = option->state & QStyle::State_Selected;
        Guarded(m_grid, [&] { m_grid->OnCustomDrawCell(args); });
        // Colours the handler left invalid change nothing.
        TcxGrid::ApplyCellColours(option, args.TextColor, args.Background);
    }

private:
    TcxGrid *m_grid;
};

// The footer: each summary drawn under its column.
class Footer : public QWidget
{
public:
    explicit Footer(TcxGrid *grid) : QWidget(grid), m_grid(grid)
    {
        setObjectName(grid->objectName() + QStringLiteral("Footer"));
        // Tall enough for one line of text plus 4 pixels above and below.
        setFixedHeight(fontMetrics().height() + 8);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        painter.setPen(palette().color(QPalette::ButtonText));
        QHeaderView *header = m_grid->Site()->horizontalHeader();
        // The viewport's left edge in grid coordinates; section positions are relative to the
        // viewport and already shifted by the horizontal scroll, so adding this puts each summary
        // under its column.
        const int offset = m_grid->Site()->viewport()->mapTo(m_grid, QPoint(0, 0)).x();
        for (TcxGridColumn *column : m_grid->Columns()) {
            const QString text = m_grid->FooterText(column);
            // Columns with no footer format, and hidden columns, get no summary.
            if (text.isEmpty() || header->isSectionHidden(column->Index()))
                continue;
            // Example: a section at viewport x 120 and 80 wide, with the viewport at x 1 in the
            // grid, gives a rect at x 124 and 74 wide, leaving 3 pixels on each side.
            const QRect cell(offset + header->sectionViewportPosition(column->Index()) + 3, 0,
                             header->sectionSize(column->Index()) - 6, height());
            painter.drawText(cell, Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

private:
    TcxGrid *m_grid;
};

} // namespace

TcxGrid::TcxGrid(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    m_model = new TcxGridModel(this);
    m_site = new TcxGridSite(this);
    m_site->setModel(m_model);
    // The delegate reads OnCustomDrawCell on every paint, so the handler may be set at any time
    // after construction.
    m_site->setItemDelegate(new CustomDrawDelegate(this));
    SetUpView(m_site);
    m_footer = new Footer(this);
    // Hidden until SetFooterVisible(true).
    m_footer->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_site);
    layout->addWidget(m_footer);
    // Focus given to the grid goes to the view.
    setFocusProxy(m_site);

    // The footer copies the header's section geometry and scroll position, so any resize, layout
    // change or horizontal scroll must repaint it.
    auto repaintFooter = [this] { m_footer->update(); };
    connect(m_site->horizontalHeader(), &QHeaderView::sectionResized, this, repaintFooter);
    connect(m_site->horizontalHeader(), &QHeaderView::geometriesChanged, this, repaintFooter);
    connect(m_site->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaintFooter);
    // Resets come from the query opening, closing or being destroyed and from column changes;
    // after each one the column settings are applied again and the current row is set back from
    // the query.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ApplyColumns();
        UpdateFooter();
        FollowQuery();
    });
    // A row the user moves to moves the query: row r is record r + 1, since RecNo counts from 1.
    // Nothing happens while FollowQuery itself sets the row, or when the query is missing or
    // closed.
    connect(m_site->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_following || !current.isValid() || !Query() || !Query()->Active())
                    return;
                Guarded(this, [&] { Query()->SetRecNo(current.row() + 1); });
            });
}

TcxGrid::~TcxGrid() = default;

void TcxGrid::SetUpView(QTableView *view)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setTabKeyNavigation(false);
    view->verticalHeader()->hide();
    // Rows are one text line plus 6 pixels high.
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setMinimumSectionSize(20);
}

void TcxGrid::ApplyCellColours(QStyleOptionViewItem *option, const QColor &text, const QColor &background)
{
    // The highlight roles get the same colours as the normal ones, so a chosen colour stays
    // visible on the selected row; backgroundBrush paints the unselected cell and Highlight the
    // selected one.
    if (text.isValid()) {
        option->palette.setColor(QPalette::Text, text);
        option->palette.setColor(QPalette::HighlightedText, text);
    }
    if (background.isValid()) {
        option->backgroundBrush = background;
        option->palette.setColor(QPalette::Highlight, background);
    }
}

void TcxGrid::SetQuery(TQuery *query)
{
    // Every connection from the old query to this grid is dropped before the switch, so its
    // AfterScroll no longer moves the grid.
    if (TQuery *old = Query())
        disconnect(old, nullptr, this, nullptr);
    // The model reloads here; its reset then reaches FollowQuery through the modelReset handler.
    m_model->SetQuery(query);
    if (query)
        connect(query, &TQuery::AfterScroll, this, &TcxGrid::FollowQuery);
}

TQuery *TcxGrid::Query() const
{
    return m_model->Query();
}

// The column's index is its position in m_columns, which is also its model column and header
// section; columns are only appended here, so indexes run 0, 1, 2 and so on.
TcxGridColumn *TcxGrid::AddColumn(const QString &name, const QString &caption,
                                  const QString &fieldName, int width)
{
    auto *column = new TcxGridColumn(name, int(m_columns.size()), this);
    column->SetCaption(caption);
    column->SetFieldName(fieldName);
    column->SetWidth(width);
    m_columns.append(column);
    // Connected after the setters above, so their signals reach nothing; the explicit
    // ColumnsChanged below covers them. Every later change resets the model.
    connect(column, &TcxGridColumn::SettingsChanged, this, [this] { m_model->ColumnsChanged(); });
    m_model->ColumnsChanged();
    return column;
}

// Linear search by objectName: the first match wins for duplicate names, null when none matches.
TcxGridColumn *TcxGrid::ColumnByName(const QString &name) const
{
    for (TcxGridColumn *column : m_columns)
        if (column->objectName() == name)
            return column;
    return nullptr;
}

// Shows or hides each column and, when widths are not automatic, sets each column whose Width is
// above 0 to that width raised to its MinWidth (Width 30 with MinWidth 50 gives 50). Columns with
// Width 0 keep their size.
void TcxGrid::ApplyColumns()
{
    QHeaderView *header = m_site->horizontalHeader();
    for (TcxGridColumn *column : m_columns) {
        const int i = column->Index();
        m_site->setColumnHidden(i, !column->Visible());
        if (!m_autoWidth && column->Width() > 0)
            header->resizeSection(i, qMax(column->Width(), column->MinWidth()));
    }
    header->setSectionResizeMode(m_autoWidth ? QHeaderView::Stretch : QHeaderView::Interactive);
    m_footer->update();
}

void TcxGrid::SetColumnAutoWidth(bool on)
{
    m_autoWidth = on;
    ApplyColumns();
}

// Also turns automatic width off. The next ApplyColumns, run on each model reset, sizes columns
// that have a Width back to that Width.
void TcxGrid::ApplyBestFit()
{
    QHeaderView *header = m_site->horizontalHeader();
    // Section sizes cannot be set while in Stretch mode, so the mode is switched first.
    header->setSectionResizeMode(QHeaderView::Interactive);
    m_autoWidth = false;
    for (TcxGridColumn *column : m_columns) {
        const int i = column->Index();
        if (!column->Visible())
            continue;
        m_site->resizeColumnToContents(i);
        if (header->sectionSize(i) < column->MinWidth())
            header->resizeSection(i, column->MinWidth());
    }
}

int TcxGrid::RowCount() const
{
    return m_model->rowCount();
}

QVariant TcxGrid::Value(int row, const TcxGridColumn *column) const
{
    // A null column gives a null value.
    return column ? m_model->Value(row, column->Index()) : QVariant();
}

void TcxGrid::SetValue(int row, const TcxGridColumn *column, const QVariant &value)
{
    if (column)
        m_model->SetValue(row, column->Index(), value);
}

int TcxGrid::FocusedRow() const
{
    const QModelIndex current = m_site->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Rows out of range, which includes every row of an empty grid, are ignored. The current cell goes
// to the first visible column: with three columns of which 0 and 1 are hidden, that is column 2.
// When all are hidden the loop stops at the column count and qMin falls back to the last column.
void TcxGrid::SetFocusedRow(int row)
{
    if (row < 0 || row >= RowCount())
        return;
    int column = 0;
    while (column < m_columns.size() && m_site->isColumnHidden(column))
        ++column;
    m_site->setCurrentIndex(m_model->index(row, qMin(column, int(m_columns.size()) - 1)));
}

// RecNo r maps to row r - 1. A missing or closed query, a RecNo below 1, or a row that already has
// the focus leaves the grid as it is. m_following is set around the move so the currentRowChanged
// handler does not write the row back to the query.
void TcxGrid::FollowQuery()
{
    TQuery *query = Query();
    if (!query || !query->Active() || query->RecNo() < 1)
        return;
    const int row = query->RecNo() - 1;
    if (row == FocusedRow())
        return;
    m_following = true;
    SetFocusedRow(row);
    m_following = false;
}

void TcxGrid::SetFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

void TcxGrid::AddFooterCount(TcxGridColumn *column, const QString &format)
{
    // A second call for the same column replaces its format.
    m_footerFormats.insert(column, format);
    UpdateFooter();
}

// Empty text means no summary, which the footer skips; otherwise the model's row count is passed
// to FormatFloat with the column's format.
QString TcxGrid::FooterText(const TcxGridColumn *column) const
{
    const auto format = m_footerFormats.constFind(column);
    if (format == m_footerFormats.constEnd())
        return QString();
    return FormatFloat(format.value(), RowCount());
}

void TcxGrid::UpdateFooter()
{
    // The footer builds its texts while painting, so a repaint is enough.
    m_footer->update();
}
