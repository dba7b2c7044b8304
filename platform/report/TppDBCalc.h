#pragma once

#include "platform/report/TppComponent.h"

#include <QPointer>

#include "platform/report/TppDataPipeline.h"
#include "platform/report/TppGroup.h"

// A calculation over the rows its report prints: the sum of a field, or the
// count of rows. It starts again at zero whenever its reset group starts (or,
// without one, whenever its report starts).
class TppDBCalc : public TppComponent
{
    Q_OBJECT
public:
    enum class CalcType { Sum, Count, Minimum, Maximum, Average };

    explicit TppDBCalc(QObject *parent = nullptr);

    TppDataPipeline *DataPipeline() const { return m_pipeline; }
    void SetDataPipeline(TppDataPipeline *pipeline) { m_pipeline = pipeline; }
    const QString &DataField() const { return m_field; }
    void SetDataField(const QString &field) { m_field = field; }
    CalcType DBCalcType() const { return m_type; }
    void SetDBCalcType(CalcType type) { m_type = type; }
    TppGroup *ResetGroup() const { return m_resetGroup; }
    void SetResetGroup(TppGroup *group) { m_resetGroup = group; }
    const QString &DisplayFormat() const { return m_format; }
    void SetDisplayFormat(const QString &format) { m_format = format; }

    // Current result (0 before any row).
    double Value() const;
    QString Text() const;

    void Reset();
    // Takes the current row of the pipeline into the calculation.
    void Accumulate();

    struct State { double sum; double count; double min; double max; };
    State SaveState() const { return {m_sum, m_count, m_min, m_max}; }
    void RestoreState(const State &s) { m_sum = s.sum; m_count = s.count; m_min = s.min; m_max = s.max; }

    double Emit(TppEmitContext &ctx, double x, double y) override;

private:
    QPointer<TppDataPipeline> m_pipeline;
    QPointer<TppGroup> m_resetGroup;
    QString m_field;
    QString m_format;
    CalcType m_type = CalcType::Sum;
    double m_sum = 0, m_count = 0, m_min = 0, m_max = 0;
};
