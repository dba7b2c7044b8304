#pragma once

#include <QString>

// The settings the module needs only when it logs in to the database by
// itself (before the host has handed over its connection): server, user,
// password, the role password, and the Qt SQL driver to use.
//
// They come from outside the code: the file
//   <user's configuration folder>/orvex/rastreabilidade.conf
// (normally ~/.config/orvex/rastreabilidade.conf, an INI file with the keys
// server_name, user_name, password, role_password and qt_driver in the
// section [connection]), each overridden by the environment variables
// ORVEX_SERVER_NAME, ORVEX_USER_NAME, ORVEX_PASSWORD, ORVEX_ROLE_PASSWORD and
// ORVEX_QT_DRIVER. Missing values are empty, except the driver, which
// defaults to QORVEX, the embedded server.
//
// The passwords are secrets: nothing here writes them anywhere.
struct ConnectionSettings
{
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;
    QString qtDriver = QStringLiteral("QORVEX");

    // Reads the file (when present), then the environment.
    static ConnectionSettings Load();
    // Reads only the given INI file (when present), then the environment. A
    // file that holds a password and that other users may read is refused
    // with a warning (its values are not used).
    static ConnectionSettings Load(const QString &fileName);
    // Where Load() looks for the file.
    static QString DefaultFileName();

private:
    // The environment's values over s.
    static ConnectionSettings LoadEnvironment(ConnectionSettings s);
};
