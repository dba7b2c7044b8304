#pragma once

#include "platform/report/TppComponent.h"
#include "platform/report/TppComponentList.h"

#include <QColor>

// A box holding other elements, which are placed relative to it. A stretching
// region takes the height of what it prints (a sub-report inside that prints
// nothing leaves it without height); otherwise it keeps its own height.
class TppRegion : public TppComponent
{
    Q_OBJECT
public:
    explicit TppRegion(QObject *parent = nullptr);

    const std::vector<TppComponent *> &Components() const { return m_components.Of(this); }

    // Background and border, both off by default.
    bool HasBrush() const { return m_hasBrush; }
    QColor BrushColor() const { return m_brush; }
    void SetBrushColor(const QColor &color) { m_brush = color; m_hasBrush = color.isValid(); }
    bool HasPen() const { return m_hasPen; }
    void SetPen(bool on, const QColor &color = Qt::black) { m_hasPen = on; m_pen = color; }
    QColor PenColor() const { return m_pen; }

    bool IsFlow() const override;

protected:
    void childEvent(QChildEvent *event) override;

private:
    TppComponentList m_components;
    QColor m_brush;
    QColor m_pen = Qt::black;
    bool m_hasBrush = false;
    bool m_hasPen = false;
};
