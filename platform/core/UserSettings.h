#pragma once

#include <QSettings>
#include <memory>

// The module's settings for the user running it (remembered company, zoom,
// folders), kept in the user's configuration folder whatever names the host
// gave its application.
std::unique_ptr<QSettings> OpenUserSettings();

// Keys of what is remembered.
namespace UserSettingKeys {
inline const QString PrintFolder = QStringLiteral("impressao/pasta");   // last folder printed or saved to
}

// A folder remembered under Key, or the user's documents folder (else the
// home folder) when none is remembered or it no longer exists.
QString RememberedFolder(const QString &key);
void RememberFolder(const QString &key, const QString &folder);
