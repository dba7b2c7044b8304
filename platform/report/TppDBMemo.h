/*
 * Declares a memo bound to a pipeline and a field name. The pipeline is held through QPointer, so
 * it reads as null once that pipeline object is destroyed.
 */
#pragma once

#include "platform/report/TppMemo.h"

#include <QPointer>

#include "platform/report/TppDataPipeline.h"

// A memo whose text is a field of the current row.
class TppDBMemo : public TppMemo
{
    Q_OBJECT
public:
    explicit TppDBMemo(QObject *parent = nullptr);

    TppDataPipeline *DataPipeline() const { return m_pipeline; }
    void SetDataPipeline(TppDataPipeline *pipeline) { m_pipeline = pipeline; }
    const QString &DataField() const { return m_field; }
    void SetDataField(const QString &field) { m_field = field; }

protected:
    QString Text() const override;

private:
    QPointer<TppDataPipeline> m_pipeline;
    QString m_field;
};
