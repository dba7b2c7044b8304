#pragma once

#include "platform/ui/TForm.h"
#include "reports/recall/ResultadoRecolhimento.h"
#include "reports/recall/workbench/HistoricoBancada.h"

#include <QPointer>
#include <map>
#include <memory>

class DiagramaRecolhimento;
class ModeloCaixasRecolhimento;
class ModeloTotaisRecolhimento;
class QLineEdit;
class QSplitter;
class QTableView;
class QToolButton;
class QTreeWidget;
class TLabel;
class TVisaoDiagrama;
struct SelecaoBancada;

// The recall window ("Recolhimento - Bancada"): the start's identity; the
// totals by status and by customer, whose selected rows filter the box list;
// the flow diagram, whose nodes select what they hold; the box list (sorted
// by any column, Ctrl+F to find, the count and kg of the selection always
// shown); the origins of a box or an order as a tree.
//
// By keyboard: Tab goes from pane to pane; Enter on a box opens its label
// trace in the preview, Shift+Enter shows its origins; Enter on an order of
// the tree opens its order trace, Shift+Enter traces forward from it;
// Alt+Left and Alt+Right go back and forward through what was opened; Esc
// closes. The sizes of the panes are kept for the user.
class TF_BancadaRecolhimento : public TForm
{
    Q_OBJECT
public:
    TF_BancadaRecolhimento(QWidget *owner, std::shared_ptr<const ResultadoRecolhimento> resultado);
    ~TF_BancadaRecolhimento() override;

    TLabel *lblIdentidade;
    TLabel *lblPasso;
    QToolButton *btnVoltar;
    QToolButton *btnAvancar;
    QTableView *grdStatus;
    QTableView *grdClientes;
    TVisaoDiagrama *vwDiagrama;
    QTableView *grdCaixas;
    QLineEdit *edtProcura;
    TLabel *lblSelecao;
    QTreeWidget *trvOrigens;
    QSplitter *splVertical;
    QSplitter *splSuperior;
    QSplitter *splInferior;

    const HistoricoBancada &Historico() const { return m_historico; }
    ModeloCaixasRecolhimento *ModeloCaixas() const { return m_caixas; }

    // What the keys do: opens a step after the current one (a box's label
    // trace or origins, an order's trace or forward trace), goes back and
    // forward, selects what a node of the diagram holds.
    void Abre(const HistoricoBancada::Passo &passo);
    void Volta();
    void Avanca();
    void SelecionaNo(int no);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Monta();
    void Mostra(const HistoricoBancada::Passo &passo);
    void MostraRecolhimento(std::shared_ptr<const ResultadoRecolhimento> resultado);
    void MostraOrigens(const QString &etiqueta, qint64 ordem);
    void Rastreabilidade(const QString &etiqueta, qint64 ordem);
    void Filtra();
    void AtualizaSelecao();
    void AtualizaPasso();
    void Procura();
    QString EtiquetaAtual() const;
    qint64 OrdemAtual() const;
    void GuardaDivisoes() const;
    void RestauraDivisoes();

    std::shared_ptr<const ResultadoRecolhimento> m_resultado;
    // The recalls opened (the first and each forward trace from an order), by step key.
    std::map<QString, std::shared_ptr<const ResultadoRecolhimento>> m_recolhimentos;
    // Owned by the form (replaced when another recall is shown).
    ModeloCaixasRecolhimento *m_caixas = nullptr;
    ModeloTotaisRecolhimento *m_status = nullptr;
    ModeloTotaisRecolhimento *m_clientes = nullptr;
    std::shared_ptr<const DiagramaRecolhimento> m_diagrama;
    HistoricoBancada m_historico;
    bool m_navegando = false;
};
