#pragma once

#include <QObject>

// The module's key handling, installed once on the QApplication. For each key
// typed, before the focused control sees it:
//  1. pop-up menu shortcuts: the menus attached to the focused control, then
//     to each of its parents up to the window (the nearest menu wins); an
//     enabled item with that shortcut is clicked and the key is consumed;
//  2. the key preview of the form the control belongs to (TForm::PreviewKey).
// Keys typed in windows that are not TForms only go through step 1.
class TKeyDispatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
