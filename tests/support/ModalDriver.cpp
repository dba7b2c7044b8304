/*
 * Installs, when the application object is built, one event filter on the application that notices
 * each modal window being shown. From a zero-delay timer inside that window's modal loop, it
 * records the window on the newest live ModalDriver and runs that driver's oldest queued action. A
 * modal window with no driver or no action is failed and closed. One that is still the active
 * modal widget timeoutMs after its action is failed and closed too. Drivers register in their
 * constructor and unregister in their destructor, while Then, Press and Dismiss only append to the
 * queue that Handle consumes.
 */
#include "ModalDriver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <QWidget>

// Watches every window shown in the test program and hands modal ones to the
// active driver (the newest ModalDriver alive).
class ModalMonitor : public QObject
{
public:
    // Created on the first call made after qApp exists and parented to it, so it lives as long as
    // the application; later calls return the same object, so the filter is installed once. Before
    // a QApplication exists it returns null.
    static ModalMonitor *Instance()
    {
        static ModalMonitor *monitor = nullptr;
        if (!monitor && qApp) {
            monitor = new ModalMonitor(qApp);
            qApp->installEventFilter(monitor);
        }
        return monitor;
    }

    // Live drivers in construction order; Handle uses only the last, so a driver created inside
    // another's scope takes over until it is destroyed.
    QList<ModalDriver *> drivers;

protected:
    // Installed on qApp, so it sees every object's events; it always returns false, so no event is
    // swallowed.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            if (w->isWindow() && w->isModal()) {
                // The window active when the modal one appears may be null; Hide below only acts
                // if a non-null one is still visible.
                m_returnTo.insert(w, QApplication::activeWindow());
                // Act once the window's modal loop runs.
                QPointer<QWidget> window(w);
                // The QPointer plus the visibility check skip a window that was deleted or hidden
                // before the timer fired.
                QTimer::singleShot(0, this, [this, window] {
                    if (window && window->isVisible())
                        Handle(window);
                });
            }
        }
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            auto *w = static_cast<QWidget *>(watched);
            // Only windows recorded on Show are in the table, and take() removes the entry, so
            // each modal window restores activation at most once.
            if (m_returnTo.contains(w)) {
                // A window manager gives the activation back to the window
                // that had it before the modal one; the offscreen platform of
                // the tests does not, so do it here.
                QPointer<QWidget> previous = m_returnTo.take(w);
                QTimer::singleShot(0, this, [previous] {
                    // Activation is restored only while nothing else is active, so a window the
                    // test activated meanwhile keeps it.
                    if (previous && previous->isVisible() && !QApplication::activeWindow())
                        previous->activateWindow();
                });
            }
        }
        return false;
    }

private:
    using QObject::QObject;

    // Keyed by the modal window; the value is a QPointer, so a previously active window that was
    // deleted reads as null.
    QHash<QWidget *, QPointer<QWidget>> m_returnTo;

    // For example "QMessageBox "Title" (name): text", with the message text added only for message
    // boxes.
    static QString Describe(QWidget *w)
    {
        QString text = QStringLiteral("%1 \"%2\" (%3)")
                           .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle(),
                                w->objectName());
        if (auto *box = qobject_cast<QMessageBox *>(w))
            text += QStringLiteral(": ") + box->text();
        return text;
    }

    static void Fail(const QString &message)
    {
        // qFail records the failure but returns here, so callers still go on to close the window.
        QTest::qFail(qPrintable(message), __FILE__, __LINE__);
    }

    void Handle(QWidget *w)
    {
        ModalDriver *driver = drivers.isEmpty() ? nullptr : drivers.last();
        DialogSeen seen{QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                        w->windowTitle(), QString(), {}};
        // Only buttons carrying a "modalResult" property or having a message-box role are listed,
        // so other buttons found inside the box are left out of Seen.
        if (auto *box = qobject_cast<QMessageBox *>(w)) {
            seen.text = box->text();
            for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
                if (b->property("modalResult").isValid() || box->buttonRole(b) != QMessageBox::InvalidRole)
                    seen.buttons.append(b->text());
        }
        // The window is recorded before the queue is checked, so Seen also lists unexpected
        // windows.
        if (driver)
            driver->m_seen.append(seen);

        if (!driver || driver->m_actions.isEmpty()) {
            Fail(QStringLiteral("unexpected modal window closed: ") + Describe(w));
            ModalDriver::CloseWindow(w);
            return;
        }
        // Actions are consumed first in, first out; the timeout is copied before the action runs,
        // so the timer below never reads the driver.
        const ModalDriver::Action action = driver->m_actions.takeFirst();
        const int timeout = driver->m_timeoutMs;
        QPointer<QWidget> window(w);
        // The action may close and delete the window; the QPointer tells whether it still exists.
        action(w);
        if (!window)
            return;
        // Still open a while after its action: close it so the test goes on.
        // A window that stays on screen is not a modal one any more once its
        // loop has ended (shown again non-modally), hence the check.
        QTimer::singleShot(timeout, this, [window] {
            if (window && window->isVisible() && QApplication::activeModalWidget() == window) {
                Fail(QStringLiteral("modal window left open, closed: ") + Describe(window));
                ModalDriver::CloseWindow(window);
            }
        });
    }
};

