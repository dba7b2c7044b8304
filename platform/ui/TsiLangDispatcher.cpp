/*
 * Each dispatcher registers itself in a static list when constructed and leaves it when destroyed,
 * so Find walks only live dispatchers; setting the language stores it and signals the attached
 * translators.
 */
#include "platform/ui/TsiLangDispatcher.h"

#include <QList>

namespace {

QList<TsiLangDispatcher *> &liveDispatchers()
{
    static QList<TsiLangDispatcher *> list;
    return list;
}

} // namespace

TsiLangDispatcher::TsiLangDispatcher(QObject *parent)
    : QObject(parent),
      m_langNames{QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}
{
    liveDispatchers().append(this);
}

TsiLangDispatcher::~TsiLangDispatcher()
{
    liveDispatchers().removeAll(this);
}

void TsiLangDispatcher::SetActiveLanguage(int language)
{
    m_language = language;
    // Emitted even when the number is unchanged or out of range.
    emit languageChanged(language);
}

QString TsiLangDispatcher::LanguageName() const
{
    if (m_language < 1 || m_language > m_langNames.size())
        return {};
    return m_langNames.at(m_language - 1);
}

TsiLangDispatcher *TsiLangDispatcher::Find(const QString &name)
{
    // Names match regardless of case; among equal names the first registered wins.
    for (TsiLangDispatcher *d : liveDispatchers())
        if (d->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}
