#pragma once

class QPrinter;
class QString;

// The print dialog of the reports (the platform's QPrintDialog): all pages or
// a range, and when the user prints to a file, the report's document name as
// the file's name in the folder last printed to.
class TppPrintDialog
{
public:
    // Makes this the reports' default print dialog (TppReport); the module
    // does it when it loads. Remove takes it back (the module's unload), so
    // that nothing in the process points into an unloaded library.
    static void Install();
    static void Remove();

    // Shows the dialog for Printer; PageCount limits the range (0: not known
    // yet). Returns false when the user cancels.
    static bool Run(QPrinter &printer, int pageCount);

    // The file proposed for a report saved or printed to a file: its
    // document name with ".pdf" in the folder used last.
    static QString ProposedFileName(const QString &documentName);
};
