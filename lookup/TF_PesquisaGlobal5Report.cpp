/*
 * Builds and runs the lookup dialog with row marks and an active/inactive filter. The constructor
 * lays out the situation boxes on Panel5, an eleven-column mark grid bound to the shared Query,
 * and a panel of mark buttons. Open adapts the panels to parametrosPesquisa, opens the bare
 * statement, and binds result columns to grid columns and to the search list. It then shows the
 * dialog, and FormShow runs a first search that never accepts by itself. Each search rebuilds the
 * statement from parametrosPesquisa.Sql and appends the search line and the situation line.
 * BindColumns sets m_activeField and m_activeName, which the situation line and the red drawing of
 * inactive rows read.
 */
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "framework/StatementMarkers.h"
#include "lookup/TMarkGrid.h"
#include "lookup/WaitCursor.h"
#include "platform/core/Exception.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/db/Variants.h"
#include "platform/ui/TEventGuard.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

namespace {

// Grid columns: the marks, nine data columns, the active flag.
constexpr int kMarkColumn = 0;
// kActiveColumn is 1 + 9, the grid column just after the last data column.
constexpr int kFirstDataColumn = 1;
constexpr int kDataColumns = 9;
constexpr int kActiveColumn = 10;

// The caption is read as UTF-8 and the object name as Latin-1.
QCheckBox *newCheckBox(const char *name, const char *caption, QWidget *parent)
{
    auto *box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

TSpeedButton *newMarkButton(const char *name, const char *hint, QStyle::StandardPixmap picture,
                            QWidget *parent)
{
    auto *button = new TSpeedButton(QString::fromLatin1(name), parent);
    // The hints contain non-ASCII text such as "Seleção", so they are read as UTF-8.
    button->SetHint(QString::fromUtf8(hint));
    button->SetGlyph(parent->style()->standardIcon(picture));
    button->setFixedSize(32, 26);
    return button;
}

} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *owner)
    : TLookupForm(owner, OperatorsIniciadoFirst(), TSearchPlacement::ToolBar)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    SetPosition(TPosition::poScreenCenter);
    B_Localiza = SearchButton();
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };

    pnlAtivo = new TPanel(QStringLiteral("pnlAtivo"), Panel5);
    auto *situations = new QHBoxLayout(pnlAtivo);
    situations->setContentsMargins(0, 0, 0, 0);
    chkAtivos = newCheckBox("chkAtivos", "Ativos", pnlAtivo);
    chkAtivos->setChecked(true);
    chkInativos = newCheckBox("chkInativos", "Inativos", pnlAtivo);
    situations->addWidget(chkAtivos);
    situations->addWidget(chkInativos);
    situations->addStretch(1);
    // Panel5's layout must be a QVBoxLayout, since the cast is not checked.
    static_cast<QVBoxLayout *>(Panel5->layout())->addWidget(pnlAtivo);
    // Only the user's clicks search; the show handler sets the boxes quietly.
    ConnectGuarded(chkAtivos, &QCheckBox::clicked, this, [this] { chkAtivosClick(chkAtivos); });
    ConnectGuarded(chkInativos, &QCheckBox::clicked, this, [this] { chkInativosClick(chkInativos); });

    cxGrid1 = new TMarkGrid(QStringLiteral("cxGrid1"), this);
    TMarkGridColumn mark;
    mark.Name = QStringLiteral("grdColunSelecionado");
    mark.CheckBox = true;
    cxGrid1->AddColumn(mark);
    for (int i = 0; i < kDataColumns; ++i) {
        TMarkGridColumn data;
        // i + 2 gives the names Column2 to Column10 for the nine data columns.
        data.Name = QStringLiteral("cxGrid1DBTableView1Column%1").arg(i + 2);
        data.HeaderAlignment = Qt::AlignCenter;
        data.MinWidth = i == 0 ? 50 : 0;
        cxGrid1->AddColumn(data);
    }
    TMarkGridColumn active;
    active.Name = QStringLiteral("grdAtivo");
    active.Visible = false;
    cxGrid1->AddColumn(active);
    cxGrid1->SetQuery(Query);
    PopupMenu1->AttachTo(cxGrid1);
    // Stretch 1 gives the grid all the height left over by the panels.
    ClientLayout()->addWidget(cxGrid1, 1);
    cxGrid1->OnDblClick = [this](QObject *s) { cxGrid1DBTableView1DblClick(s); };
    cxGrid1->OnCustomDrawCell = [this](TMarkDrawCellArgs &a) { cxGrid1DBTableView1CustomDrawCell(a); };

    pnlMultiplasSelecao = new TPanel(QStringLiteral("pnlMultiplasSelecao"), this);
    auto *marks = new QHBoxLayout(pnlMultiplasSelecao);
    marks->setContentsMargins(4, 2, 4, 2);
    b_SelecionarTodos = newMarkButton("b_SelecionarTodos", "Selecionar Todos",
                                      QStyle::SP_DialogApplyButton, pnlMultiplasSelecao);
    b_DesmarcarTodos = newMarkButton("b_DesmarcarTodos", "Desmarcar Todos",
                                     QStyle::SP_DialogResetButton, pnlMultiplasSelecao);
    b_InverterSelecao = newMarkButton("b_InverterSelecao", "Inverter Seleção",
                                      QStyle::SP_BrowserReload, pnlMultiplasSelecao);
    marks->addWidget(b_SelecionarTodos);
    marks->addWidget(b_DesmarcarTodos);
    marks->addWidget(b_InverterSelecao);
    marks->addStretch(1);
    ClientLayout()->addWidget(pnlMultiplasSelecao);
    b_SelecionarTodos->OnClick = [this](QObject *s) { b_SelecionarTodosClick(s); };
    b_DesmarcarTodos->OnClick = [this](QObject *s) { b_DesmarcarTodosClick(s); };
    b_InverterSelecao->OnClick = [this](QObject *s) { b_InverterSelecaoClick(s); };

    OnCreate = [this](QObject *s) { FormCreate(s); };
    OnShow = [this](QObject *s) { FormShow(s); };
    // The close action is ignored: FormCloseQuery only decides whether the parameters are reset.
    OnClose = [this](QObject *s, TCloseAction &) { FormCloseQuery(s); };
    setTabOrder(Word_Search, cxGrid1);
}

