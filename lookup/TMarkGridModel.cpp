#include "lookup/TMarkGridModel.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TApplication.h"

TMarkGridModel::TMarkGridModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

TQuery *TMarkGridModel::Query() const
{
    return m_query;
}

void TMarkGridModel::SetQuery(TQuery *query)
{
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (query) {
        connect(query, &TQuery::AfterOpen, this, &TMarkGridModel::Reset);
        connect(query, &TQuery::AfterClose, this, &TMarkGridModel::Reset);
        connect(query, &TQuery::RowsFetched, this, &TMarkGridModel::ShowFetchedRows);
        connect(query, &TQuery::AfterScroll, this, &TMarkGridModel::FollowQuery);
        connect(query, &QObject::destroyed, this, &TMarkGridModel::Reset);
    }
    Reset();
}

void TMarkGridModel::Reset()
{
    beginResetModel();
    m_marks.clear();
    const bool open = m_query && m_query->Active();
    m_rows = open ? m_query->FetchedCount() : 0;
    m_currentRow = open ? m_query->RecNo() - 1 : -1;
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

void TMarkGridModel::ColumnsChanged()
{
    beginResetModel();
    endResetModel();
}

void TMarkGridModel::ShowFetchedRows()
{
    if (!m_query || !m_query->Active())
        return;
    const int fetched = m_query->FetchedCount();
    if (fetched <= m_rows)
        return;
    beginInsertRows(QModelIndex(), m_rows, fetched - 1);
    m_rows = fetched;
    endInsertRows();
}

void TMarkGridModel::FollowQuery()
{
    if (!m_query || !m_query->Active())
        return;
    ShowFetchedRows();
    const int row = m_query->RecNo() - 1;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit currentRowChanged(row);
}

void TMarkGridModel::setCurrentRow(int row)
{
    if (!m_query || !m_query->Active() || row < 0 || row == m_currentRow)
        return;
    // The query's scroll signal brings the new row back here.
    Guarded(this, [&] { m_query->SetRecNo(row + 1); });
}

bool TMarkGridModel::FieldAvailable(int field) const
{
    return m_query && m_query->Active() && field >= 0 && field < m_query->FieldCount();
}

int TMarkGridModel::CheckColumn() const
{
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
    if (!FieldAvailable(field) || row < 0 || row >= m_query->FetchedCount())
        return 0;
    const QVariant value = m_query->Value(row, field);
    bool ok = false;
    const double mark = value.toDouble(&ok);
    return ok ? mark : 0;
}

void TMarkGridModel::SetMark(int row, double mark)
{
    if (row < 0 || row >= m_rows)
        return;
    m_marks.insert(row, mark);
    const int column = CheckColumn();
    if (column >= 0)
        emit dataChanged(index(row, column), index(row, column));
}

int TMarkGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TMarkGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TMarkGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return QVariant();
    const TMarkGridColumn &column = m_columns.at(index.column());
    if (column.CheckBox) {
        if (role == Qt::CheckStateRole)
            return Marked(index.row()) ? Qt::Checked : Qt::Unchecked;
        if (role == Qt::EditRole)
            return Mark(index.row());
        return QVariant();
    }
    if (!FieldAvailable(column.Field))
        return QVariant();
    TField &field = m_query->Fields(column.Field);
    const QVariant value = m_query->Value(index.row(), column.Field);
    switch (role) {
    case Qt::DisplayRole:
        return field.DisplayTextOf(value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        if (field.DataType() == ftFloat || field.DataType() == ftInteger)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

bool TMarkGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || !m_columns.at(index.column()).CheckBox)
        return false;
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
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_columns.at(index.column()).CheckBox)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

bool TMarkGridModel::canFetchMore(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query || !m_query->Active())
        return false;
    return m_query->FetchedCount() > m_rows || !m_query->AllFetched();
}

void TMarkGridModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_query || !m_query->Active())
        return;
    // Rows the query has read already come first; more are read only when none.
    if (m_query->FetchedCount() <= m_rows)
        Guarded(this, [&] { m_query->FetchMore(m_batchSize); });
    ShowFetchedRows();
}
