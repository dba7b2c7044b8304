#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// Loads a translation file of the controls' built-in texts (TcxResources) and,
// while active, puts the texts of the selected language in their place.
//
// File format (UTF-8, an optional byte-order mark): one section per language,
// in the order the languages are counted (from 0); inside a section one
// "Identifier=text" line per text. Blank lines and lines starting with ";"
// or "#" are ignored; blanks around identifiers and texts are dropped; a text
// may not span lines. Lines before the first section are ignored.
//
//   [Português (Brasil)]
//   DateToday=Hoje
//   DateClear=Limpar
//   GridNoData=<Nenhum registro>
//
// A section may leave texts out: those keep their built-in text.
class TcxLocalizer : public QObject
{
    Q_OBJECT
public:
    struct Language
    {
        QString name;
        QHash<QString, QString> texts;
    };

    explicit TcxLocalizer(QObject *parent = nullptr);
    ~TcxLocalizer() override;

    // The largest translation file read (the controls' texts in a few
    // languages are far smaller).
    static constexpr qint64 MaxFileSize = 4 * 1024 * 1024;

    // Reads the file (replacing what was loaded). A file that cannot be
    // opened or read, that is no regular file (a folder, a device) or is
    // larger than MaxFileSize throws Exception (ReadSmallFile); the localizer
    // then holds no language.
    void LoadFromFile(const QString &fileName);
    // The same from text already read.
    void LoadFromText(const QString &text);
    static QList<Language> Parse(const QString &text);

    QStringList Languages() const;
    int LanguageCount() const { return int(m_languages.size()); }
    // The selected language, counted from 0 (-1 when none is loaded).
    int LanguageIndex() const { return m_index; }
    // Selects a language; an index beyond the languages present selects the
    // last one, a negative one the first.
    void SetLanguageIndex(int index);

    bool Active() const { return m_active; }
    // While active, the selected language's texts replace the built-in ones.
    void SetActive(bool active);

private:
    void Apply();

    QList<Language> m_languages;
    int m_index = -1;
    bool m_active = false;
    bool m_applied = false;
};
