#pragma once

#include <QString>
#include <QStringList>

// The command line of orvex-host.
struct HostOptions
{
    // The database: the embedded server's folder (QORVEX), or a server of
    // another Qt SQL driver (e.g. QOCI) named by server/host/port/options.
    QString driver = QStringLiteral("QORVEX");
    QString databaseDir = QStringLiteral("var/demo");
    QString server;
    QString hostName;
    int port = -1;
    QString connectOptions;
    QString user = QStringLiteral("ORVEX");

    double company = 1;
    int language = 1;
    QString modulePath; // empty: <exe dir>/../lib/librastreabilidade.so
    bool openAtOnce = false;
    bool help = false;

    // The database name handed to the Qt driver.
    QString DatabaseName() const;

    // Reads the arguments (without the program name). Throws HostError with
    // a message for anything it does not understand.
    static HostOptions Parse(const QStringList &arguments);
    static QString Usage();
};
