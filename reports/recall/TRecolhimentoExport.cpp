#include "reports/recall/TRecolhimentoExport.h"

#include "framework/TCsvExport.h"
#include "framework/TSheetCell.h"
#include "platform/core/Formats.h"
#include "platform/office/TXlsxWriter.h"
#include "reports/recall/TRecolhimentoLayout.h"

namespace {

const QDateTime Epoch(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC);

TSheetCell Cell(const QVariant &value)
{
    TSheetCell cell;
    if (value.isNull())
        return cell;
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime t = value.toDateTime();
        cell.kind = TSheetCell::Kind::DateTime;
        cell.value = double(Epoch.msecsTo(QDateTime(t.date(), t.time(), Qt::UTC))) / 86400000.0;
        cell.format = TSheetCell::DateFormatOf(cell.value);
        cell.text = FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), t);
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int) {
        cell.kind = TSheetCell::Kind::Number;
        cell.value = value.toDouble();
        cell.text = FloatToStr(cell.value);
    } else {
        cell.text = value.toString();
    }
    return cell;
}

} // namespace

int TRecolhimentoExport::ColunasExportadas()
{
    // LOCAL and GRUPO close the list; they repeat columns for the printed page.
    return int(TRecolhimentoLayout::Colunas().size()) - 2;
}

void TRecolhimentoExport::Xlsx(const ResultadoRecolhimento &resultado, const QString &path)
{
    const int colunas = ColunasExportadas();
    TXlsxWriter writer(path);
    const int sheet = writer.AddSheet(QStringLiteral("Recolhimento"));
    for (int c = 0; c < colunas; ++c)
        writer.WriteString(sheet, 0, c, TRecolhimentoLayout::Titulos().at(c));
    int row = 1;
    const std::unique_ptr<ListaRecolhimento::Leitor> leitor = resultado.lista->Le();
    for (CaixaRecolhimento caixa; leitor->Proxima(caixa); ++row) {
        const QVector<QVariant> linha = TRecolhimentoLayout::Linha(caixa);
        for (int c = 0; c < colunas; ++c)
            Cell(linha.at(c)).Write(writer, sheet, row, c);
    }
    writer.Save();
}

void TRecolhimentoExport::Csv(const ResultadoRecolhimento &resultado, const QString &path)
{
    const int colunas = ColunasExportadas();
    const std::unique_ptr<ListaRecolhimento::Leitor> leitor = resultado.lista->Le();
    TCsvExport::WriteLines(path, TRecolhimentoLayout::Titulos().mid(0, colunas), [&](QStringList &values) {
        CaixaRecolhimento caixa;
        if (!leitor->Proxima(caixa))
            return false;
        const QVector<QVariant> linha = TRecolhimentoLayout::Linha(caixa);
        for (int c = 0; c < colunas; ++c)
            values << Cell(linha.at(c)).text;
        return true;
    });
}
