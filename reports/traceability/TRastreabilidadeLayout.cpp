/*
 * Builds in code the whole layout of a production traceability report. The report has a header of
 * filter values, a group per production order (each starting a new page), a nested group per
 * process, and a detail band per product line with a label card under it. It also has a process
 * footer with totals and stacked sub-reports, and a page footer. The constructor wraps each of the
 * data sets' queries in a pipeline owned by the report, then calls the Build methods in a fixed
 * order, since later ones use groups, bands and pipelines that earlier ones keep in members. The
 * anonymous namespace holds the millimetre geometry, fonts, colours and small factories that
 * create a parented, positioned element in one call. Each kind of summary has one column table,
 * which draws both the first level and the indented, grey second level.
 */
#include "reports/traceability/TRastreabilidadeLayout.h"

#include "platform/db/TQuery.h"
#include "platform/report/TppChildReport.h"
#include "platform/report/TppDBCalc.h"
#include "platform/report/TppDBMemo.h"
#include "platform/report/TppDBPipeline.h"
#include "platform/report/TppDBText.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppFooterBand.h"
#include "platform/report/TppGroup.h"
#include "platform/report/TppGroupFooterBand.h"
#include "platform/report/TppGroupHeaderBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppImage.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppRegion.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppShape.h"
#include "platform/report/TppSubReport.h"
#include "platform/report/TppSummaryBand.h"
#include "platform/report/TppSystemVariable.h"
#include "platform/report/TppTitleBand.h"
#include "reports/traceability/TRastreabilidadeDataSets.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Printable width of A4 portrait with 6.35 mm margins.
constexpr double Largura = 197.3;
// Where the level-2 summaries' grey background starts.
constexpr double InicioNivel2 = 13.2;
// Level-2 columns stand this much to the right of their level-1 twins
// (the title text; the columns carry their own positions).
constexpr double DesvioNivel2 = 5.8;

// The least room between a column's box and the next one's, so that no value
// ever touches its neighbour.
constexpr double Folga = 0.5;

// Heights of one line of text by font size.
constexpr double Altura7 = 3.0;
constexpr double Altura8 = 3.4;
constexpr double Altura9 = 3.8;

const TppFont Fonte8("Arial", 8);
const TppFont Fonte8Negrito("Arial", 8, true);
const TppFont Fonte7("Arial", 7);
const TppFont Fonte9Negrito("Arial", 9, true);
const TppFont Fonte14Negrito("Arial", 14, true);

const QColor CinzaGrupo(215, 215, 215);    // the order group's box
const QColor CinzaEtiqueta(218, 218, 218); // the label card's panel
const QColor CinzaNivel2(232, 232, 232);   // level-2 blocks and the origin order's shading

const char *const FormatoData = "dd/mm/yyyy";

// Creates an element owned by `parent`, names it only when `name` is non-null, and places it at
// the given box in millimetres.
template <class T>
T *Novo(QObject *parent, const char *name, double left, double top, double width, double height)
{
    T *element = new T(parent);
    if (name)
        element->setObjectName(QString::fromLatin1(name));
    element->SetBounds(left, top, width, height);
    return element;
}

// Picks the line height from the point size by thresholds. 9 points and above get Altura9 (3.8), 8
// points gets Altura8 (3.4), and anything smaller, such as 7 points, gets Altura7 (3.0).
double AlturaDe(const TppFont &font)
{
    return font.Size >= 9 ? Altura9 : font.Size >= 8 ? Altura8 : Altura7;
}

// A fixed caption whose height always follows its font through AlturaDe, so callers give only
// left, top and width.
TppLabel *Rotulo(QObject *parent, const char *name, const QString &caption, double left, double top, double width,
                 const TppFont &font, TppAlignment align = TppAlignment::Left)
{
    auto *label = Novo<TppLabel>(parent, name, left, top, width, AlturaDe(font));
    label->SetCaption(caption);
    label->SetFont(font);
    label->SetAlignment(align);
    return label;
}

// A right-aligned caption whose text ends at `right`.
TppLabel *RotuloAte(QObject *parent, const char *name, const QString &caption, double right, double top,
                    double width, const TppFont &font)
{
    // Example: "Ordem Venda" ending at 118.0 with width 18.0 starts at 100.0, so its last letter
    // sits on the end of the ID_ORDEM_VENDA value, which also ends at 118.0.
    return Rotulo(parent, name, caption, right - width, top, width, font, TppAlignment::Right);
}

// Names and descriptions: a value too long even narrowed may end in "…".
// Every other field (codes, documents, dates, numbers) is always whole.
bool Descritivo(const QString &field)
{
    // Built once, on the first call, as a function-local static.
    static const QStringList names{"PRODUTO", "MERCADO_DESTINO", "PECUARISTA", "PROPRIEDADE", "FORNECEDOR"};
    return field.startsWith(QLatin1String("DESCRICAO")) || names.contains(field);
}

// A data field bound to `pipeline`. Fields that Descritivo accepts are set to shorten rather than
// be cut, and a display format is applied only when one is given.
TppDBText *Campo(QObject *parent, const char *name, TppDBPipeline *pipeline, const char *field, double left,
                 double top, double width, const TppFont &font, const char *format = nullptr,
                 TppAlignment align = TppAlignment::Left)
{
    auto *text = Novo<TppDBText>(parent, name, left, top, width, AlturaDe(font));
    text->SetDataPipeline(pipeline);
    text->SetDataField(QString::fromLatin1(field));
    text->SetFont(font);
    text->SetAlignment(align);
    if (Descritivo(text->DataField()))
        text->SetTextFit(TppTextFit::Shorten);
    if (format)
        text->SetDisplayFormat(QString::fromLatin1(format));
    return text;
}

// A line in a 0.5-high box. `weight` is its thickness and `position` chooses which edge of the box
// it is drawn on.
TppLine *Linha(QObject *parent, const char *name, double left, double top, double width, double weight = 0.75,
               TppLine::Position position = TppLine::Position::Top)
{
    auto *line = Novo<TppLine>(parent, name, left, top, width, 0.5);
    line->SetWeight(weight);
    line->SetLinePosition(position);
    return line;
}

// A filled rectangle with its pen cleared, so only the colour shows; used as a background.
TppShape *Caixa(QObject *parent, const char *name, double left, double top, double width, double height,
                const QColor &color)
{
    auto *shape = Novo<TppShape>(parent, name, left, top, width, height);
    shape->SetBrushColor(color);
    shape->SetPenClear(true);
    return shape;
}

