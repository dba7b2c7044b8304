/*
 * Keeps the preview window factory in a function-local static: PreviewWindowFactory returns the
 * one that was set when it is not empty, and otherwise a function that creates a TF_Preview owned
 * by the application.
 */
#include "framework/IPreviewWindow.h"
#include "platform/ui/TApplication.h"

#include "framework/TF_Preview.h"

namespace {

TPreviewWindowFactory &customFactory()
{
    static TPreviewWindowFactory factory;
    return factory;
}

std::unique_ptr<IPreviewWindow> defaultWindow()
{
    return std::make_unique<TPreviewWindowOf<TF_Preview>>(Application()->CreateForm<TF_Preview>());
}

} // namespace

TPreviewWindowFactory PreviewWindowFactory()
{
    if (customFactory())
        return customFactory();
    return defaultWindow;
}

void SetPreviewWindowFactory(TPreviewWindowFactory factory)
{
    customFactory() = std::move(factory);
}
