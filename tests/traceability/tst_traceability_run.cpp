// The report run of the traceability form, driven as a user drives it on a
// small demo plant: filling the filter, clicking "Visualiza" or "Imprime",
// answering the warnings. The pages are checked on the JSON dump.
#include "TraceabilityFixture.h"
#include "UserActions.h"

#include "framework/TF_Preview.h"
#include "framework/TNumEdit.h"
#include "platform/core/Exception.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppImage.h"
#include "platform/report/TppViewer.h"
#include "support/PreviewDriving.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TcxDateEdit.h"
#include "reports/traceability/TRastreabilidadeLayout.h"
#include "server/demo/DemoShowcase.h"
#include "support/ModalDriver.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace showcase = orvex::demo::showcase;

namespace {

const QString DateWarning = QStringLiteral("Atenção! É Necessário informar a Data de Produção!");
const QString NoDataWarning = QStringLiteral("Atenção! Não foi localizado dados para a impressão do Relatório!");

// The characters of a page's text, sorted, without blanks and without the
// print time (which may move on a minute between two runs). Sorted
// characters, because a PDF reader joins runs that stand close together
// into one word.
QString Characters(QString text)
{
    text.remove(QRegularExpression("\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d"));
    text.remove(QRegularExpression("\\s"));
    std::sort(text.begin(), text.end());
    return text;
}

// Whether the first page shows the logo (left 1.6, top 1.3, 41.0 x 16.1 mm).
bool HasLogo(const QJsonObject &doc)
{
    for (const QJsonObject &image : Dump::OfKind(doc, 0, "image"))
        if (qAbs(Dump::X(image) - (6.35 + 1.6)) < 0.1 && qAbs(Dump::Y(image) - (6.35 + 1.3)) < 0.1
            && qAbs(Dump::W(image) - 41.0) < 0.1 && qAbs(Dump::H(image) - 16.1) < 0.1)
            return true;
    return false;
}

QString RunTool(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Whether an origin order's number, printed in the level-1 origin summary
// (column at 26.5 mm), has the grey box (26.2 to 37.8 mm) behind it; -1 when
// the number is not printed there.
int ShadedOrigin(const QJsonObject &doc, const QString &order)
{
    for (int p = 0; p < Dump::Pages(doc).size(); ++p) {
        for (const QJsonObject &text : Dump::OfKind(doc, p, "text")) {
            if (text.value("text").toString() != order || qAbs(Dump::X(text) - (6.35 + 26.5)) > 0.1)
                continue;
            for (const QJsonObject &rect : Dump::OfKind(doc, p, "rect"))
                if (rect.value("fill").toString() == QLatin1String("#e8e8e8")
                    && qAbs(Dump::X(rect) - (6.35 + 26.2)) < 0.1 && qAbs(Dump::W(rect) - 11.6) < 0.1
                    && Dump::Y(rect) <= Dump::Y(text) + 0.01
                    && Dump::Y(rect) + Dump::H(rect) >= Dump::Y(text) + Dump::H(text) - 0.01)
                    return 1;
            return 0;
        }
    }
    return -1;
}

} // namespace

class TstTraceabilityRun : public QObject
{
    Q_OBJECT

    TraceabilityFixture fx;

    // The form's run through the click guard, as a click on "Visualiza".
    static void Preview(TraceabilityFixture::Form &form) { User::Click(form->B_Visualiza); }

private slots:
    void initTestCase()
    {
        QVERIFY(fx.Start());
        fx.CapturePreviews();
    }
    void cleanupTestCase() { fx.Stop(); }
    void init()
    {
        fx.TakePreviews();
        fx.TakeErrors();
    }
    void cleanup() { QVERIFY2(fx.TakeErrors().isEmpty(), "unexpected errors"); }

