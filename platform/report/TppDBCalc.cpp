/*
 * Keeps running totals that Accumulate updates from the pipeline's current row and that Value
 * reads as the chosen result. Reset clears them, and SaveState and RestoreState copy them out and
 * back.
 */
#include "platform/report/TppDBCalc.h"

#include "platform/report/TppDataPipeline.h"
#include "platform/report/TppGroup.h"

TppDBCalc::TppDBCalc(QObject *parent) : TppComponent(parent) {}

double TppDBCalc::Value() const
{
    switch (m_type) {
    case CalcType::Sum: return m_sum;
    case CalcType::Count: return m_count;
    case CalcType::Minimum: return m_min;
    case CalcType::Maximum: return m_max;
    // Average divides by the rows counted, e.g. a sum of 10 over 4 rows gives 2.5; with no rows it
    // gives 0.
    case CalcType::Average: return m_count > 0 ? m_sum / m_count : 0.0;
    }
    return 0.0;
}

QString TppDBCalc::Text() const
{
    return TppDataPipeline::FormatValue(QVariant(Value()), m_format);
}

void TppDBCalc::Reset()
{
    m_sum = m_count = m_min = m_max = 0;
}

void TppDBCalc::Accumulate()
{
    if (m_type == CalcType::Count) {
        ++m_count;
        return;
    }
    TppDataPipeline *pipeline = ResolvePipeline(m_pipeline);
    if (!pipeline || m_field.isEmpty())
        return;
    const QVariant value = pipeline->FieldValue(m_field);
    if (value.isNull())
        return;
    const double v = value.toDouble();
    // The first non-null value sets both minimum and maximum, so the 0 left by Reset never wins.
    if (m_count == 0) {
        m_min = m_max = v;
    } else {
        m_min = qMin(m_min, v);
        m_max = qMax(m_max, v);
    }
    m_sum += v;
    ++m_count;
}

double TppDBCalc::Emit(TppEmitContext &ctx, double x, double y)
{
    ctx.AddText(x, y, Width(), Height(), Text(), FontIndex(ctx), Alignment());
    return Height();
}
