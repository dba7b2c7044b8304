/*
 * Collects the filters of the produced-item traceability report (company, box label, production
 * order, product, production date), keeps them consistent by locking the fields that the current
 * filter mode excludes, and runs the report. The constructor creates the data sets and the layout,
 * then builds the filter grid and binds the report's band events. Every field's exit handler ends
 * in HabilitaFiltros, which reopens all four fields and locks again those that the mode read from
 * Filtro() excludes. B_VisualizaClick validates the filter, binds the parameters through DataSets,
 * opens Q_Relatorio, fits the layout to label or production rows and passes the report to Saida
 * for file, printer or screen. While the report prints, band BeforePrint handlers open the summary
 * and level-2 data sets.
 */
#include "reports/traceability/TF_RRastreabilidadeItemProduzido.h"

#include "framework/TNumEdit.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/core/UserSettings.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppDBCalc.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppGroupFooterBand.h"
#include "platform/report/TppGroupHeaderBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppImage.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppRegion.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppShape.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TFocusMark.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TcxDateEdit.h"
#include "reports/traceability/RastreabilidadeSql.h"
#include "reports/traceability/TRastreabilidadeDataSets.h"
#include "reports/traceability/TRastreabilidadeLayout.h"
#include "session/DatabaseHelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QStyle>
#include <QTimer>

// Global handle to the form; being a QPointer, it reads as null once the form is destroyed.
QPointer<TF_RRastreabilidadeItemProduzido> F_RRastreabilidadeItemProduzido;

namespace {

// Captions beside the order and the product when that filter is off (order 0, product "0" or
// empty).
const QString Todas = QStringLiteral("<Todas>");
const QString Todos = QStringLiteral("<Todos>");
// Beside an order number the check did not find: never the description of
// the order shown before.
const QString OrdemNaoCadastrada = QStringLiteral("Ordem não cadastrada");
// Settings key written after each run and read by EscolheEmpresa when the session's company is not
// in the list.
const QString EmpresaKey = QStringLiteral("rastreabilidade/empresa");

// Closes a query when the scope ends, on every path.
struct FechaAoSair
{
    // Must not be null: the destructor closes it unconditionally.
    TQuery *query;
    ~FechaAoSair() { query->Close(); }
};

// A null field reads as 0, so a row without an order or process passes 0, which the summaries take
// as every process.
double Numero(const QVariant &value)
{
    return value.isNull() ? 0.0 : value.toDouble();
}

} // namespace

// Order matters: DataSets must exist before Layout, which takes a reference to it, and both before
// BuildFilter and BindReportEvents use their members.
TF_RRastreabilidadeItemProduzido::TF_RRastreabilidadeItemProduzido(QWidget *owner)
    : TF_Print_Form5(owner)
{
    setObjectName(QStringLiteral("F_RRastreabilidadeItemProduzido"));
    SetCaption(QStringLiteral("Rastreabilidade Item Produzido"));
    SetBorderStyle(TBorderStyle::bsSizeable);

    DataSets = new TRastreabilidadeDataSets(this);
    DataSets->setObjectName(QStringLiteral("DataSets"));
    Layout = new TRastreabilidadeLayout(*DataSets, this);
    ppRelatorio = Layout->ppRelatorio;
    MainTable = DataSets->Q_Relatorio();

    BuildFilter();
    BindReportEvents();

    // The print button runs the same handler; the sender tells them apart.
    B_Imprime->OnClick = [this](QObject *s) { B_VisualizaClick(s); };
}

TF_RRastreabilidadeItemProduzido::~TF_RRastreabilidadeItemProduzido() = default;

