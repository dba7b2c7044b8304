#pragma once

#include "platform/report/TppDocument.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>
#include <memory>

class TppReport;

// Shows the generated pages of a report, one page at a time, in a scrolling
// page area. The report fills it through PrintToDevices(); the viewer pages
// (first, prior, next, last, absolute page), zooms (whole page, page width, a
// percentage), reports its current page and a status text with signals, and
// prints the pages it shows.
class TppViewer : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ZoomSetting { WholePage, PageWidth, Percentage };

    explicit TppViewer(QWidget *parent = nullptr);
    ~TppViewer() override;

    TppReport *Report() const { return m_report; }
    void SetReport(TppReport *report);

    // Pages to show (the report calls this when it has generated them).
    void SetDocument(std::shared_ptr<const TppDocument> document);
    const TppDocument *Document() const { return m_document.get(); }

    int PageCount() const { return m_document ? m_document->PageCount() : 0; }
    int AbsolutePageNo() const { return m_page; }        // 0 when there are no pages

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Numbers outside the report's pages go to the first or the last page.
    void GotoPage(int pageNo);

    ZoomSetting Zoom() const { return m_zoom; }
    void SetZoomSetting(ZoomSetting zoom);
    int ZoomPercentage() const { return m_percentage; }
    // Sets the percentage and the percentage zoom setting.
    void SetZoomPercentage(int percentage);
    // Pixels to a millimetre at the current zoom.
    double Scale() const;

    const QString &Status() const { return m_status; }

    // Scroll state of the page area (pixels).
    int VScrollPosition() const;
    void SetVScrollPosition(int position);   // limited to 0..range - visible height
    int VScrollIncrement() const;
    int VScrollRange() const;
    int VisibleHeight() const;
    int HScrollPosition() const;
    void SetHScrollPosition(int position);
    int HScrollIncrement() const;
    int HScrollRange() const;
    int VisibleWidth() const;

    // Space around the page, in pixels, and the colours.
    int DeadSpace() const { return m_deadSpace; }
    void SetDeadSpace(int pixels);
    void SetBackgroundColor(const QColor &color);
    void SetPageColor(const QColor &color);

    // Prints the pages shown, through the report's printer device and dialog.
    // Returns false when there is nothing to print or the user cancelled.
    bool Print();

signals:
    void PageChange();
    void StatusChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void SetPage(int pageNo);
    void SetStatus(const QString &status);
    void UpdatePageStatus();
    void UpdateScrollBars();

    QPointer<TppReport> m_report;
    std::shared_ptr<const TppDocument> m_document;
    int m_page = 0;
    ZoomSetting m_zoom = ZoomSetting::PageWidth;
    int m_percentage = 100;
    int m_deadSpace = 30;
    QColor m_background;
    QColor m_pageColor = Qt::white;
    QString m_status;
};
