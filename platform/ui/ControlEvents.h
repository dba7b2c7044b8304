#pragma once

#include "platform/ui/TEvents.h"

#include <functional>

class QKeyEvent;

// Runs a control's OnKeyDown and OnKeyPress for a key typed in it (guarded),
// then the control's own key handling unless a handler swallowed the key
// (set it to 0) or raised. A character changed by OnKeyPress is typed in
// place of the original one.
void DispatchControlKey(QObject *sender, QKeyEvent *event, const TKeyEvent &onKeyDown,
                        const TKeyPressEvent &onKeyPress,
                        const std::function<void(QKeyEvent *)> &inherited);
