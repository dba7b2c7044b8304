/*
 * A fixed-width vertical header. Each row section is painted as a plain button-coloured cell, and
 * the section of the parent view's current row also gets a right-pointing triangle.
 */
#include "platform/ui/TRowIndicator.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>

TRowIndicator::TRowIndicator(QWidget *parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setFixedWidth(Width);
}

QSize TRowIndicator::sizeHint() const
{
    return QSize(Width, QHeaderView::sizeHint().height());
}

void TRowIndicator::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    // Only the right and bottom edges are drawn, so stacked sections share one dividing line.
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const auto *view = qobject_cast<const QAbstractItemView *>(parentWidget());
    // Without an item view as parent, or with no current index, no arrow is drawn.
    if (view && view->currentIndex().isValid() && view->currentIndex().row() == logicalIndex) {
        const QPointF c = QRectF(rect).center();
        QPainterPath arrow;
        // A triangle 6 pixels wide and 8 high, centred in the section and pointing right.
        arrow.moveTo(c.x() - 3, c.y() - 4);
        arrow.lineTo(c.x() + 3, c.y());
        arrow.lineTo(c.x() - 3, c.y() + 4);
        arrow.closeSubpath();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->fillPath(arrow, palette().color(QPalette::WindowText));
    }
    painter->restore();
}
