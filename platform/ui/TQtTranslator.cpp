/*
 * Installs Qt's own qtbase catalogue for the module's language number into the application. At
 * most one catalogue is kept installed, and it can follow a TsiLangDispatcher.
 */
#include "platform/ui/TQtTranslator.h"
#include "platform/ui/TsiLangDispatcher.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

TQtTranslator::TQtTranslator(QObject *parent) : QObject(parent)
{
}

TQtTranslator::~TQtTranslator()
{
    Remove();
}

QString TQtTranslator::LocaleOf(int language)
{
    switch (language) {
    case 1: return QStringLiteral("pt_BR");
    case 2: return QStringLiteral("es");
    case 3: return QStringLiteral("en");
    default: return QString();
    }
}

QString TQtTranslator::TranslationsFolder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool TQtTranslator::SetLanguage(int language)
{
    const QString locale = LocaleOf(language);
    // Unknown numbers change nothing; the answer says whether a catalogue is still installed.
    if (locale.isEmpty())
        return !m_catalogue.isEmpty();
    auto translator = std::make_unique<QTranslator>();
    const QString folder = TranslationsFolder();
    const QString name = QStringLiteral("qtbase_") + locale;
    // The old catalogue is removed before loading, so a failed load leaves none installed and Qt
    // falls back to its English texts.
    Remove();
    if (!translator->load(name, folder))
        return false;
    QCoreApplication::installTranslator(translator.get());
    m_translator = std::move(translator);
    m_catalogue = QDir(folder).filePath(name + QStringLiteral(".qm"));
    return true;
}

void TQtTranslator::Follow(TsiLangDispatcher *dispatcher)
{
    if (!dispatcher)
        return;
    connect(dispatcher, &TsiLangDispatcher::languageChanged, this, [this](int language) { SetLanguage(language); });
    // The current language is applied at once; the connection only covers later changes.
    SetLanguage(dispatcher->ActiveLanguage());
}

void TQtTranslator::Remove()
{
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
    m_translator.reset();
    m_catalogue.clear();
}