void TF_RRastreabilidadeItemProduzido::BuildFilter()
{
    // Column 0 holds captions, 1 the fields, 2 the lookup buttons and 3 the descriptions; rows 0
    // to 4 hold the five filters.
    auto *grid = new QGridLayout(ClientArea);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(8);

    auto caption = [&](const char *name, const char *text, int row) {
        auto *label = new TLabel(QString::fromLatin1(name), QString::fromUtf8(text), ClientArea);
        grid->addWidget(label, row, 0, Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    auto lookupButton = [&](const char *name, const char *hint) {
        auto *button = new TSpeedButton(QString::fromLatin1(name), ClientArea);
        button->setFixedSize(24, 22);
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        button->SetGlyph(style()->standardIcon(QStyle::SP_FileDialogContentsView));
        button->SetHint(QString::fromUtf8(hint));
        // Only an icon shows: a screen reader says the hint without its key.
        button->setAccessibleName(QString::fromUtf8(hint).section(QStringLiteral(" ("), 0, 0));
        return button;
    };
    auto description = [&](const char *name, const QString &text) {
        auto *label = new TLabel(QString::fromLatin1(name), text, ClientArea);
        SetFontBold(label, true);
        SetFontColor(label, clNavy());
        // No fixed width: the window grows so that a description shows whole.
        return label;
    };

    Label1 = caption("Label1", "Empresa", 0);
    cmbEmpresa = new TDBLookupComboBox(QStringLiteral("cmbEmpresa"), ClientArea);
    cmbEmpresa->SetListSource(DataSets->Q_Empresa());
    cmbEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    cmbEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    cmbEmpresa->setMinimumWidth(360);
    grid->addWidget(cmbEmpresa, 0, 1, 1, 3);

    Label2 = caption("Label2", "Etiqueta", 1);
    edtEtiqueta = new TEdit(QStringLiteral("edtEtiqueta"), ClientArea);
    edtEtiqueta->setFixedWidth(140);
    grid->addWidget(edtEtiqueta, 1, 1);

    Label3 = caption("Label3", "Ordem Produção", 2);
    edtOP = new TNumEdit(ClientArea);
    edtOP->setObjectName(QStringLiteral("edtOP"));
    edtOP->SetDecimals(0);
    edtOP->SetShowSeparator(false);
    edtOP->SetAlignment(Qt::AlignRight);
    // 0 means every order, which is why lblOP starts as Todas.
    edtOP->SetValue(0);
    edtOP->setFixedWidth(140);
    grid->addWidget(edtOP, 2, 1);
    btnOp = lookupButton("btnOp", "Pesquisar ordens de produção (F3)");
    grid->addWidget(btnOp, 2, 2);
    lblOP = description("lblOP", Todas);
    grid->addWidget(lblOP, 2, 3);

    Label4 = caption("Label4", "Produto", 3);
    edtProduto = new TEdit(QStringLiteral("edtProduto"), ClientArea);
    edtProduto->SetText(QStringLiteral("0"));
    edtProduto->setFixedWidth(140);
    grid->addWidget(edtProduto, 3, 1);
    btnProduto = lookupButton("btnProduto", "Pesquisar produtos (F3)");
    grid->addWidget(btnProduto, 3, 2);
    lblProduto = description("lblProduto", Todos);
    grid->addWidget(lblProduto, 3, 3);

    Label5 = caption("Label5", "Data Produção", 4);
    edtDataProducao = new TcxDateEdit(QStringLiteral("edtDataProducao"), ClientArea);
    edtDataProducao->setFrame(true);
    edtDataProducao->setFixedWidth(140);
    grid->addWidget(edtDataProducao, 4, 1);
    // The description column takes the spare width and the empty row 5 the spare height, so the
    // fields stay packed at the top.
    grid->setColumnStretch(3, 1);
    grid->setRowStretch(5, 1);

    // Each caption names its field (and gives it the focus by mnemonic).
    Label1->setBuddy(cmbEmpresa);
    Label2->setBuddy(edtEtiqueta);
    Label3->setBuddy(edtOP);
    Label4->setBuddy(edtProduto);
    Label5->setBuddy(edtDataProducao);

    // Tab follows the grid rows from the company down to the date.
    setTabOrder(cmbEmpresa, edtEtiqueta);
    setTabOrder(edtEtiqueta, edtOP);
    setTabOrder(edtOP, edtProduto);
    setTabOrder(edtProduto, edtDataProducao);

    // The field with the focus is marked, whatever the style draws.
    new TFocusMark(ClientArea);
    // The key is not consumed: locked fields that the new contents free are reopened first, then
    // the key does its usual move.
    OnKeyDown = [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Return || key == Qt::Key_Enter)
            AbreAntesDeSair();
    };

    // Each exit handler ends in HabilitaFiltros, so the locks follow the value just left.
    edtEtiqueta->OnExit = [this](QObject *s) { edtEtiquetaExit(s); };
    edtOP->OnExit = [this](QObject *s) { edtOPExit(s); };
    edtOP->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) { edtOPKeyDown(s, key, shift); };
    btnOp->OnClick = [this](QObject *s) { btnOpClick(s); };
    edtProduto->OnExit = [this](QObject *s) { edtProdutoExit(s); };
    edtProduto->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) {
        edtProdutoKeyDown(s, key, shift);
    };
    btnProduto->OnClick = [this](QObject *s) { btnProdutoClick(s); };
    edtDataProducao->OnExit = [this](QObject *s) { edtDataProducaoExit(s); };
}

