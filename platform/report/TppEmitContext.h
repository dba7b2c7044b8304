#pragma once

#include "platform/report/TppDocument.h"
#include "platform/report/TppTextMeasure.h"

#include <QDateTime>
#include <vector>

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

    // Adds a one-line text run in the box (x, y, w, h), fitted to the box's
    // width (a box without width takes the text as it is).
    void AddText(double x, double y, double w, double h, const QString &text, int font, TppAlignment align,
                 TppTextFit fit = TppTextFit::Whole);
};
