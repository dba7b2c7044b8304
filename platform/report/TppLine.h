/*
 * Declares a line element drawn along one edge of its box, with a colour, a weight in points and
 * which edge it follows.
 */
#pragma once

#include "platform/report/TppComponent.h"

#include <QColor>

// A straight line along one edge of the element's box.
class TppLine : public TppComponent
{
    Q_OBJECT
public:
    enum class Position { Top, Bottom, Left, Right };

    explicit TppLine(QObject *parent = nullptr);

    double Weight() const { return m_weight; }           // points
    void SetWeight(double points) { m_weight = points; }
    Position LinePosition() const { return m_position; }
    void SetLinePosition(Position position) { m_position = position; }
    QColor Color() const { return m_color; }
    void SetColor(const QColor &color) { m_color = color; }

    double Emit(TppEmitContext &ctx, double x, double y) override;

private:
    // By default the line is 0.75 points wide, black and on the top edge.
    double m_weight = 0.75;
    Position m_position = Position::Top;
    QColor m_color = Qt::black;
};
