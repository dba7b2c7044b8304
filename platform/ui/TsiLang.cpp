/*
 * Holds per-form items, each a name, a setter and one text per language; SetLanguage checks the
 * number against the form's language count and Apply pushes the chosen text through every item's
 * setter. A dispatcher's languageChanged signal is routed to SetLanguage, and attaching applies
 * the dispatcher's current language at once.
 */
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QVariant>

TsiLang::TsiLang(QObject *parent, int numOfLanguages)
    : QObject(parent), m_numOfLanguages(numOfLanguages)
{
}

void TsiLang::SetLanguage(int language)
{
    if (language < 1 || language > m_numOfLanguages)
        return;
    m_language = language;
    Apply();
}

void TsiLang::SetDispatcher(TsiLangDispatcher *dispatcher)
{
    // Drops the link to the previous dispatcher so only one dispatcher drives this translator.
    if (m_connection)
        disconnect(m_connection);
    m_dispatcher = dispatcher;
    if (!dispatcher)
        return;
    m_connection = connect(dispatcher, &TsiLangDispatcher::languageChanged, this,
                           &TsiLang::SetLanguage);
    SetLanguage(dispatcher->ActiveLanguage());
}

void TsiLang::AddProperty(QObject *target, const char *property, const QStringList &texts)
{
    // The guard turns null when the control is deleted, so later applies skip it.
    QPointer<QObject> guard(target);
    const QByteArray name(property);
    // The item is named "objectName.property", e.g. "btnOk.text"; a control with no object name
    // gives ".text".
    m_items.append({target->objectName() + QLatin1Char('.') + QString::fromLatin1(name),
                    [guard, name](const QString &text) {
                        if (guard)
                            guard->setProperty(name.constData(), text);
                    },
                    texts});
}

void TsiLang::AddString(const QString &name, std::function<void(const QString &)> setter,
                        const QStringList &texts)
{
    m_items.append({name, std::move(setter), texts});
}

QString TsiLang::Text(const QString &name, int language) const
{
    // The first item with a matching name wins.
    for (const Item &item : m_items)
        if (item.name == name && language >= 1 && language <= item.texts.size())
            return item.texts.at(language - 1);
    return {};
}

bool TsiLang::SetItemTexts(const QString &name, const QStringList &texts)
{
    for (Item &item : m_items)
        if (item.name == name) {
            item.texts = texts;
            return true;
        }
    return false;
}

QStringList TsiLang::ItemNames() const
{
    QStringList names;
    for (const Item &item : m_items)
        names << item.name;
    return names;
}

void TsiLang::Apply()
{
    for (const Item &item : m_items)
        if (m_language <= item.texts.size())
            item.apply(item.texts.at(m_language - 1));
}