    void warningsEndTheRun_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("warning");
        // The product field starts as "0", which counts as a product.
        QTest::newRow("nothing chosen") << "" << "" << DateWarning;
        QTest::newRow("unknown order") << "" << "99999" << NoDataWarning;
        QTest::newRow("order of another company") << "" << QString::number(showcase::kOtherCompanyOrder)
                                                  << NoDataWarning;
        QTest::newRow("unknown label") << "999999999999" << "" << NoDataWarning;
    }

    void warningsEndTheRun()
    {
        QFETCH(QString, label);
        QFETCH(QString, order);
        QFETCH(QString, warning);
        auto form = TraceabilityFixture::ShowForm();
        if (!label.isEmpty())
            User::Fill(form->edtEtiqueta, label);
        if (!order.isEmpty())
            User::Fill(form->edtOP, order);

        // Twice: the click guard is released after the silent abort.
        for (int i = 0; i < 2; ++i) {
            ModalDriver dialogs;
            dialogs.Press("OK");
            Preview(form);
            QVERIFY(dialogs.WaitAllDone());
            QCOMPARE(dialogs.Seen().size(), 1);
            QCOMPARE(dialogs.Seen().at(0).text, warning);
            QCOMPARE(dialogs.Seen().at(0).title, QStringLiteral("Warning"));
        }
        QVERIFY(fx.TakePreviews().isEmpty());
        QVERIFY(!form->Q_Relatorio()->Active());
    }

