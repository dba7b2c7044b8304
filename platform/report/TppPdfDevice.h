#pragma once

#include "platform/report/TppPage.h"

#include <QString>
#include <memory>
#include <vector>

class TppDocument;

// Writes pages to a PDF file (QPdfWriter), without any dialog: the title
// given, the suite as author and creator, and the document's outline as
// bookmarks. The file is written whole or not at all.
//
// Pages are written as they come, on a thread of the device's own, while the
// engine lays out the next ones: they go straight into the temporary file
// that takes the target's place at the end, and only a few pages wait in
// memory at a time. Finish() appends the author and the bookmarks to that
// file and puts it in place.
class TppPdfDevice
{
public:
    // Creates the temporary file beside fileName; throws Exception, naming
    // the file and the reason, when it cannot.
    TppPdfDevice(const QString &fileName, const QString &title);
    // Without Finish(), the temporary file is removed.
    ~TppPdfDevice();
    TppPdfDevice(const TppPdfDevice &) = delete;
    TppPdfDevice &operator=(const TppPdfDevice &) = delete;

    // Writes a page of document (whose fonts and pictures it refers to).
    // Waits while enough pages are waiting already. Throws when writing
    // failed.
    void AddPage(TppPage page, const TppDocument &document);
    // Writes the rest, the outline nodes of pages from..to of the document
    // as bookmarks (page from is the file's first), and puts the file in
    // place. Throws Exception, naming the file and the reason, on failure.
    void Finish(const std::vector<TppOutlineNode> &outline, int from = 1, int to = 0);
    int PagesAdded() const { return m_added; }

    // Pages from..to (1-based, inclusive; to < 1 means the last) of a
    // generated document.
    static void Write(const TppDocument &document, const QString &fileName, const QString &title,
                      int from = 1, int to = 0);

    static QString Author();
    static QString Creator();

private:
    class Writer;
    std::unique_ptr<Writer> m_writer;
    int m_added = 0;
    int m_fonts = 0;    // fonts of the document already handed to the writer
    int m_images = 0;   // pictures likewise
};
