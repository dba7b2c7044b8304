/*
 * Walks rows held in memory with a cursor (m_row) and an end flag (m_eof). SetColumns and Clear
 * drop the rows and set the end flag, and the first AddRow after that puts the cursor on the first
 * row. While the pipeline is closed it reports empty and at its end whatever rows it holds.
 */
#include "platform/report/TppMemPipeline.h"


TppMemPipeline::TppMemPipeline(QObject *parent) : TppDataPipeline(parent) {}

TppMemPipeline::TppMemPipeline(const QStringList &columns, QObject *parent) : TppDataPipeline(parent)
{
    SetColumns(columns);
}

void TppMemPipeline::SetColumns(const QStringList &columns)
{
    m_columns = columns;
    m_index = ColumnIndex(columns);
    m_rows.clear();
    m_row = 0;
    m_eof = true;
}

void TppMemPipeline::AddRow(const QVector<QVariant> &row)
{
    m_rows.push_back(row);
    if (m_rows.size() == 1) {
        m_row = 0;
        m_eof = false;
    }
}

void TppMemPipeline::Clear()
{
    m_rows.clear();
    m_row = 0;
    m_eof = true;
}

void TppMemPipeline::First()
{
    m_row = 0;
    m_eof = IsEmpty();
}

void TppMemPipeline::Next()
{
    if (IsEmpty())
        return;
    // At the last row the cursor stays put and only m_eof is set, so FieldValue still reads the
    // last row.
    if (m_row + 1 < int(m_rows.size()))
        ++m_row;
    else
        m_eof = true;
}

bool TppMemPipeline::Eof() const
{
    return !m_active || m_rows.empty() || m_eof;
}

int TppMemPipeline::RecNo() const
{
    return (!m_active || m_rows.empty()) ? 0 : m_row + 1;
}

void TppMemPipeline::SetRecNo(int recNo)
{
    if (IsEmpty())
        return;
    // The 1-based record number is clamped to the rows held: with 3 rows SetRecNo(0) picks row 1
    // and SetRecNo(9) picks row 3.
    m_row = qBound(0, recNo - 1, int(m_rows.size()) - 1);
    m_eof = false;
}

QVariant TppMemPipeline::FieldValue(const QString &fieldName)
{
    const int column = Column(m_index, fieldName);
    if (Eof() && m_rows.empty())
        return QVariant();
    const QVector<QVariant> &row = m_rows[size_t(m_row)];
    return column < row.size() ? row[column] : QVariant();
}
