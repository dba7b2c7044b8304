/*
 * Connects a multi-line text box to the module's events. Text changes raise OnChange through a
 * guarded connection. The focus tracker decides when OnEnter and OnExit run. Keys go through
 * DispatchControlKey before the base editor.
 */
#include "platform/ui/TMemo.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/TEventGuard.h"

#include <QFocusEvent>
#include <QKeyEvent>

TMemo::TMemo(const QString &name, QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(name);
    // Tab and Backtab move the focus instead of typing a tab.
    setTabChangesFocus(true);
    ConnectGuarded(this, &QPlainTextEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
}

QStringList TMemo::Lines() const
{
    // Splits on line breaks only. An empty memo gives one empty line, and a trailing break gives
    // an empty last line.
    return toPlainText().split(QLatin1Char('\n'));
}

void TMemo::focusInEvent(QFocusEvent *event)
{
    // The base handler runs first, so the control already holds the focus when OnEnter runs.
    QPlainTextEdit::focusInEvent(event);
    if (m_focus.Entering(this, event))
        Guarded(this, [this] {
            if (OnEnter)
                OnEnter(this);
        });
}

void TMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    if (m_focus.Leaving(this, event))
        Guarded(this, [this] {
            if (OnExit)
                OnExit(this);
        });
}

void TMemo::keyPressEvent(QKeyEvent *event)
{
    DispatchControlKey(this, event, OnKeyDown, OnKeyPress,
                       [this](QKeyEvent *e) { QPlainTextEdit::keyPressEvent(e); });
}
