/*
 * Turns a database field into a typed worksheet cell and writes that cell through the xlsx writer.
 * The helpers in the unnamed namespace build each kind of cell, OfField and OfFieldText choose the
 * kind, and Write sends the cell to the writer as a number, a date-time or a string.
 */
#include "framework/TSheetCell.h"

#include "platform/core/Formats.h"
#include "platform/db/TField.h"

#include <cmath>
#include <limits>

namespace {

TSheetCell Text(const QString &text)
{
    TSheetCell cell;
    cell.text = text;
    return cell;
}

TSheetCell Number(double value, const QString &text)
{
    TSheetCell cell;
    cell.kind = TSheetCell::Kind::Number;
    cell.value = value;
    cell.text = text;
    return cell;
}

TSheetCell DateTime(double days, const QString &text)
{
    TSheetCell cell;
    cell.kind = TSheetCell::Kind::DateTime;
    cell.value = days;
    cell.format = TSheetCell::DateFormatOf(days);
    cell.text = text;
    return cell;
}

bool IsDateType(TFieldType type)
{
    return type == ftDate || type == ftDateTime;
}

} // namespace

TXlsxWriter::BuiltInFormat TSheetCell::DateFormatOf(double days)
{
    // trunc, not floor, so a negative value keeps a zero whole part: -0.25 gives whole -0, which
    // compares equal to 0 and so picks the time format.
    const double whole = std::trunc(days);
    if (days == whole)
        return TXlsxWriter::FormatDate;
    // Example: 45000.5 has whole 45000, which is neither equal to the value nor zero, so it gets
    // the date-and-time format; 45000 alone gets the date format.
    if (whole == 0)
        return TXlsxWriter::FormatTime;
    return TXlsxWriter::FormatDateTime;
}

TSheetCell TSheetCell::OfField(const TField &field)
{
    const bool null = field.IsNull();
    switch (field.DataType()) {
    case ftFloat:
        return Number(null ? 0 : field.AsFloat(), field.DisplayText());
    case ftInteger: {
        // A null integer gets an empty text, unlike a null float, which keeps its display text.
        if (null)
            return Number(0, QString());
        const qint64 n = field.AsLargeInt();
        if (n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
            return Text(field.DisplayText());
        return Number(double(n), field.DisplayText());
    }
    case ftDate:
    case ftDateTime:
        // A null date becomes day 0, which is whole, so its cell gets the date format.
        return DateTime(null ? 0 : DateTimeToDays(field.AsDateTime()), field.DisplayText());
    default:
        return Text(field.DisplayText());
    }
}

TSheetCell TSheetCell::OfFieldText(const TField &field)
{
    const QString text = field.AsString();
    double number = 0;
    // The number is tried first, so a text that reads as both a number and a date becomes a number
    // cell.
    if (TryStrToFloat(text, number))
        return Number(number, text);
    QDate date;
    if (TryStrToDate(text, date)) {
        // For a date-typed field the field's own value is used, keeping its time of day; for any
        // other field the date read from the text is taken at midnight.
        const QDateTime value = IsDateType(field.DataType()) ? field.AsDateTime() : QDateTime(date, QTime(0, 0));
        return DateTime(DateTimeToDays(value), text);
    }
    return Text(text);
}

void TSheetCell::Write(TXlsxWriter &writer, int sheet, int row, int column) const
{
    switch (kind) {
    case Kind::Number:
        if (std::isfinite(value))
            writer.WriteNumber(sheet, row, column, value);
        else
            writer.WriteString(sheet, row, column, text);
        break;
    case Kind::DateTime:
        writer.WriteDateTime(sheet, row, column, value, format);
        break;
    case Kind::Text:
        if (!text.isEmpty())
            writer.WriteString(sheet, row, column, text);
        break;
    }
}
