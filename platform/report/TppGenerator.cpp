/*
 * Lays out a report into a TppDocument page by page. Run resets its state and hands the main
 * report to GenerateReport, which walks the pipeline through PrintGroup and GroupBody down to
 * DetailRows. PrintBand places each band and starts a new page when the band does not fit. Save
 * and Restore let a group kept together be laid out again on a new page, while Hold objects stop
 * pages from being sealed as long as they may still change. Bands that hold sub-reports go through
 * LayoutFlow, which runs each child report in turn.
 */
#include "platform/report/TppGenerator.h"

#include "platform/report/TppChildReport.h"
#include "platform/report/TppCustomReport.h"
#include "platform/report/TppDataPipeline.h"
#include "platform/report/TppDBText.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppFooterBand.h"
#include "platform/report/TppGroup.h"
#include "platform/report/TppGroupFooterBand.h"
#include "platform/report/TppGroupHeaderBand.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppPrinterSetup.h"
#include "platform/report/TppRegion.h"
#include "platform/report/TppSubReport.h"
#include "platform/report/TppSummaryBand.h"
#include "platform/report/TppTextMeasure.h"
#include "platform/report/TppTitleBand.h"

#include <algorithm>
#include <exception>
#include <functional>

namespace {

// Tolerance for comparing positions, so that rounding in summed heights does not push a band that
// exactly fits onto a new page.
constexpr double Epsilon = 0.001;   // mm

// Printed height of a band or region from what its elements printed: a static
// one keeps its height; a dynamic one ends at the lowest printed element plus
// the space the layout leaves below its lowest element.
double ContainerHeight(double designed, bool dynamic, bool anyVisible, double maxBottom, double maxDesigned)
{
    // Example: designed height 20, lowest element designed to end at 15 but printed down to 30,
    // gives 30 + (20 − 15) = 35. With nothing visible, or with a static container, the designed
    // height stands.
    if (!dynamic || !anyVisible)
        return designed;
    return std::max(0.0, maxBottom + std::max(0.0, designed - maxDesigned));
}

// Index of the sibling an element shifts below, or -1.
int ShiftTarget(const std::vector<TppComponent *> &kids, const TppComponent *kid)
{
    const TppComponent *target = kid->ShiftRelativeTo();
    if (!target)
        return -1;
    auto it = std::find(kids.begin(), kids.end(), target);
    // A target that is not among these siblings counts as no target.
    return it == kids.end() ? -1 : int(it - kids.begin());
}

bool AnyShift(const std::vector<TppComponent *> &kids)
{
    for (const TppComponent *kid : kids)
        if (kid->ShiftRelativeTo())
            return true;
    return false;
}

} // namespace

TppGenerator::Hold::Hold(TppGenerator &generator, int page) : m_generator(generator)
{
    // Holds form a stack; each one records the first page that must stay open.
    m_generator.m_holds.push_back(page);
}

TppGenerator::Hold::~Hold() noexcept(false)
{
    m_generator.m_holds.pop_back();
    // Pages this hold kept open may be final now; sealing them cannot fail
    // in a way that matters while an exception is already under way.
    if (std::uncaught_exceptions() == 0)
        m_generator.Settle();
}

TppGenerator::TppGenerator(TppCustomReport &report, const TppPrinterSetup &setup)
    : m_report(report), m_setup(setup)
{
}
TppGenerator::~TppGenerator() = default;

std::unique_ptr<TppDocument> TppGenerator::Run()
{
    auto document = std::make_unique<TppDocument>();
    Run(*document);
    return document;
}

int TppGenerator::SettledPages() const
{
    // Pages before the current one count as settled unless a hold still needs them. For example,
    // current page index 5 with a hold at 3 gives 3, so pages 0 to 2 can be sealed. Before the
    // first page, the result is 0.
    int settled = std::max(0, m_page);
    for (int page : m_holds)
        settled = std::min(settled, page);
    return settled;
}

