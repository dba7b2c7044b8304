/*
 * Sends a report's runs to their outputs. Print picks the screen run, the printer, or a PDF or
 * JSON file by the device type. PrintToFile makes the file device the document's page sink, so
 * each page is written as it is laid out. PrintToDevices publishes pages through PagesReady while
 * handling application events, and Cancel can stop it between steps. A cancelled screen run is cut
 * back to its settled pages, with InterruptedNote stamped on the last one, and DocumentTitle then
 * marks it as interrupted. Printer output goes through RunPrintDialog and then PrintRange, which
 * picks the pages sent.
 */
#include "platform/report/TppReport.h"

#include "platform/core/Exception.h"
#include "platform/report/TppGenerator.h"
#include "platform/report/TppJsonDevice.h"
#include "platform/report/TppPdfDevice.h"
#include "platform/report/TppPrinterDevice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaMethod>
#include <QPrinter>

#include <algorithm>

namespace {

// How often a run for the screen lets the application handle its events.
constexpr qint64 EventIntervalMs = 50;

// Thrown inside a run for the screen when it is cancelled; never leaves
// PrintToDevices.
struct RunCancelled
{
};

// A run for the screen that the user stopped: only the pages laid out for
// good stay (a page still being laid out is dropped, with the outline
// entries that point past them), and the last one says at its foot, in the
// bottom margin, that the report is incomplete.
void EndInterrupted(TppDocument &document, int settledPages, const TppPrinterSetup &setup)
{
    // The kept count never drops below SealedPages nor rises above PageCount: with 3 sealed, 5
    // settled and 6 laid out, 5 pages stay.
    settledPages = std::clamp(settledPages, document.SealedPages(), document.PageCount());
    document.TruncatePages(settledPages);
    // Everything from the first node pointing past the kept pages to the end of the outline is
    // erased.
    const auto past = std::find_if(document.Outline.begin(), document.Outline.end(),
                                   [settledPages](const TppOutlineNode &node) { return node.page > settledPages; });
    document.Outline.erase(past, document.Outline.end());
    // With no page left there is nowhere to put the note.
    if (document.PageCount() == 0)
        return;
    TppFont font(QStringLiteral("Arial"), 8, true);
    font.Color = QColor(0xb0, 0, 0);
    TppItem note;
    note.kind = TppItemKind::Text;
    note.text = TppReport::InterruptedNote();
    note.resource = document.FontIndex(font);
    note.color = font.Color.rgba();
    // The last page may be stored already: it is changed as a copy.
    TppPage last = *document.Page(document.PageCount() - 1);
    note.x = setup.MarginLeft;
    // The note spans the space between the side margins and is at least 1 unit wide.
    note.w = std::max(1.0, last.width - setup.MarginLeft - setup.MarginRight);
    note.h = 3.5;
    // The note is centred in the bottom margin: for page height 297, bottom margin 10 and note
    // height 3.5, y = 287 + 3.25 = 290.25. A margin lower than the note puts it at the margin's
    // top.
    note.y = last.height - setup.MarginBottom + std::max(0.0, (setup.MarginBottom - note.h) / 2);
    last.items.push_back(std::move(note));
    document.ReplacePage(document.PageCount() - 1, std::move(last));
}

// One function-local static shared by all reports, so SetDefaultPrintDialog affects every report
// that has no dialog of its own.
TppReport::PrintDialogFunction &DefaultPrintDialog()
{
    static TppReport::PrintDialogFunction dialog;
    return dialog;
}

} // namespace

TppReport::TppReport(QObject *parent) : TppCustomReport(parent) {}
TppReport::~TppReport() = default;

void TppReport::SetDefaultPrintDialog(PrintDialogFunction dialog)
{
    DefaultPrintDialog() = std::move(dialog);
}

std::unique_ptr<TppDocument> TppReport::Generate()
{
    auto document = std::make_unique<TppDocument>();
    Generate(*document);
    return document;
}

void TppReport::Generate(TppDocument &document)
{
    TppGenerator generator(*this, m_setup);
    generator.OutlinePages = m_outlinePages;
    generator.OnPageStarted = [this](int page) { SetStatus(QStringLiteral("Gerando página %1...").arg(page)); };
    generator.Run(document);
    SetStatus(QString());
}

int TppReport::PrintToFile(FileFormat format, const QString &fileName, const std::function<void(int)> &laidOut)
{
    TppDocument document;
    std::unique_ptr<TppPdfDevice> pdf;
    std::unique_ptr<TppJsonDevice> json;
    if (format == FileFormat::Pdf) {
        pdf = std::make_unique<TppPdfDevice>(fileName, m_setup.DocumentName);
        // The lambdas capture by reference, which holds because the devices and the document live
        // until this function returns.
        document.SetPageSink([&](TppPage &&page) { pdf->AddPage(std::move(page), document); });
    } else {
        json = std::make_unique<TppJsonDevice>(fileName);
        document.SetPageSink([&](TppPage &&page) { json->AddPage(page, document); });
    }
    Generate(document);
    // This runs before Finish, so the caller has the count before the file's end is written.
    if (laidOut)
        laidOut(document.PageCount());
    if (pdf)
        pdf->Finish(document.Outline);
    else
        json->Finish(document.Outline);
    return document.PageCount();
}

