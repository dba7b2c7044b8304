#pragma once

#include "platform/report/TppDocument.h"
#include "platform/report/TppEmitContext.h"
#include "platform/report/TppDBCalc.h"
#include "platform/report/TppDBText.h"

#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TppBand;
class TppChildReport;
class TppComponent;
class TppCustomReport;
class TppDataPipeline;
class TppGroup;
struct TppPrinterSetup;

// Lays a report out into pages. Bands print one after the other down the
// page body (between the page header and the page footer); a band that does
// not fit in what is left of the page goes to the next page. Groups break on
// their field, print their header and footer, may start on a new page, may be
// kept together on one page (by laying the group out again on a new page when
// it went over a break), and have their header printed again on the pages
// they go on to. Sub-reports print their own bands in the same page flow.
class TppGenerator
{
public:
    // Runs report on the pages setup describes (the report's own set-up,
    // read as the run goes: the before-print event may still change it).
    TppGenerator(TppCustomReport &report, const TppPrinterSetup &setup);
    ~TppGenerator();

    // Runs the report: its before-print event, every band event, the
    // pipelines. Exceptions from events and pipelines end the run and pass on.
    std::unique_ptr<TppDocument> Run();
    // The same, laying the pages out into Document (which must be empty).
    void Run(TppDocument &document);

    // Whether every page adds a node to the outline (the main report's
    // OutlinePages; the default).
    bool OutlinePages = true;

    // Called when a page is started, with its number.
    std::function<void(int)> OnPageStarted;
    // Called before each band is laid out (a caller may keep its window
    // responsive here, or end the run by throwing).
    std::function<void()> OnProgress;

    // Pages that are laid out for good: the pages before the current one,
    // except those a group kept together may still lay out again.
    int SettledPages() const;

private:
    struct FlowPos
    {
        int page;
        double y;
        bool operator<(const FlowPos &o) const { return page != o.page ? page < o.page : y < o.y; }
    };
    struct ReportRun
    {
        TppCustomReport *report = nullptr;
        TppDataPipeline *pipe = nullptr;
        double x = 0;
        bool main = false;
        std::vector<TppGroup *> groups;
        std::vector<QVariant> values;
        std::vector<TppDBCalc *> calcs;
        std::vector<TppDBText *> texts;
        int breakLevel = 0;
        bool eof = false;
    };
    struct Reprint
    {
        TppBand *band;
        double x;
    };
    struct Checkpoint
    {
        size_t pageCount;
        int page;
        size_t items;
        bool finished;
        double y, contentTop, bodyBottom;
        int pageNode;
        size_t outline;
        size_t reprint;
        int recNo;
        std::vector<TppDBCalc::State> calcs;
        std::vector<TppDBText::RepeatedValue> texts;
    };

    // Keeps the pages from a page on open while it lives (a group being kept
    // together, a band whose sub-reports go over pages); when it ends, the
    // pages that are final are sealed.
    class Hold
    {
    public:
        Hold(TppGenerator &generator, int page);
        ~Hold() noexcept(false);
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        TppGenerator &m_generator;
    };

    // Seals the pages that are final in the document.
    void Settle();
    void InitRun(ReportRun &run, TppCustomReport *report, double x, bool main);
    void GenerateReport(ReportRun &run);
    bool RunChild(TppChildReport *child, double x);
    void PrintGroup(ReportRun &run, size_t level);
    void GroupBody(ReportRun &run, size_t level);
    void DetailRows(ReportRun &run);
    int BreakLevel(ReportRun &run);
    // Adds the outline node of a group starting here; false when it has none.
    bool AddOutlineNode(ReportRun &run, TppGroup *group);
    Checkpoint Save(const ReportRun &run) const;
    void Restore(const Checkpoint &cp, ReportRun &run);

    // Prints a band where the flow stands, or on the next page when the band
    // and keepWithNext millimetres after it do not fit in what is left.
    void PrintBand(TppBand *band, double x, double keepWithNext = 0.0);
    // Height of what follows a heading at this group level: the headers of
    // the inner groups and the first detail line.
    double FollowingHeight(ReportRun &run, size_t level);
    double MeasureBand(TppBand *band, double x);
    static double FixedPartHeight(const std::vector<TppComponent *> &kids);
    double PlaceBlockBand(TppBand *band, double x, double y);
    double LayoutBlock(const std::vector<TppComponent *> &kids, double x0, double y0, double designedHeight,
                       bool dynamic, std::vector<TppItem> &out);
    double EmitComponent(TppComponent *component, double x, double y, std::vector<TppItem> &out);
    FlowPos LayoutFlow(const std::vector<TppComponent *> &kids, FlowPos origin, double x0, double designedHeight,
                       bool dynamic);
    void Append(int page, std::vector<TppItem> &items, double dy);

    void StartPage();
    void FinishPage();
    void NewPage();
    bool Fresh() const;

    TppCustomReport &m_report;
    const TppPrinterSetup &m_setup;
    TppDocument *m_doc = nullptr;
    std::vector<int> m_holds;   // first page each group being kept together may lay out again
    std::vector<int> m_heldRows;   // first row of each group of the main report being kept together
    TppEmitContext m_ctx;
    std::vector<TppItem> m_block;
    std::vector<bool> m_finished;
    std::vector<Reprint> m_reprint;
    std::vector<TppDBText *> m_suppressing;
    std::vector<int> m_openNodes;   // outline nodes of the groups being printed, outermost first
    int m_page = -1;
    int m_pageNode = -1;
    double m_y = 0;
    double m_contentTop = 0;
    double m_bodyBottom = 0;
};
