/*
 * Builds a complete grouped report in code over an in-memory pipeline of synthetic rows and
 * returns it as a child of the caller's QObject. The anonymous helpers create an element on its
 * parent band with bounds and font, then set its caption, data field, format or line weight.
 * MakeSampleReport fills the pipeline first. It then lays out the page header, the group header,
 * the detail band, the group footer with per-group sums, the optional sub-report and the page
 * footer. Column positions are repeated by hand across bands, so labels, fields and sums line up
 * only while their left and width values are kept in step.
 */
#include "SampleReport.h"

#include "platform/report/TppChildReport.h"
#include "platform/report/TppDBCalc.h"
#include "platform/report/TppDBText.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppFooterBand.h"
#include "platform/report/TppGroup.h"
#include "platform/report/TppGroupFooterBand.h"
#include "platform/report/TppGroupHeaderBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppMemPipeline.h"
#include "platform/report/TppRegion.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppShape.h"
#include "platform/report/TppSubReport.h"
#include "platform/report/TppSummaryBand.h"
#include "platform/report/TppSystemVariable.h"
#include "platform/report/TppTitleBand.h"

#include <QDate>

namespace {

// Default font of every helper; Bold is the same face and size with the bold flag set.
const TppFont Regular("Arial", 8);
const TppFont Bold("Arial", 8, true);

// Creates a T with parent as its QObject parent, so the element belongs to the band or region it
// is placed on; every element in this report is created through here.
template <class T>
T *Place(QObject *parent, double left, double top, double width, double height, const TppFont &font = Regular)
{
    T *element = new T(parent);
    element->SetBounds(left, top, width, height);
    element->SetFont(font);
    return element;
}

// Labels and fields share the fixed height 3.6, so a taller caption such as the header title must
// call SetHeight afterwards.
TppLabel *Label(QObject *parent, const QString &caption, double left, double top, double width,
                const TppFont &font = Regular, TppAlignment align = TppAlignment::Left)
{
    auto *label = Place<TppLabel>(parent, left, top, width, 3.6, font);
    label->SetCaption(caption);
    label->SetAlignment(align);
    return label;
}

TppDBText *Field(QObject *parent, const QString &field, double left, double top, double width,
                 const QString &format = QString(), TppAlignment align = TppAlignment::Left,
                 const TppFont &font = Regular)
{
    auto *text = Place<TppDBText>(parent, left, top, width, 3.6, font);
    text->SetDataField(field);
    text->SetDisplayFormat(format);
    text->SetAlignment(align);
    return text;
}

// A rule always starts at left 0. To indent one, shift it with SetLeft and shorten its width by
// the same amount, as the sub-report title does, so its right end stays at the band width.
TppLine *Rule(QObject *parent, double top, double width)
{
    auto *line = Place<TppLine>(parent, 0, top, width, 0.5);
    line->SetWeight(0.75);
    return line;
}

// Exactly twelve names, matching the i % 12 index below; Markets has five, matching the % 5 there.
const char *const Products[] = {"Alcatra", "Picanha", "Contrafilé", "Costela", "Cupim", "Fraldinha", "Maminha",
                                "Patinho", "Coxão mole", "Acém", "Músculo", "Lagarto"};
const char *const Markets[] = {"Mercado interno", "União Europeia", "China", "Chile", "Oriente Médio"};

} // namespace