// The small picture in front of a level-1 summary's title: a navy tag with
// a white arrow pointing at the title.
const QImage &Icone()
{
    // Drawn once, on the first call, into a function-local static. ImagemIcone then stretches the
    // 90 × 68 image into a 4.5 × 3.4 box.
    static const QImage icon = [] {
        QImage image(90, 68, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        p.drawRoundedRect(QRectF(2, 2, 86, 64), 12, 12);
        QPainterPath arrow;
        arrow.moveTo(22, 20);
        arrow.lineTo(52, 20);
        arrow.lineTo(52, 10);
        arrow.lineTo(72, 34);
        arrow.lineTo(52, 58);
        arrow.lineTo(52, 48);
        arrow.lineTo(22, 48);
        arrow.closeSubpath();
        p.setBrush(Qt::white);
        p.drawPath(arrow);
        return image;
    }();
    return icon;
}

// Always placed from 2.1 to 6.6 mm, just before the level-1 title lines, which start at 7.2; `top`
// is the title block's top.
TppImage *ImagemIcone(QObject *parent, double top)
{
    auto *image = Novo<TppImage>(parent, nullptr, 2.1, top, 4.5, 3.4);
    image->SetPicture(Icone());
    image->SetStretchPicture(true);
    return image;
}

// A column of a summary: its heading and field, its left edge at level 1
// and at level 2 (for right-aligned columns, where the text ends), and the
// width of a right-aligned column. A left-aligned column reaches to the next
// column less the gap (the last one to the right edge).
struct Coluna
{
    const char *titulo;
    const char *campo;
    // Left edge at level 1, or the right edge when direita.
    double nivel1;
    double nivel2;
    // Read only when direita; a left-aligned column's width comes from LarguraDe instead.
    double largura;
    bool direita = false;
    // Display format passed to Campo, or null for none.
    const char *formato = nullptr;
    bool titulo8 = false;  // a heading in 8 points rather than 7
};

// O.C. is the only right-aligned column here: at level 1 it spans 119.3 - 9.8 = 109.5 to 119.3, so
// Inscrição Produtor before it reaches 109.5 - 0.5 = 109.0. A zero largura, as on the last column,
// is never read.
const Coluna ColunasAbate[] = {
    {"Abate", "DATA_ABATE", 7.2, 13.5, 13.7, false, FormatoData},
    {"Lote", "NUMERO_LOTE", 21.2, 26.0, 5.6},
    {"Produtor", "PECUARISTA", 27.0, 32.8, 32.2},
    {"Propriedade", "PROPRIEDADE", 59.5, 65.4, 31.5},
    {"Inscrição Produtor", "INSCRICAO_PRODUTOR", 91.3, 97.1, 17.6},
    {"O.C.", "ID_ORDEM_COMPRA_GADO", 119.3, 125.2, 9.8, true},
    {"N.F", "NUMERO_NOTA_FISCAL_PRODUTOR", 120.9, 126.8, 9.8},
    {"GTA", "NUMERO_GTA", 131.0, 136.8, 9.2},
    {"Cert. Sanitário", "GUIA_RECOLHIMENTO", 140.5, 146.3, 17.4},
    {"Matéria-Prima", "DESCRICAO_PRODUTO", 158.2, 164.1, 0},
};

// All columns are left-aligned, so each ends Folga before the next starts; at level 1 CNPJ gets
// 94.7 - 0.5 - 73.6 = 20.6 mm.
const Coluna ColunasRecebimento[] = {
    {"Recepção", "DATA_RECEPCAO", 8.2, 14.0, 14.0, false, FormatoData},
    {"O.Recebimento", "ID_RECEPCAO_PRODUTO", 22.5, 28.3, 18.0},
    {"Fornecedor", "FORNECEDOR", 40.8, 46.6, 32.5},
    {"CNPJ", "CNPJ", 73.6, 79.4, 20.8},
    {"Orgão Sanitário", "ORGAO_SANITARIO", 94.7, 100.6, 19.1},
    {"O.C.", "ORDEM_COMPRA", 114.1, 119.9, 12.4},
    {"N.F", "NUMERO_NOTA_ENTRADA", 126.8, 132.6, 11.0},
    {"Cert. Sanitário", "CERTIFICADO_SANITARIO", 138.1, 144.0, 18.2},
    {"Matéria-Prima", "PRODUTO", 156.6, 162.5, 0},
};

// Only Matéria-Prima has its heading in 8 points. The OP column spans 26.5 to 38.3 - 0.5 = 37.8 at
// level 1, which is the span the grey box in BuildOriginSummary covers.
const Coluna ColunasSobras[] = {
    {"Produção", "DATA_PRODUCAO", 9.5, 15.9, 16.7, false, FormatoData},
    {"OP", "ID_TABELA_PCP", 26.5, 32.8, 11.5},
    {"Descrição OP", "DESCRICAO_PRODUCAO", 38.3, 44.7, 47.6},
    {"Linha Produção", "DESCRICAO_LINHA", 86.2, 92.6, 33.4},
    {"Processo", "DESCRICAO_PROCESSO", 119.9, 126.2, 25.6},
    {"Matéria-Prima", "DESCRICAO_PRODUTO", 145.8, 152.1, 0, false, nullptr, true},
};

// Level 1 takes nivel1 and any other level takes nivel2. A right-aligned column's stored position
// is its end, so its left edge is that position less its width.
double Esquerda(const Coluna &c, int level)
{
    const double at = level == 1 ? c.nivel1 : c.nivel2;
    return c.direita ? at - c.largura : at;
}

// Right-aligned columns keep their own width. The next column's start goes through Esquerda, so a
// right-aligned neighbour counts from its computed left edge. Example, ColunasAbate at level 1:
// Abate gets 21.2 - 0.5 - 7.2 = 13.5, and the last column gets 197.3 - 158.2 = 39.1.
template <size_t N>
double LarguraDe(const Coluna (&columns)[N], size_t i, int level)
{
    const Coluna &c = columns[i];
    if (c.direita)
        return c.largura;
    return (i + 1 < N ? Esquerda(columns[i + 1], level) - Folga : Largura) - Esquerda(c, level);
}

// The headings of a summary, each above the field that starts (or, right
// aligned, ends) at the same position.
template <size_t N>
void Titulos(QObject *band, const Coluna (&columns)[N], int level, double top)
{
    for (size_t i = 0; i < N; ++i) {
        const Coluna &c = columns[i];
        // The heading font changes only the heading; the fields below stay in 7 points.
        const TppFont &font = c.titulo8 ? Fonte8 : Fonte7;
        Rotulo(band, nullptr, QString::fromUtf8(c.titulo), Esquerda(c, level), top, LarguraDe(columns, i, level),
               font, c.direita ? TppAlignment::Right : TppAlignment::Left);
    }
}

// Builds one 7-point field per column with the same left edge and width as its heading, so heading
// and value line up. The fields come back in column order for callers that adjust them further, as
// BuildOriginSummary does.
template <size_t N>
std::vector<TppDBText *> Campos(QObject *band, TppDBPipeline *pipeline, const Coluna (&columns)[N], int level,
                                double top)
{
    std::vector<TppDBText *> fields;
    for (size_t i = 0; i < N; ++i) {
        const Coluna &c = columns[i];
        fields.push_back(Campo(band, nullptr, pipeline, c.campo, Esquerda(c, level), top,
                               LarguraDe(columns, i, level), Fonte7, c.formato,
                               c.direita ? TppAlignment::Right : TppAlignment::Left));
    }
    return fields;
}

// The grey background of a level-2 band, from its start to the right edge.
void FundoNivel2(QObject *band, double height)
{
    // Width 197.3 - 13.2 = 184.1 mm, from the band's top over the whole `height`.
    Caixa(band, nullptr, InicioNivel2, 0, Largura - InicioNivel2, height, CinzaNivel2);
}

// A summary's title block: the icon (level 1) or the grey background
// (level 2), the TIPO text, and the headings between two lines.
template <size_t N>
void BlocoTitulo(TppBand *band, TppDBPipeline *pipeline, const Coluna (&columns)[N], int level, double height,
                 double tipoLeft, double top)
{
    band->SetHeight(height);
    if (level == 1)
        ImagemIcone(band, top);
    else
        FundoNivel2(band, height);
    // At level 2, TIPO moves right by DesvioNivel2 (in the slaughter summary, 9.0 becomes 14.8)
    // and always reaches the right edge.
    const double left = level == 1 ? tipoLeft : tipoLeft + DesvioNivel2;
    Campo(band, nullptr, pipeline, "TIPO", left, top, Largura - left, Fonte8Negrito);
    // Level-1 lines start at 7.2, after the icon; level-2 lines start where the grey starts.
    const double lineLeft = level == 1 ? 7.2 : InicioNivel2;
    Linha(band, nullptr, lineLeft, top + 3.9, Largura - lineLeft, 0.5);
    // With top 1.0, the lines fall at 4.9 and 9.0 and the headings at 5.5 between them.
    Titulos(band, columns, level, top + 4.5);
    Linha(band, nullptr, lineLeft, top + 8.0, Largura - lineLeft, 0.5);
}

// A region that stretches to what it prints (nothing: no room), holding one
// full-width sub-report.
TppSubReport *RegiaoComSubRelatorio(QObject *band, const char *regionName, const char *subName,
                                    const char *childName, double top, TppRegion **region)
{
    auto *r = Novo<TppRegion>(band, regionName, 0, top, Largura, 1.0);
    r->SetStretch(true);
    auto *sub = Novo<TppSubReport>(r, subName, 0, 0, Largura, 1.0);
    // The child report gets its own object name. The region goes back through `region`, which
    // callers use to chain regions with SetShiftRelativeTo.
    sub->Report()->setObjectName(QString::fromLatin1(childName));
    *region = r;
    return sub;
}

// "first - second", or whichever of the two is not empty.
QString Juntos(const QString &first, const QString &second)
{
    if (first.isEmpty() || second.isEmpty())
        return first + second;
    return first + QStringLiteral(" - ") + second;
}

QString TextoDe(TppDBPipeline *pipeline, const char *field)
{
    // Trimmed of surrounding blanks, so a value of only spaces tests as empty in Juntos and the
    // outline texts.
    return pipeline->FieldText(QString::fromLatin1(field), QString()).trimmed();
}

// Wraps a data-set query in a named pipeline whose QObject parent is `owner`; the constructor
// always passes the report.
TppDBPipeline *Pipeline(QObject *owner, const char *name, TQuery *query)
{
    auto *pipeline = new TppDBPipeline(query, owner);
    pipeline->setObjectName(QString::fromLatin1(name));
    return pipeline;
}

} // namespace

