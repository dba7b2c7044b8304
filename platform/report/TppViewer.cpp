/*
 * Lays out the ready pages of a document one below the other in pixels, with m_tops holding each
 * page's top, and paints only the pages that reach the area. Pages arrive through ShowPages, from
 * SetDocument or the report's PagesReady signal; each call lays the pages out again and keeps or
 * resets the current page. The current page changes by navigation (SetPage, which scrolls) or by
 * the user scrolling (scrollContentsBy, then FollowScroll). m_scrolling tells these apart, so the
 * viewer's own scrolling never re-derives the page. Zooming and resizing recompute m_scale and
 * keep the same place of the current page on screen.
 */
#include "platform/report/TppViewer.h"

#include "platform/report/TppPageRenderer.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppUnits.h"

#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int ScrollIncrement = 20;   // pixels per arrow step
constexpr int MinZoom = 10, MaxZoom = 400;
constexpr double WheelZoomFactor = 1.2;
// The alphas (110 and 150) let the text under a mark show through.
const QColor MarkColor(255, 230, 0, 110);
const QColor CurrentMarkColor(255, 140, 0, 150);

} // namespace

TppViewer::TppViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    m_background = palette().color(QPalette::Dark);
    m_pageColor = palette().color(QPalette::Base);
    // Focus is only taken while there are pages: ShowPages switches to StrongFocus when m_ready >
    // 0.
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(ScrollIncrement);
    horizontalScrollBar()->setSingleStep(ScrollIncrement);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TppViewer::~TppViewer() = default;

void TppViewer::SetReport(TppReport *report)
{
    if (m_report == report)
        return;
    if (m_report)
        disconnect(m_report, nullptr, this, nullptr);
    m_report = report;
    m_reportStatus.clear();
    if (!m_report)
        return;
    connect(m_report, &TppReport::StatusChanged, this, [this](const QString &status) {
        m_reportStatus = status;
        UpdatePageStatus();
    });
    connect(m_report, &TppReport::PagesReady, this,
            [this](std::shared_ptr<const TppDocument> document, int ready, bool ended) {
                // The QPointer is null once the report is destroyed; then the run is not taken as
                // interrupted.
                m_interrupted = ended && m_report && m_report->Interrupted();
                ShowPages(std::move(document), ready, ended);
            });
}

void TppViewer::SetDocument(std::shared_ptr<const TppDocument> document)
{
    m_interrupted = false;
    const int count = document ? document->PageCount() : 0;
    // A whole document is shown as all ready and ended.
    ShowPages(std::move(document), count, true);
}

void TppViewer::ShowPages(std::shared_ptr<const TppDocument> document, int readyPages, bool ended)
{
    // Compared by pointer: the same document with more pages ready keeps its current page and
    // marks.
    const bool fresh = document != m_document;
    m_document = std::move(document);
    // For example, readyPages 12 on a 10-page document shows 10.
    m_ready = m_document ? std::clamp(readyPages, 0, m_document->PageCount()) : 0;
    m_ended = ended;
    if (fresh) {
        m_page = 0;
        m_marks.clear();
        m_currentMark = -1;
    }
    setFocusPolicy(m_ready > 0 ? Qt::StrongFocus : Qt::NoFocus);
    UpdateLayout();
    // The first pages to arrive open page 1. If the ready count drops below the current page, it
    // goes to the last ready page, or to 0 when none is ready.
    if (m_page == 0 && m_ready > 0)
        SetPage(1);
    else if (m_page > m_ready)
        SetPage(m_ready);
    viewport()->update();
    UpdatePageStatus();
    emit PagesChange();
}

void TppViewer::FirstPage() { GotoPage(1); }
void TppViewer::PriorPage() { GotoPage(m_page - 1); }
void TppViewer::NextPage() { GotoPage(m_page + 1); }
void TppViewer::LastPage() { GotoPage(PageCount()); }

void TppViewer::GotoPage(int pageNo)
{
    if (PageCount() == 0)
        return;
    // For example, 0 goes to page 1 and 99 on 7 pages goes to page 7.
    SetPage(qBound(1, pageNo, PageCount()));
}

void TppViewer::GotoPosition(int pageNo, double y)
{
    if (PageCount() == 0)
        return;
    pageNo = qBound(1, pageNo, PageCount());
    SetPage(pageNo);
    // The place y is scaled to pixels and ends up m_deadSpace pixels below the area's top. When y
    // is 0 or less, the page stays where SetPage put it.
    if (y > 0)
        ScrollTo(int(PageTop(pageNo) + y * m_scale) - m_deadSpace);
}

