/*
 * Serves a TcxGrid's cells from its TQuery. FieldIndex maps each grid column to a query field by
 * the column's FieldName, and m_rows holds the number of records fetched when the query opened.
 * Value gives an edit kept in m_edits, keyed by row and field index, in place of the query's
 * value. Check-box columns show a check state instead of text and take edits through setData or
 * SetValue. Reload drops those edits whenever the query opens, closes or is destroyed.
 */
#include "platform/ui/TcxGridModel.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TEventGuard.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridColumn.h"

TcxGridModel::TcxGridModel(TcxGrid *grid)
    : QAbstractTableModel(grid), m_grid(grid)
{
}

TQuery *TcxGridModel::Query() const
{
    return m_query;
}

// The old query's connections to the model are cut first, so it can no longer reload this model.
// On destroyed, m_query is a QPointer and already reads null, so Reload leaves the model empty.
void TcxGridModel::SetQuery(TQuery *query)
{
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (query) {
        connect(query, &TQuery::AfterOpen, this, &TcxGridModel::Reload);
        connect(query, &TQuery::AfterClose, this, &TcxGridModel::Reload);
        connect(query, &QObject::destroyed, this, &TcxGridModel::Reload);
    }
    Reload();
}

// Edits and the row count are cleared inside the reset bracket, so views never pair the old count
// with new data. FetchAll reads every row, so FetchedCount is the whole result; a missing or
// closed query gives zero rows.
void TcxGridModel::Reload()
{
    beginResetModel();
    m_edits.clear();
    m_rows = 0;
    if (m_query && m_query->Active()) {
        // The whole result is read when the query opens (the footer counts it).
        Guarded(m_grid, [this] { m_query->FetchAll(); });
        m_rows = m_query->FetchedCount();
    }
    endResetModel();
}

// The column count, captions and field mapping are all read from the grid on demand, so an empty
// reset is enough to make views read them again.
void TcxGridModel::ColumnsChanged()
{
    beginResetModel();
    endResetModel();
}

// Looked up on every call. It gives -1 for a missing or closed query, a column out of range, an
// empty FieldName or a name the query does not find.
int TcxGridModel::FieldIndex(int column) const
{
    if (!m_query || !m_query->Active() || column < 0 || column >= m_grid->Columns().size())
        return -1;
    const QString name = m_grid->Columns().at(column)->FieldName();
    if (name.isEmpty())
        return -1;
    TField *field = m_query->FindField(name);
    return field ? field->Index() : -1;
}

// Edits are keyed by field, not by grid column, so two columns that show the same field share one
// edit.
QVariant TcxGridModel::Value(int row, int column) const
{
    const int field = FieldIndex(column);
    if (field < 0 || row < 0 || row >= m_rows)
        return QVariant();
    const auto edit = m_edits.constFind(qMakePair(row, field));
    if (edit != m_edits.constEnd())
        return edit.value();
    return m_query->Value(row, field);
}

void TcxGridModel::SetValue(int row, int column, const QVariant &value)
{
    const int field = FieldIndex(column);
    if (field < 0 || row < 0 || row >= m_rows)
        return;
    // Setting the same cell again replaces the earlier edit.
    m_edits.insert(qMakePair(row, field), value);
    // Every grid column showing that field changes.
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

// The values are compared as numbers when both the cell value and CheckedValue convert to numbers,
// otherwise as text. For example, a cell holding 1.0 against CheckedValue "1" is checked, while
// "S" against "1" is compared as text and is not.
bool TcxGridModel::IsChecked(int row, int column) const
{
    const TcxGridColumn *c = m_grid->Columns().at(column);
    const QVariant value = Value(row, column);
    bool okA = false, okB = false;
    const double a = value.toDouble(&okA), b = c->CheckedValue().toDouble(&okB);
    if (okA && okB)
        return a == b;
    return value.toString() == c->CheckedValue().toString();
}

int TcxGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int TcxGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_grid->Columns().size());
}

QVariant TcxGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const TcxGridColumn *column = m_grid->Columns().at(index.column());
    const int field = FieldIndex(index.column());
    switch (role) {
    case Qt::DisplayRole:
        // Check-box columns give no text, only a check state. Other columns show the field's
        // display text of Value, so edits made in the grid show as well.
        if (column->CheckBox() || field < 0)
            return QVariant();
        return m_query->Fields(field).DisplayTextOf(Value(index.row(), index.column()));
    case Qt::EditRole:
        return Value(index.row(), index.column());
    case Qt::CheckStateRole:
        if (!column->CheckBox() || field < 0)
            return QVariant();
        return IsChecked(index.row(), index.column()) ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        // Float and integer fields align right; everything else, including columns with no field,
        // aligns left.
        if (field >= 0) {
            const TFieldType type = m_query->Fields(field).DataType();
            if (type == ftFloat || type == ftInteger)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        }
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

bool TcxGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // Only check-state changes on check-box columns are taken. Qt::Checked stores the column's
    // CheckedValue and any other state its UncheckedValue; both are kept in m_edits and never
    // written to the query.
    if (!index.isValid() || role != Qt::CheckStateRole)
        return false;
    const TcxGridColumn *column = m_grid->Columns().at(index.column());
    if (!column->CheckBox())
        return false;
    const bool checked = value.toInt() == Qt::Checked;
    SetValue(index.row(), index.column(), checked ? column->CheckedValue() : column->UncheckedValue());
    return true;
}

QVariant TcxGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Horizontal sections within the column list give the column's caption and header alignment,
    // and nothing for other roles; everything else goes to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const TcxGridColumn *column = m_grid->Columns().at(section);
    if (role == Qt::DisplayRole)
        return column->Caption();
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column->HeaderAlignment());
    return QVariant();
}

Qt::ItemFlags TcxGridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // No cell is editable. Check-box columns are user-checkable, which lets the view send clicks
    // on the box to setData.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (m_grid->Columns().at(index.column())->CheckBox())
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}