QString TRastreabilidadeLayout::LegendaFornecedor()
{
    // Fixed caption printed at the left of the page footer by BuildFooter.
    return QStringLiteral("Orvex - Sistema de Gestão para Frigoríficos");
}

TRastreabilidadeLayout::TRastreabilidadeLayout(TRastreabilidadeDataSets &dataSets, QObject *parent)
    : QObject(parent)
{
    // The report is parented to this object and every pipeline to the report. The main report
    // reads ppDBPipelineRelatorio; the others feed the sub-reports and the label history.
    ppRelatorio = new TppReport(this);
    ppRelatorio->setObjectName(QStringLiteral("ppRelatorio"));

    ppDBPipelineRelatorio = Pipeline(ppRelatorio, "ppDBPipelineRelatorio", dataSets.Q_Relatorio());
    ppDBResumo = Pipeline(ppRelatorio, "ppDBResumo", dataSets.Q_ResumoAbate());
    ppDBREsumoOrdemRecebimento =
        Pipeline(ppRelatorio, "ppDBREsumoOrdemRecebimento", dataSets.Q_ResumoOrdemRecebimento());
    ppDBResumoSobras = Pipeline(ppRelatorio, "ppDBResumoSobras", dataSets.Q_ResumoSobras());
    ppDBPipelineResumoAbateNivel2 =
        Pipeline(ppRelatorio, "ppDBPipelineResumoAbateNivel2", dataSets.Q_ResumoAbateNivel2());
    ppDBPipelineResumoOrdemRecebimentoNivel2 = Pipeline(
        ppRelatorio, "ppDBPipelineResumoOrdemRecebimentoNivel2", dataSets.Q_ResumoOrdemRecebimentoNivel2());
    ppDBPipelineResumoSobrasNivel2 =
        Pipeline(ppRelatorio, "ppDBPipelineResumoSobrasNivel2", dataSets.Q_ResumoSobrasNivel2());
    ppDBMovimentoEtiqueta = Pipeline(ppRelatorio, "ppDBMovimentoEtiqueta", dataSets.Q_MovimentoEtiqueta());
    ppRelatorio->SetDataPipeline(ppDBPipelineRelatorio);

    // Order matters. BuildHeader and later steps read ppDBPipelineRelatorio, BuildOrderGroup adds
    // the ID_TABELA_PCP group before BuildProcessGroup adds ID_PROCESSO, and BuildProcessFooter
    // reads ppGroup3 from BuildProcessGroup.
    BuildPage();
    BuildHeader();
    BuildOrderGroup();
    BuildProcessGroup();
    BuildDetail();
    BuildProcessFooter();
    BuildFooter();
}

