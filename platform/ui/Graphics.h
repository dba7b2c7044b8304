#pragma once

#include <QColor>

class QWidget;

// System and named colours of the form library, and small helpers to give a
// control a colour or a font style.
QColor clWindow();   // background of an editable field
QColor clBtnFace();  // background of buttons and of a locked field
inline QColor clWhite() { return QColor(Qt::white); }
inline QColor clNavy() { return QColor(0, 0, 128); }

// The control's background colour (its palette's Window and Base roles).
void SetColor(QWidget *control, const QColor &color);
QColor ColorOf(const QWidget *control);
void SetFontColor(QWidget *control, const QColor &color);
void SetFontBold(QWidget *control, bool bold);
