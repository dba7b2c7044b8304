#pragma once

#include "platform/report/TppFont.h"
#include "platform/report/TppPage.h"

#include <QHash>
#include <QImage>
#include <vector>

// The result of generating a report: its pages as display lists, the fonts
// and pictures the items refer to by index, and the outline.
class TppDocument
{
public:
    TppDocument();

    // Distinguishes documents for caches kept by elements (font indexes).
    quint64 Id() const { return m_id; }

    std::vector<TppPage> Pages;
    std::vector<TppOutlineNode> Outline;

    int PageCount() const { return int(Pages.size()); }

    // Index of a font in the font table, added on first use.
    int FontIndex(const TppFont &font);
    const TppFont &Font(int index) const { return m_fonts[size_t(index)]; }
    int FontCount() const { return int(m_fonts.size()); }

    // Index of a picture in the picture table; the same picture is stored once.
    int ImageIndex(const QImage &image);
    const QImage &Image(int index) const { return m_images[size_t(index)]; }

    // The text runs of a page, in display-list order.
    QStringList PageTexts(int pageIndex) const;

private:
    quint64 m_id;
    std::vector<TppFont> m_fonts;
    QHash<TppFont, int> m_fontIndex;
    std::vector<QImage> m_images;
    QHash<qint64, int> m_imageIndex;
};
