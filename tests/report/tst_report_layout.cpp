/*
 * Checks how pages are laid out, reading every position back through the Pages wrapper over the
 * JSON dump. Most tests start from PageFrame: a 100 x 100 mm page with 5 mm margins and a 10 mm
 * page header and footer, so the body runs from 15 to 85 mm and a 10 mm detail band fits seven
 * times. Expected coordinates are therefore sums of band heights and element offsets; for example,
 * a first detail row sits at 5 + 10 = 15 mm. The tests cover pagination, groups and their outline,
 * kept-together layout, stretching memos and regions, sub-reports reloaded from footer events,
 * repeated values, formats, narrowed text, images and run-time events.
 */
#include "ReportFixture.h"

#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/report/TppChildReport.h"
#include "platform/report/TppDBCalc.h"
#include "platform/report/TppDBMemo.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppFooterBand.h"
#include "platform/report/TppGroup.h"
#include "platform/report/TppGroupFooterBand.h"
#include "platform/report/TppGroupHeaderBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppImage.h"
#include "platform/report/TppLine.h"
#include "platform/report/TppRegion.h"
#include "platform/report/TppShape.h"
#include "platform/report/TppSubReport.h"
#include "platform/report/TppSummaryBand.h"
#include "platform/report/TppSystemVariable.h"
#include "platform/report/TppTextMeasure.h"
#include "platform/report/TppTitleBand.h"

#include <QGuiApplication>
#include <QTest>

// Generation of pages: pagination, groups, stretching and shifting, sub-
// reports, calculations, repeated values, formats, and the JSON positions.
class TstReportLayout : public QObject
{
    Q_OBJECT

    // A report on a 100 x 100 mm page: page header 10 mm ("CAB"), page footer
    // 10 mm with the page number, so the body runs from 15 to 85 mm.
    static void PageFrame(TppReport &report)
    {
        // The page footer's top is 100 - 5 - 10 = 85 mm, so the page number, 2 mm into it, prints
        // at 87 mm.
        SmallPage(report);
        report.HeaderBand()->SetHeight(10);
        AddLabel(report.HeaderBand(), "CAB", 0, 0);
        report.FooterBand()->SetHeight(10);
        auto *page = new TppSystemVariable(report.FooterBand());
        page->setObjectName("ppSysPage");
        page->SetBounds(0, 2, 20, 4);
    }

    // Builds a pipeline with two columns, G and V, and one row per pair.
    static TppMemPipeline *Rows(QObject *parent, const QList<QPair<QString, double>> &rows)
    {
        QList<QVector<QVariant>> data;
        for (const auto &row : rows)
            data << QVector<QVariant>{row.first, row.second};
        return MakePipeline(parent, {"G", "V"}, data);
    }

private slots:
    void initTestCase()
    {
        // Every expected number and date string below, such as "6,00" or "07/03/2024", depends on
        // these default formats.
        DefaultFormatSettings() = FormatSettings();
    }

    void bandsThatDoNotFitMoveToTheNextPage_data()
    {
        // With seven 10 mm rows per page: 0 rows still give one page, 8 rows overflow by one, and
        // 20 rows split 7 + 7 + 6.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("rowsOnLastPage");
        QTest::newRow("no rows") << 0 << 1 << 0;
        QTest::newRow("exactly one page") << 7 << 1 << 7;
        QTest::newRow("one row over") << 8 << 2 << 1;
        QTest::newRow("three pages") << 20 << 3 << 6;
    }
    void bandsThatDoNotFitMoveToTheNextPage()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        QFETCH(int, rowsOnLastPage);
        TppReport report;
        PageFrame(report);
        QList<QPair<QString, double>> data;
        for (int i = 1; i <= rows; ++i)
            data << qMakePair(QString("R%1").arg(i), double(i));
        report.SetDataPipeline(Rows(&report, data));
        report.DetailBand()->SetHeight(10);
        AddDBText(report.DetailBand(), "G", 0, 0);

