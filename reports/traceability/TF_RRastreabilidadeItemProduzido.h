#pragma once

#include "framework/TF_Print_Form5.h"
#include "reports/traceability/TFiltroRastreabilidade.h"

#include <QPointer>
#include <functional>

class TDBLookupComboBox;
class TEdit;
class TLabel;
class TNumEdit;
class TQuery;
class TRastreabilidadeDataSets;
class TRastreabilidadeLayout;
class TSpeedButton;
class TcxDateEdit;

// The produced-item traceability report form ("Rastreabilidade Item
// Produzido"): the filter (company, label, production order, product,
// production date) with its four modes, the checks made when the order and
// product fields are left, the order and product lookups, and the report run
// that previews or prints ppRelatorio.
//
// The fields' contents are the whole state: every exit handler recomputes the
// mode (HabilitaFiltros), opening every field and then locking those that do
// not belong to the mode of the first filled field among label, order,
// product and date.
//
// Both tool-bar buttons run B_VisualizaClick through the base form's click
// guard; the sender tells print (B_Imprime) from preview. For batch work a
// caller may set OnAviso (warnings as text instead of message boxes) and
// OnSaidaArquivo (the report goes there instead of the printer or the
// preview window); everything else runs as on screen.
class TF_RRastreabilidadeItemProduzido : public TF_Print_Form5
{
    Q_OBJECT
public:
    explicit TF_RRastreabilidadeItemProduzido(QWidget *owner);
    ~TF_RRastreabilidadeItemProduzido() override;

    // Filter controls, in tab order, with their captions.
    TLabel *Label1;
    TDBLookupComboBox *cmbEmpresa;
    TLabel *Label2;
    TEdit *edtEtiqueta;
    TLabel *Label3;
    TNumEdit *edtOP;
    TSpeedButton *btnOp;
    TLabel *lblOP;
    TLabel *Label4;
    TEdit *edtProduto;
    TSpeedButton *btnProduto;
    TLabel *lblProduto;
    TLabel *Label5;
    TcxDateEdit *edtDataProducao;

    // The ten data sets and the report layout.
    TRastreabilidadeDataSets *DataSets;
    TRastreabilidadeLayout *Layout;
    TQuery *Q_Empresa() const;
    TQuery *Q_Relatorio() const;

    // Warnings of the checks and of the run ("Atenção! ...") go here instead
    // of a message box when set; the action still ends with a silent abort.
    std::function<void(const QString &texto)> OnAviso;
    // When set, the run's last step hands it the report, set up for the run,
    // instead of printing or previewing; Q_Relatorio is closed afterwards.
    std::function<void(TppReport &relatorio)> OnSaidaArquivo;

    // The filter fields as they stand.
    TFiltroRastreabilidade Filtro() const;
    // The company of the row on which Q_Empresa stands (0 when none).
    double EmpresaSelecionada() const;

    // Handlers.
    void FormShow(QObject *Sender) override;
    virtual void HabilitaFiltros();
    virtual void edtEtiquetaExit(QObject *Sender);
    virtual void edtDataProducaoExit(QObject *Sender);
    virtual void edtOPExit(QObject *Sender);
    virtual void edtProdutoExit(QObject *Sender);
    virtual void edtOPKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void edtProdutoKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void btnOpClick(QObject *Sender);
    virtual void btnProdutoClick(QObject *Sender);

    // The run, for both tool-bar buttons.
    void B_VisualizaClick(QObject *Sender) override;

    // Report events.
    virtual void ppRelatorioBeforePrint();
    virtual void ppGroupFooterBand3BeforePrint();
    virtual void ppGroupHeaderBand4BeforePrint();
    virtual void ppGroupFooterBand4BeforePrint();

private:
    void BuildFilter();
    void BindReportEvents();
    // A warning box (or OnAviso), then a silent abort; the focus then goes
    // to the field the warning is about.
    [[noreturn]] void Aviso(const QString &texto, QWidget *campo);
    // The field that decides the filter's mode (the label field when none).
    QWidget *CampoDoModo() const;
    // The session's company when the user may report on it; otherwise the
    // company last chosen on this computer (or the first of the list), said
    // in a warning.
    void EscolheEmpresa();
    void Abre(QWidget *field, QWidget *button);
    void AbreAntesDeSair();
    TCampoFiltro CampoDe(const QWidget *field) const;
    void Trava(QWidget *field, QWidget *button);
    void LimpaData();
    void PreparaLayout(bool porEtiqueta);
    // Asks before a whole-company run, with its size guessed from a count.
    bool ConfirmaEmpresaInteira();
    void Saida(QObject *Sender);
    // Opens the lookup dialog over a statement; the chosen key or null.
    QVariant Pesquisa(const QString &sql);
};

// The report form most recently created by the module's show entry point
// (null once it has been freed). Nothing else in the module reads it.
extern QPointer<TF_RRastreabilidadeItemProduzido> F_RRastreabilidadeItemProduzido;
