#pragma once

#include <QString>

class TppDocument;

// Writes generated pages to a PDF file (QPdfWriter), without any dialog:
// the title given, the suite as author and creator, and the document's
// outline as bookmarks. The file is written whole or not at all.
class TppPdfDevice
{
public:
    // Pages from..to (1-based, inclusive; to < 1 means the last). Throws
    // Exception, naming the file and the reason, when it cannot be written.
    static void Write(const TppDocument &document, const QString &fileName, const QString &title,
                      int from = 1, int to = 0);

    static QString Author();
    static QString Creator();
};
