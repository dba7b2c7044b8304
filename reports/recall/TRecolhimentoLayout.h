#pragma once

#include "reports/recall/ResultadoRecolhimento.h"

#include <QObject>
#include <QStringList>
#include <utility>
#include <vector>

class TppDBCalc;
class TppDiagrama;
class TppGroup;
class TppLabel;
class TppMemPipeline;
class TppReport;
class TppStreamPipeline;
class TppSubReport;
class TsiLang;

// The page layout of the recall report, ppRelatorio: A4 landscape; a page
// header with the title and the start of the trace; a title band of
// sections (sub-reports): who the start is, boxes by status (with the end
// boxes apart from the consumed ones), shipped boxes by customer, the mass
// balance of the orders on the way in net kg, and the boxes in stock by
// chamber, address and pallet; then the boxes grouped by status and
// customer, each group with its column headings, count and kg; the page
// footer with the print time, the user and how long the trace took.
// The dossier (SetDossie) adds the customers with what the suite holds to
// reach them. Each section is a node of the outline (a PDF bookmark); the
// outline has no page nodes.
//
// The boxes stream from the trace's list (sorted by status, customer and
// label; one row per box, the same columns the recall list exports); the
// sections are small in-memory pipelines that Preenche() fills, each with a
// constant column SECAO that its heading group breaks on.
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

    // "Caixa final" or "Consumida no caminho".
    static QString Conta(const CaixaRecolhimento &caixa, int idioma = 1);
    // Who the start is, as the report's first section prints it: (caption,
    // value) lines.
    static std::vector<std::pair<QString, QString>> Identidade(const ResultadoRecolhimento &resultado,
                                                              int idioma = 1);
    // "Rastreio em 0,41 s".
    static QString TempoRastreio(double segundos, int idioma = 1);

    // The dossier: the report with the customers' contacts section and its
    // own title.
    void SetDossie(bool dossie);
    bool Dossie() const { return m_dossie; }

    // Fills the pipelines and the header from a trace; the boxes are read
    // from its list while the report is generated.
    void Preenche(const ResultadoRecolhimento &resultado);

    TppReport *ppRelatorio;
    TppStreamPipeline *ppCaixas;
    TppMemPipeline *ppIdentidade;
    TppMemPipeline *ppStatus;
    TppMemPipeline *ppClientes;
    TppMemPipeline *ppBalanco;
    TppMemPipeline *ppContatos;
    TppMemPipeline *ppEstoque;
    TppLabel *ppLblTitulo;
    TppLabel *ppLblInicio;
    TppLabel *ppLblTotais;
    TppLabel *ppLblNotaBalanco;
    TppLabel *ppLblNotaContatos;
    TppLabel *ppLblTotalEstoque;
    TppLabel *ppLblUsuario;
    TppLabel *ppLblRastreio;
    TppGroup *ppGrupoStatus;
    TppSubReport *ppSubIdentidade;
    // The flow diagram, on a page of its own after the boxes (summary band).
    TppDiagrama *ppDiagrama;
    TppSubReport *ppSubStatus;
    TppSubReport *ppSubClientes;
    TppSubReport *ppSubBalanco;
    TppSubReport *ppSubContatos;
    TppSubReport *ppSubEstoque;
    // The captions in the module's language (follows "siLangDispatcher_Main").
    TsiLang *siLang_Recolhimento;

private:
    void BuildPage();
    void BuildHeader();
    void BuildTotals();
    void BuildGroups();
    void BuildDetail();
    void BuildFooter();
    void BuildDiagram();

    bool m_dossie = false;
};
