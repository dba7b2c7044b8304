#pragma once

#include "platform/core/TStrings.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>
#include <QString>
#include <functional>

class QSqlDriver;
class QSqlError;
class TQuery;

// A named database connection of the module, found by queries through its
// name (case-insensitively, see Find()).
//
// It is connected in one of two ways:
// - adopted: SetHandle() with the QSqlDriver* of a connection that another
//   part of the process (the host) holds open. The connection is shared, no
//   log-in happens and OnAfterConnect does not run. Closing or setting the
//   handle to none only forgets the connection; the host's stays open.
// - self-connected: Open(), or opening a query while not connected, opens a
//   connection of its own with QtDriver() and the parameter list
//   ("SERVER NAME" is the database, "USER NAME" and "PASSWORD" the log-in;
//   "HOST NAME", "PORT" and "CONNECT OPTIONS" when given), then runs
//   OnAfterConnect. Closing it closes it on the server.
//
// The parameter list ("KEY=value" lines) refuses any change while the
// database is connected: the change throws EDatabaseError and the list stays
// as it was. No parameter value (the password above all) is ever written to
// an error message or to the log.
class TDatabase : public QObject
{
    Q_OBJECT

public:
    explicit TDatabase(QObject *parent = nullptr);
    ~TDatabase() override;

    void SetDatabaseName(const QString &name) { m_name = name; }
    const QString &DatabaseName() const { return m_name; }

    // The name of the database driver as the module knows it (e.g. "ORACLE").
    void SetDriverName(const QString &name) { m_driverName = name; }
    const QString &DriverName() const { return m_driverName; }

    // The Qt SQL driver used to connect by itself (e.g. "QOCI", "QORVEX").
    void SetQtDriver(const QString &driver) { m_qtDriver = driver; }
    const QString &QtDriver() const { return m_qtDriver; }

    TStrings &Params() { return m_params; }
    const TStrings &Params() const { return m_params; }

    // The driver of the current connection (adopted or own), or nullptr.
    QSqlDriver *Handle() const;
    // Closes the current connection, then adopts the connection of this
    // process whose driver is handle (none: stays unconnected). A driver that
    // belongs to no open connection throws EDatabaseError and leaves the
    // database unconnected.
    void SetHandle(QSqlDriver *handle);
    bool IsAdopted() const { return m_adopted; }

    bool Connected() const;
    void SetConnected(bool connected);
    void Open();
    // Closes every attached query, then the connection (an adopted one is
    // only forgotten).
    void Close();
    void CloseDataSets();

    // The open queries attached to this database.
    const QList<TQuery *> &DataSets() const { return m_queries; }
    int DataSetCount() const { return int(m_queries.size()); }

    // The connection queries run on (invalid when not connected).
    QSqlDatabase Connection() const { return m_connection; }

    // Runs after the database connected by itself, with the new connection.
    std::function<void(TDatabase &)> OnAfterConnect;

    // The live database with that name (case-insensitive), or nullptr.
    static TDatabase *Find(const QString &name);

    // The server's text of an error: databaseText(), or driverText() when
    // the former is empty; never empty (a general message when Qt gave no
    // text at all).
    static QString ErrorText(const QSqlError &error);
    // The text of a statement that failed on this database: ErrorText(), or,
    // when the connection is no longer open (an adopted one the host closed),
    // a message saying so.
    QString StatementErrorText(const QSqlError &error) const;

    // Called by TQuery when it opens and closes.
    void AttachQuery(TQuery *query);
    void DetachQuery(TQuery *query);
    // Called by TQuery while it keeps a prepared statement on the connection
    // when closed; Close() makes every such query let go of it first.
    void KeepPrepared(TQuery *query);
    void ForgetPrepared(TQuery *query);

private:
    void Adopt(QSqlDriver *handle);
    void SelfConnect();
    void CheckParamsUnlocked() const;

    QString m_name;
    QString m_driverName;
    QString m_qtDriver;
    TStrings m_params;
    QSqlDatabase m_connection;
    QString m_ownConnectionName; // set while self-connected
    bool m_adopted = false;
    QList<TQuery *> m_queries;
    QList<TQuery *> m_prepared;
};
