/*
 * Keeps one process-wide table of control texts by identifier, seeded from BuiltIn() when
 * Instance() is first called; the static setters change that table and emit changed() once per
 * call so controls can read the new texts through Text().
 */
#include "platform/ui/TcxResources.h"

TcxResources::TcxResources()
    : m_texts(BuiltIn())
{
}

TcxResources *TcxResources::Instance()
{
    static TcxResources *resources = new TcxResources;
    return resources;
}

QHash<QString, QString> TcxResources::BuiltIn()
{
    return {
        {QStringLiteral("DateToday"), QStringLiteral("Today")},
        {QStringLiteral("DateClear"), QStringLiteral("Clear")},
        {QStringLiteral("GridNoData"), QStringLiteral("<No data to display>")},
    };
}

QString TcxResources::Text(const QString &id)
{
    // An identifier with no entry gives an empty string.
    return Instance()->m_texts.value(id);
}

void TcxResources::SetText(const QString &id, const QString &text)
{
    Instance()->m_texts.insert(id, text);
    emit Instance()->changed();
}

void TcxResources::SetTexts(const QHash<QString, QString> &texts)
{
    for (auto it = texts.begin(); it != texts.end(); ++it)
        Instance()->m_texts.insert(it.key(), it.value());
    emit Instance()->changed();
}

void TcxResources::Reset()
{
    // Drops identifiers added through SetText or SetTexts, not only the replaced texts.
    Instance()->m_texts = BuiltIn();
    emit Instance()->changed();
}
