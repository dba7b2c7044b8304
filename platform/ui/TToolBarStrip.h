#pragma once

#include "platform/ui/TPanel.h"

class TToolBar;

// The white tool-bar strip across the top of a form ("Panel_ToolBar", height
// 37): a 5-pixel margin "Panel_TopToolBar", the tool bar "ToolBar1" (height
// 30, starting with the 1-pixel "Panel_Separator_1") and the bottom line
// "Bevel_Panel".
class TToolBarStrip : public TPanel
{
    Q_OBJECT
public:
    explicit TToolBarStrip(QWidget *parent = nullptr);

    TToolBar *ToolBar() const { return m_toolBar; }

private:
    TToolBar *m_toolBar;
};
