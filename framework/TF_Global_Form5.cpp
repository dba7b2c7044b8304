#include "framework/TF_Global_Form5.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolBarStrip.h"

#include <QVBoxLayout>

TF_Global_Form5::TF_Global_Form5(QWidget *parent)
    : TForm(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    SetCaption(QStringLiteral("<Inserir um Título>"));
    SetBorderStyle(TBorderStyle::bsSingle);
    SetPosition(TPosition::poScreenCenter);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Panel_ToolBar = new TToolBarStrip(this);
    ToolBar1 = Panel_ToolBar->ToolBar();
    ClientArea = new QWidget(this);
    ClientArea->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(Panel_ToolBar);
    layout->addWidget(ClientArea, 1);
}