bool TppReport::Print()
{
    const QString device = m_deviceType.trimmed().toLower();
    if (device == QLatin1String("screen")) {
        // A screen run with no PagesReady listener would lay out pages nobody receives, so it is
        // refused.
        if (!isSignalConnected(QMetaMethod::fromSignal(&TppReport::PagesReady)))
            throw Exception(QStringLiteral("Nenhum visualizador está ligado ao relatório."));
        PrintToDevices();
        return true;
    }
    if (device == QLatin1String("printer")) {
        QPrinter printer(QPrinter::HighResolution);
        TppPrinterDevice::Configure(printer, m_setup);
        // The page count is 0 because nothing is generated yet, and cancelling the dialog skips
        // generation entirely.
        if (!RunPrintDialog(printer, 0))
            return false;
        const std::unique_ptr<TppDocument> document = Generate();
        PrintRange(*document, printer);
        return true;
    }
    if (device == QLatin1String("pdffile")) {
        if (m_fileName.isEmpty())
            throw Exception(QStringLiteral("Nome do arquivo PDF não informado."));
        PrintToFile(FileFormat::Pdf, m_fileName);
        return true;
    }
    if (device == QLatin1String("jsonfile")) {
        if (m_fileName.isEmpty())
            throw Exception(QStringLiteral("Nome do arquivo JSON não informado."));
        PrintToFile(FileFormat::Json, m_fileName);
        return true;
    }
    // Any other name, the empty one included, throws.
    throw Exception(QStringLiteral("Tipo de dispositivo desconhecido: %1").arg(m_deviceType));
}

bool TppReport::PrintToDevices()
{
    // A call made while a run is going, for example from events handled inside it, returns false
    // at once.
    if (m_generating)
        return false;
    const auto document = std::make_shared<TppDocument>();
    TppGenerator generator(*this, m_setup);
    generator.OutlinePages = m_outlinePages;
    // Starting at -1 means the first publish always emits, even with zero ready pages.
    int published = -1;
    auto publish = [&](int ready, bool ended) {
        // A repeat of the same count is skipped unless the run has ended, so the final call always
        // emits.
        if (ready == published && !ended)
            return;
        published = ready;
        emit PagesReady(document, ready, ended);
    };
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    bool showNow = false;
    // The pages made so far are published and the application handles its
    // events every EventIntervalMs: often enough for the window to repaint,
    // scroll and take keys, seldom enough that a long run costs little more
    // than a batch run.
    auto step = [&] {
        if (showNow || sinceEvents.elapsed() >= EventIntervalMs) {
            showNow = false;
            // SettledPages is used rather than PageCount, because the page still being laid out
            // may change.
            publish(generator.SettledPages(), false);
            // Handlers run here may call Cancel, and the flag is checked right after.
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        if (m_cancel)
            throw RunCancelled();
    };
    generator.OnPageStarted = [&](int page) {
        SetStatus(QStringLiteral("Gerando página %1...").arg(page));
        // Until the first page is on screen, each new page is shown at once.
        showNow = published < 1;
        step();
    };
    generator.OnProgress = step;

    m_generating = true;
    m_cancel = false;
    m_interrupted = false;
    // Its destructor resets the running flags and the status on every way out: normal return,
    // cancel or exception.
    const struct Finish
    {
        TppReport &report;
        ~Finish()
        {
            report.m_generating = false;
            report.m_cancel = false;
            report.SetStatus(QString());
        }
    } finish{*this};
    try {
        generator.Run(*document);
    } catch (const RunCancelled &) {
        EndInterrupted(*document, generator.SettledPages(), m_setup);
        m_interrupted = true;
        publish(document->PageCount(), true);
        return false;
    } catch (...) {
        // Other failures still publish an ended state so a viewer stops waiting, then rethrow.
        publish(generator.SettledPages(), true);
        throw;
    }
    SetStatus(QString());
    publish(document->PageCount(), true);
    return true;
}

QString TppReport::InterruptedNote()
{
    return QStringLiteral("Relatório interrompido pelo usuário: incompleto");
}

QString TppReport::DocumentTitle() const
{
    if (!m_interrupted)
        return m_setup.DocumentName;
    return QStringLiteral("%1 - %2").arg(m_setup.DocumentName, InterruptedNote());
}

void TppReport::Cancel()
{
    if (m_generating)
        m_cancel = true;
}

bool TppReport::PrintDocument(const TppDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    TppPrinterDevice::Configure(printer, m_setup);
    printer.setDocName(DocumentTitle());
    if (!RunPrintDialog(printer, document.PageCount()))
        return false;
    PrintRange(document, printer);
    return true;
}

bool TppReport::RunPrintDialog(QPrinter &printer, int pageCount)
{
    // The order is: no dialog when it is switched off, then this report's dialog, then the shared
    // default, else print without asking.
    if (!m_showPrintDialog)
        return true;
    if (PrintDialog)
        return PrintDialog(printer, pageCount);
    if (DefaultPrintDialog())
        return DefaultPrintDialog()(printer, pageCount);
    return true;
}

void TppReport::PrintRange(const TppDocument &document, QPrinter &printer)
{
    int from = 1, to = document.PageCount();
    // A range applies only for a page-range print with a positive start: on 10 pages, 3 to 0
    // prints 3 to 10 and 3 to 20 also prints 3 to 10.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        if (printer.toPage() > 0)
            to = std::min(to, printer.toPage());
    }
    TppPrinterDevice::Print(document, printer, from, to);
}

void TppReport::SetStatus(const QString &status)
{
    // StatusChanged fires only when the text actually changes.
    if (status == m_status)
        return;
    m_status = status;
    emit StatusChanged(status);
}
