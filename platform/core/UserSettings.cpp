/*
 * Opens the per-user INI settings under fixed organization and application names, and stores
 * folders by key in them. Each call opens its own QSettings.
 */
#include "platform/core/UserSettings.h"

#include <QDir>
#include <QStandardPaths>

std::unique_ptr<QSettings> OpenUserSettings()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("orvex"),
                                       QStringLiteral("rastreabilidade"));
}

QString RememberedFolder(const QString &key)
{
    const QString folder = OpenUserSettings()->value(key).toString();
    // A remembered folder that no longer exists falls back to the documents folder, then to home.
    if (!folder.isEmpty() && QDir(folder).exists())
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

void RememberFolder(const QString &key, const QString &folder)
{
    // An empty folder is ignored and the previous value kept.
    if (!folder.isEmpty())
        OpenUserSettings()->setValue(key, folder);
}
