/*
 * Emits the shape as one rectangle item with its fill and pen; with both brush and pen clear it
 * emits nothing but still takes its height.
 */
#include "platform/report/TppShape.h"

TppShape::TppShape(QObject *parent) : TppComponent(parent) {}

double TppShape::Emit(TppEmitContext &ctx, double x, double y)
{
    if (m_brushClear && m_penClear)
        return Height();
    TppItem item;
    item.kind = TppItemKind::Rect;
    item.x = x; item.y = y; item.w = Width(); item.h = Height();
    item.hasFill = !m_brushClear;
    item.fill = m_brush.rgba();
    item.hasPen = !m_penClear;
    item.color = m_pen.rgba();
    item.weight = float(m_penWidth);
    ctx.out->push_back(std::move(item));
    return Height();
}