void TF_RRastreabilidadeItemProduzido::BindReportEvents()
{
    // Without these bindings the logo, the summaries and the grey level-2 box are never filled.
    ppRelatorio->BeforePrint = [this] { ppRelatorioBeforePrint(); };
    Layout->ppGroupFooterBand3->BeforePrint = [this] { ppGroupFooterBand3BeforePrint(); };
    Layout->ppGroupHeaderBand4->BeforePrint = [this] { ppGroupHeaderBand4BeforePrint(); };
    Layout->ppGroupFooterBand4->BeforePrint = [this] { ppGroupFooterBand4BeforePrint(); };
}

TQuery *TF_RRastreabilidadeItemProduzido::Q_Empresa() const
{
    return DataSets->Q_Empresa();
}

TQuery *TF_RRastreabilidadeItemProduzido::Q_Relatorio() const
{
    return DataSets->Q_Relatorio();
}

// The fields are read on each call, so a call made after an edit already sees the new mode.
TFiltroRastreabilidade TF_RRastreabilidadeItemProduzido::Filtro() const
{
    TFiltroRastreabilidade filtro;
    filtro.etiqueta = edtEtiqueta->Text();
    filtro.ordem = edtOP->Value();
    filtro.produto = edtProduto->Text();
    filtro.data = edtDataProducao->Text();
    return filtro;
}

double TF_RRastreabilidadeItemProduzido::EmpresaSelecionada() const
{
    // Q_Empresa is the combo's list source; with the list closed or empty the company is 0.
    TQuery *empresas = DataSets->Q_Empresa();
    if (!empresas->Active() || empresas->IsEmpty())
        return 0;
    return empresas->FieldByName(QStringLiteral("CODIGO_EMPRESA")).AsFloat();
}

void TF_RRastreabilidadeItemProduzido::Aviso(const QString &texto, QWidget *campo)
{
    // With OnAviso set no dialog opens, so a batch run is not blocked.
    if (OnAviso)
        OnAviso(texto);
    else
        MessageDlg(texto, TMsgDlgType::mtWarning, mbOK);
    // After the focus change the warning may have come from.
    if (campo)
        QTimer::singleShot(0, campo, [campo] {
            if (campo->isEnabled() && campo->isVisible())
                campo->setFocus(Qt::OtherFocusReason);
        });
    // Every warning ends here, whichever channel showed it.
    Abort();
}

QWidget *TF_RRastreabilidadeItemProduzido::CampoDoModo() const
{
    // The field focused after a run without rows: the one that sets the mode, or the label field
    // for the label and free modes.
    switch (Filtro().Modo()) {
    case TModoFiltro::Ordem: return edtOP;
    case TModoFiltro::Produto: return edtProduto;
    case TModoFiltro::Data: return edtDataProducao;
    case TModoFiltro::Etiqueta:
    case TModoFiltro::Livre: break;
    }
    return edtEtiqueta;
}

