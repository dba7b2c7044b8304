#pragma once

#include <QObject>

// The module's key handling, installed once on the QApplication. For each key
// typed, before the focused control sees it:
//  1. pop-up menu shortcuts: the menus attached to the focused control, then
//     to each of its parents up to the window (the nearest menu wins); an
//     enabled item with that shortcut is clicked and the key is consumed;
//  2. the key preview of the window the control belongs to (TKeyPreview,
//     which every TForm is).
// Keys typed in other windows only go through step 1.
class TKeyDispatcher : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Installs the key handling on the running QApplication; done once, by
    // every form. Nothing happens without a QApplication.
    static void Install();
    // Takes the key handling off the QApplication again (before the code that
    // holds it is unloaded). The next Install sets it up anew.
    static void Remove();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