void TppGenerator::Run(TppDocument &document)
{
    m_doc = &document;
    // Every per-run list is cleared, so one generator can run more than once.
    m_holds.clear();
    m_ctx.doc = m_doc;
    m_ctx.measure = &TppTextMeasure::Instance();
    m_ctx.printDateTime = QDateTime::currentDateTime();
    m_page = -1;
    m_finished.clear();
    m_reprint.clear();
    m_suppressing.clear();
    m_openNodes.clear();
    m_heldRows.clear();
    // Collects the texts that suppress repeats anywhere in the report, child reports included.
    // Page starts reset them, and band measuring saves and puts them back.
    for (TppDBText *text : m_report.findChildren<TppDBText *>())
        if (text->SuppressRepeatedValues())
            m_suppressing.push_back(text);

    if (m_report.BeforePrint)
        m_report.BeforePrint();
    StartPage();
    ReportRun run;
    InitRun(run, &m_report, m_setup.MarginLeft, true);
    GenerateReport(run);
    FinishPage();
    // When the report is complete, every page is sealed, the last one included.
    m_doc->SealPages(m_doc->PageCount());
    m_doc = nullptr;
}

void TppGenerator::Settle()
{
    m_doc->SealPages(SettledPages());
}

void TppGenerator::InitRun(ReportRun &run, TppCustomReport *report, double x, bool main)
{
    run.report = report;
    run.pipe = report->DataPipeline();
    run.x = x;
    run.main = main;
    // findChildren also finds the elements of nested reports, so only calcs and texts whose
    // Report() is this report join the run.
    run.groups = report->Groups();
    run.values.assign(run.groups.size(), QVariant());
    for (TppDBCalc *calc : report->findChildren<TppDBCalc *>())
        if (calc->Report() == report)
            run.calcs.push_back(calc);
    for (TppDBText *text : report->findChildren<TppDBText *>())
        if (text->Report() == report && text->SuppressRepeatedValues())
            run.texts.push_back(text);
    // A break level equal to the group count means no break is pending.
    run.breakLevel = int(run.groups.size());
    run.eof = false;
}

void TppGenerator::GenerateReport(ReportRun &run)
{
    for (TppDBCalc *calc : run.calcs)
        calc->Reset();
    for (TppDBText *text : run.texts)
        text->ResetRepeatedValue();

    // rows is false both for an inactive pipeline and for an empty one; the title then keeps
    // nothing with it.
    const bool rows = run.pipe && run.pipe->Active() && !run.pipe->IsEmpty();
    if (rows)
        run.pipe->First();
    // The title stays with the headings and the first line below it.
    PrintBand(run.report->TitleBand(), run.x, rows ? FollowingHeight(run, 0) : 0.0);
    // A report without a pipeline prints its detail band once. One with a pipeline but no rows
    // prints no detail at all.
    if (!run.pipe) {
        PrintBand(run.report->DetailBand(), run.x);
    } else if (rows) {
        const int n = int(run.groups.size());
        for (;;) {
            // Each pass covers one value of the outermost group, or, without groups, every row up
            // to the end. A pass leaves the pipeline on its last row, so Next moves onto the first
            // row of the next group.
            run.breakLevel = n;
            run.eof = false;
            if (n > 0)
                PrintGroup(run, 0);
            else
                DetailRows(run);
            if (run.eof)
                break;
            run.pipe->Next();
        }
    }
    PrintBand(run.report->SummaryBand(), run.x);
}

bool TppGenerator::RunChild(TppChildReport *child, double x)
{
    // BeforePrint runs before the check, so it can open the child's data. A child whose pipeline
    // is inactive or empty prints nothing, not even its title or summary.
    if (child->BeforePrint)
        child->BeforePrint();
    TppDataPipeline *pipe = child->DataPipeline();
    if (pipe && (!pipe->Active() || pipe->IsEmpty()))
        return false;
    ReportRun run;
    InitRun(run, child, x, false);
    GenerateReport(run);
    return true;
}

