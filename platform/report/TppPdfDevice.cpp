#include "platform/report/TppPdfDevice.h"

#include "platform/core/Exception.h"
#include "platform/report/TppDocument.h"
#include "platform/core/OrvexLog.h"
#include "platform/core/TOutputFile.h"
#include "platform/report/TppPageRenderer.h"
#include "platform/report/TppPdfUpdate.h"
#include "platform/report/TppUnits.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <malloc.h>

namespace {

QPageLayout LayoutOf(const TppPage &page)
{
    const bool landscape = page.width > page.height;
    const QPageSize size(QSizeF(std::min(page.width, page.height), std::max(page.width, page.height)),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

// QPdfWriter compresses each page through buffers of several MiB that it
// allocates and frees again. With the C library's default thresholds every
// free gives that memory back to the system and the next page faults it in
// again, which costs more than the compression itself. While a PDF is
// written, freed memory stays with the process; afterwards the usual
// thresholds (those of glibc) are set again and the spare memory returned.
class KeepFreedMemory
{
public:
    KeepFreedMemory()
    {
        mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    }
    ~KeepFreedMemory()
    {
        mallopt(M_TRIM_THRESHOLD, DefaultThreshold);
        mallopt(M_MMAP_THRESHOLD, DefaultThreshold);
        malloc_trim(0);
    }
    KeepFreedMemory(const KeepFreedMemory &) = delete;
    KeepFreedMemory &operator=(const KeepFreedMemory &) = delete;

private:
    static constexpr int DefaultThreshold = 128 * 1024;
};

} // namespace

void TppPdfDevice::Write(const TppDocument &document, const QString &fileName, const QString &title, int from, int to)
{
    const int count = document.PageCount();
    if (to < 1 || to > count)
        to = count;
    from = std::max(1, from);

    // Made in memory first: the bookmarks and the author are added to the
    // finished file, and the file on disk is replaced only once all of it is
    // written.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        const KeepFreedMemory keep;
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(Creator());
        writer.setResolution(1200);
        if (count > 0)
            writer.setPageLayout(LayoutOf(document.Pages[size_t(from - 1)]));
        QPainter painter;
        if (!painter.begin(&writer))
            throw Exception(QStringLiteral("Não foi possível gerar o PDF %1.").arg(fileName));
        const double pxPerMm = writer.resolution() / MillimetresPerInch;
        TppPageRenderer renderer(document);
        for (int number = from; number <= to; ++number) {
            const TppPage &page = document.Pages[size_t(number - 1)];
            if (number > from) {
                writer.setPageLayout(LayoutOf(page));
                writer.newPage();
            }
            renderer.Paint(painter, page, QPointF(0, 0), pxPerMm);
        }
        if (!painter.end()) {
            qCInfo(orvexReport).noquote() << "the PDF writer failed:" << fileName;
            throw Exception(QStringLiteral("Não foi possível gerar o PDF %1.").arg(fileName));
        }
    }
    const QByteArray pdf =
        TppPdfUpdate::Append(buffer.data(), Author(), TppPdfUpdate::FromOutline(document.Outline, from, to));
    buffer.close();

    TOutputFile::WriteAll(fileName, pdf);
}

QString TppPdfDevice::Author()
{
    return QStringLiteral("Orvex");
}

QString TppPdfDevice::Creator()
{
    return QStringLiteral("Orvex - Sistema de Gestão para Frigoríficos");
}
