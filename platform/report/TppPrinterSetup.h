#pragma once

#include "platform/report/TppUnits.h"

#include <QString>

// Page set-up of a report: paper, orientation and margins in millimetres
// (inch setters for layouts written in inches), document name, and the file
// a printer job goes to when printing to a file.
struct TppPrinterSetup
{
    enum class Orientation { Portrait, Landscape };

    double PaperWidth = 210.0;
    double PaperHeight = 297.0;
    Orientation PageOrientation = Orientation::Portrait;
    double MarginTop = 6.35;
    double MarginBottom = 6.35;
    double MarginLeft = 6.35;
    double MarginRight = 6.35;
    QString DocumentName = QStringLiteral("Report");
    // When set, a print job is written to this file as PDF instead of a printer.
    QString PrintToFileName;

    double PageWidth() const { return PageOrientation == Orientation::Portrait ? PaperWidth : PaperHeight; }
    double PageHeight() const { return PageOrientation == Orientation::Portrait ? PaperHeight : PaperWidth; }
    double PrintableWidth() const { return PageWidth() - MarginLeft - MarginRight; }

    void SetMarginsInches(double top, double bottom, double left, double right)
    {
        MarginTop = InchesToMm(top);
        MarginBottom = InchesToMm(bottom);
        MarginLeft = InchesToMm(left);
        MarginRight = InchesToMm(right);
    }

    // A4 in the given orientation with quarter-inch margins, the page of the
    // module's reports; the document name is the print job's and the PDF's title.
    void SetA4(Orientation orientation, const QString &documentName)
    {
        PaperWidth = 210.0;
        PaperHeight = 297.0;
        PageOrientation = orientation;
        SetMarginsInches(0.25, 0.25, 0.25, 0.25);
        DocumentName = documentName;
    }
};