    // An emptied product field and no other filter: every order, product
    // and date of the chosen company.
    // The run asks first, with a size guessed from a count of the company's
    // order items; "No" runs nothing.
    void emptyProductCoversTheWholeCompany()
    {
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtProduto, "");
        ModalDriver dialogs;
        dialogs.Press("No").Press("Yes");
        Preview(form);
        QVERIFY(fx.TakePreviews().isEmpty());
        QVERIFY(!form->Q_Relatorio()->Active());
        Preview(form);
        QVERIFY(dialogs.WaitAllDone());
        QCOMPARE(dialogs.Seen().size(), 2);
        const QRegularExpressionMatch asked =
            QRegularExpression("^O relatório de toda a empresa terá cerca de ([\\d.]+) páginas\\. Continuar\\?$")
                .match(dialogs.Seen().at(1).text);
        QVERIFY2(asked.hasMatch(), qPrintable(dialogs.Seen().at(1).text));
        QCOMPARE(dialogs.Seen().at(0).text, dialogs.Seen().at(1).text);
        QCOMPARE(dialogs.Seen().at(0).title, QStringLiteral("Confirm"));
        const QList<QJsonObject> previews = fx.TakePreviews();
        QCOMPARE(previews.size(), 1);
        // The guess is of the right size.
        const double guessed = asked.captured(1).remove('.').toDouble();
        const double pages = Dump::Pages(previews[0]).size();
        QVERIFY2(guessed >= pages / 2 && guessed <= pages * 2,
                 qPrintable(QString("%1 guessed, %2 made").arg(guessed).arg(pages)));
        // The orders' outline nodes ("OP 1001 - description").
        QStringList orders;
        for (const QJsonValue &node : previews[0].value("outline").toArray()) {
            const QRegularExpressionMatch m = QRegularExpression("^OP (\\d+) - ").match(node["text"].toString());
            if (m.hasMatch() && !orders.contains(m.captured(1)))
                orders << m.captured(1);
        }
        for (int order : {showcase::kOrder, showcase::kOriginOrder, showcase::kForeOrder})
            QVERIFY2(orders.contains(QString::number(order)), qPrintable(orders.join(',')));
        QVERIFY(!orders.contains(QString::number(showcase::kOtherCompanyOrder)));
        QVERIFY(!form->Q_Relatorio()->Active());
    }

    // A label run shortens the header and shows the card; the order run
    // after it brings back the filter values, the order header and the
    // totals with the full header height.
    void labelRunThenOrderRun()
    {
        auto form = TraceabilityFixture::ShowForm();
        TRastreabilidadeLayout &layout = *form->Layout;

        User::Fill(form->edtEtiqueta, showcase::kRichLabel);
        Preview(form);
        QList<QJsonObject> previews = fx.TakePreviews();
        QCOMPARE(previews.size(), 1);
        const QStringList byLabel = Dump::AllTexts(previews[0]);
        QVERIFY(byLabel.contains("Etiqueta:"));
        QVERIFY(byLabel.contains(showcase::kRichLabel));
        QVERIFY(byLabel.contains("Devolvida"));   // the status of its latest movement
        QVERIFY(byLabel.contains("Histórico de Movimentação"));
        for (const char *absent : {"Empresa:", "Total Processo:", "Data Programação:"})
            QVERIFY2(!byLabel.contains(absent), absent);
        QVERIFY(qAbs(layout.ppHeaderBand1->Height() - 22.0) < 0.01);
        QCOMPARE(layout.ppDetailBand1->Height(), 29.9);
        // The process header still prints, then the card.
        const QJsonObject processo = Dump::Text(previews[0], 0, "Processo:");
        const QJsonObject etiqueta = Dump::Text(previews[0], 0, "Etiqueta:");
        QVERIFY(Dump::Y(processo) < Dump::Y(etiqueta));
        QVERIFY(qAbs(Dump::Y(processo) - (6.35 + 22.0 + 0.8)) < 0.1);

        User::Fill(form->edtEtiqueta, "");
        User::Fill(form->edtOP, QString::number(showcase::kOrder));
        Preview(form);
        previews = fx.TakePreviews();
        QCOMPARE(previews.size(), 1);
        const QStringList byOrder = Dump::AllTexts(previews[0]);
        for (const char *present : {"Empresa:", "Ordem Produção:", "Total Processo:", "OP:", "Data Programação:"})
            QVERIFY2(byOrder.contains(present), present);
        for (const char *absent : {"Etiqueta:", "Histórico de Movimentação", "Situação Atual:"})
            QVERIFY2(!byOrder.contains(absent), absent);
        QVERIFY(qAbs(layout.ppHeaderBand1->Height() - 40.75) < 0.01);
        QCOMPARE(layout.ppDetailBand1->Height(), 6.08);
        // The order header's grey box starts under the full header.
        QVERIFY(qAbs(Dump::Y(Dump::Text(previews[0], 0, "OP:")) - (6.35 + 40.75 + 2.3)) < 0.1);
    }

    // The same filter printed and previewed in the preview window gives the
    // same pages; Q_Relatorio stays open after a print and is closed after
    // a preview.
    void printAndPreviewGiveTheSamePages()
    {
        QVERIFY2(!RunTool("pdftotext", {"-v"}).isNull() || QProcess::execute("pdftotext", {"-v"}) == 0,
                 "poppler-utils (pdftotext) is needed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath("impresso.pdf");
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtOP, QString::number(showcase::kOrder));

        bool dialogShown = false;
        form->ppRelatorio->PrintDialog = [&](QPrinter &printer, int) {
            dialogShown = true;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        User::Click(form->B_Imprime);
        QVERIFY(dialogShown);
        QVERIFY(QFileInfo::exists(pdf));
        QVERIFY(form->Q_Relatorio()->Active());

        // The module's own preview window, closed by the user once it shows.
        SetPreviewWindowFactory({});
        QJsonObject shown;
        ModalDriver dialogs;
        dialogs.Then([&](QWidget *w) {
            auto *preview = qobject_cast<TF_Preview *>(w);
            QVERIFY(preview);
            AfterGeneration(preview, [&, preview] {
                QVERIFY(preview->ppViewer1->Complete());
                shown = TppJsonDevice::ToJson(*preview->ppViewer1->Document()).object();
                User::Click(preview->B_Sair);
            });
        });
        Preview(form);
        fx.CapturePreviews();
        QVERIFY(dialogs.WaitAllDone());
        QVERIFY(!form->Q_Relatorio()->Active());

        const int pages = int(Dump::Pages(shown).size());
        QVERIFY(pages >= 2);
        const QRegularExpressionMatch m =
            QRegularExpression("Pages:\\s+(\\d+)").match(RunTool("pdfinfo", {pdf}));
        QCOMPARE(m.captured(1).toInt(), pages);
        for (int p = 0; p < pages; ++p) {
            const QString text = RunTool("pdftotext", {"-f", QString::number(p + 1), "-l", QString::number(p + 1),
                                                       "-layout", "-enc", "UTF-8", pdf, "-"});
            QCOMPARE(Characters(text), Characters(Dump::Texts(shown, p).join(' ')));
        }
    }

    // The logo is read once per form: a logo changed in the database after
    // the first run is not read again by the same form, a new form reads it.
    void logoReadOncePerForm()
    {
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtOP, QString::number(showcase::kOrder));
        Preview(form);
        QList<QJsonObject> previews = fx.TakePreviews();
        QVERIFY(HasLogo(previews[0]));
        const QImage first = form->Layout->ppImage->Picture();
        QVERIFY(!first.isNull());

        QVERIFY(TraceabilityFixture::Exec(fx.Host(), "update orvex_fis.empresa set logotipo = null "
                                                     "where codigo_empresa = 1"));
        Preview(form);
        previews = fx.TakePreviews();
        QVERIFY(HasLogo(previews[0]));
        QCOMPARE(form->Layout->ppImage->Picture(), first);

        // A form of its own reads it afresh: now there is none, and the
        // report prints without it.
        auto other = TraceabilityFixture::ShowForm();
        User::Fill(other->edtOP, QString::number(showcase::kOrder));
        Preview(other);
        previews = fx.TakePreviews();
        QVERIFY(!HasLogo(previews[0]));
        QCOMPARE(other->Layout->ppImage->Tag(), 1);
    }

    // A failure while the preview shows still releases the preview window
    // and closes Q_Relatorio; the error reaches the exception handling and
    // the next click works.
    void failingPreviewReleasesAndCloses()
    {
        QPointer<TForm> window;
        SetPreviewWindowFactory([&] {
            struct Failing : TForm
            {
                void Execute(TppReport *) { throw EDatabaseError("ORA-03113: end-of-file on communication channel"); }
            };
            auto *w = Application()->CreateForm<Failing>();
            window = w;
            return std::make_unique<TPreviewWindowOf<Failing>>(w);
        });
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtOP, QString::number(showcase::kOrder));
        Preview(form);
        QCOMPARE(fx.TakeErrors(), QStringList{"ORA-03113: end-of-file on communication channel"});
        QVERIFY(!form->Q_Relatorio()->Active());
        QTRY_VERIFY(window.isNull());

        fx.CapturePreviews();
        Preview(form);
        QCOMPARE(fx.TakePreviews().size(), 1);
    }

    // The grey box behind an origin order's number marks the origin orders
    // that have level-2 summaries, on that order's own lines. Runs last: it
    // removes the weighings of 1003, which leaves 1003 without any.
    void originOrderShadedOnlyWithLevel2()
    {
        auto form = TraceabilityFixture::ShowForm();
        User::Fill(form->edtOP, QString::number(showcase::kOriginOrder));
        Preview(form);
        QJsonObject doc = fx.TakePreviews().value(0);
        // 1002's origin order 1003 has slaughter summaries of its own.
        QCOMPARE(ShadedOrigin(doc, "1003"), 1);

        QVERIFY(TraceabilityFixture::Exec(
            fx.Host(), "delete orvex_pec.pesagem_desossa where id_ordem_producao in "
                       "(select id_ordem_producao from orvex_pcp.ordem_producao where id_tabela_pcp = 1003)"));
        Preview(form);
        doc = fx.TakePreviews().value(0);
        QCOMPARE(ShadedOrigin(doc, "1003"), 0);
    }
};

QTEST_MAIN(TstTraceabilityRun)
#include "tst_traceability_run.moc"
