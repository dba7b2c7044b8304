/*
 * Sends report pages to a QPrinter. Configure is meant to be called before the dialog: it copies
 * the set-up's document name, paper and orientation, selects full-page coordinates, and switches
 * to PDF output when a file is named. Print clamps the range, then paints each page through one
 * painter. The first page uses the layout the printer already has, and each later page first sets
 * its own layout, so pages of different sizes or orientations can go into the same job.
 */
#include "platform/report/TppPrinterDevice.h"

#include "platform/core/Exception.h"
#include "platform/report/TppDocument.h"
#include "platform/report/TppPageRenderer.h"
#include "platform/report/TppPrinterSetup.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace {

QPageLayout LayoutOf(double width, double height)
{
    const bool landscape = width > height;
    // The size is given portrait-wise, and the orientation carries landscape; the fuzzy match lets
    // a near-standard size be taken as that standard paper.
    const QPageSize size(QSizeF(std::min(width, height), std::max(width, height)), QPageSize::Millimeter,
                         QString(), QPageSize::FuzzyOrientationMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

void TppPrinterDevice::Configure(QPrinter &printer, const TppPrinterSetup &setup)
{
    printer.setDocName(setup.DocumentName);
    printer.setFullPage(true);
    if (!setup.PrintToFileName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(setup.PrintToFileName);
    }
    printer.setPageLayout(LayoutOf(setup.PageWidth(), setup.PageHeight()));
    // From and to of 0 mean no range is set, so the dialog starts at all pages.
    printer.setFromTo(0, 0);
}

void TppPrinterDevice::Print(const TppDocument &document, QPrinter &printer, int from, int to)
{
    const int count = document.PageCount();
    from = std::max(1, from);
    to = std::min(to, count);
    // An empty document or an empty range returns before the painter starts, so no job is created.
    if (from > to)
        return;
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QStringLiteral("Não foi possível iniciar a impressão."));
    TppPageRenderer renderer(document);
    for (int number = from; number <= to; ++number) {
        const std::shared_ptr<const TppPage> shared = document.Page(number - 1);
        const TppPage &page = *shared;
        if (number > from) {
            // The layout is changed before newPage so the new page takes it.
            printer.setPageLayout(LayoutOf(page.width, page.height));
            printer.newPage();
        }
        // The painter's coordinates start at the paper's top-left corner.
        const double pxPerMm = printer.resolution() / 25.4;
        renderer.Paint(painter, page, QPointF(0, 0), pxPerMm);
    }
    painter.end();
}
