#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TXlsxWriter;

// The workbook a report form keeps for its direct exports, for as long as the
// form lives: a file name and the list of its worksheets. Worksheet 1 holds
// the data of each save, written afresh by the caller; the worksheets that
// the exports append are kept and written empty. A form that exports twice
// therefore writes worksheet 1 and two empty worksheets the second time.
class TXlsxWorkbook
{
public:
    TXlsxWorkbook();

    const QString &FileName() const { return m_fileName; }
    void SetFileName(const QString &fileName) { m_fileName = fileName; }

    int SheetCount() const { return int(m_sheetNames.size()); }
    // Sheet names by index from 0; an empty name stands for the writer's
    // default name ("Sheet" and the sheet's number).
    const QStringList &SheetNames() const { return m_sheetNames; }
    void SetSheetName(int index, const QString &name);
    // Appends an empty worksheet with the writer's default name.
    void AppendSheet();

    // Writes the workbook to FileName(), replacing any existing file:
    // fillFirst writes the cells of worksheet 1 (its index in the writer is
    // 0); the other worksheets are empty. Failures are thrown; the target is
    // left as it was.
    void Save(const std::function<void(TXlsxWriter &writer, int sheet)> &fillFirst) const;

private:
    QString m_fileName;
    QStringList m_sheetNames;
};
