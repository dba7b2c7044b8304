/*
 * Keeps a workbook's file name and sheet names between saves and, on each Save, hands them to a
 * new TXlsxWriter. Worksheet 1 is added and filled through the callback before the remaining
 * sheets are added empty, and then the writer assembles the file and puts it in place.
 */
#include "platform/office/TXlsxWorkbook.h"

#include "platform/core/Exception.h"
#include "platform/office/TXlsxWriter.h"

// Starts with one unnamed sheet, so Save always has a worksheet 1 to fill.
TXlsxWorkbook::TXlsxWorkbook()
    : m_sheetNames{QString()}
{
}

void TXlsxWorkbook::SetSheetName(int index, const QString &name)
{
    if (index < 0 || index >= SheetCount())
        throw Exception(QStringLiteral("A planilha não tem a aba %1.").arg(index + 1));
    m_sheetNames[index] = name;
}

void TXlsxWorkbook::AppendSheet()
{
    m_sheetNames.append(QString());
}

void TXlsxWorkbook::Save(const std::function<void(TXlsxWriter &, int)> &fillFirst) const
{
    if (m_fileName.isEmpty())
        throw Exception(QStringLiteral("Não foi informado o nome do arquivo da planilha."));
    TXlsxWriter writer(m_fileName);
    // Worksheet 1 is written before the others exist: in the writer's
    // constant-memory mode each sheet goes out row by row.
    const int first = writer.AddSheet(m_sheetNames.value(0));
    if (fillFirst)
        fillFirst(writer, first);
    for (int i = 1; i < SheetCount(); ++i)
        writer.AddSheet(m_sheetNames.at(i));
    writer.Save();
}
