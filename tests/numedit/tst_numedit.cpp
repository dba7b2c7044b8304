/*
 * Tests TNumEdit, a numeric line edit, at two levels: its static conversions between text and
 * value, and its behaviour as a focused widget in a shown window. Every widget test builds a Form
 * with two edits whose handlers count entries and exits, types keys through typeKeys, and counts
 * refused keys with a QSignalSpy on TApplication::beeped. Each spy is created after the test's
 * setup, so it counts only what the typing or focus change causes. initTestCase must set the comma
 * decimal separator and point thousands separator first, since every expected string depends on
 * them.
 */
#include "framework/TNumEdit.h"
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"

#include <QAction>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace {

// A window with two numeric edits, shown and active; the first edit has the
// focus.
struct Form
{
    // The window owns both edits as their parent, so they are freed with the Form. The counters
    // are raised only by the handlers set in the constructor.
    QWidget window;
    TNumEdit *edit;
    TNumEdit *other;
    int enters = 0, exits = 0, otherEnters = 0, otherExits = 0;

    Form()
    {
        auto *layout = new QVBoxLayout(&window);
        edit = new TNumEdit(&window);
        other = new TNumEdit(&window);
        layout->addWidget(edit);
        layout->addWidget(other);
        // The handlers capture this, so a Form must stay where it was built; the tests only ever
        // create it on the stack.
        edit->OnEnter = [this](QObject *) { ++enters; };
        edit->OnExit = [this](QObject *) { ++exits; };
        other->OnEnter = [this](QObject *) { ++otherEnters; };
        other->OnExit = [this](QObject *) { ++otherExits; };
        window.resize(300, 80);
    }

    bool show()
    {
        window.show();
        window.activateWindow();
        // Returns true only once the window is active and the first edit holds the focus, which is
        // also when its OnEnter has run.
        return QTest::qWaitForWindowActive(&window) && edit->hasFocus();
    }
};

// Counts the focus events a widget receives.
struct FocusEvents : QObject
{
    int count = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Counts focus-in and focus-out alike, so any focus change on the watched widget shows up
        // in count.
        if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
            ++count;
        // Returning false lets every event reach the widget unchanged.
        return false;
    }
};

// Types a string of characters into w: printable characters as such, control
// characters as the keys that give them (backspace, Enter, Ctrl+letter).
void typeKeys(QWidget *w, const QString &keys)
{
    for (QChar c : keys) {
        const char16_t u = c.unicode();
        // 8 and 13 are checked before the 1..26 range because they would otherwise become Ctrl+H
        // and Ctrl+M. In that range 3 becomes Ctrl+C, 22 Ctrl+V, 24 Ctrl+X and 26 Ctrl+Z, since
        // Key_A + u - 1 maps 1 to A.
        if (u == 8)
            QTest::keyClick(w, Qt::Key_Backspace);
        else if (u == 13)
            QTest::keyClick(w, Qt::Key_Return);
        else if (u >= 1 && u <= 26)
            QTest::keyClick(w, Qt::Key(Qt::Key_A + u - 1), Qt::ControlModifier);
        else
            QTest::keyClick(w, char(u));
    }
}

} // namespace

