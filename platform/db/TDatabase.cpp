/*
 * Keeps every live TDatabase in a process-wide list for Find(), and holds either an adopted
 * QSqlDatabase or one it opened itself. Queries register through AttachQuery() and KeepPrepared().
 * Close() first closes attached queries and makes kept ones drop their statements, then forgets or
 * closes the connection. The parameter list's OnChanging hook refuses changes while connected.
 */
#include "platform/db/TDatabase.h"

#include "platform/core/Exception.h"
#include "platform/db/TQuery.h"

#include <QSqlDriver>
#include <QSqlError>

namespace {

QList<TDatabase *> &Registry()
{
    // Raw pointers: the constructor adds this and the destructor removes it, so the list holds
    // only live objects.
    static QList<TDatabase *> databases;
    return databases;
}

// Removes any occurrence of the password from a message (a driver may echo
// its connect string).
QString WithoutSecret(QString message, const QString &secret)
{
    // Every occurrence is replaced; an empty password is skipped.
    if (!secret.isEmpty())
        message.replace(secret, QStringLiteral("****"));
    return message;
}

} // namespace

TDatabase::TDatabase(QObject *parent) : QObject(parent)
{
    // Copies of m_params do not carry this hook, so only this object's own list is locked.
    m_params.OnChanging = [this] { CheckParamsUnlocked(); };
    Registry().append(this);
}

TDatabase::~TDatabase()
{
    // Removed before Close(), so Find() cannot return a database that is being destroyed.
    Registry().removeAll(this);
    Close();
}

