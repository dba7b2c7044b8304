#pragma once

#include "lookup/TLookupForm.h"

#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <optional>

class QCheckBox;
class TMarkGrid;
struct TMarkDrawCellArgs;

// The parameters of one call of TF_PesquisaGlobal5Report.
struct TParametrosPesquisa
{
    // The caller's SELECT.
    QString Sql;
    // Multi-selection only: the column (counted from 0 over the result set,
    // the mark column included) returned for each marked row.
    QVariant ResultField = 1;
    // The search column selected at first, counted from 1 in the search
    // column list (without the mark and active columns).
    QVariant DefaultField = 2;
    // The operator selected at first, counted from 1 (3 is "Contendo").
    QVariant DefaultOperator = 3;
    // The active-flag column's name, in upper case; empty lets the dialog
    // take "ATIVO" when the statement mentions it.
    QString nomeCampoAtivo;
    // Not consulted: the search panel is always shown.
    pgStyle Style = pgWordSearch;
    // Several rows can be marked; needs the mark column SEL first.
    bool utilizaMultiplasSelecao = false;
    // Hides the "Ativos"/"Inativos" boxes, so only active rows are listed.
    bool EscondeCheckAtivoInativo = false;
};

// The lookup dialog with multiple selection and an active/inactive filter.
// The caller fills parametrosPesquisa before each call and calls Open; the
// record is back to its defaults after every call, on every path.
//
//   F_PesquisaGlobal5Report->parametrosPesquisa.Sql = "select 0 SEL, CODIGO, NOME, ATIVO from ...";
//   F_PesquisaGlobal5Report->parametrosPesquisa.utilizaMultiplasSelecao = true;
//   if (const auto keys = F_PesquisaGlobal5Report->Open()) ...   // nothing when not accepted
//
// Result set columns by role: the mark column SEL (1 marked, 0 not; its
// values are the first marks), the data columns (at most nine shown), and
// the active-flag column (1 active, 0 inactive), last. Marks are kept in the
// dialog's grid only and never written anywhere; every search (and every
// click on a situation box) starts again from the statement's SEL values.
class TF_PesquisaGlobal5Report : public TLookupForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5Report(QWidget *owner);

    TParametrosPesquisa parametrosPesquisa;

    // Runs one call. Accepted, the list holds: in single selection, the text
    // of every column of the current row (an empty text per column when
    // there is no row); in multi-selection, the ResultField column of every
    // marked row in the result's order, or every column of the only row when
    // the result holds one row. Not accepted: no list. A statement the
    // database refuses, or one wider than the grid, raises before the window
    // is shown.
    std::optional<QStringList> Open();
    void InicializaParametros();
    // Rebuilds the statement from parametrosPesquisa.Sql and opens it.
    void MontaConsulta();

    TSpeedButton *B_Localiza;
    TPanel *pnlAtivo;
    QCheckBox *chkAtivos;
    QCheckBox *chkInativos;
    TPanel *pnlMultiplasSelecao;
    TSpeedButton *b_SelecionarTodos;
    TSpeedButton *b_DesmarcarTodos;
    TSpeedButton *b_InverterSelecao;
    // The grid (the table view of the original design) and its columns:
    // grdColunSelecionado (marks), cxGrid1DBTableView1Column2 to ...Column10
    // (data), grdAtivo (the active flag, always hidden).
    TMarkGrid *cxGrid1;

    virtual void FormCreate(QObject *Sender);
    virtual void FormShow(QObject *Sender);
    virtual void FormCloseQuery(QObject *Sender);
    virtual void B_LocalizaClick(QObject *Sender);
    virtual void chkAtivosClick(QObject *Sender);
    virtual void chkInativosClick(QObject *Sender);
    virtual void b_SelecionarTodosClick(QObject *Sender);
    virtual void b_DesmarcarTodosClick(QObject *Sender);
    virtual void b_InverterSelecaoClick(QObject *Sender);
    virtual void cxGrid1DBTableView1DblClick(QObject *Sender);
    virtual void cxGrid1DBTableView1CustomDrawCell(TMarkDrawCellArgs &Args);

protected:
    QWidget *GridControl() const override;

private:
    void BuildStatement();
    void BindColumns();
    QString SituationLine() const;
    void ChangeMarks(double (*change)(double));
    QStringList RowTexts(int row);
    QStringList Result();

    int m_activeField = -1;
    QString m_activeName;
    bool m_searchOnShow = false;
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;
