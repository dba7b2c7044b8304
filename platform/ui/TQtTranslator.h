#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QTranslator;
class TsiLangDispatcher;

// Qt's own translations (standard dialog buttons, the print and file
// dialogs, the calendar's tool tips, ...) in the module's language, installed
// in the application while the object lives and removed when it goes.
//
// Languages are the module's (1 Portuguese, 2 Spanish, 3 English); the
// catalogue is Qt's "qtbase_<locale>.qm" from Qt's translations folder
// (Debian: qt6-translations-l10n). A number outside 1..3 keeps the current
// catalogue, as the forms' translators do. A missing catalogue leaves Qt's
// built-in English texts.
class TQtTranslator : public QObject
{
    Q_OBJECT
public:
    explicit TQtTranslator(QObject *parent = nullptr);
    ~TQtTranslator() override;

    // The locale of Qt's catalogue for a language: "pt_BR", "es", "en";
    // empty outside 1..3.
    static QString LocaleOf(int language);
    static QString TranslationsFolder();

    // Installs the catalogue of the language; true when one is installed.
    bool SetLanguage(int language);
    // Follows the dispatcher's active language from now on, starting with
    // its current one.
    void Follow(TsiLangDispatcher *dispatcher);

    // The file installed; empty when none is.
    QString Catalogue() const { return m_catalogue; }

private:
    void Remove();

    std::unique_ptr<QTranslator> m_translator;
    QString m_catalogue;
};
