/*
 * Reads the application palette's active colours for the library's system colours, and restyles
 * one widget at a time by copying its palette or font, changing the copy and setting it back.
 */
#include "platform/ui/Graphics.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QColor clWindow()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

QColor clBtnFace()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

// Both Window and Base are set so that widgets painting with either role show the colour.
// Auto-fill makes Qt paint the Window colour behind the widget.
void SetColor(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Base, color);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

QColor ColorOf(const QWidget *control)
{
    return control->palette().color(QPalette::Active, QPalette::Base);
}

void SetFontColor(QWidget *control, const QColor &color)
{
    QPalette palette = control->palette();
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, color);
    control->setPalette(palette);
}

void SetFontBold(QWidget *control, bool bold)
{
    QFont font = control->font();
    font.setBold(bold);
    control->setFont(font);
}
