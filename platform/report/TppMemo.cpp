/*
 * Emits wrapped text as one text item per line, a line height apart; with Stretch it returns the
 * height the lines took, otherwise its fixed height.
 */
#include "platform/report/TppMemo.h"

#include "platform/report/TppTextMeasure.h"

TppMemo::TppMemo(QObject *parent) : TppComponent(parent) {}

double TppMemo::Emit(TppEmitContext &ctx, double x, double y)
{
    const QString text = Text();
    const double lineHeight = ctx.measure->LineHeight(Font());
    if (text.isEmpty())
        return Stretch() ? 0.0 : Height();
    const QStringList lines = ctx.measure->Wrap(text, Font(), Width());
    int count = int(lines.size());
    if (!Stretch())
        count = qMax(1, qMin(count, int((Height() + 1e-6) / lineHeight)));
    const int font = FontIndex(ctx);
    for (int i = 0; i < count; ++i)
        if (!lines[i].isEmpty())
            ctx.AddText(x, y + i * lineHeight, Width(), lineHeight, lines[i], font, Alignment());
    return Stretch() ? count * lineHeight : Height();
}
