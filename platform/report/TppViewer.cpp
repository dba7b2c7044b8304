#include "platform/report/TppViewer.h"

#include "platform/report/TppPageRenderer.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppUnits.h"

#include <QPainter>
#include <QScrollBar>

namespace {
constexpr int ScrollIncrement = 20;   // pixels per arrow step
}

TppViewer::TppViewer(QWidget *parent) : QAbstractScrollArea(parent)
{
    m_background = palette().color(QPalette::Dark);
    m_pageColor = palette().color(QPalette::Base);
    setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setSingleStep(ScrollIncrement);
    horizontalScrollBar()->setSingleStep(ScrollIncrement);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

TppViewer::~TppViewer()
{
    if (m_report)
        m_report->DetachViewer(this);
}

void TppViewer::SetReport(TppReport *report)
{
    if (m_report == report)
        return;
    if (m_report) {
        m_report->DetachViewer(this);
        disconnect(m_report, nullptr, this, nullptr);
    }
    m_report = report;
    if (m_report) {
        m_report->AttachViewer(this);
        connect(m_report, &TppReport::StatusChanged, this, [this](const QString &status) {
            if (status.isEmpty())
                UpdatePageStatus();
            else
                SetStatus(status);
        });
    }
}

void TppViewer::SetDocument(std::shared_ptr<const TppDocument> document)
{
    m_document = std::move(document);
    setFocusPolicy(PageCount() > 0 ? Qt::StrongFocus : Qt::NoFocus);
    m_page = 0;
    SetPage(PageCount() > 0 ? 1 : 0);
    UpdatePageStatus();
}

void TppViewer::FirstPage() { GotoPage(1); }
void TppViewer::PriorPage() { GotoPage(m_page - 1); }
void TppViewer::NextPage() { GotoPage(m_page + 1); }
void TppViewer::LastPage() { GotoPage(PageCount()); }

void TppViewer::GotoPage(int pageNo)
{
    if (PageCount() == 0)
        return;
    SetPage(qBound(1, pageNo, PageCount()));
}

void TppViewer::SetPage(int pageNo)
{
    if (pageNo == m_page) {
        viewport()->update();
        return;
    }
    m_page = pageNo;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    UpdatePageStatus();
    emit PageChange();
}

void TppViewer::SetZoomSetting(ZoomSetting zoom)
{
    m_zoom = zoom;
    UpdateScrollBars();
    viewport()->update();
}

void TppViewer::SetZoomPercentage(int percentage)
{
    m_percentage = qBound(1, percentage, 1000);
    SetZoomSetting(ZoomSetting::Percentage);
}

double TppViewer::Scale() const
{
    const double screen = logicalDpiX() / MillimetresPerInch;
    const TppPage *page = (m_document && m_page > 0) ? &m_document->Pages[size_t(m_page - 1)] : nullptr;
    const double width = page ? page->width : 210.0;
    const double height = page ? page->height : 297.0;
    const double availableW = std::max(1, viewport()->width() - 2 * m_deadSpace);
    const double availableH = std::max(1, viewport()->height() - 2 * m_deadSpace);
    switch (m_zoom) {
    case ZoomSetting::PageWidth: return availableW / width;
    case ZoomSetting::WholePage: return std::min(availableW / width, availableH / height);
    case ZoomSetting::Percentage: return screen * m_percentage / 100.0;
    }
    return screen;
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
    if (PageCount() > 0)
        SetStatus(QStringLiteral("Página %1 de %2").arg(m_page).arg(PageCount()));
    else
        SetStatus(QString());
}

void TppViewer::UpdateScrollBars()
{
    const TppPage *page = (m_document && m_page > 0) ? &m_document->Pages[size_t(m_page - 1)] : nullptr;
    const double scale = Scale();
    const int contentW = page ? int(page->width * scale + 0.5) + 2 * m_deadSpace : 0;
    const int contentH = page ? int(page->height * scale + 0.5) + 2 * m_deadSpace : 0;
    QScrollBar *v = verticalScrollBar();
    QScrollBar *h = horizontalScrollBar();
    v->setPageStep(viewport()->height());
    v->setRange(0, std::max(0, contentH - viewport()->height()));
    h->setPageStep(viewport()->width());
    h->setRange(0, std::max(0, contentW - viewport()->width()));
}

int TppViewer::VScrollPosition() const { return verticalScrollBar()->value(); }
void TppViewer::SetVScrollPosition(int position) { verticalScrollBar()->setValue(position); }
int TppViewer::VScrollIncrement() const { return verticalScrollBar()->singleStep(); }
int TppViewer::VScrollRange() const { return verticalScrollBar()->maximum() + verticalScrollBar()->pageStep(); }
int TppViewer::VisibleHeight() const { return viewport()->height(); }
int TppViewer::HScrollPosition() const { return horizontalScrollBar()->value(); }
void TppViewer::SetHScrollPosition(int position) { horizontalScrollBar()->setValue(position); }
int TppViewer::HScrollIncrement() const { return horizontalScrollBar()->singleStep(); }
int TppViewer::HScrollRange() const { return horizontalScrollBar()->maximum() + horizontalScrollBar()->pageStep(); }
int TppViewer::VisibleWidth() const { return viewport()->width(); }

void TppViewer::SetDeadSpace(int pixels)
{
    m_deadSpace = std::max(0, pixels);
    UpdateScrollBars();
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
    if (!m_report || !m_document || PageCount() == 0)
        return false;
    return m_report->PrintDocument(*m_document);
}

void TppViewer::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), m_background);
    if (!m_document || m_page < 1)
        return;
    const TppPage &page = m_document->Pages[size_t(m_page - 1)];
    const double scale = Scale();
    const double pageW = page.width * scale;
    const double contentW = pageW + 2 * m_deadSpace;
    // A page narrower than the area is centred.
    double left = m_deadSpace - horizontalScrollBar()->value();
    if (contentW < viewport()->width())
        left = (viewport()->width() - pageW) / 2;
    const double top = m_deadSpace - verticalScrollBar()->value();
    const QRectF paper(left, top, pageW, page.height * scale);
    painter.fillRect(paper.translated(3, 3), QColor(0, 0, 0, 60));
    painter.fillRect(paper, m_pageColor);
    TppPageRenderer renderer(*m_document);
    renderer.Paint(painter, page, paper.topLeft(), scale);
}

void TppViewer::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void TppViewer::scrollContentsBy(int, int)
{
    viewport()->update();
}