void TppGenerator::PrintGroup(ReportRun &run, size_t level)
{
    TppGroup *group = run.groups[level];
    // A group that asks for a new page gets one, unless nothing has printed yet in the current
    // page's body.
    if (group->NewPage() && !Fresh())
        NewPage();
    if (!group->KeepTogether()) {
        GroupBody(run, level);
        return;
    }
    const Checkpoint cp = Save(run);
    // The pages from here on are not final until the group is placed, and
    // its rows may be read again.
    const Hold hold(*this, cp.page);
    // Rows are released only from the main run's pipeline, so only the main run records its
    // starting row as held.
    if (run.main)
        m_heldRows.push_back(cp.recNo);
    // The held row is popped on every way out of this method, an exception included.
    const struct Unhold
    {
        std::vector<int> &rows;
        bool held;
        ~Unhold()
        {
            if (held)
                rows.pop_back();
        }
    } unhold{m_heldRows, run.main};
    const int startPage = m_page;
    const bool startedFresh = Fresh();
    GroupBody(run, level);
    // A group that started at the top of a page is not moved, since a new page would give it no
    // more room.
    if (m_page != startPage && !startedFresh) {
        // The group went over a page break: lay it out again from the top of
        // a new page. When it does not fit on a whole page either, it goes
        // back where it started rather than leave the rest of that page empty.
        Restore(cp, run);
        NewPage();
        const int freshPage = m_page;
        GroupBody(run, level);
        if (m_page != freshPage) {
            Restore(cp, run);
            GroupBody(run, level);
        }
    }
}

void TppGenerator::GroupBody(ReportRun &run, size_t level)
{
    TppGroup *group = run.groups[level];
    // The break value comes from the group's first row; BreakLevel compares later rows against it.
    run.values[level] = run.pipe->FieldValue(group->BreakName());
    for (TppDBCalc *calc : run.calcs)
        if (calc->ResetGroup() == group)
            calc->Reset();

    const bool outlined = AddOutlineNode(run, group);

    // Repeated values are compared within a group only: the first line under
    // a new heading shows all its values.
    for (TppDBText *text : run.texts)
        text->ResetRepeatedValue();
    // A heading is never left alone at the foot of a page.
    PrintBand(group->HeaderBand(), run.x, FollowingHeight(run, level + 1));
    // Header reprints that this group added are dropped after its footer, so later pages do not
    // repeat the heading of a finished group.
    const size_t reprintMark = m_reprint.size();
    if (group->ReprintOnSubsequentPage())
        m_reprint.push_back({group->HeaderBand(), run.x});

    const int n = int(run.groups.size());
    for (;;) {
        if (int(level) + 1 < n)
            PrintGroup(run, level + 1);
        else
            DetailRows(run);
        // Example with groups 0 and 1: a break at level 0 ends the loops of both levels, while a
        // break at level 1 ends only level 1's loop, and level 0 moves on to the next row.
        if (run.eof || run.breakLevel <= int(level))
            break;
        run.pipe->Next();
        // The break marker is reset for the next inner pass.
        run.breakLevel = n;
    }

    // The pipeline stands on the group's last row while the footer prints.
    PrintBand(group->FooterBand(), run.x);
    m_reprint.resize(reprintMark);
    if (outlined)
        m_openNodes.pop_back();
}

