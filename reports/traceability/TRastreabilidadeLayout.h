#pragma once

#include <QObject>

class TRastreabilidadeDataSets;
class TppDBCalc;
class TppDBPipeline;
class TppDBText;
class TppDetailBand;
class TppFooterBand;
class TppGroup;
class TppGroupFooterBand;
class TppGroupHeaderBand;
class TppHeaderBand;
class TppImage;
class TppLabel;
class TppLine;
class TppRegion;
class TppReport;
class TppShape;
class TppSubReport;

// The page layout of the produced-item traceability report, ppRelatorio:
// A4 portrait with 6.35 mm margins; page header with the logo, the title and
// the region of filter values; the order and process groups over the main
// rows; the production line and the label card as the two detail regions;
// the process footer with its totals and the four sub-report regions (the
// slaughter, receiving and origin-order summaries, the label's movement
// history); the level-2 summaries in the origin-order footer of the origin
// summary; the page footer with the user, the print time and the page.
//
// Positions are millimetres from the left margin and from the top of the
// band or region holding each element. The layout only builds elements and
// pipelines over the data sets; the report form sets the run-time heights,
// visibilities and captions and binds the band events.
class TRastreabilidadeLayout : public QObject
{
    Q_OBJECT
public:
    TRastreabilidadeLayout(TRastreabilidadeDataSets &dataSets, QObject *parent = nullptr);
    ~TRastreabilidadeLayout() override;

    // The caption at the left of the page footer.
    static QString LegendaFornecedor();
    // Header height at the start of every run, in inches (40.75 mm).
    static constexpr double AlturaCabecalhoPolegadas = 1.6042;

    TppReport *ppRelatorio;

    // Pipelines over the data sets.
    TppDBPipeline *ppDBPipelineRelatorio;
    TppDBPipeline *ppDBResumo;
    TppDBPipeline *ppDBREsumoOrdemRecebimento;
    TppDBPipeline *ppDBResumoSobras;
    TppDBPipeline *ppDBPipelineResumoAbateNivel2;
    TppDBPipeline *ppDBPipelineResumoOrdemRecebimentoNivel2;
    TppDBPipeline *ppDBPipelineResumoSobrasNivel2;
    TppDBPipeline *ppDBMovimentoEtiqueta;

    // Page header.
    TppHeaderBand *ppHeaderBand1;
    TppImage *ppImage;
    TppLabel *ppLblTitulo;
    TppLine *ppLine1;
    TppRegion *regiaoCabecalho;
    TppLine *ppLine3;

    // Groups of the main report.
    TppGroup *ppGroup1;
    TppGroupHeaderBand *ppGroupHeaderBand1;
    TppGroupFooterBand *ppGroupFooterBand1;
    TppGroup *ppGroup3;
    TppGroupHeaderBand *ppGroupHeaderBand3;
    TppGroupFooterBand *ppGroupFooterBand3;

    // Detail: the production line and the label card.
    TppDetailBand *ppDetailBand1;
    TppRegion *regiaoPorProducao;
    TppRegion *regiaoEtiqueta;
    TppShape *ppShapeEtiqueta;
    TppLabel *ppSituacao;

    // Process footer: totals and the sub-report regions.
    TppLine *ppLine5;
    TppLabel *ppLabel87;
    TppDBCalc *ppDBCalc1;
    TppDBCalc *ppDBCalc2;
    TppRegion *ppRegion1;
    TppRegion *ppRegion2;
    TppRegion *ppRegion4;
    TppRegion *regiaoHistoricoMovimentacao;
    TppSubReport *ppSubReportResumoAbate;
    TppSubReport *ppSubOrdemRecebimento;
    TppSubReport *ppSubOrdemRecebimentoSobras;
    TppSubReport *ppSubHistoricoMovimentacao;

    // Origin summary: its groups, the shading behind the origin order's
    // number, and the level-2 summaries in the origin-order footer.
    TppGroup *ppGroup2;
    TppGroup *ppGroup4;
    TppGroupHeaderBand *ppGroupHeaderBand4;
    TppGroupFooterBand *ppGroupFooterBand4;
    TppShape *ppShapeRetAba;
    TppRegion *ppRegion3;
    TppRegion *ppRegion5;
    TppRegion *ppRegion6;
    TppSubReport *ppSubReportResumoAbateN2;
    TppSubReport *ppSubOrdemRecebimentoN2;
    TppSubReport *SubOrdemRecebimentoSobrasN2;
    TppGroup *ppGroup5;

    // Page footer.
    TppFooterBand *ppFooterBand1;
    TppLabel *ppLblUsuario;

private:
    void BuildPage();
    void BuildHeader();
    void BuildOrderGroup();
    void BuildProcessGroup();
    void BuildDetail();
    void BuildLabelCard();
    void BuildProcessFooter();
    void BuildSlaughterSummary(TppSubReport *sub, TppDBPipeline *pipeline, int level);
    void BuildReceivingSummary(TppSubReport *sub, TppDBPipeline *pipeline, int level);
    void BuildOriginSummary();
    void BuildOriginSummaryLevel2();
    void BuildHistory();
    void BuildFooter();
};
