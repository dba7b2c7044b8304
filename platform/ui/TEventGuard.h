#pragma once

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

class QWidget;

// The bottom of the module's event handling, below every form and control:
// the guard every event handler Qt calls runs through, the hook its
// exceptions go to, and the title of the standard message boxes. The
// application object (TApplication) installs its exception handling as the
// hook and keeps the title; nothing here knows about forms or dialogs.

// Receives every exception that escapes a guarded handler, except a silent
// abort. Must not throw.
using TExceptionHook = std::function<void(QObject *sender, const std::exception &error)>;

// Installs the hook (an empty one takes it off again). While none is
// installed an exception is only written to the log.
void SetExceptionHook(TExceptionHook hook);

// Drops a silent abort; passes any other exception to the hook. Never throws.
void HandleEventException(QObject *sender, const std::exception &error);

// Runs an event handler: a silent abort is dropped, any other exception goes
// to the exception hook, so that Qt never sees it. Returns true when the
// handler ended normally.
bool Guarded(QObject *sender, const std::function<void()> &handler);

// Connects a signal of a plain Qt object (a check box, a combo box, an
// action) to a handler that runs guarded, with `sender` as the handler's
// sender. The handler takes the signal's arguments or none; the connection
// ends with `context`.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection ConnectGuarded(Sender *sender, Signal signal, const QObject *context,
                                       Handler handler)
{
    return QObject::connect(sender, signal, context,
                            [sender, handler = std::move(handler)](const auto &...args) {
                                Guarded(sender, [&] {
                                    if constexpr (std::is_invocable_v<const Handler &, decltype(args)...>)
                                        handler(args...);
                                    else
                                        handler();
                                });
                            });
}

// Title of the standard message boxes; the Qt application name unless set.
QString MessageTitle();
void SetMessageTitle(const QString &title);

// True when the focus, which is leaving `from`, goes to another widget of the
// same top-level window or to that window itself. False when the window only
// loses activation (to a message box, another window or nothing). Valid inside
// a focus-out event of `from`.
bool FocusStaysInWindow(QWidget *from);
