/*
 * Runs the classic lookup: a modal form whose grid shows a query the caller writes, with its
 * search pattern in the parameter WordSearch. FormShow binds the pattern of the cleared edit and
 * opens the query; a search rebinds the pattern from the edit and the radio buttons and reopens; a
 * title click rewrites the statement's ORDER BY through ClassicOrderBy, keeping the parameter
 * values. Open runs the dialog and, on OK with an active query, returns the field numbered
 * ResultField and keeps every field of the current row for GetResults. The menu items and the
 * grid's double click end in the button handlers.
 */
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/ClassicStatement.h"
#include "lookup/WaitCursor.h"
#include "platform/core/Exception.h"
#include "platform/db/TField.h"
#include "platform/db/TParams.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolBarStrip.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>
#include <optional>
#include <vector>

// QPointer becomes null by itself once the form it points to is destroyed.
QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

namespace {

TSpeedButton *newButton(const char *name, const char *caption, QWidget *parent)
{
    auto *button = new TSpeedButton(QString::fromLatin1(name), parent);
    button->SetCaption(QString::fromUtf8(caption));
    return button;
}

QRadioButton *newRadio(const char *name, const char *caption, const char *hint, QWidget *parent)
{
    auto *radio = new QRadioButton(QString::fromUtf8(caption), parent);
    radio->setObjectName(QString::fromLatin1(name));
    radio->setToolTip(QString::fromUtf8(hint));
    return radio;
}

// The parameters of a query with their values, to put back after the
// statement changes.
std::vector<TParam> SaveParams(TQuery &query)
{
    // Copies taken before the SQL text is reassigned, so that the values can be written back by
    // name afterwards.
    std::vector<TParam> saved;
    for (int i = 0; i < query.Params().Count(); ++i)
        saved.push_back(query.Params()[i]);
    return saved;
}

void RestoreParams(TQuery &query, const std::vector<TParam> &saved)
{
    // Only parameters whose names still exist after the change get their values back; the others
    // in the new statement keep whatever they hold.
    for (const TParam &param : saved)
        if (TParam *now = query.Params().FindParam(param.Name()))
            *now = param;
}

} // namespace

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner)
    : TForm(owner)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    SetCaption(QStringLiteral("Pesquisa "));
    SetPosition(TPosition::poScreenCenter);
    resize(600, 420);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new TToolBarStrip(this);
    ToolBar1 = Panel_ToolBar->ToolBar();
    B_OK = Panel_ToolBar->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = Panel_ToolBar->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    ToolButton1 = ToolBar1->AddDivider(QStringLiteral("ToolButton1"), 8);
    B_Tabela = Panel_ToolBar->AddButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->hide();
    layout->addWidget(Panel_ToolBar);

    Panel1 = new TPanel(QStringLiteral("Panel1"), this);
    // The search edit and its button on a row of their own, so that the
    // edit takes the free width; the search mode below them.
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(6, 4, 6, 4);
    panel->setSpacing(2);
    auto *searchRow = new QHBoxLayout;
    auto *modeRow = new QHBoxLayout;
    B_Pesquisa = newButton("B_Pesquisa", "&Pesquisar", Panel1);
    Label1 = new QLabel(QStringLiteral("Modo de Pesquisa:"), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    Word_Search = new TEdit(QStringLiteral("Word_Search"), Panel1);
    RadioButton1 = newRadio("RadioButton1", "Conteúdo",
                            "Considera o conteúdo do campo para executar a pesquisa", Panel1);
    RadioButton2 = newRadio("RadioButton2", "Iniciado por",
                            "Considera o início do campo para executar a pesquisa", Panel1);
    RadioButton3 = newRadio("RadioButton3", "Finalizado por",
                            "Considera o final do campo para executar a pesquisa", Panel1);
    // Conteúdo is the default, so Pattern puts percent signs on both sides of the word unless
    // another mode is chosen.
    RadioButton1->setChecked(true);
    searchRow->addWidget(Word_Search, 1);
    searchRow->addWidget(B_Pesquisa);
    modeRow->addWidget(Label1);
    modeRow->addWidget(RadioButton1);
    modeRow->addWidget(RadioButton2);
    modeRow->addWidget(RadioButton3);
    modeRow->addStretch(1);
    panel->addLayout(searchRow);
    panel->addLayout(modeRow);
    layout->addWidget(Panel1);

    DBGrid1 = new TDBGrid(QStringLiteral("DBGrid1"), this);
    layout->addWidget(DBGrid1, 1);
    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));
    DBGrid1->SetQuery(Query);

    PopupMenu1 = new TPopupMenu(QStringLiteral("PopupMenu1"), this);
    Pesquisar1 = PopupMenu1->Add(QStringLiteral("Pesquisar1"), QStringLiteral("&Pesquisar"),
                                 QKeySequence(Qt::Key_F3), [this](QObject *s) { Pesquisar1Click(s); });
    PopupMenu1->AddSeparator(QStringLiteral("N1"));
    OK1 = PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                          [this](QObject *s) { OK1Click(s); });
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                               QKeySequence(Qt::Key_Escape), [this](QObject *s) { Cancela1Click(s); });
    PopupMenu1->AttachTo(DBGrid1);
    PopupMenu2 = new TPopupMenu(QStringLiteral("PopupMenu2"), this);
    // Return is the shortcut of both OK1 and Pesquisar2; their menus are attached to different
    // widgets, the grid and the search panel.
    Pesquisar2 = PopupMenu2->Add(QStringLiteral("Pesquisar2"), QStringLiteral("&Localizar"),
                                 QKeySequence(Qt::Key_Return), [this](QObject *s) { Pesquisar2Click(s); });
    PopupMenu2->AttachTo(Panel1);

    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    B_Pesquisa->OnClick = [this](QObject *s) { B_PesquisaClick(s); };
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](const TColumn &c) { DBGrid1TitleClick(c); };
    OnShow = [this](QObject *s) { FormShow(s); };
}

