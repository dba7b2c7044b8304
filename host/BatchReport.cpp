/*
 * Runs the traceability report form without showing it and writes its result to a PDF, JSON or PNG
 * file. Run creates the form, routes its warnings into the result and, when writing to a file,
 * hooks the form's file output to Write. It then fills the filter fields in the order a user would
 * and presses the preview button in code. Write times the layout and the writing separately and,
 * for PNG, paints only the first page into an image.
 */
#include "host/BatchReport.h"

#include "framework/TNumEdit.h"
#include "host/HostError.h"
#include "platform/core/Exception.h"
#include "platform/report/TppDocument.h"
#include "platform/core/TOutputFile.h"
#include "platform/report/TppPageRenderer.h"
#include "platform/report/TppReport.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxDateEdit.h"
#include "reports/traceability/TF_RRastreabilidadeItemProduzido.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <memory>

namespace {

// Resolution of the picture of the first page.
constexpr double PngDotsPerInch = 120.0;

struct FormFree
{
    void operator()(TForm *form) const { form->Free(); }
};

} // namespace

void BatchReport::Write(TppReport &report, const QString &fileName, ReportOptions::Format format, Result &result)
{
    QElapsedTimer timer;
    timer.start();
    // The PDF and the JSON are written while the pages are laid out: the
    // generation time ends with the last page laid out, the writing time is
    // what finishing the file took after it.
    auto laidOut = [&](int) {
        // Called with the page count, which is ignored here. The timer restarts, so writeSeconds
        // later counts only from this point.
        result.generationSeconds = double(timer.nsecsElapsed()) / 1e9;
        timer.restart();
    };
    switch (format) {
    case ReportOptions::Format::Pdf:
        result.pages = report.PrintToFile(TppReport::FileFormat::Pdf, fileName, laidOut);
        break;
    case ReportOptions::Format::Json:
        result.pages = report.PrintToFile(TppReport::FileFormat::Json, fileName, laidOut);
        break;
    case ReportOptions::Format::Png: {
        // For PNG the whole document is generated before anything is drawn, and laidOut is called
        // by hand so that the two times split at the same point as for PDF and JSON.
        const std::unique_ptr<TppDocument> document = report.Generate();
        laidOut(document->PageCount());
        result.pages = document->PageCount();
        const std::shared_ptr<const TppPage> page = document->Page(0);
        // At 120 dots per inch, 120 / 25.4 is about 4.724 pixels per millimetre: a page 210 mm
        // wide gives qRound(992.1) = 992 pixels, and the image records 4724 dots per metre.
        const double pxPerMm = PngDotsPerInch / 25.4;
        QImage image(qRound(page->width * pxPerMm), qRound(page->height * pxPerMm), QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(pxPerMm * 1000));
        image.setDotsPerMeterY(qRound(pxPerMm * 1000));
        // Filled white first, because a newly constructed QImage holds undefined pixels.
        image.fill(Qt::white);
        {
            // The painter is scoped so that painting is finished before the image is saved.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::TextAntialiasing);
            TppPageRenderer(*document).Paint(painter, *page, QPointF(0, 0), pxPerMm);
        }
        // Written whole or not at all, like the PDF and the JSON.
        TOutputFile file(fileName);
        file.Open();
        // When the save fails, the file's own error, if there is one, gives the message; otherwise
        // a generic message names the file.
        if (!image.save(&file, "PNG"))
            throw Exception(file.Error() ? TOutputFile::WriteError(fileName, file.Error())
                                         : QStringLiteral("Não foi possível gerar a imagem %1").arg(fileName));
        file.Commit();
        break;
    }
    case ReportOptions::Format::Xlsx:
    case ReportOptions::Format::Csv:
        // Lists, not pages: written by the recall's export.
        throw Exception(QStringLiteral("O relatório não é gravado como planilha: %1").arg(fileName));
    }
    // For PNG this includes painting and saving the image.
    result.writeSeconds = double(timer.nsecsElapsed()) / 1e9;
}

BatchReport::Result BatchReport::Run(const ReportOptions &options, bool toFile)
{
    Result result;
    // FormFree calls Free on the form when Run returns or throws.
    std::unique_ptr<TF_RRastreabilidadeItemProduzido, FormFree> form(
        Application()->CreateForm<TF_RRastreabilidadeItemProduzido>(nullptr));
    // The global form pointer is set to this instance for the run.
    F_RRastreabilidadeItemProduzido = form.get();
    form->OnAviso = [&result](const QString &texto) { result.warnings << texto; };
    if (toFile)
        form->OnSaidaArquivo = [&](TppReport &report) {
            Write(report, options.output, options.format, result);
        };

    TF_RRastreabilidadeItemProduzido &f = *form;
    f.FormShow(&f);
    // The form picks its company while it is being shown; a mismatch with the requested company
    // stops the run before any field is filled.
    if (f.EmpresaSelecionada() != options.host.company)
        throw HostError(QStringLiteral("A empresa %1 não está entre as empresas do usuário %2")
                            .arg(options.host.company)
                            .arg(options.host.user.toUpper())
                            .toStdString());

    // The fields in the order a user fills and leaves them; each exit runs
    // its check and recomputes the mode. A warning ends the batch run.
    try {
        switch (options.mode) {
        case ReportOptions::Mode::Label:
            f.edtEtiqueta->SetText(options.label);
            f.edtEtiquetaExit(f.edtEtiqueta);
            break;
        case ReportOptions::Mode::Order:
            f.edtOP->SetValue(options.order);
            f.edtOPExit(f.edtOP);
            if (!options.product.isEmpty()) {
                f.edtProduto->SetText(options.product);
                f.edtProdutoExit(f.edtProduto);
            }
            break;
        case ReportOptions::Mode::ProductDate:
            f.edtProduto->SetText(options.product);
            f.edtProdutoExit(f.edtProduto);
            f.edtDataProducao->SetDate(options.date);
            f.edtDataProducaoExit(f.edtDataProducao);
            break;
        case ReportOptions::Mode::Date:
            f.edtDataProducao->SetDate(options.date);
            f.edtDataProducaoExit(f.edtDataProducao);
            break;
        case ReportOptions::Mode::All:
            f.edtProduto->SetText(QString());
            f.edtProdutoExit(f.edtProduto);
            break;
        case ReportOptions::Mode::Forward:
        case ReportOptions::Mode::Origins:
            throw HostError("o recolhimento e as origens não passam pela tela de rastreabilidade");
        }
        // Pressing the preview button in code starts the report, which reaches Write through
        // OnSaidaArquivo.
        f.B_VisualizaClick(f.B_Visualiza);
    } catch (const EAbort &) {
        // An abort after a warning is the expected end of a refused run, and the result carries
        // the warnings; an abort with no warning is passed on.
        if (result.warnings.isEmpty())
            throw;
    }
    return result;
}
