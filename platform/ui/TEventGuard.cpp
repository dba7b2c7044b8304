/*
 * Keeps the process-wide exception hook and message title in function-local statics built on first
 * use. Guarded catches whatever a handler throws and hands it, through HandleEventException, to
 * that hook.
 */
#include "platform/ui/TEventGuard.h"
#include "platform/core/Exception.h"

#include <QApplication>
#include <QCoreApplication>
#include <QWidget>

namespace {

TExceptionHook &exceptionHook()
{
    static TExceptionHook hook;
    return hook;
}

QString &messageTitle()
{
    static QString title;
    return title;
}

} // namespace

void SetExceptionHook(TExceptionHook hook)
{
    exceptionHook() = std::move(hook);
}

void HandleEventException(QObject *sender, const std::exception &error)
{
    if (dynamic_cast<const EAbort *>(&error))
        return;
    try {
        if (const TExceptionHook &hook = exceptionHook())
            hook(sender, error);
        else
            qWarning("%s", error.what());
    } catch (...) {
        // A hook must not throw; Qt must never see it if one does.
    }
}

bool Guarded(QObject *sender, const std::function<void()> &handler)
{
    try {
        handler();
        return true;
    } catch (const std::exception &error) {
        HandleEventException(sender, error);
    } catch (...) {
        // A non-standard exception is replaced by an Exception, so the hook always receives a
        // std::exception.
        HandleEventException(sender, Exception(QStringLiteral("Unknown error")));
    }
    return false;
}

QString MessageTitle()
{
    const QString &title = messageTitle();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void SetMessageTitle(const QString &title)
{
    messageTitle() = title;
}

bool FocusStaysInWindow(QWidget *from)
{
    if (!from)
        return false;
    QWidget *to = QApplication::focusWidget();
    // With no focus widget, or focus still on from, the focus is not counted as staying in the
    // window.
    if (!to || to == from)
        return false;
    return to->window() == from->window();
}
