/*
 * Emits the caption as one text item in its box; an empty caption emits nothing yet still takes
 * its full height.
 */
#include "platform/report/TppLabel.h"

TppLabel::TppLabel(QObject *parent) : TppComponent(parent) {}

double TppLabel::Emit(TppEmitContext &ctx, double x, double y)
{
    if (!m_caption.isEmpty())
        ctx.AddText(x, y, Width(), Height(), m_caption, FontIndex(ctx), Alignment());
    return Height();
}
