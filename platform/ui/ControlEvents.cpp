/*
 * Runs a control's key press through its OnKeyDown and OnKeyPress handlers before the control's
 * own handling. Each handler runs through Guarded. The event is accepted and goes no further when
 * Guarded returns false, or when the handler sets the key or the character to zero. The second
 * overload takes the typed character from the event's text. If OnKeyPress changed that character,
 * it hands the inherited handler a new key event carrying the new character.
 */
#include "platform/ui/ControlEvents.h"
#include "platform/ui/TEventGuard.h"

#include <QKeyEvent>

void DispatchControlKey(QObject *sender, QKeyEvent *event, const TKeyEvent &onKeyDown,
                        const TKeyPressEvent &onKeyPress, std::optional<QChar> typed,
                        const std::function<void(QKeyEvent *, QChar)> &inherited)
{
    if (onKeyDown) {
        int key = event->key();
        if (!Guarded(sender, [&] { onKeyDown(sender, key, event->modifiers()); }) || key == 0) {
            event->accept();
            return;
        }
    }
    QChar ch = typed.value_or(QChar());
    if (onKeyPress && typed) {
        if (!Guarded(sender, [&] { onKeyPress(sender, ch); }) || ch.isNull()) {
            event->accept();
            return;
        }
    }
    inherited(event, ch);
}

void DispatchControlKey(QObject *sender, QKeyEvent *event, const TKeyEvent &onKeyDown,
                        const TKeyPressEvent &onKeyPress,
                        const std::function<void(QKeyEvent *)> &inherited)
{
    const QString text = event->text();
    std::optional<QChar> typed;
    // Only a one-character text counts as typed; otherwise OnKeyPress is not called.
    if (text.size() == 1)
        typed = text.at(0);
    DispatchControlKey(sender, event, onKeyDown, onKeyPress, typed, [&](QKeyEvent *e, QChar ch) {
        if (!typed || ch == *typed) {
            inherited(e);
            return;
        }
        // The substitute carries key code 0 and the event's modifiers, with the new character as
        // its text.
        QKeyEvent replaced(QEvent::KeyPress, 0, e->modifiers(), QString(ch));
        inherited(&replaced);
    });
}
