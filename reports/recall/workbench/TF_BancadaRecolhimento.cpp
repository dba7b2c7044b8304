/*
 * Builds and drives the recall window: a header with history buttons, two totals grids, the
 * diagram, the box grid with its find field, and the origins tree, laid out in three nested
 * splitters. Every step the user opens goes through Abre into the history, and Mostra dispatches
 * it to a recall, a report preview or the origins tree. Recalls are cached by step description in
 * m_recolhimentos, so going back reuses a result instead of tracing again. Showing a recall
 * replaces the three models, rewires their selection signals, and defers building the diagram to
 * the event loop. Splitter sizes are saved to user settings on each move and when the window is
 * destroyed.
 */
#include "reports/recall/workbench/TF_BancadaRecolhimento.h"

#include "platform/core/Formats.h"
#include "framework/TNumEdit.h"
#include "platform/core/UserSettings.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TSpeedButton.h"
#include "reports/recall/TRastreioDireto.h"
#include "reports/recall/TRastreioOrigem.h"
#include "reports/recall/TRecolhimentoLayout.h"
#include "reports/recall/diagram/DiagramaRecolhimento.h"
#include "reports/recall/diagram/GrafoRecolhimento.h"
#include "reports/recall/workbench/ModeloCaixasRecolhimento.h"
#include "reports/recall/workbench/ModeloTotaisRecolhimento.h"
#include "reports/recall/workbench/SelecaoBancada.h"
#include "reports/recall/workbench/TVisaoDiagrama.h"
#include "reports/traceability/TF_RRastreabilidadeItemProduzido.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

using Passo = HistoricoBancada::Passo;

// Prefix of the settings keys, one subkey per splitter.
const QString ChaveDivisoes = QStringLiteral("recolhimento/bancada/divisoes");

QString Kg(qint64 gramas)
{
    // Grams are divided by 1000 and shown with three decimals and the unit, so 12345 grams give
    // 12.345 kg (separators as FormatFixed puts them).
    return FormatFixed(double(gramas) / 1000.0, 3, true) + QStringLiteral(" kg");
}

// Grids select whole rows, several at once, because the totals grids filter by every selected row
// and the box grid sums its selected rows.
QTableView *Grade(const char *nome, QWidget *parent)
{
    auto *grade = new QTableView(parent);
    grade->setObjectName(QString::fromLatin1(nome));
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grade->setTabKeyNavigation(false); // Tab goes to the next pane
    grade->setAlternatingRowColors(true);
    // The row height follows the font, six pixels taller than one line of text.
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    grade->horizontalHeader()->setHighlightSections(false);
    return grade;
}

std::vector<int> LinhasSelecionadas(const QTableView *grade)
{
    // Each selected row comes back once, since the grids select rows. With no selection model the
    // result is empty.
    std::vector<int> linhas;
    if (grade->selectionModel())
        for (const QModelIndex &i : grade->selectionModel()->selectedRows())
            linhas.push_back(i.row());
    return linhas;
}

bool Enter(const QKeyEvent *e)
{
    // The main Return key and the keypad Enter count alike.
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
}

// The origins as tree items; an order's item keeps its number.
void Itens(const TRastreioOrigem::NoArvore &no, QTreeWidgetItem *item)
{
    // Recursive: each origin becomes a child item of its parent's item. A weight of zero or less
    // leaves the weight column blank.
    item->setText(0, no.descricao);
    item->setText(1, no.peso > 0 ? FormatFixed(no.peso, 3, true) : QString());
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    if (no.tipo == QLatin1String("ordem"))
        item->setData(0, Qt::UserRole, no.chave.toLongLong());
    for (const TRastreioOrigem::NoArvore &filho : no.origens)
        Itens(filho, new QTreeWidgetItem(item));
}

} // namespace

// Widgets are built and saved sizes restored before the first show. The initial result is cached
// under the start step's description, so Mostra finds it there instead of tracing again.
TF_BancadaRecolhimento::TF_BancadaRecolhimento(QWidget *owner, std::shared_ptr<const ResultadoRecolhimento> resultado)
    : TForm(owner)
{
    setObjectName(QStringLiteral("F_BancadaRecolhimento"));
    SetCaption(QStringLiteral("Recolhimento - Bancada"));
    resize(1360, 860);
    Monta();
    RestauraDivisoes();
    const Passo inicio{Passo::Tipo::Recolhimento, resultado->inicio.Descricao()};
    m_recolhimentos[inicio.Descricao()] = resultado;
    m_historico.Abre(inicio);
    Mostra(inicio);
}