void TF_RRastreabilidadeItemProduzido::EscolheEmpresa()
{
    // The session's company is tried first; if the combo finds it, or the list is empty, nothing
    // more is done. Example: session company 3 absent, remembered 5 present: 5 is chosen and the
    // warning names 3 and company 5.
    const QVariant sessao = EmpresaAtual();
    cmbEmpresa->SetKeyValue(sessao);
    if (cmbEmpresa->currentIndex() >= 0 || cmbEmpresa->count() == 0)
        return;
    const QVariant lembrada = OpenUserSettings()->value(EmpresaKey);
    if (!lembrada.isNull())
        cmbEmpresa->SetKeyValue(lembrada);
    if (cmbEmpresa->currentIndex() < 0)
        cmbEmpresa->SetKeyValue(cmbEmpresa->itemData(0));
    const QString texto = QStringLiteral("A empresa %1 da sessão não está entre as empresas que este usuário pode "
                                         "consultar. O relatório será da empresa %2.")
                              .arg(sessao.toString(), cmbEmpresa->currentText());
    if (OnAviso)
        OnAviso(texto);
    else
        QTimer::singleShot(0, this, [texto] { MessageDlg(texto, TMsgDlgType::mtWarning, mbOK); });
}

// ---------------------------------------------------------------------------
// Filter

void TF_RRastreabilidadeItemProduzido::FormShow(QObject *Sender)
{
    TF_Print_Form5::FormShow(Sender);
    // Reopened on each show so the list holds the companies the user may consult now; it must be
    // open before EscolheEmpresa can find a key.
    TQuery *empresas = DataSets->Q_Empresa();
    empresas->Close();
    empresas->Open();
    EscolheEmpresa();
    LimpaData();
    HabilitaFiltros();
}

void TF_RRastreabilidadeItemProduzido::LimpaData()
{
    edtDataProducao->Clear();
}

// Open: writable (the date edit: enabled) on the window colour, its lookup
// button enabled. Locked: read-only (the date edit: disabled) on the button
// face colour, its lookup button disabled.
void TF_RRastreabilidadeItemProduzido::Abre(QWidget *field, QWidget *button)
{
    // The date edit is switched by enabling, not read-only, even where it would pass as a line
    // edit.
    if (auto *edit = qobject_cast<QLineEdit *>(field); edit && field != edtDataProducao)
        edit->setReadOnly(false);
    else
        field->setEnabled(true);
    // Undoes the NoFocus set by Trava so Tab reaches the field again.
    field->setFocusPolicy(Qt::StrongFocus);
    SetColor(field, clWindow());
    if (button)
        button->setEnabled(true);
}

void TF_RRastreabilidadeItemProduzido::Trava(QWidget *field, QWidget *button)
{
    if (auto *edit = qobject_cast<QLineEdit *>(field); edit && field != edtDataProducao)
        edit->setReadOnly(true);
    else
        field->setEnabled(false);
    // Tab and Enter pass a locked field by.
    field->setFocusPolicy(Qt::NoFocus);
    SetColor(field, clBtnFace());
    if (button)
        button->setEnabled(false);
}

