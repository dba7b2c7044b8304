/*
 * Adds the consultation form's search, detail, print and chart buttons to the tool bar it
 * inherits, and handles two actions. The search button only takes the focus off the current
 * control. A title click has the statement rewritten by ApplyTitleOrder and opens the grid's query
 * again.
 */
#include "framework/TF_Consult_Form5.h"
#include "framework/StatementMarkers.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolBarStrip.h"

#include <QApplication>

namespace {

// The hourglass for the life of the object.
struct WaitCursor
{
    // The constructor pushes the wait cursor and the destructor pops it, so every way out of
    // CliqueTitulo restores the cursor, including the early return and an Open that throws.
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent)
    : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    SetCaption(QStringLiteral("F_Consult_Form5"));
    SetBorderIcons(true, true);
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));

    ToolButton1 = ToolBar1->AddDivider(QStringLiteral("ToolButton1"), 8);
    B_Localiza = Panel_ToolBar->AddButton("B_Localiza", "&Localizar", "Localiza um registro");
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };
    b_detalhe = Panel_ToolBar->AddButton("b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = Panel_ToolBar->AddButton("b_imprime", "&Imprime", "Imprimir os dados da consulta");
    b_grafico = Panel_ToolBar->AddButton("b_grafico", "&Gráfico", "Exibir o gráfico da consulta");
    b_grafico->hide();
}

TF_Consult_Form5::~TF_Consult_Form5() = default;

void TF_Consult_Form5::B_LocalizaClick(QObject *)
{
    SetActiveControl(nullptr);
}

void TF_Consult_Form5::CliqueTitulo(const TColumn &Column)
{
    WaitCursor wait;
    const QString fieldName = Column.FieldName();
    TQuery *query = Column.Grid ? Column.Grid->Query() : nullptr;
    // A column without a grid, a grid without a query, or a column without a field name leaves the
    // statement unchanged.
    if (!query || fieldName.isEmpty())
        return;
    ApplyTitleOrder(query->SQL(), fieldName);
    query->Open();
}
