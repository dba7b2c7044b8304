#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <exception>
#include <functional>

class TField;
class TQuery;

// The rows of a TQuery for a table model; what the columns show is left to
// the model built on it (TQueryModel: the query's visible fields; the
// multi-select grid: a fixed list of columns and a mark column).
//
// Rows appear as the view asks for them (canFetchMore/fetchMore read
// BatchSize() rows at a time; rows the query reads by itself show at once),
// so a view over a very large result reads only what it shows.
//
// currentRow() follows the query's current row, and setCurrentRow() moves the
// query; currentRowChanged() is emitted either way (-1 when closed).
//
// The model resets when the query opens, before it closes and when it goes;
// QueryReset() lets the model built on it refresh what it keeps inside that
// reset.
//
// The view calls fetchMore() and setCurrentRow() from its event handlers, so
// a database error while reading rows never leaves them: it goes to
// OnFetchError (a warning on the log while none is set) and the view shows
// the rows read until then.
class TQueryRowsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    void SetQuery(TQuery *query);
    TQuery *Query() const;

    void SetBatchSize(int rows) { m_batchSize = qMax(1, rows); }
    int BatchSize() const { return m_batchSize; }

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

    std::function<void(const std::exception &)> OnFetchError;

signals:
    void currentRowChanged(int row);

protected:
    explicit TQueryRowsModel(QObject *parent = nullptr);

    // What a cell showing a field's value gives for a role: the display text,
    // the raw value for editing, numbers aligned right.
    static QVariant FieldCellData(TField &field, const QVariant &value, int role);

    // Runs between beginResetModel() and endResetModel(); open is false when
    // the query is closing, gone or none, true when its rows are shown.
    virtual void QueryReset(bool open) = 0;
    // The query's field labels, formats or visibility changed.
    virtual void QueryFieldsChanged() {}

private:
    void Reset();
    void Cleared();
    void ShowFetchedRows();
    void FollowQuery();
    void Guard(const std::function<void()> &action);

    QPointer<TQuery> m_query;
    int m_rows = 0;
    int m_currentRow = -1;
    int m_batchSize = 256;
};