TppReport *MakeSampleReport(QObject *owner, int rows, int groupSize, bool withSubReport)
{
    auto *report = new TppReport(owner);
    report->setObjectName("ppRelatorio");
    const double width = report->PrinterSetup().PrintableWidth();

    // The column order here is the order of the values in each AddRow list below.
    auto *data = new TppMemPipeline({"GRUPO", "CODIGO", "PRODUTO", "MERCADO", "QUANTIDADE", "PESO", "DATA"}, report);
    data->setObjectName("ppDBPipelineRelatorio");
    const QDate start(2024, 1, 1);
    for (int i = 0; i < rows; ++i) {
        // Groups are consecutive runs of groupSize rows numbered from 1. With groupSize 37, rows 0
        // to 36 get group 1 and row 37 gets group 2; a groupSize below 1 is treated as 1, giving
        // one row per group.
        const int group = i / std::max(1, groupSize) + 1;
        // CODIGO always has six digits, from 100000 to 999999 (row 1 gives 107919). Each market
        // covers three consecutive rows. QUANTIDADE runs from 1 to 120, PESO from 10.00 to 509.99,
        // and DATA cycles through 365 days from start.
        data->AddRow({group, QString::number(100000 + (i * 7919) % 900000), QString(Products[i % 12]),
                      QString(Markets[(i / 3) % 5]), 1 + (i * 37) % 120, 10.0 + ((i * 7331) % 50000) / 100.0,
                      QDateTime(start.addDays(i % 365), QTime(0, 0))});
    }
    report->SetDataPipeline(data);

    TppHeaderBand *header = report->HeaderBand();
    header->setObjectName("ppHeaderBand1");
    header->SetHeight(22);
    auto *logo = Place<TppShape>(header, 1.6, 1.3, 41.0, 16.1);
    logo->SetBrushColor(QColor(40, 90, 150));
    logo->SetPenClear(true);
    // Right-aligned in a box from 96.3 to 196.3; with height 6 its bottom at 17.4 stays above the
    // rule at 18.3.
    auto *title = Label(header, "Rastreabilidade por Produção", 96.3, 11.4, 100, TppFont("Arial", 14, true),
                        TppAlignment::Right);
    title->SetHeight(6);
    Rule(header, 18.3, width);

    // The group breaks on GRUPO, which changes only between runs of rows, so each run forms one
    // group.
    TppGroup *group = report->AddGroup("GRUPO");
    group->setObjectName("ppGroup1");
    TppBand *groupHeader = group->HeaderBand();
    groupHeader->SetHeight(14);
    // The grey bar spans 1.1 to 6.9, the column captions sit at 8.5, and the rule at 13 closes the
    // 14-high band.
    auto *box = Place<TppShape>(groupHeader, 0, 1.1, width, 5.8);
    box->SetBrushColor(QColor(215, 215, 215));
    box->SetPenClear(true);
    Label(groupHeader, "OP:", 1.9, 2.2, 6, Bold);
    Field(groupHeader, "GRUPO", 7.4, 2.2, 16, QString(), TppAlignment::Left, Bold);
    const double headY = 8.5;
    Label(groupHeader, "Produto", 1.9, headY, 14);
    Label(groupHeader, "Descrição", 16.1, headY, 40);
    Label(groupHeader, "Mercado", 60.0, headY, 40);
    Label(groupHeader, "Data", 105.0, headY, 20);
    // Right edge 175.4, the same as the QUANTIDADE field (159 + 16.4) and its sum, so
    // right-aligned numbers end under the caption; Peso does the same at 177.8.
    Label(groupHeader, "Quantidade", 140.0, headY, 35.4, Regular, TppAlignment::Right);
    Label(groupHeader, "Peso", 177.8, headY, 19.1, Regular, TppAlignment::Right);
    Rule(groupHeader, 13, width);

    TppBand *detail = report->DetailBand();
    detail->setObjectName("ppDetailBand1");
    detail->SetHeight(4.2);
    Field(detail, "CODIGO", 1.9, 0.3, 14);
    Field(detail, "PRODUTO", 16.1, 0.3, 40);
    Field(detail, "MERCADO", 60.0, 0.3, 40);
    Field(detail, "DATA", 105.0, 0.3, 20, "dd/mm/yyyy");
    Field(detail, "QUANTIDADE", 159.0, 0.3, 16.4, "#,0;-#,0", TppAlignment::Right);
    Field(detail, "PESO", 177.8, 0.3, 19.05, "#,0.00;-#,0.00", TppAlignment::Right);

    TppBand *groupFooter = group->FooterBand();
    groupFooter->setObjectName("ppGroupFooterBand1");
    groupFooter->SetHeight(7);
    // Dynamic lets the footer print taller than its 7 when the stretching sub-report region placed
    // in it has rows.
    groupFooter->SetPrintHeight(TppPrintHeight::Dynamic);
    Rule(groupFooter, 0.5, width);
    Label(groupFooter, "Total:", 1.9, 1.5, 30, TppFont("Arial", 9, true));
    // Each sum is reset by the group, so it prints the total of the group just ended. The lambda
    // is called only inside this function, so capturing by reference is enough.
    auto sum = [&](const QString &name, const QString &field, double left, double w, const QString &format) {
        auto *calc = Place<TppDBCalc>(groupFooter, left, 1.5, w, 3.6, Bold);
        calc->setObjectName(name);
        calc->SetDataField(field);
        calc->SetResetGroup(group);
        calc->SetDisplayFormat(format);
        calc->SetAlignment(TppAlignment::Right);
    };
    sum("ppDBCalc1", "QUANTIDADE", 140.0, 35.4, "#,0;-#,0");
    sum("ppDBCalc2", "PESO", 177.8, 19.1, "#,0.00;-#,0.00");

    if (withSubReport) {
        // Origins of every group: a few rows reloaded by the footer's event.
        auto *region = Place<TppRegion>(groupFooter, 0, 6, width, 1);
        region->setObjectName("ppRegion1");
        region->SetStretch(true);
        auto *sub = Place<TppSubReport>(region, 0, 0, width, 1);
        sub->setObjectName("ppSubReportResumoAbate");
        TppChildReport *child = sub->Report();
        child->setObjectName("ppChildReport1");
        auto *origins = new TppMemPipeline({"LOTE", "PRODUTOR", "ABATE"}, child);
        origins->setObjectName("ppDBResumo");
        child->SetDataPipeline(origins);
        child->TitleBand()->SetHeight(9);
        Label(child->TitleBand(), "Abate", 9.0, 1, 30, Bold);
        Rule(child->TitleBand(), 4.5, width - 7.2)->SetLeft(7.2);
        Label(child->TitleBand(), "Lote", 7.2, 5.0, 20, TppFont("Arial", 7));
        Label(child->TitleBand(), "Produtor", 27.0, 5.0, 40, TppFont("Arial", 7));
        Label(child->TitleBand(), "Abate", 80.0, 5.0, 20, TppFont("Arial", 7));
        child->DetailBand()->SetHeight(3.5);
        Field(child->DetailBand(), "LOTE", 7.2, 0, 20, QString(), TppAlignment::Left, TppFont("Arial", 7));
        Field(child->DetailBand(), "PRODUTOR", 27.0, 0, 50, QString(), TppAlignment::Left, TppFont("Arial", 7));
        Field(child->DetailBand(), "ABATE", 80.0, 0, 20, "dd/mm/yyyy", TppAlignment::Left, TppFont("Arial", 7));
        child->SummaryBand()->SetHeight(2);
        // Runs each time the group footer prints, with the main pipeline on the group's row. It
        // captures pointers and start by value because it outlives this function. Group g gets g %
        // 4 origin rows: group 5 gets one (L-5-1), group 7 gets three and group 8 none. All rows
        // of a group share the date start + g % 300 days.
        groupFooter->BeforePrint = [data, origins, start] {
            const int g = data->FieldValue("GRUPO").toInt();
            // The columns are set again before each group's rows are added.
            origins->SetColumns({"LOTE", "PRODUTOR", "ABATE"});
            for (int k = 0; k < g % 4; ++k)   // every fourth group has none
                origins->AddRow({QString("L-%1-%2").arg(g).arg(k + 1), QString("Fazenda Boa Vista %1").arg(k + 1),
                                 QDateTime(start.addDays(g % 300), QTime(0, 0))});
        };
    }

    TppBand *footer = report->FooterBand();
    footer->setObjectName("ppFooterBand1");
    footer->SetHeight(5.3);
    Rule(footer, 0.3, width);
    Label(footer, "Sistema de Gestão Frigorífica", 0, 1.2, 60);
    Label(footer, "Emissão:", 118.0, 1.2, 14);
    // Print time of the run, shown day first with hours and minutes.
    auto *printed = Place<TppSystemVariable>(footer, 132.0, 1.2, 30, 3.6);
    printed->SetType(TppSystemVariable::VarType::PrintDateTime);
    printed->SetDisplayFormat("dd/mm/yyyy hh:nn");
    Label(footer, "Página:", 170.0, 1.2, 12);
    // Only the name and alignment are set here; its type is left as constructed.
    auto *page = Place<TppSystemVariable>(footer, 182.0, 1.2, 15.3, 3.6);
    page->setObjectName("ppSystemVariable1");
    page->SetAlignment(TppAlignment::Right);
    return report;
}
