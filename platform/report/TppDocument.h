#pragma once

#include "platform/report/TppFont.h"
#include "platform/report/TppPage.h"
#include "platform/report/TppPageStore.h"

#include <QHash>
#include <QImage>
#include <QSizeF>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

// The result of generating a report: its pages as display lists, the fonts
// and pictures the items refer to by index, and the outline.
//
// While a report is laid out its last pages are open (the engine still adds
// to them). Once a page is final the engine seals it: it then goes to the
// document's page store (kept compactly, read back when asked for), or, when
// a page sink is set, to the sink (a file being written) and the document
// keeps only its size. So a long report holds only a few pages as display
// lists at any time.
class TppDocument
{
public:
    TppDocument();
    TppDocument(const TppDocument &) = delete;
    TppDocument &operator=(const TppDocument &) = delete;

    // Distinguishes documents for caches kept by elements (font indexes).
    quint64 Id() const { return m_id; }

    std::vector<TppOutlineNode> Outline;

    int PageCount() const { return int(m_sizes.size()); }
    // The size of a page in millimetres (width, height), kept for every page.
    QSizeF PageSize(int index) const { return m_sizes.at(size_t(index)); }
    // A page's display list (index from 0). A sealed page is read back from
    // the store; the last few read are kept. Throws Exception for a page
    // that went to a sink.
    std::shared_ptr<const TppPage> Page(int index) const;

    // The engine's side: a new open page after the others, an open page to
    // add to, dropping open pages from the end (a group laid out again), and
    // sealing every page before Count.
    void AddPage(TppPage page);
    TppPage &OpenPage(int index);
    void TruncatePages(int count);
    void SealPages(int count);
    int SealedPages() const { return m_sealed; }
    // Puts a changed page in the place of page index, sealed or open (a
    // note added to the last page of a run that was stopped).
    void ReplacePage(int index, TppPage page);

    // Where sealed pages go instead of the store (set before the first
    // page): a device writing them out as the report is laid out.
    using PageSink = std::function<void(TppPage &&page)>;
    void SetPageSink(PageSink sink) { m_sink = std::move(sink); }

    // Index of a font in the font table, added on first use.
    int FontIndex(const TppFont &font);
    const TppFont &Font(int index) const { return m_fonts[size_t(index)]; }
    int FontCount() const { return int(m_fonts.size()); }

    // Index of a picture in the picture table; the same picture is stored once.
    int ImageIndex(const QImage &image);
    const QImage &Image(int index) const { return m_images[size_t(index)]; }
    int ImageCount() const { return int(m_images.size()); }

    // The text runs of a page, in display-list order.
    QStringList PageTexts(int pageIndex) const;

private:
    static constexpr size_t CachedPages = 8;

    quint64 m_id;
    std::vector<QSizeF> m_sizes;                  // every page
    std::deque<std::shared_ptr<TppPage>> m_open;  // pages m_sealed and after
    int m_sealed = 0;
    TppPageStore m_store;
    PageSink m_sink;
    // Sealed pages changed after they were stored, by index.
    std::vector<std::pair<int, std::shared_ptr<const TppPage>>> m_replaced;
    // The pages read back last, the most recent first.
    mutable std::vector<std::pair<int, std::shared_ptr<const TppPage>>> m_cache;
    std::vector<TppFont> m_fonts;
    QHash<TppFont, int> m_fontIndex;
    std::vector<QImage> m_images;
    QHash<qint64, int> m_imageIndex;
};
