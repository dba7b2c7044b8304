#pragma once

#include "platform/report/TppDocument.h"
#include "platform/report/TppReport.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>
#include <QRectF>
#include <memory>
#include <optional>
#include <vector>


// Shows the pages of a report one below the other in a scrolling page area,
// taking them from the report's PagesReady signal as they are laid out. The
// viewer pages (first, prior, next, last, absolute page), zooms (whole page,
// page width, a percentage; Ctrl+wheel), reports the page on screen and a
// status text with signals, highlights found text, and prints the pages.
//
// The vertical scroll state it reports is that of the current page: position
// 0 shows the top of the page (with the space above it), "range minus visible
// height" its bottom, as if each page were scrolled on its own.
class TppViewer : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class ZoomSetting { WholePage, PageWidth, Percentage };

    // A marked piece of a page: page number (1-based), box in millimetres.
    struct Mark
    {
        int page = 0;
        QRectF box;
    };

    explicit TppViewer(QWidget *parent = nullptr);
    ~TppViewer() override;

    TppReport *Report() const { return m_report; }
    // Follows the report's runs for the screen (and its status text).
    void SetReport(TppReport *report);

    // Pages to show, all final.
    void SetDocument(std::shared_ptr<const TppDocument> document);
    // Pages to show: the first ReadyPages of Document; Ended when no more
    // will come. A different document starts again at its first page.
    void ShowPages(std::shared_ptr<const TppDocument> document, int readyPages, bool ended);
    const TppDocument *Document() const { return m_document.get(); }
    std::shared_ptr<const TppDocument> SharedDocument() const { return m_document; }
    // The run that fills the document has ended.
    bool Complete() const { return m_ended; }

    int PageCount() const { return m_ready; }
    int AbsolutePageNo() const { return m_page; }        // 0 when there are no pages

    void FirstPage();
    void PriorPage();
    void NextPage();
    void LastPage();
    // Numbers outside the report's pages go to the first or the last page.
    void GotoPage(int pageNo);
    // Shows a place of a page (y in millimetres) near the top of the area.
    void GotoPosition(int pageNo, double y);
    // Scrolls so that a box of a page can be seen, making it the current page.
    void ShowBox(int pageNo, const QRectF &box);

    ZoomSetting Zoom() const { return m_zoom; }
    void SetZoomSetting(ZoomSetting zoom);
    int ZoomPercentage() const { return m_percentage; }
    // Sets the percentage and the percentage zoom setting.
    void SetZoomPercentage(int percentage);
    // Zooms in (steps > 0) or out by steps of 20 %, from the zoom in effect,
    // between 10 % and 400 % (Ctrl+wheel, Ctrl++ and Ctrl+-).
    void ZoomBy(int steps);
    // The zoom in effect as a percentage of the real size.
    int EffectivePercentage() const;
    // Pixels to a millimetre at the current zoom.
    double Scale() const;

    // The status text: the report's while it generates, then the page on
    // screen ("Página 1 de 7"), or, when the run was stopped, how many pages
    // it made ("Relatório interrompido: 752 páginas geradas").
    const QString &Status() const { return m_status; }
    // The run that filled the pages was stopped before the end.
    bool Interrupted() const { return m_interrupted; }
    // The status texts in the window's language: "%1 of %2" pages, and
    // "%1" pages made by an interrupted run.
    void SetStatusTexts(const QString &pageOf, const QString &interrupted);

    // Boxes drawn over the pages (found text); Current is drawn stronger.
    void SetMarks(std::vector<Mark> marks, int current = -1);

    // Scroll state of the current page (pixels).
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

    // Space around the pages, in pixels, and the colours.
    int DeadSpace() const { return m_deadSpace; }
    void SetDeadSpace(int pixels);
    void SetBackgroundColor(const QColor &color);
    void SetPageColor(const QColor &color);

    // Prints the pages shown, through the report's printer device and dialog.
    // Returns false when there is nothing to print, the pages are still being
    // generated, or the user cancelled.
    bool Print();

signals:
    void PageChange();
    void StatusChange();
    // More pages are ready, or another document is shown.
    void PagesChange();
    void ZoomChange();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    // The size of a ready page (mm).
    std::optional<QSizeF> PageSizeAt(int pageNo) const;
    double PageTop(int pageNo) const;          // pixels from the top of everything
    int PageBlockHeight(int pageNo) const;     // the page with the space above and below
    int PageAtOffset(double y) const;
    void SetPage(int pageNo);
    void ScrollTo(int value);
    void FollowScroll();
    void SetStatus(const QString &status);
    void UpdatePageStatus();
    void UpdateLayout();

    QPointer<TppReport> m_report;
    std::shared_ptr<const TppDocument> m_document;
    int m_ready = 0;
    bool m_ended = true;
    int m_page = 0;
    ZoomSetting m_zoom = ZoomSetting::PageWidth;
    int m_percentage = 100;
    int m_deadSpace = 30;
    QColor m_background;
    QColor m_pageColor = Qt::white;
    QString m_status;
    QString m_reportStatus;
    QString m_pageOfText = QStringLiteral("Página %1 de %2");
    QString m_interruptedText = QStringLiteral("Relatório interrompido: %1 páginas geradas");
    bool m_interrupted = false;
    std::vector<double> m_tops;   // top of each ready page, pixels
    double m_scale = 1;
    bool m_scrolling = false;     // the viewer itself is moving the scroll bar
    std::vector<Mark> m_marks;
    int m_currentMark = -1;
};
