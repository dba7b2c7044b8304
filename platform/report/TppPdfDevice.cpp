#include "platform/report/TppPdfDevice.h"

#include "platform/core/Exception.h"
#include "platform/report/TppDocument.h"
#include "platform/report/TppPageRenderer.h"
#include "platform/report/TppUnits.h"

#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace {

QPageLayout LayoutOf(const TppPage &page)
{
    const bool landscape = page.width > page.height;
    const QPageSize size(QSizeF(std::min(page.width, page.height), std::max(page.width, page.height)),
                         QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

} // namespace

void TppPdfDevice::Write(const TppDocument &document, const QString &fileName, const QString &title, int from, int to)
{
    const int count = document.PageCount();
    if (to < 1 || to > count)
        to = count;
    from = std::max(1, from);

    // Written beside the target and put in its place only when complete, so
    // a failed export never leaves half a file.
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
    QPdfWriter writer(&file);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Rastreabilidade"));
    writer.setResolution(1200);
    if (count > 0)
        writer.setPageLayout(LayoutOf(document.Pages[size_t(from - 1)]));
    QPainter painter;
    if (!painter.begin(&writer))
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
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
    if (!painter.end() || !file.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(fileName));
}
