#pragma once

#include "platform/report/TppPage.h"

#include <QByteArray>
#include <QString>
#include <functional>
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

    // Reads size bytes of the PDF from offset (fewer at its end).
    using Reader = std::function<QByteArray(qint64 offset, qint64 size)>;

    // The update to append to a PDF of fileSize bytes, read in pieces (the
    // cross-reference table, the trailer and the objects it changes or
    // points into), so that a file on disk is never read whole. Throws
    // Exception when the PDF is not laid out as expected.
    static QByteArray Update(const Reader &read, qint64 fileSize, const QString &author,
                             const std::vector<Bookmark> &bookmarks);
    // The PDF with the update appended.
    static QByteArray Append(const QByteArray &pdf, const QString &author, const std::vector<Bookmark> &bookmarks);

    // The bookmarks of a document's outline for the pages from..to (1-based)
    // written to a file.
    static std::vector<Bookmark> FromOutline(const std::vector<TppOutlineNode> &outline, int from, int to);
};
