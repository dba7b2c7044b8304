#pragma once

// What a user does on the report form: typing into a field and leaving it
// with Tab, clicking the tool-bar buttons.

#include "platform/ui/TSpeedButton.h"

#include <QLineEdit>
#include <QTest>

namespace User {

// Clicks into the field, replaces its text by typing, and stays in it.
inline void TypeInto(QWidget *field, const QString &text)
{
    QTest::mouseClick(field, Qt::LeftButton);
    QTRY_VERIFY(field->hasFocus());
    if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// Types into the field and leaves it with Tab (its exit check runs).
inline void Fill(QWidget *field, const QString &text)
{
    TypeInto(field, text);
    QTest::keyClick(field, Qt::Key_Tab);
}

inline void Click(TSpeedButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace User
