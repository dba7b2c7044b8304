#pragma once

#include "framework/IPreviewWindow.h"
#include "platform/ui/TForm.h"

class TppViewer;

// A plain preview window (the report's pages in a viewer, closed with the
// window's close box), used while the module's own TF_Preview is not built
// in.
class TPreviewStandIn : public TForm, public IPreviewWindow
{
    Q_OBJECT
public:
    explicit TPreviewStandIn(QWidget *parent = nullptr);

    void Execute(TppReport *Report) override;
    TForm *Form() override { return this; }

private:
    TppViewer *m_viewer;
};