// Defaulted: the report and every element beneath it belong to the QObject tree under this object.
TRastreabilidadeLayout::~TRastreabilidadeLayout() = default;

void TRastreabilidadeLayout::BuildPage()
{
    ppRelatorio->PrinterSetup().SetA4(TppPrinterSetup::Orientation::Portrait,
                                      QStringLiteral("Rastreabilidade por Produção"));
}

void TRastreabilidadeLayout::BuildHeader()
{
    ppHeaderBand1 = ppRelatorio->HeaderBand();
    ppHeaderBand1->setObjectName(QStringLiteral("ppHeaderBand1"));
    // The header height is the only size given in inches; every other size here is in millimetres.
    ppHeaderBand1->SetHeightInches(AlturaCabecalhoPolegadas);

    // Whatever picture it holds is stretched to fill 41.0 × 16.1 mm without keeping its
    // proportions.
    ppImage = Novo<TppImage>(ppHeaderBand1, "ppImage", 1.6, 1.3, 41.0, 16.1);
    ppImage->SetStretchPicture(true);
    ppImage->SetMaintainAspectRatio(false);
    // Ends at 196.3 mm, right-aligned. It has a fixed 5.8 height rather than AlturaDe's, for the
    // 14-point title.
    ppLblTitulo = Novo<TppLabel>(ppHeaderBand1, "ppLblTitulo", 196.3 - 110.0, 11.4, 110.0, 5.8);
    ppLblTitulo->SetCaption(QStringLiteral("Rastreabilidade por Produção"));
    ppLblTitulo->SetFont(Fonte14Negrito);
    ppLblTitulo->SetAlignment(TppAlignment::Right);
    // Full-width rule under the logo and title, above the filter region that starts at 19.0.
    ppLine1 = Linha(ppHeaderBand1, "ppLine1", 0, 18.3, Largura);

    // The filter values of a production run: captions ending at 30.4 mm,
    // values from 31.75 mm, closed by a line at the region's bottom.
    regiaoCabecalho = Novo<TppRegion>(ppHeaderBand1, "regiaoCabecalho", 0, 19.0, Largura, 18.75);
    struct Row
    {
        const char *caption;
        const char *field;
    };
    const Row rows[] = {{"Empresa:", "P_EMPRESA"},
                        {"Ordem Produção:", "P_TABELA_PCP"},
                        {"Produto:", "P_PRODUTO"},
                        {"Data Produção:", "P_DATA_PRODUCAO"}};
    // Rows fall at 1.0, 5.0, 9.0 and 13.0; the last one ends at 16.4, above the closing line.
    double top = 1.0;
    for (const Row &row : rows) {
        // Captions span 1.4 to 30.4 mm. Each value starts 1.35 mm after its caption ends and
        // reaches the right edge, 165.55 mm wide.
        RotuloAte(regiaoCabecalho, nullptr, QString::fromUtf8(row.caption), 30.4, top, 29.0, Fonte8);
        Campo(regiaoCabecalho, nullptr, ppDBPipelineRelatorio, row.field, 31.75, top, Largura - 31.75, Fonte8);
        top += 4.0;
    }
    // A 0.5 box at 18.25 drawn on its bottom edge puts the line exactly on the region's 18.75
    // bottom.
    ppLine3 = Linha(regiaoCabecalho, "ppLine3", 0, 18.25, Largura, 0.75, TppLine::Position::Bottom);
}

void TRastreabilidadeLayout::BuildOrderGroup()
{
    // Breaks on each change of ID_TABELA_PCP; each order starts a new page and may split across
    // pages.
    ppGroup1 = ppRelatorio->AddGroup(QStringLiteral("ID_TABELA_PCP"));
    ppGroup1->setObjectName(QStringLiteral("ppGroup1"));
    ppGroup1->SetNewPage(true);
    ppGroup1->SetKeepTogether(false);

    ppGroupHeaderBand1 = ppGroup1->HeaderBand();
    ppGroupHeaderBand1->setObjectName(QStringLiteral("ppGroupHeaderBand1"));
    ppGroupHeaderBand1->SetHeight(8.2);
    // Grey box from 1.1 to 6.9 mm in the 8.2 band; every text at 2.3 sits inside it.
    Caixa(ppGroupHeaderBand1, "ppShapeOP", 0, 1.1, Largura, 5.8, CinzaGrupo);
    const double top = 2.3;
    // "OP:" spans 1.9 to 6.9, leaving Folga before the order number at 7.4.
    Rotulo(ppGroupHeaderBand1, nullptr, QStringLiteral("OP:"), 1.9, top, 7.4 - Folga - 1.9, Fonte8Negrito);
    Campo(ppGroupHeaderBand1, nullptr, ppDBPipelineRelatorio, "ID_TABELA_PCP", 7.4, top, 17.8, Fonte8Negrito);
    Campo(ppGroupHeaderBand1, nullptr, ppDBPipelineRelatorio, "DESCRICAO", 25.7, top, 61.6, Fonte8);
    Rotulo(ppGroupHeaderBand1, nullptr, QStringLiteral("Data Programação:"), 87.8, top, 26.5, Fonte8);
    Campo(ppGroupHeaderBand1, nullptr, ppDBPipelineRelatorio, "DATA_PROGRAMACAO", 114.8, top, 26.3, Fonte8,
          FormatoData);
    Rotulo(ppGroupHeaderBand1, nullptr, QStringLiteral("Data Encerramento:"), 141.6, top, 26.2, Fonte8);
    Campo(ppGroupHeaderBand1, nullptr, ppDBPipelineRelatorio, "DATA_ENCERRAMENTO", 168.3, top, 28.5, Fonte8,
          FormatoData);

    // The pipeline pointer is captured by value, since the lambda runs long after this method
    // returns. The first part always holds "OP ", so the node never has empty text; e.g. "OP 12"
    // alone when the description is blank.
    ppGroup1->OutlineText = [p = ppDBPipelineRelatorio]() -> QString {
        return Juntos(QStringLiteral("OP ") + TextoDe(p, "ID_TABELA_PCP"), TextoDe(p, "DESCRICAO"));
    };

    ppGroupFooterBand1 = ppGroup1->FooterBand();
    ppGroupFooterBand1->setObjectName(QStringLiteral("ppGroupFooterBand1"));
    // Only a height is set: a 1.3 mm band closing each order.
    ppGroupFooterBand1->SetHeight(1.3);
}