bool TppGenerator::AddOutlineNode(ReportRun &run, TppGroup *group)
{
    // Nodes come from the main report's groups. A child report's groups add nodes only when they
    // supply OutlineText.
    if (!group->OutlineEnabled() || (!run.main && !group->OutlineText))
        return false;
    TppOutlineNode node;
    node.text = group->OutlineText ? group->OutlineText() : run.pipe->FieldText(group->BreakName(), QString());
    // An OutlineText that returns empty skips the node, but a break value that formats as empty
    // still gets one.
    if (node.text.isEmpty() && group->OutlineText)
        return false;
    // Outline page numbers are 1-based, while m_page counts from 0.
    node.page = m_page + 1;
    node.y = m_y;
    // Under the enclosing group's node when that starts on the same page,
    // else under the page's node.
    node.parent = m_pageNode;
    if (!m_openNodes.empty()
        && (!OutlinePages || m_doc->Outline[size_t(m_openNodes.back())].page == node.page))
        node.parent = m_openNodes.back();
    // The node's index is pushed so that nested groups can hang under it; GroupBody pops it after
    // the footer.
    m_openNodes.push_back(int(m_doc->Outline.size()));
    m_doc->Outline.push_back(node);
    return true;
}

void TppGenerator::DetailRows(ReportRun &run)
{
    const int n = int(run.groups.size());
    TppBand *detail = run.report->DetailBand();
    for (;;) {
        for (TppDBCalc *calc : run.calcs)
            calc->Accumulate();
        PrintBand(detail, run.x);
        const int recNo = run.pipe->RecNo();
        if (run.main) {
            // The engine comes back to this row after looking at the next;
            // a group kept together may read its rows again.
            int oldest = recNo;
            for (int held : m_heldRows)
                oldest = std::min(oldest, held);
            // Example: on row 40, with a kept-together group held from row 31, the pipeline may
            // let go of the rows before 31.
            run.pipe->ReleaseBefore(oldest);
        }
        run.pipe->Next();
        // Going past the end sets Eof. Setting the row back clears it, per the pipeline contract,
        // so the footers print on the last row.
        if (run.pipe->Eof()) {
            run.eof = true;
            run.pipe->SetRecNo(recNo);
            return;
        }
        if (n > 0) {
            // A break is found by stepping onto the next row and comparing. The pipeline is then
            // set back so the footers see the group's last row, and the caller's Next returns to
            // the new row.
            const int level = BreakLevel(run);
            if (level < n) {
                run.breakLevel = level;
                run.pipe->SetRecNo(recNo);
                return;
            }
        }
    }
}

int TppGenerator::BreakLevel(ReportRun &run)
{
    // Levels are checked outermost first, so the outermost changed level is returned. For example,
    // (A, 1) followed by (B, 1) gives 0, which also ends group 1.
    for (size_t i = 0; i < run.groups.size(); ++i)
        if (run.pipe->FieldValue(run.groups[i]->BreakName()) != run.values[i])
            return int(i);
    return int(run.groups.size());
}

TppGenerator::Checkpoint TppGenerator::Save(const ReportRun &run) const
{
    // A checkpoint records only counts and positions. Restore undoes a layout by cutting back to
    // them, which works because a held group only appends after this point.
    Checkpoint cp;
    cp.pageCount = size_t(m_doc->PageCount());
    cp.page = m_page;
    cp.items = m_doc->OpenPage(m_page).items.size();
    cp.finished = m_finished[size_t(m_page)];
    cp.y = m_y;
    cp.contentTop = m_contentTop;
    cp.bodyBottom = m_bodyBottom;
    cp.pageNode = m_pageNode;
    cp.outline = m_doc->Outline.size();
    cp.reprint = m_reprint.size();
    cp.recNo = run.pipe->RecNo();
    for (const TppDBCalc *calc : run.calcs)
        cp.calcs.push_back(calc->SaveState());
    for (const TppDBText *text : run.texts)
        cp.texts.push_back(text->SaveRepeatedValue());
    return cp;
}

