/*
 * Wraps libxlsxwriter's C API behind index-based calls. The constructor opens a constant-memory
 * workbook in a temporary folder, and AddSheet and AddFormat hand out indexes into m_sheets and
 * m_formats. Each write checks the sheet, the cell range and the library's return code, and throws
 * on failure. Save closes the workbook into the folder and moves the finished file onto the
 * target; the destructor closes an unsaved workbook so the folder can be removed with m_work.
 */
#include "platform/office/TXlsxWriter.h"

#include "platform/core/Exception.h"
#include "platform/core/TWorkFolder.h"
#include "platform/office/ReplaceFile.h"

#include <QFile>

#include <xlsxwriter.h>

namespace {

// The format holds at most 1,048,576 rows and 16,384 columns; the library's
// column type is 16 bits wide, so the range is checked before the cast.
void CheckCell(int row, int column)
{
    if (row < 0 || row >= int(LXW_ROW_MAX))
        throw Exception(QStringLiteral("A planilha comporta no máximo %1 linhas.").arg(LXW_ROW_MAX));
    if (column < 0 || column >= int(LXW_COL_MAX))
        throw Exception(QStringLiteral("A planilha comporta no máximo %1 colunas.").arg(LXW_COL_MAX));
}

} // namespace

TXlsxWriter::TXlsxWriter(const QString &fileName)
    : m_fileName(fileName), m_work(std::make_unique<TWorkFolder>())
{
    // The locale guard comes first because workbook_new_opt already runs inside the library; being
    // a local, it is released when the constructor returns.
    const auto numeric = m_cNumeric.Use();
    if (!m_work->isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária da planilha: %1")
                            .arg(m_work->errorString()));
    m_workDir = QFile::encodeName(m_work->path());
    m_assembled = m_work->filePath(QStringLiteral("planilha.xlsx"));
    // Value-initialised, so every option not set below keeps the library's zero default.
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    options.tmpdir = m_workDir.data();
    options.use_zip64 = LXW_FALSE;
    // The library writes to the file inside the work folder, never to the target; only Save moves
    // it out.
    m_workbook = workbook_new_opt(QFile::encodeName(m_assembled).constData(), &options);
    // A throw here leaves m_workbook null and the destructor does not run, but members already
    // built, including m_work, are destroyed.
    if (!m_workbook)
        throw Exception(QStringLiteral("Não foi possível criar a planilha."));
}

TXlsxWriter::~TXlsxWriter()
{
    // Not saved: the workbook is closed into the temporary folder, which goes
    // with m_work. Freeing it instead would leave its sheets' row files open.
    if (m_workbook) {
        const auto numeric = m_cNumeric.Use();
        ReleaseEmptySheetFiles();
        workbook_close(m_workbook);
    }
}

