/*
 * Prints one data field as a single fitted line. With SuppressRepeatedValues set, it remembers the
 * last text so that an equal value in the next row is left blank. Emit returns the element's
 * designed height whether it draws or not.
 */
#include "platform/report/TppDBText.h"

#include "platform/core/MetaTypes.h"
#include "platform/report/TppDataPipeline.h"
#include "platform/report/TppTextMeasure.h"

TppDBText::TppDBText(QObject *parent) : TppComponent(parent) {}

QString TppDBText::FieldText() const
{
    TppDataPipeline *pipeline = ResolvePipeline(m_pipeline);
    if (!pipeline || m_field.isEmpty() || !pipeline->Active() || pipeline->IsEmpty())
        return QString();
    return pipeline->FieldText(m_field, m_format);
}

bool TppDBText::IsNumber() const
{
    TppDataPipeline *pipeline = ResolvePipeline(m_pipeline);
    return pipeline && IsNumberTypeId(pipeline->FieldValue(m_field).typeId());
}

double TppDBText::Emit(TppEmitContext &ctx, double x, double y)
{
    const QString text = FieldText();
    if (m_suppress) {
        // The last text is updated even on a repeat or an empty value. For example, A, A, B prints
        // A, then blank, then B. The first row after a reset always prints.
        const bool repeated = m_hasLast && text == m_last;
        m_last = text;
        m_hasLast = true;
        if (repeated)
            return Height();
    }
    if (text.isEmpty())
        return Height();
    // A number shortened would read as another number.
    const TppTextFit fit = m_fit == TppTextFit::Shorten && !IsNumber() ? TppTextFit::Shorten : TppTextFit::Whole;
    ctx.AddText(x, y, Width(), Height(), text, FontIndex(ctx), Alignment(), fit);
    return Height();
}
