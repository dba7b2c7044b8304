#include "framework/IPreviewWindow.h"
#include "framework/TPreviewStandIn.h"
#include "platform/ui/TApplication.h"

namespace {

TPreviewWindowFactory &customFactory()
{
    static TPreviewWindowFactory factory;
    return factory;
}

IPreviewWindow *defaultWindow()
{
#ifdef ORVEX_HAVE_TF_PREVIEW
    return CreatePreviewWindow();
#else
    return Application()->CreateForm<TPreviewStandIn>();
#endif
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
