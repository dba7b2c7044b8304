#include "platform/report/TppDocument.h"

#include <QStringList>

TppDocument::TppDocument()
{
    static quint64 next = 0;
    m_id = ++next;
}

int TppDocument::FontIndex(const TppFont &font)
{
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
    for (const TppItem &item : Pages.at(size_t(pageIndex)).items)
        if (item.kind == TppItemKind::Text)
            texts << item.text;
    return texts;
}
