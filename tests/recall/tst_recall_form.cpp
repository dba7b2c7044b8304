// The recall report form on a small demo plant, as the module shows it:
// the preview of the README's lot, the list's export, the warnings of the
// checks, and the module's entry point.
#include "traceability/TraceabilityFixture.h"
#include "traceability/UserActions.h"

#include "platform/core/Exception.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxDateEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "platform/report/TppJsonDevice.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppSubReport.h"
#include "reports/recall/PesquisaRecolhimento.h"
#include "reports/recall/TF_RRecolhimentoItemProduzido.h"
#include "reports/recall/TRecolhimentoLayout.h"
#include "reports/recall/TOrigemLayout.h"
#include "reports/recall/TraducaoRecolhimento.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QScopeGuard>
#include <QSet>

// Each test makes a fresh form, picks the start kind by combo index and types the key. It then
// calls a button handler directly or clicks it. It reads back the fixture's captured previews,
// files written in the temporary directory, or warnings collected through OnAviso.
class TstRecallForm : public QObject
{
    Q_OBJECT

    TraceabilityFixture fx;
    // Shared by all tests: export, print and dossier hooks return paths inside it.
    QTemporaryDir out;

    // Deleter that releases a Form through its own Free. A test that stops early on a failed check
    // still frees its form when the pointer leaves scope.
    struct FormFree
    {
        void operator()(TF_RRecolhimentoItemProduzido *f) const { f->Free(); }
    };
    using Form = std::unique_ptr<TF_RRecolhimentoItemProduzido, FormFree>;

