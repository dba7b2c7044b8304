#include "platform/report/TppReport.h"

#include "platform/core/Exception.h"
#include "platform/report/TppGenerator.h"
#include "platform/report/TppJsonDevice.h"
#include "platform/report/TppPdfDevice.h"
#include "platform/report/TppPrinterDevice.h"
#include "platform/report/TppViewer.h"

#include <QPrintDialog>
#include <QPrinter>

TppReport::TppReport(QObject *parent) : TppCustomReport(parent) {}
TppReport::~TppReport() = default;

std::unique_ptr<TppDocument> TppReport::Generate()
{
    TppGenerator generator(*this);
    generator.OnPageStarted = [this](int page) { SetStatus(QStringLiteral("Gerando página %1").arg(page)); };
    std::unique_ptr<TppDocument> document = generator.Run();
    SetStatus(QString());
    return document;
}

bool TppReport::Print()
{
    const QString device = m_deviceType.trimmed().toLower();
    if (device == QLatin1String("screen")) {
        if (m_viewers.empty())
            throw Exception(QStringLiteral("Nenhum visualizador está ligado ao relatório."));
        PrintToDevices();
        return true;
    }
    if (device == QLatin1String("printer")) {
        QPrinter printer(QPrinter::HighResolution);
        TppPrinterDevice::Configure(printer, m_setup);
        if (!RunPrintDialog(printer, 0))
            return false;
        const std::unique_ptr<TppDocument> document = Generate();
        PrintRange(*document, printer);
        return true;
    }
    if (device == QLatin1String("pdffile")) {
        if (m_fileName.isEmpty())
            throw Exception(QStringLiteral("Nome do arquivo PDF não informado."));
        const std::unique_ptr<TppDocument> document = Generate();
        TppPdfDevice::Write(*document, m_fileName, m_setup.DocumentName);
        return true;
    }
    if (device == QLatin1String("jsonfile")) {
        if (m_fileName.isEmpty())
            throw Exception(QStringLiteral("Nome do arquivo JSON não informado."));
        const std::unique_ptr<TppDocument> document = Generate();
        TppJsonDevice::Write(*document, m_fileName);
        return true;
    }
    throw Exception(QStringLiteral("Tipo de dispositivo desconhecido: %1").arg(m_deviceType));
}

void TppReport::PrintToDevices()
{
    std::shared_ptr<const TppDocument> document(Generate());
    for (const QPointer<TppViewer> &viewer : m_viewers)
        if (viewer)
            viewer->SetDocument(document);
}

bool TppReport::PrintDocument(const TppDocument &document)
{
    QPrinter printer(QPrinter::HighResolution);
    TppPrinterDevice::Configure(printer, m_setup);
    if (!RunPrintDialog(printer, document.PageCount()))
        return false;
    PrintRange(document, printer);
    return true;
}

bool TppReport::RunPrintDialog(QPrinter &printer, int pageCount)
{
    if (!m_showPrintDialog)
        return true;
    if (PrintDialog)
        return PrintDialog(printer, pageCount);
    QPrintDialog dialog(&printer);
    dialog.setMinMax(1, pageCount > 0 ? pageCount : 9999);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

void TppReport::PrintRange(const TppDocument &document, QPrinter &printer)
{
    int from = 1, to = document.PageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        if (printer.toPage() > 0)
            to = std::min(to, printer.toPage());
    }
    TppPrinterDevice::Print(document, printer, from, to);
}

void TppReport::AttachViewer(TppViewer *viewer)
{
    for (const QPointer<TppViewer> &v : m_viewers)
        if (v == viewer)
            return;
    m_viewers.emplace_back(viewer);
}

void TppReport::DetachViewer(TppViewer *viewer)
{
    std::erase_if(m_viewers, [viewer](const QPointer<TppViewer> &v) { return !v || v == viewer; });
}

void TppReport::SetStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit StatusChanged(status);
}
