/*
 * Writes query records into a worksheet. Both writers first require an open query and then read
 * through a TExportRows started from the first record. They write the header in row 0 and one row
 * per record from row 1. WriteTyped takes explicit field indexes and types cells by field type.
 * WriteByText takes a leading column count, types cells by their text, and finally sets the widths
 * of columns that grew.
 */
#include "framework/TQuerySheet.h"

#include "framework/TExportRows.h"
#include "framework/TSheetCell.h"
#include "platform/core/Exception.h"
#include "platform/db/TQuery.h"
#include "platform/office/TXlsxWriter.h"

#include <algorithm>
#include <vector>

void TQuerySheet::RequireOpen(TQuery &query)
{
    if (!query.Active())
        throw Exception(QStringLiteral("A consulta a exportar não está aberta."));
}

QList<int> TQuerySheet::AllFields(TQuery &query)
{
    QList<int> fields;
    for (int i = 0; i < query.FieldCount(); ++i)
        fields.append(i);
    return fields;
}

QList<int> TQuerySheet::ListedFields(TQuery &query, const QString &list)
{
    QList<int> fields;
    for (int i = 0; i < query.FieldCount(); ++i) {
        // The commas make only whole names match: the list ",Nome,Data," picks "Data" but not
        // "Dat", so the list itself must start and end with a comma.
        const QString name = QLatin1Char(',') + query.Fields(i).DisplayName() + QLatin1Char(',');
        if (list.contains(name, Qt::CaseSensitive))
            fields.append(i);
    }
    return fields;
}

void TQuerySheet::WriteTyped(TQuery &query, const QList<int> &fields, TXlsxWriter &writer, int sheet)
{
    RequireOpen(query);
    TExportRows rows(query, TExportRows::FromFirst);
    // Records are read through the TExportRows query, not through the query parameter.
    TQuery &q = rows.Query();
    for (int c = 0; c < fields.size(); ++c)
        writer.WriteString(sheet, 0, c, q.Fields(fields.at(c)).DisplayName());
    for (int row = 1; !q.Eof(); ++row) {
        for (int c = 0; c < fields.size(); ++c)
            TSheetCell::OfField(q.Fields(fields.at(c))).Write(writer, sheet, row, c);
        q.Next();
    }
}

double TQuerySheet::WidenForHeader(double width, const QString &header)
{
    // With a width of 10, a 12-character header gives 15, while a 10-character header leaves 10.
    return header.size() > width ? header.size() + 3 : width;
}

double TQuerySheet::WidenForValue(double width, const QString &value)
{
    // With a width of 10, a 14-character value gives 24.
    return value.size() > width ? value.size() + 10 : width;
}

void TQuerySheet::WriteByText(TQuery &query, int columns, TXlsxWriter &writer, int sheet)
{
    RequireOpen(query);
    if (columns == 0)
        columns = query.FieldCount();
    if (columns > query.FieldCount())
        throw Exception(QStringLiteral("A consulta tem %1 campos; foram pedidas %2 colunas.")
                            .arg(query.FieldCount())
                            .arg(columns));
    // Every column starts at the writer's standard width, so a column that no header or value
    // widened keeps that exact value.
    std::vector<double> widths(size_t(std::max(columns, 0)), TXlsxWriter::StandardColumnWidth);
    TExportRows rows(query, TExportRows::FromFirst);
    TQuery &q = rows.Query();
    for (int row = 1; !q.Eof(); ++row) {
        // The header goes with the first record. Rows are written in order
        // (the writer keeps one row in memory), so the whole header first.
        if (row == 1) {
            for (int c = 0; c < columns; ++c) {
                const QString header = q.Fields(c).DisplayName();
                widths[size_t(c)] = WidenForHeader(widths[size_t(c)], header);
                writer.WriteString(sheet, 0, c, header);
            }
        }
        for (int c = 0; c < columns; ++c) {
            const TField &field = q.Fields(c);
            // A null field leaves the width unchanged but is still written.
            if (!field.IsNull())
                widths[size_t(c)] = WidenForValue(widths[size_t(c)], field.AsString());
            TSheetCell::OfFieldText(field).Write(writer, sheet, row, c);
        }
        q.Next();
    }
    for (int c = 0; c < columns; ++c)
        if (widths[size_t(c)] != TXlsxWriter::StandardColumnWidth)
            writer.SetColumnWidth(sheet, c, widths[size_t(c)]);
}