TF_BancadaRecolhimento::~TF_BancadaRecolhimento()
{
    // Saves the splitter sizes once more as the window goes away.
    GuardaDivisoes();
}

void TF_BancadaRecolhimento::Monta()
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    auto *topo = new QHBoxLayout;
    btnVoltar = new QToolButton(this);
    btnVoltar->setObjectName(QStringLiteral("btnVoltar"));
    btnVoltar->setArrowType(Qt::LeftArrow);
    btnVoltar->setToolTip(QStringLiteral("Voltar (Alt+Esquerda)"));
    btnVoltar->setFocusPolicy(Qt::NoFocus);
    btnAvancar = new QToolButton(this);
    btnAvancar->setObjectName(QStringLiteral("btnAvancar"));
    btnAvancar->setArrowType(Qt::RightArrow);
    btnAvancar->setToolTip(QStringLiteral("Avançar (Alt+Direita)"));
    btnAvancar->setFocusPolicy(Qt::NoFocus);
    lblIdentidade = new TLabel(QStringLiteral("lblIdentidade"), QString(), this);
    lblIdentidade->setWordWrap(true);
    QFont negrito = lblIdentidade->font();
    negrito.setBold(true);
    lblIdentidade->setFont(negrito);
    lblPasso = new TLabel(QStringLiteral("lblPasso"), QString(), this);
    topo->addWidget(btnVoltar);
    topo->addWidget(btnAvancar);
    topo->addWidget(lblIdentidade, 1);
    topo->addWidget(lblPasso);
    layout->addLayout(topo);

    splVertical = new QSplitter(Qt::Vertical, this);
    splVertical->setObjectName(QStringLiteral("splVertical"));
    splSuperior = new QSplitter(Qt::Horizontal, splVertical);
    splSuperior->setObjectName(QStringLiteral("splSuperior"));
    grdStatus = Grade("grdStatus", splSuperior);
    grdClientes = Grade("grdClientes", splSuperior);
    vwDiagrama = new TVisaoDiagrama(splSuperior);
    splInferior = new QSplitter(Qt::Horizontal, splVertical);
    splInferior->setObjectName(QStringLiteral("splInferior"));
    auto *painelCaixas = new QWidget(splInferior);
    auto *caixas = new QVBoxLayout(painelCaixas);
    caixas->setContentsMargins(0, 0, 0, 0);
    grdCaixas = Grade("grdCaixas", painelCaixas);
    grdCaixas->setSortingEnabled(true);
    // No column is marked as sorted, so the list opens in its own order until a header is clicked.
    grdCaixas->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    edtProcura = new QLineEdit(painelCaixas);
    edtProcura->setObjectName(QStringLiteral("edtProcura"));
    edtProcura->setPlaceholderText(QStringLiteral("Procurar (Enter: próxima; Esc: fechar)"));
    // The find field stays hidden until the Find shortcut opens it.
    edtProcura->setVisible(false);
    lblSelecao = new TLabel(QStringLiteral("lblSelecao"), QString(), painelCaixas);
    caixas->addWidget(grdCaixas, 1);
    caixas->addWidget(edtProcura);
    caixas->addWidget(lblSelecao);
    trvOrigens = new QTreeWidget(splInferior);
    trvOrigens->setObjectName(QStringLiteral("trvOrigens"));
    trvOrigens->setHeaderLabels({QStringLiteral("Origens"), QStringLiteral("Peso (kg)")});
    trvOrigens->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    trvOrigens->header()->setStretchLastSection(false);
    // Sizes until the user sets his own (kept when the window closes).
    splSuperior->setSizes({290, 380, 690});
    splInferior->setSizes({930, 430});
    splVertical->setSizes({400, 440});
    layout->addWidget(splVertical, 1);
    for (QSplitter *divisao : {splVertical, splSuperior, splInferior})
        connect(divisao, &QSplitter::splitterMoved, this, [this] { GuardaDivisoes(); });

    // Tab moves pane to pane in this order. It can leave the grids because Grade turns off Tab
    // navigation inside them.
    setTabOrder(grdStatus, grdClientes);
    setTabOrder(grdClientes, grdCaixas);
    setTabOrder(grdCaixas, trvOrigens);
    // The filters see Enter and Esc before these widgets do.
    grdCaixas->installEventFilter(this);
    trvOrigens->installEventFilter(this);
    edtProcura->installEventFilter(this);

    connect(btnVoltar, &QToolButton::clicked, this, [this] { Guarded(this, [this] { Volta(); }); });
    connect(btnAvancar, &QToolButton::clicked, this, [this] { Guarded(this, [this] { Avanca(); }); });
    // A window-wide shortcut works whichever pane has focus. The action is copied into the
    // connection.
    auto atalho = [this](const QKeySequence &tecla, std::function<void()> acao) {
        auto *s = new QShortcut(tecla, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, [this, acao] { Guarded(this, acao); });
    };
    atalho(QKeySequence(Qt::ALT | Qt::Key_Left), [this] { Volta(); });
    atalho(QKeySequence(Qt::ALT | Qt::Key_Right), [this] { Avanca(); });
    atalho(QKeySequence::Find, [this] {
        // Selecting the old text lets new typing replace it.
        edtProcura->setVisible(true);
        edtProcura->setFocus();
        edtProcura->selectAll();
    });
    // F3 repeats the search with the field's current text, whether or not the field is visible.
    atalho(QKeySequence(Qt::Key_F3), [this] { Procura(); });
    vwDiagrama->OnNo = [this](int no) { SelecionaNo(no); };
    connect(trvOrigens, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        Guarded(this, [this, item] {
            const QVariant ordem = item->data(0, Qt::UserRole);
            // Items without an order number in UserRole open nothing.
            if (ordem.isValid())
                Abre({Passo::Tipo::RastreioOrdem, QString::number(ordem.toLongLong())});
        });
    });
}

