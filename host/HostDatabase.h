#pragma once

#include "host/HostOptions.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

// The host's own database connection, set up as the suite sets up its
// session, and the session parameters it leaves for the module.
class HostDatabase
{
public:
    using Parameters = QList<QPair<QString, QString>>;

    // Opens the connection named connectionName. The user's password comes
    // from ORVEX_PASSWORD (never from the command line). Throws HostError
    // with the server's message; no password is ever part of it.
    static QSqlDatabase Open(const HostOptions &options, const QString &connectionName);

    // The suite's session set-up: the role ORVEX_USER with rolePassword
    // (skipped when empty), the national-language settings, the company.
    static void SetUpSession(QSqlDatabase db, const QString &rolePassword, double company);

    // Replaces the "*BDE*" rows of orvex.orvex_session by one row per
    // parameter, n_value counting from 1 in the order given.
    static void WriteSessionParameters(QSqlDatabase db, const Parameters &parameters);

    // The parameters orvex-host leaves: SERVER NAME, USER NAME, LANGUAGE and
    // DEFAULT COMPANY (never the password).
    static Parameters SessionParameters(const HostOptions &options);
};