void TppViewer::ShowBox(int pageNo, const QRectF &box)
{
    if (pageNo < 1 || pageNo > PageCount())
        return;
    SetPage(pageNo);
    const double top = PageTop(pageNo) + box.top() * m_scale;
    const double bottom = PageTop(pageNo) + box.bottom() * m_scale;
    const int value = verticalScrollBar()->value();
    if (top < value || bottom > value + viewport()->height())
        ScrollTo(int(top) - viewport()->height() / 3);
    QScrollBar *h = horizontalScrollBar();
    if (h->maximum() > 0) {
        const int left = m_deadSpace + int(box.left() * m_scale);
        const int right = m_deadSpace + int(box.right() * m_scale);
        if (left < h->value() || right > h->value() + viewport()->width())
            h->setValue(left - m_deadSpace);
    }
    viewport()->update();
}

std::optional<QSizeF> TppViewer::PageSizeAt(int pageNo) const
{
    if (!m_document || pageNo < 1 || pageNo > m_ready)
        return std::nullopt;
    return m_document->PageSize(pageNo - 1);
}

double TppViewer::PageTop(int pageNo) const
{
    // A page number outside the layout gives the first page's top.
    if (pageNo < 1 || size_t(pageNo) > m_tops.size())
        return m_deadSpace;
    return m_tops[size_t(pageNo - 1)];
}

int TppViewer::PageBlockHeight(int pageNo) const
{
    const std::optional<QSizeF> size = PageSizeAt(pageNo);
    // Rounded as in UpdateLayout, so blocks and tops agree. For example, 297 mm at scale 3 with
    // dead space 30 gives 891 + 60 = 951.
    return size ? int(size->height() * m_scale + 0.5) + 2 * m_deadSpace : 0;
}

int TppViewer::PageAtOffset(double y) const
{
    if (m_tops.empty())
        return 0;
    // The page is the last one whose top is at or above y + m_deadSpace, so the space above a page
    // counts as part of it. With tops 30 and 951, y 0 gives page 1 and y 930 gives page 2; an
    // offset above the first top still gives 1.
    const auto it = std::upper_bound(m_tops.begin(), m_tops.end(), y + m_deadSpace);
    return std::max(1, int(it - m_tops.begin()));
}

void TppViewer::SetPage(int pageNo)
{
    if (pageNo == m_page) {
        // The same page only repaints: no scrolling and no signal.
        viewport()->update();
        return;
    }
    m_page = pageNo;
    if (m_page > 0)
        ScrollTo(int(PageTop(m_page)) - m_deadSpace);
    viewport()->update();
    UpdatePageStatus();
    emit PageChange();
}

void TppViewer::ScrollTo(int value)
{
    m_scrolling = true;
    // The value change calls scrollContentsBy, which must not run FollowScroll for this scroll.
    verticalScrollBar()->setValue(value);
    m_scrolling = false;
}

// The user scrolled: the current page is the one a third of the way down
// the area.
void TppViewer::FollowScroll()
{
    const int page = PageAtOffset(verticalScrollBar()->value() + viewport()->height() / 3.0);
    // Page 0 only comes from an empty layout.
    if (page == m_page || page == 0)
        return;
    m_page = page;
    UpdatePageStatus();
    emit PageChange();
}

void TppViewer::SetZoomSetting(ZoomSetting zoom)
{
    // The same place of the current page stays at the top of the area.
    const int block = PageBlockHeight(m_page);
    // The fraction of the block scrolled past. For example, 300 of 951 is 0.315, which becomes 599
    // pixels of a 1900-pixel block after zooming.
    const double within = block > 0 ? double(VScrollPosition()) / block : 0;
    m_zoom = zoom;
    UpdateLayout();
    if (m_page > 0)
        ScrollTo(int(PageTop(m_page)) - m_deadSpace + int(within * PageBlockHeight(m_page)));
    viewport()->update();
    emit ZoomChange();
}

void TppViewer::SetZoomPercentage(int percentage)
{
    // A direct setting may be 1..1000 %; ZoomBy stays within 10..400 %.
    m_percentage = qBound(1, percentage, 1000);
    SetZoomSetting(ZoomSetting::Percentage);
}

