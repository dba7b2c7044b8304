#pragma once

#include "platform/report/TppDocument.h"
#include "platform/report/TppTextMeasure.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPointF>
#include <QRawFont>
#include <vector>

class QPainter;

// Paints pages of a document on any painter (widget, printer, PDF). Text is
// placed with the engine's own measurements, so every device puts each run
// at the same place; only the drawing resolution differs. Latin text is
// drawn as glyph runs placed with the measured character advances, without
// shaping it again, and consecutive texts of one font and colour go out as
// one run; other text is drawn (and shaped) by Qt.
class TppPageRenderer
{
public:
    // Measures with the measure given: the layout thread's unless the pages
    // are painted on another thread.
    explicit TppPageRenderer(const TppDocument &document, TppTextMeasure &measure = TppTextMeasure::Instance());

    // Paints the page with its top-left corner at origin (device pixels),
    // pxPerMm device pixels to a millimetre.
    void Paint(QPainter &painter, const TppPage &page, QPointF origin, double pxPerMm);

private:
    // A document font at one device size: the Qt font, its raw font and
    // the glyphs of the Latin characters (looked up once).
    struct DeviceFont
    {
        QFont font;
        QRawFont raw;
        std::vector<quint32> glyphs;   // by character; NoGlyph until looked up
        double pixelSize = 0;          // on the device
        double ascent = -1;            // mm
    };
    static constexpr quint32 NoGlyph = 0xffffffffu;

    DeviceFont &FontFor(int index, double pointSize, int dpi);
    void DrawText(QPainter &painter, const TppItem &item, DeviceFont &font, QPointF origin, double pxPerMm);
    // The glyphs of a Latin text and their advances (false when a character
    // is not Latin or not in the font), and its width in mm.
    bool Glyphs(const TppItem &item, DeviceFont &font, double &width);
    // Draws the texts joined so far as one glyph run.
    void Flush(QPainter &painter);

    const TppDocument &m_document;
    TppTextMeasure &m_measure;
    QHash<QPair<int, qint64>, DeviceFont> m_fonts;
    std::vector<double> m_advances;   // of the current text's characters, mm
    QList<quint32> m_itemGlyphs;      // of the current text
    // Consecutive texts of one font and colour, drawn together.
    DeviceFont *m_batchFont = nullptr;
    QRgb m_batchColor = 0;
    QList<quint32> m_batchGlyphs;
    QList<QPointF> m_batchPositions;
};
