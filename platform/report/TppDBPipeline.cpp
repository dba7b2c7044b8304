/*
 * Adapts a TQuery to the report pipeline: each movement and read goes to the query. A missing or
 * inactive query reads as an empty pipeline at end of data, on row 0. First() opens a query again
 * when its early rows were released, so a report can run again from the start.
 */
#include "platform/report/TppDBPipeline.h"

#include "platform/db/TQuery.h"

TppDBPipeline::TppDBPipeline(QObject *parent) : TppDataPipeline(parent) {}

TppDBPipeline::TppDBPipeline(TQuery *query, QObject *parent) : TppDataPipeline(parent), m_query(query) {}

bool TppDBPipeline::Active() const
{
    return m_query && m_query->Active();
}

bool TppDBPipeline::IsEmpty()
{
    return !Active() || m_query->IsEmpty();
}

void TppDBPipeline::First()
{
    if (!Active())
        return;
    if (m_query->RowsReleased()) {
        // A second run of a report over a large result: its first rows were
        // let go during the first.
        m_query->Close();
        m_query->Open();
    }
    m_query->First();
}

void TppDBPipeline::ReleaseBefore(int recNo)
{
    if (Active())
        m_query->ReleaseRowsBefore(recNo);
}

void TppDBPipeline::Next()
{
    if (Active())
        m_query->Next();
}

bool TppDBPipeline::Eof() const
{
    return !Active() || m_query->Eof();
}

int TppDBPipeline::RecNo() const
{
    return Active() ? m_query->RecNo() : 0;
}

void TppDBPipeline::SetRecNo(int recNo)
{
    if (Active())
        m_query->SetRecNo(recNo);
}

QVariant TppDBPipeline::FieldValue(const QString &fieldName)
{
    if (!m_query)
        return QVariant();
    TField &field = m_query->FieldByName(fieldName);
    // A null field becomes an invalid QVariant, the pipeline's way of saying null.
    return field.IsNull() ? QVariant() : field.AsVariant();
}

QString TppDBPipeline::FieldText(const QString &fieldName, const QString &displayFormat)
{
    if (!m_query)
        return QString();
    TField &field = m_query->FieldByName(fieldName);
    // Field reads check only that a query is set, not that it is open.
    if (displayFormat.isEmpty())
        return field.DisplayText();
    // With a format, the value goes through the shared FormatValue, so a null field prints as an
    // empty string.
    return FormatValue(field.IsNull() ? QVariant() : field.AsVariant(), displayFormat);
}