// Turns any libxlsxwriter status other than LXW_NO_ERROR into an Exception naming the step (what)
// and carrying the library's own message.
void TXlsxWriter::Check(int error, const char *what) const
{
    if (error != LXW_NO_ERROR)
        throw Exception(QStringLiteral("Falha ao gravar a planilha (%1): %2")
                            .arg(QLatin1String(what), QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

int TXlsxWriter::AddSheet(const QString &name)
{
    const auto numeric = m_cNumeric.Use();
    if (!m_workbook)
        throw Exception(QStringLiteral("A planilha já foi gravada."));
    // The UTF-8 bytes are kept in a local so the same buffer serves both the validation and the
    // creation.
    const QByteArray utf8 = name.toUtf8();
    // Only a given name is validated; a null name lets workbook_add_worksheet pick its default
    // name.
    if (!name.isEmpty())
        Check(workbook_validate_sheet_name(m_workbook, utf8.constData()), "nome da aba");
    lxw_worksheet *sheet = workbook_add_worksheet(m_workbook, name.isEmpty() ? nullptr : utf8.constData());
    if (!sheet)
        throw Exception(QStringLiteral("Não foi possível criar a aba \"%1\" da planilha.").arg(name));
    m_sheets.push_back(sheet);
    // Index of the sheet just appended: the first call returns 0, the second 1.
    return int(m_sheets.size()) - 1;
}

int TXlsxWriter::SheetCount() const
{
    return int(m_sheets.size());
}

lxw_worksheet *TXlsxWriter::SheetAt(int sheet) const
{
    // Checked before the index, so any use after Save reports the saved workbook rather than a
    // missing sheet.
    if (!m_workbook)
        throw Exception(QStringLiteral("A planilha já foi gravada."));
    if (sheet < 0 || sheet >= int(m_sheets.size()))
        throw Exception(QStringLiteral("A planilha não tem a aba %1.").arg(sheet + 1));
    return m_sheets[size_t(sheet)];
}

lxw_format *TXlsxWriter::DateFormat(BuiltInFormat format)
{
    // One format per built-in number, created on first use and reused afterwards; the reference
    // lets the new pointer go straight into the map.
    lxw_format *&slot = m_dateFormats[int(format)];
    if (!slot) {
        slot = workbook_add_format(m_workbook);
        if (!slot)
            throw Exception(QStringLiteral("Não foi possível criar o formato de data da planilha."));
        // Uses the format's built-in number-format index instead of a format string, e.g.
        // FormatDate sets index 14.
        format_set_num_format_index(slot, uint8_t(format));
    }
    return slot;
}

void TXlsxWriter::WriteString(int sheet, int row, int column, const QString &text)
{
    const auto numeric = m_cNumeric.Use();
    lxw_worksheet *ws = SheetAt(sheet);
    CheckCell(row, column);
    // The QByteArray from toUtf8 lives until the end of the full expression, so the pointer stays
    // valid through the library call.
    Check(worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), nullptr),
          "texto");
}

void TXlsxWriter::WriteNumber(int sheet, int row, int column, double value)
{
    const auto numeric = m_cNumeric.Use();
    lxw_worksheet *ws = SheetAt(sheet);
    CheckCell(row, column);
    Check(worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), value, nullptr), "número");
}

void TXlsxWriter::WriteDateTime(int sheet, int row, int column, double days, BuiltInFormat format)
{
    const auto numeric = m_cNumeric.Use();
    lxw_worksheet *ws = SheetAt(sheet);
    CheckCell(row, column);
    // SheetAt runs before DateFormat is evaluated here, so by then m_workbook is known not to be
    // null.
    Check(worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), days, DateFormat(format)), "data");
}

void TXlsxWriter::WriteString(int sheet, int row, int column, const QString &text, int format)
{
    const auto numeric = m_cNumeric.Use();
    lxw_worksheet *ws = SheetAt(sheet);
    CheckCell(row, column);
    // A negative format passes no format, so the cell takes the library's default, as in the
    // overloads without a format.
    Check(worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(), FormatAt(format)),
          "texto");
}

void TXlsxWriter::WriteNumber(int sheet, int row, int column, double value, int format)
{
    const auto numeric = m_cNumeric.Use();
    lxw_worksheet *ws = SheetAt(sheet);
    CheckCell(row, column);
    Check(worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(column), value, FormatAt(format)), "número");
}

int TXlsxWriter::AddFormat(const QString &numberFormat, bool bold)
{
    const auto numeric = m_cNumeric.Use();
    if (!m_workbook)
        throw Exception(QStringLiteral("A planilha já foi gravada."));
    // Formats are shared by (number format, bold) pair: AddFormat("0.00") twice returns the same
    // index, while AddFormat("0.00", true) makes a new one.
    const auto key = std::make_pair(numberFormat, bold);
    if (const auto it = m_formatIndex.find(key); it != m_formatIndex.end())
        return it->second;
    lxw_format *format = workbook_add_format(m_workbook);
    if (!format)
        throw Exception(QStringLiteral("Não foi possível criar o formato da planilha."));
    // An empty string leaves the number format unset, which the spreadsheet shows as General.
    if (!numberFormat.isEmpty())
        format_set_num_format(format, numberFormat.toUtf8().constData());
    if (bold)
        format_set_bold(format);
    m_formats.push_back(format);
    // Formats get consecutive indexes from 0 in the order they are made; FormatAt reads them back
    // from m_formats by that index.
    const int index = int(m_formats.size()) - 1;
    m_formatIndex.emplace(key, index);
    return index;
}

