#pragma once

#include "framework/TF_Preview.h"

#include <QPointer>
#include <QTimer>
#include <functional>

// Runs Action once the preview has ended generating its report, outside the
// generation: a window action queued with ModalDriver may run while the
// pages are still being laid out (the preview handles events between pages),
// and waiting inside the generation would never see it end.
inline void AfterGeneration(TF_Preview *preview, std::function<void()> action)
{
    QPointer<TF_Preview> guard(preview);
    if (!preview->Executed || preview->Generating()) {
        QTimer::singleShot(5, preview, [guard, action] {
            if (guard)
                AfterGeneration(guard, action);
        });
        return;
    }
    action();
}
