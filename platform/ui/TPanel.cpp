/*
 * A borderless named frame; SetColor passes this widget and the colour to the global SetColor
 * helper.
 */
#include "platform/ui/TPanel.h"
#include "platform/ui/Graphics.h"

TPanel::TPanel(const QString &name, QWidget *parent)
    : QFrame(parent)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
}

void TPanel::SetColor(const QColor &color)
{
    ::SetColor(this, color);
}
