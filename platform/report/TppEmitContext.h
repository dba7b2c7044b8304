#pragma once

#include "platform/report/TppDocument.h"

#include <QDateTime>
#include <vector>

class TppTextMeasure;

// What an element needs while it writes its drawing items: the document (for
// the font and picture tables), the page number, the time the report was
// printed, the text measurer and the list receiving the items.
struct TppEmitContext
{
    TppDocument *doc = nullptr;
    TppTextMeasure *measure = nullptr;
    std::vector<TppItem> *out = nullptr;
    int pageNo = 1;
    QDateTime printDateTime;

    void AddText(double x, double y, double w, double h, const QString &text, int font, TppAlignment align)
    {
        TppItem item;
        item.kind = TppItemKind::Text;
        item.x = x; item.y = y; item.w = w; item.h = h;
        item.text = text;
        item.resource = font;
        item.align = align;
        item.color = doc->Font(font).Color.rgba();
        out->push_back(std::move(item));
    }
};
