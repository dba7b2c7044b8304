#pragma once

#include <QChar>
#include <QObject>
#include <Qt>
#include <functional>

// Event handler types of the module's controls and forms. A handler receives
// the object that raised the event as Sender. Controls run their handlers
// through Guarded(), so an exception never reaches Qt.

// A plain notification (click, change, enter, exit, show...).
using TNotifyEvent = std::function<void(QObject *Sender)>;

// A key going down: Key is a Qt::Key code; setting it to 0 swallows the key.
using TKeyEvent = std::function<void(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)>;

// A character typed: setting Key to QChar() (character 0) swallows it;
// changing it types another character in its place.
using TKeyPressEvent = std::function<void(QObject *Sender, QChar &Key)>;

// Results of a modal form or message box. The numbers are the ones the suite
// uses (mrOk = 1 ... mrYesToAll = 10).
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};
