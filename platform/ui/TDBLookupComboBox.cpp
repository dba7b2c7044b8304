/*
 * Fills the box from the list source's rows: list-field text as item text, key-field value as item
 * data. It refills whenever the query opens or closes, or the source or a field name changes. Item
 * i stands for fetched row i, so choosing it or setting its key moves the query to record i + 1.
 * m_loading keeps index changes made during a refill from counting as choices.
 */
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TEventGuard.h"

namespace {

// Keys compare as numbers when both are numbers (a key typed as 1 finds the
// row whose NUMBER column holds 1.0), else as text.
bool sameKey(const QVariant &a, const QVariant &b)
{
    // A null on either side never matches, so a null key selects no item.
    if (a.isNull() || b.isNull())
        return false;
    bool okA = false, okB = false;
    const double x = a.toDouble(&okA);
    const double y = b.toDouble(&okB);
    if (okA && okB)
        return x == y;
    return a.toString() == b.toString();
}

} // namespace

TDBLookupComboBox::TDBLookupComboBox(const QString &name, QWidget *parent)
    : QComboBox(parent)
{
    setObjectName(name);
    setEditable(false);
    connect(this, &QComboBox::activated, this, &TDBLookupComboBox::Chosen);
}

TQuery *TDBLookupComboBox::ListSource() const
{
    return m_query;
}

void TDBLookupComboBox::SetListSource(TQuery *query)
{
    // Only this box's own connections to the old query are cut.
    if (m_query)
        disconnect(m_query, nullptr, this, nullptr);
    m_query = query;
    if (query) {
        connect(query, &TQuery::AfterOpen, this, &TDBLookupComboBox::Reload);
        connect(query, &TQuery::AfterClose, this, &TDBLookupComboBox::Reload);
    }
    Reload();
}

void TDBLookupComboBox::Reload()
{
    m_loading = true;
    clear();
    // A missing source, closed query, unset field name or unknown field leaves the list empty.
    if (m_query && m_query->Active() && !m_keyField.isEmpty() && !m_listField.isEmpty()) {
        TField *keyField = m_query->FindField(m_keyField);
        TField *listField = m_query->FindField(m_listField);
        if (keyField && listField) {
            // The list is read whole (a lookup list is short); the query's
            // own position is not changed by reading its cache.
            Guarded(this, [&] { m_query->FetchAll(); });
            // If FetchAll throws, the guard reports it and the rows fetched so far are still
            // listed.
            for (int row = 0; row < m_query->FetchedCount(); ++row)
                addItem(listField->DisplayTextOf(m_query->Value(row, listField->Index())),
                        m_query->Value(row, keyField->Index()));
        }
    }
    // The refill starts with no item selected. Reapplying the kept key below selects its item and
    // repositions the query; a key not in the new list leaves the box blank.
    setCurrentIndex(-1);
    m_loading = false;
    if (!m_key.isNull())
        SetKeyValue(m_key);
}

void TDBLookupComboBox::SetKeyValue(const QVariant &key)
{
    m_key = key;
    int found = -1;
    for (int i = 0; i < count(); ++i)
        if (sameKey(itemData(i), key)) {
            found = i;
            break;
        }
    setCurrentIndex(found);
    if (found >= 0 && m_query && m_query->Active())
        m_query->SetRecNo(found + 1);
}

void TDBLookupComboBox::Chosen(int index)
{
    // Activations during a refill, or without an item, are ignored.
    if (m_loading || index < 0)
        return;
    Guarded(this, [&] {
        // The key and the query's record are both updated before OnChange runs, so the handler
        // sees the new state.
        m_key = itemData(index);
        if (m_query && m_query->Active())
            m_query->SetRecNo(index + 1);
        if (OnChange)
            OnChange(this);
    });
}

void TDBLookupComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    if (m_focus.Entering(this, event))
        Guarded(this, [this] {
            if (OnEnter)
                OnEnter(this);
        });
}

void TDBLookupComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (m_focus.Leaving(this, event))
        Guarded(this, [this] {
            if (OnExit)
                OnExit(this);
        });
}
