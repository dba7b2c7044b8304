/*
 * A table model that lays a fixed list of columns over the rows of TQueryRowsModel. Each non-check
 * column reads its query field by index. The check-box column shows marks, taken from the hash of
 * changed marks when a row has one and from the query otherwise. The hash is cleared on each query
 * reset because its keys are row numbers of the earlier result.
 */
#include "lookup/TMarkGridModel.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TEventGuard.h"

TMarkGridModel::TMarkGridModel(QObject *parent)
    : TQueryRowsModel(parent)
{
    OnFetchError = [this](const std::exception &error) { HandleEventException(this, error); };
}

void TMarkGridModel::QueryReset(bool)
{
    m_marks.clear();
}

// An empty reset is enough: views ask again for columnCount, headers and all cells.
void TMarkGridModel::ColumnsChanged()
{
    beginResetModel();
    endResetModel();
}

bool TMarkGridModel::FieldAvailable(int field) const
{
    return Query() && Query()->Active() && field >= 0 && field < Query()->FieldCount();
}

int TMarkGridModel::CheckColumn() const
{
    // The first check-box column only; later ones are never used for marks.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns.at(c).CheckBox)
            return c;
    return -1;
}

double TMarkGridModel::Mark(int row) const
{
    const auto changed = m_marks.constFind(row);
    if (changed != m_marks.constEnd())
        return changed.value();
    const int column = CheckColumn();
    const int field = column >= 0 ? m_columns.at(column).Field : -1;
    // A row not yet read, or a missing field, counts as 0 rather than reading further.
    if (!FieldAvailable(field) || row < 0 || row >= Query()->FetchedCount())
        return 0;
    const QVariant value = Query()->Value(row, field);
    bool ok = false;
    const double mark = value.toDouble(&ok);
    // Null or non-numeric gives 0. Example: "1" gives 1.0 (marked), and 2 gives 2.0 (not marked).
    return ok ? mark : 0;
}

void TMarkGridModel::SetMark(int row, double mark)
{
    if (row < 0 || row >= rowCount())
        return;
    // Stored even without a check column, but only that case emits no dataChanged.
    m_marks.insert(row, mark);
    const int column = CheckColumn();
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

int TMarkGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TMarkGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return QVariant();
    const TMarkGridColumn &column = m_columns.at(index.column());
    if (column.CheckBox) {
        if (role == Qt::CheckStateRole)
            return Marked(index.row()) ? Qt::Checked : Qt::Unchecked;
        // The check column has no display text, only the box state and the raw mark.
        if (role == Qt::EditRole)
            return Mark(index.row());
        return QVariant();
    }
    if (!FieldAvailable(column.Field))
        return QVariant();
    return FieldCellData(Query()->Fields(column.Field), Query()->Value(index.row(), column.Field), role);
}

bool TMarkGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !m_columns.at(index.column()).CheckBox)
        return false;
    // Only Qt::Checked gives 1; Unchecked and PartiallyChecked give 0.
    SetMark(index.row(), value.toInt() == Qt::Checked ? 1 : 0);
    return true;
}

QVariant TMarkGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_columns.at(section).Caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columns.at(section).HeaderAlignment);
    return QVariant();
}

Qt::ItemFlags TMarkGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Cells are not editable; the box toggles through ItemIsUserCheckable and setData.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_columns.at(index.column()).CheckBox)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
