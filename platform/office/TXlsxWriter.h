#pragma once

#include "platform/office/CNumericLocale.h"

#include <QString>
#include <QByteArray>
#include <map>
#include <memory>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;
class TWorkFolder;

// Writes one xlsx workbook with libxlsxwriter in its constant-memory mode:
// each worksheet is written row by row (rows in increasing order, cells of a
// row in any order) and only the current row is held in memory, so a sheet of
// a million rows takes no more memory than a sheet of ten.
//
// The workbook is assembled in a temporary folder; Save() puts the finished
// file in place in one step, replacing any existing file. A writer destroyed
// before Save() leaves the target untouched and removes what it assembled.
// Every failure is thrown as an Exception.
//
// libxlsxwriter writes numbers, dates and column widths through printf,
// which follows the C library's numeric locale; every call into it runs with
// the C numeric locale on the calling thread only (CNumericLocale), so a
// workbook written under pt_BR holds 12.5, not 12,5.
//
// Rows and columns count from 0. Strings are written inline (constant-memory
// mode has no shared string table); every reader of the format accepts that.
class TXlsxWriter
{
public:
    // The spreadsheet format's built-in number formats used for date-time
    // cells.
    enum BuiltInFormat {
        FormatDate = 14,     // a date without time
        FormatTime = 20,     // a time of day only
        FormatDateTime = 22, // date and time
    };

    // Width of a column nobody has set, in the format's character units.
    static constexpr double StandardColumnWidth = 8.43;

    explicit TXlsxWriter(const QString &fileName);
    ~TXlsxWriter();
    TXlsxWriter(const TXlsxWriter &) = delete;
    TXlsxWriter &operator=(const TXlsxWriter &) = delete;

    const QString &FileName() const { return m_fileName; }

    // Appends a worksheet and returns its index. An empty name gives the
    // writer's default name, "Sheet" followed by the sheet's number.
    int AddSheet(const QString &name = QString());
    int SheetCount() const;

    void WriteString(int sheet, int row, int column, const QString &text);
    void WriteNumber(int sheet, int row, int column, double value);
    // The same with a cell format made by AddFormat.
    void WriteString(int sheet, int row, int column, const QString &text, int format);
    void WriteNumber(int sheet, int row, int column, double value, int format);
    // A date-time as days since 30 December 1899 (the time of day as the
    // fraction), shown with one of the built-in formats.
    void WriteDateTime(int sheet, int row, int column, double days, BuiltInFormat format);
    void SetColumnWidth(int sheet, int column, double width);

    // A cell format: a number format in the spreadsheet's notation ("0.000",
    // "@" for text; empty: general) and bold or not. The same pair gives the
    // same format.
    int AddFormat(const QString &numberFormat, bool bold = false);
    // The first rows stay in view while the sheet scrolls.
    void FreezeRows(int sheet, int rows);
    // An auto-filter over the range (its first row holds the headings). May
    // be set after the rows are written.
    void AutoFilter(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn);

    // Closes the workbook and writes the file. The writer is done afterwards.
    void Save();

private:
    lxw_worksheet *SheetAt(int sheet) const;
    lxw_format *DateFormat(BuiltInFormat format);
    lxw_format *FormatAt(int format) const;
    void Check(int error, const char *what) const;
    void ReleaseEmptySheetFiles();

    CNumericLocale m_cNumeric;
    QString m_fileName;
    std::unique_ptr<TWorkFolder> m_work;
    QByteArray m_workDir;   // kept alive: libxlsxwriter holds the pointer
    QString m_assembled;    // the workbook's file inside m_work
    lxw_workbook *m_workbook = nullptr;
    std::vector<lxw_worksheet *> m_sheets;
    std::map<int, lxw_format *> m_dateFormats;
    std::vector<lxw_format *> m_formats;
    std::map<std::pair<QString, bool>, int> m_formatIndex;
};
