#pragma once

#include "platform/report/TppComponent.h"

#include <QPointer>

#include "platform/report/TppDataPipeline.h"

// A field of the current row, one line, with an optional display format.
// A text wider than the element is drawn narrowed to its width, so that it
// never runs into the next column (an element without width takes any
// text). By default the value is never shortened (identifiers, dates,
// numbers); a descriptive field (TppTextFit::Shorten) that does not fit
// even at the narrowest scale ends in "…". Numbers are never shortened.
// With SuppressRepeatedValues a value equal to the one printed in the row
// before is left blank; the comparison starts afresh on every page and every
// time the report holding the element starts.
class TppDBText : public TppComponent
{
    Q_OBJECT
public:
    explicit TppDBText(QObject *parent = nullptr);

    TppDataPipeline *DataPipeline() const { return m_pipeline; }
    void SetDataPipeline(TppDataPipeline *pipeline) { m_pipeline = pipeline; }
    const QString &DataField() const { return m_field; }
    void SetDataField(const QString &field) { m_field = field; }
    const QString &DisplayFormat() const { return m_format; }
    void SetDisplayFormat(const QString &format) { m_format = format; }
    TppTextFit TextFit() const { return m_fit; }
    void SetTextFit(TppTextFit fit) { m_fit = fit; }
    bool SuppressRepeatedValues() const { return m_suppress; }
    void SetSuppressRepeatedValues(bool suppress) { m_suppress = suppress; }

    // The text of the field in the current row, formatted.
    QString FieldText() const;
    void ResetRepeatedValue() { m_hasLast = false; }

    // The value the next row is compared with, saved and put back when a
    // group is laid out again.
    struct RepeatedValue { bool has; QString last; };
    RepeatedValue SaveRepeatedValue() const { return {m_hasLast, m_last}; }
    void RestoreRepeatedValue(const RepeatedValue &value) { m_hasLast = value.has; m_last = value.last; }

    double Emit(TppEmitContext &ctx, double x, double y) override;

private:
    bool IsNumber() const;

    QPointer<TppDataPipeline> m_pipeline;
    QString m_field;
    QString m_format;
    TppTextFit m_fit = TppTextFit::Whole;
    bool m_suppress = false;
    bool m_hasLast = false;
    QString m_last;
};
