#include "platform/ui/TKeyDispatcher.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TPopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

bool TKeyDispatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    // A key is delivered to the focused widget first and then, when ignored,
    // to its parents; only the first delivery is handled here.
    QWidget *focused = QApplication::focusWidget();
    if (focused ? widget != focused : !widget->isWindow())
        return false;

    auto *key = static_cast<QKeyEvent *>(event);
    if (TPopupMenu::DispatchShortCut(widget, key))
        return true;
    if (auto *form = qobject_cast<TForm *>(widget->window()))
        return form->PreviewKey(widget, key);
    return false;
}
