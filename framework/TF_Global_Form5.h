#pragma once

#include "platform/ui/TForm.h"

class TToolBar;
class TToolBarStrip;

// The plain base form of the suite's screens: a window with the white
// tool-bar strip across its top and a client area below it for the
// descendants' controls. Fixed single border, centred on the screen.
class TF_Global_Form5 : public TForm
{
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget *parent = nullptr);

    TToolBarStrip *Panel_ToolBar;
    TToolBar *ToolBar1;
    // Where descendants put their controls (below the strip).
    QWidget *ClientArea;
};
