// The print form base, driven through a small report form with real key and
// mouse events: the click guard, one handler for both buttons, accelerators,
// Enter as Tab, the translator and Preview.
#include "framework/IPreviewWindow.h"
#include "framework/TF_Print_Form5.h"
#include "platform/core/Exception.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridSite.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "support/MemoryDatabase.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A report form as the module writes them: a product field checked when it
// is left, one handler bound to both buttons that tells print from preview
// by the sender.
class TF_RTeste : public TF_Print_Form5
{
public:
    TF_RTeste()
    {
        setObjectName("F_RTeste");
        SetCaption("Relatório de Teste");
        auto *layout = new QVBoxLayout(ClientArea);
        edtProduto = new TEdit("edtProduto", ClientArea);
        edtProduto->setText("0");
        edtProduto->OnExit = [this](QObject *s) { edtProdutoExit(s); };
        layout->addWidget(edtProduto);
        Query = new TQuery(this);
        Query->SetDatabaseName("Data_Base");
        Query->SQL().Add("select 1 A, 2 B");
        DBGrid1 = new TDBGrid("DBGrid1", ClientArea);
        DBGrid1->SetQuery(Query);
        layout->addWidget(DBGrid1);
        cxGrid1 = new TcxGrid("cxGrid1", ClientArea);
        layout->addWidget(cxGrid1);
        edtUltimo = new TEdit("edtUltimo", ClientArea);
        layout->addWidget(edtUltimo);
        // Both buttons run the preview handler.
        B_Imprime->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
        resize(420, 360);
    }

    void edtProdutoExit(QObject *)
    {
        log << "exit " + edtProduto->text();
        if (edtProduto->text() == "99") {
            MessageDlg("Produto não cadastrado no Sistema!", TMsgDlgType::mtWarning, mbOK);
            edtProduto->setText("0");
            Abort();
        }
        if (edtProduto->text() == "ora")
            throw EDatabaseError("ORA-01722: invalid number");
    }

    void B_VisualizaClick(QObject *Sender) override
    {
        log << QString(Sender == B_Imprime ? "print " : "preview ") + edtProduto->text();
        if (during)
            during();
    }

    QStringList log;
    std::function<void()> during;
    TEdit *edtProduto;
    TQuery *Query;
    TDBGrid *DBGrid1;
    TcxGrid *cxGrid1;
    TEdit *edtUltimo;
};

struct ShownForm
{
    ShownForm()
    {
        form = Application()->CreateForm<TF_RTeste>();
        form->Show();
        QVERIFY(QTest::qWaitForWindowActive(form));
        form->edtProduto->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), form->edtProduto);
    }
    ~ShownForm() { form->Free(); }
    TF_RTeste *form;
};

// A preview window that fails or shows itself modally.
class FakePreview : public TForm
{
public:
    void Execute(TppReport *)
    {
        if (fail)
            throw Exception("falha na visualização");
        ShowModal();
    }
    bool fail = false;
};

} // namespace

class tst_framework_printform : public QObject
{
    Q_OBJECT
    QStringList errors;

private slots:
    void init()
    {
        errors.clear();
        Application()->OnException = [this](QObject *, const std::exception &e) { errors << e.what(); };
    }
    void cleanup()
    {
        Application()->OnException = nullptr;
        SetPreviewWindowFactory(nullptr);
        MsgDlgTexts() = TMsgDlgTexts();
    }