class TstNumEdit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // These are shared settings, set once for the whole run; the conversions and every
        // expected text below use them.
        DefaultFormatSettings().DecimalSeparator = QLatin1Char(',');
        DefaultFormatSettings().ThousandSeparator = QLatin1Char('.');
    }

    void textToValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        // The point is the thousands separator and is skipped, so "1.234,56" reads as 1234.56.
        QTest::newRow("thousands and decimals") << "1.234,56" << 1234.56;
        QTest::newRow("lone minus") << "-" << 0.0;
        // A minus counts only as the first character: inside the text it is ignored, leaving the
        // digits 123.
        QTest::newRow("minus inside") << "12-3" << 123.0;
        QTest::newRow("negative") << "-12" << -12.0;
        QTest::newRow("empty") << "" << 0.0;
        // Only the first comma is the decimal separator; the second is skipped and the digits
        // join, giving 1,23.
        QTest::newRow("second separator skipped") << "1,2,3" << 1.23;
        QTest::newRow("trailing separator") << "12," << 12.0;
        QTest::newRow("letters and blanks") << " 7 kg" << 7.0;
        QTest::newRow("no digits") << "abc" << 0.0;
        QTest::newRow("negative fraction") << "-0,5" << -0.5;
        // The leading blank makes the minus the second character, so the value is positive.
        QTest::newRow("minus not first") << " -5" << 5.0;
    }
    void textToValue()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(TNumEdit::TextToValue(text), value);
    }

    void negativeZeroReadsAsZero()
    {
        // QCOMPARE treats 0.0 and -0.0 as equal, so the sign bit is checked on its own.
        const double v = TNumEdit::TextToValue(QStringLiteral("-0,00"));
        QCOMPARE(v, 0.0);
        QVERIFY(!std::signbit(v));
    }

    void displayText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<bool>("separator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("separators on") << 1234.5 << 2 << true << "1.234,50";
        QTest::newRow("separators off") << 1234.5 << 2 << false << "1234,50";
        QTest::newRow("negative millions") << -1234567.891 << 2 << true << "-1.234.567,89";
        QTest::newRow("no decimals") << 1234.0 << 0 << true << "1.234";
        // 0.125 is exact in binary, so this is a true tie, and it rounds up to 0,13.
        QTest::newRow("rounded half up") << 0.125 << 2 << true << "0,13";
        QTest::newRow("zero") << 0.0 << 2 << true << "0,00";
    }
    void displayText()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(bool, separator);
        QFETCH(QString, expected);
        QCOMPARE(TNumEdit::FormatDisplay(value, decimals, separator), expected);
    }

    void properties()
    {
        TNumEdit edit;
        // These are the defaults of a new edit: right-aligned, 2 decimals, separators shown, empty
        // text and value 0.
        QCOMPARE(edit.Alignment(), Qt::Alignment(Qt::AlignRight));
        QCOMPARE(edit.Decimals(), 2);
        QVERIFY(edit.ShowSeparator());
        QCOMPARE(edit.text(), QString());
        QCOMPARE(edit.Value(), 0.0);

        int changes = 0;
        edit.OnChange = [&](QObject *sender) {
            QCOMPARE(sender, &edit);
            ++changes;
        };
        edit.SetValue(1234.5);
        // text() holds the plain editing form, while DisplayText adds the thousands separator.
        QCOMPARE(edit.text(), QStringLiteral("1234,50"));
        QCOMPARE(edit.DisplayText(), QStringLiteral("1.234,50"));
        edit.SetShowSeparator(false);
        QCOMPARE(edit.DisplayText(), QStringLiteral("1234,50"));
        edit.SetDecimals(0); // re-written from the value
        // At 0 decimals the value 1234.5 is rewritten half up as 1235.
        QCOMPARE(edit.text(), QStringLiteral("1235"));
        // Only SetValue and SetDecimals changed the text; SetShowSeparator fired no OnChange.
        QCOMPARE(changes, 2);

        edit.setText(QStringLiteral("12,5"));
        edit.SetDecimals(3);
        // SetDecimals pads the text's own value: "12,5" at 3 decimals becomes "12,500".
        QCOMPARE(edit.text(), QStringLiteral("12,500"));
        edit.SetValue(-0.001);
        // At 3 decimals the value -0.001 survives the round trip through the text.
        QCOMPARE(edit.Value(), -0.001);
    }

    // Keys typed at a caret (or over a selection) of a given text.
    void keys_data()
    {
        // Each row gives the decimals, the starting text and selection, the keys typed, then the
        // expected text, the caret afterwards and the number of refused keys.
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("caret");
        QTest::addColumn<int>("beeps");

        QTest::newRow("digits") << 2 << "" << 0 << 0 << "123" << "123" << 3 << 0;
        // The letter, the blank and the x are all refused, one beep each.
        QTest::newRow("letters, blank refused") << 2 << "12" << 2 << 0 << "a x" << "12" << 2 << 3;
        // Ctrl+Z is refused here because no window shortcut claims it; compare
        // windowShortcutWinsOverRefusedKey.
        QTest::newRow("undo key refused") << 2 << "12" << 2 << 0 << "\x1a" << "12" << 2 << 1;
        QTest::newRow("Enter refused") << 2 << "12" << 2 << 0 << "\r" << "12" << 2 << 1;
        // A typed point enters the decimal separator, a comma.
        QTest::newRow("point types the separator") << 2 << "12" << 2 << 0 << "." << "12," << 3 << 0;
        QTest::newRow("decimals 0: comma refused") << 0 << "12" << 2 << 0 << "," << "12" << 2 << 1;
        QTest::newRow("decimals 0: point refused") << 0 << "12" << 2 << 0 << "." << "12" << 2 << 1;

        // A digit at caret 0 would go in front of the sign, so it is refused.
        QTest::newRow("digit before a minus refused") << 2 << "-5" << 0 << 0 << "7" << "-5" << 0 << 1;
        QTest::newRow("digit over a selected minus") << 2 << "-5" << 0 << 2 << "7" << "7" << 1 << 0;
        // A minus toggles the sign wherever the caret is: at caret 0 of "-5" it removes the sign
        // and the caret stays at 0.
        QTest::newRow("minus at 0 of a negative") << 2 << "-5" << 0 << 0 << "-" << "5" << 0 << 0;
        // The caret moves with the text: it was after the 5 at 1 and is still after it, now at 2.
        QTest::newRow("minus keeps the caret") << 2 << "5,00" << 1 << 0 << "-" << "-5,00" << 2 << 0;
        QTest::newRow("minus back keeps the caret") << 2 << "-5,00" << 2 << 0 << "-" << "5,00" << 1 << 0;
        // Zero never takes a sign.
        QTest::newRow("minus on zero") << 2 << "0" << 1 << 0 << "-" << "0" << 1 << 0;
        // A minus typed over a selection replaces it.
        QTest::newRow("minus over all") << 2 << "5,00" << 0 << 4 << "-" << "-" << 1 << 0;
        QTest::newRow("minus then digit, empty") << 2 << "" << 0 << 0 << "-5" << "-5" << 2 << 0;

        // If a separator already exists, typing one only moves the caret past it, to 3 here, and
        // nothing beeps.
        QTest::newRow("separator jumps to decimals") << 2 << "12,34" << 1 << 0 << "," << "12,34" << 3 << 0;
        QTest::newRow("point jumps to decimals") << 2 << "12,34" << 1 << 0 << "." << "12,34" << 3 << 0;
        // The separator goes in at caret 1 of "12345" and the tail is cut to 2 decimals: "1" + ","
        // + "23", dropping "45".
        QTest::newRow("separator cuts the tail") << 2 << "12345" << 1 << 0 << "," << "1,23" << 2 << 0;
        QTest::newRow("separator cuts, negative") << 2 << "-12345" << 2 << 0 << "," << "-1,23" << 3 << 0;
        QTest::newRow("separator near the end") << 2 << "123" << 2 << 0 << "," << "12,3" << 3 << 0;
        QTest::newRow("separator over all") << 2 << "12,34" << 0 << 5 << "," << "," << 1 << 0;

        // ",56" is accepted and the 7 finds both decimal places full, so one beep.
        QTest::newRow("decimals fill up") << 2 << "12" << 2 << 0 << ",567" << "12,56" << 5 << 1;
        // A digit typed inside full decimals is inserted and the last decimal drops off: 5 before
        // the 3 of "12,34" gives "12,53".
        QTest::newRow("digit in full decimals") << 2 << "12,34" << 3 << 0 << "5" << "12,53" << 4 << 0;
        // At the end of full decimals no digit can drop off, so the key is refused.
        QTest::newRow("digit at end of full decimals") << 2 << "12,34" << 5 << 0 << "5" << "12,34" << 5 << 1;
        QTest::newRow("backspace at the end") << 2 << "12,34" << 5 << 0 << "\b" << "12,3" << 4 << 0;
        // Caret 4 is after the 3, so the backspace removes it.
        QTest::newRow("backspace inside full decimals") << 2 << "12,34" << 4 << 0 << "\b" << "12,4" << 3 << 0;
        QTest::newRow("digit over selected decimals") << 2 << "12,34" << 3 << 2 << "9" << "12,9" << 4 << 0;
        QTest::newRow("copy inside full decimals") << 2 << "12,34" << 4 << 0 << "\x03" << "12,34" << 4 << 0;
        QTest::newRow("cut a selection") << 2 << "12,34" << 0 << 2 << "\x18" << ",34" << 0 << 0;
        // The clipboard holds "7", and pasting follows the digit rules: inserted before the 3,
        // with the 4 dropped.
        QTest::newRow("paste in full decimals") << 2 << "12,34" << 3 << 0 << "\x16" << "12,73" << 4 << 0;
        QTest::newRow("paste at end of full decimals") << 2 << "12,34" << 5 << 0 << "\x16" << "12,34" << 5 << 1;
    }
    void keys()
    {
        QFETCH(int, decimals);
        QFETCH(QString, text);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(QString, keys);
        QFETCH(QString, expected);
        QFETCH(int, caret);
        QFETCH(int, beeps);

        Form form;
        QVERIFY(form.show());
        TNumEdit *edit = form.edit;
        edit->SetDecimals(decimals);
        edit->setText(text);
        if (selLength > 0)
            edit->setSelection(selStart, selLength);
        else
            edit->setCursorPosition(selStart);
        // The clipboard is set before each row so the paste rows always insert "7"; the spy starts
        // after setText and the selection so only the typed keys count.
        QGuiApplication::clipboard()->setText(QStringLiteral("7"));
        QSignalSpy beeped(Application(), &TApplication::beeped);

        typeKeys(edit, keys);

        QCOMPARE(edit->text(), expected);
        QCOMPARE(edit->cursorPosition(), caret);
        QCOMPARE(beeped.count(), beeps);
    }

    // Cut fills the clipboard; Shift+Insert pastes under the same rules as
    // Ctrl+V.
    void clipboardKeys()
    {
        Form form;
        QVERIFY(form.show());
        form.edit->setText(QStringLiteral("12,34"));
        form.edit->setSelection(3, 2);
        typeKeys(form.edit, QStringLiteral("\x18"));
        // The cut of the selected "34" leaves "12," and puts "34" on the clipboard.
        QCOMPARE(form.edit->text(), QStringLiteral("12,"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("34"));

        QSignalSpy beeped(Application(), &TApplication::beeped);
        QTest::keyClick(form.edit, Qt::Key_Insert, Qt::ShiftModifier);
        // The first Shift+Insert fills the empty decimals with "34" without a beep; the second
        // finds them full and beeps once.
        QCOMPARE(form.edit->text(), QStringLiteral("12,34"));
        QTest::keyClick(form.edit, Qt::Key_Insert, Qt::ShiftModifier); // decimals full
        QCOMPARE(form.edit->text(), QStringLiteral("12,34"));
        QCOMPARE(beeped.count(), 1);
    }

    void readOnlyTextNeverChanges()
    {
        Form form;
        QVERIFY(form.show());
        form.edit->SetReadOnly(true);
        form.edit->setText(QStringLiteral("12345"));
        QSignalSpy beeped(Application(), &TApplication::beeped);
        for (int caret : {0, 1, 5}) {
            form.edit->setCursorPosition(caret);
            // The string holds a minus, separator, digit, backspace, paste and cut, each of which
            // would change an editable text.
            typeKeys(form.edit, QStringLiteral("-,7\b\x16\x18"));
            QCOMPARE(form.edit->text(), QStringLiteral("12345"));
        }
        // A read-only edit refuses silently: none of the keys beeps.
        QCOMPARE(beeped.count(), 0);
    }

    void keyHandlersRunBeforeTheFilter()
    {
        Form form;
        QVERIFY(form.show());
        TNumEdit *edit = form.edit;
        QList<int> keysDown;
        // OnKeyDown sees every key, and setting key to 0 swallows F3 before the edit handles it.
        edit->OnKeyDown = [&](QObject *, int &key, Qt::KeyboardModifiers) {
            keysDown << key;
            if (key == Qt::Key_F3)
                key = 0;
        };
        // OnKeyPress runs before the character filter: 'a' turned into '5' is typed, and an '8'
        // turned into a null char is dropped without a beep.
        edit->OnKeyPress = [&](QObject *, QChar &key) {
            if (key == QLatin1Char('a'))
                key = QLatin1Char('5');   // changed before the filter: typed
            else if (key == QLatin1Char('8'))
                key = QChar();            // dropped: no beep
        };
        edit->setText(QString());
        QSignalSpy beeped(Application(), &TApplication::beeped);
        typeKeys(edit, QStringLiteral("a8"));
        QTest::keyClick(edit, Qt::Key_F3);
        QTest::keyClick(edit, Qt::Key_Return); // seen by OnKeyDown, then refused
        QCOMPARE(edit->text(), QStringLiteral("5"));
        // OnKeyDown still sees A and 8 under their own key codes, even though OnKeyPress changed
        // their characters.
        QCOMPARE(keysDown, (QList<int>{Qt::Key_A, Qt::Key_8, Qt::Key_F3, Qt::Key_Return}));
        // The single beep comes from Return, which passes OnKeyDown and is then refused by the
        // filter.
        QCOMPARE(beeped.count(), 1);
    }

    void enterReachesTheDialog()
    {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        auto *edit = new TNumEdit(&dialog);
        auto *ok = new QPushButton(QStringLiteral("OK"), &dialog);
        layout->addWidget(edit);
        layout->addWidget(ok);
        ok->setDefault(true);
        QSignalSpy clicked(ok, &QPushButton::clicked);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        edit->setFocus();
        // Return, which the edit itself refuses, still reaches the dialog and clicks its default
        // button.
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(clicked.count(), 1);
    }

    void windowShortcutWinsOverRefusedKey()
    {
        Form form;
        auto *zoom = new QAction(&form.window);
        zoom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        form.window.addAction(zoom);
        QSignalSpy triggered(zoom, &QAction::triggered);
        QVERIFY(form.show());
        form.edit->setText(QStringLiteral("12"));
        QSignalSpy beeped(Application(), &TApplication::beeped);
        // A window shortcut takes Ctrl+Z first, so the edit never refuses it: no beep and no
        // change to the text.
        QTest::keyClick(form.edit, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
        QCOMPARE(beeped.count(), 0);
        QCOMPARE(form.edit->text(), QStringLiteral("12"));
    }

    void typingStopsAtVisibleWidth()
    {
        Form form;
        form.edit->setFixedWidth(60);
        QVERIFY(form.show());
        form.edit->SetDecimals(0);
        form.edit->setText(QString());
        QSignalSpy beeped(Application(), &TApplication::beeped);
        const QString typed = QStringLiteral("12345678901234567890");
        // Each digit that would no longer fit the 60-pixel width is refused with a beep. The kept
        // text is a prefix of what was typed and still narrower than the edit.
        typeKeys(form.edit, typed);
        const QString text = form.edit->text();
        QVERIFY(!text.isEmpty());
        QVERIFY(text.size() < typed.size());
        QVERIFY(typed.startsWith(text));
        QCOMPARE(beeped.count(), typed.size() - text.size());
        QVERIFY(form.edit->fontMetrics().horizontalAdvance(text) < form.edit->width());
        // Room made by a backspace is usable again.
        typeKeys(form.edit, QStringLiteral("\b9"));
        // A backspace frees room for exactly one more digit.
        QCOMPARE(form.edit->text(), text.left(text.size() - 1) + QLatin1Char('9'));
    }

    // Entering rewrites the text in fixed format and selects it; regaining
    // the window's activation is no new entry; a new showing is.
    void entering()
    {
        Form form;
        form.edit->setText(QStringLiteral("1234,5"));
        // Before entry, text() keeps the value as set while DisplayText pads the decimals and adds
        // the thousands separator.
        QCOMPARE(form.edit->DisplayText(), QStringLiteral("1.234,50"));
        QVERIFY(form.show());
        QCOMPARE(form.enters, 1);
        // On entry the text is rewritten in fixed format, "1234,5" becoming "1234,50", and all of
        // it is selected.
        QCOMPARE(form.edit->text(), QStringLiteral("1234,50"));
        QCOMPARE(form.edit->selectedText(), QStringLiteral("1234,50"));

        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(!form.edit->hasFocus());
        form.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QVERIFY(form.edit->hasFocus());
        // Giving the focus back through window activation fires neither OnEnter nor OnExit.
        QCOMPARE(form.enters, 1);
        QCOMPARE(form.exits, 0);

        // Closed and shown again (the platform gives the activation to
        // another window in between).
        form.window.hide();
        elsewhere.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
        QVERIFY(form.show());
        // Hiding and showing again counts as a new entry, still with no exit.
        QCOMPARE(form.enters, 2);
        QCOMPARE(form.exits, 0);
    }

    void firstClickSelectsAll()
    {
        Form form;
        int clicks = 0;
        form.other->OnClick = [&](QObject *) { ++clicks; };
        QVERIFY(form.show());
        form.other->SetValue(1234.5);
        // The first click enters the other edit, runs the first edit's OnExit and selects the
        // whole text.
        QTest::mouseClick(form.other, Qt::LeftButton, {}, QPoint(5, form.other->height() / 2));
        QVERIFY(form.other->hasFocus());
        QCOMPARE(form.otherEnters, 1);
        QCOMPARE(form.exits, 1);
        QCOMPARE(form.other->selectedText(), QStringLiteral("1234,50"));
        QTest::mouseClick(form.other, Qt::LeftButton, {}, QPoint(5, form.other->height() / 2));
        // The second click only places the caret, and OnClick ran for both clicks.
        QVERIFY(!form.other->hasSelectedText());
        QCOMPARE(clicks, 2);
    }

    void rangeCheckOnExit_data()
    {
        QTest::addColumn<double>("minValue");
        QTest::addColumn<double>("maxValue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("handler");
        QTest::addColumn<bool>("valid");
        QTest::newRow("above, handler") << 0.0 << 100.0 << "150" << true << false;
        QTest::newRow("above, beep") << 0.0 << 100.0 << "150" << false << false;
        QTest::newRow("below") << 0.0 << 100.0 << "-1" << false << false;
        QTest::newRow("upper bound") << 0.0 << 100.0 << "100" << true << true;
        QTest::newRow("lower bound") << -5.0 << 5.0 << "-5" << true << true;
        // A range of 0 to 0 means no range, so 150 passes.
        QTest::newRow("no range") << 0.0 << 0.0 << "150" << true << true;
        // With the minimum above the maximum no value can pass, neither 0 nor 10.
        QTest::newRow("min above max, zero") << 10.0 << 0.0 << "0" << true << false;
        QTest::newRow("min above max, 10") << 10.0 << 0.0 << "10" << false << false;
    }
    void rangeCheckOnExit()
    {
        QFETCH(double, minValue);
        QFETCH(double, maxValue);
        QFETCH(QString, text);
        QFETCH(bool, handler);
        QFETCH(bool, valid);

        Form form;
        int outOfRange = 0;
        form.edit->SetMinValue(minValue);
        form.edit->SetMaxValue(maxValue);
        if (handler)
            form.edit->OnOutOfRange = [&](QObject *sender) {
                QCOMPARE(sender, form.edit);
                ++outOfRange;
            };
        QVERIFY(form.show());
        form.edit->setText(text);
        QSignalSpy beeped(Application(), &TApplication::beeped);
        FocusEvents otherFocus;
        form.other->installEventFilter(&otherFocus);

        // Tab tries to move the focus; the range check runs on exit, before the other edit gets
        // any focus event.
        QTest::keyClick(form.edit, Qt::Key_Tab);

        if (valid) {
            QVERIFY(form.other->hasFocus());
            QCOMPARE(form.exits, 1);
            QCOMPARE(form.otherEnters, 1);
            QCOMPARE(outOfRange + beeped.count(), 0);
        } else {
            QVERIFY(form.edit->hasFocus());
            QCOMPARE(QApplication::focusWidget(), form.edit);
            QCOMPARE(form.exits, 0);
            // When an OnOutOfRange handler is set it is called instead of the beep.
            QCOMPARE(outOfRange, handler ? 1 : 0);
            QCOMPARE(beeped.count(), handler ? 0 : 1);
            QCOMPARE(form.edit->selectedText(), text);
            // The control the focus was heading for never took part.
            QCOMPARE(otherFocus.count, 0);
            QCOMPARE(form.otherEnters, 0);
            QCOMPARE(form.otherExits, 0);
            // A corrected value lets the focus go.
            form.edit->SetValue(minValue <= maxValue ? maxValue : 0);
            form.edit->SetMinValue(0);
            form.edit->SetMaxValue(0);
            QTest::keyClick(form.edit, Qt::Key_Tab);
            QVERIFY(form.other->hasFocus());
            QCOMPARE(form.exits, 1);
            QCOMPARE(form.otherEnters, 1);
        }
    }

    // The usual out-of-range handler shows a message box: when it closes the
    // focus is in the edit and the other control was never entered.
    void outOfRangeMessageBox()
    {
        Form form;
        form.edit->SetMaxValue(100);
        int shown = 0;
        form.edit->OnOutOfRange = [&](QObject *) {
            // The zero-delay timer fires inside the message box's own event loop and accepts the
            // box, so exec returns.
            QTimer::singleShot(0, [&] {
                if (auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
                    ++shown;
                    box->accept();
                }
            });
            QMessageBox box(QMessageBox::Warning, QString(), QStringLiteral("Valor fora da faixa"),
                            QMessageBox::Ok, &form.window);
            box.exec();
        };
        QVERIFY(form.show());
        form.edit->setText(QStringLiteral("150"));
        FocusEvents otherFocus;
        form.other->installEventFilter(&otherFocus);
        QTest::keyClick(form.edit, Qt::Key_Tab);
        // The handler ran once, and its box was the active modal window.
        QCOMPARE(shown, 1);
        // The offscreen platform does not hand the activation back by itself.
        form.window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&form.window));
        QVERIFY(form.edit->hasFocus());
        QCOMPARE(form.exits, 0);
        QCOMPARE(otherFocus.count, 0);
    }

    void exitHandlerErrorIsHandled()
    {
        Form form;
        QStringList handled;
        // The application's handler is saved, because the replacement captures the local list
        // handled.
        auto saved = Application()->OnException;
        Application()->OnException = [&](QObject *, const std::exception &error) {
            handled << QString::fromUtf8(error.what());
        };
        // OnExit throws while the focus leaves the edit.
        form.edit->OnExit = [](QObject *) { throw EDatabaseError(QStringLiteral("ORA-00942")); };
        QVERIFY(form.show());
        QTest::keyClick(form.edit, Qt::Key_Tab);
        // The saved handler is restored before the checks, since a failing QCOMPARE returns at
        // once and would leave the capturing handler installed.
        Application()->OnException = saved;
        QCOMPARE(handled, QStringList{QStringLiteral("ORA-00942")});
        // The exception is passed to Application()->OnException with its what() text, and the
        // focus change still completes.
        QVERIFY(form.other->hasFocus()); // the focus change went on
        QCOMPARE(form.otherEnters, 1);
    }
};

QTEST_MAIN(TstNumEdit)
#include "tst_numedit.moc"
