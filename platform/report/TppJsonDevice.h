#pragma once

#include "platform/report/TppPage.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <memory>
#include <vector>

class TppDocument;
class TOutputFile;

// The display list as JSON, for tests and tools:
//   {"pages":[{"number":n,"width":mm,"height":mm,"items":[...]}], "outline":[...]}
// Every item has kind (text, line, rect, image), x, y, w, h in millimetres from
// the page's top-left corner; text items add text, font, size, bold, italic,
// align and color; lines add weight (points) and color; rectangles add fill
// (a colour, or null when not filled) and pen. A text narrowed to fit its
// box adds scale (its horizontal scale, below 1).
//
// A file is written page by page as the pages come (AddPage), with the
// same bytes as ToJson(document).toJson(QJsonDocument::Indented) gives for
// the whole document. The outline comes first in the file (the keys are in
// order) but is complete only at the end, so the pages wait in a second
// temporary file beside the target, not in memory, until Finish().
class TppJsonDevice
{
public:
    // Opens the file (written whole or not at all); throws Exception, naming
    // the file and the reason, when it cannot.
    explicit TppJsonDevice(const QString &fileName);
    ~TppJsonDevice();
    TppJsonDevice(const TppJsonDevice &) = delete;
    TppJsonDevice &operator=(const TppJsonDevice &) = delete;

    // A page of document (which holds the fonts it names).
    void AddPage(const TppPage &page, const TppDocument &document);
    // Writes the outline and the pages and puts the file in place.
    void Finish(const std::vector<TppOutlineNode> &outline);

    static QJsonDocument ToJson(const TppDocument &document);
    static QJsonObject PageJson(const TppPage &page, const TppDocument &document);
    // Written whole or not at all; throws Exception, naming the file and the
    // reason, when it cannot be written.
    static void Write(const TppDocument &document, const QString &fileName);

private:
    void Spool(const QByteArray &bytes);

    QString m_fileName;
    std::unique_ptr<TOutputFile> m_file;
    std::unique_ptr<TOutputFile> m_pages;   // the pages' JSON, until Finish()
    int m_count = 0;
};