static void installModalMonitor()
{
    ModalMonitor::Instance();
    // What the module remembers for the user (QSettings) goes to a test
    // folder, never to the real user's settings.
    QStandardPaths::setTestModeEnabled(true);
}
// Runs installModalMonitor as the QCoreApplication is constructed, so every program linking this
// file is watched even if it never creates a driver.
Q_COREAPP_STARTUP_FUNCTION(installModalMonitor)

ModalDriver::ModalDriver(int timeoutMs)
    : m_timeoutMs(timeoutMs)
{
    // From here until destruction, or until a newer driver appears, this driver receives every
    // modal window.
    ModalMonitor::Instance()->drivers.append(this);
}

ModalDriver::~ModalDriver()
{
    if (ModalMonitor *monitor = ModalMonitor::Instance())
        monitor->drivers.removeAll(this);
    // Queued actions left over mean fewer modal windows appeared than the test expected.
    if (!m_actions.isEmpty())
        QTest::qFail(qPrintable(QStringLiteral("%1 expected modal window(s) never appeared")
                                    .arg(m_actions.size())),
                     __FILE__, __LINE__);
}

ModalDriver &ModalDriver::Then(Action action)
{
    // Returns *this so calls chain, e.g. dialogs.Press("OK").Dismiss() handles two windows in
    // turn.
    m_actions.append(std::move(action));
    return *this;
}

ModalDriver &ModalDriver::Press(const QString &caption)
{
    return Then([caption](QWidget *w) {
        // With no matching button the test fails and the window is closed anyway, so its loop
        // cannot block the test.
        if (!PressButton(w, caption)) {
            QTest::qFail(qPrintable(QStringLiteral("no button \"%1\" in modal window \"%2\"")
                                        .arg(caption, w->windowTitle())),
                         __FILE__, __LINE__);
            CloseWindow(w);
        }
    });
}

ModalDriver &ModalDriver::Dismiss()
{
    return Then([](QWidget *w) { CloseWindow(w); });
}

bool ModalDriver::WaitAllDone(int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // qWait processes events, so the timers that run queued actions fire while this waits; an
    // empty queue returns true without waiting.
    while (!m_actions.isEmpty() && timer.elapsed() < timeoutMs)
        QTest::qWait(10);
    return m_actions.isEmpty();
}

QString ModalDriver::Plain(const QString &caption)
{
    QString plain = caption;
    // "&&" stands for a literal ampersand and a single "&" marks a mnemonic: "Save && &Close"
    // becomes "Save \x01 &Close", then "Save \x01 Close", then "Save & Close".
    plain.replace(QLatin1String("&&"), QLatin1String("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return plain;
}

bool ModalDriver::PressButton(QWidget *window, const QString &caption)
{
    const QString wanted = Plain(caption);
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        // Hidden buttons are skipped, and the first match in findChildren order is clicked.
        if (button->isVisible() && Plain(button->text()) == wanted) {
            button->click();
            return true;
        }
    }
    return false;
}

void ModalDriver::CloseWindow(QWidget *window)
{
    // reject() ends a dialog's exec() with Rejected; other windows get a close event as from their
    // close box.
    if (auto *dialog = qobject_cast<QDialog *>(window))
        dialog->reject();
    else
        window->close();
}
