/*
 * Checks the page viewer attached to a report: it takes pages as the report prints, moves only
 * within the first and last page, sends PageChange only when the page really changes, and reports
 * progress and position through Status. Both tests build the same five-page report and call
 * SetReport before PrintToDevices, so the viewer is attached while pages are generated. The second
 * test derives the expected scale of each zoom setting from the visible area and checks how scroll
 * positions are clamped.
 */
#include "ReportFixture.h"

#include "platform/report/TppDetailBand.h"
#include "platform/report/TppViewer.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

// The page viewer: filled by the report, paging, zoom, scroll state, status.
class TstReportViewer : public QObject
{
    Q_OBJECT

    // Five A4 pages of 60 rows each.
    static void FivePages(TppReport &report)
    {
        QList<QVector<QVariant>> rows;
        // The row count, at a 5 mm detail height, is what makes the report run to the five pages
        // that paging expects.
        for (int i = 1; i <= 270; ++i)
            rows << QVector<QVariant>{i};
        report.SetDataPipeline(MakePipeline(&report, {"N"}, rows));
        report.DetailBand()->SetHeight(5);
        AddDBText(report.DetailBand(), "N", 0, 0);
    }

private slots:
    void paging()
    {
        TppReport report;
        FivePages(report);
        TppViewer viewer;
        viewer.resize(800, 600);
        viewer.show();
        viewer.SetReport(&report);
        QCOMPARE(viewer.focusPolicy(), Qt::NoFocus);   // nothing to show yet
        QSignalSpy pages(&viewer, &TppViewer::PageChange);
        QStringList statuses;
        connect(&viewer, &TppViewer::StatusChange, [&] { statuses << viewer.Status(); });

        // Printing fills the viewer. StatusChange carries one progress text per generated page,
        // and PageChange fires once, when the first page is shown, so the spy starts at 1.
        report.PrintToDevices();
        QCOMPARE(viewer.PageCount(), 5);
        QCOMPARE(viewer.AbsolutePageNo(), 1);
        QCOMPARE(pages.count(), 1);
        QVERIFY(statuses.contains("Gerando página 1..."));
        QVERIFY(statuses.contains("Gerando página 5..."));
        QCOMPARE(viewer.Status(), "Página 1 de 5");

        // Each step pairs an action with the page expected after it. NextPage on the last page and
        // PriorPage on the first stay where they are, and GotoPage clamps 99 to 5 and -4 to 1,
        // which leaves 7 real changes.
        struct Step { std::function<void()> act; int page; };
        const std::vector<Step> steps = {
            {[&] { viewer.NextPage(); }, 2},   {[&] { viewer.LastPage(); }, 5},
            {[&] { viewer.NextPage(); }, 5},   {[&] { viewer.PriorPage(); }, 4},
            {[&] { viewer.FirstPage(); }, 1},  {[&] { viewer.PriorPage(); }, 1},
            {[&] { viewer.GotoPage(3); }, 3},  {[&] { viewer.GotoPage(99); }, 5},
            {[&] { viewer.GotoPage(-4); }, 1},
        };
        for (const Step &step : steps) {
            step.act();
            QCOMPARE(viewer.AbsolutePageNo(), step.page);
        }
        // A signal only for a real change of page.
        QCOMPARE(pages.count(), 1 + 7);
        // The status follows the current page, so ending on page 1 gives the same text as right
        // after printing.
        QCOMPARE(viewer.Status(), "Página 1 de 5");
    }

    void zoomAndScrollState()
    {
        TppReport report;
        FivePages(report);
        TppViewer viewer;
        viewer.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewer.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewer.resize(700, 500);
        viewer.show();
        viewer.SetReport(&report);
        report.PrintToDevices();
        // Both scroll bars are always on, so the visible area read here stays the same whatever
        // the zoom later does to scrolling.
        const int areaW = viewer.VisibleWidth();
        const int areaH = viewer.VisibleHeight();

        viewer.SetZoomSetting(TppViewer::ZoomSetting::PageWidth);
        // PageWidth fits the 210 mm page width into the area less 60: for example, an area 690
        // wide gives 630 / 210 = 3 per mm.
        QCOMPARE(viewer.Scale(), (areaW - 60) / 210.0);
        // The vertical range is the 297 mm height at that scale, rounded to the nearest whole,
        // plus the same 60.
        QCOMPARE(viewer.VScrollRange(), int(297 * viewer.Scale() + 0.5) + 60);
        viewer.SetZoomSetting(TppViewer::ZoomSetting::WholePage);
        QCOMPARE(viewer.Scale(), std::min((areaW - 60) / 210.0, (areaH - 60) / 297.0));
        // WholePage takes the smaller of the two ratios, so the page and its margin fit the area
        // and there is nothing left to scroll.
        QCOMPARE(viewer.VScrollRange(), areaH);   // nothing to scroll
        viewer.SetZoomPercentage(150);
        QCOMPARE(viewer.Zoom(), TppViewer::ZoomSetting::Percentage);
        // At a percentage the scale is logical dots per inch over 25.4 mm per inch, times 1.5 for
        // 150.
        QCOMPARE(viewer.Scale(), viewer.logicalDpiX() / 25.4 * 1.5);

        // Positions are limited to 0..range - visible height.
        const int bottom = viewer.VScrollRange() - viewer.VisibleHeight();
        // At 150 the page is taller than the area; without room to scroll, the clamping checks
        // below would prove nothing.
        QVERIFY(bottom > 0);
        viewer.SetVScrollPosition(bottom + 500);
        QCOMPARE(viewer.VScrollPosition(), bottom);
        viewer.SetVScrollPosition(-10);
        QCOMPARE(viewer.VScrollPosition(), 0);
        QVERIFY(viewer.VScrollIncrement() > 0);
        // One horizontal increment lies inside the range, so it is kept as given.
        viewer.SetHScrollPosition(viewer.HScrollIncrement());
        QCOMPARE(viewer.HScrollPosition(), viewer.HScrollIncrement());
        // Another page starts at its top.
        viewer.SetVScrollPosition(bottom);
        viewer.NextPage();
        QCOMPARE(viewer.VScrollPosition(), 0);
        viewer.grab();   // paints without failing
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TstReportViewer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_viewer.moc"
