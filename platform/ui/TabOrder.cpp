/*
 * Orders a window's Tab chain by on-screen position. It collects the focusable controls, sorts
 * them into rows by top edge and each row by left edge, then links neighbours with
 * QWidget::setTabOrder.
 */
#include "platform/ui/TabOrder.h"

#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <vector>

void SetTabOrderByPlace(QWidget *window)
{
    struct Control
    {
        QWidget *widget;
        QPoint place;
    };
    std::vector<Control> controls;
    // Skipped: controls without Tab focus, hidden ones, those that hand focus to a proxy, and
    // those inside another top-level window.
    for (QWidget *w : window->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(window) && !w->focusProxy()
            && w->window() == window)
            controls.push_back({w, w->mapTo(window, QPoint(0, 0))});
    // Top to bottom; controls whose tops are within a few pixels of a row's
    // first control stand on that row, left to right.
    constexpr int Row = 8;
    std::stable_sort(controls.begin(), controls.end(),
                     [](const Control &a, const Control &b) { return a.place.y() < b.place.y(); });
    for (size_t first = 0; first < controls.size();) {
        size_t end = first + 1;
        // Rows are measured from their first control, not chained. Tops 10, 14, 17 and 30 give one
        // row of 10, 14 and 17 (all within 8 of 10) and a new row at 30.
        while (end < controls.size() && controls[end].place.y() - controls[first].place.y() < Row)
            ++end;
        std::stable_sort(controls.begin() + qsizetype(first), controls.begin() + qsizetype(end),
                         [](const Control &a, const Control &b) { return a.place.x() < b.place.x(); });
        first = end;
    }
    for (size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1].widget, controls[i].widget);
}
