#pragma once

#include "platform/ui/TEvents.h"

#include <functional>
#include <optional>

class QKeyEvent;

// Runs a control's OnKeyDown and OnKeyPress for a key typed in it (guarded),
// then the control's own key handling unless a handler swallowed the key
// (set it to 0) or raised. A character changed by OnKeyPress is typed in
// place of the original one.
void DispatchControlKey(QObject *sender, QKeyEvent *event, const TKeyEvent &onKeyDown,
                        const TKeyPressEvent &onKeyPress,
                        const std::function<void(QKeyEvent *)> &inherited);

// The same for a control that decides itself which character a key types
// (typed; none for a key that types nothing): OnKeyPress sees that
// character, and the control's own handling gets the event with the
// character to type, as OnKeyPress left it. A swallowed key is accepted.
void DispatchControlKey(QObject *sender, QKeyEvent *event, const TKeyEvent &onKeyDown,
                        const TKeyPressEvent &onKeyPress, std::optional<QChar> typed,
                        const std::function<void(QKeyEvent *, QChar)> &inherited);
