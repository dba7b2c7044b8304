#include "platform/ui/TFocusTracker.h"
#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QFocusEvent>
#include <QWidget>

namespace {

// Drops the focus-out of the widget it is installed on.
class SwallowFocusOut : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *e) override { return e->type() == QEvent::FocusOut; }
};

} // namespace

bool TFocusTracker::Entering(QWidget *, QFocusEvent *)
{
    const bool wasSuspended = m_suspended;
    m_suspended = false;
    m_active = true;
    // Getting the focus back after the window was deactivated is no entry:
    // the control never stopped being the window's active control.
    return !wasSuspended;
}

bool TFocusTracker::Leaving(QWidget *self, QFocusEvent *)
{
    // Qt also sends a focus-out to a control that was chosen as the next
    // focus but never got its focus-in (the focus was taken away first, for
    // example by a message box shown from the previous control's exit).
    if (!m_active)
        return false;
    m_active = false;
    if (FocusStaysInWindow(self))
        return true;
    m_suspended = true;
    return false;
}

void TFocusTracker::Hold(QWidget *self)
{
    // Still the active control; the coming focus-in is taken like the return
    // of a window's activation.
    m_active = true;
    m_suspended = true;
    TakeFocusBack(self);
    m_suspended = false;
}

void TFocusTracker::TakeFocusBack(QWidget *self)
{
    QWidget *other = QApplication::focusWidget();
    SwallowFocusOut swallow;
    if (other && other != self)
        other->installEventFilter(&swallow);
    self->setFocus(Qt::OtherFocusReason);
    if (other && other != self)
        other->removeEventFilter(&swallow);
}
