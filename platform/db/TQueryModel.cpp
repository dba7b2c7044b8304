/*
 * Maps the visible fields of the base model's query onto table columns. m_columns holds one field
 * index per column and is rebuilt inside every reset through QueryReset, then checked again
 * whenever the query's fields change. Cells and headers find their field through FieldOfColumn and
 * hand the row's raw value to FieldCellData. Rows, fetching and the current row stay with the base
 * class.
 */
#include "platform/db/TQueryModel.h"

#include "platform/db/TQuery.h"

TQueryModel::TQueryModel(TQuery *query, QObject *parent) : TQueryRowsModel(parent)
{
    SetQuery(query);
}

QList<int> TQueryModel::VisibleFields() const
{
    QList<int> columns;
    TQuery *query = Query();
    // A closed or missing query gives no columns, so a reset for a closing query leaves the model
    // with none.
    if (query && query->Active())
        for (int i = 0; i < query->FieldCount(); ++i)
            if (query->Fields(i).Visible())
                columns.append(i);
    return columns;
}

void TQueryModel::QueryReset(bool open)
{
    m_columns = open ? VisibleFields() : QList<int>();
}

void TQueryModel::QueryFieldsChanged()
{
    const QList<int> columns = VisibleFields();
    // Showing or hiding a field shifts columns, so the view must reset. When the same fields stay,
    // only labels or formats changed, and signals over the existing cells are enough.
    if (columns != m_columns) {
        beginResetModel();
        m_columns = columns;
        endResetModel();
        return;
    }
    if (m_columns.isEmpty())
        return;
    // Every header and every loaded cell is announced, since the display name or format of any
    // field may have changed.
    emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, int(m_columns.size()) - 1));
}

TField *TQueryModel::FieldOfColumn(int column) const
{
    if (!Query() || column < 0 || column >= m_columns.size())
        return nullptr;
    // With m_columns {0, 3, 5}, column 2 reads the query's field 5.
    return &Query()->Fields(m_columns.at(column));
}

int TQueryModel::ColumnOfField(const QString &fieldName) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (FieldOfColumn(c)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int TQueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TQueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    TField *field = FieldOfColumn(index.column());
    if (!field)
        return QVariant();
    // The value is read by the field's own index in the query, not by the column number.
    return FieldCellData(*field, Query()->Value(index.row(), field->Index()), role);
}

QVariant TQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return section + 1;
    TField *field = FieldOfColumn(section);
    return field ? QVariant(field->DisplayName()) : QVariant();
}

Qt::ItemFlags TQueryModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
