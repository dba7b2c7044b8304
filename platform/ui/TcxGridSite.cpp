/*
 * The table view of a TcxGrid, adding three things to QTableView: a placeholder text from
 * TcxResources when the model has no rows, Space toggling the current cell's check box, and the
 * grid's OnDblClick after a double click.
 */
#include "platform/ui/TcxGridSite.h"
#include "platform/ui/TEventGuard.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridColumn.h"
#include "platform/ui/TcxResources.h"

#include <QKeyEvent>
#include <QPainter>

TcxGridSite::TcxGridSite(TcxGrid *grid)
    : QTableView(grid), m_grid(grid)
{
    setObjectName(grid->objectName() + QStringLiteral("Site"));
}

void TcxGridSite::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    // Drawn after the table, centred at the top of the viewport inside a small margin.
    if (model() && model()->rowCount() == 0) {
        QPainter painter(viewport());
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(viewport()->rect().adjusted(4, 8, -4, -4), Qt::AlignHCenter | Qt::AlignTop,
                         TcxResources::Text(QStringLiteral("GridNoData")));
    }
}

void TcxGridSite::keyPressEvent(QKeyEvent *event)
{
    // Space toggles the check box of the current cell.
    const QModelIndex current = currentIndex();
    if (event->key() == Qt::Key_Space && current.isValid()
        && (model()->flags(current) & Qt::ItemIsUserCheckable)) {
        // Reads the current state and writes the opposite through setData, the same path a mouse
        // click on the box takes; on cells that are not checkable, Space gets the view's usual
        // handling.
        const bool checked = current.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        model()->setData(current, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        return;
    }
    QTableView::keyPressEvent(event);
}

void TcxGridSite::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The view's own double-click handling runs before OnDblClick.
    QTableView::mouseDoubleClickEvent(event);
    Guarded(m_grid, [this] {
        if (m_grid->OnDblClick)
            m_grid->OnDblClick(m_grid);
    });
}
