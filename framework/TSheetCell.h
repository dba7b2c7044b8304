#pragma once

#include "platform/office/TXlsxWriter.h"

#include <QString>

class TField;

// One cell of an exported worksheet, and the two rules that type it:
//  - OfField (the direct export): by the field's data type. Floating-point
//    and integer fields give number cells (null: 0), dates and date-times
//    give date-time cells (null: the zero date-time), anything else a text
//    cell with the field's display text (null: empty). An integer outside
//    the 32-bit range is written as text, like the other large integers, so
//    that no digit is lost.
//  - OfFieldText (the export through the office suite): by what the field's
//    text reads as: a number under the module's format settings, else a date
//    in the short date format, else the text itself.
// Date-time cells carry a built-in format chosen by the value (DateFormatOf).
struct TSheetCell
{
    enum class Kind { Text, Number, DateTime };

    Kind kind = Kind::Text;
    QString text;      // a text cell's text; the text of a number or date-time too
    double value = 0;  // a number, or a date-time in days since 30/12/1899
    TXlsxWriter::BuiltInFormat format = TXlsxWriter::FormatDate;

    static TSheetCell OfField(const TField &field);
    static TSheetCell OfFieldText(const TField &field);

    // 14 for a value without time of day, 20 for a time only (whole part
    // zero, fraction not zero), 22 for a date with a time.
    static TXlsxWriter::BuiltInFormat DateFormatOf(double days);

    // Writes the cell. A text cell with an empty text writes nothing; a number
    // that is not finite (which the file format cannot hold) goes as its text.
    void Write(TXlsxWriter &writer, int sheet, int row, int column) const;
};