void TppViewer::ZoomBy(int steps)
{
    const double factor = std::pow(WheelZoomFactor, steps);
    // It starts from the zoom in effect, so zooming from page width starts at what is shown. For
    // example, 100 % and 2 steps give 144 %.
    SetZoomPercentage(qBound(MinZoom, int(std::lround(EffectivePercentage() * factor)), MaxZoom));
}

int TppViewer::EffectivePercentage() const
{
    // Scale divided by the pixels per millimetre of real size. At 96 dpi that is 3.78, so a scale
    // of 7.56 reads as 200.
    return int(std::lround(Scale() / (logicalDpiX() / MillimetresPerInch) * 100));
}

double TppViewer::Scale() const
{
    const double screen = logicalDpiX() / MillimetresPerInch;
    const std::optional<QSizeF> size = PageSizeAt(std::max(1, m_page));
    // With no ready page, an A4 size in millimetres is fitted.
    const double width = size ? size->width() : 210.0;
    const double height = size ? size->height() : 297.0;
    // The max keeps the scale positive when the area is no larger than the space around the pages.
    const double availableW = std::max(1, viewport()->width() - 2 * m_deadSpace);
    const double availableH = std::max(1, viewport()->height() - 2 * m_deadSpace);
    switch (m_zoom) {
    case ZoomSetting::PageWidth: return availableW / width;
    case ZoomSetting::WholePage: return std::min(availableW / width, availableH / height);
    case ZoomSetting::Percentage: return screen * m_percentage / 100.0;
    }
    // Reached only for a value outside the three settings: real size.
    return screen;
}

void TppViewer::SetMarks(std::vector<Mark> marks, int current)
{
    m_marks = std::move(marks);
    m_currentMark = current;
    viewport()->update();
}

void TppViewer::SetStatus(const QString &status)
{
    if (status == m_status)
        return;
    m_status = status;
    emit StatusChange();
}

void TppViewer::UpdatePageStatus()
{
    // Priority: the report's text while it has one, then the interrupted text, then the page on
    // screen, else empty. SetStatus only signals on change.
    if (!m_reportStatus.isEmpty())
        SetStatus(m_reportStatus);
    else if (m_interrupted)
        SetStatus(m_interruptedText.arg(PageCount()));
    else if (PageCount() > 0)
        SetStatus(m_pageOfText.arg(m_page).arg(PageCount()));
    else
        SetStatus(QString());
}

// Places the ready pages one below the other at the current zoom.
void TppViewer::UpdateLayout()
{
    m_scale = Scale();
    m_tops.resize(size_t(m_ready));
    double top = m_deadSpace;
    int widest = 0;
    for (int i = 0; i < m_ready; ++i) {
        const QSizeF size = m_document->PageSize(i);
        m_tops[size_t(i)] = top;
        // Each page's height is rounded to whole pixels, so tops are integral and match
        // PageBlockHeight.
        top += int(size.height() * m_scale + 0.5) + m_deadSpace;
        widest = std::max(widest, int(size.width() * m_scale + 0.5));
    }
    const int contentH = m_ready > 0 ? int(top) : 0;   // the space below the last page included
    const int contentW = m_ready > 0 ? widest + 2 * m_deadSpace : 0;
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    // Changing the ranges may clamp the value; that must not move the current page.
    m_scrolling = true;
    v->setPageStep(viewport()->height());
    // For example, content 5000 high in a 600-pixel area scrolls 0..4400.
    v->setRange(0, std::max(0, contentH - viewport()->height()));
    h->setPageStep(viewport()->width());
    h->setRange(0, std::max(0, contentW - viewport()->width()));
    m_scrolling = false;
}

int TppViewer::VScrollPosition() const
{
    if (m_page < 1)
        return verticalScrollBar()->value();
    // The offset from the top of the current page's block, 0 when the view is above it. For
    // example, value 900 with the page's block at 921 gives 0.
    return std::max(0, verticalScrollBar()->value() - (int(PageTop(m_page)) - m_deadSpace));
}

void TppViewer::SetVScrollPosition(int position)
{
    // VScrollRange is at least the area's height, so bottom is 0 or more.
    const int bottom = VScrollRange() - VisibleHeight();
    position = qBound(0, position, std::max(0, bottom));
    ScrollTo((m_page > 0 ? int(PageTop(m_page)) - m_deadSpace : 0) + position);
}

