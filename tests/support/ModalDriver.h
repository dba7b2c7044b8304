#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class QWidget;

// A modal window that appeared during a test.
struct DialogSeen
{
    QString className;
    QString objectName;
    QString title;
    QString text;         // a message box's text
    QStringList buttons;  // a message box's button captions, left to right
};

// Drives modal windows (forms shown with ShowModal, message boxes) from a
// test. Queue what to do with the next modal windows, then run the code that
// shows them; each action runs from a timer inside the window's own modal
// loop, in the order queued:
//
//   ModalDriver dialogs;
//   dialogs.Press("OK");                        // the next one is a message box
//   dialogs.Then([](QWidget *w) { ... });       // anything else
//   form->ShowModal();
//   QCOMPARE(dialogs.Seen().at(0).text, "Produto não cadastrado no Sistema!");
//
// No test can hang on a modal window: a modal window that appears with no
// action queued is closed at once, and one still open some time after its
// action ran is closed; both make the running test fail with a message
// naming the window. Actions still queued when the driver goes away fail the
// test too. Linking orvex_testsupport installs this watch in every test
// program, whether it creates a driver or not.
class ModalDriver : public QObject
{
    Q_OBJECT
public:
    using Action = std::function<void(QWidget *modal)>;

    // timeoutMs: how long a window may stay open after its action ran.
    explicit ModalDriver(int timeoutMs = 5000);
    ~ModalDriver() override;

    // Runs action on the next modal window.
    ModalDriver &Then(Action action);
    // The next modal window is a message box: presses the button whose
    // caption, without "&", is caption (also given without or with "&").
    ModalDriver &Press(const QString &caption);
    // Closes the next modal window as its close box would.
    ModalDriver &Dismiss();

    QList<DialogSeen> Seen() const { return m_seen; }
    int Pending() const { return int(m_actions.size()); }
    // Waits (running the event loop) until every queued action has run.
    bool WaitAllDone(int timeoutMs = 5000);

    // The caption of a button without its "&".
    static QString Plain(const QString &caption);
    // Presses the button with that caption in a window; false when none.
    static bool PressButton(QWidget *window, const QString &caption);
    // Closes a modal window (reject for dialogs).
    static void CloseWindow(QWidget *window);

private:
    friend class ModalMonitor;
    QList<Action> m_actions;
    QList<DialogSeen> m_seen;
    int m_timeoutMs;
};
