#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>

class TsiLangDispatcher;

// A form's translator: a table of texts in each of its languages (numbered
// from 1) and where each text goes (a property of a control, or any setter,
// such as the message box texts). Attached to a dispatcher, it follows the
// dispatcher's language, including when attached after the language was set.
// A number outside 1..NumOfLanguages() is ignored: the translator keeps its
// current language. The language at creation is 1, the language the form's
// own texts are written in.
class TsiLang : public QObject
{
    Q_OBJECT
public:
    explicit TsiLang(QObject *parent = nullptr, int numOfLanguages = 3);

    int NumOfLanguages() const { return m_numOfLanguages; }
    int Language() const { return m_language; }
    // Applies the texts of a language; a number outside the range is ignored.
    void SetLanguage(int language);

    TsiLangDispatcher *Dispatcher() const { return m_dispatcher; }
    void SetDispatcher(TsiLangDispatcher *dispatcher);

    // A property of a control (e.g. "text", "toolTip", "windowTitle"), one
    // text per language.
    void AddProperty(QObject *target, const char *property, const QStringList &texts);
    // Any other text: setter receives the text of the language applied.
    void AddString(const QString &name, std::function<void(const QString &)> setter,
                   const QStringList &texts);

    // The text of an item in a language ("" when there is no such item).
    QString Text(const QString &name, int language) const;
    // Replaces the texts of an item; false when there is no such item.
    bool SetItemTexts(const QString &name, const QStringList &texts);
    QStringList ItemNames() const;

private:
    struct Item
    {
        QString name;
        std::function<void(const QString &)> apply;
        QStringList texts;
    };
    void Apply();

    QList<Item> m_items;
    QPointer<TsiLangDispatcher> m_dispatcher;
    QMetaObject::Connection m_connection;
    int m_numOfLanguages;
    int m_language = 1;
};
