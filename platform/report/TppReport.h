#pragma once

#include "platform/report/TppCustomReport.h"
#include "platform/report/TppDocument.h"
#include "platform/report/TppPrinterSetup.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QPrinter;
class TppViewer;

// The main report: page set-up, bands, groups and sub-reports, and the
// output devices. DeviceType selects where Print() sends the pages:
//   "Screen"   the viewers showing this report (PrintToDevices),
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

    // Replaces the platform's print dialog (tests and tools): receives the
    // printer and the page count (0 while the report is not generated yet),
    // may set a page range on the printer, and returns false to cancel.
    std::function<bool(QPrinter &, int pageCount)> PrintDialog;

    // Runs the report into pages.
    std::unique_ptr<TppDocument> Generate();

    // Runs the report and sends the pages to the selected device. For the
    // printer the print dialog comes first; cancelling it runs nothing and
    // returns false.
    bool Print();

    // Runs the report into the viewers showing it.
    void PrintToDevices();

    // Sends already generated pages to a printer (print dialog first when
    // ShowPrintDialog is on). Returns false when cancelled.
    bool PrintDocument(const TppDocument &document);

    // The text shown while pages are generated.
    const QString &Status() const { return m_status; }

    void AttachViewer(TppViewer *viewer);
    void DetachViewer(TppViewer *viewer);

signals:
    void StatusChanged(const QString &status);

private:
    void SetStatus(const QString &status);
    bool RunPrintDialog(QPrinter &printer, int pageCount);
    static void PrintRange(const TppDocument &document, QPrinter &printer);

    TppPrinterSetup m_setup;
    QString m_deviceType = QStringLiteral("Screen");
    QString m_fileName;
    QString m_status;
    bool m_showPrintDialog = true;
    std::vector<QPointer<TppViewer>> m_viewers;
};