int TppViewer::VScrollIncrement() const { return verticalScrollBar()->singleStep(); }
int TppViewer::VScrollRange() const { return std::max(PageBlockHeight(m_page), viewport()->height()); }
int TppViewer::VisibleHeight() const { return viewport()->height(); }
int TppViewer::HScrollPosition() const { return horizontalScrollBar()->value(); }
void TppViewer::SetHScrollPosition(int position) { horizontalScrollBar()->setValue(position); }
int TppViewer::HScrollIncrement() const { return horizontalScrollBar()->singleStep(); }
// The whole content width: the largest value plus one screen.
int TppViewer::HScrollRange() const { return horizontalScrollBar()->maximum() + horizontalScrollBar()->pageStep(); }
int TppViewer::VisibleWidth() const { return viewport()->width(); }

void TppViewer::SetStatusTexts(const QString &pageOf, const QString &interrupted)
{
    m_pageOfText = pageOf;
    m_interruptedText = interrupted;
    UpdatePageStatus();
}

void TppViewer::SetDeadSpace(int pixels)
{
    m_deadSpace = std::max(0, pixels);
    // Tops depend on the dead space, so the pages are laid out again.
    UpdateLayout();
    viewport()->update();
}

void TppViewer::SetBackgroundColor(const QColor &color)
{
    m_background = color;
    viewport()->update();
}

void TppViewer::SetPageColor(const QColor &color)
{
    m_pageColor = color;
    viewport()->update();
}

bool TppViewer::Print()
{
    // Printing needs the report, which prints, and an ended run whose pages are all ready.
    if (!m_report || !m_document || PageCount() == 0 || !m_ended || PageCount() < m_document->PageCount())
        return false;
    return m_report->PrintDocument(*m_document);
}

void TppViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_background);
    if (!m_document || m_ready == 0)
        return;
    TppPageRenderer renderer(*m_document);
    const int value = verticalScrollBar()->value();
    const int areaH = viewport()->height();
    // Starts at the page at the scroll offset and stops at the first page whose top is below the
    // area.
    for (int n = PageAtOffset(value); n >= 1 && n <= m_ready; ++n) {
        const double top = PageTop(n) - value;
        if (top > areaH)
            break;
        const QSizeF size = m_document->PageSize(n - 1);
        const double pageW = size.width() * m_scale;
        const double pageH = size.height() * m_scale;
        // A page narrower than the area is centred.
        double left = m_deadSpace - horizontalScrollBar()->value();
        if (pageW + 2 * m_deadSpace < viewport()->width())
            left = (viewport()->width() - pageW) / 2;
        if (top + pageH < 0)
            continue;
        const QRectF paper(left, top, pageW, pageH);
        // A shadow 3 pixels down and right, drawn before the paper so that only its edge shows.
        painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(paper, m_pageColor);
        // Read back from the document's store only when it is on screen.
        renderer.Paint(painter, *m_document->Page(n - 1), paper.topLeft(), m_scale);
        for (size_t i = 0; i < m_marks.size(); ++i) {
            if (m_marks[i].page != n)
                continue;
            const QRectF &b = m_marks[i].box;
            // A mark's millimetre box is scaled and placed on the same paper origin as the page.
            const QRectF box(left + b.x() * m_scale, top + b.y() * m_scale, b.width() * m_scale,
                             b.height() * m_scale);
            painter.fillRect(box, int(i) == m_currentMark ? CurrentMarkColor : MarkColor);
        }
    }
}

void TppViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    const int page = m_page;
    // The offset inside the current page is kept. With the whole-page or page-width zooms, the
    // scale follows the area's size.
    const int within = VScrollPosition();
    UpdateLayout();
    if (page > 0)
        ScrollTo(int(PageTop(page)) - m_deadSpace + within);
}

void TppViewer::scrollContentsBy(int, int)
{
    viewport()->update();
    // Only scrolling the viewer did not start itself changes the current page.
    if (!m_scrolling)
        FollowScroll();
}

void TppViewer::wheelEvent(QWheelEvent *event)
{
    if (!(event->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(event);
        return;
    }
    // A wheel notch is 120 in angleDelta, so -240 zooms out two steps. Smaller deltas give 0 steps
    // and are accepted without zooming or scrolling.
    const int steps = event->angleDelta().y() / 120;
    if (steps == 0) {
        event->accept();
        return;
    }
    ZoomBy(steps);
    event->accept();
}
