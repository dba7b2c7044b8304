/*
 * Opens the host's database connection, prepares its session and stores the session parameters for
 * the module. Every statement goes through the local Run helper, which prepares, binds
 * positionally and executes, turning any failure into a HostError with the database's message.
 * Open comes first; SetUpSession and WriteSessionParameters then work on the connection it
 * returns.
 */
#include "host/HostDatabase.h"

#include "host/HostError.h"
#include "platform/core/InputChecks.h"
#include "session/OracleText.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QString ErrorText(const QSqlError &error)
{
    // The database text is preferred; the driver text covers failures that carry none.
    return error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
}

// The values are bound in order to the statement's placeholders; what, when given, prefixes the
// error message.
void Run(QSqlDatabase db, const QString &statement, const QVariantList &values = {},
         const QString &what = QString())
{
    QSqlQuery q(db);
    if (!q.prepare(statement))
        throw HostError((what + ErrorText(q.lastError())).toStdString());
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw HostError((what + ErrorText(q.lastError())).toStdString());
}

} // namespace

QSqlDatabase HostDatabase::Open(const HostOptions &options, const QString &connectionName)
{
    if (!QSqlDatabase::isDriverAvailable(options.driver))
        throw HostError(QStringLiteral("O driver de banco de dados %1 não está disponível")
                            .arg(options.driver)
                            .toStdString());
    const bool embedded = options.driver.compare(QStringLiteral("QORVEX"), Qt::CaseInsensitive) == 0;
    // Only the embedded driver takes a folder, so only for it is the path checked beforehand.
    if (embedded && !QFileInfo(options.databaseDir).isDir())
        throw HostError(QStringLiteral("A pasta do banco de dados %1 não existe")
                            .arg(options.databaseDir)
                            .toStdString());

    const QString password = qEnvironmentVariable("ORVEX_PASSWORD");
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(options.driver, connectionName);
        db.setDatabaseName(options.DatabaseName());
        db.setUserName(options.user);
        db.setPassword(password);
        if (!options.hostName.isEmpty())
            db.setHostName(options.hostName);
        if (options.port > 0)
            db.setPort(options.port);
        if (!options.connectOptions.isEmpty())
            db.setConnectOptions(options.connectOptions);
        // Numeric columns come back as double rather than as exact decimal values.
        db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (db.open())
            return db;
        error = ErrorText(db.lastError());
    }
    QSqlDatabase::removeDatabase(connectionName);
    // The server's message may echo the password, so the password is masked before the message is
    // thrown.
    if (!password.isEmpty())
        error.replace(password, QStringLiteral("****"));
    throw HostError(QStringLiteral("Não foi possível abrir o banco de dados %1: %2")
                        .arg(options.DatabaseName(), error)
                        .toStdString());
}

void HostDatabase::SetUpSession(QSqlDatabase db, const QString &rolePassword, double company)
{
    if (!rolePassword.isEmpty()) {
        QString statement;
        try {
            statement = SetRoleStatement(QStringLiteral("ORVEX_USER"), rolePassword);
        } catch (const std::exception &e) {
            throw HostError(e.what());
        }
        Run(db, statement, {}, QStringLiteral("Papel ORVEX_USER: "));
    }
    Run(db, QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;"));
    Run(db, QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;"), {company});
}

void HostDatabase::WriteSessionParameters(QSqlDatabase db, const Parameters &parameters)
{
    // The module reads the parameters as lines "NAME=value": a line break
    // in a name or value would add parameters of its own.
    for (const auto &p : parameters) {
        // Every parameter is checked before the delete, so a bad parameter leaves the stored rows
        // untouched.
        if (InputChecks::HasControlCharacter(p.first) || InputChecks::HasControlCharacter(p.second))
            throw HostError(QStringLiteral("O parâmetro de sessão %1 contém quebra de linha ou outro caractere "
                                           "de controle")
                                .arg(p.first.simplified())
                                .toStdString());
    }
    // In LIKE the asterisks are literal and only the percent sign matches, so this removes each
    // name starting with *BDE*.
    Run(db, QStringLiteral("delete orvex.orvex_session where name like '*BDE*%'"));
    int position = 0;
    // Example: the four pairs of SessionParameters are stored as *BDE*SERVER NAME with n_value 1
    // through *BDE*DEFAULT COMPANY with n_value 4.
    for (const auto &p : parameters)
        Run(db,
            QStringLiteral("insert into orvex.orvex_session (name, n_value, c_value) "
                           "values (:name, :n_value, :c_value)"),
            {QStringLiteral("*BDE*") + p.first, double(++position), p.second});
}

HostDatabase::Parameters HostDatabase::SessionParameters(const HostOptions &options)
{
    // The company is written with 15 significant digits, so 12 gives 12 and 3.5 gives 3.5, with no
    // trailing zeros.
    return {
        {QStringLiteral("SERVER NAME"), options.DatabaseName()},
        {QStringLiteral("USER NAME"), options.user},
        {QStringLiteral("LANGUAGE"), QString::number(options.language)},
        {QStringLiteral("DEFAULT COMPANY"), QString::number(options.company, 'g', 15)},
    };
}
