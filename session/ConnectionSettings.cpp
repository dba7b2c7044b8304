/*
 * Gathers login settings from the [connection] group of an INI file, then lets environment
 * variables replace each one. LoadEnvironment is the last step of every path, so the driver never
 * comes out empty.
 */
#include "session/ConnectionSettings.h"
#include "platform/core/OrvexLog.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QtGlobal>

namespace {

// The environment variable wins over the file when it is set (even empty).
void Override(QString &value, const char *variable)
{
    if (qEnvironmentVariableIsSet(variable))
        value = qEnvironmentVariable(variable);
}

} // namespace

QString ConnectionSettings::DefaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/orvex/rastreabilidade.conf");
}

ConnectionSettings ConnectionSettings::Load()
{
    return Load(DefaultFileName());
}

ConnectionSettings ConnectionSettings::Load(const QString &fileName)
{
    ConnectionSettings s;
    // With no name, a missing file or one that is not a regular file, only the environment values
    // are laid over the defaults.
    if (!fileName.isEmpty() && QFileInfo(fileName).isFile()) {
        QSettings file(fileName, QSettings::IniFormat);
        file.beginGroup(QStringLiteral("connection"));
        // A password that other users can read is no secret: such a file
        // is refused whole.
        const bool holdsPassword = !file.value(QStringLiteral("password")).toString().isEmpty()
                                   || !file.value(QStringLiteral("role_password")).toString().isEmpty();
        const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::ReadOther;
        // Any group or other read bit counts: mode 640 is refused and 600 passes. A file without a
        // password is not checked.
        if (holdsPassword && QFileInfo(fileName).permissions().testAnyFlags(others)) {
            qCWarning(orvexModule, "%s", qPrintable(QStringLiteral("O arquivo %1 contém uma senha e pode ser lido por outros "
                                                     "usuários: foi ignorado (use chmod 600 %1)")
                                          .arg(fileName)));
            file.endGroup();
            // Returns the defaults with the environment applied, so none of the file's keys is
            // used, not even server_name.
            return LoadEnvironment(s);
        }
        s.serverName = file.value(QStringLiteral("server_name")).toString();
        s.userName = file.value(QStringLiteral("user_name")).toString();
        s.password = file.value(QStringLiteral("password")).toString();
        s.rolePassword = file.value(QStringLiteral("role_password")).toString();
        // An absent qt_driver key keeps the default QORVEX.
        s.qtDriver = file.value(QStringLiteral("qt_driver"), s.qtDriver).toString();
        file.endGroup();
    }
    return LoadEnvironment(s);
}

ConnectionSettings ConnectionSettings::LoadEnvironment(ConnectionSettings s)
{
    Override(s.serverName, "ORVEX_SERVER_NAME");
    Override(s.userName, "ORVEX_USER_NAME");
    Override(s.password, "ORVEX_PASSWORD");
    Override(s.rolePassword, "ORVEX_ROLE_PASSWORD");
    Override(s.qtDriver, "ORVEX_QT_DRIVER");
    // An empty driver, whether from an empty qt_driver key or an empty ORVEX_QT_DRIVER, falls back
    // to QORVEX.
    if (s.qtDriver.isEmpty())
        s.qtDriver = QStringLiteral("QORVEX");
    return s;
}
