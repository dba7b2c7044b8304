/*
 * Paints a display list in order: lines, rectangles and images straight away, texts through device
 * fonts cached by font index and pixel size. A text whose characters all have glyphs in the raw
 * font is placed glyph by glyph at the measured advances and added to a pending batch of one font
 * and colour. Flush draws that batch and runs before every non-text item, font change, scaled or
 * Qt-drawn text and at the end of the page, so later items still cover earlier ones. Any other
 * text is drawn by QPainter::drawText.
 */
#include "platform/report/TppPageRenderer.h"

#include "platform/report/TppTextMeasure.h"
#include "platform/report/TppUnits.h"

#include <QPaintDevice>
#include <QPainter>

TppPageRenderer::TppPageRenderer(const TppDocument &document, TppTextMeasure &measure)
    : m_document(document), m_measure(measure)
{
}

TppPageRenderer::DeviceFont &TppPageRenderer::FontFor(int index, double pointSize, int dpi)
{
    // Points to device pixels: 12 points at 96 dpi give 12*96/72 = 16 pixels.
    const double pixelSize = pointSize * dpi / PointsPerInch;
    // The pixel size is rounded to 1/10000 of a pixel in the key, so sizes that differ only by
    // floating-point noise share one entry.
    const QPair<int, qint64> key(index, qint64(pixelSize * 10000.0 + 0.5));
    auto it = m_fonts.find(key);
    if (it == m_fonts.end()) {
        DeviceFont font;
        font.font = TppTextMeasure::MakeQFont(m_document.Font(index), pointSize);
        font.pixelSize = pixelSize;
        // The returned reference stays valid only until the next insertion into m_fonts.
        it = m_fonts.insert(key, std::move(font));
    }
    return it.value();
}

bool TppPageRenderer::Glyphs(const TppItem &item, DeviceFont &font, double &width)
{
    // CharacterAdvances fills m_advances with one advance in mm per character; when it fails the
    // text takes the Qt path.
    if (!m_measure.CharacterAdvances(item.text, m_document.Font(item.resource), m_advances))
        return false;
    if (font.glyphs.empty()) {
        // The glyph table and raw font are made on the first use of this device font; each slot
        // starts as NoGlyph and is looked up once.
        font.glyphs.assign(0x250, NoGlyph);
        font.raw = QRawFont::fromFont(font.font);
        font.raw.setPixelSize(font.pixelSize);
    }
    if (!font.raw.isValid())
        return false;
    m_itemGlyphs.resize(item.text.size());
    width = 0;
    for (qsizetype i = 0; i < item.text.size(); ++i) {
        const char16_t code = item.text[i].unicode();
        quint32 &glyph = font.glyphs[code];
        if (glyph == NoGlyph) {
            const QList<quint32> found = font.raw.glyphIndexesForString(QString(QChar(code)));
            // A character that maps to other than exactly one glyph is stored as 0, so every later
            // text containing it also takes the Qt path.
            glyph = found.size() == 1 ? found.front() : 0;
        }
        if (glyph == 0)
            return false;   // not in this font: Qt finds a font that has it
        m_itemGlyphs[i] = glyph;
        width += m_advances[size_t(i)];
    }
    return true;
}

void TppPageRenderer::Flush(QPainter &painter)
{
    if (!m_batchFont)
        return;
    QGlyphRun run;
    run.setRawFont(m_batchFont->raw);
    run.setGlyphIndexes(m_batchGlyphs);
    run.setPositions(m_batchPositions);
    painter.setPen(QColor::fromRgba(m_batchColor));
    painter.drawGlyphRun(QPointF(0, 0), run);
    m_batchGlyphs.clear();
    m_batchPositions.clear();
    m_batchFont = nullptr;
}

