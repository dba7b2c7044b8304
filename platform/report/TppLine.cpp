/*
 * Turns the line element into one Line item on the chosen edge of its box, in the element's colour
 * and weight, and reports the element's full height.
 */
#include "platform/report/TppLine.h"

TppLine::TppLine(QObject *parent) : TppComponent(parent) {}

double TppLine::Emit(TppEmitContext &ctx, double x, double y)
{
    TppItem item;
    item.kind = TppItemKind::Line;
    item.color = m_color.rgba();
    item.weight = float(m_weight);
    // Horizontal edges set only w and vertical edges only h, the other staying 0, so the item runs
    // from (x,y) to (x+w,y+h) along that edge.
    switch (m_position) {
    case Position::Top: item.x = x; item.y = y; item.w = Width(); break;
    case Position::Bottom: item.x = x; item.y = y + Height(); item.w = Width(); break;
    case Position::Left: item.x = x; item.y = y; item.h = Height(); break;
    case Position::Right: item.x = x + Width(); item.y = y; item.h = Height(); break;
    }
    ctx.out->push_back(std::move(item));
    return Height();
}
