#pragma once

#include "platform/office/TXlsxWorkbook.h"
#include "platform/ui/TForm.h"

#include <QPointer>
#include <QVariant>
#include <memory>

class TQuery;
class TSpeedButton;
class TToolBar;
class TToolBarStrip;
class TppReport;
class TsiLang;

// The base of every report form: the tool bar (preview, print, export, send,
// close), Enter as Tab, the click guard of the preview and print buttons,
// Preview in the module's preview window, and the form's translator
// (captions, hints and the message boxes' texts in Portuguese, Spanish and
// English, following the data module's dispatcher "siLangDispatcher_Main").
//
// A report form derived from it:
//  1. supplies its run by overriding B_VisualizaClick, the one handler of
//     both buttons: the sender tells print (B_Imprime) from preview
//     (B_Visualiza), so a form that can preview can print;
//  2. calls TF_Print_Form5::FormCreate first if it overrides FormCreate (the
//     click guard is installed there);
//  3. runs its report to the printer, or to the screen with Preview();
//  4. may show B_Exportar and bind it to an export operation (below).
// The click guard takes the focus off the focused control first (its exit
// handling runs then, inside that change of focus; an error there is shown
// and the click goes on), ends a click that arrives while another one is
// running with a silent abort, and clears its flag on every path.
//
// A descendant that changes the form's caption keeps it in every language
// unless it gives the translator its own texts for the item
// "F_Print_Form5.windowTitle" (siLang_F_Print_Form5->SetItemTexts).
class TF_Print_Form5 : public TForm
{
    Q_OBJECT
public:
    explicit TF_Print_Form5(QWidget *parent = nullptr);
    ~TF_Print_Form5() override;

    TToolBarStrip *Panel_ToolBar;
    TToolBar *ToolBar1;
    // Where descendants put their controls (below the strip).
    QWidget *ClientArea;
    TSpeedButton *B_Visualiza;
    TSpeedButton *B_Imprime;
    TSpeedButton *B_Exportar;
    TSpeedButton *B_Envia;
    TSpeedButton *B_Sair;
    QWidget *ToolButton1;
    TsiLang *siLang_F_Print_Form5;

    // For descendants; the base does not read them.
    TQuery *MainTable = nullptr;
    TppReport *ppRelatorio = nullptr;
    qint32 QuantidadeColunas = 0;
    qint32 forma_exportar = 0;
    QString caminho;

    // The workbook of the direct exports. It lives as long as the form, and
    // every export appends one worksheet to it: each further export from the
    // same form writes one more empty worksheet after "Relatório".
    TXlsxWorkbook XLS;

    // Shows the report in the preview window: the window is created, shows
    // the report modally, and is released on every path. The report's device
    // type is the caller's to set ("Screen").
    void Preview(QObject *Sender, TppReport *Report);

    // Export operations (TF_Print_Form5Export.cpp).
    //
    // The query's first NumeroTotalColunas fields (0: all) saved as
    // `caminho` through the office suite, in the format its extension names;
    // asks before replacing an existing file; success message. Errors (no
    // office suite, among others) are raised to the caller.
    void exportar_excel(TQuery *Q_Registro, const QString &caminho, int NumeroTotalColunas);
    // Every field of the query as an xlsx workbook written directly
    // (worksheet "Relatório"), replacing any file; then offers to view it.
    // Any error ends in the message "Erro ao Gerar Arquivo! ..." and is not
    // raised.
    void exportar_excel2(TQuery *Q_Registro, const QString &caminho);
    // As exportar_excel2, with only the fields whose display name stands
    // between two commas in pFields (",Produto,Peso,").
    void exportar_excel_filtro_fields(TQuery *Q_Registro, const QString &pFields, const QString &caminho);
    // The columns that pJsonArrayStr lists as a CSV file, from the data set's
    // current record; no message; errors raised as "Erro ao Gerar Arquivo!"
    // + CR + the error's message (TCsvExport).
    void exportar_csv_filtro_fields(TQuery *DataSet, const QString &caminho, const QString &pJsonArrayStr);
    // The report as a PDF file through its PDF device; asks before replacing
    // an existing file; success message. Errors are raised to the caller.
    void exportar_pdf(TppReport *ppRelatorio, const QString &caminho);
    // Shows the export dialog (TF_RelatorioExportar) modally.
    void exportar_relatorio(TQuery *Q_Registro, TppReport *ppRelatorio, int NumeroTotalColunas);

    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormKeyPress(QObject *Sender, QChar &Key);
    virtual void B_VisualizaClick(QObject *Sender);
    virtual void B_SairClick(QObject *Sender);
    virtual void ToolButton6Click(QObject *Sender);
    virtual void B_ConfiguraClick(QObject *Sender);

protected:
    void Loaded() override;

private:
    void ExecutaVisualiza(QObject *Sender);
    void ExecutaImprime(QObject *Sender);
    void Executa(QObject *Sender, const TNotifyEvent &handler);
    void BuildTranslations();

    // Viewing an exported workbook: the desktop's spreadsheet application,
    // else the office suite, else a warning. The two tries raise on failure.
    void visualizar_planilha(const QString &arquivo);
    void visualizar_planilha_excel(const QString &arquivo);
    void visualizar_planilha_openoffice(const QString &arquivo);
    void ExportarPlanilha(TQuery *Q_Registro, const QString &caminho, const QString *pFields);

    bool BotaoClicado = false;
    TNotifyEvent EventoVisualizaFilho;
    TNotifyEvent EventoImprimeFilho;
    // What the viewing methods started: the desktop application's entry
    // (ExcelApp); the office suite's program, its process and the document's
    // URL (OpenOffice, OpenDesktop, DocOpenOffice). The programs stay open
    // when the form goes.
    QVariant ExcelApp;
    QVariant OpenOffice;
    QVariant OpenDesktop;
    QVariant DocOpenOffice;
};

// The instance the export target dialog creates for its own use.
extern QPointer<TF_Print_Form5> F_Print_Form5;