void TF_BancadaRecolhimento::MostraRecolhimento(std::shared_ptr<const ResultadoRecolhimento> resultado)
{
    // Showing the same recall again keeps the current filters, selections and diagram untouched.
    if (m_resultado == resultado)
        return;
    m_resultado = std::move(resultado);
    const ResultadoRecolhimento &r = *m_resultado;
    // Who the start is, as the report and the dossier say it, under the totals.
    QStringList identidade;
    // The identity pairs are written as legend and value, joined by semicolons on a second line.
    for (const auto &[legenda, valor] : TRecolhimentoLayout::Identidade(r))
        identidade << legenda + QStringLiteral(" ") + valor;
    lblIdentidade->setText(QStringLiteral("%1 — caixas finais %2, %3; para clientes %4 caixas, %5; "
                                          "consumidas no caminho %6, %7\n%8")
                               .arg(r.inicio.Descricao())
                               .arg(r.totais.caixasFinais)
                               .arg(Kg(r.totais.gramasFinais))
                               .arg(r.totais.caixasExpedidas)
                               .arg(Kg(r.totais.gramasExpedidas))
                               .arg(r.totais.caixasConsumidas)
                               .arg(Kg(r.totais.gramasConsumidas))
                               .arg(identidade.join(QStringLiteral("; "))));
    // The new models are set on the grids before the old ones are deleted, so no view points at a
    // deleted model.
    auto *status = new ModeloTotaisRecolhimento(ModeloTotaisRecolhimento::Tipo::Status, r.totais.porStatus, this);
    auto *clientes = new ModeloTotaisRecolhimento(ModeloTotaisRecolhimento::Tipo::Cliente, r.totais.porCliente, this);
    auto *caixas = new ModeloCaixasRecolhimento(r.lista, 1, this);
    grdStatus->setModel(status);
    grdClientes->setModel(clientes);
    grdCaixas->setModel(caixas);
    delete m_status;
    delete m_clientes;
    delete m_caixas;
    m_status = status;
    m_clientes = clientes;
    m_caixas = caixas;
    grdStatus->resizeColumnsToContents();
    grdClientes->resizeColumnsToContents();
    grdCaixas->resizeColumnsToContents();
    // setModel gives each grid a new selection model, so the connections are made again for each
    // recall. The totals grids filter the list, and the box grid updates the selection totals.
    for (QTableView *grade : {grdStatus, grdClientes})
        connect(grade->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                [this] { Guarded(this, [this] { Filtra(); }); });
    connect(grdCaixas->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Guarded(this, [this] { AtualizaSelecao(); }); });
    // Whenever the box model resets, the totals label is rebuilt, so the "in the list" figures
    // follow it.
    connect(m_caixas, &QAbstractItemModel::modelReset, this, [this] { AtualizaSelecao(); });
    // The tree belongs to the previous recall's boxes.
    trvOrigens->clear();
    AtualizaSelecao();
    // The diagram reads the list once more and lays it out: after the
    // totals and the list are on screen.
    m_diagrama.reset();
    vwDiagrama->SetDiagrama(nullptr);
    // A zero timer runs after pending events, so the grids paint first. The captured result lets
    // the callback skip when another recall has been shown in the meantime.
    QTimer::singleShot(0, this, [this, desenhado = m_resultado] {
        Guarded(this, [this, desenhado] {
            if (m_resultado != desenhado)
                return;
            m_diagrama = std::make_shared<const DiagramaRecolhimento>(GrafoRecolhimento::De(*desenhado));
            vwDiagrama->SetDiagrama(m_diagrama);
        });
    });
}

