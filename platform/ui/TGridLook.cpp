#include "platform/ui/TGridLook.h"

#include "platform/ui/TRowIndicator.h"

#include <QHeaderView>
#include <QPainter>
#include <QTableView>

#include <limits>

namespace {

constexpr int CellPadding = 6;   // pixels beside a cell's text, besides the style's margins

QString &Empty()
{
    static QString text = QStringLiteral("Nenhum registro encontrado");
    return text;
}

} // namespace

namespace TGridLook {

QString EmptyText() { return Empty(); }
void SetEmptyText(const QString &text) { Empty() = text; }

void SetUp(QTableView *view)
{
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    QHeaderView *header = view->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setStretchLastSection(true);
    const int rowHeight = view->verticalHeader()->defaultSectionSize();
    auto *indicator = new TRowIndicator(view);
    indicator->setDefaultSectionSize(rowHeight);
    view->setVerticalHeader(indicator);
    indicator->show();
    // The indicator follows the current row.
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, indicator,
                     [indicator] { indicator->viewport()->update(); });
}

void FitColumns(QTableView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    // A grid not shown yet has no width of its own to compare with.
    const int limit = view->isVisible() ? std::max(60, view->viewport()->width() * 2 / 3)
                                        : std::numeric_limits<int>::max();
    for (int c = 0; c < model->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        // The title and the rows read so far (the first batch: what is on screen).
        view->resizeColumnToContents(c);
        view->setColumnWidth(c, std::min(limit, view->columnWidth(c) + CellPadding));
    }
}

void PaintEmpty(QTableView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model || model->rowCount() > 0 || model->columnCount() == 0 || model->canFetchMore(QModelIndex()))
        return;
    QPainter painter(view->viewport());
    painter.setPen(view->palette().color(QPalette::PlaceholderText));
    painter.drawText(view->viewport()->rect().adjusted(8, 8, -8, -8), Qt::AlignHCenter | Qt::AlignTop,
                     EmptyText());
}

} // namespace TGridLook
