#pragma once

#include "reports/recall/ResultadoRecolhimento.h"

#include <QObject>
#include <QStringList>

class TppDBCalc;
class TppGroup;
class TppLabel;
class TppMemPipeline;
class TppReport;
class TppStreamPipeline;
class TppSubReport;
class TsiLang;

// The page layout of the recall report, ppRelatorio: A4 landscape; a page
// header with the title, the start of the trace and the granularity line;
// a title band with the totals by status, by customer and the mass balance
// of the orders on the way (three sub-reports); the boxes grouped by status
// and customer, each group with its count and kg; the page footer.
//
// The boxes stream from the trace's list (sorted by status, customer and
// label; one row per box, the same columns the recall list exports); the
// three totals are small in-memory pipelines that Preenche() fills.
class TRecolhimentoLayout : public QObject
{
    Q_OBJECT
public:
    explicit TRecolhimentoLayout(QObject *parent = nullptr);
    ~TRecolhimentoLayout() override;

    // The columns of the recall list (the box pipeline and the exports).
    static const QStringList &Colunas();
    // The list's column titles, in the order of Colunas().
    static const QStringList &Titulos();
    // The row of one box, in the order of Colunas(); status and place in the
    // language given (1 Portuguese, 2 Spanish, 3 English).
    static QVector<QVariant> Linha(const CaixaRecolhimento &caixa, int idioma = 1);

    // The line under the header that says what feeds what.
    static QString Granularidade();

    // Fills the pipelines and the header from a trace; the boxes are read
    // from its list while the report is generated.
    void Preenche(const ResultadoRecolhimento &resultado);

    TppReport *ppRelatorio;
    TppStreamPipeline *ppCaixas;
    TppMemPipeline *ppStatus;
    TppMemPipeline *ppClientes;
    TppMemPipeline *ppBalanco;
    TppLabel *ppLblInicio;
    TppLabel *ppLblTotais;
    TppGroup *ppGrupoStatus;
    TppSubReport *ppSubStatus;
    TppSubReport *ppSubClientes;
    TppSubReport *ppSubBalanco;
    // The captions in the module's language (follows "siLangDispatcher_Main").
    TsiLang *siLang_Recolhimento;

private:
    void BuildPage();
    void BuildHeader();
    void BuildTotals();
    void BuildGroups();
    void BuildDetail();
    void BuildFooter();
};
