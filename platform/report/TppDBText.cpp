#include "platform/report/TppDBText.h"

#include "platform/report/TppDataPipeline.h"

TppDBText::TppDBText(QObject *parent) : TppComponent(parent) {}

QString TppDBText::FieldText() const
{
    TppDataPipeline *pipeline = ResolvePipeline(m_pipeline);
    if (!pipeline || m_field.isEmpty() || !pipeline->Active() || pipeline->IsEmpty())
        return QString();
    return pipeline->FieldText(m_field, m_format);
}

double TppDBText::Emit(TppEmitContext &ctx, double x, double y)
{
    const QString text = FieldText();
    if (m_suppress) {
        const bool repeated = m_hasLast && text == m_last;
        m_last = text;
        m_hasLast = true;
        if (repeated)
            return Height();
    }
    if (!text.isEmpty())
        ctx.AddText(x, y, Width(), Height(), text, FontIndex(ctx), Alignment(), true);
    return Height();
}
