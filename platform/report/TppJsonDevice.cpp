/*
 * Writes a laid-out document as JSON: a "pages" array and an "outline" array, with lengths in
 * millimetres rounded to thousandths. ToJson builds it all in memory. The device streams instead:
 * AddPage, called once per page in order, spools the indented page text to a second file. Finish,
 * called once at the end, writes the root around the spooled pages and commits the target.
 */
#include "platform/report/TppJsonDevice.h"

#include "platform/report/TppDocument.h"
#include "platform/core/TOutputFile.h"

#include "platform/core/Exception.h"

#include <QColor>
#include <cstring>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace {

// Three decimals: 12.34567 mm becomes 12.346.
double Round(double mm)
{
    return std::round(mm * 1000.0) / 1000.0;
}

QString ColorName(QRgb rgb)
{
    // HexRgb gives "#rrggbb", so alpha is not written.
    return QColor::fromRgba(rgb).name(QColor::HexRgb);
}

QString AlignName(TppAlignment align)
{
    switch (align) {
    case TppAlignment::Left: return QStringLiteral("left");
    case TppAlignment::Right: return QStringLiteral("right");
    case TppAlignment::Center: return QStringLiteral("center");
    }
    return QString();
}

QJsonObject ItemJson(const TppDocument &document, const TppItem &item)
{
    // Indexed by the kind's integer value, so this order has to follow TppItemKind's.
    static const char *const kinds[] = {"text", "line", "rect", "image"};
    QJsonObject o;
    o.insert(QStringLiteral("kind"), QLatin1String(kinds[int(item.kind)]));
    o.insert(QStringLiteral("x"), Round(item.x));
    o.insert(QStringLiteral("y"), Round(item.y));
    o.insert(QStringLiteral("w"), Round(item.w));
    o.insert(QStringLiteral("h"), Round(item.h));
    switch (item.kind) {
    case TppItemKind::Text: {
        const TppFont &font = document.Font(item.resource);
        o.insert(QStringLiteral("text"), item.text);
        o.insert(QStringLiteral("font"), font.Name);
        o.insert(QStringLiteral("size"), font.Size);
        o.insert(QStringLiteral("bold"), font.Bold);
        o.insert(QStringLiteral("italic"), font.Italic);
        o.insert(QStringLiteral("align"), AlignName(item.align));
        o.insert(QStringLiteral("color"), ColorName(item.color));
        // Scale is written only when it is not exactly 1.
        if (item.scale != 1.0f)
            o.insert(QStringLiteral("scale"), Round(item.scale));
        break;
    }
    case TppItemKind::Line:
        o.insert(QStringLiteral("weight"), double(item.weight));
        o.insert(QStringLiteral("color"), ColorName(item.color));
        break;
    case TppItemKind::Rect:
        // A missing fill or pen is written as JSON null, not left out.
        o.insert(QStringLiteral("fill"), item.hasFill ? QJsonValue(ColorName(item.fill)) : QJsonValue());
        o.insert(QStringLiteral("pen"), item.hasPen ? QJsonValue(ColorName(item.color)) : QJsonValue());
        break;
    case TppItemKind::Image:
        break;
    }
    return o;
}

} // namespace

QJsonObject TppJsonDevice::PageJson(const TppPage &page, const TppDocument &document)
{
    QJsonArray items;
    for (const TppItem &item : page.items)
        items.append(ItemJson(document, item));
    QJsonObject p;
    p.insert(QStringLiteral("number"), page.number);
    p.insert(QStringLiteral("width"), Round(page.width));
    p.insert(QStringLiteral("height"), Round(page.height));
    p.insert(QStringLiteral("items"), items);
    return p;
}

namespace {

QJsonArray OutlineJson(const std::vector<TppOutlineNode> &nodes)
{
    QJsonArray outline;
    for (const TppOutlineNode &node : nodes) {
        QJsonObject n;
        n.insert(QStringLiteral("text"), node.text);
        n.insert(QStringLiteral("page"), node.page);
        n.insert(QStringLiteral("y"), Round(node.y));
        n.insert(QStringLiteral("parent"), node.parent);
        outline.append(n);
    }
    return outline;
}

} // namespace