lxw_format *TXlsxWriter::FormatAt(int format) const
{
    // A negative index means no format and yields null; an index at or past the count of formats
    // made throws.
    if (format < 0)
        return nullptr;
    if (format >= int(m_formats.size()))
        throw Exception(QStringLiteral("A planilha não tem o formato %1.").arg(format));
    return m_formats[size_t(format)];
}

void TXlsxWriter::FreezeRows(int sheet, int rows)
{
    const auto numeric = m_cNumeric.Use();
    lxw_worksheet *ws = SheetAt(sheet);
    // rows is checked as a row index; splitting at row rows keeps rows 0 to rows−1 in view, so
    // FreezeRows(sheet, 1) keeps a heading row fixed.
    CheckCell(rows, 0);
    worksheet_freeze_panes(ws, lxw_row_t(rows), 0);
}

void TXlsxWriter::AutoFilter(int sheet, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    const auto numeric = m_cNumeric.Use();
    lxw_worksheet *ws = SheetAt(sheet);
    CheckCell(firstRow, firstColumn);
    CheckCell(lastRow, lastColumn);
    Check(worksheet_autofilter(ws, lxw_row_t(firstRow), lxw_col_t(firstColumn), lxw_row_t(lastRow),
                               lxw_col_t(lastColumn)),
          "filtro");
}

void TXlsxWriter::SetColumnWidth(int sheet, int column, double width)
{
    const auto numeric = m_cNumeric.Use();
    lxw_worksheet *ws = SheetAt(sheet);
    // Row 0 only fills the call, so that just the column index is range-checked.
    CheckCell(0, column);
    // The same column is passed as first and last, so a single column is set.
    Check(worksheet_set_column(ws, lxw_col_t(column), lxw_col_t(column), width, nullptr), "largura da coluna");
}

void TXlsxWriter::ReleaseEmptySheetFiles()
{
    // In constant-memory mode every sheet keeps its rows in a temporary file
    // that closing the workbook copies into the package and closes; this
    // version of the library skips the file of a sheet without any cell and
    // never closes it, so every empty sheet would cost an open file until
    // the program ends. The file of a sheet without cells is not read at
    // all, so it is closed here.
    for (lxw_worksheet *ws : m_sheets) {
        // A dim_rowmin still at LXW_ROW_MAX marks a sheet with no cell written; the pointer is
        // cleared after fclose so nothing later touches the closed stream.
        if (ws->dim_rowmin == LXW_ROW_MAX && ws->optimize_tmpfile) {
            fclose(ws->optimize_tmpfile);
            ws->optimize_tmpfile = nullptr;
        }
    }
}

void TXlsxWriter::Save()
{
    const auto numeric = m_cNumeric.Use();
    if (!m_workbook)
        throw Exception(QStringLiteral("A planilha já foi gravada."));
    // The empty sheets' files are closed before workbook_close, while the sheets are still
    // allocated.
    ReleaseEmptySheetFiles();
    lxw_workbook *workbook = m_workbook;
    m_workbook = nullptr; // closing frees it, whatever the result
    // If closing fails, Check throws before ReplaceFile, so the target file is left as it was; the
    // destructor then skips the close because m_workbook is already null.
    Check(workbook_close(workbook), "montagem do arquivo");
    // Moves the assembled file from the work folder onto the target in one step.
    ReplaceFile(m_assembled, m_fileName);
}
