#pragma once

#include "platform/ui/TEvents.h"
#include "platform/ui/TFocusTracker.h"

#include <QComboBox>
#include <QPointer>
#include <QVariant>

class TQuery;

// A drop-down list over the rows of a query (the list source): it shows the
// list field of each row and stands for the key field's value (KeyValue).
// Choosing an item, or setting KeyValue to a key of the list, positions the
// query on that row; a key that is not in the list shows nothing and leaves
// the query where it was. The items are read again each time the query opens.
class TDBLookupComboBox : public QComboBox
{
    Q_OBJECT
public:
    TDBLookupComboBox(const QString &name, QWidget *parent = nullptr);

    void SetListSource(TQuery *query);
    TQuery *ListSource() const;
    void SetKeyField(const QString &field) { m_keyField = field; Reload(); }
    void SetListField(const QString &field) { m_listField = field; Reload(); }
    QString KeyField() const { return m_keyField; }
    QString ListField() const { return m_listField; }

    // The key last set or chosen (kept also when the list does not hold it).
    QVariant KeyValue() const { return m_key; }
    void SetKeyValue(const QVariant &key);
    // The list text shown ("" when none).
    QString Text() const { return currentText(); }

    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Reload();
    void Chosen(int index);

    QPointer<TQuery> m_query;
    QString m_keyField;
    QString m_listField;
    QVariant m_key;
    TFocusTracker m_focus;
    bool m_loading = false;
};
