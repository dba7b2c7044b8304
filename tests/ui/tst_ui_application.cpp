// The application object (guard, exception event, create-form service and
// ownership) and the life cycle of forms.
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TKeyDispatcher.h"
#include "platform/ui/TKeyPreview.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TSpeedButton.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <stdexcept>

namespace {

QStringList lifeLog;

// A base form binding its creation event to a virtual handler, and a
// descendant that overrides the handler and changes a binding in its own
// constructor; creation must see the descendant complete.
class BaseForm : public TForm
{
public:
    BaseForm()
    {
        button = new TSpeedButton(QStringLiteral("B_Ok"), this);
        button->OnClick = [this](QObject *s) { ButtonClick(s); };
        OnCreate = [this](QObject *s) { FormCreate(s); };
        OnDestroy = [this](QObject *) { lifeLog << "destroy " + objectName(); };
    }
    virtual void FormCreate(QObject *) { lifeLog << "base create"; }
    virtual void ButtonClick(QObject *) { SetModalResult(mrOk); }
    TSpeedButton *button;
};

class DerivedForm : public BaseForm
{
public:
    DerivedForm() { rebound = true; }
    void FormCreate(QObject *s) override
    {
        BaseForm::FormCreate(s);
        lifeLog << QStringLiteral("derived create, rebound=%1").arg(rebound);
    }
    bool rebound = false;
};

// A window that is no form but looks at its keys first: it records each key
// and swallows "c".
class PreviewWindow : public QWidget, public TKeyPreview
{
public:
    PreviewWindow()
    {
        edit = new QLineEdit(this);
        new QVBoxLayout(this);
        layout()->addWidget(edit);
    }
    bool PreviewKey(QWidget *focused, QKeyEvent *event) override
    {
        seen << QStringLiteral("%1 in %2").arg(event->key(), 0, 16).arg(focused == edit ? "edit" : "other");
        return event->key() == Qt::Key_C;
    }
    QLineEdit *edit;
    QStringList seen;
};

} // namespace

