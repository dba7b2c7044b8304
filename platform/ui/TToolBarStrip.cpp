#include "platform/ui/TToolBarStrip.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

#include <QVBoxLayout>

TToolBarStrip::TToolBarStrip(QWidget *parent)
    : TPanel(QStringLiteral("Panel_ToolBar"), parent)
{
    SetColor(clWhite());
    setFixedHeight(37);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *top = new TPanel(QStringLiteral("Panel_TopToolBar"), this);
    top->SetColor(clWhite());
    top->setFixedHeight(5);
    layout->addWidget(top);

    m_toolBar = new TToolBar(QStringLiteral("ToolBar1"), this);
    auto *separator = new TPanel(QStringLiteral("Panel_Separator_1"), m_toolBar);
    separator->SetColor(clWhite());
    separator->setFixedWidth(1);
    m_toolBar->AddControl(separator);
    layout->addWidget(m_toolBar);

    auto *bevel = new QFrame(this);
    bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setFixedHeight(3);
    layout->addWidget(bevel);
}

QWidget *TToolBarStrip::PlaceAtTopOf(QWidget *form)
{
    auto *layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *clientArea = new QWidget(form);
    clientArea->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(this);
    layout->addWidget(clientArea, 1);
    return clientArea;
}

TSpeedButton *TToolBarStrip::AddButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new TSpeedButton(name, m_toolBar);
    button->SetCaption(caption);
    button->SetHint(hint);
    m_toolBar->AddControl(button);
    return button;
}