// Builds the whole tree in memory, unlike the AddPage and Finish path.
QJsonDocument TppJsonDevice::ToJson(const TppDocument &document)
{
    QJsonArray pages;
    for (int i = 0; i < document.PageCount(); ++i)
        pages.append(PageJson(*document.Page(i), document));
    QJsonObject root;
    root.insert(QStringLiteral("pages"), pages);
    root.insert(QStringLiteral("outline"), OutlineJson(document.Outline));
    return QJsonDocument(root);
}

TppJsonDevice::TppJsonDevice(const QString &fileName)
    : m_fileName(fileName), m_file(std::make_unique<TOutputFile>(fileName))
{
    m_file->Open();
    // A second temporary file beside the target, never put in its place:
    // what fails there (a full disk) fails the target.
    m_pages = std::make_unique<TOutputFile>(fileName);
    m_pages->Open();
}

TppJsonDevice::~TppJsonDevice() = default;

// Every spooled write is checked at once; a failure throws EWriteError naming the target file, not
// the spool.
void TppJsonDevice::Spool(const QByteArray &bytes)
{
    m_pages->write(bytes);
    if (m_pages->Error())
        throw EWriteError(TOutputFile::WriteError(m_fileName, m_pages->Error()));
}

void TppJsonDevice::AddPage(const TppPage &page, const TppDocument &document)
{
    // As the page stands inside the file: two levels in (the root object,
    // its "pages" array), four spaces a level; a comma after all but the last.
    const QByteArray json = QJsonDocument(PageJson(page, document)).toJson(QJsonDocument::Indented);
    QByteArray indented;
    // Room for eight spaces per line plus the leading comma and newline.
    indented.reserve(json.size() + json.count('\n') * 8 + 2);
    // Pages are separated by ",\n" before each page but the first, which also ends the previous
    // page's last line.
    if (m_count > 0)
        indented += ",\n";
    qsizetype at = 0;
    // Prefixes each line with eight spaces and drops Qt's final newline: for "...\n}\n" the
    // brace's line ends at size-1, so end+1 equals size, no newline is added and the loop stops.
    while (at < json.size()) {
        qsizetype end = json.indexOf('\n', at);
        if (end < 0)
            end = json.size();
        indented += "        ";
        indented.append(json.constData() + at, end - at);
        if (end + 1 < json.size())
            indented += '\n';
        at = end + 1;
    }
    Spool(indented);
    ++m_count;
}

void TppJsonDevice::Finish(const std::vector<TppOutlineNode> &outline)
{
    // The root with the outline and no pages, as Qt writes it; the pages go
    // inside the empty array at its end.
    QJsonObject root;
    root.insert(QStringLiteral("pages"), QJsonArray());
    root.insert(QStringLiteral("outline"), OutlineJson(outline));
    const QByteArray head = QJsonDocument(root).toJson(QJsonDocument::Indented);
    // QJsonObject keeps keys sorted, so "pages" follows "outline" and its empty array ends the
    // text; any other shape throws.
    static const QByteArray emptyPages("\"pages\": [\n    ]\n}\n");
    if (!head.endsWith(emptyPages))
        throw Exception(QStringLiteral("JSON inesperado ao gravar %1.").arg(m_fileName));
    const qsizetype open = head.size() - emptyPages.size() + qsizetype(std::strlen("\"pages\": [\n"));
    m_file->write(head.constData(), open);
    // With no pages the empty array stays as Qt wrote it; otherwise the newline AddPage dropped
    // from the last page is added.
    if (m_count > 0) {
        constexpr qint64 Block = 1024 * 1024;
        // Copies in 1 MiB blocks, stopping at the first write error on the target.
        for (qint64 at = 0; at < m_pages->Written() && !m_file->Error(); at += Block)
            m_file->write(m_pages->ReadBack(at, Block));
        m_file->write("\n");
    }
    m_pages.reset();
    m_file->write(head.constData() + open, head.size() - open);
    m_file->Commit();
}

// Streams a finished document page by page through a device on fileName.
void TppJsonDevice::Write(const TppDocument &document, const QString &fileName)
{
    TppJsonDevice json(fileName);
    for (int i = 0; i < document.PageCount(); ++i)
        json.AddPage(*document.Page(i), document);
    json.Finish(document.Outline);
}