TDatabase *TDatabase::Find(const QString &name)
{
    // When two databases share a name, the first registered wins.
    for (TDatabase *db : std::as_const(Registry()))
        if (db->m_name.compare(name, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

QString TDatabase::ErrorText(const QSqlError &error)
{
    QString text = error.databaseText();
    if (text.isEmpty())
        text = error.driverText();
    if (!text.isEmpty())
        return text;
    // Some failures come from Qt without any text (a driver that refuses a
    // log-in without saying why): never report an empty error.
    text = QStringLiteral("O banco de dados informou um erro sem descrição");
    // The driver's native code, when present, is kept to tell such failures apart.
    if (!error.nativeErrorCode().isEmpty())
        text += QStringLiteral(" (código %1)").arg(error.nativeErrorCode());
    return text;
}

QString TDatabase::StatementErrorText(const QSqlError &error) const
{
    // On a connection closed under us (the host closed the one we adopted)
    // Qt refuses statements without an error, and a driver may end a result
    // early with none or with a vague one: the closed connection is the cause.
    if (!m_connection.isOpen())
        return QStringLiteral("A conexão do banco de dados '%1' está fechada").arg(m_name);
    return ErrorText(error);
}

void TDatabase::CheckParamsUnlocked() const
{
    // Connected() also counts an adopted connection, so its parameters are locked too.
    if (Connected())
        throw EDatabaseError(QStringLiteral(
            "Os parâmetros do banco de dados '%1' não podem ser alterados enquanto ele "
            "estiver conectado").arg(m_name));
}

QSqlDriver *TDatabase::Handle() const
{
    return Connected() ? m_connection.driver() : nullptr;
}

bool TDatabase::Connected() const
{
    // An adopted connection counts as connected even after the host closed it;
    // StatementErrorText() checks isOpen() for that case.
    return m_connection.isValid() && (m_adopted || m_connection.isOpen());
}

void TDatabase::SetConnected(bool connected)
{
    if (connected)
        Open();
    else
        Close();
}

void TDatabase::SetHandle(QSqlDriver *handle)
{
    // The current connection is dropped first, so a handle that Adopt() rejects leaves the
    // database unconnected.
    Close();
    if (handle)
        Adopt(handle);
}

void TDatabase::Adopt(QSqlDriver *handle)
{
    const QStringList names = QSqlDatabase::connectionNames();
    for (const QString &name : names) {
        // Passing false looks the connection up without opening it.
        QSqlDatabase candidate = QSqlDatabase::database(name, false);
        // Matched by driver pointer; the first connection with that driver is taken.
        if (candidate.driver() != handle)
            continue;
        if (!candidate.isOpen())
            throw EDatabaseError(QStringLiteral(
                "A conexão do handle informado ao banco de dados '%1' não está aberta")
                                     .arg(m_name));
        m_connection = candidate;
        m_adopted = true;
        return;
    }
    throw EDatabaseError(QStringLiteral(
        "O handle informado ao banco de dados '%1' não pertence a nenhuma conexão")
                             .arg(m_name));
}

void TDatabase::Open()
{
    // When already connected (adopted or own), OnAfterConnect does not run again.
    if (Connected())
        return;
    SelfConnect();
    // Nothing catches here: if OnAfterConnect throws, the connection it received stays open.
    if (OnAfterConnect)
        OnAfterConnect(*this);
}

void TDatabase::SelfConnect()
{
    if (m_qtDriver.isEmpty())
        throw EDatabaseError(QStringLiteral(
            "O banco de dados '%1' não tem um driver para se conectar").arg(m_name));
    if (!QSqlDatabase::isDriverAvailable(m_qtDriver))
        throw EDatabaseError(QStringLiteral("Driver '%1' não disponível").arg(m_qtDriver));

    static int serial = 0;
    // The serial keeps each name unique across reconnects, e.g. "TDatabase:MAIN:3".
    const QString connectionName =
        QStringLiteral("TDatabase:%1:%2").arg(m_name).arg(++serial);
    const QString password = m_params.Values(QStringLiteral("PASSWORD"));
    QString error;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(m_qtDriver, connectionName);
        db.setDatabaseName(m_params.Values(QStringLiteral("SERVER NAME")));
        db.setUserName(m_params.Values(QStringLiteral("USER NAME")));
        db.setPassword(password);
        const QString host = m_params.Values(QStringLiteral("HOST NAME"));
        if (!host.isEmpty())
            db.setHostName(host);
        bool portOk = false;
        // A missing or non-numeric port leaves the driver's default.
        const int port = m_params.Values(QStringLiteral("PORT")).toInt(&portOk);
        if (portOk)
            db.setPort(port);
        const QString options = m_params.Values(QStringLiteral("CONNECT OPTIONS"));
        if (!options.isEmpty())
            db.setConnectOptions(options);
        // Numeric columns come back as double.
        db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        if (db.open()) {
            m_connection = db;
            m_ownConnectionName = connectionName;
            m_adopted = false;
            return;
        }
        // The error is read while db still exists, and the password is masked out of it.
        error = WithoutSecret(ErrorText(db.lastError()), password);
    }
    QSqlDatabase::removeDatabase(connectionName);
    throw EDatabaseError(error);
}

void TDatabase::Close()
{
    CloseDataSets();
    // No statement may outlive the connection it was prepared on.
    const QList<TQuery *> prepared = m_prepared;
    // Works on a copy, so the loop does not depend on DropPrepared() leaving m_prepared unchanged.
    for (TQuery *q : prepared)
        q->DropPrepared();
    m_prepared.clear();
    // Queries are released even when there is no connection.
    if (!m_connection.isValid())
        return;
    if (m_adopted) {
        // The host's connection: forget it, never close it.
        m_connection = QSqlDatabase();
        m_adopted = false;
        return;
    }
    m_connection.close();
    m_connection = QSqlDatabase();
    // m_connection was reset first, so no handle to the connection remains when it is removed.
    QSqlDatabase::removeDatabase(m_ownConnectionName);
    m_ownConnectionName.clear();
}

void TDatabase::CloseDataSets()
{
    // Closing a query detaches it, so work on a copy of the list.
    const QList<TQuery *> queries = m_queries;
    for (TQuery *q : queries)
        q->Close();
    // Cleared even if a query did not detach itself while closing.
    m_queries.clear();
}

void TDatabase::AttachQuery(TQuery *query)
{
    // No duplicates are kept; DetachQuery() removes every entry of the query anyway.
    if (!m_queries.contains(query))
        m_queries.append(query);
}

void TDatabase::DetachQuery(TQuery *query)
{
    m_queries.removeAll(query);
}

void TDatabase::KeepPrepared(TQuery *query)
{
    if (!m_prepared.contains(query))
        m_prepared.append(query);
}

void TDatabase::ForgetPrepared(TQuery *query)
{
    m_prepared.removeAll(query);
}
