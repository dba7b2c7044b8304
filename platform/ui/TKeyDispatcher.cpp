#include "platform/ui/TKeyDispatcher.h"
#include "platform/ui/TKeyPreview.h"
#include "platform/ui/TPopupMenu.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>

namespace {

// The one dispatcher; never a child of the QApplication, which belongs to
// the host and may outlive the module.
std::unique_ptr<TKeyDispatcher> &installed()
{
    static std::unique_ptr<TKeyDispatcher> dispatcher;
    return dispatcher;
}

} // namespace

void TKeyDispatcher::Install()
{
    if (installed() || !qApp)
        return;
    installed() = std::make_unique<TKeyDispatcher>();
    qApp->installEventFilter(installed().get());
}

void TKeyDispatcher::Remove()
{
    if (!installed())
        return;
    if (qApp)
        qApp->removeEventFilter(installed().get());
    installed().reset();
}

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
    if (auto *window = dynamic_cast<TKeyPreview *>(widget->window()))
        return window->PreviewKey(widget, key);
    return false;
}
