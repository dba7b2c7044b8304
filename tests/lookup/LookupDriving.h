#pragma once

// Small helpers shared by the lookup dialog tests: keys typed where the
// focus is (as a user types), the rows a dialog's query holds, the errors
// that reach the application's exception handling. Header only.

#include "platform/db/TQuery.h"
#include "platform/db/Variants.h"
#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

// A key typed into whatever has the focus.
inline void Press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focused = QApplication::focusWidget();
    QVERIFY2(focused, "nothing has the focus");
    QTest::keyClick(focused, Qt::Key(key), modifiers);
}

// Text typed into whatever has the focus (letters beyond ASCII arrive as
// the text of a key the keyboard has no code for, as a compose key gives them).
inline void Type(const QString &text)
{
    for (const QChar c : text) {
        QWidget *focused = QApplication::focusWidget();
        QVERIFY2(focused, "nothing has the focus");
        if (c.unicode() < 128)
            QTest::keyClick(focused, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, focused, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// The text of one column for every row of an open query (reads them all).
inline QStringList ColumnTexts(TQuery &query, int field)
{
    QStringList texts;
    if (!query.Active())
        return texts;
    query.FetchAll();
    for (int row = 0; row < query.FetchedCount(); ++row)
        texts << VarAsString(query.Value(row, field));
    return texts;
}

// A click on the title of a grid's column.
inline void ClickTitle(QTableView *grid, int column)
{
    QHeaderView *header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
}

// A click (or double click) in the middle of a grid's cell.
inline QPoint CellCentre(QTableView *grid, int row, int column)
{
    return grid->visualRect(grid->model()->index(row, column)).center();
}

// Collects the messages of the exceptions that reach the application's
// exception handling while it lives.
class ErrorLog
{
public:
    ErrorLog()
    {
        Application()->OnException = [this](QObject *, const std::exception &e) {
            m_messages << QString::fromUtf8(e.what());
        };
    }
    ~ErrorLog() { Application()->OnException = nullptr; }
    QStringList Messages() const { return m_messages; }

private:
    QStringList m_messages;
};

// A modal-window action that first waits until the window is active (on the
// offscreen platform activation comes a moment after the show), so that keys
// go where the window put its focus.
template <class F>
std::function<void(QWidget *)> Active(F action)
{
    return [action](QWidget *w) {
        if (!w->isActiveWindow())
            w->activateWindow();
        if (!QTest::qWaitForWindowActive(w)) {
            QTest::qFail("the modal window never became active", __FILE__, __LINE__);
            return;
        }
        action(w);
    };
}
