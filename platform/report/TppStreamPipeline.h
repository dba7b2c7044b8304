#pragma once

#include "platform/report/TppDataPipeline.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <deque>
#include <functional>

// A pipeline over rows read one by one from a source that can start over
// (a file, a merge of sorted runs), for reports whose rows should not all be
// held in memory. It keeps only a window of the latest rows read: the
// engine's look at the next row and back (SetRecNo one row behind) stays in
// the window; going back further starts the source over and reads forward
// again, which is slow but gives the same rows.
class TppStreamPipeline : public TppDataPipeline
{
    Q_OBJECT
public:
    // Starts the source over at its first row.
    using Rewind = std::function<void()>;
    // Reads the next row into the vector (one value per column); false at the end.
    using Read = std::function<bool(QVector<QVariant> &row)>;

    TppStreamPipeline(const QStringList &columns, QObject *parent = nullptr);

    // A pipeline without a source reads as empty.
    void SetSource(Rewind rewind, Read read);
    void Clear() { SetSource({}, {}); }

    // Rows kept behind the current one (at least 1).
    void SetWindow(int rows) { m_window = qMax(1, rows); }
    // How many times the source was started (for tests).
    int Rewinds() const { return m_rewinds; }

    bool Active() const override { return bool(m_read); }
    bool IsEmpty() override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    int RecNo() const override;
    void SetRecNo(int recNo) override;
    QVariant FieldValue(const QString &fieldName) override;

private:
    void Restart();
    bool ReadOne();
    int LastRead() const { return m_front + int(m_rows.size()) - 1; }

    QStringList m_columns;
    QHash<QString, int> m_index;
    Rewind m_rewind;
    Read m_read;
    std::deque<QVector<QVariant>> m_rows; // the window: rows m_front .. LastRead()
    int m_front = 1;
    int m_recNo = 0; // 0: no row
    bool m_started = false;
    bool m_eof = true;
    bool m_ended = false; // the source has no more rows
    int m_window = 64;
    int m_rewinds = 0;
};
