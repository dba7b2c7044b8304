/*
 * Keeps a table model's row count and current row in step with a TQuery through the query's
 * signals. Opening resets the model, closing or destroying the query clears it, rows the query
 * reads are inserted, and scrolling moves the current row. m_rows counts the rows announced to the
 * view and only grows between resets, catching up with FetchedCount. Every call into the query
 * that may read rows runs inside Guard, so a thrown error reaches OnFetchError or the log instead
 * of the view's event handler.
 */
#include "platform/db/TQueryRowsModel.h"

#include "platform/core/Exception.h"
#include "platform/core/OrvexLog.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"

#include <QtDebug>

TQueryRowsModel::TQueryRowsModel(QObject *parent) : QAbstractTableModel(parent)
{
}

void TQueryRowsModel::SetQuery(TQuery *query)
{
    // Setting the same query again does not reset the view.
    if (m_query == query)
        return;
    // Removes every connection from the old query, so its signals no longer reach this model.
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (query) {
        connect(query, &TQuery::AfterOpen, this, &TQueryRowsModel::Reset);
        connect(query, &TQuery::BeforeClose, this, &TQueryRowsModel::Cleared);
        connect(query, &TQuery::RowsFetched, this, &TQueryRowsModel::ShowFetchedRows);
        connect(query, &TQuery::AfterScroll, this, &TQueryRowsModel::FollowQuery);
        connect(query, &TQuery::FieldsChanged, this, &TQueryRowsModel::QueryFieldsChanged);
        connect(query, &QObject::destroyed, this, &TQueryRowsModel::Cleared);
    }
    // Runs even for a null query, so the model empties and the derived model's columns follow.
    Reset();
}

TQuery *TQueryRowsModel::Query() const
{
    return m_query;
}

void TQueryRowsModel::Reset()
{
    beginResetModel();
    const bool open = m_query && m_query->Active();
    m_rows = open ? m_query->FetchedCount() : 0;
    // RecNo counts from 1 while rows count from 0: RecNo 1 gives current row 0.
    m_currentRow = open ? m_query->RecNo() - 1 : -1;
    QueryReset(open);
    endResetModel();
    emit currentRowChanged(m_currentRow);
}

void TQueryRowsModel::Cleared()
{
    // The query is still open here (or already gone): nothing of it is read.
    if (m_rows == 0 && m_currentRow < 0 && columnCount() == 0)
        return;
    // Reached only when something is shown, so a close followed by the query's destruction resets
    // the view just once.
    beginResetModel();
    m_rows = 0;
    m_currentRow = -1;
    QueryReset(false);
    endResetModel();
    emit currentRowChanged(-1);
}

void TQueryRowsModel::ShowFetchedRows()
{
    if (!m_query || !m_query->Active())
        return;
    const int fetched = m_query->FetchedCount();
    // Nothing is new when the query holds no more than is announced. With 300 fetched and 256
    // shown, rows 256 to 299 are inserted.
    if (fetched <= m_rows)
        return;
    beginInsertRows(QModelIndex(), m_rows, fetched - 1);
    m_rows = fetched;
    endInsertRows();
}

void TQueryRowsModel::FollowQuery()
{
    if (!m_query || !m_query->Active())
        return;
    // A scroll may land past the announced rows, so those rows are inserted before the current row
    // points at one.
    ShowFetchedRows();
    const int row = m_query->RecNo() - 1;
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    emit currentRowChanged(row);
}

void TQueryRowsModel::setCurrentRow(int row)
{
    // Negative rows and the row already current change nothing.
    if (!m_query || !m_query->Active() || row == m_currentRow || row < 0)
        return;
    // The query's scroll signal brings the new row back here.
    Guard([&] { m_query->SetRecNo(row + 1); });
}

int TQueryRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

bool TQueryRowsModel::canFetchMore(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_query || !m_query->Active())
        return false;
    // True while the query holds rows not yet shown, or the server still has rows unread.
    return m_query->FetchedCount() > m_rows || !m_query->AllFetched();
}

void TQueryRowsModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid() || !m_query || !m_query->Active())
        return;
    // Rows already read by the query come first; read more only when none.
    if (m_query->FetchedCount() <= m_rows)
        Guard([&] { m_query->FetchMore(m_batchSize); });
    // Inserts whatever the query now holds, whether it was read by this call or earlier.
    ShowFetchedRows();
}

QVariant TQueryRowsModel::FieldCellData(TField &field, const QVariant &value, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        // The display text comes from the field, which applies its own format.
        return field.DisplayTextOf(value);
    case Qt::EditRole:
        return value;
    case Qt::TextAlignmentRole:
        // Only float and integer fields align right; every other type, dates included, aligns
        // left.
        if (field.DataType() == ftFloat || field.DataType() == ftInteger)
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

void TQueryRowsModel::Guard(const std::function<void()> &action)
{
    const auto report = [this](const std::exception &e) {
        // With no handler set, the message goes to the module's log category as a warning.
        if (OnFetchError)
            OnFetchError(e);
        else
            qCWarning(orvexModule, "%s", e.what());
    };
    try {
        action();
    } catch (const std::exception &e) {
        report(e);
    } catch (...) {
        // Anything not derived from std::exception is reported with a generic message.
        report(Exception(QStringLiteral("Unknown error")));
    }
}
