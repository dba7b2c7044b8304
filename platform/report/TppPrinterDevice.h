#pragma once

class QPrinter;
class TppDocument;
struct TppPrinterSetup;

// Sends generated pages to a QPrinter.
class TppPrinterDevice
{
public:
    // Document name, paper and orientation of the set-up, full-page
    // coordinates; printing to a PDF file when the set-up names one.
    static void Configure(QPrinter &printer, const TppPrinterSetup &setup);

    // Prints pages from..to (1-based, inclusive). Throws Exception when the
    // printer cannot be started.
    static void Print(const TppDocument &document, QPrinter &printer, int from, int to);
};
