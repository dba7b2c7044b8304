/*
 * Keeps a report's pages in three tiers. Open pages are shared display lists. Sealed pages sit in
 * the page store or are handed to the sink. Sealed pages changed later go in a replacement list.
 * Page() looks in that order: open pages, then replacements, then a small most-recent-first cache,
 * then the store. Fonts and images are interned into tables, so items refer to them by index.
 */
#include "platform/report/TppDocument.h"

#include "platform/core/Exception.h"

#include <QStringList>

TppDocument::TppDocument()
{
    // Each new document takes the next value of a process-wide counter, so ids start at 1.
    static quint64 next = 0;
    m_id = ++next;
}

std::shared_ptr<const TppPage> TppDocument::Page(int index) const
{
    if (index < 0 || index >= PageCount())
        throw Exception(QStringLiteral("O documento não tem a página %1.").arg(index + 1));
    if (index >= m_sealed)
        return m_open[size_t(index - m_sealed)];
    for (const auto &[replaced, page] : m_replaced)
        if (replaced == index)
            return page;
    for (size_t i = 0; i < m_cache.size(); ++i) {
        if (m_cache[i].first == index) {
            // A cache hit moves to the front and the others keep their order, so the list stays
            // most-recent-first.
            std::rotate(m_cache.begin(), m_cache.begin() + qsizetype(i), m_cache.begin() + qsizetype(i) + 1);
            return m_cache.front().second;
        }
    }
    // Only pages that went to the sink are missing from the store; the document keeps only their
    // size.
    if (index >= m_store.Count())
        throw Exception(QStringLiteral("A página %1 já foi gravada e não está mais no documento.").arg(index + 1));
    auto page = std::make_shared<const TppPage>(m_store.Read(index));
    // When the cache is full, its least recent page is dropped before the new one goes in front.
    if (m_cache.size() >= CachedPages)
        m_cache.pop_back();
    m_cache.insert(m_cache.begin(), {index, page});
    return page;
}

void TppDocument::AddPage(TppPage page)
{
    m_sizes.emplace_back(page.width, page.height);
    m_open.push_back(std::make_shared<TppPage>(std::move(page)));
}

TppPage &TppDocument::OpenPage(int index)
{
    if (index < m_sealed || index >= PageCount())
        throw Exception(QStringLiteral("A página %1 não está mais aberta.").arg(index + 1));
    return *m_open[size_t(index - m_sealed)];
}

void TppDocument::TruncatePages(int count)
{
    // Only open pages can be dropped, so a count that would cut into the sealed pages is refused.
    if (count < m_sealed)
        throw Exception(QStringLiteral("A página %1 já está fechada.").arg(count + 1));
    while (PageCount() > count) {
        m_open.pop_back();
        m_sizes.pop_back();
    }
    std::erase_if(m_replaced, [count](const auto &entry) { return entry.first >= count; });
}

void TppDocument::ReplacePage(int index, TppPage page)
{
    if (index < 0 || index >= PageCount())
        throw Exception(QStringLiteral("O documento não tem a página %1.").arg(index + 1));
    m_sizes[size_t(index)] = QSizeF(page.width, page.height);
    // An open page is changed in place. A sealed page is not rewritten in the store; instead it is
    // shadowed by an entry that Page() checks first.
    if (index >= m_sealed) {
        *m_open[size_t(index - m_sealed)] = std::move(page);
        return;
    }
    auto shared = std::make_shared<const TppPage>(std::move(page));
    for (auto &[replaced, kept] : m_replaced)
        if (replaced == index) {
            kept = shared;
            return;
        }
    m_replaced.emplace_back(index, shared);
}

void TppDocument::SealPages(int count)
{
    // Pages leave m_open from the front in index order. A count above PageCount just seals every
    // page.
    count = std::min(count, PageCount());
    while (m_sealed < count) {
        std::shared_ptr<TppPage> page = std::move(m_open.front());
        m_open.pop_front();
        ++m_sealed;
        // With a sink, the page is moved out, so its display list no longer lives in the document.
        if (m_sink)
            m_sink(std::move(*page));
        else
            m_store.Add(*page);
    }
}

int TppDocument::FontIndex(const TppFont &font)
{
    // Fonts match by value, colour included, so the same font in another colour gets its own
    // index.
    auto it = m_fontIndex.constFind(font);
    if (it != m_fontIndex.constEnd())
        return it.value();
    const int index = int(m_fonts.size());
    m_fonts.push_back(font);
    m_fontIndex.insert(font, index);
    return index;
}

int TppDocument::ImageIndex(const QImage &image)
{
    // Images match by cacheKey. A copy of the same QImage shares one entry, while an equal image
    // made separately gets a new one.
    auto it = m_imageIndex.constFind(image.cacheKey());
    if (it != m_imageIndex.constEnd())
        return it.value();
    const int index = int(m_images.size());
    m_images.push_back(image);
    m_imageIndex.insert(image.cacheKey(), index);
    return index;
}

QStringList TppDocument::PageTexts(int pageIndex) const
{
    QStringList texts;
    for (const TppItem &item : Page(pageIndex)->items)
        if (item.kind == TppItemKind::Text)
            texts << item.text;
    return texts;
}
