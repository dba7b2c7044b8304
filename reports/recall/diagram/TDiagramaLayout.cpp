/*
 * Builds a one-page A4 landscape report in the constructor: a header band with the title, the
 * summary label and a rule, and a detail band holding a TppDiagrama AlturaDiagrama mm tall.
 * Preenche fills it before printing: it writes the summary line and hands the shared diagram to
 * that element. Resumo computes its totals from the diagram's graph alone.
 */
#include "reports/recall/diagram/TDiagramaLayout.h"

#include "platform/core/Formats.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppReport.h"
#include "reports/recall/diagram/DiagramaRecolhimento.h"
#include "reports/recall/diagram/TppDiagrama.h"

TDiagramaLayout::TDiagramaLayout(QObject *parent) : QObject(parent)
{
    ppRelatorio = new TppReport(this);
    ppRelatorio->setObjectName(QStringLiteral("ppRelatorioDiagrama"));
    ppRelatorio->PrinterSetup().SetA4(TppPrinterSetup::Orientation::Landscape, QStringLiteral("Recolhimento - Fluxo"));

    TppHeaderBand *header = ppRelatorio->HeaderBand();
    // The title sits from 1 to 7 mm, the summary from 8 to 11.6 mm and the rule at 12.5 mm, all
    // inside the 14 mm band.
    header->SetHeight(14.0);
    auto *titulo = new TppLabel(header);
    titulo->setObjectName(QStringLiteral("ppLblTitulo"));
    titulo->SetBounds(0, 1.0, Largura, 6.0);
    titulo->SetCaption(QStringLiteral("Recolhimento - Fluxo"));
    titulo->SetFont(TppFont(QStringLiteral("Arial"), 14.0, true));
    ppLblResumo = new TppLabel(header);
    ppLblResumo->setObjectName(QStringLiteral("ppLblResumo"));
    ppLblResumo->SetBounds(0, 8.0, Largura, 3.6);
    ppLblResumo->SetFont(TppFont(QStringLiteral("Arial"), 8.0, true));
    auto *linha = new TppLine(header);
    linha->SetBounds(0, 12.5, Largura, 0.5);
    linha->SetWeight(0.75);

    // The band is 2 mm taller than the diagram, which starts 2 mm down.
    ppRelatorio->DetailBand()->SetHeight(AlturaDiagrama + 2.0);
    ppDiagrama = new TppDiagrama(ppRelatorio->DetailBand());
    ppDiagrama->setObjectName(QStringLiteral("ppDiagrama"));
    ppDiagrama->SetBounds(0, 2.0, Largura, AlturaDiagrama);
}

TDiagramaLayout::~TDiagramaLayout() = default;

QString TDiagramaLayout::Resumo(const DiagramaRecolhimento &diagrama)
{
    const GrafoRecolhimento &g = diagrama.Grafo();
    int ordens = 0;
    int caixas = 0;
    qint64 gramas = 0;
    // Only box links count. A start → order link of weighed carcasses has 0 boxes, so it does not
    // double the weight. Links of 5 boxes/30 000 g and 8 boxes/50 500 g plus a weighed link give
    // 13 boxes and 80 500 g.
    for (const GrafoRecolhimento::Ligacao &l : g.ligacoes)
        if (l.caixas > 0) {
            caixas += l.caixas;
            gramas += l.gramas;
        }
    for (const GrafoRecolhimento::No &n : g.nos)
        ordens += n.tipo == GrafoRecolhimento::Tipo::Ordem;
    return QStringLiteral("Início: %1 — %2 ordens, %3 caixas, %4 kg")
        .arg(g.nos.empty() ? QString() : g.nos.front().legenda)
        .arg(ordens)
        .arg(caixas)
        .arg(FormatFixed(double(gramas) / 1000.0, 3, true, FormatSettings()));
}

void TDiagramaLayout::Preenche(std::shared_ptr<const DiagramaRecolhimento> diagrama)
{
    // The summary is read before the pointer is moved into the element.
    ppLblResumo->SetCaption(Resumo(*diagrama));
    ppDiagrama->SetDiagrama(std::move(diagrama));
}
