#include "platform/ui/TFocusTracker.h"
#include "platform/ui/TApplication.h"

#include <QFocusEvent>
#include <QWidget>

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