void TppGenerator::Restore(const Checkpoint &cp, ReportRun &run)
{
    // Pages added since the checkpoint are dropped. That needs them still open, which PrintGroup's
    // Hold ensures.
    m_doc->TruncatePages(int(cp.pageCount));
    m_finished.resize(cp.pageCount);
    m_page = cp.page;
    m_doc->OpenPage(m_page).items.resize(cp.items);
    m_finished[size_t(m_page)] = cp.finished;
    m_y = cp.y;
    m_contentTop = cp.contentTop;
    m_bodyBottom = cp.bodyBottom;
    m_pageNode = cp.pageNode;
    m_doc->Outline.resize(cp.outline);
    m_reprint.resize(cp.reprint);
    // Returning to the saved row also clears Eof, per the pipeline contract.
    run.pipe->SetRecNo(cp.recNo);
    run.eof = false;
    run.breakLevel = int(run.groups.size());
    for (size_t i = 0; i < run.calcs.size(); ++i)
        run.calcs[i]->RestoreState(cp.calcs[i]);
    for (size_t i = 0; i < run.texts.size(); ++i)
        run.texts[i]->RestoreRepeatedValue(cp.texts[i]);
}

double TppGenerator::FollowingHeight(ReportRun &run, size_t level)
{
    // Example: at level 1 of two groups, this is group 1's header plus one detail band. It keeps a
    // heading from ending a page alone.
    double height = 0;
    for (size_t i = level; i < run.groups.size(); ++i)
        height += MeasureBand(run.groups[i]->HeaderBand(), run.x);
    return height + MeasureBand(run.report->DetailBand(), run.x);
}

double TppGenerator::MeasureBand(TppBand *band, double x)
{
    if (!band || !band->Visible())
        return 0;
    // For a band holding sub-reports, only the fixed part counts, since its sub-reports may run
    // over several pages.
    if (band->HasFlow())
        return FixedPartHeight(band->Components());
    // Laid out aside, as it stands now (its event has not run yet); the
    // repeated values it compares are put back afterwards.
    std::vector<TppDBText::RepeatedValue> saved;
    saved.reserve(m_suppressing.size());
    for (const TppDBText *text : m_suppressing)
        saved.push_back(text->SaveRepeatedValue());
    std::vector<TppItem> scratch;
    m_ctx.pageNo = m_page + 1;
    const double height = LayoutBlock(band->Components(), x, 0, band->Height(),
                                      band->PrintHeight() == TppPrintHeight::Dynamic, scratch);
    for (size_t i = 0; i < m_suppressing.size(); ++i)
        m_suppressing[i]->RestoreRepeatedValue(saved[i]);
    return height;
}

double TppGenerator::FixedPartHeight(const std::vector<TppComponent *> &kids)
{
    double needed = 0;
    for (TppComponent *kid : kids)
        if (kid->Visible() && !kid->ShiftRelativeTo())
            needed = std::max(needed, kid->Top() + (kid->IsFlow() ? 0.0 : kid->Height()));
    return needed;
}

void TppGenerator::PrintBand(TppBand *band, double x, double keepWithNext)
{
    // Progress is reported for every band asked to print, even one that turns out invisible.
    if (OnProgress)
        OnProgress();
    if (!band || !band->Visible())
        return;
    if (band->BeforePrint)
        band->BeforePrint();
    // Checked again because BeforePrint may hide the band.
    if (!band->Visible())
        return;
    const bool dynamic = band->PrintHeight() == TppPrintHeight::Dynamic;
    const auto &kids = band->Components();

    if (!band->HasFlow()) {
        m_block.clear();
        m_ctx.pageNo = m_page + 1;
        double height = LayoutBlock(kids, x, 0, band->Height(), dynamic, m_block);
        // Example: m_y 250, height 10, keepWithNext 15 and body bottom 270 give 275 > 270, so the
        // band goes to a new page. On a fresh page the band prints anyway, since moving it would
        // not help.
        if (m_y + height + keepWithNext > m_bodyBottom + Epsilon && !Fresh()) {
            NewPage();
            // Laid out again for the new page (page number, repeated values).
            m_block.clear();
            m_ctx.pageNo = m_page + 1;
            height = LayoutBlock(kids, x, 0, band->Height(), dynamic, m_block);
        }
        Append(m_page, m_block, m_y);
        m_y += height;
        return;
    }

    // A band holding sub-reports: it starts where its fixed part fits; the
    // sub-reports then go on over page breaks as they need.
    if (m_y + FixedPartHeight(kids) + keepWithNext > m_bodyBottom + Epsilon && !Fresh())
        NewPage();
    const FlowPos end = LayoutFlow(kids, {m_page, m_y}, x, band->Height(), dynamic);
    // If the band ends on an earlier page than the current one, m_y stays where the sub-reports
    // left it. The max keeps m_y from going above the page's content top.
    if (end.page == m_page)
        m_y = std::max(end.y, m_contentTop);
}

