/*
 * Builds the export dialog's controls in code on the consultation base, creates a hidden print
 * form when the dialog is created and releases it when the dialog is destroyed. The folder button
 * fills the path through a save dialog, and the save button checks the path and hands it to the
 * hidden form's PDF or workbook export according to the chosen format. The hidden form is reached
 * through the module-wide F_Print_Form5, so it must exist from FormCreate until FormDestroy.
 */
#include "framework/TF_RelatorioExportar.h"

#include "framework/TF_Print_Form5.h"
#include "platform/core/Exception.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TSpeedButton.h"

#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QStyle>

// A QPointer, so it reads null once the dialog has been destroyed.
QPointer<TF_RelatorioExportar> F_RelatorioExportar;

namespace {

// These texts are both the combo's items and the keys that B_LocalizaClick and b_arquivoClick
// compare against, so changing one changes which export runs.
const QString kExcel = QStringLiteral("Excel");
const QString kPdf = QStringLiteral("PDF");

} // namespace

TF_RelatorioExportar::TF_RelatorioExportar(QWidget *parent)
    : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_RelatorioExportar"));
    SetCaption(QStringLiteral("Exportar"));

    // The consultation base's B_Localiza serves as the save button; its click reaches
    // B_LocalizaClick below.
    B_Localiza->SetCaption(QStringLiteral("&Salvar"));
    B_Localiza->SetHint(QStringLiteral("Salvar"));
    b_detalhe->hide();
    b_imprime->hide();

    // Rows 0 and 1 hold the format and rows 2 and 3 the path, with the folder button in column 1;
    // the stretch on the empty row 4 keeps the controls at the top.
    auto *grid = new QGridLayout(ClientArea);
    Label1 = new TLabel(QStringLiteral("Label1"), QStringLiteral("Formato"), ClientArea);
    cxComboFormaExportar = new QComboBox(ClientArea);
    cxComboFormaExportar->setObjectName(QStringLiteral("cxComboFormaExportar"));
    cxComboFormaExportar->addItems({kExcel, kPdf});
    Label11 = new TLabel(QStringLiteral("Label11"), QStringLiteral("Caminho"), ClientArea);
    caminho = new TEdit(QStringLiteral("caminho"), ClientArea);
    b_arquivo = new TSpeedButton(QStringLiteral("b_arquivo"), ClientArea);
    b_arquivo->setFixedSize(23, 22);
    b_arquivo->SetGlyph(style()->standardIcon(QStyle::SP_DirOpenIcon));
    b_arquivo->OnClick = [this](QObject *s) { b_arquivoClick(s); };
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cxComboFormaExportar, 1, 0, 1, 2);
    grid->addWidget(Label11, 2, 0);
    grid->addWidget(caminho, 3, 0);
    grid->addWidget(b_arquivo, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(4, 1);

    // The platform's save dialog: no filter; the exports replace files
    // without this dialog asking first.
    SaveDialog1 = new QFileDialog(this);
    SaveDialog1->setObjectName(QStringLiteral("SaveDialog1"));
    SaveDialog1->setAcceptMode(QFileDialog::AcceptSave);
    SaveDialog1->setFileMode(QFileDialog::AnyFile);
    SaveDialog1->setOption(QFileDialog::DontConfirmOverwrite, true);
    SaveDialog1->setDefaultSuffix(QStringLiteral("xlsx"));

    resize(420, 170);
}

void TF_RelatorioExportar::FormCreate(QObject *Sender)
{
    TF_Consult_Form5::FormCreate(Sender);
    // Every save made from this dialog goes through this one form, which is released in
    // FormDestroy.
    F_Print_Form5 = Application()->CreateForm<TF_Print_Form5>();
}

void TF_RelatorioExportar::FormShow(QObject *Sender)
{
    TF_Consult_Form5::FormShow(Sender);
    // Each showing resets the format to Excel.
    cxComboFormaExportar->setCurrentIndex(cxComboFormaExportar->findText(kExcel));
}

void TF_RelatorioExportar::FormDestroy(QObject *Sender)
{
    TF_Consult_Form5::FormDestroy(Sender);
    // Released only if the form still exists; the QPointer is null once the form has been
    // destroyed.
    if (F_Print_Form5)
        F_Print_Form5->Release();
}

void TF_RelatorioExportar::b_arquivoClick(QObject *)
{
    // The PDF export adds ".pdf" to whatever the path holds, so the dialog
    // proposes an extension only for the workbook.
    SaveDialog1->setDefaultSuffix(cxComboFormaExportar->currentText() == kPdf ? QString() : QStringLiteral("xlsx"));
    // The list is checked because constFirst on an empty list is undefined.
    if (SaveDialog1->exec() == QDialog::Accepted && !SaveDialog1->selectedFiles().isEmpty())
        caminho->SetText(SaveDialog1->selectedFiles().constFirst());
}

void TF_RelatorioExportar::B_LocalizaClick(QObject *Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    if (caminho->Text().isEmpty()) {
        MessageDlg(QStringLiteral("Não foi informado o caminho para salvar o arquivo. Por favor, verifique!"),
                   TMsgDlgType::mtInformation, mbOK);
        SetActiveControl(caminho);
        return;
    }
    // The PDF export raises its errors to this caller, while the workbook export shows its own
    // messages.
    if (!F_Print_Form5)
        throw Exception(QStringLiteral("O formulário de exportação não foi criado."));
    // ".pdf" is appended to whatever the path holds: "/tmp/rel" is saved as "/tmp/rel.pdf". The
    // workbook path is used exactly as typed.
    if (cxComboFormaExportar->currentText() == kPdf)
        F_Print_Form5->exportar_pdf(ppRelatorio, caminho->Text() + QStringLiteral(".pdf"));
    else
        F_Print_Form5->exportar_excel2(Q_Registro, caminho->Text());
}
