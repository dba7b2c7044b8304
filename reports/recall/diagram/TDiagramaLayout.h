#pragma once

#include <QObject>
#include <memory>

class DiagramaRecolhimento;
class TppDiagrama;
class TppLabel;
class TppReport;

// The flow diagram alone as a report (A4 landscape, one page): a title, the
// start with its totals, and the diagram fitted into the rest of the page.
// orvex-report's --diagram writes it; the recall window shows the same page.
class TDiagramaLayout : public QObject
{
    Q_OBJECT
public:
    explicit TDiagramaLayout(QObject *parent = nullptr);
    ~TDiagramaLayout() override;

    void Preenche(std::shared_ptr<const DiagramaRecolhimento> diagrama);

    // The line under the title ("Início: Lote 1302 — 3 ordens, 13 caixas, 80,500 kg").
    static QString Resumo(const DiagramaRecolhimento &diagrama);

    // The printable width and the height left for the diagram, mm.
    static constexpr double Largura = 284.3;
    static constexpr double AlturaDiagrama = 180.0;

    TppReport *ppRelatorio;
    TppLabel *ppLblResumo;
    TppDiagrama *ppDiagrama;
};
