#pragma once

#include "framework/TF_Consult_Form5.h"

#include <QPointer>

class QComboBox;
class QFileDialog;
class TEdit;
class TLabel;
class TQuery;
class TSpeedButton;
class TppReport;

// The export dialog of the report forms: the user picks a format ("Excel" or
// "PDF") and a path, and "&Salvar" (the consultation base's B_Localiza)
// exports. It creates a hidden TF_Print_Form5 (the module-wide F_Print_Form5)
// that runs its exports and lives exactly as long as the dialog, so the saves
// made from one dialog share one workbook. The dialog stays open after a save;
// B_Sair, Esc or Alt+S close it.
class TF_RelatorioExportar : public TF_Consult_Form5
{
    Q_OBJECT
public:
    explicit TF_RelatorioExportar(QWidget *parent = nullptr);

    TLabel *Label1;
    QComboBox *cxComboFormaExportar;
    TLabel *Label11;
    TEdit *caminho;
    TSpeedButton *b_arquivo;
    QFileDialog *SaveDialog1;

    // Set by TF_Print_Form5::exportar_relatorio before the dialog is shown.
    TQuery *Q_Registro = nullptr;
    TppReport *ppRelatorio = nullptr;
    qint32 NumeroTotalColunas = 0;

    void FormCreate(QObject *Sender) override;
    void FormShow(QObject *Sender) override;
    void FormDestroy(QObject *Sender) override;
    void B_LocalizaClick(QObject *Sender) override;
    virtual void b_arquivoClick(QObject *Sender);
};

// The dialog while it exists.
extern QPointer<TF_RelatorioExportar> F_RelatorioExportar;
