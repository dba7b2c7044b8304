#pragma once

#include "platform/report/TppPage.h"

#include <QByteArray>
#include <QString>
#include <vector>

// Adds to a finished PDF (as QPdfWriter writes it) what QPdfWriter cannot
// write: the author in the document information, and bookmarks. The
// additions go in an incremental update appended to the file, the standard
// way of changing a PDF without rewriting it.
class TppPdfUpdate
{
public:
    // One bookmark: its label, the page (0-based, in the file) and the
    // position on it (mm from the top), and the index of the enclosing
    // bookmark (-1 at the top; always an earlier one).
    struct Bookmark
    {
        QString title;
        int page = 0;
        double y = 0;
        int parent = -1;
    };

    // The PDF with the update appended. Throws Exception when the PDF is not
    // laid out as expected.
    static QByteArray Append(const QByteArray &pdf, const QString &author, const std::vector<Bookmark> &bookmarks);

    // The bookmarks of a document's outline for the pages from..to (1-based)
    // written to a file.
    static std::vector<Bookmark> FromOutline(const std::vector<TppOutlineNode> &outline, int from, int to);
};
