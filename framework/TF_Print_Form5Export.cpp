// The export operations of the print form base: a query to a workbook (through
// the office suite, or written directly), chosen columns to CSV, a report to
// PDF, the export dialog, and viewing an exported workbook.
#include "framework/TCsvExport.h"
#include "framework/TF_Print_Form5.h"
#include "framework/TF_RelatorioExportar.h"
#include "framework/TQuerySheet.h"
#include "platform/core/Exception.h"
#include "platform/core/OrvexLog.h"
#include "platform/core/TWorkFolder.h"
#include "platform/db/TQuery.h"
#include "platform/office/TOfficeBridge.h"
#include "platform/office/TXlsxWriter.h"
#include "platform/report/TppReport.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TMessageDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QtDebug>

namespace {

const QString kOverwriteQuestion =
    QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?");
const QString kExported = QStringLiteral("Relatório exportado com sucesso");
const QString kViewQuestion = QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?");
const QString kViewQuestionTitle = QStringLiteral(".:: Processo Concluído ::.");
const QString kWorkbookFailed = QStringLiteral(
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.");
const QString kViewFailed = QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                           "Verifique se algum destes softwares estão instalado!");
const QString kWarningTitle = QStringLiteral(".:: Advertência ::.");
const QString kSheetName = QStringLiteral("Relatório");

// The database-wait cursor for the life of the object.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// False when the file exists and the user does not want it replaced.
bool MayWrite(const QString &caminho)
{
    return !QFileInfo::exists(caminho)
           || MessageDlg(kOverwriteQuestion, TMsgDlgType::mtWarning, mbYes | mbNo) == mrYes;
}

TQuery &Required(TQuery *query)
{
    if (!query)
        throw Exception(QStringLiteral("Nenhuma consulta foi informada para exportar."));
    return *query;
}

} // namespace

void TF_Print_Form5::exportar_excel(TQuery *Q_Registro, const QString &caminho, int NumeroTotalColunas)
{
    if (!MayWrite(caminho))
        return;
    TQuery &query = Required(Q_Registro);
    const TOfficeBridge &office = OfficeBridge();
    if (!office.HasOfficeSuite())
        throw Exception(QStringLiteral("Não foi possível iniciar o programa de planilhas: "
                                       "o LibreOffice (soffice) não está instalado."));
    // The sheet is written here, typed and sized as the spreadsheet program
    // would be told cell by cell, and the office suite saves it as the
    // target in the format the target's name asks for.
    TWorkFolder work;
    if (!work.isValid())
        throw Exception(QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(work.errorString()));
    const QString sheetFile = work.filePath(QStringLiteral("planilha.xlsx"));
    {
        WaitCursor wait;
        TXlsxWriter writer(sheetFile);
        const int sheet = writer.AddSheet();
        TQuerySheet::WriteByText(query, NumeroTotalColunas, writer, sheet);
        writer.Save();
        office.SaveWorkbookAs(sheetFile, caminho);
    }
    MessageDlg(kExported, TMsgDlgType::mtInformation, mbOK);
}

void TF_Print_Form5::exportar_excel2(TQuery *Q_Registro, const QString &caminho)
{
    ExportarPlanilha(Q_Registro, caminho, nullptr);
}

void TF_Print_Form5::exportar_excel_filtro_fields(TQuery *Q_Registro, const QString &pFields, const QString &caminho)
{
    ExportarPlanilha(Q_Registro, caminho, &pFields);
}

void TF_Print_Form5::ExportarPlanilha(TQuery *Q_Registro, const QString &caminho, const QString *pFields)
{
    try {
        // Worksheet 1 is written afresh by every save; the worksheet each
        // export appends stays in the workbook for the life of the form.
        XLS.SetFileName(caminho);
        XLS.AppendSheet();
        XLS.SetSheetName(0, kSheetName);
        TQuery &query = Required(Q_Registro);
        XLS.Save([&](TXlsxWriter &writer, int sheet) {
            const QList<int> fields =
                pFields ? TQuerySheet::ListedFields(query, *pFields) : TQuerySheet::AllFields(query);
            TQuerySheet::WriteTyped(query, fields, writer, sheet);
        });
        if (Application()->MessageBox(kViewQuestion, kViewQuestionTitle, MB_YESNO | MB_ICONQUESTION) == IDYES)
            visualizar_planilha(XLS.FileName());
    } catch (const EWriteError &e) {
        // The file itself could not be written (a full disk, no
        // permission): the fixed message alone would send the user to
        // install an office program, so the system's reason follows it.
        qWarning().noquote() << "Exportação para planilha falhou:" << e.Message();
        MessageDlg(kWorkbookFailed + QStringLiteral("\r\n") + e.Message(), TMsgDlgType::mtInformation, mbOK);
    } catch (const std::exception &e) {
        // The user sees the fixed message; the cause goes to the log.
        qCWarning(orvexExport).noquote() << "Exportação para planilha falhou:" << QString::fromUtf8(e.what());
        MessageDlg(kWorkbookFailed, TMsgDlgType::mtInformation, mbOK);
    }
}

void TF_Print_Form5::exportar_csv_filtro_fields(TQuery *DataSet, const QString &caminho, const QString &pJsonArrayStr)
{
    TCsvExport::Write(DataSet, caminho, pJsonArrayStr);
}

void TF_Print_Form5::exportar_pdf(TppReport *ppRelatorio, const QString &caminho)
{
    if (!MayWrite(caminho))
        return;
    if (!ppRelatorio)
        throw Exception(QStringLiteral("Nenhum relatório foi informado para exportar."));
    ppRelatorio->SetDeviceType(QStringLiteral("PDFFile"));
    ppRelatorio->SetTextFileName(caminho);
    ppRelatorio->SetShowPrintDialog(false);
    if (ppRelatorio->Print())
        MessageDlg(kExported, TMsgDlgType::mtInformation, mbOK);
}

void TF_Print_Form5::exportar_relatorio(TQuery *Q_Registro, TppReport *ppRelatorio, int NumeroTotalColunas)
{
    F_RelatorioExportar = Application()->CreateForm<TF_RelatorioExportar>();
    TFormRef<TF_RelatorioExportar> release(F_RelatorioExportar);
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}

void TF_Print_Form5::visualizar_planilha(const QString &arquivo)
{
    try {
        visualizar_planilha_excel(arquivo);
        return;
    } catch (const std::exception &) {
    }
    try {
        visualizar_planilha_openoffice(arquivo);
        return;
    } catch (const std::exception &) {
    }
    Application()->MessageBox(kViewFailed, kWarningTitle, MB_OK | MB_ICONWARNING);
}

void TF_Print_Form5::visualizar_planilha_excel(const QString &arquivo)
{
    const QString application = OfficeBridge().OpenWithDesktop(arquivo);
    if (application.isEmpty())
        throw Exception(QStringLiteral("Nenhum programa de planilhas do ambiente abriu o arquivo."));
    ExcelApp = application;
}

void TF_Print_Form5::visualizar_planilha_openoffice(const QString &arquivo)
{
    const TOfficeBridge &office = OfficeBridge();
    const qint64 pid = office.OpenWithOfficeSuite(arquivo);
    if (pid == 0)
        throw Exception(QStringLiteral("Não foi possível iniciar o LibreOffice."));
    OpenOffice = office.FindProgram(QStringLiteral("soffice"));
    OpenDesktop = pid;
    DocOpenOffice = TOfficeBridge::FileUrl(arquivo);
}
