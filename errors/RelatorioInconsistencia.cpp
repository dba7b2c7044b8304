/*
 * Lays out the inconsistency report on a TppReport by creating labels, rules, data fields and
 * system variables as children of its header, detail and footer bands. Small helpers create each
 * element with its band as parent, give it a name and place it in millimetres. Build sets up the
 * page and binds the report and every field to the one pipeline. It returns the two empty header
 * labels so the owning form can fill them in before printing.
 */
#include "errors/RelatorioInconsistencia.h"

#include "platform/report/TppDBMemo.h"
#include "platform/report/TppDBText.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppFooterBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppSystemVariable.h"

namespace RelatorioInconsistencia {

namespace {

// Heights of one line of Arial text at the sizes the report uses.
constexpr double Line14 = 5.821;
constexpr double Line9 = 3.704;
constexpr double Line8 = 3.44;

// The full printable width and a little more: the layout's rules run from the
// left margin almost to the paper's right edge.
constexpr double RuleWidth = 202.142;

// Creates a T whose QObject parent is the band, so the band owns it. The pointer is returned only
// for further settings.
template <class T>
T *Add(QObject *band, const char *name, double left, double top, double width, double height)
{
    auto *element = new T(band);
    element->setObjectName(QString::fromLatin1(name));
    element->SetBounds(left, top, width, height);
    return element;
}

TppLabel *AddLabel(QObject *band, const char *name, const QString &caption, double left, double top,
                   double width, const TppFont &font, double height,
                   TppAlignment alignment = TppAlignment::Left)
{
    auto *label = Add<TppLabel>(band, name, left, top, width, height);
    label->SetCaption(caption);
    label->SetFont(font);
    label->SetAlignment(alignment);
    return label;
}

void AddRule(QObject *band, const char *name, double top)
{
    // Each rule starts at the left margin, is 0.265 thick and is drawn along its top edge. At
    // 202.142 wide it runs about 4.76 past the right margin, because the paper's 210.079 less two
    // margins of 6.35 leaves 197.379.
    auto *line = Add<TppLine>(band, name, 0.0, top, RuleWidth, 0.265);
    line->SetLinePosition(TppLine::Position::Top);
}

TppDBText *AddField(QObject *band, const char *name, TppDataPipeline *pipeline, const char *field,
                    double left, double width, TppAlignment alignment)
{
    // Every field sits 0.265 below the top of the detail band and is one 8-point line high.
    auto *text = Add<TppDBText>(band, name, left, 0.265, width, Line8);
    text->SetDataPipeline(pipeline);
    text->SetDataField(QString::fromLatin1(field));
    text->SetFont(TppFont(QStringLiteral("Arial"), 8));
    text->SetAlignment(alignment);
    return text;
}

} // namespace

QString FooterCaption()
{
    return QStringLiteral("Orvex - Sistema de Gestão para Frigoríficos");
}

Captions Build(TppReport &report, TppDataPipeline *pipeline)
{
    TppPrinterSetup &setup = report.PrinterSetup();
    // These settings leave a printable area 197.379 wide and 296.863 - 6.35 - 19.05 = 271.463
    // tall.
    setup.PaperWidth = 210.079;
    setup.PaperHeight = 296.863;
    setup.PageOrientation = TppPrinterSetup::Orientation::Portrait;
    setup.MarginTop = 6.35;
    setup.MarginLeft = 6.35;
    setup.MarginRight = 6.35;
    setup.MarginBottom = 19.05;
    setup.DocumentName = QStringLiteral("Relação Inconsistências Contabilização");
    // The report walks the same pipeline that its fields read from.
    report.SetDataPipeline(pipeline);

    const TppFont title(QStringLiteral("Arial"), 14, true);
    const TppFont italic9(QStringLiteral("Arial"), 9, false, true);
    const TppFont regular9(QStringLiteral("Arial"), 9);
    const TppFont regular8(QStringLiteral("Arial"), 8);
    Captions captions;

    TppHeaderBand *header = report.HeaderBand();
    header->setObjectName(QStringLiteral("ppHeaderBand1"));
    header->SetHeight(38.1);
    // The title is right-aligned in a box that ends at 99.748 + 97.102 = 196.85. This is the same
    // right edge as the footer's page-number box (187.96 + 8.89).
    AddLabel(header, "ppLabelTitulo", QStringLiteral("Relação Inconsistências Contabilização"), 99.748,
             11.377, 97.102, title, Line14, TppAlignment::Right);
    AddRule(header, "ppLine1", 18.256);
    AddLabel(header, "ppLabelEmpresa", QStringLiteral("Empresa:"), 0.794, 20.638, 14.0, italic9, Line9);
    // This label is left empty here. The form's RelatorioBeforePrint fills it, and the period
    // caption, through the returned pointers.
    captions.pplbEmpresa = AddLabel(header, "pplbEmpresa", QString(), 15.61, 20.638, 113.242, regular9, Line9);
    AddLabel(header, "ppLabelPeriodo", QStringLiteral("Período:"), 2.117, 25.4, 12.7, italic9, Line9);
    captions.pplbPeriodo = AddLabel(header, "pplbPeriodo", QString(), 15.61, 25.4, 67.733, regular9, Line9);
    // The column headings sit between this rule and the next: they start at 33.338 and, being 3.44
    // high, end at 36.778, just above the rule at 37.306.
    AddRule(header, "ppLine2", 32.808);
    AddRule(header, "ppLine3", 37.306);
    AddLabel(header, "ppLabelColEmpresa", QStringLiteral("Empresa"), 0.794, 33.338, 11.0, regular8, Line8);
    AddLabel(header, "ppLabelColData", QStringLiteral("Data"), 13.229, 33.338, 16.933, regular8, Line8);
    AddLabel(header, "ppLabelColChave", QStringLiteral("Chave"), 40.217, 33.338, 8.2, regular8, Line8);
    AddLabel(header, "ppLabelColEspecie", QStringLiteral("Espécie"), 49.477, 33.338, 35.7, regular8, Line8);
    AddLabel(header, "ppLabelColDocumento", QStringLiteral("Documento"), 86.519, 33.338, 20.638, regular8, Line8);
    AddLabel(header, "ppLabelColDescricao", QStringLiteral("Descrição"), 107.95, 33.338, 85.461, regular8, Line8);

    TppDetailBand *detail = report.DetailBand();
    detail->setObjectName(QStringLiteral("ppDetailBand1"));
    detail->SetHeight(4.233);
    // Together with the stretching memo below, this lets a long description make the detail line
    // taller than 4.233.
    detail->SetPrintHeight(TppPrintHeight::Dynamic);
    AddField(detail, "ppDBTextEmpresa", pipeline, "CODIGO_EMPRESA", 0.529, 11.113, TppAlignment::Right);
    AddField(detail, "ppDBTextData", pipeline, "DATA", 13.229, 16.933, TppAlignment::Left);
    // Chave is right-aligned and ends at 48.419, so its values line up under the heading, whose
    // box ends at 40.217 + 8.2 = 48.417.
    AddField(detail, "ppDBTextChave", pipeline, "CHAVE", 30.956, 17.463, TppAlignment::Right);
    AddField(detail, "ppDBTextEspecie", pipeline, "ESPECIE", 49.213, 35.983, TppAlignment::Left);
    AddField(detail, "ppDBTextDocumento", pipeline, "DOCUMENTO", 86.519, 20.638, TppAlignment::Left);
    // The memo reads DESCRICAO_ERRO, the full description. The grid instead shows the query's
    // DESCRICAO, which holds at most 250 characters.
    auto *description = Add<TppDBMemo>(detail, "ppDBMemoDescricao", 107.95, 0.265, 85.461, Line8);
    description->SetDataPipeline(pipeline);
    description->SetDataField(QStringLiteral("DESCRICAO_ERRO"));
    description->SetFont(regular8);
    description->SetStretch(true);

    TppFooterBand *footer = report.FooterBand();
    footer->setObjectName(QStringLiteral("ppFooterBand1"));
    footer->SetHeight(5.821);
    AddRule(footer, "ppLine4", 0.0);
    AddLabel(footer, "ppLabelLegenda", FooterCaption(), 0.794, 1.323, 120.0, regular9, Line9);
    AddLabel(footer, "ppLabelEmissao", QStringLiteral("Emissão:"), 138.377, 1.323, 14.0, regular9, Line9);
    auto *printDate = Add<TppSystemVariable>(footer, "ppSystemVariableData", 153.723, 1.323, 22.0, Line9);
    printDate->SetType(TppSystemVariable::VarType::Date);
    printDate->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    printDate->SetFont(regular9);
    AddLabel(footer, "ppLabelPagina", QStringLiteral("Pag.:"), 178.859, 1.323, 8.5, regular9, Line9);
    auto *pageNo = Add<TppSystemVariable>(footer, "ppSystemVariablePagina", 187.96, 1.323, 8.89, Line9);
    pageNo->SetType(TppSystemVariable::VarType::PageNo);
    pageNo->SetFont(regular9);
    // Right-aligned, so the page number ends at the same right edge as the title.
    pageNo->SetAlignment(TppAlignment::Right);

    return captions;
}

} // namespace RelatorioInconsistencia