void TRastreabilidadeLayout::BuildProcessGroup()
{
    // The second group added, breaking on ID_PROCESSO and kept together.
    ppGroup3 = ppRelatorio->AddGroup(QStringLiteral("ID_PROCESSO"));
    ppGroup3->setObjectName(QStringLiteral("ppGroup3"));
    ppGroup3->SetKeepTogether(true);

    // A label's row has no process: its node names the label.
    ppGroup3->OutlineText = [p = ppDBPipelineRelatorio]() -> QString {
        // Example: sequence "3" and description "Corte" give "Processo 3 - Corte". With both blank
        // and label 123 the node is "Etiqueta 123", and with nothing at all it is "Sem processo".
        const QString processo = Juntos(TextoDe(p, "SEQUENCIA_PROCESSO"), TextoDe(p, "DESCRICAO_PROCESSO"));
        if (!processo.isEmpty())
            return QStringLiteral("Processo ") + processo;
        const QString etiqueta = TextoDe(p, "NUMERO_ETIQUETA");
        return etiqueta.isEmpty() ? QStringLiteral("Sem processo") : QStringLiteral("Etiqueta ") + etiqueta;
    };

    ppGroupHeaderBand3 = ppGroup3->HeaderBand();
    ppGroupHeaderBand3->setObjectName(QStringLiteral("ppGroupHeaderBand3"));
    // Holds the process title at 0.8, a rule at 5.0, the column headings at 6.0 and a rule at
    // 10.6.
    ppGroupHeaderBand3->SetHeight(11.6);
    TppGroupHeaderBand *band = ppGroupHeaderBand3;
    const double top = 0.8;
    Rotulo(band, nullptr, QStringLiteral("Processo:"), 1.9, top, 15.4, Fonte8Negrito);
    // The sequence is right-aligned to end at 23.1, where the centred " - " starts, so number and
    // description read as one title.
    Campo(band, nullptr, ppDBPipelineRelatorio, "SEQUENCIA_PROCESSO", 17.5, top, 5.6, Fonte8Negrito, nullptr,
          TppAlignment::Right);
    Rotulo(band, nullptr, QStringLiteral(" - "), 23.1, top, 3.1, Fonte8Negrito, TppAlignment::Center);
    Campo(band, nullptr, ppDBPipelineRelatorio, "DESCRICAO_PROCESSO", 26.2, top, 120.0, Fonte8Negrito);
    Linha(band, nullptr, 0, 5.0, Largura);
    const double headings = 6.0;
    // Each heading lines up with a detail field. Produto matches CODIGO_PRODUTO at 1.9 and
    // Descrição matches PRODUTO at 16.1. Ordem Venda ends at 118.0 like ID_ORDEM_VENDA (102.4 +
    // 15.6), and Quantidade ends at 175.4 like QUANTIDADE (159.0 + 16.4).
    Rotulo(band, nullptr, QStringLiteral("Produto"), 1.9, headings, 14.0, Fonte8);
    Rotulo(band, nullptr, QStringLiteral("Descrição"), 16.1, headings, 80.0, Fonte8);
    RotuloAte(band, nullptr, QStringLiteral("Ordem Venda"), 118.0, headings, 18.0, Fonte8);
    Rotulo(band, nullptr, QStringLiteral("Mercado"), 119.6, headings, 38.0, Fonte8);
    RotuloAte(band, nullptr, QStringLiteral("Quantidade"), 175.4, headings, 20.0, Fonte8);
    RotuloAte(band, nullptr, QStringLiteral("Peso"), 196.9, headings, 20.0, Fonte8);
    Linha(band, nullptr, 0, 10.6, Largura);
}

void TRastreabilidadeLayout::BuildDetail()
{
    ppDetailBand1 = ppRelatorio->DetailBand();
    ppDetailBand1->setObjectName(QStringLiteral("ppDetailBand1"));
    // With dynamic height, the band grows with its stretching regions instead of keeping 6.08.
    ppDetailBand1->SetPrintHeight(TppPrintHeight::Dynamic);
    ppDetailBand1->SetHeight(6.08);

    // The production line's region fills the band's designed 6.08; BuildLabelCard places the
    // card's region right under it.
    regiaoPorProducao = Novo<TppRegion>(ppDetailBand1, "regiaoPorProducao", 0, 0, Largura, 6.08);
    regiaoPorProducao->SetStretch(true);
    const double top = 1.3;
    // Left-aligned widths run to the next column less Folga: CODIGO_PRODUTO 13.7 mm, PRODUTO 85.8
    // and MERCADO_DESTINO 38.8. The last two count as descriptive and shorten when too long.
    Campo(regiaoPorProducao, nullptr, ppDBPipelineRelatorio, "CODIGO_PRODUTO", 1.9, top, 16.1 - Folga - 1.9,
          Fonte8);
    Campo(regiaoPorProducao, nullptr, ppDBPipelineRelatorio, "PRODUTO", 16.1, top, 102.4 - Folga - 16.1, Fonte8);
    Campo(regiaoPorProducao, nullptr, ppDBPipelineRelatorio, "ID_ORDEM_VENDA", 102.4, top, 15.6, Fonte8, nullptr,
          TppAlignment::Right);
    Campo(regiaoPorProducao, nullptr, ppDBPipelineRelatorio, "MERCADO_DESTINO", 119.7, top, 159.0 - Folga - 119.7,
          Fonte8);
    // Quantity has no decimals and net weight has two, both with thousands separators and
    // right-aligned under their headings.
    Campo(regiaoPorProducao, nullptr, ppDBPipelineRelatorio, "QUANTIDADE", 159.0, top, 16.4, Fonte8, "#,0;-#,0",
          TppAlignment::Right);
    Campo(regiaoPorProducao, nullptr, ppDBPipelineRelatorio, "PESO_LIQUIDO", 177.8, top, 19.05, Fonte8,
          "#,0.00;-#,0.00", TppAlignment::Right);

    // Runs only after ppDetailBand1 exists, because the card's region is created on it.
    BuildLabelCard();
}

