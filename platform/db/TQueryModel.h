#pragma once

#include "platform/db/TQueryRowsModel.h"

#include <QList>

class TField;

// A read-only table model over an open TQuery, for grids.
//
// Columns are the query's visible fields, titled with their DisplayName();
// cells show DisplayText() (Qt::EditRole gives the raw value). Rows, the
// current row and read errors are those of TQueryRowsModel: rows appear as
// the view asks for them, so a grid over a very large result reads only what
// it shows.
class TQueryModel : public TQueryRowsModel
{
    Q_OBJECT

public:
    explicit TQueryModel(TQuery *query = nullptr, QObject *parent = nullptr);

    // The field shown in a column (nullptr out of range) and the column of a
    // field (-1 when hidden or absent).
    TField *FieldOfColumn(int column) const;
    int ColumnOfField(const QString &fieldName) const;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

protected:
    void QueryReset(bool open) override;
    void QueryFieldsChanged() override;

private:
    QList<int> VisibleFields() const;

    QList<int> m_columns; // field index of each column
};