void TF_RRastreabilidadeItemProduzido::HabilitaFiltros()
{
    // Everything is opened first, so the locks of a previous mode do not outlast it.
    Abre(edtOP, btnOp);
    Abre(edtProduto, btnProduto);
    Abre(edtDataProducao, nullptr);
    Abre(edtEtiqueta, nullptr);

    switch (Filtro().Modo()) {
    // A label selects one box: order and product are cleared and locked, the date locked but kept.
    case TModoFiltro::Etiqueta:
        edtOP->SetValue(0);
        Trava(edtOP, btnOp);
        edtProduto->SetText(QString());
        Trava(edtProduto, btnProduto);
        Trava(edtDataProducao, nullptr); // the date itself stays
        lblOP->SetCaption(Todas);
        lblProduto->SetCaption(Todos);
        break;
    // An order excludes the label and the date; the product stays open to narrow the order.
    case TModoFiltro::Ordem:
        edtEtiqueta->SetText(QString());
        Trava(edtEtiqueta, nullptr);
        LimpaData();
        Trava(edtDataProducao, nullptr);
        break;
    // A product locks the label and the order; only the order's caption is reset to Todas.
    case TModoFiltro::Produto:
        edtEtiqueta->SetText(QString());
        Trava(edtEtiqueta, nullptr);
        Trava(edtOP, btnOp);
        lblOP->SetCaption(Todas);
        break;
    // A date alone locks every other filter and clears them.
    case TModoFiltro::Data:
        edtOP->SetValue(0);
        Trava(edtOP, btnOp);
        lblOP->SetCaption(Todas);
        edtEtiqueta->SetText(QString());
        Trava(edtEtiqueta, nullptr);
        edtProduto->SetText(QString());
        Trava(edtProduto, btnProduto);
        break;
    case TModoFiltro::Livre:
        break;
    }
    // A field locked while it has the focus hands the focus on.
    QTimer::singleShot(0, this, [this] {
        QWidget *focused = QApplication::focusWidget();
        if (focused && focused->focusPolicy() == Qt::NoFocus && ClientArea->isAncestorOf(focused))
            SelectNext();
    });
}

// Tab or Enter in a filter field: the fields that the field's contents no
// longer lock are opened before the focus moves, so that the focus goes to
// the next of them (emptying the label and pressing Tab goes on to the
// order, not back to the company). Nothing is locked here: the exit
// handler that follows decides the mode, and may refuse the value.
void TF_RRastreabilidadeItemProduzido::AbreAntesDeSair()
{
    QWidget *focused = QApplication::focusWidget();
    // The focus is outside the filter area (on a button, say): nothing to do.
    if (!focused || !ClientArea->isAncestorOf(focused))
        return;
    const TModoFiltro modo = Filtro().Modo();
    const struct
    {
        QWidget *field;
        QWidget *button;
    } campos[] = {{edtEtiqueta, nullptr}, {edtOP, btnOp}, {edtProduto, btnProduto}, {edtDataProducao, nullptr}};
    for (const auto &campo : campos)
        if (campo.field->focusPolicy() == Qt::NoFocus && !TFiltroRastreabilidade::Trava(modo, CampoDe(campo.field)))
            Abre(campo.field, campo.button);
}

TCampoFiltro TF_RRastreabilidadeItemProduzido::CampoDe(const QWidget *field) const
{
    // Any other widget falls through to Data, so callers pass only the four filter fields.
    if (field == edtEtiqueta)
        return TCampoFiltro::Etiqueta;
    if (field == edtOP)
        return TCampoFiltro::Ordem;
    if (field == edtProduto)
        return TCampoFiltro::Produto;
    return TCampoFiltro::Data;
}

void TF_RRastreabilidadeItemProduzido::edtEtiquetaExit(QObject *)
{
    HabilitaFiltros();
}

void TF_RRastreabilidadeItemProduzido::edtDataProducaoExit(QObject *)
{
    HabilitaFiltros();
}

void TF_RRastreabilidadeItemProduzido::edtOPExit(QObject *)
{
    const double ordem = edtOP->Value();
    // A nonzero order is looked up within the selected company; not found shows
    // OrdemNaoCadastrada.
    if (ordem != 0) {
        // The order number is bound; the company goes into the condition as a number.
        const QVariant descricao = BuscaValorCampo(
            QStringLiteral("ORVEX_PCP.TABELA_PCP T"), QStringLiteral("DESCRICAO"), QStringLiteral("ID_TABELA_PCP"),
            TFiltroRastreabilidade::CondicaoOrdemDaEmpresa(EmpresaSelecionada()), ordem);
        lblOP->SetCaption(descricao.isNull() ? OrdemNaoCadastrada : descricao.toString());
    } else {
        lblOP->SetCaption(Todas);
    }
    HabilitaFiltros();
}

