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
        const std::unique_ptr<TppDocument> document = Generate();
        return PrintDocument(*document);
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
    TppPrinterDevice::Configure(printer, document, m_setup);
    const int count = document.PageCount();
    if (m_showPrintDialog) {
        bool accepted;
        if (PrintDialog) {
            accepted = PrintDialog(printer, count);
        } else {
            QPrintDialog dialog(&printer);
            dialog.setMinMax(1, qMax(1, count));
            dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
            accepted = dialog.exec() == QDialog::Accepted;
        }
        if (!accepted)
            return false;
    }
    int from = 1, to = count;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = printer.fromPage();
        to = printer.toPage() > 0 ? printer.toPage() : count;
    }
    TppPrinterDevice::Print(document, printer, from, to);
    return true;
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
