// Exit and enter handling during changes of focus, and the module's key
// handling (pop-up menu shortcuts, key preview, tool-bar accelerators).
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "support/ModalDriver.h"

#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A form with three edits that logs their enter and exit events.
class LogForm : public TForm
{
public:
    LogForm()
    {
        auto *layout = new QVBoxLayout(this);
        for (const char *name : {"edtA", "edtB", "edtC"}) {
            auto *edit = new TEdit(QString::fromLatin1(name), this);
            edit->OnEnter = [this](QObject *s) { log << "enter " + s->objectName(); };
            edit->OnExit = [this](QObject *s) { log << "exit " + s->objectName(); };
            layout->addWidget(edit);
            edits << edit;
        }
        button = new TSpeedButton(QStringLiteral("B_Go"), this);
        button->SetCaption(QStringLiteral("&Go"));
        layout->addWidget(button);
    }
    QStringList log;
    QList<TEdit *> edits;
    TSpeedButton *button;
};

struct FormFixture
{
    FormFixture()
    {
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
        form.edits[0]->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form.edits[0]);
        form.log.clear();
    }
    LogForm form;
};

} // namespace

class tst_ui_focus : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        Application()->OnException = nullptr;
    }

    // The exit handler runs when the focus moves inside the window or to the
    // window itself, and not when a message box takes the activation; getting
    // the activation back is no entry.
    void exitRunsOnlyWhenFocusStaysInWindow()
    {
        FormFixture f;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(f.form.log, QStringList({"exit edtA", "enter edtB"}));

        f.form.log.clear();
        ModalDriver dialogs;
        dialogs.Press("OK");
        MessageDlg("x", TMsgDlgType::mtWarning, mbOK);
        QTRY_COMPARE(QApplication::focusWidget(), f.form.edits[1]);
        QCOMPARE(f.form.log, QStringList());

        f.form.SetActiveControl(nullptr);
        QCOMPARE(f.form.log, QStringList({"exit edtB"}));
        QCOMPARE(f.form.ActiveControl(), nullptr);
    }

    // An exception raised by an exit handler is handled inside the change of
    // focus: the application's exception event gets it, the focus still
    // arrives and the code that moved the focus goes on.
    void exitExceptionIsHandledInsideTheFocusChange_data()
    {
        QTest::addColumn<bool>("silent");
        QTest::newRow("error") << false;
        QTest::newRow("silent abort") << true;
    }
    void exitExceptionIsHandledInsideTheFocusChange()
    {
        QFETCH(bool, silent);
        FormFixture f;
        QStringList handled;
        Application()->OnException = [&](QObject *, const std::exception &e) {
            handled << QString::fromUtf8(e.what());
        };
        f.form.edits[0]->OnExit = [&](QObject *) {
            if (silent)
                Abort();
            throw Exception(QStringLiteral("bad value"));
        };
        f.form.SetActiveControl(f.form.edits[2]);
        f.form.log << QStringLiteral("after");
        QCOMPARE(QApplication::focusWidget(), f.form.edits[2]);
        QCOMPARE(f.form.log, QStringList({"enter edtC", "after"}));
        QCOMPARE(handled, silent ? QStringList() : QStringList({"bad value"}));
    }

    // An exit handler that shows a message box (a failed check) before the
    // focus arrives: the box does not count as leaving the next control, and
    // that control still gets its entry once the box is closed.
    void exitHandlerWithMessageBox()
    {
        FormFixture f;
        f.form.edits[0]->OnExit = [&](QObject *) {
            f.form.log << QStringLiteral("exit edtA");
            MessageDlg(QStringLiteral("Valor inválido"), TMsgDlgType::mtWarning, mbOK);
            Abort();
        };
        ModalDriver dialogs;
        dialogs.Press("OK");
        QTest::keyClick(f.form.edits[0], Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), f.form.edits[1]);
        QCOMPARE(dialogs.Seen().size(), 1);
        QCOMPARE(dialogs.Seen().at(0).text, QStringLiteral("Valor inválido"));
        QCOMPARE(f.form.log, QStringList({"exit edtA", "enter edtB"}));
        QTest::keyClick(f.form.edits[1], Qt::Key_Tab);
        QCOMPARE(f.form.log.last(), QStringLiteral("enter edtC"));
    }

    // Pop-up menu shortcuts: the menu attached nearest to the focused control
    // wins; a disabled item leaves the key to the next menu or the control;
    // a form's menu works from any control of the form.
    void popupMenuShortcuts()
    {
        FormFixture f;
        QStringList clicks;
        TPopupMenu formMenu(QStringLiteral("PopupMenu1"), &f.form);
        formMenu.Add("OK1", "OK", Qt::Key_Return, [&](QObject *s) { clicks << s->objectName(); });
        formMenu.Add("Sair1", "Sair", Qt::Key_Escape, [&](QObject *s) { clicks << s->objectName(); });
        formMenu.AttachTo(&f.form);
        TPopupMenu editMenu(QStringLiteral("PopupMenu2"), &f.form);
        TMenuItem *find = editMenu.Add("Localizar1", "Localizar", Qt::Key_Return,
                                       [&](QObject *s) { clicks << s->objectName(); });
        editMenu.AttachTo(f.form.edits[0]);

        QTest::keyClick(f.form.edits[0], Qt::Key_Return);
        QTest::keyClick(f.form.edits[0], Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(f.form.edits[0], Qt::Key_Escape);
        find->setEnabled(false);
        QTest::keyClick(f.form.edits[0], Qt::Key_Return);
        f.form.edits[1]->setFocus();
        QTest::keyClick(f.form.edits[1], Qt::Key_Return);
        QCOMPARE(clicks, QStringList({"Localizar1", "Localizar1", "Sair1", "OK1", "OK1"}));
    }

    // Key preview: the form sees the key first and may swallow or replace it.
    void keyPreview()
    {
        FormFixture f;
        f.form.SetKeyPreview(true);
        f.form.OnKeyPress = [](QObject *, QChar &key) {
            if (key == QLatin1Char('x'))
                key = QChar();
            else if (key == QLatin1Char('a'))
                key = QLatin1Char('b');
        };
        QTest::keyClicks(f.form.edits[0], QStringLiteral("axc"));
        QCOMPARE(f.form.edits[0]->text(), QStringLiteral("bc"));
    }

    // Shutdown undoes what the application object set up in the
    // QApplication: owned objects are freed and typed keys no longer pass
    // through the key handling, until a new form sets it up again.
    void shutdownUndoesTheSetUp()
    {
        FormFixture f;
        QPointer<QObject> owned = new QObject;
        Application()->InsertComponent(owned);
        f.form.SetKeyPreview(true);
        QString previewed;
        f.form.OnKeyPress = [&previewed](QObject *, QChar &key) { previewed += key; };
        QTest::keyClicks(f.form.edits[0], QStringLiteral("a"));
        Application()->Shutdown();
        QVERIFY(!owned);
        QTest::keyClicks(f.form.edits[0], QStringLiteral("b"));
        LogForm next;
        QTest::keyClicks(f.form.edits[0], QStringLiteral("c"));
        QCOMPARE(previewed, QStringLiteral("ac"));
        QCOMPARE(f.form.edits[0]->text(), QStringLiteral("abc"));
    }

    // Accelerators of tool-bar buttons click at once and never reach a
    // hidden or disabled button, even when another button shares the letter.
    void speedButtonAccelerators()
    {
        FormFixture f;
        int go = 0, hidden = 0;
        f.form.button->OnClick = [&](QObject *) { ++go; };
        auto *other = new TSpeedButton(QStringLiteral("B_Gone"), &f.form);
        other->SetCaption(QStringLiteral("&Gone"));
        other->OnClick = [&](QObject *) { ++hidden; };
        other->hide();

        QTest::keyClick(f.form.edits[0], Qt::Key_G, Qt::AltModifier);
        QCOMPARE(go, 1);
        f.form.button->setEnabled(false);
        QTest::keyClick(f.form.edits[0], Qt::Key_G, Qt::AltModifier);
        QCOMPARE(go, 1);
        QCOMPARE(hidden, 0);
        // A click made by code runs the handler of a disabled button.
        f.form.button->Click();
        QCOMPARE(go, 2);
        // The button never takes the focus: a mouse click leaves it where it was.
        f.form.button->setEnabled(true);
        QTest::mouseClick(f.form.button, Qt::LeftButton);
        QCOMPARE(go, 3);
        QCOMPARE(QApplication::focusWidget(), f.form.edits[0]);
        QCOMPARE(f.form.log, QStringList());
    }
};

QTEST_MAIN(tst_ui_focus)
#include "tst_ui_focus.moc"
