/*
 * Takes the memo's text from its field in the resolved pipeline's current row; it is empty without
 * a pipeline, a field name or a row.
 */
#include "platform/report/TppDBMemo.h"

#include "platform/report/TppDataPipeline.h"

TppDBMemo::TppDBMemo(QObject *parent) : TppMemo(parent) {}

QString TppDBMemo::Text() const
{
    TppDataPipeline *pipeline = ResolvePipeline(m_pipeline);
    if (!pipeline || m_field.isEmpty() || !pipeline->Active() || pipeline->IsEmpty())
        return QString();
    return pipeline->FieldText(m_field, QString());
}