// Places a band at a given y with no page-break check; page headers, footers and reprinted group
// headers come through here.
double TppGenerator::PlaceBlockBand(TppBand *band, double x, double y)
{
    if (!band || !band->Visible())
        return 0;
    if (band->BeforePrint)
        band->BeforePrint();
    if (!band->Visible())
        return 0;
    m_block.clear();
    m_ctx.pageNo = m_page + 1;
    const double height = LayoutBlock(band->Components(), x, 0, band->Height(),
                                      band->PrintHeight() == TppPrintHeight::Dynamic, m_block);
    Append(m_page, m_block, y);
    return height;
}

void TppGenerator::Append(int page, std::vector<TppItem> &items, double dy)
{
    // Items are laid out from y 0 and shifted by dy here; the source list is emptied afterwards.
    auto &target = m_doc->OpenPage(page).items;
    for (TppItem &item : items) {
        item.y += dy;
        target.push_back(std::move(item));
    }
    items.clear();
}

double TppGenerator::EmitComponent(TppComponent *component, double x, double y, std::vector<TppItem> &out)
{
    if (auto *region = qobject_cast<TppRegion *>(component)) {
        const size_t mark = out.size();
        // A region lays out its own elements, and its printed height sizes the frame.
        const double height = LayoutBlock(region->Components(), x, y, region->Height(), region->Stretch(), out);
        if (region->HasBrush() || region->HasPen()) {
            TppItem box;
            box.kind = TppItemKind::Rect;
            box.x = x; box.y = y; box.w = region->Width(); box.h = height;
            box.hasFill = region->HasBrush();
            box.fill = region->BrushColor().rgba();
            box.hasPen = region->HasPen();
            box.color = region->PenColor().rgba();
            box.weight = 0.75f;
            // The frame goes in before the region's items, so it comes first in the display list.
            out.insert(out.begin() + qsizetype(mark), box);
        }
        return height;
    }
    // The context must point at this call's list, because nested layouts write to different lists.
    m_ctx.out = &out;
    return component->Emit(m_ctx, x, y);
}

