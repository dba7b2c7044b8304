#pragma once

#include <QObject>
#include <QPointer>
#include <exception>
#include <functional>

class QWidget;

// The module's own application object (distinct from the host's QApplication):
// owner of the module-wide objects, holder of the exception event and of the
// standard exception handling. There is one per process, reached through
// Application().
class TApplication : public QObject
{
    Q_OBJECT
public:
    // Receives every exception that escapes an event handler of the module's
    // windows, except a silent abort.
    using ExceptionEvent = std::function<void(QObject *sender, const std::exception &error)>;

    TApplication();
    ~TApplication() override;

    ExceptionEvent OnException;

    // Drops a silent abort; passes any other exception to OnException, or to
    // the standard error message box while no handler is set. Never throws.
    void HandleException(QObject *sender, const std::exception &error);

    // The standard error message box for an exception.
    void ShowException(const std::exception &error);

    // Lets the event loop handle the pending events.
    void ProcessMessages();

    // The default message beep of a refused key or value; tests watch beeped().
    void Beep();

signals:
    void beeped();
};

// The module's application object, created on first use.
TApplication *Application();

// Runs an event handler: a silent abort is dropped, any other exception goes
// to the application object's exception handling, so that Qt never sees it.
void Guarded(QObject *sender, const std::function<void()> &handler);

// True when the focus, which is leaving `from`, goes to another widget of the
// same top-level window or to that window itself. False when the window only
// loses activation (to a message box, another window or nothing). Valid inside
// a focus-out event of `from`.
bool FocusStaysInWindow(QWidget *from);