void TF_BancadaRecolhimento::Filtra()
{
    // Before the first recall there is no model to filter.
    if (!m_caixas)
        return;
    QSet<int> status;
    // The totals model keeps its values as qint64, and statuses are narrowed back to int.
    for (const qint64 s : m_status->Valores(LinhasSelecionadas(grdStatus)))
        status.insert(int(s));
    // No order set is passed, so choosing rows in the tables drops any order filter set by a
    // diagram node.
    m_caixas->Filtra(status, m_clientes->Valores(LinhasSelecionadas(grdClientes)));
}

void TF_BancadaRecolhimento::SelecionaNo(int no)
{
    if (!m_diagrama)
        return;
    const SelecaoBancada s = SelecaoBancada::DoNo(m_diagrama->Grafo(), no);
    // The tables show what the node holds; the list follows them (and the order's boxes).
    const QSignalBlocker bs(grdStatus->selectionModel());
    const QSignalBlocker bc(grdClientes->selectionModel());
    grdStatus->clearSelection();
    grdClientes->clearSelection();
    auto seleciona = [](QTableView *grade, const ModeloTotaisRecolhimento *modelo, qint64 valor) {
        const int linha = modelo->LinhaDe(valor);
        if (linha >= 0)
            grade->selectionModel()->select(modelo->index(linha, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    };
    for (const int status : s.status)
        seleciona(grdStatus, m_status, status);
    for (const qint64 cliente : s.clientes)
        seleciona(grdClientes, m_clientes, cliente);
    // With the signals blocked the views do not learn of the new selection, so they are repainted
    // by hand.
    grdStatus->viewport()->update();
    grdClientes->viewport()->update();
    // For an order node the status and customer sets are empty and the order set holds that order,
    // so the list shows only that order's boxes.
    m_caixas->Filtra(s.status, s.clientes, s.ordens);
}

void TF_BancadaRecolhimento::AtualizaSelecao()
{
    if (!m_caixas)
        return;
    const ModeloCaixasRecolhimento::Totais lista = m_caixas->TotaisVisiveis();
    // Totals of the whole filtered list and of the selected rows only.
    const ModeloCaixasRecolhimento::Totais selecao = m_caixas->TotaisDe(LinhasSelecionadas(grdCaixas));
    lblSelecao->setText(QStringLiteral("Selecionadas: %1 caixas, %2 — na lista: %3 caixas, %4")
                            .arg(selecao.caixas)
                            .arg(Kg(selecao.gramas))
                            .arg(lista.caixas)
                            .arg(Kg(lista.gramas)));
}

void TF_BancadaRecolhimento::AtualizaPasso()
{
    btnVoltar->setEnabled(m_historico.PodeVoltar());
    btnAvancar->setEnabled(m_historico.PodeAvancar());
    // Shows the step and where it stands, so the second of three steps reads "(2/3)".
    lblPasso->setText(QStringLiteral("%1 (%2/%3)")
                          .arg(m_historico.Atual().Descricao())
                          .arg(m_historico.Posicao() + 1)
                          .arg(m_historico.Tamanho()));
}

void TF_BancadaRecolhimento::Mostra(const Passo &passo)
{
    // The header and buttons reflect the history before the step is shown.
    AtualizaPasso();
    switch (passo.tipo) {
    case Passo::Tipo::Recolhimento:
    case Passo::Tipo::DiretoOrdem: {
        // Steps are keyed by description, and a missing entry is created empty here, then filled.
        auto &r = m_recolhimentos[passo.Descricao()];
        if (!r) {
            // A forward trace copies the start of the recall under the map's first key, switches
            // it to an order, and traces from the step's order number. The result is cached for
            // back and forward.
            InicioRecolhimento inicio = m_recolhimentos.begin()->second->inicio;
            inicio.tipo = InicioRecolhimento::Tipo::Ordem;
            inicio.numero = passo.chave.toDouble();
            inicio.texto.clear();
            r = std::make_shared<const ResultadoRecolhimento>(TRastreioDireto::Executa(inicio));
        }
        MostraRecolhimento(r);
        break;
    }
    // Label and order traces open the report preview, while origins fill the tree.
    case Passo::Tipo::EtiquetaCaixa: Rastreabilidade(passo.chave, 0); break;
    case Passo::Tipo::RastreioOrdem: Rastreabilidade(QString(), passo.chave.toLongLong()); break;
    case Passo::Tipo::OrigensCaixa: MostraOrigens(passo.chave, 0); break;
    case Passo::Tipo::OrigensOrdem: MostraOrigens(QString(), passo.chave.toLongLong()); break;
    }
}

void TF_BancadaRecolhimento::MostraOrigens(const QString &etiqueta, qint64 ordem)
{
    // An empty label means the origins of the order.
    const TRastreioOrigem::Resultado r =
        etiqueta.isEmpty() ? TRastreioOrigem::DaOrdem(double(ordem)) : TRastreioOrigem::DaEtiqueta(etiqueta);
    trvOrigens->clear();
    auto *raiz = new QTreeWidgetItem(trvOrigens);
    Itens(r.arvore, raiz);
    // The root's text is replaced by the start the trace describes.
    raiz->setText(0, r.inicio);
    // The root and its children are expanded, and focus moves to the tree so Enter on an order
    // works at once.
    trvOrigens->expandToDepth(1);
    trvOrigens->setCurrentItem(raiz);
    trvOrigens->setFocus();
}

// The traceability report of a label or an order, in the module's preview.
void TF_BancadaRecolhimento::Rastreabilidade(const QString &etiqueta, qint64 ordem)
{
    // The report form is freed when this method returns, even when a handler throws.
    TF_RRastreabilidadeItemProduzido *form = Application()->CreateForm<TF_RRastreabilidadeItemProduzido>(nullptr);
    const std::unique_ptr<TF_RRastreabilidadeItemProduzido, void (*)(TF_RRastreabilidadeItemProduzido *)> guarda(
        form, [](TF_RRastreabilidadeItemProduzido *f) { f->Free(); });
    F_RRastreabilidadeItemProduzido = form;
    // Drives the form's handlers in the order a user would: show it, fill the label or order,
    // leave the field, press preview.
    form->FormShow(form);
    if (!etiqueta.isEmpty()) {
        form->edtEtiqueta->SetText(etiqueta);
        form->edtEtiquetaExit(form->edtEtiqueta);
    } else {
        form->edtOP->SetValue(double(ordem));
        form->edtOPExit(form->edtOP);
    }
    form->B_VisualizaClick(form->B_Visualiza);
}

void TF_BancadaRecolhimento::Abre(const Passo &passo)
{
    // The history records the step before it is shown, so the step label reflects it.
    m_historico.Abre(passo);
    Mostra(passo);
}

void TF_BancadaRecolhimento::Volta()
{
    // At the first step nothing happens, so Alt+Left there is harmless.
    if (m_historico.PodeVoltar())
        Mostra(m_historico.Volta());
}

void TF_BancadaRecolhimento::Avanca()
{
    if (m_historico.PodeAvancar())
        Mostra(m_historico.Avanca());
}

QString TF_BancadaRecolhimento::EtiquetaAtual() const
{
    const QModelIndex i = grdCaixas->currentIndex();
    // The row is a view row, mapped to its box by the model.
    return i.isValid() ? m_caixas->Caixa(i.row()).numeroCaixa : QString();
}

qint64 TF_BancadaRecolhimento::OrdemAtual() const
{
    const QTreeWidgetItem *item = trvOrigens->currentItem();
    // Gives zero with no current item or an item that is not an order, and the event filter then
    // opens nothing.
    return item ? item->data(0, Qt::UserRole).toLongLong() : 0;
}

void TF_BancadaRecolhimento::Procura()
{
    const QModelIndex atual = grdCaixas->currentIndex();
    // The search starts after the current row, or from the top with none, and wraps around. With
    // no match the cursor stays put.
    const int linha = m_caixas->Procura(edtProcura->text(), atual.isValid() ? atual.row() : -1);
    if (linha < 0)
        return;
    const QModelIndex i = m_caixas->index(linha, 0);
    grdCaixas->setCurrentIndex(i);
    grdCaixas->scrollTo(i);
}

bool TF_BancadaRecolhimento::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses are handled here, and all else goes on to TForm.
    if (event->type() != QEvent::KeyPress)
        return TForm::eventFilter(watched, event);
    const auto *e = static_cast<QKeyEvent *>(event);
    bool tratada = false;
    Guarded(this, [&] {
        const bool shift = e->modifiers() & Qt::ShiftModifier;
        // Enter jumps to the next match and keeps the field open. Esc hides it and returns focus
        // to the box grid.
        if (watched == edtProcura && (Enter(e) || e->key() == Qt::Key_Escape)) {
            tratada = true;
            if (Enter(e)) {
                Procura();
            } else {
                edtProcura->setVisible(false);
                grdCaixas->setFocus();
            }
        } else if (watched == grdCaixas && Enter(e)) {
            // Enter is consumed even when no row is current and nothing opens.
            tratada = true;
            const QString etiqueta = EtiquetaAtual();
            if (!etiqueta.isEmpty())
                Abre({shift ? Passo::Tipo::OrigensCaixa : Passo::Tipo::EtiquetaCaixa, etiqueta});
        } else if (watched == trvOrigens && Enter(e)) {
            tratada = true;
            const qint64 ordem = OrdemAtual();
            // Shift+Enter traces forward from the order, and plain Enter opens its traceability
            // report.
            if (ordem > 0)
                Abre({shift ? Passo::Tipo::DiretoOrdem : Passo::Tipo::RastreioOrdem, QString::number(ordem)});
        }
    });
    // Keys not handled here reach TForm's filter.
    return tratada || TForm::eventFilter(watched, event);
}

void TF_BancadaRecolhimento::GuardaDivisoes() const
{
    const std::unique_ptr<QSettings> s = OpenUserSettings();
    // Each splitter's state goes under its own subkey.
    s->setValue(ChaveDivisoes + QStringLiteral("/vertical"), splVertical->saveState());
    s->setValue(ChaveDivisoes + QStringLiteral("/superior"), splSuperior->saveState());
    s->setValue(ChaveDivisoes + QStringLiteral("/inferior"), splInferior->saveState());
}

void TF_BancadaRecolhimento::RestauraDivisoes()
{
    const std::unique_ptr<QSettings> s = OpenUserSettings();
    // A missing key gives an empty array, which restoreState rejects, so the sizes set in Monta
    // remain.
    splVertical->restoreState(s->value(ChaveDivisoes + QStringLiteral("/vertical")).toByteArray());
    splSuperior->restoreState(s->value(ChaveDivisoes + QStringLiteral("/superior")).toByteArray());
    splInferior->restoreState(s->value(ChaveDivisoes + QStringLiteral("/inferior")).toByteArray());
}
