#pragma once

class QWidget;
class QFocusEvent;

// Decides, inside a control's focus events, whether its OnEnter and OnExit
// handlers run, as the suite's form library does it:
//  - OnExit runs when the focus moves to another control of the same window,
//    or to the window itself (a form whose active control is set to none);
//    never when the window only loses activation (to a message box, another
//    window, a pop-up);
//  - OnEnter runs when the control becomes the window's active control, and
//    not when the window merely gets its activation back.
// A control keeps one tracker and asks it from focusInEvent/focusOutEvent:
//
//   void TEdit::focusOutEvent(QFocusEvent *e) {
//       QLineEdit::focusOutEvent(e);
//       if (m_focus.Leaving(this, e)) Guarded(this, [&] { if (OnExit) OnExit(this); });
//   }
class TFocusTracker
{
public:
    // Call from focusInEvent; true when OnEnter must run.
    bool Entering(QWidget *self, QFocusEvent *event);
    // Call from focusOutEvent; true when OnExit must run.
    bool Leaving(QWidget *self, QFocusEvent *event);

    // True while the control is its window's active control.
    bool Active() const { return m_active; }

    // Call from focusOutEvent instead of Leaving when the control refuses to
    // be left (a value it cannot take): the focus comes back at once, no
    // OnExit runs and the focus-in that follows is no new entry.
    void Hold(QWidget *self);

    // Takes the focus back to self from inside its focus-out, while the focus
    // is already on its way to another widget of the window: that widget
    // neither enters nor exits (Qt would send it a focus-out without a
    // focus-in; it is swallowed).
    static void TakeFocusBack(QWidget *self);

private:
    bool m_active = false;     // the control holds the window's focus
    bool m_suspended = false;  // the window lost activation while the control held it
};
