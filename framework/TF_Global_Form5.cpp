/*
 * Builds the base form's tool-bar strip, places it at the top of the window and keeps the client
 * area that PlaceAtTopOf returns below it.
 */
#include "framework/TF_Global_Form5.h"
#include "platform/ui/TToolBarStrip.h"

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(TBorderStyle::bsSingle);
    SetPosition(TPosition::poScreenCenter);

    Panel_ToolBar = new TToolBarStrip(this);
    ClientArea = Panel_ToolBar->PlaceAtTopOf(this);
    ToolBar1 = Panel_ToolBar->ToolBar();
}
