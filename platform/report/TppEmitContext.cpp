/*
 * Turns a text run into a Text item. The measurer fits the text to the box width, and the item
 * keeps the fitted text, its scale, the font's index and the font's colour.
 */
#include "platform/report/TppEmitContext.h"

void TppEmitContext::AddText(double x, double y, double w, double h, const QString &text, int font,
                             TppAlignment align, TppTextFit fit)
{
    const TppFittedText fitted = measure->Fit(text, doc->Font(font), w, fit);
    TppItem item;
    item.kind = TppItemKind::Text;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.text = fitted.text;
    item.scale = float(fitted.scale);
    item.resource = font;
    item.align = align;
    item.color = doc->Font(font).Color.rgba();
    out->push_back(std::move(item));
}