void TF_RRastreabilidadeItemProduzido::edtProdutoExit(QObject *)
{
    // Both an empty field and "0" mean every product.
    const QString produto = edtProduto->Text().trimmed();
    if (produto.isEmpty() || produto == QLatin1String("0")) {
        lblProduto->SetCaption(Todos);
    } else {
        // The typed code is bound; the order reaches the condition only as a
        // whole number taken from the numeric field.
        const QVariant descricao = BuscaValorCampo(
            QStringLiteral("ORVEX_VEN.PRODUTO PR"), QStringLiteral("DESCRICAO"), QStringLiteral("PR.CODIGO_PRODUTO"),
            TFiltroRastreabilidade::CondicaoProdutoDaOrdem(edtOP->Value()), edtProduto->Text());
        // Unknown code: the field reverts to "0" (every product) and the warning sends the focus
        // back to it.
        if (descricao.isNull()) {
            lblProduto->SetCaption(Todos);
            edtProduto->SetText(QStringLiteral("0"));
            Aviso(QStringLiteral("Produto não cadastrado no Sistema!"), edtProduto);
        }
        lblProduto->SetCaption(descricao.toString());
    }
    HabilitaFiltros();
}

void TF_RRastreabilidadeItemProduzido::edtOPKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // F3 opens the search only while the field is writable; Trava makes it read-only.
    if (Key == Qt::Key_F3 && !edtOP->ReadOnly())
        btnOpClick(edtOP);
}

void TF_RRastreabilidadeItemProduzido::edtProdutoKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F3 && !edtProduto->ReadOnly())
        btnProdutoClick(edtProduto);
}

QVariant TF_RRastreabilidadeItemProduzido::Pesquisa(const QString &sql)
{
    // Key in column 1, searching the description (column 2) with "Contendo".
    if (!F_PesquisaGlobal5)
        throw Exception(QStringLiteral("A janela de pesquisa não está disponível."));
    // Returns a null value when nothing is picked; both callers then leave the field unchanged.
    return F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString());
}

void TF_RRastreabilidadeItemProduzido::btnOpClick(QObject *)
{
    // The field that had the focus runs its exit check first.
    SetActiveControl(edtOP);
    const QVariant ordem = Pesquisa(TFiltroRastreabilidade::SqlPesquisaOrdens(EmpresaSelecionada()));
    if (ordem.isNull())
        return;
    // A picked order takes the same path as a typed one: description, then locks.
    edtOP->SetValue(ordem.toDouble());
    edtOPExit(edtOP);
}

void TF_RRastreabilidadeItemProduzido::btnProdutoClick(QObject *)
{
    // The product search is built with the current order number.
    const QVariant produto = Pesquisa(TFiltroRastreabilidade::SqlPesquisaProdutos(edtOP->Value()));
    if (produto.isNull())
        return;
    edtProduto->SetText(produto.toString());
    edtProdutoExit(edtProduto);
}

// ---------------------------------------------------------------------------
// The run

