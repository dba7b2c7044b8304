// The export dialog opened by exportar_relatorio, driven as a user would:
// the missing-path message, PDF with ".pdf" added to the path, two saves in
// one dialog sharing one workbook, the save dialog, errors of the PDF export.
#include "XlsxReader.h"
#include "framework/TF_Print_Form5.h"
#include "framework/TF_RelatorioExportar.h"
#include "platform/core/Formats.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppMemPipeline.h"
#include "platform/report/TppReport.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TSpeedButton.h"
#include "support/MemoryDatabase.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Expected text of the message box shown when "&Salvar" is pressed with an empty path.
const QString kNoPath = "Não foi informado o caminho para salvar o arquivo. Por favor, verifique!";
const QString kExported = "Relatório exportado com sucesso";

// Records a test failure when the modal window caught is of another type.
TF_RelatorioExportar *Dialog(QWidget *w)
{
    auto *dialog = qobject_cast<TF_RelatorioExportar *>(w);
    if (!dialog)
        QTest::qFail("the modal window is not the export dialog", __FILE__, __LINE__);
    return dialog;
}

// Fills the dialog and presses "&Salvar" as the user does (Alt+S is
// "&Sair", so the button is clicked).
void Save(TF_RelatorioExportar *dialog, const QString &format, const QString &path)
{
    // Chooses the format by its visible text in the combo box.
    dialog->cxComboFormaExportar->setCurrentIndex(dialog->cxComboFormaExportar->findText(format));
    dialog->caminho->setText(path);
    QTest::mouseClick(dialog->B_Localiza, Qt::LeftButton);
}

} // namespace

// The query and report are built once and shared. Each exportar_relatorio call opens a modal
// export dialog, which the ModalDriver handlers operate. Exceptions the application handles are
// collected in errors, which init clears before each test.
class tst_export_dialog : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    std::unique_ptr<MemoryDatabase> db;
    std::unique_ptr<TQuery> query;
    std::unique_ptr<TppReport> report;
    TF_Print_Form5 *form = nullptr;
    QStringList errors;

