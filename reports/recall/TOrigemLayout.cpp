/*
 * Builds the origins report in code. A memory pipeline with TIPO, ARVORE, PESO and NIVEL feeds the
 * detail band; the header carries the title, the start line and the column titles, and the footer
 * carries the page number. Preenche must run before the report is previewed or printed: it refills
 * the pipeline with one row per node and sets the start caption.
 */
#include "reports/recall/TOrigemLayout.h"

#include "platform/report/TppDetailBand.h"
#include "platform/report/TppFooterBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppMemPipeline.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppSystemVariable.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "reports/recall/ElementosLayout.h"
#include "reports/recall/TraducaoRecolhimento.h"

namespace {

using namespace ElementosLayout;

// Printable width of A4 portrait with 6.35 mm margins.
constexpr double Largura = 197.3;

// The three columns sit edge to edge: TIPO starts at 0 with width 18, ARVORE at 19 with width 150,
// and PESO at 170 with width 27.3. PESO therefore ends at 197.3, which is Largura.
const Coluna ColunasNos[] = {
    {"TIPO", "Tipo", 0, 18, nullptr, false},
    {"ARVORE", "Origem", 19, 150, nullptr, false},
    {"PESO", "Peso (kg)", 170, 27.3, "#,##0.000", true},
};

} // namespace

TOrigemLayout::TOrigemLayout(QObject *parent)
    : QObject(parent)
{
    ppRelatorio = new TppReport(this);
    ppRelatorio->setObjectName(QStringLiteral("ppRelatorioOrigem"));
    // NIVEL is carried in each row but has no column; the indentation of ARVORE shows the level
    // instead.
    ppNos = new TppMemPipeline({QStringLiteral("TIPO"), QStringLiteral("ARVORE"), QStringLiteral("PESO"),
                                QStringLiteral("NIVEL")},
                               this);
    ppNos->setObjectName(QStringLiteral("ppNos"));
    ppRelatorio->SetDataPipeline(ppNos);
    ppRelatorio->PrinterSetup().SetA4(TppPrinterSetup::Orientation::Portrait, QStringLiteral("Origens"));

    TppHeaderBand *header = ppRelatorio->HeaderBand();
    // The header stack places the title at 1.0, the start line at 8.5, the rule at 12.5 and the
    // column titles at 14.5, all within a height of 20.
    header->SetHeight(20.0);
    auto *titulo = Novo<TppLabel>(header, "ppLblTitulo", 0, 1.0, Largura, 6.0);
    titulo->SetCaption(QStringLiteral("Origens - Rastreabilidade Completa"));
    titulo->SetFont(Fonte14Negrito);
    ppLblInicio = Rotulo(header, "ppLblInicio", QString(), 0, 8.5, Largura, Fonte8Negrito);
    auto *linha = Novo<TppLine>(header, nullptr, 0, 12.5, Largura, 0.5);
    linha->SetWeight(0.75);
    Titulos(header, ColunasNos, 14.5);

    ppRelatorio->DetailBand()->SetHeight(AlturaLinha + 0.3);
    Campos(ppRelatorio->DetailBand(), ppNos, ColunasNos, 0.1);

    TppFooterBand *footer = ppRelatorio->FooterBand();
    footer->SetHeight(5.3);
    auto *rodape = Novo<TppLine>(footer, nullptr, 0, 0, Largura, 0.5);
    rodape->SetWeight(0.75);
    Rotulo(footer, nullptr, QStringLiteral("Página:"), 166.0, 1.2, 11.0, Fonte8);
    // The page number takes the width left after its caption: 197.3 - 177 = 20.3.
    auto *page = Novo<TppSystemVariable>(footer, "ppSystemVariable2", 177.0, 1.2, Largura - 177.0, AlturaLinha);
    page->SetType(TppSystemVariable::VarType::PageNo);
    page->SetFont(Fonte8);
    page->SetAlignment(TppAlignment::Right);

    siLang_Origens = new TsiLang(this);
    siLang_Origens->setObjectName(QStringLiteral("siLang_Origens"));
    TraducaoRecolhimento::Legendas(siLang_Origens, this);
    TraducaoRecolhimento::Segue(siLang_Origens);
}

TOrigemLayout::~TOrigemLayout() = default;

void TOrigemLayout::Preenche(const TRastreioOrigem::Resultado &resultado)
{
    // Node kinds and the start caption are translated into the language siLang_Origens holds at
    // the time of the call.
    const int idioma = siLang_Origens->Language();
    // The pipeline is cleared first, so a second Preenche replaces the rows instead of adding to
    // them.
    ppNos->Clear();
    for (const TRastreioOrigem::No &no : resultado.nos)
        ppNos->AddRow({TraducaoRecolhimento::Texto(no.tipo, idioma),
                       QString(no.nivel * 2, QLatin1Char(' ')) + no.descricao, no.nivel ? QVariant(no.peso) : QVariant(),
                       no.nivel});
    // The template is translated before arg fills in the start and the depth, so every translation
    // must keep %1 and %2.
    ppLblInicio->SetCaption(TraducaoRecolhimento::Texto(QStringLiteral("Início: %1 — %2 níveis"), idioma)
                                .arg(resultado.inicio)
                                .arg(resultado.profundidade));
}