        Pages out(report);
        QCOMPARE(out.Count(), pages);
        int rowsSeen = 0;
        for (int p = 1; p <= pages; ++p) {
            QCOMPARE(out.Find(p, "CAB")["y"].toDouble(), 5.0);
            // The footer sits at the page's bottom margin with its own number.
            QCOMPARE(out.Find(p, QString::number(p))["y"].toDouble(), 100 - 5 - 10 + 2.0);
            // Keeps only the row texts, dropping "CAB" and the page number.
            const QStringList texts = out.TextStrings(p).filter(QRegularExpression("^R\\d+$"));
            if (!texts.isEmpty())
                QCOMPARE(out.Find(p, texts.first())["y"].toDouble(), 15.0);
            for (const QString &t : texts)
                QVERIFY(out.Find(p, t)["y"].toDouble() + 10 <= 85.0 + 1e-6);
            rowsSeen += int(texts.size());
            if (p == pages)
                QCOMPARE(int(texts.size()), rowsOnLastPage);
        }
        QCOMPARE(rowsSeen, rows);
    }

    // Groups: a new page per group, the header printed again on the page a
    // group goes on to, sums and counts starting again with every group, the
    // footer printed while the pipeline still stands on the group's last row.
    void groupsStartPagesReprintHeadersAndResetSums()
    {
        TppReport report;
        PageFrame(report);
        // Three A rows (1, 2, 3) followed by nine B rows of 10.
        QList<QPair<QString, double>> data = {{"A", 1}, {"A", 2}, {"A", 3}};
        for (int i = 0; i < 9; ++i)
            data << qMakePair(QString("B"), 10.0);
        TppMemPipeline *pipeline = Rows(&report, data);
        report.SetDataPipeline(pipeline);
        report.DetailBand()->SetHeight(10);
        AddDBText(report.DetailBand(), "V", 0, 0);

        TppGroup *group = report.AddGroup("G");
        group->setObjectName("ppGroup1");
        // With a 10 mm group header, rows and footer, A fills page 1 from 15 to 65 mm. B starts
        // page 2 with its header at 15 and six rows from 25 to 85; page 3 repeats the header at
        // 15, then holds the last three rows and the footer.
        group->SetNewPage(true);
        group->HeaderBand()->SetHeight(10);
        AddLabel(group->HeaderBand(), "Grupo:", 0, 0);
        AddDBText(group->HeaderBand(), "G", 30, 0);
        group->FooterBand()->SetHeight(10);
        auto *sum = new TppDBCalc(group->FooterBand());
        sum->setObjectName("ppDBCalc1");
        sum->SetDataField("V");
        // Reset by the group, so A's sum is 6,00 and B's is 90,00, not a running total.
        sum->SetResetGroup(group);
        sum->SetDisplayFormat("#,0.00;-#,0.00");
        sum->SetBounds(0, 0, 30, 4);
        auto *count = new TppDBCalc(group->FooterBand());
        count->SetDBCalcType(TppDBCalc::CalcType::Count);
        count->SetResetGroup(group);
        count->SetDisplayFormat("'n='0");
        count->SetBounds(40, 0, 30, 4);
        QList<int> footerRows;
        // RecNo is 1-based: the footers see rows 3 and 12, the last rows of A and of B.
        group->FooterBand()->BeforePrint = [&] { footerRows << pipeline->RecNo(); };

        Pages out(report);
        // A on page 1; B starts page 2 (header + 6 rows) and goes on to page 3.
        QCOMPARE(out.Count(), 3);
        QCOMPARE(out.PagesWith("Grupo:"), (QList<int>{1, 2, 3}));
        QCOMPARE(out.Find(3, "Grupo:")["y"].toDouble(), 15.0);   // reprinted under the page header
        QCOMPARE(out.Find(3, "B")["y"].toDouble(), 15.0);
        QCOMPARE(out.PagesWith("6,00"), QList<int>{1});
        QCOMPARE(out.PagesWith("90,00"), QList<int>{3});
        QCOMPARE(out.PagesWith("n=3"), QList<int>{1});
        QCOMPARE(out.PagesWith("n=9"), QList<int>{3});
        QCOMPARE(footerRows, (QList<int>{3, 12}));

        // Outline: one node per page, one per group under the page it starts on.
        const QJsonArray outline = TppJsonDevice::ToJson(*report.Generate()).object()["outline"].toArray();
        // Each node becomes text@page^parent, where parent is the index of the parent node in the
        // array and -1 marks a root. B's node hangs under index 2, the page-2 node, because B
        // starts on that page; page 3 gets no group node.
        QStringList nodes;
        for (const QJsonValue &v : outline)
            nodes << QString("%1@%2^%3").arg(v["text"].toString()).arg(v["page"].toInt()).arg(v["parent"].toInt());
        QCOMPARE(nodes, (QStringList{"Página 1@1^-1", "A@1^0", "Página 2@2^-1", "B@2^2", "Página 3@3^-1"}));
    }

    // Groups label their outline nodes; a sub-report's group adds nodes only
    // through its label (none for an empty label), nested under the node of
    // the main group it prints in.
    void outlineTakesTheGroupsLabels()
    {
        TppReport report;
        PageFrame(report);
        // Two processes; the group label is built from both columns of the current main row.
        TppMemPipeline *main = MakePipeline(&report, {"G", "D"}, {{"10", "EMBALAGEM"}, {"11", "DESOSSA"}});
        report.SetDataPipeline(main);
        report.DetailBand()->SetHeight(5);
        TppGroup *group = report.AddGroup("G");
        group->OutlineText = [main]() -> QString {
            return "Processo " + main->FieldText("G", "") + " - " + main->FieldText("D", "");
        };
        // The footer holds a 1 mm sub-report, which runs once per process over the same three
        // origin rows.
        group->FooterBand()->SetHeight(2);
        auto *sub = new TppSubReport(group->FooterBand());
        sub->SetBounds(0, 0, 90, 1);
        TppMemPipeline *origins = MakePipeline(sub->Report(), {"O"}, {{0}, {7}, {8}});
        sub->Report()->SetDataPipeline(origins);
        sub->Report()->DetailBand()->SetHeight(5);
        TppGroup *inner = sub->Report()->AddGroup("O");
        // Order 0 gives an empty label, so that group adds no node. Orders 7 and 8 add nodes under
        // the process node: index 1 for the first process, index 4 for the second.
        inner->OutlineText = [origins]() -> QString {
            const int order = origins->FieldValue("O").toInt();
            return order == 0 ? QString() : QString("OP de origem %1").arg(order);
        };
        QStringList nodes;
        for (const QJsonValue &v : TppJsonDevice::ToJson(*report.Generate()).object()["outline"].toArray())
            nodes << QString("%1^%2").arg(v["text"].toString()).arg(v["parent"].toInt());
        QCOMPARE(nodes, (QStringList{"Página 1^-1", "Processo 10 - EMBALAGEM^0", "OP de origem 7^1", "OP de origem 8^1",
                                     "Processo 11 - DESOSSA^0", "OP de origem 7^4", "OP de origem 8^4"}));
    }

    void keepTogetherMovesAGroupThatFitsOnAPage_data()
    {
        // With a 10 mm header, 10 mm rows and a 10 mm footer, group A ends at 65 mm. B with 4 rows
        // needs 10 + 40 + 10 = 60 mm, more than the 20 mm left, so when kept together it moves to
        // page 2 at 15. With 9 rows it needs 110 mm, more than the 70 mm body, so it stays at 65
        // on page 1.
        QTest::addColumn<bool>("keepTogether");
        QTest::addColumn<int>("secondGroupRows");
        QTest::addColumn<int>("secondHeaderPage");
        QTest::addColumn<double>("secondHeaderY");
        QTest::newRow("not kept") << false << 4 << 1 << 65.0;
        QTest::newRow("kept, fits on a page") << true << 4 << 2 << 15.0;
        // Too big for any page: it stays where it starts instead of leaving a gap.
        QTest::newRow("kept, larger than a page") << true << 9 << 1 << 65.0;
    }
    void keepTogetherMovesAGroupThatFitsOnAPage()
    {
        QFETCH(bool, keepTogether);
        QFETCH(int, secondGroupRows);
        QFETCH(int, secondHeaderPage);
        QFETCH(double, secondHeaderY);
        TppReport report;
        PageFrame(report);
        QList<QPair<QString, double>> data = {{"A", 1}, {"A", 2}, {"A", 3}};
        for (int i = 0; i < secondGroupRows; ++i)
            data << qMakePair(QString("B"), 5.0);
        report.SetDataPipeline(Rows(&report, data));
        GroupsWithSums(report, keepTogether);

        Pages out(report);
        // value(0) is the first page B appears on, or 0 if it appears on none.
        QCOMPARE(out.PagesWith("B").value(0), secondHeaderPage);
        QCOMPARE(out.Find(secondHeaderPage, "B")["y"].toDouble(), secondHeaderY);
        // Laying a group out again does not count its rows twice.
        QCOMPARE(out.PagesWith("soma 6").size(), 1);
        // Each group's sum appears exactly once, even when the group was laid out again elsewhere:
        // 1 + 2 + 3 = 6 for A, and 5 per row for B.
        QCOMPARE(out.PagesWith(QString("soma %1").arg(5 * secondGroupRows)).size(), 1);
        int rows = 0;
        for (int p = 1; p <= out.Count(); ++p)
            rows += int(out.TextStrings(p).count("5"));
        QCOMPARE(rows, secondGroupRows);
    }

    // A kept-together group that is laid out again compares its first row
    // with the row printed before the group, not with its own last row.
    void keepTogetherRestoresRepeatedValues()
    {
        TppReport report;
        PageFrame(report);
        // One A row with S = "a", then nine B rows all "x". Nine 10 mm rows plus the 5 mm header
        // exceed the 70 mm body, so B stays where it starts.
        QList<QVector<QVariant>> rows = {{"A", "a"}};
        for (int i = 0; i < 9; ++i)
            rows << QVector<QVariant>{"B", "x"};
        report.SetDataPipeline(MakePipeline(&report, {"G", "S"}, rows));
        report.DetailBand()->SetHeight(10);
        // B's first x must print, because the row before it holds "a"; only B's later rows compare
        // equal and stay blank.
        AddDBText(report.DetailBand(), "S", 0, 0)->SetSuppressRepeatedValues(true);
        TppGroup *group = report.AddGroup("G");
        group->SetKeepTogether(true);
        group->HeaderBand()->SetHeight(5);

        Pages out(report);
        // A: header 5 + row 10; B (too big for a page) starts right below it.
        QCOMPARE(out.Find(1, "x")["y"].toDouble(), 15 + 5 + 10 + 5.0);
    }

    // A memo wraps at word boundaries, keeps empty lines and stretches its
    // dynamic band; the next band starts below it.
    void memoStretchesItsBand()
    {
        TppReport report;
        PageFrame(report);
        // Twelve words, an empty line, then "fim". The memo is 25 mm wide, so the first paragraph
        // wraps onto several lines.
        const QString text = "um dois três quatro cinco seis sete oito nove dez onze doze\n\nfim";
        report.SetDataPipeline(MakePipeline(&report, {"T"}, {{text}, {"curto"}}));
        report.DetailBand()->SetHeight(6);
        report.DetailBand()->SetPrintHeight(TppPrintHeight::Dynamic);
        auto *memo = new TppDBMemo(report.DetailBand());
        memo->SetDataField("T");
        memo->SetBounds(0, 1, 25, 4);
        memo->SetStretch(true);
        memo->SetFont(TppFont("Arial", 8));

        Pages out(report);
        const QList<QJsonObject> texts = out.Texts(1);
        // The line height of the memo's own font, the unit for the vertical checks below.
        const double lineHeight = TppTextMeasure::Instance().LineHeight(memo->Font());
        QStringList lines;
        QStringList words;
        // Keeps only the first row's memo lines: items inside the 15 to 85 mm body, without
        // "curto", which is the second row.
        for (const QJsonObject &o : texts)
            if (o["y"].toDouble() >= 15 && o["y"].toDouble() < 85 && o["text"].toString() != "curto") {
                lines << o["text"].toString();
                words << o["text"].toString().split(' ');
                // Every wrapped line fits the 25 mm box.
                QVERIFY(TppTextMeasure::Instance().Width(o["text"].toString(), memo->Font()) <= 25 + 1e-6);
            }
        QVERIFY(lines.size() >= 4);
        // Joined in order, the lines must give back every word exactly; an empty text item for the
        // blank line would add an empty entry and fail this check.
        QCOMPARE(words, text.split(QRegularExpression("\\s+")));   // no word was cut
        // The blank line takes a line's height but yields no item, hence + 1.
        const int memoLines = int(lines.size()) + 1;               // + the kept empty line
        const double fimY = out.Find(1, "fim")["y"].toDouble();
        // The last line "fim" sits at band top 15 + memo top 1 + (memoLines - 1) line heights;
        // with 5 lines of height h, that is 16 + 4h.
        QVERIFY(qAbs(fimY - (15 + 1 + (memoLines - 1) * lineHeight)) < 0.001);
        // Band = memo top + its lines + the 1 mm the layout leaves below it.
        const double secondBand = 15 + 1 + memoLines * lineHeight + 1;
        // The second row's memo is again 1 mm below its band top, e.g. 18 + 5h after a 5-line
        // memo.
        QVERIFY(qAbs(out.Find(1, "curto")["y"].toDouble() - (secondBand + 1)) < 0.001);
    }

    // An element shifted below a stretching memo keeps its gap below the
    // memo's printed end, and the band grows to hold it.
    void elementsShiftBelowAStretchedMemo()
    {
        TppReport report;
        PageFrame(report);
        report.SetDataPipeline(MakePipeline(&report, {"T"}, {{"a b c d e f g h i j k l m n o p q r s t u v w x y z"},
                                                             {"curto"}}));
        report.DetailBand()->SetHeight(12);
        report.DetailBand()->SetPrintHeight(TppPrintHeight::Dynamic);
        auto *region = new TppRegion(report.DetailBand());
        // The region is 6 mm tall and the label sits at 8 mm, a 2 mm gap the shift must keep below
        // the region's stretched end.
        region->SetBounds(0, 0, 90, 6);
        region->SetStretch(true);
        auto *memo = new TppDBMemo(region);
        memo->SetDataField("T");
        // A 10 mm wide memo over 26 one-letter words wraps into many lines, stretching the memo
        // and, with it, the region.
        memo->SetBounds(0, 1, 10, 4);
        memo->SetStretch(true);
        auto *below = AddLabel(report.DetailBand(), "abaixo", 0, 8, 20, 4);
        below->SetShiftRelativeTo(region);

        Pages out(report);
        const double lineHeight = TppTextMeasure::Instance().LineHeight(memo->Font());
        QList<double> memoLines;
        // Memo lines are the items at x 5 (margin 5 + region 0 + memo 0) between the body top and
        // the label. The label also sits at x 5 but is excluded by its own y.
        for (const QJsonObject &o : out.Texts(1))
            if (o["x"].toDouble() == 5 && o["y"].toDouble() < out.Find(1, "abaixo")["y"].toDouble()
                && o["y"].toDouble() >= 15)
                memoLines << o["y"].toDouble();
        QVERIFY(memoLines.size() > 2);
        // Region: memo top 1 + its lines + the 1 mm below it; label 2 mm lower.
        const double regionEnd = 15 + 1 + memoLines.size() * lineHeight + 1;
        QVERIFY(qAbs(out.Find(1, "abaixo")["y"].toDouble() - (regionEnd + 2)) < 0.001);
        // The next band starts right under the label; its memo is 1 mm lower.
        QVERIFY(qAbs(out.Find(1, "curto")["y"].toDouble() - (regionEnd + 2 + 4 + 1)) < 0.001);
    }

    // A region placed below a stretching region holding a sub-report follows
    // the sub-report's printed end; an empty sub-report prints nothing (not
    // even its title) and its region takes no room.
    void regionsShiftBelowSubReports_data()
    {
        QTest::addColumn<int>("childRows");
        QTest::newRow("empty") << 0;
        QTest::newRow("three rows") << 3;
        QTest::newRow("over a page break") << 20;
    }
    void regionsShiftBelowSubReports()
    {
        QFETCH(int, childRows);
        TppReport report;
        PageFrame(report);
        // A 25 mm dynamic summary band: RESUMO at 0, region1 from 5 to 15 holding the sub-report,
        // and region2 at 17, 2 mm after region1.
        report.SummaryBand()->SetHeight(25);
        report.SummaryBand()->SetPrintHeight(TppPrintHeight::Dynamic);
        AddLabel(report.SummaryBand(), "RESUMO", 0, 0);

        auto *region1 = new TppRegion(report.SummaryBand());
        region1->setObjectName("ppRegion1");
        region1->SetBounds(0, 5, 90, 10);
        region1->SetStretch(true);
        auto *sub = new TppSubReport(region1);
        sub->SetBounds(0, 0, 90, 10);
        TppChildReport *child = sub->Report();
        QList<QVector<QVariant>> rows;
        for (int i = 1; i <= childRows; ++i)
            rows << QVector<QVariant>{QString("L%1").arg(i)};
        child->SetDataPipeline(MakePipeline(child, {"C"}, rows));
        // A 5 mm title and 5 mm rows; with no rows, the title is not printed either.
        child->TitleBand()->SetHeight(5);
        AddLabel(child->TitleBand(), "TITULO", 0, 0);
        child->DetailBand()->SetHeight(5);
        AddDBText(child->DetailBand(), "C", 2, 0);

        auto *region2 = new TppRegion(report.SummaryBand());
        region2->SetBounds(0, 17, 90, 5);
        region2->SetShiftRelativeTo(region1);
        AddLabel(region2, "DEPOIS", 0, 0);

        Pages out(report);
        QCOMPARE(out.PagesWith("RESUMO"), QList<int>{1});
        const double bandTop = out.Find(1, "RESUMO")["y"].toDouble();
        QCOMPARE(bandTop, 15.0);
        const QList<int> depois = out.PagesWith("DEPOIS");
        QCOMPARE(depois.size(), 1);
        const double depoisY = out.Find(depois[0], "DEPOIS")["y"].toDouble();
        if (childRows == 0) {
            QVERIFY(out.PagesWith("TITULO").isEmpty());
            QCOMPARE(depoisY, bandTop + 5 + 0 + 2);     // the gap of 2 mm, nothing above it
            return;
        }
        const QString last = QString("L%1").arg(childRows);
        const int lastPage = out.PagesWith(last).value(0);
        QCOMPARE(depois[0], lastPage);
        // DEPOIS follows the sub-report's last row, by that row's 5 mm band plus the 2 mm gap, on
        // the page where that row ended.
        QCOMPARE(depoisY, out.Find(lastPage, last)["y"].toDouble() + 5 + 2);
        // 5 mm margin + region 0 + sub-report 0 + text offset 2.
        QCOMPARE(out.Find(1, "L1")["x"].toDouble(), 5 + 0 + 0 + 2.0);
        // With 20 rows, the title takes 20 to 25 mm and twelve rows fill 25 to 85. The other eight
        // continue on page 2 from the body top, without the title.
        if (childRows == 20) {
            QCOMPARE(out.Count(), 2);
            QCOMPARE(out.Find(2, out.TextStrings(2).filter(QRegularExpression("^L\\d+$")).first())["y"].toDouble(),
                     15.0);
        }
    }

    // An element placed after a sub-report in the same band is drawn on the
    // page the band starts on, even when the sub-report went on to later
    // pages first (that page stays open until the band is done).
    void anElementAfterASubReportStaysOnTheBandsFirstPage()
    {
        TppReport report;
        PageFrame(report);
        report.SummaryBand()->SetHeight(10);
        AddLabel(report.SummaryBand(), "RESUMO", 0, 0);
        // The sub-report's 60 rows of 5 mm run over several pages. AO LADO comes after it in the
        // band but shares RESUMO's top, so it must still land on page 1 at RESUMO's y.
        auto *sub = new TppSubReport(report.SummaryBand());
        sub->SetBounds(0, 5, 90, 5);
        TppChildReport *child = sub->Report();
        QList<QVector<QVariant>> rows;
        for (int i = 1; i <= 60; ++i)
            rows << QVector<QVariant>{QString("L%1").arg(i)};
        child->SetDataPipeline(MakePipeline(child, {"C"}, rows));
        child->DetailBand()->SetHeight(5);
        AddDBText(child->DetailBand(), "C", 2, 0);
        AddLabel(report.SummaryBand(), "AO LADO", 60, 0);

        Pages out(report);
        QVERIFY(out.Count() >= 3);
        QCOMPARE(out.PagesWith("AO LADO"), QList<int>{1});
        QCOMPARE(out.Find(1, "AO LADO")["y"].toDouble(), out.Find(1, "RESUMO")["y"].toDouble());
        QCOMPARE(out.PagesWith("L60"), QList<int>{out.Count()});
    }

    // Nested sub-reports fetched group by group, as the traceability report
    // does: the main footer's event reloads the sub-report's rows for the
    // main row it stands on; the sub-report's own group footer reloads a
    // second-level sub-report for the sub-report's current row.
    void groupFootersReloadTheirSubReports()
    {
        TppReport report;
        SmallPage(report);
        // A 400 mm tall page keeps every line on page 1, so the order check can read a single
        // page.
        report.PrinterSetup().PaperHeight = 400;
        // Main rows: process 10 twice, then 20, so the process footers run on rows 2 and 3.
        TppMemPipeline *main = MakePipeline(&report, {"OP", "PROC"},
                                            {{1, 10}, {1, 10}, {1, 20}});
        report.SetDataPipeline(main);
        report.DetailBand()->SetHeight(4);
        TppGroup *process = report.AddGroup("PROC");
        process->FooterBand()->SetPrintHeight(TppPrintHeight::Dynamic);
        process->FooterBand()->SetHeight(6);
        auto *region = new TppRegion(process->FooterBand());
        region->SetBounds(0, 1, 90, 5);
        region->SetStretch(true);
        auto *sub = new TppSubReport(region);
        sub->SetBounds(0, 0, 90, 5);
        TppChildReport *child = sub->Report();
        auto *childRows = new TppMemPipeline({"QUEBRA_OP", "ITEM"}, child);
        child->SetDataPipeline(childRows);
        child->DetailBand()->SetHeight(4);
        AddDBText(child->DetailBand(), "ITEM", 0, 0);
        TppGroup *origin = child->AddGroup("QUEBRA_OP");
        origin->FooterBand()->SetPrintHeight(TppPrintHeight::Dynamic);
        origin->FooterBand()->SetHeight(4);
        auto *sub2 = new TppSubReport(origin->FooterBand());
        sub2->SetBounds(5, 0, 80, 4);
        auto *level2 = new TppMemPipeline({"N2"}, sub2->Report());
        sub2->Report()->SetDataPipeline(level2);
        sub2->Report()->DetailBand()->SetHeight(4);
        AddDBText(sub2->Report()->DetailBand(), "N2", 0, 0);

        QList<int> mainRowAtFooter;
        // Runs on the main pipeline's current row, the last of the group. It loads three child
        // rows: two for order 100 + proc and one for 200 + proc, so the sub-report's group breaks
        // once among them.
        process->FooterBand()->BeforePrint = [&] {
            mainRowAtFooter << main->RecNo();
            const int proc = main->FieldValue("PROC").toInt();
            childRows->SetColumns({"QUEBRA_OP", "ITEM"});
            childRows->AddRow({100 + proc, QString("P%1-a").arg(proc)});
            childRows->AddRow({100 + proc, QString("P%1-b").arg(proc)});
            childRows->AddRow({200 + proc, QString("P%1-c").arg(proc)});
        };
        // Runs on the child's last row of each order group. For proc 10 that is P10-b for order
        // 110, which gets one second-level row, and P10-c for order 210, which gets none and
        // prints nothing.
        origin->FooterBand()->BeforePrint = [&] {
            level2->SetColumns({"N2"});
            if (childRows->FieldValue("ITEM").toString().endsWith("-b"))
                level2->AddRow({"N2 de " + childRows->FieldValue("ITEM").toString()});
        };

        Pages out(report);
        QCOMPARE(mainRowAtFooter, (QList<int>{2, 3}));
        // The main detail band and the page set-up print no text here, so page 1 holds only the
        // sub-reports' lines, in display order.
        QStringList printed;
        for (const QString &t : out.TextStrings(1))
            printed << t;
        QCOMPARE(printed, (QStringList{"P10-a", "P10-b", "N2 de P10-b", "P10-c",
                                       "P20-a", "P20-b", "N2 de P20-b", "P20-c"}));
        // The second-level lines sit 5 mm further right, under their group.
        QCOMPARE(out.Find(1, "N2 de P10-b")["x"].toDouble(), out.Find(1, "P10-b")["x"].toDouble() + 5);
        // 4 mm lower: the child's 4 mm detail band ends where the group footer holding sub2
        // begins.
        QCOMPARE(out.Find(1, "N2 de P10-b")["y"].toDouble(), out.Find(1, "P10-b")["y"].toDouble() + 4);
    }

    // Groups kept together whose footers hold sub-reports with kept-together
    // groups of their own, over many page breaks: every row prints exactly
    // once, in order, inside the page body.
    void nestedKeptGroupsPrintEveryRowOnce_data()
    {
        // Origins fall into groups of three by (o - 1) / 3. In the last row, one process takes 6 +
        // 9 * 5 = 51 mm before its footer's sub-report adds 4 + 4 * 4 + 12 * 4 = 68 mm, far beyond
        // the 70 mm body.
        QTest::addColumn<int>("processes");
        QTest::addColumn<int>("rowsPerProcess");
        QTest::addColumn<int>("originsPerProcess");
        QTest::newRow("small groups") << 6 << 2 << 3;
        QTest::newRow("groups near a page") << 5 << 4 << 5;
        QTest::newRow("groups over a page") << 3 << 9 << 12;
    }
    void nestedKeptGroupsPrintEveryRowOnce()
    {
        QFETCH(int, processes);
        QFETCH(int, rowsPerProcess);
        QFETCH(int, originsPerProcess);
        TppReport report;
        PageFrame(report);
        QList<QVector<QVariant>> rows;
        for (int p = 1; p <= processes; ++p)
            for (int r = 1; r <= rowsPerProcess; ++r)
                rows << QVector<QVariant>{p, QString("M%1.%2").arg(p).arg(r)};
        TppMemPipeline *main = MakePipeline(&report, {"P", "ROW"}, rows);
        report.SetDataPipeline(main);
        report.DetailBand()->SetHeight(5);
        AddDBText(report.DetailBand(), "ROW", 0, 0);
        TppGroup *process = report.AddGroup("P");
        process->SetKeepTogether(true);
        process->HeaderBand()->SetHeight(6);
        AddDBText(process->HeaderBand(), "P", 0, 0, 30, 4, "'Processo '0");
        TppBand *footer = process->FooterBand();
        footer->SetPrintHeight(TppPrintHeight::Dynamic);
        footer->SetHeight(5);
        auto *region = new TppRegion(footer);
        region->SetBounds(0, 0, 90, 5);
        region->SetStretch(true);
        auto *sub = new TppSubReport(region);
        sub->SetBounds(5, 0, 85, 5);
        TppChildReport *child = sub->Report();
        auto *origins = new TppMemPipeline({"Q", "ORIGEM"}, child);
        child->SetDataPipeline(origins);
        child->TitleBand()->SetHeight(4);
        AddLabel(child->TitleBand(), "Origens", 0, 0);
        child->DetailBand()->SetHeight(4);
        AddDBText(child->DetailBand(), "ORIGEM", 0, 0);
        TppGroup *origin = child->AddGroup("Q");
        origin->SetKeepTogether(true);
        origin->HeaderBand()->SetHeight(4);
        AddDBText(origin->HeaderBand(), "Q", 0, 0, 30, 4, "'Q'0");
        // Reloads the origins for the process the main pipeline stands on, labelled O<p>.<o> so
        // the expected list can be built in the same order.
        footer->BeforePrint = [&] {
            const int p = main->FieldValue("P").toInt();
            origins->SetColumns({"Q", "ORIGEM"});
            for (int o = 1; o <= originsPerProcess; ++o)
                origins->AddRow({(o - 1) / 3, QString("O%1.%2").arg(p).arg(o)});
        };

        Pages out(report);
        QStringList expected;
        for (int p = 1; p <= processes; ++p) {
            for (int r = 1; r <= rowsPerProcess; ++r)
                expected << QString("M%1.%2").arg(p).arg(r);
            for (int o = 1; o <= originsPerProcess; ++o)
                expected << QString("O%1.%2").arg(p).arg(o);
        }
        QStringList printed;
        for (int page = 1; page <= out.Count(); ++page) {
            double lastY = 0;
            for (const QJsonObject &o : out.Texts(page)) {
                const QString text = o["text"].toString();
                // Keeps main rows (M...) and origins (O...), skipping the "Processo" and "Q"
                // headings, the page header and the page number. "Origens" starts with O, so it is
                // skipped by name.
                if (!text.startsWith('M') && !text.startsWith('O'))
                    continue;
                if (text == "Origens")
                    continue;
                printed << text;
                const double y = o["y"].toDouble();
                // Text boxes are 4 mm tall, so an item inside the body starts at 15 mm or lower
                // down and ends by 85 mm.
                QVERIFY2(y >= 15 && y + 4 <= 85 + 1e-6, qPrintable(text));   // inside the body
                QVERIFY2(y >= lastY, qPrintable(text));                       // top to bottom
                lastY = y;
            }
        }
        // Read in page order, the printed texts must equal each process's rows followed by its
        // origins, with nothing repeated or lost.
        QCOMPARE(printed, expected);
    }

    void repeatedValuesAreSuppressed()
    {
        TppReport report;
        PageFrame(report);
        QList<QVector<QVariant>> rows;
        // With seven rows per page, page 1 holds a a b b a a a and page 2 the last two a's.
        for (const char *v : {"a", "a", "b", "b", "a", "a", "a", "a", "a"})
            rows << QVector<QVariant>{QString(v)};
        report.SetDataPipeline(MakePipeline(&report, {"C"}, rows));
        report.DetailBand()->SetHeight(10);
        TppDBText *text = AddDBText(report.DetailBand(), "C", 0, 0);
        text->SetSuppressRepeatedValues(true);

        Pages out(report);
        QCOMPARE(out.Count(), 2);
        QStringList page1 = out.TextStrings(1);
        page1.removeAll("CAB");
        page1.removeAll("1");
        QCOMPARE(page1, (QStringList{"a", "b", "a"}));
        // b is the third row, at 15 + 2 * 10.
        QCOMPARE(out.Find(1, "b")["y"].toDouble(), 15 + 2 * 10.0);
        // A new page shows the value again.
        QCOMPARE(out.Find(2, "a")["y"].toDouble(), 15.0);
    }

    // The comparison of repeated values starts afresh under a new group
    // heading: the first line under it shows all its values.
    void repeatedValuesStartAfreshUnderANewHeading()
    {
        TppReport report;
        PageFrame(report);
        // The second x under A is a repeat and stays hidden; the x under B prints because the new
        // heading restarts the comparison.
        report.SetDataPipeline(MakePipeline(&report, {"G", "C"}, {{"A", "x"}, {"A", "x"}, {"B", "x"}}));
        report.DetailBand()->SetHeight(5);
        AddDBText(report.DetailBand(), "C", 0, 0)->SetSuppressRepeatedValues(true);
        TppGroup *group = report.AddGroup("G");
        group->HeaderBand()->SetHeight(5);
        AddDBText(group->HeaderBand(), "G", 0, 0);
        Pages out(report);
        QStringList texts = out.TextStrings(1);
        texts.removeAll("CAB");
        texts.removeAll("1");
        QCOMPARE(texts, (QStringList{"A", "x", "B", "x"}));
    }

    // A title or group heading is never left alone at the foot of a page: it
    // goes to the next page with its first detail line.
    void headingsStayWithTheirFirstLine_data()
    {
        QTest::addColumn<bool>("subReport");
        QTest::addColumn<double>("above");   // height printed before the heading, mm (body: 70 mm)
        QTest::addColumn<int>("headingPage");
        QTest::newRow("sub-report title with room for a line") << true << 40.0 << 1;
        QTest::newRow("sub-report title without room for a line") << true << 52.0 << 2;
        QTest::newRow("group heading with room for a line") << false << 40.0 << 1;
        QTest::newRow("group heading without room for a line") << false << 52.0 << 2;
    }
    void headingsStayWithTheirFirstLine()
    {
        QFETCH(bool, subReport);
        QFETCH(double, above);
        QFETCH(int, headingPage);
        TppReport report;
        PageFrame(report);
        // The title band fills the body above the heading. With 40 mm the heading starts at 55 and
        // its 8 + 12 mm end at 75, inside the body. With 52 mm it would start at 67 and the first
        // line would end at 87, past the 85 mm footer, so both move to page 2.
        report.TitleBand()->SetHeight(above);
        AddLabel(report.TitleBand(), "TOPO", 0, 0);
        // holder is the report whose bands carry the heading and rows: a child report under the
        // summary band, or the main report with a group header.
        TppCustomReport *holder = &report;
        if (subReport) {
            report.SummaryBand()->SetHeight(5);
            auto *sub = new TppSubReport(report.SummaryBand());
            sub->SetBounds(0, 0, 90, 1);
            holder = sub->Report();
            holder->TitleBand()->SetHeight(8);
            AddLabel(holder->TitleBand(), "TITULO", 0, 0);
        } else {
            TppGroup *group = holder->AddGroup("G");
            group->HeaderBand()->SetHeight(8);
            AddLabel(group->HeaderBand(), "TITULO", 0, 0);
        }
        QList<QVector<QVariant>> rows;
        for (int i = 1; i <= 3; ++i)
            rows << QVector<QVariant>{"g", QString("linha %1").arg(i)};
        holder->SetDataPipeline(MakePipeline(holder, {"G", "L"}, rows));
        holder->DetailBand()->SetHeight(12);
        AddDBText(holder->DetailBand(), "L", 0, 0);
        Pages out(report);
        QCOMPARE(out.PagesWith("TITULO").value(0), headingPage);
        QCOMPARE(out.PagesWith("linha 1"), QList<int>{headingPage});
    }

    void displayFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("expected");
        // -1234.4 rounds to -1.234, and -0.0625 with three decimals is expected as -0,063.
        QTest::newRow("integer") << QVariant(1234567.0) << "#,0;-#,0" << "1.234.567";
        QTest::newRow("integer negative") << QVariant(-1234.4) << "#,0;-#,0" << "-1.234";
        QTest::newRow("two decimals") << QVariant(1234.5) << "#,0.00;-#,0.00" << "1.234,50";
        QTest::newRow("three decimals") << QVariant(-0.0625) << "#,0.000;-#,0.000" << "-0,063";
        QTest::newRow("date") << QVariant(QDate(2024, 3, 7)) << "dd/mm/yyyy" << "07/03/2024";
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 3, 7), QTime(14, 5, 33))) << "dd/mm/yyyy hh:nn"
                                   << "07/03/2024 14:05";
        // With no format, a date-time at midnight is expected to print as a date only.
        QTest::newRow("date without format") << QVariant(QDateTime(QDate(2024, 12, 31), QTime(0, 0))) << ""
                                             << "31/12/2024";
        // A null value prints no item at all, not an empty one.
        QTest::newRow("null") << QVariant() << "#,0.00;-#,0.00" << "";
    }
    void displayFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(QString, expected);
        TppReport report;
        PageFrame(report);
        report.SetDataPipeline(MakePipeline(&report, {"X"}, {{value}}));
        report.DetailBand()->SetHeight(10);
        // Left 50 mm plus the 5 mm margin, so the item is found at x 55.
        AddDBText(report.DetailBand(), "X", 50, 0, 40, 4, format);
        Pages out(report);
        QStringList texts;
        for (const QJsonObject &o : out.Texts(1))
            if (o["x"].toDouble() == 55)
                texts << o["text"].toString();
        QCOMPARE(texts, expected.isEmpty() ? QStringList() : QStringList{expected});
    }

    // A data text wider than its box is drawn narrowed to the box, whole;
    // only a descriptive one that does not fit even at the narrowest scale
    // ends in "…". Identifiers and numbers are never shortened.
    void dataTextIsNarrowedNotCut_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("room");   // the box's width, as a share of the text's width; 0: no width
        QTest::addColumn<bool>("descriptive");
        QTest::addColumn<bool>("shortened");
        // The first value is an identifier and is never marked descriptive; the name is. room sets
        // the box width as a share of the text's measured width.
        const QVariant cnpj("12.209.458/0001-34"), name("PAULO RODRIGUES ALVES DE OLIVEIRA E SOUZA");
        QTest::newRow("fits") << cnpj << "" << 1.2 << false << false;
        QTest::newRow("identifier a little wide") << cnpj << "" << 0.9 << false << false;
        QTest::newRow("identifier far too wide") << cnpj << "" << 0.5 << false << false;
        QTest::newRow("description a little wide") << name << "" << 0.8 << true << false;
        QTest::newRow("description far too wide") << name << "" << 0.5 << true << true;
        QTest::newRow("number in a descriptive field") << QVariant(1234567.89) << "#,0.00;-#,0.00" << 0.5 << true
                                                       << false;
        QTest::newRow("no width") << name << "" << 0.0 << true << false;
    }
    void dataTextIsNarrowedNotCut()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, format);
        QFETCH(double, room);
        QFETCH(bool, descriptive);
        QFETCH(bool, shortened);
        // The text the field will print, measured in the default font to size the box; for
        // example, room 0.5 and a 60 mm text give a 30 mm box.
        const QString text = TppDataPipeline::FormatValue(value, format);
        TppTextMeasure &measure = TppTextMeasure::Instance();
        const TppFont font;
        const double width = room * measure.Width(text, font);
        TppReport report;
        PageFrame(report);
        report.SetDataPipeline(MakePipeline(&report, {"T"}, {{value}}));
        report.DetailBand()->SetHeight(5);
        // Left 10 plus margin 5, so the item is at x 15. Shorten is set only on descriptive
        // fields.
        TppDBText *field = AddDBText(report.DetailBand(), "T", 10, 0, width, 4, format);
        field->SetAlignment(TppAlignment::Right);
        if (descriptive)
            field->SetTextFit(TppTextFit::Shorten);
        Pages out(report);
        QJsonObject item;
        for (const QJsonObject &o : out.Texts(1))
            if (o["x"].toDouble() == 15)
                item = o;
        const QString printed = item.value("text").toString();
        // scale defaults to 1 when the item has no scale entry.
        const double scale = item.value("scale").toDouble(1.0);
        if (shortened) {
            QVERIFY(printed.endsWith(QChar(0x2026)));
            // What remains before the ellipsis is a prefix of the full text.
            QVERIFY(text.startsWith(printed.chopped(1).trimmed()));
            // Shortening comes only after narrowing, so the scale reached is at least MinimumScale
            // and below 0.8.
            QVERIFY(scale >= TppTextMeasure::MinimumScale && scale < 0.8);
        } else {
            QCOMPARE(printed, text);
        }
        // A text that fits, or a box with no width, is drawn as it is, without a scale entry.
        if (room == 0 || room >= 1) {
            QVERIFY(!item.contains("scale"));
            return;
        }
        // Drawn no wider than its box, and only as narrow as it must be.
        const double drawn = measure.Width(printed, font) * scale;
        // The scaled width never exceeds the box and, unless the text was shortened, fills it to
        // within 0.01 mm, so narrowing goes no further than needed.
        QVERIFY(drawn <= width + 0.001);
        QVERIFY(shortened || drawn >= width - 0.01);
    }

    // Positions in the dump are millimetres from the page's top-left corner;
    // inch heights set at run time and visibility changed in events count.
    void jsonPositionsAndRunTimeChanges()
    {
        TppReport report;
        // Quarter-inch margins are 6.35 mm, the base of every x and y below.
        report.PrinterSetup().SetMarginsInches(0.25, 0.25, 0.25, 0.25);
        report.SetDataPipeline(MakePipeline(&report, {"V"}, {{1}, {2}, {3}}));
        TppHeaderBand *header = report.HeaderBand();
        header->setObjectName("ppHeaderBand1");
        header->SetHeight(10);
        // Placed below the header's nominal 10 mm; the header height set at run time in
        // BeforePrint gives it room.
        auto *title = AddLabel(header, "Título", 99.0, 11.4, 97.3, 6);
        title->SetFont(TppFont("Arial", 14, true));
        title->SetAlignment(TppAlignment::Right);
        auto *line = new TppLine(header);
        line->SetBounds(0, 18.3, 197.3, 1);
        line->SetWeight(0.75);
        auto *box = new TppShape(header);
        box->SetBounds(0, 1.1, 197.3, 5.8);
        box->SetBrushColor(QColor(215, 215, 215));
        box->SetPenClear(true);
        report.DetailBand()->SetHeight(5);
        auto *value = AddDBText(report.DetailBand(), "V", 10, 0);
        // Runs before generation, so the header is laid out at this height rather than at the 10
        // mm set above.
        report.BeforePrint = [&] { header->SetHeightInches(1.6042); };
        // Visibility is decided row by row as each detail band prints.
        report.DetailBand()->BeforePrint = [&] {
            value->SetVisible(report.DataPipeline()->FieldValue("V").toInt() != 2);
        };

        const QJsonDocument json = TppJsonDevice::ToJson(*report.Generate());
        const QJsonObject page = json["pages"][0].toObject();
        QCOMPARE(page["number"].toInt(), 1);
        // The page is 210 x 297 mm, though no paper size is set here.
        QCOMPARE(page["width"].toDouble(), 210.0);
        QCOMPARE(page["height"].toDouble(), 297.0);
        Pages out(report);
        const QJsonObject t = out.Find(1, "Título");
        QCOMPARE(t["x"].toDouble(), 6.35 + 99.0);
        QCOMPARE(t["y"].toDouble(), 6.35 + 11.4);
        QCOMPARE(t["w"].toDouble(), 97.3);
        QCOMPARE(t["h"].toDouble(), 6.0);
        QCOMPARE(t["font"].toString(), "Arial");
        QCOMPARE(t["size"].toDouble(), 14.0);
        QCOMPARE(t["bold"].toBool(), true);
        QCOMPARE(t["italic"].toBool(), false);
        QCOMPARE(t["align"].toString(), "right");
        QJsonObject lineItem, rectItem;
        for (const QJsonValue &v : out.Items(1)) {
            if (v["kind"] == "line")
                lineItem = v.toObject();
            if (v["kind"] == "rect")
                rectItem = v.toObject();
        }
        QCOMPARE(lineItem["y"].toDouble(), 6.35 + 18.3);
        QCOMPARE(lineItem["w"].toDouble(), 197.3);
        QCOMPARE(lineItem["weight"].toDouble(), 0.75);
        QCOMPARE(rectItem["fill"].toString(), "#d7d7d7");
        // With the pen cleared, the rect's pen entry is null; the fill 215, 215, 215 is written as
        // #d7d7d7.
        QVERIFY(rectItem["pen"].isNull());
        // Header 1.6042 in = 40.747 mm; row 2 hidden, its band still printed.
        QCOMPARE(out.Find(1, "1")["y"].toDouble(), 6.35 + 40.747);
        QVERIFY(out.Find(1, "2").isEmpty());
        QCOMPARE(out.Find(1, "3")["y"].toDouble(), 6.35 + 40.747 + 10);
    }

    // The print time: one moment for the whole report, in its format.
    void printDateTimeOnEveryPage()
    {
        TppReport report;
        PageFrame(report);
        // Print date-time in the footer at 40 mm, so its item sits at x 45 on every page.
        auto *printed = new TppSystemVariable(report.FooterBand());
        printed->SetType(TppSystemVariable::VarType::PrintDateTime);
        printed->SetBounds(40, 2, 40, 4);
        QList<QVector<QVariant>> rows;
        for (int i = 0; i < 20; ++i)
            rows << QVector<QVariant>{i};
        report.SetDataPipeline(MakePipeline(&report, {"N"}, rows));
        report.DetailBand()->SetHeight(10);
        // Taken before generation. The stamp has minute precision, so stamps up to 120 s apart are
        // accepted.
        const QDateTime before = QDateTime::currentDateTime();
        Pages out(report);
        // Twenty 10 mm rows split 7 + 7 + 6 over three pages.
        QCOMPARE(out.Count(), 3);
        QStringList stamps;
        for (int p = 1; p <= 3; ++p)
            for (const QJsonObject &o : out.Texts(p))
                if (o["x"].toDouble() == 45)
                    stamps << o["text"].toString();
        QCOMPARE(stamps.size(), 3);
        // All three stamps are the same string: one moment for the whole run.
        QCOMPARE(stamps.count(stamps[0]), 3);
        const QDateTime stamp = QDateTime::fromString(stamps[0], "dd/MM/yyyy HH:mm");
        QVERIFY(stamp.isValid());
        QVERIFY(qAbs(stamp.secsTo(before)) < 120);
    }

    // Pictures: stretched to the box (or kept in proportion), or at their own
    // size from the box's corner and cut to the box.
    void imagesFillOrCutTheirBox_data()
    {
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("keepAspect");
        // In the 40 x 20 mm box, a stretched picture fills it, and a square one kept in proportion
        // gets 20 x 20. At its own size, 48 x 24 px at 96 dpi is 12.7 x 6.35 mm, while 384 x 96 px
        // is 101.6 x 25.4 mm and is cut to the box.
        QTest::addColumn<QSize>("pixels");      // at 96 dpi: 96 px = 25.4 mm
        QTest::addColumn<QRectF>("expected");  // mm from the box's corner
        QTest::newRow("stretched") << true << false << QSize(96, 96) << QRectF(0, 0, 40, 20);
        QTest::newRow("stretched, in proportion") << true << true << QSize(96, 96) << QRectF(0, 0, 20, 20);
        QTest::newRow("own size") << false << false << QSize(48, 24) << QRectF(0, 0, 12.7, 6.35);
        QTest::newRow("own size, cut") << false << false << QSize(384, 96) << QRectF(0, 0, 40, 20);
    }
    void imagesFillOrCutTheirBox()
    {
        QFETCH(bool, stretch);
        QFETCH(bool, keepAspect);
        QFETCH(QSize, pixels);
        QFETCH(QRectF, expected);
        TppReport report;
        PageFrame(report);
        QImage picture(pixels, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // 96 dpi is about 3779.5 dots per metre, stored as 3780, which is why the checks allow
        // 0.01 mm.
        picture.setDotsPerMeterX(int(96 / 0.0254 + 0.5));
        picture.setDotsPerMeterY(int(96 / 0.0254 + 0.5));
        // In the page header, box left 10 + margin 5 = 15 and top 1 + 5 = 6, the origin subtracted
        // below.
        auto *image = new TppImage(report.HeaderBand());
        image->SetBounds(10, 1, 40, 20);
        image->SetPicture(picture);
        image->SetStretchPicture(stretch);
        image->SetMaintainAspectRatio(keepAspect);
        const std::unique_ptr<TppDocument> document = report.Generate();
        const TppItem *item = nullptr;
        for (const TppItem &i : document->Page(0)->items)
            if (i.kind == TppItemKind::Image)
                item = &i;
        QVERIFY(item);
        // (a picture's resolution is kept in whole dots per metre: 0.01 mm off)
        const QRectF got(item->x - 15, item->y - 6, item->w, item->h);
        QVERIFY2(qAbs(got.x() - expected.x()) < 0.01 && qAbs(got.y() - expected.y()) < 0.01
                     && qAbs(got.width() - expected.width()) < 0.01 && qAbs(got.height() - expected.height()) < 0.01,
                 qPrintable(QString("%1,%2 %3x%4").arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())));
        const QImage &drawn = document->Image(item->resource);
        // When the picture is wider than the box's 40 * 96 / 25.4 ≈ 151.2 px and not stretched,
        // the stored image keeps only the 151 px the box shows; otherwise it is stored at its own
        // size.
        if (!stretch && pixels.width() > 40 * 96 / 25.4)
            QCOMPARE(drawn.width(), qRound(40 * 96 / 25.4));   // only what the box shows
        else
            QCOMPARE(drawn.size(), pixels);
    }

    // A field the pipeline does not have is an error, not a blank.
    void unknownFieldFailsTheRun()
    {
        TppReport report;
        report.SetDataPipeline(MakePipeline(&report, {"A"}, {{1}}));
        report.DetailBand()->SetHeight(5);
        // Field B is not among the pipeline's columns, so Generate throws.
        AddDBText(report.DetailBand(), "B", 0, 0);
        QVERIFY_THROWS_EXCEPTION(Exception, report.Generate());
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstReportLayout test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_layout.moc"
