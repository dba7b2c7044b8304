#pragma once

#include "platform/report/TppDocument.h"

#include <QFont>
#include <QHash>
#include <QPointF>
#include <vector>

class QPainter;

// Paints pages of a document on any painter (widget, printer, PDF). Text is
// placed with the engine's own measurements, so every device puts each run
// at the same place; only the drawing resolution differs.
class TppPageRenderer
{
public:
    explicit TppPageRenderer(const TppDocument &document);

    // Paints the page with its top-left corner at origin (device pixels),
    // pxPerMm device pixels to a millimetre.
    void Paint(QPainter &painter, const TppPage &page, QPointF origin, double pxPerMm);

private:
    const QFont &FontFor(int index, double pointSize);

    const TppDocument &m_document;
    QHash<QPair<int, qint64>, QFont> m_fonts;
    std::vector<double> m_ascents;   // by font index, mm
};