void TF_RRastreabilidadeItemProduzido::B_VisualizaClick(QObject *Sender)
{
    // PreparaLayout shrinks the header in label mode; restoring the height first keeps repeated
    // runs from shrinking it again.
    Layout->ppHeaderBand1->SetHeightInches(TRastreabilidadeLayout::AlturaCabecalhoPolegadas);
    LimpaClausulaIn(1);
    DataSets->CopiaResumosParaNivel2();

    const TFiltroRastreabilidade filtro = Filtro();
    // The filter reports a missing production date; the focus goes to the date field.
    if (filtro.FaltaDataProducao())
        Aviso(QStringLiteral("Atenção! É Necessário informar a Data de Produção!"), edtDataProducao);
    // A run over the whole company can make thousands of pages: on screen
    // the user says first whether that is meant (a batch run asks nothing).
    if (filtro.EmpresaInteira() && !OnSaidaArquivo && !ConfirmaEmpresaInteira())
        Abort();

    // The date is bound only if the filter has one and the edit holds a valid date, at midnight;
    // otherwise a null QDateTime goes in.
    const QDateTime data = filtro.TemData() && edtDataProducao->Date().isValid()
                               ? QDateTime(edtDataProducao->Date(), QTime(0, 0))
                               : QDateTime();
    DataSets->ParametrizaRelatorio(EmpresaSelecionada(), filtro.ordem, data, filtro.etiqueta, filtro.produto);
    TQuery *relatorio = DataSets->Q_Relatorio();
    relatorio->Open();
    // No rows: the query is closed and the focus goes to the field that set the mode.
    if (relatorio->IsEmpty()) {
        relatorio->Close();
        Aviso(QStringLiteral("Atenção! Não foi localizado dados para a impressão do Relatório!"), CampoDoModo());
    }

    const bool porEtiqueta = filtro.TemEtiqueta();
    ppRelatorio->PrinterSetup().DocumentName = filtro.NomeDocumento();
    // Remembered for EscolheEmpresa on the next show.
    OpenUserSettings()->setValue(EmpresaKey, EmpresaSelecionada());
    PreparaLayout(porEtiqueta);
    if (porEtiqueta)
        Layout->ppSituacao->SetCaption(DataSets->AbreStatus(filtro.etiqueta));
    Layout->ppLblUsuario->SetCaption(UsuarioBanco());

    Saida(Sender);
}

bool TF_RRastreabilidadeItemProduzido::ConfirmaEmpresaInteira()
{
    // A separate COUNT query on Data_Base, cheaper than the main rows, sizes the run before
    // asking.
    TQuery itens;
    itens.SetDatabaseName(QStringLiteral("Data_Base"));
    itens.SQL().SetText(RastreabilidadeSql::ItensDaEmpresa());
    itens.ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(EmpresaSelecionada());
    itens.Open();
    const qint64 paginas = TFiltroRastreabilidade::PaginasEstimadas(qint64(itens.Fields(0).AsFloat()));
    // True only when the user answers Yes.
    return MessageDlg(TFiltroRastreabilidade::PerguntaEmpresaInteira(paginas), TMsgDlgType::mtConfirmation,
                      mbYesNo) == mrYes;
}

void TF_RRastreabilidadeItemProduzido::PreparaLayout(bool porEtiqueta)
{
    TRastreabilidadeLayout &l = *Layout;
    // Totals add up production rows, so they are hidden for a single box.
    for (TppComponent *total : std::initializer_list<TppComponent *>{l.ppLine5, l.ppLabel87, l.ppDBCalc1,
                                                                      l.ppDBCalc2})
        total->SetVisible(!porEtiqueta);
    // Both regions start at the top, so whichever is visible opens the detail band, which is then
    // sized to it.
    l.regiaoPorProducao->SetTop(0);
    l.regiaoEtiqueta->SetTop(0);

    l.regiaoPorProducao->SetVisible(!porEtiqueta);
    l.regiaoEtiqueta->SetVisible(porEtiqueta);
    l.regiaoHistoricoMovimentacao->SetVisible(porEtiqueta);
    l.ppGroupHeaderBand1->SetVisible(!porEtiqueta);
    l.regiaoCabecalho->SetVisible(!porEtiqueta);
    if (porEtiqueta) {
        // The header loses the height of the hidden heading region.
        l.ppHeaderBand1->SetHeight(l.ppHeaderBand1->Height() - l.regiaoCabecalho->Height());
        l.ppDetailBand1->SetHeight(l.regiaoEtiqueta->Height());
    } else {
        l.ppDetailBand1->SetHeight(l.regiaoPorProducao->Height());
    }
}