void TRastreabilidadeLayout::BuildLabelCard()
{
    // Designed below the production line; each run moves both regions to the
    // top of the band and shows one of them. Its panel reaches 34.7 mm, below
    // the region's 29.9 mm, so the region stretches to what it prints and the
    // process footer starts under the card rather than over it.
    regiaoEtiqueta = Novo<TppRegion>(ppDetailBand1, "regiaoEtiqueta", 0, 6.08, Largura, 29.9);
    regiaoEtiqueta->SetStretch(true);
    TppRegion *card = regiaoEtiqueta;
    // The panel runs from 12.7 to 34.7 mm, under the Etiqueta line at 8.2 and behind the four rows
    // of cells; the last row ends at 32.8.
    ppShapeEtiqueta = Caixa(card, "ppShapeEtiqueta", 0, 12.7, Largura, 22.0, CinzaEtiqueta);

    Rotulo(card, nullptr, QStringLiteral("Etiqueta:"), 1.9, 8.2, 24.6, Fonte9Negrito);
    Campo(card, nullptr, ppDBPipelineRelatorio, "NUMERO_ETIQUETA", 27.0, 8.2, 100.0, Fonte9Negrito);

    // Four columns: captions ending at 26.5, 77.3, 119.1 and 154.0 mm, values
    // from 27.0, 78.8, 120.4 and 155.0 mm.
    struct Cell
    {
        const char *caption;
        // A caption ends at captionEnd and starts captionWidth before it.
        double captionEnd, captionWidth;
        const char *field;   // null: the status caption
        double valueLeft, valueWidth;
        const char *format;
    };
    // Label weights show three decimals, one more than PESO_LIQUIDO in the production line.
    const char *const peso = "#,0.000;-#,0.000";
    // Cells in a row share its top, and a row lists only the columns it fills. So Peça appears
    // only in the OP row, and Produto's value (27.0 to 128.5) crosses the empty middle columns of
    // the first row.
    const struct
    {
        double top;
        std::vector<Cell> cells;
    } rows[] = {
        {14.3,
         {{"Produto:", 26.5, 25.5, "PRODUTO", 27.0, 101.5, nullptr},
          {"Situação Atual:", 154.0, 25.0, nullptr, 155.0, 42.3, nullptr}}},
        {20.4,
         {{"OP:", 26.5, 25.5, "ID_TABELA_PCP", 27.0, 24.8, nullptr},
          {"Peso Bruto:", 77.3, 25.0, "PESO_BRUTO", 78.8, 21.0, peso},
          {"Peça:", 119.1, 18.0, "QUANTIDADE", 120.4, 8.1, nullptr},
          {"Pallet:", 154.0, 25.0, "ID_PALLET", 155.0, 42.3, nullptr}}},
        {24.9,
         {{"Data Produção:", 26.5, 25.5, "DATA_PRODUCAO", 27.0, 24.8, FormatoData},
          {"Tara:", 77.3, 25.0, "TARA_TOTAL", 78.8, 21.0, peso},
          {"Câmara:", 154.0, 25.0, "DESCRICAO_CAMARA", 155.0, 42.3, nullptr}}},
        {29.4,
         {{"Data Validade:", 26.5, 25.5, "DATA_VALIDADE", 27.0, 24.8, FormatoData},
          {"Peso Liquido:", 77.3, 25.0, "PESO_LIQUIDO", 78.8, 21.0, peso},
          {"Endereço:", 154.0, 25.0, "DESCRICAO_ENDERECO", 155.0, 42.3, nullptr}}},
    };
    for (const auto &row : rows) {
        for (const Cell &cell : row.cells) {
            // Example: "Produto:" spans 26.5 - 25.5 = 1.0 to 26.5, and its value starts 0.5 later
            // at 27.0.
            RotuloAte(card, nullptr, QString::fromUtf8(cell.caption), cell.captionEnd, row.top, cell.captionWidth,
                      Fonte8);
            if (cell.field)
                Campo(card, nullptr, ppDBPipelineRelatorio, cell.field, cell.valueLeft, row.top, cell.valueWidth,
                      Fonte8Negrito, cell.format);
            else
                ppSituacao = Rotulo(card, "ppSituacao", QString(), cell.valueLeft, row.top, cell.valueWidth,
                                    Fonte8Negrito);
        }
    }
}

void TRastreabilidadeLayout::BuildProcessFooter()
{
    ppGroupFooterBand3 = ppGroup3->FooterBand();
    ppGroupFooterBand3->setObjectName(QStringLiteral("ppGroupFooterBand3"));
    // Dynamic so the footer grows with the four stretching regions below the totals; 11.0 is only
    // the designed height.
    ppGroupFooterBand3->SetPrintHeight(TppPrintHeight::Dynamic);
    ppGroupFooterBand3->SetHeight(11.0);
    TppGroupFooterBand *band = ppGroupFooterBand3;

    // Rule at 0.5, then the totals row at 1.2.
    ppLine5 = Linha(band, "ppLine5", 0, 0.5, Largura);
    ppLabel87 = Rotulo(band, "ppLabel87", QStringLiteral("Total Processo:"), 1.9, 1.2, 40.0, Fonte9Negrito);
    // Each total sums its field over the rows of the current process, because it resets on
    // ppGroup3. It is a 20 mm right-aligned box ending at `right`, the same ends as the process
    // headings. The lambda captures by reference and is used only inside this method.
    auto total = [&](const char *name, const char *field, double right, const char *format) {
        auto *calc = Novo<TppDBCalc>(band, name, right - 20.0, 1.2, 20.0, Altura8);
        calc->SetDataPipeline(ppDBPipelineRelatorio);
        calc->SetDataField(QString::fromLatin1(field));
        calc->SetDBCalcType(TppDBCalc::CalcType::Sum);
        calc->SetResetGroup(ppGroup3);
        calc->SetDisplayFormat(QString::fromLatin1(format));
        calc->SetFont(Fonte8Negrito);
        calc->SetAlignment(TppAlignment::Right);
        return calc;
    };
    ppDBCalc1 = total("ppDBCalc1", "QUANTIDADE", 175.4, "#,0;-#,0");
    ppDBCalc2 = total("ppDBCalc2", "PESO_LIQUIDO", 196.9, "#,0.00;-#,0.00");

    // The four summaries, each below the printed end of the one before; a
    // summary without rows takes no room.
    ppSubReportResumoAbate =
        RegiaoComSubRelatorio(band, "ppRegion1", "ppSubReportResumoAbate", "ppChildReport1", 6.0, &ppRegion1);
    ppSubOrdemRecebimento =
        RegiaoComSubRelatorio(band, "ppRegion2", "ppSubOrdemRecebimento", "ppChildReport2", 7.0, &ppRegion2);
    ppSubOrdemRecebimentoSobras = RegiaoComSubRelatorio(band, "ppRegion4", "ppSubOrdemRecebimentoSobras",
                                                        "ppChildReport4", 8.0, &ppRegion4);
    ppSubHistoricoMovimentacao = RegiaoComSubRelatorio(band, "regiaoHistoricoMovimentacao",
                                                       "ppSubHistoricoMovimentacao", "ppChildReport3", 9.0,
                                                       &regiaoHistoricoMovimentacao);
    // The chain runs ppRegion1, ppRegion2, ppRegion4, then the history. ppRegion1 is shifted
    // relative to nothing, so it stays at 6.0, under the totals, which end at 4.6.
    ppRegion2->SetShiftRelativeTo(ppRegion1);
    ppRegion4->SetShiftRelativeTo(ppRegion2);
    regiaoHistoricoMovimentacao->SetShiftRelativeTo(ppRegion4);

    // The first two summaries use the shared builders at level 1; the origin summary and the
    // history have builders of their own.
    BuildSlaughterSummary(ppSubReportResumoAbate, ppDBResumo, 1);
    BuildReceivingSummary(ppSubOrdemRecebimento, ppDBREsumoOrdemRecebimento, 1);
    BuildOriginSummary();
    BuildHistory();
}