QWidget *TF_PesquisaGlobal5Report::GridControl() const
{
    return cxGrid1;
}

void TF_PesquisaGlobal5Report::InicializaParametros()
{
    // Restores every default, so the next call starts with an empty Sql, ResultField 1,
    // DefaultField 2 and DefaultOperator 3.
    parametrosPesquisa = TParametrosPesquisa();
}

void TF_PesquisaGlobal5Report::BuildStatement()
{
    // The statement always starts again from Sql, so search and situation lines from an earlier
    // search are dropped. The alias T names the wrapped result.
    WrapStatement(Query->SQL(), parametrosPesquisa.Sql, QStringLiteral("SELECT T.*  FROM ("),
                  QStringLiteral(") T "));
}

void TF_PesquisaGlobal5Report::MontaConsulta()
{
    BuildStatement();
    Query->Open();
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    // Whatever happens, the call ends with the parameters at their defaults
    // and the query closed.
    struct EndOfCall
    {
        // The destructor runs on a normal return and also when a refused statement or BindColumns
        // raises.
        TF_PesquisaGlobal5Report *form;
        ~EndOfCall()
        {
            form->InicializaParametros();
            form->Query->Close();
        }
    } endOfCall{this};

    TParametrosPesquisa &p = parametrosPesquisa;
    pnlMultiplasSelecao->setVisible(p.utilizaMultiplasSelecao);
    // The check is a case-insensitive substring match on the whole statement text.
    if (p.nomeCampoAtivo.isEmpty() && p.Sql.toUpper().contains(QLatin1String("ATIVO")))
        p.nomeCampoAtivo = QStringLiteral("ATIVO");
    // B_LocalizaClick reads this visibility to decide whether to add the situation line.
    pnlAtivo->setVisible(!p.nomeCampoAtivo.isEmpty());
    chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
    chkInativos->setVisible(!p.EscondeCheckAtivoInativo);

    // Opens the bare statement so that BindColumns can read the field names before the window is
    // shown. FormShow then searches again.
    MontaConsulta();
    SetSearchPanel(true);
    BindColumns();
    // The QVariant values count from 1 and the combo boxes from 0. A value that toInt cannot read
    // gives 0, which becomes -1.
    SelectItem(ComboBox1, p.DefaultField.toInt() - 1);
    SelectItem(ComboBox2, p.DefaultOperator.toInt() - 1);

    if (ShowModal() != mrOk)
        return std::nullopt;
    // The returned list is built before endOfCall is destroyed, so the query is still open while
    // Result reads it.
    return Result();
}