void TF_RRastreabilidadeItemProduzido::Saida(QObject *Sender)
{
    TQuery *relatorio = DataSets->Q_Relatorio();
    // Batch output: the report goes to OnSaidaArquivo and the query is closed afterwards, even if
    // the callback throws.
    if (OnSaidaArquivo) {
        FechaAoSair fecha{relatorio};
        OnSaidaArquivo(*ppRelatorio);
        return;
    }
    // Printing leaves the query open; the screen preview closes it once Preview returns.
    if (Sender == B_Imprime) {
        // Q_Relatorio stays open after printing, until the next run.
        ppRelatorio->SetDeviceType(QStringLiteral("printer"));
        ppRelatorio->Print();
        return;
    }
    ppRelatorio->SetDeviceType(QStringLiteral("Screen"));
    FechaAoSair fecha{relatorio};
    Preview(Sender, ppRelatorio);
}

// ---------------------------------------------------------------------------
// Report events

void TF_RRastreabilidadeItemProduzido::ppRelatorioBeforePrint()
{
    TppImage *logo = Layout->ppImage;
    // Tag is the loaded flag: 0 not yet tried, 1 tried.
    if (!logo->Visible() || logo->Tag() != 0)
        return;
    // Loaded once for the life of the form; a logo that cannot be read is
    // left out without a word.
    logo->SetTag(1);
    try {
        if (const std::optional<QImage> picture = LogotipoEmpresa())
            logo->SetPicture(*picture);
    } catch (...) {
    }
}

void TF_RRastreabilidadeItemProduzido::ppGroupFooterBand3BeforePrint()
{
    // The summaries of the report open here; the movement history only when a label was given.
    DataSets->AbreResumosDoRelatorio();
    const QString etiqueta = edtEtiqueta->Text().trimmed();
    if (!etiqueta.isEmpty())
        DataSets->AbreMovimentoEtiqueta(etiqueta);
}

void TF_RRastreabilidadeItemProduzido::ppGroupHeaderBand4BeforePrint()
{
    // The grey box behind an origin order's number tells whether that order
    // has level-2 summaries. Its footer would only know once the group's lines
    // are laid out, so the group's last row is found here, ahead, and the
    // level-2 data sets are opened for it as the footer will open them.
    TQuery *sobras = DataSets->Q_ResumoSobras();
    // Finds the last row of the current group: from the current row (RecNo is 1-based), rows are
    // added while QUEBRA and QUEBRA_OP stay equal, fetching 64 more when the buffer runs out.
    // Example: RecNo 5 with rows 4 to 6 sharing both values and row 7 differing gives last 6.
    const int quebra = sobras->FieldByName(QStringLiteral("QUEBRA")).Index();
    const int quebraOp = sobras->FieldByName(QStringLiteral("QUEBRA_OP")).Index();
    const int row = sobras->RecNo() - 1;
    const QVariant grupo = sobras->Value(row, quebra);
    const QVariant origem = sobras->Value(row, quebraOp);
    int last = row;
    for (;;) {
        if (last + 1 >= sobras->FetchedCount() && !sobras->AllFetched())
            sobras->FetchMore(64);
        if (last + 1 >= sobras->FetchedCount())
            break;
        if (sobras->Value(last + 1, quebra) != grupo || sobras->Value(last + 1, quebraOp) != origem)
            break;
        ++last;
    }
    const int op = sobras->FieldByName(QStringLiteral("ID_TABELA_PCP")).Index();
    const int processo = sobras->FieldByName(QStringLiteral("ID_PROCESSO")).Index();
    // The level-2 data sets open for the order and process of that last row, as the footer will.
    DataSets->AbreResumosNivel2(Numero(sobras->Value(last, op)), Numero(sobras->Value(last, processo)));
    // The grey box shows only when the level-2 summaries have rows.
    Layout->ppShapeRetAba->SetVisible(DataSets->ResumosNivel2TemLinhas());
}

void TF_RRastreabilidadeItemProduzido::ppGroupFooterBand4BeforePrint()
{
    // The footer opens the summaries for the origin and sets the box again, so header and footer
    // agree.
    DataSets->AbreResumosNivel2DaOrigem();
    Layout->ppShapeRetAba->SetVisible(DataSets->ResumosNivel2TemLinhas());
}
