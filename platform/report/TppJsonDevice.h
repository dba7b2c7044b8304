#pragma once

#include <QJsonDocument>
#include <QString>

class TppDocument;

// The display list as JSON, for tests and tools:
//   {"pages":[{"number":n,"width":mm,"height":mm,"items":[...]}], "outline":[...]}
// Every item has kind (text, line, rect, image), x, y, w, h in millimetres from
// the page's top-left corner; text items add text, font, size, bold, italic,
// align and color; lines add weight (points) and color; rectangles add fill
// (a colour, or null when not filled) and pen. A text narrowed to fit its
// box adds scale (its horizontal scale, below 1).
class TppJsonDevice
{
public:
    static QJsonDocument ToJson(const TppDocument &document);
    // Written whole or not at all; throws Exception, naming the file and the
    // reason, when it cannot be written.
    static void Write(const TppDocument &document, const QString &fileName);
};
