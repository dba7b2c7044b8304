#include "platform/ui/ControlEvents.h"
#include "platform/ui/TApplication.h"

#include <QKeyEvent>

void DispatchControlKey(QObject *sender, QKeyEvent *event, const TKeyEvent &onKeyDown,
                        const TKeyPressEvent &onKeyPress,
                        const std::function<void(QKeyEvent *)> &inherited)
{
    if (onKeyDown) {
        int key = event->key();
        if (!Guarded(sender, [&] { onKeyDown(sender, key, event->modifiers()); }) || key == 0)
            return;
    }
    const QString text = event->text();
    if (onKeyPress && text.size() == 1) {
        const QChar original = text.at(0);
        QChar ch = original;
        if (!Guarded(sender, [&] { onKeyPress(sender, ch); }) || ch.isNull())
            return;
        if (ch != original) {
            QKeyEvent replaced(QEvent::KeyPress, 0, event->modifiers(), QString(ch));
            inherited(&replaced);
            return;
        }
    }
    inherited(event);
}