    // The click first takes the focus off the field: its exit check runs
    // inside that focus change (its message is shown, its abort or error
    // ends only the check) and the report handler then runs with the value
    // the check left.
    void clickRunsExitCheckFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("log");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("valid") << "7" << QStringList{"exit 7", "preview 7"} << 0 << QStringList();
        QTest::newRow("rejected") << "99" << QStringList{"exit 99", "preview 0"} << 1 << QStringList();
        QTest::newRow("raises") << "ora" << QStringList{"exit ora", "preview ora"} << 0
                                << QStringList{"ORA-01722: invalid number"};
    }
    void clickRunsExitCheckFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, log);
        QFETCH(int, boxes);
        QFETCH(QStringList, errors);
        ShownForm shown;
        shown.form->edtProduto->selectAll();
        QTest::keyClicks(shown.form->edtProduto, typed);
        ModalDriver dialogs;
        for (int i = 0; i < boxes; ++i)
            dialogs.Press("OK");
        QTest::mouseClick(shown.form->B_Visualiza, Qt::LeftButton);
        QCOMPARE(shown.form->log, log);
        QCOMPARE(dialogs.Seen().size(), boxes);
        if (boxes)
            QCOMPARE(dialogs.Seen().at(0).text, QStringLiteral("Produto não cadastrado no Sistema!"));
        QCOMPARE(this->errors, errors);
        // After the run the focus is back in the field the user was in.
        QCOMPARE(shown.form->ActiveControl(), shown.form->edtProduto);
    }

    // A handler that raises: the error reaches the exception handler and the
    // next click on either button works. A click that arrives while a run is
    // going on ends silently.
    void clickGuard()
    {
        ShownForm shown;
        TF_RTeste *form = shown.form;
        form->during = [] { throw Exception("sem dados"); };
        QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
        QCOMPARE(errors, QStringList({"sem dados"}));

        form->during = [form] {
            form->during = nullptr;
            QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
            QTest::keyClick(form, Qt::Key_V, Qt::AltModifier);
            form->log << "run ends";
        };
        QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
        QCOMPARE(form->log, QStringList({"exit 0", "preview 0", "print 0", "run ends"}));
        QCOMPARE(errors.size(), 1);

        form->log.clear();
        QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
        QCOMPARE(form->log, QStringList({"preview 0"}));
    }

    // One handler for both buttons tells them apart by the sender; Alt+V and
    // Alt+I click them; the hidden buttons' accelerators do nothing; Esc does
    // nothing on a report form.
    void acceleratorsAndSender()
    {
        ShownForm shown;
        TF_RTeste *form = shown.form;
        form->edtProduto->setText("5");
        QWidget *focus = form->edtProduto;
        QTest::keyClick(focus, Qt::Key_I, Qt::AltModifier);
        QTest::keyClick(form, Qt::Key_V, Qt::AltModifier);
        QTest::keyClick(form, Qt::Key_X, Qt::AltModifier);
        QTest::keyClick(form, Qt::Key_E, Qt::AltModifier);
        QTest::keyClick(form, Qt::Key_Escape);
        // Each run gives the focus back to the field, so the next click
        // checks the field again as it leaves it.
        QCOMPARE(form->log, QStringList({"exit 5", "print 5", "exit 5", "preview 5"}));
        QVERIFY(form->isVisible());
        QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
        QVERIFY(!form->isVisible());
    }

    // Enter moves on from an edit and from the pack grid's site (no
    // exception for it here); in a TDBGrid it moves the column, wrapping.
    void enterAsTab()
    {
        MemoryDatabase db;
        ShownForm shown;
        TF_RTeste *form = shown.form;
        form->Query->Open();
        QTest::keyClick(form->edtProduto, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->DBGrid1);
        QTest::keyClick(form->DBGrid1, Qt::Key_Return);
        QTest::keyClick(form->DBGrid1, Qt::Key_Return);
        QCOMPARE(form->DBGrid1->SelectedIndex(), 0);
        QCOMPARE(QApplication::focusWidget(), form->DBGrid1);
        form->cxGrid1->Site()->setFocus();
        QTest::keyClick(form->cxGrid1->Site(), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), form->edtUltimo);
    }

    // The translator follows the dispatcher "siLangDispatcher_Main", also
    // when the form is created after the switch; numbers outside 1..3 leave
    // the form in Portuguese. B_Exportar reads "Expor&t" in English, where
    // "E&xit" has Alt+X; the caption of a descendant stays its own; message
    // boxes take the language's texts.
    void languages_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("captions");  // Visualiza, Imprime, Exportar, Sair
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("warning");
        QTest::newRow("english") << 3 << QStringList{"&View", "&Print", "Expor&t", "E&xit"}
                                 << "View the report on video" << "Warning";
        QTest::newRow("spanish") << 2 << QStringList{"&Ver", "&Imprime", "E&xportar", "&Salir"}
                                 << "Vea el informe en video" << "Advertencia";
        QTest::newRow("four") << 4 << QStringList{"&Visualiza", "&Imprime", "E&xportar", "&Sair"}
                              << "Exibir o relatório em vídeo" << "Warning";
    }
    void languages()
    {
        QFETCH(int, language);
        QFETCH(QStringList, captions);
        QFETCH(QString, hint);
        QFETCH(QString, warning);
        TsiLangDispatcher dispatcher;
        dispatcher.setObjectName("siLangDispatcher_Main");
        ShownForm before;
        dispatcher.SetActiveLanguage(language);
        ShownForm after;
        for (TF_RTeste *form : {before.form, after.form}) {
            QCOMPARE(QStringList({form->B_Visualiza->text(), form->B_Imprime->text(),
                                  form->B_Exportar->text(), form->B_Sair->text()}),
                     captions);
            QCOMPARE(form->B_Visualiza->toolTip(), hint);
            QCOMPARE(form->windowTitle(), QStringLiteral("Relatório de Teste"));
        }
        ModalDriver dialogs;
        dialogs.Press("OK");
        MessageDlg("x", TMsgDlgType::mtWarning, mbOK);
        QCOMPARE(dialogs.Seen().at(0).title, warning);
    }

    // In English "E&xit" takes Alt+X, which the export button does not
    // claim.
    void englishAltXCloses()
    {
        TsiLangDispatcher dispatcher;
        dispatcher.setObjectName("siLangDispatcher_Main");
        dispatcher.SetActiveLanguage(3);
        ShownForm shown;
        QTest::keyClick(shown.form->edtProduto, Qt::Key_X, Qt::AltModifier);
        QVERIFY(!shown.form->isVisible());
    }

    // Preview creates the window, shows the report in it and releases it,
    // also when showing fails.
    void previewReleasesTheWindow_data()
    {
        QTest::addColumn<bool>("fail");
        QTest::newRow("shown") << false;
        QTest::newRow("fails") << true;
    }
    void previewReleasesTheWindow()
    {
        QFETCH(bool, fail);
        QPointer<FakePreview> window;
        SetPreviewWindowFactory([&] {
            window = Application()->CreateForm<FakePreview>();
            window->fail = fail;
            return std::make_unique<TPreviewWindowOf<FakePreview>>(window.data());
        });
        ShownForm shown;
        ModalDriver dialogs;
        if (!fail)
            dialogs.Dismiss();
        bool raised = false;
        try {
            shown.form->Preview(shown.form, nullptr);
        } catch (const Exception &) {
            raised = true;
        }
        QCOMPARE(raised, fail);
        QVERIFY(window);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }
};

QTEST_MAIN(tst_framework_printform)
#include "tst_framework_printform.moc"
