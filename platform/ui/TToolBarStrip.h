#pragma once

#include "platform/ui/TPanel.h"

class TSpeedButton;
class TToolBar;

// The white tool-bar strip across the top of a form ("Panel_ToolBar", height
// 37): a 5-pixel margin "Panel_TopToolBar", the tool bar "ToolBar1" (height
// 30, starting with the 1-pixel "Panel_Separator_1") and the bottom line
// "Bevel_Panel" (3 pixels).
//
// A form builds it in its constructor and then fills the tool bar:
//
//     Panel_ToolBar = new TToolBarStrip(this);
//     ClientArea = Panel_ToolBar->PlaceAtTopOf(this);
//     ToolBar1 = Panel_ToolBar->ToolBar();
//     B_Sair = Panel_ToolBar->AddButton("B_Sair", "&Sair", "Fechar a janela");
class TToolBarStrip : public TPanel
{
    Q_OBJECT
public:
    explicit TToolBarStrip(QWidget *parent = nullptr);

    TToolBar *ToolBar() const { return m_toolBar; }

    // Lays `form` out with the strip across its whole top and, below it, a new
    // empty widget "ClientArea" that takes the rest of the height, and returns
    // that widget (the descendants' controls go there; give it a layout).
    // `form` must not have a layout yet.
    QWidget *PlaceAtTopOf(QWidget *form);

    // Appends a tool-bar button at the right end of the tool bar: a
    // TSpeedButton (flat, 65 by 26, bold navy caption) named `name`, with its
    // caption ("&" gives the Alt accelerator) and hint. Its OnClick is the
    // caller's to bind.
    TSpeedButton *AddButton(const QString &name, const QString &caption, const QString &hint);

private:
    TToolBar *m_toolBar;
};
