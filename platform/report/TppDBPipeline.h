#pragma once

#include "platform/report/TppDataPipeline.h"

#include <QPointer>

#include "platform/db/TQuery.h"

// A pipeline over a TQuery. The engine moves the query's current row; the
// query may be closed and opened again between prints (by band events), and
// a closed query reads as empty.
class TppDBPipeline : public TppDataPipeline
{
    Q_OBJECT
public:
    explicit TppDBPipeline(QObject *parent = nullptr);
    TppDBPipeline(TQuery *query, QObject *parent = nullptr);

    TQuery *DataSet() const { return m_query; }
    void SetDataSet(TQuery *query) { m_query = query; }

    bool Active() const override;
    bool IsEmpty() override;
    void First() override;
    void Next() override;
    bool Eof() const override;
    int RecNo() const override;
    void SetRecNo(int recNo) override;
    // Lets the query's rows before recNo go; First() after that opens the
    // query again (its statement runs again with the same parameters).
    void ReleaseBefore(int recNo) override;
    QVariant FieldValue(const QString &fieldName) override;
    // Without a display format, the field's own display text.
    QString FieldText(const QString &fieldName, const QString &displayFormat) override;

private:
    QPointer<TQuery> m_query;
};
