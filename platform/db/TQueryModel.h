#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>
#include <exception>
#include <functional>

class TField;
class TQuery;

// A read-only table model over an open TQuery, for grids.
//
// Columns are the query's visible fields, titled with their DisplayName();
// cells show DisplayText() (Qt::EditRole gives the raw value). Rows appear as
// the view asks for them (canFetchMore/fetchMore read BatchSize() rows at a
// time), so a grid over a very large result reads only what it shows.
//
// currentRow() follows the query's current row, and setCurrentRow() moves the
// query; currentRowChanged() is emitted either way.
//
// The view calls fetchMore() and setCurrentRow() from its event handlers, so
// a database error while reading rows never leaves them: it goes to
// OnFetchError (a warning on the log while none is set) and the grid shows the
// rows read until then.
class TQueryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TQueryModel(TQuery *query = nullptr, QObject *parent = nullptr);

    void SetQuery(TQuery *query);
    TQuery *Query() const { return m_query; }

    void SetBatchSize(int rows) { m_batchSize = qMax(1, rows); }
    int BatchSize() const { return m_batchSize; }

    // The field shown in a column (nullptr out of range) and the column of a
    // field (-1 when hidden or absent).
    TField *FieldOfColumn(int column) const;
    int ColumnOfField(const QString &fieldName) const;

    int currentRow() const { return m_currentRow; }
    void setCurrentRow(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool canFetchMore(const QModelIndex &parent = QModelIndex()) const override;
    void fetchMore(const QModelIndex &parent = QModelIndex()) override;

    std::function<void(const std::exception &)> OnFetchError;

signals:
    void currentRowChanged(int row);

private:
    void Reset();
    void Cleared();
    void ShowFetchedRows();
    void FollowQuery();
    void FieldsChanged();
    void Guard(const std::function<void()> &action);
    QList<int> VisibleFields() const;

    QPointer<TQuery> m_query;
    QList<int> m_columns; // field index of each column
    int m_rows = 0;
    int m_currentRow = -1;
    int m_batchSize = 256;
};
