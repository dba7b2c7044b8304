/*
 * Builds the standard top strip of a form. It is a white panel stacking a 5-pixel margin, the tool
 * bar and a sunken horizontal line. Helpers lay a form out below it and add glyph-over-caption
 * buttons to the tool bar.
 */
#include "platform/ui/TToolBarStrip.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TGlyphs.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"

#include <QVBoxLayout>

TToolBarStrip::TToolBarStrip(QWidget *parent)
    : TPanel(QStringLiteral("Panel_ToolBar"), parent)
{
    SetColor(clWhite());
    setFixedHeight(53);   // 5 + the tool bar's 46 + 3 (the buttons show a glyph above the caption)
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
    // Added first, so it stays the leftmost control and later buttons follow it.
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
    // Stretch 1 gives the client area all the height the fixed-height strip leaves.
    layout->addWidget(clientArea, 1);
    return clientArea;
}

TSpeedButton *TToolBarStrip::AddButton(const QString &name, const QString &caption, const QString &hint)
{
    auto *button = new TSpeedButton(name, m_toolBar);
    button->SetCaption(caption);
    button->SetHint(hint);
    // The glyph above the caption, the same pictures on every form.
    button->setFixedSize(65, 42);
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setIconSize(QSize(20, 20));
    // The picture is looked up by the button's object name.
    button->SetGlyph(TGlyphs::ForButton(name));
    m_toolBar->AddControl(button);
    return button;
}
