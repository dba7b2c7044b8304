#pragma once

#include "framework/TF_Print_Form5.h"
#include "reports/recall/ResultadoRecolhimento.h"

#include <QPointer>
#include <functional>

class QComboBox;
class TSpeedButton;
class TDBLookupComboBox;
class TEdit;
class TSpeedButton;
class TLabel;
class TQuery;
class TRecolhimentoLayout;
class TcxDateEdit;
class TsiLang;

// The recall report form ("Recolhimento - Rastreabilidade Direta"): the
// company, where the trace starts (slaughter lot, GTA, farm, producer,
// product receipt, production order, box label, or a supplier's incoming
// invoice), its key, for a farm or producer the slaughter days, and for a
// supplier the invoice number and, optionally, its series. The caption
// beside the key says what to type; F3 on the key opens the lookup of the
// kind of start chosen. "Visualiza" previews, "Imprime" prints, "Exportar"
// saves the recall list as xlsx or CSV, "Dossiê" the dossier as a PDF; the
// files are named after the start ("Recolhimento Lote 1302.xlsx").
//
// For batch work and tests a caller may set OnAviso (warnings as text instead
// of message boxes), OnArquivoExportacao (the file name the export or the
// dossier would ask for; it gets the name offered) and OnPesquisa (the
// lookup's answer for a statement).
class TF_RRecolhimentoItemProduzido : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_RRecolhimentoItemProduzido(QWidget *owner);
    ~TF_RRecolhimentoItemProduzido() override;

    TLabel *Label1;
    TDBLookupComboBox *cmbEmpresa;
    TLabel *Label2;
    QComboBox *cmbInicio;
    TLabel *Label3;
    TEdit *edtChave;
    TLabel *Label4;
    TcxDateEdit *edtDataInicial;
    TcxDateEdit *edtDataFinal;
    TLabel *Label5;
    TEdit *edtNota;
    TEdit *edtSerie;
    TLabel *lblDica;
    TSpeedButton *B_Dossie;

    TQuery *Q_Empresa;
    TRecolhimentoLayout *Layout;
    // The form's captions and messages in the module's language.
    TsiLang *siLang_F_RRecolhimentoItemProduzido;

    std::function<void(const QString &texto)> OnAviso;
    // Opens the recall window on a trace ("Bancada"; the button shows only
    // when it is set: the module sets it, the window lives above the form).
    std::function<void(std::shared_ptr<const ResultadoRecolhimento>)> OnBancada;
    TSpeedButton *B_Bancada;
    std::function<QString(const QString &oferecido)> OnArquivoExportacao;
    std::function<QVariant(const QString &sql)> OnPesquisa;

    // The start as the fields stand; a warning (then a silent abort) when a
    // key or a date is missing or wrong.
    InicioRecolhimento Inicio();
    // The trace of the last preview, print or export.
    const ResultadoRecolhimento &Resultado() const { return m_resultado; }

    void FormShow(QObject *Sender) override;
    void B_VisualizaClick(QObject *Sender) override;
    virtual void B_ExportarClick(QObject *Sender);
    virtual void B_BancadaClick(QObject *Sender);
    virtual void B_DossieClick(QObject *Sender);
    virtual void cmbInicioChange(QObject *Sender);
    virtual void edtChaveKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

private:
    void BuildFilter();
    [[noreturn]] void Aviso(const QString &texto);
    // A text of the form in its language.
    QString Tr(const char *portugues) const;
    // Runs the trace; a warning when it reaches no box.
    void Executa();
    InicioRecolhimento::Tipo TipoEscolhido() const;
    // The file to write, offered under the start's name.
    QString Arquivo(const QString &titulo, const QString &extensao, const QString &filtro);

    ResultadoRecolhimento m_resultado;
};

extern QPointer<TF_RRecolhimentoItemProduzido> F_RRecolhimentoItemProduzido;
