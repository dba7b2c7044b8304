#pragma once

#include <QString>
#include <QStringList>

class QCommandLineParser;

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

    // The database name handed to the Qt driver.
    QString DatabaseName() const;

    // The options of the database, user, company and language, which
    // orvex-report shares; with module also --module and --open.
    static void AddOptions(QCommandLineParser &parser, bool module);
    // Reads them from a parser that has parsed the arguments. Throws
    // HostError with a message for a value it cannot use.
    static HostOptions FromParser(const QCommandLineParser &parser, bool module);
    // Reads the arguments (without the program name) with orvex-host's
    // options alone. Throws HostError for anything it does not understand.
    static HostOptions Parse(const QStringList &arguments);
    // The help's description of the program, and of the passwords.
    static QString Description();
    static QString PasswordsText();
};
