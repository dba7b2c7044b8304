#pragma once

#include "platform/report/TppDataPipeline.h"

#include <QHash>
#include <QStringList>
#include <QVector>
#include <vector>

// A pipeline over rows held in memory: column names and one QVariant per
// column and row. Used by tools, benchmarks and tests.
class TppMemPipeline : public TppDataPipeline
{
    Q_OBJECT
public:
    explicit TppMemPipeline(QObject *parent = nullptr);
    TppMemPipeline(const QStringList &columns, QObject *parent = nullptr);

    void SetColumns(const QStringList &columns);
    void AddRow(const QVector<QVariant> &row);
    void Clear();
    int RowCount() const { return int(m_rows.size()); }

    // Closing makes the pipeline read as empty, as a closed data set does.
    void SetActive(bool active) { m_active = active; }

    bool Active() const override { return m_active; }
    bool IsEmpty() override { return !m_active || m_rows.empty(); }
    void First() override;
    void Next() override;
    bool Eof() const override;
    int RecNo() const override;
    void SetRecNo(int recNo) override;
    QVariant FieldValue(const QString &fieldName) override;

private:
    QStringList m_columns;
    QHash<QString, int> m_index;
    std::vector<QVector<QVariant>> m_rows;
    int m_row = 0;
    bool m_eof = true;
    bool m_active = true;
};