    // Runs FormShow by hand so tests that never call show() still get what the show handler
    // prepares. Tests that send real key events or clicks also call show().
    static Form NewForm()
    {
        Form form(Application()->CreateForm<TF_RRecolhimentoItemProduzido>(nullptr));
        form->FormShow(form.get());
        return form;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.Start());
        // Previews are captured instead of shown. Tests expect exactly one after a preview, and
        // none after a print or a failed check.
        fx.CapturePreviews();
    }
    // The fixture is started once for all tests and stopped only here.
    void cleanupTestCase() { fx.Stop(); }

    void previewsTheLot()
    {
        Form f = NewForm();
        // Index 0 is the slaughter lot start.
        f->cmbInicio->setCurrentIndex(0);
        f->edtChave->SetText(QStringLiteral("1302"));
        // The handler is called directly with its own button as sender.
        f->B_VisualizaClick(f->B_Visualiza);
        const QList<QJsonObject> previews = fx.TakePreviews();
        QCOMPARE(previews.size(), 1);
        const QStringList texts = Dump::AllTexts(previews.front());
        QVERIFY(texts.contains(QStringLiteral("Início: Lote 1302 — empresa 1")));
        QVERIFY(texts.contains(QStringLiteral("Consumida Produção")));
        // The longest way runs over two lines of its column.
        QVERIFY(texts.join(' ').contains(QStringLiteral("Lote 1302 → OP 1001 → OP 1005 → OP 1006 → OP 1007")));
        // The form keeps the trace it previewed, so its box count can be checked here.
        QVERIFY(f->Resultado().Caixas() > 100);
    }

    void exportsTheList_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("csv") << "lista.csv";
        QTest::newRow("xlsx") << "lista.xlsx";
    }

    void exportsTheList()
    {
        QFETCH(QString, file);
        Form f = NewForm();
        f->cmbInicio->setCurrentIndex(5); // Ordem de Produção
        f->edtChave->SetText(QStringLiteral("1005"));
        const QString path = out.filePath(file);
        QString oferecido;
        // Stands in for the save dialog: records the name offered and returns the test's path.
        f->OnArquivoExportacao = [&](const QString &nome) {
            oferecido = nome;
            return path;
        };
        f->B_ExportarClick(f->B_Exportar);
        QFile written(path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        // The file's content follows the extension of the returned path; the offered name ends in
        // .xlsx for both rows. In CSV every row ends in CRLF and one line is the header, so 3
        // boxes give 4 CRLFs. XLSX is a zip and starts with "PK".
        if (file.endsWith(QLatin1String(".csv")))
            QCOMPARE(bytes.count("\r\n") - 1, qsizetype(f->Resultado().Caixas()));
        else
            QVERIFY(bytes.startsWith("PK"));
        // The file is offered under the start's name.
        QCOMPARE(oferecido, QStringLiteral("Recolhimento OP 1005.xlsx"));
    }

    // "Imprime" prints: the base form runs the form's one handler for both
    // buttons, and the report goes to the printer, not to the preview.
    void printsFromTheButton()
    {
        Form f = NewForm();
        // Shown so that User::Click reaches a visible button.
        f->show();
        f->cmbInicio->setCurrentIndex(0);
        f->edtChave->SetText(QStringLiteral("1302"));
        const QString pdf = out.filePath("impresso.pdf");
        bool dialogo = false;
        // Stands in for the print dialog: sends the printer's output to a PDF file and returns
        // true so printing goes on.
        f->ppRelatorio->PrintDialog = [&](QPrinter &printer, int) {
            dialogo = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        User::Click(f->B_Imprime);
        QVERIFY(dialogo);
        QVERIFY(QFileInfo(pdf).size() > 0);
        // No preview captured proves the report went to the printer only.
        QVERIFY(fx.TakePreviews().isEmpty());
    }

    // F3 on the key opens the lookup of the kind of start chosen, and the
    // caption beside the key says what to type; the answer goes into the key.
    void lookupOfTheKey_data()
    {
        // Start index, table name the lookup SQL must contain, the hook's answer, and the key text
        // expected afterwards.
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QString>("tabela");
        QTest::addColumn<QVariant>("resposta");
        QTest::addColumn<QString>("chave");
        QTest::newRow("slaughter lot") << 0 << "orvex_pec.lote_abate" << QVariant(1302.0) << "1302";
        QTest::newRow("guide") << 1 << "orvex_pec.gta" << QVariant(QStringLiteral("MS-123456")) << "MS-123456";
        QTest::newRow("farm") << 2 << "orvex_pec.propriedade_rural" << QVariant(3.0) << "3";
        QTest::newRow("producer") << 3 << "orvex_pec.ordem_compra_gado" << QVariant(4.0) << "4";
        QTest::newRow("receipt") << 4 << "orvex_ven.recepcao_produto" << QVariant(2.0) << "2";
        QTest::newRow("order") << 5 << "orvex_pcp.tabela_pcp" << QVariant(1005.0) << "1005";
        QTest::newRow("supplier") << 7 << "orvex_mat.fornecedor" << QVariant(12.0) << "12";
        // The label start has no lookup: the hook is never called, so the SQL stays empty and the
        // key stays blank.
        QTest::newRow("label: nothing to pick from") << 6 << "" << QVariant() << "";
    }

    void lookupOfTheKey()
    {
        QFETCH(int, inicio);
        QFETCH(QString, tabela);
        QFETCH(QVariant, resposta);
        QFETCH(QString, chave);
        Form f = NewForm();
        f->show();
        f->cmbInicio->setCurrentIndex(inicio);
        // The hint is never empty; it mentions F3 only when the start kind has a lookup.
        QVERIFY(!f->lblDica->Caption().isEmpty());
        QCOMPARE(f->lblDica->Caption().contains(QStringLiteral("F3")), !tabela.isEmpty());
        QString visto;
        // Receives the lookup's SQL in place of the real search and returns the pick.
        f->OnPesquisa = [&](const QString &sql) {
            visto = sql;
            return resposta;
        };
        QTest::keyClick(f->edtChave, Qt::Key_F3);
        // contains("") is true, so for the label row only the emptiness check below decides.
        QCOMPARE(visto.contains(tabela), true);
        QCOMPARE(visto.isEmpty(), tabela.isEmpty());
        // A numeric answer lands as integer text: 1302.0 becomes "1302".
        QCOMPARE(f->edtChave->Text(), chave);
    }

    // "Dossiê" writes the dossier under the start's name, with its sections
    // as bookmarks; the form's report is the plain report again afterwards.
    void writesTheDossier()
    {
        Form f = NewForm();
        f->cmbInicio->setCurrentIndex(0);
        f->edtChave->SetText(QStringLiteral("1302"));
        const QString path = out.filePath("dossie.pdf");
        QString oferecido;
        f->OnArquivoExportacao = [&](const QString &nome) {
            oferecido = nome;
            return path;
        };
        f->B_DossieClick(f->B_Dossie);
        // The offered name is built from the start, with a .pdf extension.
        QCOMPARE(oferecido, QStringLiteral("Recolhimento Lote 1302.pdf"));
        QFile pdf(path);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray bytes = pdf.readAll();
        QVERIFY(bytes.startsWith("%PDF"));
        // The /Outlines entry is where the PDF keeps its bookmarks, one per section.
        QVERIFY(bytes.contains("/Outlines"));
        // Writing the dossier switches the layout into dossier mode only for that run. Afterwards
        // both the mode and the contacts subreport are off again.
        QVERIFY(!f->Layout->Dossie());
        QVERIFY(!f->Layout->ppSubContatos->Visible());
    }

    void warns_data()
    {
        QTest::addColumn<int>("inicio");
        QTest::addColumn<QString>("chave");
        QTest::addColumn<bool>("datas");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("no key") << 0 << "" << false << "Atenção! Informe a chave de início do recolhimento.";
        // A comma decimal is rejected: the lot key must be a positive integer.
        QTest::newRow("lot not a number") << 0 << "13,02" << false
                                          << "Atenção! A chave precisa ser um número inteiro positivo.";
        QTest::newRow("farm without days") << 2 << "1" << false
                                           << "Atenção! Informe o período de abate (data inicial até data final).";
        QTest::newRow("unknown lot") << 0 << "999999" << false
                                     << "Atenção! Nenhuma caixa encontrada a partir de Lote 999999.";
        QTest::newRow("supplier without invoice") << 7 << "12" << false
                                                  << "Atenção! Informe o número da nota de entrada.";
        // The farm rows differ only in the dates. Without them the period warning fires; with them
        // the trace runs, finds nothing, and the warning quotes the period as dd/MM/yyyy.
        QTest::newRow("farm, days with no slaughter")
            << 2 << "1" << true << "Atenção! Nenhuma caixa encontrada a partir de Propriedade 1 (01/01/2020 a 31/01/2020).";
    }

    void warns()
    {
        QFETCH(int, inicio);
        QFETCH(QString, chave);
        QFETCH(bool, datas);
        QFETCH(QString, aviso);
        Form f = NewForm();
        QStringList avisos;
        f->OnAviso = [&](const QString &t) { avisos << t; };
        f->cmbInicio->setCurrentIndex(inicio);
        f->edtChave->SetText(chave);
        if (datas) {
            f->edtDataInicial->SetDate(QDate(2020, 1, 1));
            f->edtDataFinal->SetDate(QDate(2020, 1, 31));
        }
        // A failed check warns exactly once and aborts with EAbort before any preview is made.
        QVERIFY_THROWS_EXCEPTION(EAbort, f->B_VisualizaClick(f->B_Visualiza));
        QCOMPARE(avisos, QStringList{aviso});
        QVERIFY(fx.TakePreviews().isEmpty());
    }

    // In Spanish and English no Portuguese caption is left on the form, in
    // its warnings or on the report's pages (the data stays as it is).
    void speaksTheModulesLanguage_data()
    {
        QTest::addColumn<int>("idioma");
        QTest::addColumn<QString>("titulo");
        QTest::newRow("spanish") << 2 << "Retiro - Trazabilidad Hacia Adelante";
        QTest::newRow("english") << 3 << "Recall - Forward Traceability";
    }

    void speaksTheModulesLanguage()
    {
        QFETCH(int, idioma);
        QFETCH(QString, titulo);
        TsiLangDispatcher *dispatcher = TsiLangDispatcher::Find(QStringLiteral("siLangDispatcher_Main"));
        QVERIFY(dispatcher);
        dispatcher->SetActiveLanguage(idioma);
        // Language 1 is put back even if a check fails, so later tests run in Portuguese.
        const auto portugues = qScopeGuard([dispatcher] { dispatcher->SetActiveLanguage(1); });

        Form f = NewForm();
        QCOMPARE(f->windowTitle(), titulo);
        QStringList mostrados;
        for (const TLabel *l : f->findChildren<TLabel *>())
            mostrados << l->text();
        for (int i = 0; i < f->cmbInicio->count(); ++i)
            mostrados << f->cmbInicio->itemText(i);
        f->OnAviso = [&](const QString &t) { mostrados << t; };
        // An empty key first raises a warning in the active language; it is collected with the
        // captions.
        QVERIFY_THROWS_EXCEPTION(EAbort, f->B_VisualizaClick(f->B_Visualiza));
        f->edtChave->SetText(QStringLiteral("1302"));
        f->B_VisualizaClick(f->B_Visualiza);
        const QList<QJsonObject> previews = fx.TakePreviews();
        QCOMPARE(previews.size(), 1);
        const QStringList pagina = Dump::AllTexts(previews.front());
        QVERIFY(pagina.contains(TraducaoRecolhimento::Texto(QStringLiteral("Consumida Produção"), idioma)));
        mostrados << pagina;
        // The origins report too.
        TOrigemLayout origens;
        // The origins report of order 1005 is generated and read back through its JSON.
        origens.Preenche(TRastreioOrigem::DaOrdem(1005));
        const QStringList paginaOrigens =
            Dump::AllTexts(TppJsonDevice::ToJson(*origens.ppRelatorio->Generate()).object());
        QVERIFY(paginaOrigens.contains(TraducaoRecolhimento::Texto(QStringLiteral("Lote"), idioma)));
        mostrados << paginaOrigens;

        // Each table row holds the Portuguese text first and one column per language; language 3
        // reads column 2. Only texts whose translation differs are forbidden, so words spelt the
        // same in both languages may still appear.
        QSet<QString> deixados;
        for (const QStringList &linha : TraducaoRecolhimento::Tabela())
            if (linha.at(idioma - 1) != linha.front())
                deixados << linha.front();
        for (const QString &texto : mostrados)
            QVERIFY2(!deixados.contains(texto), qPrintable(texto));
    }

    void moduleEntryShowsTheForm()
    {
        orvex::module::ShowRecallReport(false);
        // The module entry sets the global form pointer, so it must be non-null and visible.
        QVERIFY(F_RRecolhimentoItemProduzido);
        QVERIFY(F_RRecolhimentoItemProduzido->isVisible());
        QCOMPARE(F_RRecolhimentoItemProduzido->windowTitle(), QStringLiteral("Recolhimento - Rastreabilidade Direta"));
        // Freed so the global form does not outlive this test.
        F_RRecolhimentoItemProduzido->Free();
    }
};

QTEST_MAIN(TstRecallForm)
#include "tst_recall_form.moc"