void TF_PesquisaGlobal5Report::BindColumns()
{
    const TParametrosPesquisa &p = parametrosPesquisa;
    const bool multi = p.utilizaMultiplasSelecao;
    // In multi-selection SEL fills grid column 0, so up to eleven fields fit. In single selection
    // up to ten fit: eleven fields there raise this message.
    const int count = Query->FieldCount();
    // Multi-selection: result column i in grid column i; otherwise in i + 1.
    if (count > (multi ? kActiveColumn + 1 : kActiveColumn))
        throw Exception(QStringLiteral("A consulta tem %1 colunas; a grade de pesquisa mostra no máximo "
                                       "dez, além da coluna SEL.")
                            .arg(count));

    // Unbinds every grid column first, so columns from a previous, wider call do not linger.
    ComboBox1->clear();
    for (int c = 0; c < cxGrid1->ColumnCount(); ++c) {
        cxGrid1->SetColumnField(c, -1);
        cxGrid1->SetColumnCaption(c, QString());
    }
    m_activeField = -1;
    m_activeName.clear();
    int markField = -1;
    for (int i = 0; i < count; ++i) {
        const QString name = Query->Fields(i).FieldName();
        ComboBox1->addItem(name);
        // The match ignores case. m_activeName keeps the result set's own spelling for
        // SituationLine.
        if (!p.nomeCampoAtivo.isEmpty() && name.toUpper() == p.nomeCampoAtivo.toUpper()) {
            m_activeField = i;
            m_activeName = name;
        }
        if (multi && name.toUpper() == QLatin1String("SEL"))
            markField = i;
        const int column = multi ? i : i + 1;
        cxGrid1->SetColumnField(column, i);
        cxGrid1->SetColumnCaption(column, name);
    }

    // With the active column removed ahead of SEL in the list, SEL's list index moves down by one
    // before it is removed in turn.
    if (m_activeField >= 0) {
        ComboBox1->removeItem(m_activeField);
        if (markField > m_activeField)
            --markField;
    }
    // For SEL, CODIGO, NOME, ATIVO: 4 - 1 - 1 = 2, so only grid columns 1 and 2 show, and ATIVO,
    // bound to grid column 3, stays hidden. The cap of 9 keeps the count within the data columns.
    const int dataColumns = qMin(kDataColumns, count - (markField >= 0 ? 1 : 0) - (m_activeField >= 0 ? 1 : 0));
    for (int i = 0; i < kDataColumns; ++i)
        cxGrid1->SetColumnVisible(kFirstDataColumn + i, i < dataColumns);
    cxGrid1->SetColumnVisible(kMarkColumn, multi);
    cxGrid1->SetColumnVisible(kActiveColumn, false);
    if (multi)
        cxGrid1->SetColumnCaption(kMarkColumn, QString());
    // The count is taken before SEL is removed from the list.
    cxGrid1->SetColumnAutoWidth(ComboBox1->count() <= 3);
    if (markField >= 0)
        ComboBox1->removeItem(markField);
}

void TF_PesquisaGlobal5Report::FormCreate(QObject *)
{
    InicializaParametros();
}

