#include "platform/db/TQueryModel.h"

#include "platform/db/TQuery.h"

#include <QtDebug>

TQueryModel::TQueryModel(TQuery *query, QObject *parent) : QAbstractTableModel(parent)
{
    SetQuery(query);
}

void TQueryModel::SetQuery(TQuery *query)
{
    if (m_query == query)
        return;
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (query) {
        connect(query, &TQuery::AfterOpen, this, &TQueryModel::Reset);
        connect(query, &TQuery::BeforeClose, this, &TQueryModel::Cleared);
        connect(query, &TQuery::RowsFetched, this, &TQueryModel::ShowFetchedRows);
        connect(query, &TQuery::AfterScroll, this, &TQueryModel::FollowQuery);
        connect(query, &TQuery::FieldsChanged, this, &TQueryModel::FieldsChanged);
        connect(query, &QObject::destroyed, this, &TQueryModel::Cleared);
    }
    Reset();
}

QList<int> TQueryModel::VisibleFields() const
{
    QList<int> columns;
    if (m_query && m_query->Active())
        for (int i = 0; i < m_query->FieldCount(); ++i)
            if (m_query->Fields(i).Visible())
                columns.append(i);
    return columns;
}

void TQueryModel::Reset()
{
    beginResetModel();
    const bool open = m_query && m_query->Active();
    m_columns = VisibleFields();
    m_rows = open ? m_query->FetchedCount() : 0;
    m_currentRow = open ? m_query->RecNo() - 1 : -1;
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

void TQueryModel::Cleared()
{
    if (m_rows == 0 && m_columns.isEmpty() && m_currentRow < 0)
        return;
    beginResetModel();
    m_columns.clear();
    m_rows = 0;
    m_currentRow = -1;
    endResetModel();
    emit currentRowChanged(-1);
}

void TQueryModel::ShowFetchedRows()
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

void TQueryModel::FollowQuery()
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

void TQueryModel::FieldsChanged()
{
    const QList<int> columns = VisibleFields();
    if (columns != m_columns) {
        beginResetModel();
        m_columns = columns;
        endResetModel();
        return;
    }
    if (m_columns.isEmpty())
        return;
    emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
    if (m_rows > 0)
        emit dataChanged(index(0, 0), index(m_rows - 1, int(m_columns.size()) - 1));
}

void TQueryModel::setCurrentRow(int row)
{
    if (!m_query || !m_query->Active() || row == m_currentRow || row < 0)
        return;
    // The query's scroll signal brings the new row back here.
    Guard([&] { m_query->SetRecNo(row + 1); });
}

TField *TQueryModel::FieldOfColumn(int column) const
{
    if (!m_query || column < 0 || column >= m_columns.size())
        return nullptr;
    return &m_query->Fields(m_columns.at(column));
}

int TQueryModel::ColumnOfField(const QString &fieldName) const
{
    for (int c = 0; c < m_columns.size(); ++c)
        if (FieldOfColumn(c)->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

int TQueryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TQueryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TQueryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return QVariant();
    TField *field = FieldOfColumn(index.column());
    if (!field)
        return QVariant();
    const QVariant value = m_query->Value(index.row(), field->Index());
    switch (role) {
    case Qt::DisplayRole:
        return field->DisplayTextOf(value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        if (field->DataType() == ftFloat || field->DataType() == ftInteger)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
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

bool TQueryModel::canFetchMore(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query || !m_query->Active())
        return false;
    return m_query->FetchedCount() > m_rows || !m_query->AllFetched();
}

void TQueryModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_query || !m_query->Active())
        return;
    // Rows already read by the query come first; read more only when none.
    if (m_query->FetchedCount() <= m_rows)
        Guard([&] { m_query->FetchMore(m_batchSize); });
    ShowFetchedRows();
}

void TQueryModel::Guard(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        if (OnFetchError)
            OnFetchError(e);
        else
            qWarning("%s", e.what());
    }
}