// Fills a sub-report's child with the slaughter summary at `level` 1 or 2. It has a 10.6 title
// block with TIPO from 9.0 at top 1.0 and a 4.0 detail line per row with fields at 0.5. Level 2
// adds a grey background on each line and a 3.7 summary band closing the block.
void TRastreabilidadeLayout::BuildSlaughterSummary(TppSubReport *sub, TppDBPipeline *pipeline, int level)
{
    TppChildReport *child = sub->Report();
    child->SetDataPipeline(pipeline);
    BlocoTitulo(child->TitleBand(), pipeline, ColunasAbate, level, 10.6, 9.0, 1.0);
    TppBand *detail = child->DetailBand();
    detail->SetHeight(4.0);
    if (level == 2)
        FundoNivel2(detail, 4.0);
    Campos(detail, pipeline, ColunasAbate, level, 0.5);
    if (level == 2)
        child->SummaryBand()->SetHeight(3.7);
}

// Same shape as the slaughter summary with receiving columns. The title block is 11.4 high with
// TIPO from 9.3 at top 1.2. Detail lines are 3.7 at level 1 and 4.0 at level 2, and level 2 closes
// with a 2.6 summary band.
void TRastreabilidadeLayout::BuildReceivingSummary(TppSubReport *sub, TppDBPipeline *pipeline, int level)
{
    TppChildReport *child = sub->Report();
    child->SetDataPipeline(pipeline);
    BlocoTitulo(child->TitleBand(), pipeline, ColunasRecebimento, level, 11.4, 9.3, 1.2);
    TppBand *detail = child->DetailBand();
    const double height = level == 1 ? 3.7 : 4.0;
    detail->SetHeight(height);
    if (level == 2)
        FundoNivel2(detail, height);
    Campos(detail, pipeline, ColunasRecebimento, level, 0.4);
    if (level == 2)
        child->SummaryBand()->SetHeight(2.6);
}

void TRastreabilidadeLayout::BuildOriginSummary()
{
    // Uses two nested groups on ppDBResumoSobras, QUEBRA then QUEBRA_OP, and puts the level-2
    // sub-reports in the QUEBRA_OP footer.
    TppChildReport *child = ppSubOrdemRecebimentoSobras->Report();
    child->SetDataPipeline(ppDBResumoSobras);

    // "OP" rows, then "Sobra" rows, each kind under its own title and headings.
    ppGroup2 = child->AddGroup(QStringLiteral("QUEBRA"));
    ppGroup2->setObjectName(QStringLiteral("ppGroup2"));
    ppGroup2->SetKeepTogether(true);
    ppGroup2->HeaderBand()->setObjectName(QStringLiteral("ppGroupHeaderBand2"));
    // The title block sits in the QUEBRA group header, so it is printed again at each change of
    // kind rather than once per sub-report.
    BlocoTitulo(ppGroup2->HeaderBand(), ppDBResumoSobras, ColunasSobras, 1, 11.4, 9.3, 1.2);
    ppGroup2->FooterBand()->setObjectName(QStringLiteral("ppGroupFooterBand2"));

    // Per origin order (0: the traced order's own boxes): its lines, then its
    // own level-2 summaries in the footer.
    ppGroup4 = child->AddGroup(QStringLiteral("QUEBRA_OP"));
    ppGroup4->setObjectName(QStringLiteral("ppGroup4"));
    ppGroup4->SetKeepTogether(true);
    // Its header is empty; printed again on a continued page it would run its
    // event (which opens the level-2 data sets) while the footer's
    // sub-reports are reading them.
    ppGroup4->SetReprintOnSubsequentPage(false);
    // Each origin order gets a node in the outline (the traced order's own
    // boxes do not).
    ppGroup4->OutlineText = [p = ppDBResumoSobras]() -> QString {
        const QVariant origem = p->FieldValue(QStringLiteral("QUEBRA_OP"));
        // Example: QUEBRA_OP null or 0 gives empty text; 57 with description "X" gives "OP de
        // origem 57 - X".
        if (origem.isNull() || origem.toDouble() == 0)
            return QString();
        return Juntos(QStringLiteral("OP de origem ") + TextoDe(p, "QUEBRA_OP"), TextoDe(p, "DESCRICAO_PRODUCAO"));
    };
    ppGroupHeaderBand4 = ppGroup4->HeaderBand();
    ppGroupHeaderBand4->setObjectName(QStringLiteral("ppGroupHeaderBand4"));
    ppGroupFooterBand4 = ppGroup4->FooterBand();
    ppGroupFooterBand4->setObjectName(QStringLiteral("ppGroupFooterBand4"));
    // Dynamic so the footer grows with the three level-2 regions that BuildOriginSummaryLevel2
    // puts in it.
    ppGroupFooterBand4->SetPrintHeight(TppPrintHeight::Dynamic);
    ppGroupFooterBand4->SetHeight(3.0);

    TppBand *detail = child->DetailBand();
    detail->SetHeight(3.2);
    // Behind the origin order's number, in the colour of the level-2 blocks.
    ppShapeRetAba = Caixa(detail, "ppShapeRetAba", 26.2, 0, 37.8 - 26.2, 3.2, CinzaNivel2);
    // Each field is left blank when its value equals the line above, so a run of lines from one
    // origin order shows shared values once.
    for (TppDBText *field : Campos(detail, ppDBResumoSobras, ColunasSobras, 1, 0.2))
        field->SetSuppressRepeatedValues(true);

    // Must follow the ppGroup4 setup, because it builds into ppGroupFooterBand4.
    BuildOriginSummaryLevel2();
}

