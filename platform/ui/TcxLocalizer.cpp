/*
 * Loads translation texts laid out as [name] sections of key=value lines, and applies one section
 * over the built-in texts of TcxResources. Loading selects the first section; SetLanguageIndex
 * picks another and SetActive turns translation on or off, and each reapplies at once. m_applied
 * records whether this object has changed TcxResources, so turning it off or destroying it
 * restores the built-in texts only in that case.
 */
#include "platform/ui/TcxLocalizer.h"
#include "platform/core/ReadSmallFile.h"
#include "platform/ui/TcxResources.h"

#include <QRegularExpression>
#include <QStringDecoder>

TcxLocalizer::TcxLocalizer(QObject *parent)
    : QObject(parent)
{
}

TcxLocalizer::~TcxLocalizer()
{
    if (m_applied)
        TcxResources::Reset();
}

// A leading byte order mark is dropped and any line ending is accepted. Blank lines and lines
// starting with ; or # are skipped, and key=value lines before the first section or with an empty
// key are dropped. Keys and values are trimmed and only the first = splits them, so "a = b = c"
// maps a to "b = c". A repeated key keeps its last value.
QList<TcxLocalizer::Language> TcxLocalizer::Parse(const QString &text)
{
    QList<Language> languages;
    QString body = text;
    if (body.startsWith(QChar(0xFEFF)))
        body.remove(0, 1);
    for (const QString &raw : body.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            languages.append({line.mid(1, line.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq <= 0 || languages.isEmpty())
            continue;
        languages.last().texts.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return languages;
}

void TcxLocalizer::LoadFromFile(const QString &fileName)
{
    m_languages.clear();
    m_index = -1;
    // The read is capped at MaxFileSize, and the bytes are decoded as UTF-8.
    const QByteArray bytes = ReadSmallFile(fileName, MaxFileSize, QStringLiteral("o arquivo de tradução"));
    QStringDecoder decoder(QStringDecoder::Utf8);
    LoadFromText(decoder(bytes));
}

void TcxLocalizer::LoadFromText(const QString &text)
{
    m_languages = Parse(text);
    m_index = m_languages.isEmpty() ? -1 : 0;
    Apply();
}

QStringList TcxLocalizer::Languages() const
{
    QStringList names;
    for (const Language &l : m_languages)
        names << l.name;
    return names;
}

void TcxLocalizer::SetLanguageIndex(int index)
{
    // An index out of range is clamped: with three languages, 5 selects index 2 and -1 selects 0.
    m_index = m_languages.isEmpty() ? -1 : qBound(0, index, int(m_languages.size()) - 1);
    Apply();
}

void TcxLocalizer::SetActive(bool active)
{
    m_active = active;
    Apply();
}

void TcxLocalizer::Apply()
{
    // Always start from the built-in texts, so that texts a language leaves
    // out do not keep another language's words.
    if (!m_active) {
        if (m_applied)
            TcxResources::Reset();
        m_applied = false;
        return;
    }
    m_applied = true;
    QHash<QString, QString> texts = TcxResources::BuiltIn();
    if (m_index >= 0)
        for (auto it = m_languages[m_index].texts.begin(); it != m_languages[m_index].texts.end(); ++it)
            texts.insert(it.key(), it.value());
    TcxResources::Reset();
    TcxResources::SetTexts(texts);
}
