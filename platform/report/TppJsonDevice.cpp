#include "platform/report/TppJsonDevice.h"

#include "platform/report/TppDocument.h"
#include "platform/core/TOutputFile.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <cmath>

namespace {

double Round(double mm)
{
    return std::round(mm * 1000.0) / 1000.0;
}

QString ColorName(QRgb rgb)
{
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
        if (item.scale != 1.0f)
            o.insert(QStringLiteral("scale"), Round(item.scale));
        break;
    }
    case TppItemKind::Line:
        o.insert(QStringLiteral("weight"), double(item.weight));
        o.insert(QStringLiteral("color"), ColorName(item.color));
        break;
    case TppItemKind::Rect:
        o.insert(QStringLiteral("fill"), item.hasFill ? QJsonValue(ColorName(item.fill)) : QJsonValue());
        o.insert(QStringLiteral("pen"), item.hasPen ? QJsonValue(ColorName(item.color)) : QJsonValue());
        break;
    case TppItemKind::Image:
        break;
    }
    return o;
}

} // namespace

QJsonDocument TppJsonDevice::ToJson(const TppDocument &document)
{
    QJsonArray pages;
    for (const TppPage &page : document.Pages) {
        QJsonArray items;
        for (const TppItem &item : page.items)
            items.append(ItemJson(document, item));
        QJsonObject p;
        p.insert(QStringLiteral("number"), page.number);
        p.insert(QStringLiteral("width"), Round(page.width));
        p.insert(QStringLiteral("height"), Round(page.height));
        p.insert(QStringLiteral("items"), items);
        pages.append(p);
    }
    QJsonArray outline;
    for (const TppOutlineNode &node : document.Outline) {
        QJsonObject n;
        n.insert(QStringLiteral("text"), node.text);
        n.insert(QStringLiteral("page"), node.page);
        n.insert(QStringLiteral("y"), Round(node.y));
        n.insert(QStringLiteral("parent"), node.parent);
        outline.append(n);
    }
    QJsonObject root;
    root.insert(QStringLiteral("pages"), pages);
    root.insert(QStringLiteral("outline"), outline);
    return QJsonDocument(root);
}

void TppJsonDevice::Write(const TppDocument &document, const QString &fileName)
{
    const QByteArray json = ToJson(document).toJson(QJsonDocument::Indented);
    TOutputFile::WriteAll(fileName, json);
}