void TRastreabilidadeLayout::BuildOriginSummaryLevel2()
{
    TppGroupFooterBand *band = ppGroupFooterBand4;
    // Fills the QUEBRA_OP footer with the level-2 slaughter, receiving and origin summaries,
    // designed at 0.0, 1.0 and 2.0. ppRegion5 and ppRegion6 follow the printed end of the region
    // before them.
    ppSubReportResumoAbateN2 =
        RegiaoComSubRelatorio(band, "ppRegion3", "ppSubReportResumoAbateN2", "ppChildReport5", 0.0, &ppRegion3);
    ppSubOrdemRecebimentoN2 =
        RegiaoComSubRelatorio(band, "ppRegion5", "ppSubOrdemRecebimentoN2", "ppChildReport6", 1.0, &ppRegion5);
    SubOrdemRecebimentoSobrasN2 = RegiaoComSubRelatorio(band, "ppRegion6", "SubOrdemRecebimentoSobrasN2",
                                                        "ppChildReport7", 2.0, &ppRegion6);
    ppRegion5->SetShiftRelativeTo(ppRegion3);
    ppRegion6->SetShiftRelativeTo(ppRegion5);

    BuildSlaughterSummary(ppSubReportResumoAbateN2, ppDBPipelineResumoAbateNivel2, 2);
    BuildReceivingSummary(ppSubOrdemRecebimentoN2, ppDBPipelineResumoOrdemRecebimentoNivel2, 2);

    // The level-2 origin summary: the same columns, no suppression of repeated
    // values and no origin-order group of its own (the tracing stops here).
    TppChildReport *child = SubOrdemRecebimentoSobrasN2->Report();
    child->SetDataPipeline(ppDBPipelineResumoSobrasNivel2);
    ppGroup5 = child->AddGroup(QStringLiteral("QUEBRA"));
    ppGroup5->setObjectName(QStringLiteral("ppGroup5"));
    BlocoTitulo(ppGroup5->HeaderBand(), ppDBPipelineResumoSobrasNivel2, ColunasSobras, 2, 11.4, 9.3, 1.2);
    // The kind's footer and the child's summary band are each 1.9 high, closing the level-2 block.
    ppGroup5->FooterBand()->SetHeight(1.9);
    TppBand *detail = child->DetailBand();
    detail->SetHeight(3.2);
    // Each level-2 origin line gets the same grey background as the other level-2 blocks.
    FundoNivel2(detail, 3.2);
    Campos(detail, ppDBPipelineResumoSobrasNivel2, ColunasSobras, 2, 0.2);
    child->SummaryBand()->SetHeight(1.9);
}

void TRastreabilidadeLayout::BuildHistory()
{
    // Builds the label's movement history: a title band with caption, two rules and three
    // headings, then per movement a date, the operation and up to six detail lines.
    TppChildReport *child = ppSubHistoricoMovimentacao->Report();
    child->SetDataPipeline(ppDBMovimentoEtiqueta);

    TppBand *title = child->TitleBand();
    title->SetHeight(10.3);
    Rotulo(title, nullptr, QStringLiteral("Histórico de Movimentação"), 1.8, 0.8, 80.0, Fonte9Negrito);
    Linha(title, nullptr, 0, 5.0, Largura, 0.5);
    // Headings at 2.4, 23.8 and 46.0 match the left edges of the date, operation and first detail
    // column below.
    Rotulo(title, nullptr, QStringLiteral("Data"), 2.4, 5.6, 21.0, Fonte7);
    Rotulo(title, nullptr, QStringLiteral("Operação"), 23.8, 5.6, 22.0, Fonte7);
    Rotulo(title, nullptr, QStringLiteral("Detalhes"), 46.0, 5.6, 74.2, Fonte7);
    Linha(title, nullptr, 0, 9.3, Largura, 0.5);

    TppBand *detail = child->DetailBand();
    detail->SetHeight(11.9);
    // Date width 23.8 - 0.5 - 2.4 = 20.9 mm.
    Campo(detail, nullptr, ppDBMovimentoEtiqueta, "DATA_OPERACAO", 2.4, 0.5, 23.8 - Folga - 2.4, Fonte7,
          FormatoData);
    // Names such as "Produção Desbloqueada" are wider than their column: they
    // go on a second line instead of being cut.
    auto *operacao = Novo<TppDBMemo>(detail, "ppDBMemoOperacao", 23.8, 0.5, 46.0 - Folga - 23.8, 2 * 3.6);
    operacao->SetDataPipeline(ppDBMovimentoEtiqueta);
    operacao->SetDataField(QStringLiteral("OPERACAO"));
    operacao->SetFont(Fonte7);
    // LINHA_1 to LINHA_3 form a column at 46.0 and LINHA_4 to LINHA_6 one at 122.4, at tops 0.5,
    // 4.1 and 7.7. The lowest ends at 10.7, inside the 11.9 band, and none of them is shortened.
    const char *const lines[] = {"LINHA_1", "LINHA_2", "LINHA_3", "LINHA_4", "LINHA_5", "LINHA_6"};
    for (int i = 0; i < 6; ++i)
        Campo(detail, nullptr, ppDBMovimentoEtiqueta, lines[i], i < 3 ? 46.0 : 122.4, 0.5 + 3.6 * (i % 3), 74.2,
              Fonte7);
}

void TRastreabilidadeLayout::BuildFooter()
{
    // Page footer: a rule at 0, then one row at 1.2 with the fixed caption, user, print date and
    // time, and page number.
    ppFooterBand1 = ppRelatorio->FooterBand();
    ppFooterBand1->setObjectName(QStringLiteral("ppFooterBand1"));
    ppFooterBand1->SetHeight(5.3);
    TppFooterBand *band = ppFooterBand1;
    const double top = 1.2;
    Linha(band, "ppLine2", 0, 0, Largura);
    Rotulo(band, "ppLblFornecedor", LegendaFornecedor(), 0, top, 70.0, Fonte8);
    Rotulo(band, nullptr, QStringLiteral("Usuário:"), 74.0, top, 12.5, Fonte8);
    // ppLblUsuario is created with an empty caption and kept in a member.
    ppLblUsuario = Rotulo(band, "ppLblUsuario", QString(), 86.5, top, 35.0, Fonte8);
    Rotulo(band, nullptr, QStringLiteral("Emissão:"), 123.0, top, 13.0, Fonte8);
    auto *printed = Novo<TppSystemVariable>(band, "ppSystemVariable1", 136.0, top, 28.0, Altura8);
    printed->SetType(TppSystemVariable::VarType::PrintDateTime);
    printed->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:nn"));
    printed->SetFont(Fonte8);
    Rotulo(band, nullptr, QStringLiteral("Página:"), 166.0, top, 11.0, Fonte8);
    // Page number right-aligned from 177.0 to the right edge, 20.3 mm wide.
    auto *page = Novo<TppSystemVariable>(band, "ppSystemVariable2", 177.0, top, Largura - 177.0, Altura8);
    page->SetType(TppSystemVariable::VarType::PageNo);
    page->SetFont(Fonte8);
    page->SetAlignment(TppAlignment::Right);
}
