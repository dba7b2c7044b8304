#pragma once

#include <QList>
#include <QString>

class TQuery;
class TXlsxWriter;

// Writes the records of an open query into one worksheet of a workbook being
// written, in the two ways the report forms export a query. The records are
// read through TExportRows, so a result of any size takes flat memory.
class TQuerySheet
{
public:
    // The direct export: row 1 holds the display names of the chosen fields
    // (indexes into the query's fields, written to consecutive columns from
    // the first); then one row per record from the first, each cell typed by
    // its field's data type (TSheetCell::OfField). An empty query gives the
    // header row only. Throws when the query is not open.
    static void WriteTyped(TQuery &query, const QList<int> &fields, TXlsxWriter &writer, int sheet);

    // Every field of the query, in order.
    static QList<int> AllFields(TQuery &query);
    // The fields whose display name, with a comma before and after it, occurs
    // in list (exact, case counts), in the query's field order.
    static QList<int> ListedFields(TQuery &query, const QString &list);

    // The export through the office suite: the first `columns` fields (0: all
    // of them); the header row is written with the first record, so an empty
    // query gives an empty sheet; each cell is typed by what its text reads
    // as (TSheetCell::OfFieldText); columns are widened for long headers and
    // values (WidenForHeader, WidenForValue). Throws when the query is not
    // open or has fewer fields than asked.
    static void WriteByText(TQuery &query, int columns, TXlsxWriter &writer, int sheet);

    // A header wider than its column widens it to its length + 3.
    static double WidenForHeader(double width, const QString &header);
    // A value longer than its column is wide widens it to its length + 10.
    static double WidenForValue(double width, const QString &value);

private:
    static void RequireOpen(TQuery &query);
};
