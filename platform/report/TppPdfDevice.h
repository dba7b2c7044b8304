#pragma once

#include <QString>

class TppDocument;

// Writes generated pages to a PDF file (QPdfWriter), without any dialog.
class TppPdfDevice
{
public:
    // Pages from..to (1-based, inclusive; to < 1 means the last). Throws
    // Exception when the file cannot be written.
    static void Write(const TppDocument &document, const QString &fileName, const QString &title,
                      int from = 1, int to = 0);
};
