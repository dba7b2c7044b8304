#pragma once

#include "platform/report/TppComponent.h"

#include <QColor>

// A rectangle, filled with the brush colour (unless the brush is clear) and
// outlined with the pen (unless the pen is clear).
class TppShape : public TppComponent
{
    Q_OBJECT
public:
    explicit TppShape(QObject *parent = nullptr);

    QColor BrushColor() const { return m_brush; }
    void SetBrushColor(const QColor &color) { m_brush = color; }
    bool BrushClear() const { return m_brushClear; }
    void SetBrushClear(bool clear) { m_brushClear = clear; }
    QColor PenColor() const { return m_pen; }
    void SetPenColor(const QColor &color) { m_pen = color; }
    bool PenClear() const { return m_penClear; }
    void SetPenClear(bool clear) { m_penClear = clear; }
    double PenWidth() const { return m_penWidth; }      // points
    void SetPenWidth(double points) { m_penWidth = points; }

    double Emit(TppEmitContext &ctx, double x, double y) override;

private:
    QColor m_brush = Qt::white;
    QColor m_pen = Qt::black;
    double m_penWidth = 0.75;
    bool m_brushClear = false;
    bool m_penClear = false;
};
