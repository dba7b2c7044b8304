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

    // Adds a text run; with clip the text is cut to what fits in the box's width.
    void AddText(double x, double y, double w, double h, const QString &text, int font, TppAlignment align,
                 bool clip = false);
};