void TppPageRenderer::DrawText(QPainter &painter, const TppItem &item, DeviceFont &font, QPointF origin,
                               double pxPerMm)
{
    double width = 0;
    const bool glyphs = Glyphs(item, font, width);
    if (!glyphs)
        width = m_measure.Width(item.text, m_document.Font(item.resource));
    // The width follows the horizontal scale so alignment uses the drawn width: 40 mm of text at
    // scale 0.75 is 30 mm, and right-aligned in a 50 mm box it starts 20 mm in.
    width *= item.scale;
    double x = item.x;
    if (item.align != TppAlignment::Left)
        x = item.align == TppAlignment::Right ? item.x + item.w - width : item.x + (item.w - width) / 2;
    // The baseline is the item's top plus the font's ascent, both in mm, converted to device
    // pixels.
    const QPointF at(origin.x() + x * pxPerMm, origin.y() + (item.y + font.ascent) * pxPerMm);

    if (glyphs && item.scale == 1.0f) {
        // Joined to the glyphs of the texts before it in the same font and
        // colour: one run for all of them.
        if (m_batchFont != &font || m_batchColor != item.color)
            Flush(painter);
        m_batchFont = &font;
        m_batchColor = item.color;
        double gx = at.x();
        for (qsizetype i = 0; i < m_itemGlyphs.size(); ++i) {
            m_batchGlyphs.append(m_itemGlyphs[i]);
            m_batchPositions.append(QPointF(gx, at.y()));
            // Each glyph moves on by the measured advance, not the raw font's own, so the glyphs
            // land where the layout put them.
            gx += m_advances[size_t(i)] * pxPerMm;
        }
        return;
    }

    // The pending glyphs are drawn first so this text lands over them.
    Flush(painter);
    painter.setPen(QColor::fromRgba(item.color));
    if (item.scale == 1.0f) {
        painter.drawText(at, item.text);
        return;
    }
    // Narrowed to its box: drawn at the same place, squeezed horizontally.
    painter.save();
    painter.translate(at);
    // Scaling after the translation squeezes the text toward its own starting point, so it starts
    // where it would unscaled.
    painter.scale(item.scale, 1.0);
    if (glyphs) {
        QList<QPointF> positions;
        double gx = 0;
        for (qsizetype i = 0; i < m_itemGlyphs.size(); ++i) {
            positions.append(QPointF(gx, 0));
            gx += m_advances[size_t(i)] * pxPerMm;
        }
        QGlyphRun run;
        run.setRawFont(font.raw);
        run.setGlyphIndexes(m_itemGlyphs);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(0, 0), run);
    } else {
        painter.drawText(QPointF(0, 0), item.text);
    }
    painter.restore();
}

void TppPageRenderer::Paint(QPainter &painter, const TppPage &page, QPointF origin, double pxPerMm)
{
    // Without a device 96 dpi is assumed.
    const int dpi = painter.device() ? painter.device()->logicalDpiY() : 96;
    // A font of S points is S/72 inch high; at pxPerMm that is S*25.4/72*pxPerMm
    // pixels, which the device (dpi) gives for this point size.
    const double pointScale = pxPerMm * MillimetresPerInch / dpi;
    auto px = [&](double x, double y) { return QPointF(origin.x() + x * pxPerMm, origin.y() + y * pxPerMm); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    int currentFont = -1;
    DeviceFont *font = nullptr;
    for (const TppItem &item : page.items) {
        if (item.kind != TppItemKind::Text)
            Flush(painter);   // the texts so far go under what comes next
        switch (item.kind) {
        case TppItemKind::Text: {
            if (item.resource != currentFont) {
                Flush(painter);   // FontFor may move the fonts in memory
                const TppFont &documentFont = m_document.Font(item.resource);
                // The point size is scaled so the device's dpi yields the page's pixel size: at 4
                // px/mm on a 96 dpi device the factor is 4*25.4/96, about 1.06.
                font = &FontFor(item.resource, documentFont.Size * pointScale, dpi);
                // The ascent is filled in once per device font, from the engine's measure in mm.
                if (font->ascent < 0)
                    font->ascent = m_measure.Ascent(documentFont);
                painter.setFont(font->font);
                currentFont = item.resource;
            }
            DrawText(painter, item, *font, origin, pxPerMm);
            break;
        }
        case TppItemKind::Line: {
            QPen pen(QColor::fromRgba(item.color));
            // The pen is at least half a device pixel wide so very thin lines still show.
            pen.setWidthF(std::max(PointsToMm(item.weight) * pxPerMm, 0.5));
            // Flat caps end the line exactly at its end points instead of extending it by half the
            // pen width.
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
    // The last batch is drawn here so no text of this page is left pending for the next call.
    Flush(painter);
    painter.restore();
}
