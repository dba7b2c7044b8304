#pragma once

#include "platform/report/TppCustomReport.h"
#include "platform/report/TppDocument.h"
#include "platform/report/TppPrinterSetup.h"

#include <functional>
#include <memory>

class QPrinter;

// The main report: page set-up, bands, groups and sub-reports, and the
// output devices. DeviceType selects where Print() sends the pages:
//   "Screen"   whoever listens to PagesReady (a viewer; PrintToDevices),
//   "Printer"  a printer, after the print dialog when ShowPrintDialog is on,
//   "PDFFile"  a PDF file named by TextFileName, without any dialog,
//   "JSONFile" the display list as JSON in TextFileName (for tools).
// Device names are compared without regard to case.
class TppReport : public TppCustomReport
{
    Q_OBJECT
public:
    explicit TppReport(QObject *parent = nullptr);
    ~TppReport() override;

    TppPrinterSetup &PrinterSetup() { return m_setup; }
    const TppPrinterSetup &PrinterSetup() const { return m_setup; }

    const QString &DeviceType() const { return m_deviceType; }
    void SetDeviceType(const QString &deviceType) { m_deviceType = deviceType; }
    const QString &TextFileName() const { return m_fileName; }
    void SetTextFileName(const QString &fileName) { m_fileName = fileName; }
    bool ShowPrintDialog() const { return m_showPrintDialog; }
    void SetShowPrintDialog(bool show) { m_showPrintDialog = show; }
    // Whether every page adds a node to the outline ("Página N", the groups
    // starting on it under it; the default). Without, the outline holds only
    // the groups, each under the group it starts in: a document of sections.
    bool OutlinePages() const { return m_outlinePages; }
    void SetOutlinePages(bool on) { m_outlinePages = on; }

    // The print dialog: receives the printer and the page count (0 while the
    // report is not generated yet), may set a page range on the printer, and
    // returns false to cancel. The engine has no dialog of its own: when this
    // is empty, the one set with SetDefaultPrintDialog is used (the module
    // installs TppPrintDialog when it loads), and without either the report
    // prints without asking.
    using PrintDialogFunction = std::function<bool(QPrinter &, int pageCount)>;
    PrintDialogFunction PrintDialog;
    static void SetDefaultPrintDialog(PrintDialogFunction dialog);

    // Runs the report into pages.
    std::unique_ptr<TppDocument> Generate();
    // The same, into Document (empty; it may have a page sink).
    void Generate(TppDocument &document);

    // The files Print() writes for "PDFFile" and "JSONFile".
    enum class FileFormat { Pdf, Json };
    // Runs the report into a file, each page written as soon as it is final
    // (PDF pages on a thread of their own while the next ones are laid out),
    // so the memory a run takes does not grow with its pages. LaidOut, when
    // given, is called with the page count once the last page is laid out,
    // before the end of the file is written. Returns the page count.
    int PrintToFile(FileFormat format, const QString &fileName, const std::function<void(int)> &laidOut = {});

    // Runs the report and sends the pages to the selected device. For the
    // printer the print dialog comes first; cancelling it runs nothing and
    // returns false.
    bool Print();

    // Runs the report for the screen: the pages are published through
    // PagesReady as they are laid out, and the events waiting in the
    // application are handled between pages, so that a window stays
    // responsive and can show the first pages while the rest is generated.
    // Returns false when Cancel() stopped the run.
    bool PrintToDevices();

    // Stops a run of PrintToDevices at its next step (within a band). The
    // pages laid out for good stay, the last one ending with InterruptedNote
    // at its foot, and the run counts as interrupted until the next one.
    void Cancel();
    bool Interrupted() const { return m_interrupted; }
    static QString InterruptedNote();
    // The document name, saying that the pages are incomplete after an
    // interrupted run (the PDF's title, the print job's name).
    QString DocumentTitle() const;
    bool Generating() const { return m_generating; }

    // Sends already generated pages to a printer (print dialog first when
    // ShowPrintDialog is on). Returns false when cancelled.
    bool PrintDocument(const TppDocument &document);

    // The text shown while pages are generated.
    const QString &Status() const { return m_status; }

signals:
    void StatusChanged(const QString &status);
    // Pages of a run for the screen: the document being laid out, how many
    // of its pages are final (they no longer change), and whether the run
    // has ended (finished, failed or cancelled: no more pages will come).
    void PagesReady(std::shared_ptr<const TppDocument> document, int readyPages, bool ended);

private:
    void SetStatus(const QString &status);
    bool m_outlinePages = true;
    bool RunPrintDialog(QPrinter &printer, int pageCount);
    static void PrintRange(const TppDocument &document, QPrinter &printer);

    TppPrinterSetup m_setup;
    QString m_deviceType = QStringLiteral("Screen");
    QString m_fileName;
    QString m_status;
    bool m_showPrintDialog = true;
    bool m_generating = false;
    bool m_cancel = false;
    bool m_interrupted = false;
};