double TppGenerator::LayoutBlock(const std::vector<TppComponent *> &kids, double x0, double y0,
                                 double designedHeight, bool dynamic, std::vector<TppItem> &out)
{
    bool anyVisible = false;
    double maxBottom = 0, maxDesigned = 0;
    auto account = [&](const TppComponent *kid, double printedBottom) {
        // The first visible element sets both maxima instead of comparing them with 0.
        maxBottom = anyVisible ? std::max(maxBottom, printedBottom) : printedBottom;
        maxDesigned = anyVisible ? std::max(maxDesigned, kid->Bottom()) : kid->Bottom();
        anyVisible = true;
    };

    if (!AnyShift(kids)) {
        for (TppComponent *kid : kids) {
            if (!kid->Visible())
                continue;
            const double height = EmitComponent(kid, x0 + kid->Left(), y0 + kid->Top(), out);
            account(kid, kid->Top() + height);
        }
        return ContainerHeight(designedHeight, dynamic, anyVisible, maxBottom, maxDesigned);
    }

    // Some elements shift below others: find every element's top first (in
    // the order the shifts need), then draw them in their own order.
    const size_t n = kids.size();
    std::vector<double> top(n, 0), height(n, 0);
    std::vector<char> state(n, 0);
    std::vector<std::vector<TppItem>> items(n);
    std::function<void(size_t)> resolve = [&](size_t i) {
        // State 0 means unvisited, 1 in progress and 2 placed. A target still in progress, as in a
        // cycle of shifts, is not placed yet, so the element keeps its designed top.
        if (state[i])
            return;
        state[i] = 1;
        TppComponent *kid = kids[i];
        const int target = ShiftTarget(kids, kid);
        if (target >= 0 && !state[size_t(target)])
            resolve(size_t(target));
        if (target >= 0 && state[size_t(target)] == 2)
            top[i] = top[size_t(target)] + height[size_t(target)] + (kid->Top() - kids[size_t(target)]->Bottom());
        else
            top[i] = kid->Top();
        if (kid->Visible())
            height[i] = EmitComponent(kid, x0 + kid->Left(), y0 + top[i], items[i]);
        state[i] = 2;
    };
    for (size_t i = 0; i < n; ++i)
        resolve(i);
    // Items are written out in element order, not in the order they were resolved.
    for (size_t i = 0; i < n; ++i) {
        if (!kids[i]->Visible())
            continue;
        account(kids[i], top[i] + height[i]);
        for (TppItem &item : items[i])
            out.push_back(std::move(item));
    }
    return ContainerHeight(designedHeight, dynamic, anyVisible, maxBottom, maxDesigned);
}

TppGenerator::FlowPos TppGenerator::LayoutFlow(const std::vector<TppComponent *> &kids, FlowPos origin, double x0,
                                               double designedHeight, bool dynamic)
{
    const size_t n = kids.size();
    std::vector<FlowPos> top(n, origin), end(n, origin);
    std::vector<char> state(n, 0);
    std::vector<TppItem> items;
    // Fixed elements are drawn on the page the band started on, even after
    // its sub-reports went on to later pages: that page is not final yet.
    const Hold hold(*this, origin.page);

    // Elements are drawn as they are placed: fixed ones at once, sub-reports
    // as they print, shifted ones when what they follow has printed.
    std::function<void(size_t)> resolve = [&](size_t i) {
        if (state[i])
            return;
        state[i] = 1;
        TppComponent *kid = kids[i];
        const int target = ShiftTarget(kids, kid);
        if (target >= 0 && !state[size_t(target)])
            resolve(size_t(target));
        FlowPos t{origin.page, origin.y + kid->Top()};
        bool shifted = false;
        if (target >= 0 && state[size_t(target)] == 2) {
            const FlowPos &after = end[size_t(target)];
            t = {after.page, after.y + (kid->Top() - kids[size_t(target)]->Bottom())};
            shifted = true;
        }
        if (!kid->Visible()) {
            top[i] = end[i] = t;
            state[i] = 2;
            return;
        }
        if (kid->IsFlow()) {
            // A sub-report or region cannot start on a page already left behind, so it starts at
            // the current position instead.
            if (t.page < m_page)
                t = {m_page, m_y};
            m_y = t.y;
            bool printed = true;
            FlowPos e;
            if (auto *sub = qobject_cast<TppSubReport *>(kid)) {
                printed = RunChild(sub->Report(), x0 + kid->Left());
                // A child that printed nothing ends where it would have started.
                e = printed ? FlowPos{m_page, m_y} : t;
            } else {
                auto *region = qobject_cast<TppRegion *>(kid);
                e = LayoutFlow(region->Components(), t, x0 + kid->Left(), kid->Height(), kid->Stretch());
            }
            top[i] = t;
            end[i] = e;
        } else {
            m_ctx.pageNo = t.page + 1;
            items.clear();
            // The element is laid out at y 0 and shifted by Append once its page is known.
            const double h = EmitComponent(kid, x0 + kid->Left(), 0, items);
            // Only a shifted element on the current page that runs past the body bottom moves to a
            // new page, and only when it does not already start at the content top.
            if (shifted && t.page == m_page && t.y + h > m_bodyBottom + Epsilon && t.y > m_contentTop + Epsilon) {
                NewPage();
                t = {m_page, m_y};
            }
            top[i] = t;
            end[i] = {t.page, t.y + h};
            Append(t.page, items, t.y);
        }
        state[i] = 2;
    };
    for (size_t i = 0; i < n; ++i)
        resolve(i);

    bool anyVisible = false;
    FlowPos maxEnd = origin, flowEnd = origin;
    double maxDesigned = 0;
    for (size_t i = 0; i < n; ++i) {
        if (!kids[i]->Visible())
            continue;
        if (!anyVisible || maxEnd < end[i])
            maxEnd = end[i];
        maxDesigned = anyVisible ? std::max(maxDesigned, kids[i]->Bottom()) : kids[i]->Bottom();
        if (kids[i]->IsFlow() && flowEnd < end[i])
            flowEnd = end[i];
        anyVisible = true;
    }
    // A dynamic band ends at its lowest element plus the designed space below it. A static band
    // ends at its designed height or where its sub-reports ended, whichever is later.
    if (dynamic && anyVisible)
        return {maxEnd.page, maxEnd.y + std::max(0.0, designedHeight - maxDesigned)};
    FlowPos fixedEnd{origin.page, origin.y + designedHeight};
    return fixedEnd < flowEnd ? flowEnd : fixedEnd;
}

