#pragma once

#include "reports/recall/Recolhimento.h"

#include <QObject>
#include <QStringList>

class TppDBCalc;
class TppGroup;
class TppLabel;
class TppMemPipeline;
class TppReport;
class TppSubReport;

// The page layout of the recall report, ppRelatorio: A4 landscape; a page
// header with the title, the start of the trace and the granularity line;
// a title band with the totals by status, by customer and the mass balance
// of the orders on the way (three sub-reports); the boxes grouped by status
// and customer, each group with its count and kg; the page footer.
//
// The report reads in-memory pipelines that Preenche() fills from a trace:
// the boxes sorted by status, customer and label (one row per box, the same
// columns the recall list exports), and the three totals.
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
    // One row per box, in the report's order.
    static std::vector<QVector<QVariant>> Linhas(const ResultadoRecolhimento &resultado);

    // The line under the header that says what feeds what.
    static QString Granularidade();

    // Fills the pipelines and the header from a trace.
    void Preenche(const ResultadoRecolhimento &resultado);

    TppReport *ppRelatorio;
    TppMemPipeline *ppCaixas;
    TppMemPipeline *ppStatus;
    TppMemPipeline *ppClientes;
    TppMemPipeline *ppBalanco;
    TppLabel *ppLblInicio;
    TppLabel *ppLblTotais;
    TppGroup *ppGrupoStatus;
    TppSubReport *ppSubStatus;
    TppSubReport *ppSubClientes;
    TppSubReport *ppSubBalanco;

private:
    void BuildPage();
    void BuildHeader();
    void BuildTotals();
    void BuildGroups();
    void BuildDetail();
    void BuildFooter();
};