QString TF_PesquisaGlobal::Pattern() const
{
    // RadioButton2 is tested first, and anything else means Conteúdo. Worked: the word " abc "
    // with RadioButton3 checked gives "%ABC".
    const TClassicMode mode = RadioButton2->isChecked()   ? TClassicMode::IniciadoPor
                              : RadioButton3->isChecked() ? TClassicMode::FinalizadoPor
                                                          : TClassicMode::Conteudo;
    return ClassicPattern(Word_Search->Text(), mode);
}

QVariant TF_PesquisaGlobal::Open()
{
    // The query is closed when the call ends, on every path.
    const std::unique_ptr<TQuery, void (*)(TQuery *)> closer(Query, [](TQuery *q) { q->Close(); });
    if (ShowModal() != mrOk)
        return QVariant();
    // A confirmed dialog whose query is not active returns an empty variant and clears Results, so
    // every GetResults call then yields an empty variant.
    if (!Query->Active()) {
        Results.clear();
        return QVariant();
    }
    // ResultField counts from 1: ResultField 2 reads Fields(1).
    const QVariant result = Query->Fields(ResultField - 1).AsVariant();
    Results.clear();
    // Results holds the row under the grid's cursor in field order, read before closer closes the
    // query.
    for (int i = 0; i < Query->FieldCount(); ++i)
        Results.append(Query->Fields(i).AsVariant());
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int index) const
{
    // Index 1 gives the first stored field; zero, negative numbers and numbers past the stored
    // count give an empty variant.
    return index >= 1 && index <= Results.size() ? Results.at(index - 1) : QVariant();
}

void TF_PesquisaGlobal::FormShow(QObject *)
{
    SetTabOrderByPlace(this);
    // The F3 search of the grid's menu is enabled only when the search panel shows.
    Pesquisar1->setEnabled(WordSearch);
    // Cleared on each show, so the word of an earlier use never carries over; in Conteúdo mode the
    // empty word binds "%%".
    Word_Search->clear();
    if (WordSearch) {
        Panel1->show();
        Word_Search->setFocus(Qt::OtherFocusReason);
        // Only with WordSearch set is the parameter bound here; otherwise the query opens with
        // whatever value the caller gave it.
        Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(Pattern());
    } else {
        Panel1->hide();
    }
    // Close before Open, so a query left open by an earlier call runs again with the new value.
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::B_OKClick(QObject *)
{
    SetModalResult(mrOk);
}

void TF_PesquisaGlobal::B_CancelaClick(QObject *)
{
    SetModalResult(mrCancel);
}

void TF_PesquisaGlobal::B_PesquisaClick(QObject *)
{
    // The pattern is the parameter's value, never statement text.
    Query->ParamByName(QStringLiteral("WordSearch")).SetAsString(Pattern());
    Query->Close();
    Query->Open();
}

void TF_PesquisaGlobal::DBGrid1DblClick(QObject *)
{
    // Goes through B_OK, so a double click ends the dialog with mrOk just as the button does.
    B_OK->Click();
}

void TF_PesquisaGlobal::DBGrid1TitleClick(const TColumn &Column)
{
    OrdenaPorColuna(DBGrid1, Column);
}

void TF_PesquisaGlobal::OK1Click(QObject *)
{
    B_OK->Click();
}

void TF_PesquisaGlobal::Cancela1Click(QObject *)
{
    B_Cancela->Click();
}

void TF_PesquisaGlobal::Pesquisar1Click(QObject *)
{
    B_Pesquisa->Click();
}

void TF_PesquisaGlobal::Pesquisar2Click(QObject *)
{
    B_Pesquisa->Click();
    // Unlike Pesquisar1, this also moves the focus from the search panel to the grid.
    DBGrid1->setFocus(Qt::OtherFocusReason);
}

void TF_PesquisaGlobal::OrdenaPorColuna(TDBGrid *Grid, const TColumn &Column)
{
    // Nothing changes when the grid or its query is missing or the column has no field name.
    TQuery *query = Grid ? Grid->Query() : nullptr;
    const QString fieldName = Column.FieldName();
    if (!query || fieldName.isEmpty())
        return;
    // Held in an optional so that the wait cursor can be dropped before the error message appears;
    // otherwise it lasts until return.
    std::optional<WaitCursor> wait(std::in_place);
    const QStringList previous = query->SQL().Lines();
    const std::vector<TParam> params = SaveParams(*query);
    // The whole statement becomes one line. Worked: a first click on column X orders by "X" ASC; a
    // second click finds " order by "X" ASC" in the text and orders DESC; a third finds no ASC and
    // a different ORDER BY part, so ASC again.
    query->SQL().Assign(QStringList{ClassicOrderBy(query->SQL().Text(), fieldName)});
    RestoreParams(*query, params);
    try {
        query->Close();
        query->Open();
    } catch (const Exception &) {
        wait.reset();
        MessageDlg(QStringLiteral("Erro no filtro!"), TMsgDlgType::mtError, mbOK);
        // The saved lines go back and the saved values are written again, since the reassigned
        // text holds the parameters anew.
        query->SQL().Assign(previous);
        RestoreParams(*query, params);
        // An error from the restored statement is swallowed, so a title click never lets an
        // Exception out of this method.
        try {
            query->Close();
            query->Open();
        } catch (const Exception &) {
            // The statement as it was before the click; its own errors were
            // reported when it last ran.
        }
    }
}