void TppGenerator::StartPage()
{
    const TppPrinterSetup &setup = m_setup;
    TppPage page;
    // Page numbers are 1-based.
    page.number = m_doc->PageCount() + 1;
    page.width = setup.PageWidth();
    page.height = setup.PageHeight();
    m_doc->AddPage(std::move(page));
    m_finished.push_back(false);
    m_page = m_doc->PageCount() - 1;
    m_y = setup.MarginTop;
    // Repeated values are compared afresh on every page.
    for (TppDBText *text : m_suppressing)
        text->ResetRepeatedValue();

    if (OutlinePages) {
        TppOutlineNode node;
        node.text = QStringLiteral("Página %1").arg(m_page + 1);
        node.page = m_page + 1;
        m_pageNode = int(m_doc->Outline.size());
        m_doc->Outline.push_back(node);
    }

    // Each new page lets earlier pages be sealed, unless a hold keeps them open.
    Settle();
    if (OnPageStarted)
        OnPageStarted(m_page + 1);

    m_y += PlaceBlockBand(m_report.HeaderBand(), setup.MarginLeft, m_y);
    TppFooterBand *footer = m_report.FooterBand();
    // The body stops above the footer's designed height, although the footer itself is placed
    // later, in FinishPage.
    m_bodyBottom = setup.PageHeight() - setup.MarginBottom - (footer->Visible() ? footer->Height() : 0.0);
    // Headers of the groups going on from the page before (copied: an event
    // of a reprinted header cannot change the list being walked).
    const std::vector<Reprint> reprint = m_reprint;
    for (const Reprint &entry : reprint)
        m_y += PlaceBlockBand(entry.band, entry.x, m_y);
    // The content top lies below the page header and any reprinted group headers; Fresh compares
    // against it.
    m_contentTop = m_y;
}

void TppGenerator::FinishPage()
{
    // m_finished keeps a page's footer from being placed twice.
    if (m_page < 0 || m_finished[size_t(m_page)])
        return;
    m_finished[size_t(m_page)] = true;
    const TppPrinterSetup &setup = m_setup;
    TppFooterBand *footer = m_report.FooterBand();
    if (footer->Visible())
        PlaceBlockBand(footer, setup.MarginLeft, setup.PageHeight() - setup.MarginBottom - footer->Height());
}

void TppGenerator::NewPage()
{
    FinishPage();
    StartPage();
}

bool TppGenerator::Fresh() const
{
    // A page is fresh while nothing has printed below its content top.
    return m_y <= m_contentTop + Epsilon;
}