class tst_ui_application : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        lifeLog.clear();
        Application()->OnException = nullptr;
    }

    // The guard drops a silent abort, gives any other exception to the
    // exception event, or to the standard error box while none is set, and
    // falls back to the box when the event itself fails.
    void guard_data()
    {
        QTest::addColumn<int>("kind");          // 0 abort, 1 Exception, 2 std exception, 3 other
        QTest::addColumn<int>("handler");       // 0 none, 1 records, 2 throws
        QTest::addColumn<QStringList>("recorded");
        QTest::addColumn<QStringList>("boxes"); // texts of the error boxes shown
        QTest::newRow("abort, handler") << 0 << 1 << QStringList() << QStringList();
        QTest::newRow("abort, no handler") << 0 << 0 << QStringList() << QStringList();
        QTest::newRow("error, handler") << 1 << 1 << QStringList{"ORA-00942"} << QStringList();
        QTest::newRow("std error, handler") << 2 << 1 << QStringList{"range"} << QStringList();
        QTest::newRow("error, no handler") << 1 << 0 << QStringList() << QStringList{"ORA-00942"};
        QTest::newRow("unknown, no handler") << 3 << 0 << QStringList() << QStringList{"Unknown error"};
        QTest::newRow("handler fails") << 1 << 2 << QStringList() << QStringList{"lost connection"};
    }
    void guard()
    {
        QFETCH(int, kind);
        QFETCH(int, handler);
        QFETCH(QStringList, recorded);
        QFETCH(QStringList, boxes);
        QStringList got;
        if (handler == 1)
            Application()->OnException = [&](QObject *, const std::exception &e) {
                got << QString::fromUtf8(e.what());
            };
        if (handler == 2)
            Application()->OnException = [](QObject *, const std::exception &) {
                throw Exception(QStringLiteral("lost connection"));
            };
        ModalDriver dialogs;
        for (int i = 0; i < boxes.size(); ++i)
            dialogs.Press("OK");
        const bool ok = Guarded(this, [&] {
            switch (kind) {
            case 0: Abort();
            case 1: throw EDatabaseError(QStringLiteral("ORA-00942"));
            case 2: throw std::out_of_range("range");
            default: throw 42;
            }
        });
        QVERIFY(!ok);
        QCOMPARE(got, recorded);
        QStringList shown;
        for (const DialogSeen &d : dialogs.Seen())
            shown << d.text;
        QCOMPARE(shown, boxes);
    }

    // A plain Qt widget's signal wired through the guarded connect: the
    // handler gets the signal's argument when it takes one, and its
    // exception reaches the exception event with the widget as sender,
    // never Qt.
    void guardedConnect()
    {
        QWidget window;
        auto *box = new QCheckBox(&window);
        auto *combo = new QComboBox(&window);
        combo->addItems({"a", "b", "c"});
        QList<QObject *> senders;
        QStringList got;
        Application()->OnException = [&](QObject *sender, const std::exception &e) {
            senders << sender;
            got << QString::fromUtf8(e.what());
        };
        ConnectGuarded(box, &QCheckBox::clicked, this, [] { throw Exception(QStringLiteral("ORA-01400")); });
        ConnectGuarded(box, &QCheckBox::clicked, this, [] { Abort(); });
        int index = -1;
        ConnectGuarded(combo, &QComboBox::currentIndexChanged, this, [&](int i) { index = i; });
        box->click();
        combo->setCurrentIndex(2);
        QCOMPARE(got, QStringList{"ORA-01400"});
        QCOMPARE(senders, QList<QObject *>{box});
        QCOMPARE(index, 2);
    }

    // The key handling gives any window with a key preview its turn before
    // the focused control, not only forms; a window without one gets its
    // keys untouched.
    void keyPreviewOfAnyWindow()
    {
        TKeyDispatcher::Install();
        PreviewWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.edit->setFocus();
        QTest::keyClicks(window.edit, "abc");
        QCOMPARE(window.edit->text(), QStringLiteral("ab"));
        QCOMPARE(window.seen, QStringList({"41 in edit", "42 in edit", "43 in edit"}));

        QWidget plain;
        auto *edit = new QLineEdit(&plain);
        plain.show();
        QVERIFY(QTest::qWaitForWindowActive(&plain));
        edit->setFocus();
        QTest::keyClicks(edit, "abc");
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    }

    // OnCreate runs once the whole class chain is built, and resolves to the
    // most derived handler; a form freed by the application object runs its
    // OnDestroy, newest first.
    void createFormAndOwnership()
    {
        auto *first = Application()->CreateForm<DerivedForm>();
        first->setObjectName(QStringLiteral("first"));
        auto *second = Application()->CreateForm<BaseForm>();
        second->setObjectName(QStringLiteral("second"));
        QCOMPARE(lifeLog, QStringList({"base create", "derived create, rebound=1", "base create"}));
        QVERIFY(Application()->Components().contains(first));

        lifeLog.clear();
        QPointer<TForm> a(first), b(second);
        Application()->DestroyComponents();
        QVERIFY(!a && !b);
        QCOMPARE(lifeLog, QStringList({"destroy second", "destroy first"}));
    }

    // Release frees the form (with OnDestroy) only once pending events are
    // handled, so a handler of the form can release it safely.
    void releaseIsDeferred()
    {
        auto *form = Application()->CreateForm<BaseForm>();
        form->setObjectName(QStringLiteral("f"));
        QPointer<TForm> alive(form);
        form->button->OnClick = [form](QObject *) { form->Release(); };
        form->button->Click();
        QVERIFY(alive);
        QVERIFY(lifeLog.filter("destroy").isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
        QCOMPARE(lifeLog.filter("destroy"), QStringList({"destroy f"}));
    }

    // ShowModal returns the result a handler set; the close box gives
    // mrCancel; OnClose may keep the form open.
    void modalResults()
    {
        BaseForm form;
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *) { QTest::mouseClick(form.button, Qt::LeftButton); });
        QCOMPARE(form.ShowModal(), int(mrOk));
        QVERIFY(!form.isVisible());

        int refusals = 0;
        form.OnClose = [&](QObject *, TCloseAction &action) {
            if (refusals++ == 0)
                action = TCloseAction::caNone;
        };
        dialogs.Then([&](QWidget *w) {
            w->close();            // refused by OnClose
            QTest::qWait(20);
            QVERIFY(w->isVisible());
            w->close();
        });
        QCOMPARE(form.ShowModal(), int(mrCancel));
        QCOMPARE(refusals, 2);
    }

    // Closing a form shown non-modally hides it and does not end the host's
    // event loop, even when it is the host's last window.
    void nonModalCloseKeepsHostLoop()
    {
        QGuiApplication::setQuitOnLastWindowClosed(true);
        auto *form = Application()->CreateForm<BaseForm>();
        form->Show();
        QTimer::singleShot(0, form, [form] { form->Close(); });
        QTimer::singleShot(100, [] { QCoreApplication::exit(42); });
        QCOMPARE(QCoreApplication::exec(), 42);
        QVERIFY(!form->isVisible());
        form->Free();
    }

    // The standard message boxes: kind gives title and icon, buttons follow
    // the order and captions of the current texts, Esc gives the cancel
    // button's result.
    void messageBoxes()
    {
        ModalDriver dialogs;
        dialogs.Press("No");
        dialogs.Then([](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); });
        dialogs.Press("OK");
        QCOMPARE(MessageDlg("Continuar?", TMsgDlgType::mtConfirmation, mbYesNo), int(mrNo));
        QCOMPARE(MessageDlg("Gravar?", TMsgDlgType::mtConfirmation, mbYesNoCancel), int(mrCancel));
        QCOMPARE(Application()->MessageBox("Não foi possível.\r\nVerifique!", ".:: Advertência ::.",
                                           MB_OK | MB_ICONWARNING),
                 IDOK);
        const QList<DialogSeen> seen = dialogs.Seen();
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[0].title, QStringLiteral("Confirm"));
        QCOMPARE(seen[0].buttons, QStringList({"&Yes", "&No"}));
        QCOMPARE(seen[1].buttons, QStringList({"&Yes", "&No", "Cancel"}));
        QCOMPARE(seen[2].title, QStringLiteral(".:: Advertência ::."));
        QCOMPARE(seen[2].text, QStringLiteral("Não foi possível.\nVerifique!"));
    }
};

QTEST_MAIN(tst_ui_application)
#include "tst_ui_application.moc"
