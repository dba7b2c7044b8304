#pragma once

#include <QObject>
#include <QStringList>

// The language dispatcher: holds the module's active language (numbered from
// 1) and switches every translator (TsiLang) attached to it. Any number is
// stored; translators ignore numbers outside their languages.
class TsiLangDispatcher : public QObject
{
    Q_OBJECT
public:
    explicit TsiLangDispatcher(QObject *parent = nullptr);
    ~TsiLangDispatcher() override;

    // Language names, the first being language 1.
    QStringList LangNames() const { return m_langNames; }
    void SetLangNames(const QStringList &names) { m_langNames = names; }
    int NumOfLanguages() const { return int(m_langNames.size()); }

    int ActiveLanguage() const { return m_language; }
    void SetActiveLanguage(int language);
    // Name of the active language; empty when the number names none.
    QString LanguageName() const;

    // A live dispatcher by object name (how forms find the data module's
    // "siLangDispatcher_Main"); nullptr when there is none.
    static TsiLangDispatcher *Find(const QString &name);

signals:
    void languageChanged(int language);

private:
    QStringList m_langNames;
    int m_language = 1;
};
