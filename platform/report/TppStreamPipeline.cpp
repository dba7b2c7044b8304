/*
 * Record navigation over a restartable row source. First, Next and SetRecNo move m_recNo, reading
 * forward through ReadOne. ReadOne appends each row to a deque and drops rows more than the window
 * behind the current one. The kept rows span m_front to LastRead, so asking for a row below
 * m_front calls Restart, which rewinds the source and reads again from row 1. IsEmpty starts the
 * source on first use.
 */
#include "platform/report/TppStreamPipeline.h"


TppStreamPipeline::TppStreamPipeline(const QStringList &columns, QObject *parent)
    : TppDataPipeline(parent), m_columns(columns), m_index(ColumnIndex(columns))
{
}

void TppStreamPipeline::SetSource(Rewind rewind, Read read)
{
    m_rewind = std::move(rewind);
    m_read = std::move(read);
    m_rows.clear();
    m_front = 1;
    m_recNo = 0;
    m_started = false;
    m_eof = true;
    m_ended = false;
}

void TppStreamPipeline::Restart()
{
    m_rows.clear();
    m_front = 1;
    m_recNo = 0;
    m_started = true;
    m_ended = false;
    if (m_rewind)
        m_rewind();
    ++m_rewinds;
}

bool TppStreamPipeline::ReadOne()
{
    if (m_ended || !m_read)
        return false;
    QVector<QVariant> row;
    row.reserve(m_columns.size());
    if (!m_read(row)) {
        m_ended = true;
        return false;
    }
    m_rows.push_back(std::move(row));
    // Keep the current row and the window behind it.
    const int keepFrom = qMax(1, qMin(m_recNo, LastRead()) - m_window);
    while (m_front < keepFrom) {
        m_rows.pop_front();
        ++m_front;
    }
    return true;
}

bool TppStreamPipeline::IsEmpty()
{
    if (!Active())
        return true;
    if (!m_started)
        First();
    return m_recNo == 0;
}

void TppStreamPipeline::First()
{
    if (!Active())
        return;
    // Row 1 still in the window: no need to read the source again.
    if (m_recNo > 0 && m_front == 1) {
        m_recNo = 1;
        m_eof = false;
        return;
    }
    Restart();
    m_eof = !ReadOne();
    m_recNo = m_eof ? 0 : 1;
}

void TppStreamPipeline::Next()
{
    if (IsEmpty())
        return;
    if (m_recNo < LastRead() || ReadOne()) {
        ++m_recNo;
        m_eof = false;
    } else {
        m_eof = true;
    }
}

bool TppStreamPipeline::Eof() const
{
    return !Active() || m_recNo == 0 || m_eof;
}

int TppStreamPipeline::RecNo() const
{
    return Active() ? m_recNo : 0;
}

void TppStreamPipeline::SetRecNo(int recNo)
{
    if (IsEmpty())
        return;
    recNo = qMax(1, recNo);
    // The row has already left the window, so the source starts over and reads from row 1.
    if (recNo < m_front) {
        Restart();
        if (!ReadOne())
            return;
        m_recNo = 1;
    }
    // Reads forward one row at a time; if the source ends first, the last row read becomes
    // current.
    while (recNo > LastRead() && ReadOne())
        m_recNo = LastRead();
    m_recNo = qMin(recNo, LastRead());
    m_eof = false;
}

QVariant TppStreamPipeline::FieldValue(const QString &fieldName)
{
    const int column = Column(m_index, fieldName);
    // Rows outside the window, and the no-row state, read as an empty variant.
    if (m_recNo < m_front || m_recNo > LastRead())
        return QVariant();
    const QVector<QVariant> &row = m_rows[size_t(m_recNo - m_front)];
    return column < row.size() ? row[column] : QVariant();
}