private slots:
    void initTestCase()
    {
        DefaultFormatSettings() = FormatSettings();
        db = std::make_unique<MemoryDatabase>();
        db->Exec("create table P (CODIGO text, PESO real)");
        db->Exec("insert into P values ('1', 12.5)");
        query = std::make_unique<TQuery>();
        query->SetDatabaseName("Data_Base");
        query->SQL().Add("select CODIGO, PESO from P");
        query->Open();

        report = std::make_unique<TppReport>();
        // The pipeline and label are given the report or its band as parent, so they are released
        // with the report. The single row gives the detail band one pass to print.
        auto *pipeline = new TppMemPipeline({"N"}, report.get());
        pipeline->AddRow({1});
        report->SetDataPipeline(pipeline);
        auto *label = new TppLabel(report->DetailBand());
        label->SetCaption("Linha");
        label->SetBounds(0, 0, 40, 5);
        report->DetailBand()->SetHeight(6);

        form = Application()->CreateForm<TF_Print_Form5>();
        // Errors raised inside the dialog's button handlers reach the application's handler rather
        // than the test. Collecting them lets each test assert there were none, or exactly which
        // ones.
        Application()->OnException = [this](QObject *, const std::exception &e) { errors << e.what(); };
    }

    void init() { errors.clear(); }

    void cleanupTestCase()
    {
        form->Free();
        report.reset();
        query.reset();
        db.reset();
    }

    // The dialog as it opens; "&Salvar" with no path shows the message and
    // puts the focus on the path; the dialog stays open.
    void missingPath()
    {
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *w) {
            TF_RelatorioExportar *dialog = Dialog(w);
            QCOMPARE(dialog->Caption(), QString("Exportar"));
            QCOMPARE(dialog->B_Localiza->Caption(), QString("&Salvar"));
            // The detail and print buttons are hidden in this use of the dialog.
            QVERIFY(!dialog->b_detalhe->isVisible() && !dialog->b_imprime->isVisible());
            QCOMPARE(dialog->cxComboFormaExportar->currentText(), QString("Excel"));
            QCOMPARE(dialog->Q_Registro, query.get());
            QCOMPARE(dialog->ppRelatorio, report.get());
            // The dialog receives the column count passed as the third argument of
            // exportar_relatorio, here 5.
            QCOMPARE(dialog->NumeroTotalColunas, 5);
            // F_Print_Form5 refers to a form that exists but is not shown while the dialog is
            // open.
            QVERIFY(F_Print_Form5 && !F_Print_Form5->isVisible());
            // Focus changes only take effect in an active window. Putting focus on the combo first
            // shows that it then moves to the path.
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            dialog->cxComboFormaExportar->setFocus();
            Save(dialog, "PDF", "");
            // Polled, because the focus change arrives through the event loop after the message
            // box closes.
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(dialog->caminho));
            QVERIFY(dialog->isVisible());
            // Closing with "Sair" lets exportar_relatorio return, so the checks below can run.
            QTest::mouseClick(dialog->B_Sair, Qt::LeftButton);
        });
        // Answers the message box that the empty path raises. It is the second modal window seen,
        // after the export dialog.
        dialogs.Press("OK");
        form->exportar_relatorio(query.get(), report.get(), 5);
        QCOMPARE(dialogs.Seen().at(1).text, kNoPath);
        QCOMPARE(dialogs.Seen().at(1).title, QString("Information"));
        QVERIFY(errors.isEmpty());
        // Both global pointers become null once their forms are destroyed. This is polled because
        // the deletion happens later in the event loop.
        QTRY_VERIFY(F_RelatorioExportar.isNull());
        QTRY_VERIFY(F_Print_Form5.isNull());
    }

    // ".pdf" is added to the typed path, whatever it ends with.
    void pdfPath_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "relatorio" << "relatorio.pdf";
        // The extension is added even after ".xlsx": "relatorio.xlsx" is written as
        // "relatorio.xlsx.pdf".
        QTest::newRow("workbook extension") << "relatorio.xlsx" << "relatorio.xlsx.pdf";
    }
    void pdfPath()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *w) {
            Save(Dialog(w), "PDF", tmp.filePath(typed));
            QTest::mouseClick(Dialog(w)->B_Sair, Qt::LeftButton);
        });
        // Answers the success message that follows the PDF export.
        dialogs.Press("OK");
        form->exportar_relatorio(query.get(), report.get(), 0);
        QCOMPARE(dialogs.Seen().at(1).text, kExported);
        QFile pdf(tmp.filePath(written));
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.readAll().startsWith("%PDF"));
        // Nothing is written at the path exactly as typed.
        QVERIFY(!QFile::exists(tmp.filePath(typed)));
        QVERIFY(errors.isEmpty());
    }

    // Saves made from one dialog share its hidden form's workbook: the second
    // file has "Relatório" and two empty worksheets. A new dialog starts a
    // new workbook.
    void savesShareTheWorkbook()
    {
        const QString first = tmp.filePath("primeira.xlsx");
        const QString second = tmp.filePath("segunda.xlsx");
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *w) {
            Save(Dialog(w), "Excel", first);
            Save(Dialog(w), "Excel", second);
            QTest::mouseClick(Dialog(w)->B_Sair, Qt::LeftButton);
        });
        // Each "No" answers the question, after one save, about viewing the workbook.
        dialogs.Press("No").Press("No");
        form->exportar_relatorio(query.get(), report.get(), 0);
        // The first file has two sheets and the second three. The second save in the same dialog
        // added a worksheet to the workbook the first save had written.
        QCOMPARE(XlsxReader(first).SheetNames(), QStringList({"Relatório", "Sheet2"}));
        XlsxReader xlsx(second);
        QCOMPARE(xlsx.SheetNames(), QStringList({"Relatório", "Sheet2", "Sheet3"}));
        // Row 1 holds the titles, so the single record's PESO 12.5 is in B2.
        QCOMPARE(xlsx.Cells(1)["B2"].value.toDouble(), 12.5);
        QVERIFY(xlsx.Cells(2).isEmpty() && xlsx.Cells(3).isEmpty());
        // Waiting until the hidden form is destroyed means the next exportar_relatorio creates a
        // new form, and with it a new workbook.
        QTRY_VERIFY(F_Print_Form5.isNull());

        const QString fresh = tmp.filePath("nova.xlsx");
        dialogs.Then([&](QWidget *w) {
            Save(Dialog(w), "Excel", fresh);
            QTest::mouseClick(Dialog(w)->B_Sair, Qt::LeftButton);
        });
        dialogs.Press("No");
        form->exportar_relatorio(query.get(), report.get(), 0);
        // The new dialog's file is back to the two sheets of a first save.
        QCOMPARE(XlsxReader(fresh).SheetNames(), QStringList({"Relatório", "Sheet2"}));
        QVERIFY(errors.isEmpty());
    }

    // The folder button puts the chosen name into the path; the workbook gets
    // the xlsx extension proposed, the PDF none (its export adds ".pdf").
    void saveDialog_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("path");
        QTest::newRow("Excel") << "Excel" << true << "escolhida.xlsx";
        QTest::newRow("PDF") << "PDF" << true << "escolhida";
        // Cancelling the save dialog leaves the path exactly as it was set before.
        QTest::newRow("cancelled") << "Excel" << false << "anterior";
    }
    void saveDialog()
    {
        QFETCH(QString, format);
        QFETCH(bool, accept);
        QFETCH(QString, path);
        QString chosen;
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *w) {
            TF_RelatorioExportar *dialog = Dialog(w);
            dialog->cxComboFormaExportar->setCurrentIndex(dialog->cxComboFormaExportar->findText(format));
            // The path is set before the folder button is clicked, so a cancel can be seen to
            // leave it unchanged.
            dialog->caminho->setText(tmp.filePath("anterior"));
            // The click opens the QFileDialog that the second handler answers. chosen is read only
            // after that dialog has closed.
            QTest::mouseClick(dialog->b_arquivo, Qt::LeftButton);
            chosen = dialog->caminho->Text();
            QTest::mouseClick(dialog->B_Sair, Qt::LeftButton);
        });
        dialogs.Then([&](QWidget *w) {
            auto *save = qobject_cast<QFileDialog *>(w);
            QVERIFY(save);
            if (!accept) {
                save->reject();
                return;
            }
            save->setDirectory(tmp.path());
            // The name is chosen without an extension. For Excel the dialog adds ".xlsx"; for PDF
            // it adds nothing.
            save->selectFile("escolhida");
            // The cast reaches QDialog's public accept. The call still dispatches to the file
            // dialog's override.
            static_cast<QDialog *>(save)->accept(); // the dialog's own accept, as its Save button
        });
        form->exportar_relatorio(query.get(), report.get(), 0);
        // The path the folder button leaves behind, under the temporary directory.
        QCOMPARE(chosen, tmp.filePath(path));
    }

    // The PDF export's errors reach the application's exception handling;
    // the dialog stays open.
    void pdfErrors()
    {
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *w) {
            // The PDF export fails in a folder that doesn't exist. The error reaches the
            // application's handler and the dialog is still visible.
            Save(Dialog(w), "PDF", tmp.filePath("nao-existe/relatorio"));
            QVERIFY(w->isVisible());
            // With no report set, the next save raises the second error.
            Dialog(w)->ppRelatorio = nullptr;
            Save(Dialog(w), "PDF", tmp.filePath("relatorio-nulo"));
            QTest::mouseClick(Dialog(w)->B_Sair, Qt::LeftButton);
        });
        form->exportar_relatorio(query.get(), report.get(), 0);
        // Both errors were caught by the application's handler, in the order the saves were made.
        QCOMPARE(errors.size(), 2);
        QVERIFY2(errors.at(0).startsWith("Não foi possível gravar o arquivo"), qPrintable(errors.at(0)));
        QCOMPARE(errors.at(1), QString("Nenhum relatório foi informado para exportar."));
    }
};

QTEST_MAIN(tst_export_dialog)
#include "tst_export_dialog.moc"
