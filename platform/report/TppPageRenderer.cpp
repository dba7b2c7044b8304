#include "platform/report/TppPageRenderer.h"

#include "platform/report/TppTextMeasure.h"
#include "platform/report/TppUnits.h"

#include <QPaintDevice>
#include <QPainter>

TppPageRenderer::TppPageRenderer(const TppDocument &document) : m_document(document) {}

const QFont &TppPageRenderer::FontFor(int index, double pointSize)
{
    const QPair<int, qint64> key(index, qint64(pointSize * 10000.0 + 0.5));
    auto it = m_fonts.find(key);
    if (it == m_fonts.end())
        it = m_fonts.insert(key, TppTextMeasure::MakeQFont(m_document.Font(index), pointSize));
    return it.value();
}

void TppPageRenderer::Paint(QPainter &painter, const TppPage &page, QPointF origin, double pxPerMm)
{
    TppTextMeasure &measure = TppTextMeasure::Instance();
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // A font of S points is S/72 inch high; at pxPerMm that is S*25.4/72*pxPerMm
    // pixels, which the device (dpi) gives for this point size.
    const double pointScale = pxPerMm * MillimetresPerInch / dpi;
    auto px = [&](double x, double y) { return QPointF(origin.x() + x * pxPerMm, origin.y() + y * pxPerMm); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    if (m_ascents.size() < size_t(m_document.FontCount())) {
        m_ascents.resize(size_t(m_document.FontCount()), -1.0);
    }
    int currentFont = -1;
    double ascent = 0;
    QRgb textColor = 0;
    bool textPen = false;
    for (const TppItem &item : page.items) {
        switch (item.kind) {
        case TppItemKind::Text: {
            const TppFont &font = m_document.Font(item.resource);
            if (item.resource != currentFont) {
                painter.setFont(FontFor(item.resource, font.Size * pointScale));
                currentFont = item.resource;
                double &cached = m_ascents[size_t(item.resource)];
                if (cached < 0)
                    cached = measure.Ascent(font);
                ascent = cached;
            }
            double x = item.x;
            if (item.align != TppAlignment::Left) {
                const double width = measure.Width(item.text, font);
                x = item.align == TppAlignment::Right ? item.x + item.w - width : item.x + (item.w - width) / 2;
            }
            if (!textPen || textColor != item.color) {
                painter.setPen(QColor::fromRgba(item.color));
                textColor = item.color;
                textPen = true;
            }
            painter.drawText(px(x, item.y + ascent), item.text);
            break;
        }
        case TppItemKind::Line: {
            textPen = false;
            QPen pen(QColor::fromRgba(item.color));
            pen.setWidthF(std::max(PointsToMm(item.weight) * pxPerMm, 0.5));
            pen.setCapStyle(Qt::FlatCap);
            painter.setPen(pen);
            painter.drawLine(px(item.x, item.y), px(item.x + item.w, item.y + item.h));
            break;
        }
        case TppItemKind::Rect: {
            const QRectF rect(px(item.x, item.y), px(item.x + item.w, item.y + item.h));
            if (item.hasFill)
                painter.fillRect(rect, QColor::fromRgba(item.fill));
            if (item.hasPen) {
                textPen = false;
                QPen pen(QColor::fromRgba(item.color));
                pen.setWidthF(std::max(PointsToMm(item.weight) * pxPerMm, 0.5));
                painter.setPen(pen);
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(rect);
            }
            break;
        }
        case TppItemKind::Image:
            painter.drawImage(QRectF(px(item.x, item.y), px(item.x + item.w, item.y + item.h)),
                              m_document.Image(item.resource));
            break;
        }
    }
    painter.restore();
}
