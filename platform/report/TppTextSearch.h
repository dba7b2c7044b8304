#pragma once

#include <QRectF>
#include <QString>
#include <vector>

class TppDocument;

// Finds text in the pages of a generated document, the way a reader looks
// for a lot, a GTA or a customer: case and accents do not matter ("gta"
// finds "GTA", "acougue" finds "Açougue"), and each occurrence inside a text
// run is a hit of its own, with the box it covers on its page.
class TppTextSearch
{
public:
    struct Hit
    {
        int page = 0;     // 1-based
        QRectF box;       // millimetres
    };

    // The hits in pages from..to (1-based), in reading order (page, then the
    // order of the runs, then left to right).
    static std::vector<Hit> Find(const TppDocument &document, int from, int to, const QString &text);

    // Text folded for comparison: lower case, accents dropped; one character
    // of the folded text for each character of the text.
    static QString Fold(const QString &text);
};