void TF_PesquisaGlobal5Report::FormShow(QObject *)
{
    Word_Search->setFocus(Qt::OtherFocusReason);
    Word_Search->selectAll();
    // setChecked emits no clicked signal, so resetting the boxes here starts no search of its own.
    chkInativos->setChecked(false);
    chkAtivos->setChecked(true);
    // The first search never accepts by itself, even when it finds one row.
    m_searchOnShow = true;
    // The flag goes back to false even when the search aborts or raises.
    const std::unique_ptr<bool, void (*)(bool *)> done(&m_searchOnShow, [](bool *b) { *b = false; });
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::FormCloseQuery(QObject *)
{
    // On OK the parameters are kept, because Result still reads utilizaMultiplasSelecao and
    // ResultField after the window closes.
    if (ModalResult() != mrOk)
        InicializaParametros();
}

QString TF_PesquisaGlobal5Report::SituationLine() const
{
    const bool active = chkAtivos->isChecked();
    const bool inactive = chkInativos->isChecked();
    // Both boxes checked means no filter at all. Both unchecked never reaches here, since
    // B_LocalizaClick aborts first.
    if (active && inactive)
        return QString();
    // The flag column as the result set names it; a name the result set
    // lacks is left for the database to refuse.
    const QString name = m_activeField >= 0 ? m_activeName : parametrosPesquisa.nomeCampoAtivo;
    // Only "Ativos" checked gives " AND <name> = 1 ", and only "Inativos" checked gives " AND
    // <name> = 0 ".
    return QStringLiteral(" AND ") + QuoteIdentifier(name) + (active ? QStringLiteral(" = 1 ") : QStringLiteral(" = 0 "));
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(QObject *)
{
    // isHidden reports the setVisible call from Open, whether or not the window is on screen yet.
    const bool situations = !pnlAtivo->isHidden();
    if (situations && !chkAtivos->isChecked() && !chkInativos->isChecked()) {
        MessageDlg(QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"),
                   TMsgDlgType::mtInformation, mbOK);
        // Abort stops the search here, leaving the current statement and rows as they were.
        Abort();
    }
    const QString column = SearchColumn();
    {
        WaitCursor wait;
        // Starting from a fresh statement means every search, and every click on a box, brings
        // back the statement's SEL values as marks.
        BuildStatement();
        PutSearchLine(column);
        if (situations)
            Query->SQL().Add(SituationLine());
        Query->Open();
    }
    // The first search, run from FormShow, never accepts a single row by itself. Later searches
    // may.
    CheckFoundRows(!m_searchOnShow);
}

void TF_PesquisaGlobal5Report::chkAtivosClick(QObject *)
{
    B_LocalizaClick(chkAtivos);
}

void TF_PesquisaGlobal5Report::chkInativosClick(QObject *)
{
    B_LocalizaClick(chkInativos);
}

void TF_PesquisaGlobal5Report::ChangeMarks(double (*change)(double))
{
    // Opens the query if it is closed, so there are rows to mark.
    if (!Query->Active())
        Query->Open();
    if (Query->IsEmpty())
        return;
    const int current = Query->RecNo();
    // Fetching every row first puts all of them into the grid model, so the change reaches rows
    // not yet scrolled into view.
    Query->FetchAll();
    TMarkGridModel *model = cxGrid1->Model();
    for (int row = 0; row < model->rowCount(); ++row)
        model->SetMark(row, change(model->Mark(row)));
    // Puts the current row back, since the fetch may have moved it.
    Query->SetRecNo(current);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(QObject *)
{
    ChangeMarks([](double) { return 1.0; });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(QObject *)
{
    ChangeMarks([](double) { return 0.0; });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(QObject *)
{
    // Any nonzero mark becomes 0, and 0 becomes 1.
    ChangeMarks([](double mark) { return mark != 0 ? 0.0 : 1.0; });
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(QObject *)
{
    // RecNo counts from 1 and model rows from 0, so the double-clicked row is marked and then
    // accepted along with the other marks.
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query->Active() && !Query->IsEmpty())
        cxGrid1->Model()->SetMark(Query->RecNo() - 1, 1);
    B_OK->Click();
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(TMarkDrawCellArgs &Args)
{
    if (Args.Selected) {
        Args.TextColor = Qt::white;
        Args.Background = QColor(10, 36, 106);
        return;
    }
    const bool inactive = m_activeField >= 0 && Query->Active()
                          && VarAsString(Query->Value(Args.Row, m_activeField)) != QLatin1String("1");
    Args.TextColor = inactive ? QColor(Qt::red) : QColor(Qt::black);
}

QStringList TF_PesquisaGlobal5Report::RowTexts(int row)
{
    QStringList texts;
    for (int i = 0; i < Query->FieldCount(); ++i)
        texts << (row < 0 ? QString() : VarAsString(Query->Value(row, i)));
    return texts;
}

QStringList TF_PesquisaGlobal5Report::Result()
{
    // A query left closed by a failed search has nothing to give.
    if (!Query->Active())
        return {};
    // In single selection the marks are ignored and the current row is returned.
    if (!parametrosPesquisa.utilizaMultiplasSelecao)
        return RowTexts(Query->IsEmpty() ? -1 : Query->RecNo() - 1);
    // All rows are fetched so the marks of rows never scrolled into view are counted too.
    Query->FetchAll();
    const int rows = Query->FetchedCount();
    if (rows == 1)
        return RowTexts(0);
    // ResultField counts from 0 over the result set, so 1 is the column right after SEL.
    const int field = Query->Fields(parametrosPesquisa.ResultField.toInt()).Index();
    QStringList keys;
    for (int row = 0; row < rows; ++row)
        if (cxGrid1->Model()->Marked(row))
            keys << VarAsString(Query->Value(row, field));
    // When no row is marked, an empty list is returned even though the dialog was accepted.
    return keys;
}
