#pragma once

#include "platform/report/TppEmitContext.h"
#include "platform/report/TppFont.h"
#include "platform/report/TppPage.h"

#include <QObject>
#include <QPointer>
#include <vector>

class TppCustomReport;
#include "platform/report/TppDataPipeline.h"

// Base of every element placed in a band or a region. Position and size are in
// millimetres from the top-left of the band or region holding it; the inch
// setters are for layouts written in inches. Visibility, position and size may
// be changed at run time (for example in a before-print event).
class TppComponent : public QObject
{
    Q_OBJECT
public:
    explicit TppComponent(QObject *parent = nullptr);
    ~TppComponent() override;

    double Left() const { return m_left; }
    double Top() const { return m_top; }
    double Width() const { return m_width; }
    double Height() const { return m_height; }
    double Bottom() const { return m_top + m_height; }
    void SetLeft(double mm) { m_left = mm; }
    void SetTop(double mm) { m_top = mm; }
    void SetWidth(double mm) { m_width = mm; }
    void SetHeight(double mm) { m_height = mm; }
    void SetBounds(double left, double top, double width, double height);
    void SetLeftInches(double inches);
    void SetTopInches(double inches);
    void SetWidthInches(double inches);
    void SetHeightInches(double inches);

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }

    // The element prints below the printed end of another element of the same
    // band or region, keeping the gap the layout has between them.
    TppComponent *ShiftRelativeTo() const { return m_shiftRelativeTo; }
    void SetShiftRelativeTo(TppComponent *other) { m_shiftRelativeTo = other; }

    // Memos, regions and sub-reports: the printed height follows the content.
    bool Stretch() const { return m_stretch; }
    void SetStretch(bool stretch) { m_stretch = stretch; }

    const TppFont &Font() const { return m_font; }
    void SetFont(const TppFont &font);

    TppAlignment Alignment() const { return m_alignment; }
    void SetAlignment(TppAlignment alignment) { m_alignment = alignment; }

    // The report (main or child) whose band holds this element.
    TppCustomReport *Report() const;

    // Sub-reports, and regions that hold one, print through the page flow
    // (they may go on over page breaks); every other element is a block.
    virtual bool IsFlow() const { return false; }

    // Writes the element's drawing items with its top-left corner at (x, y)
    // on the page and returns the height it takes.
    virtual double Emit(TppEmitContext &ctx, double x, double y);

protected:
    int FontIndex(TppEmitContext &ctx);
    // The pipeline a data element reads: its own, else its report's.
    TppDataPipeline *ResolvePipeline(TppDataPipeline *own) const;

private:
    double m_left = 0, m_top = 0, m_width = 0, m_height = 0;
    bool m_visible = true;
    bool m_stretch = false;
    QPointer<TppComponent> m_shiftRelativeTo;
    TppFont m_font;
    TppAlignment m_alignment = TppAlignment::Left;
    quint64 m_fontDoc = 0;
    int m_fontIndex = -1;
};
