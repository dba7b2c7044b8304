#pragma once

#include "platform/core/Exception.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <functional>

// The message of the exception an action throws.
inline QString ErrorMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// The module's side of a connection: the database "Data_Base" adopting it,
// and a query on that database.
struct Adopted
{
    explicit Adopted(const QSqlDatabase &connection)
    {
        db.SetDatabaseName(QStringLiteral("Data_Base"));
        db.SetHandle(connection.driver());
        q.SetDatabaseName(QStringLiteral("Data_Base"));
    }
    TDatabase db;
    TQuery q;
};

// A driver that belongs to no connection, or, registered under a name, one
// whose log-in always fails with a message that echoes the connect data.
class FakeDriver : public QSqlDriver
{
public:
    bool hasFeature(DriverFeature) const override { return false; }
    bool open(const QString &db, const QString &user, const QString &password,
              const QString &, int, const QString &) override
    {
        setLastError(QSqlError(QStringLiteral("driver"),
                               QStringLiteral("ORA-01017: invalid username/password; "
                                              "logon denied (%1/%2@%3)")
                                   .arg(user, password, db),
                               QSqlError::ConnectionError));
        setOpenError(true);
        return false;
    }
    void close() override {}
    QSqlResult *createResult() const override { return nullptr; }
};

// A driver whose log-in fails without saying why (Qt's error stays empty).
class SilentFakeDriver : public FakeDriver
{
public:
    bool open(const QString &, const QString &, const QString &, const QString &, int,
              const QString &) override
    {
        setOpenError(true);
        return false;
    }
};

// The host's own connection: an in-memory SQLite database that stays open
// for the whole test, with a small table.
inline QSqlDatabase OpenHostConnection(const QString &name)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(QStringLiteral(":memory:"));
    if (!db.open())
        qFatal("cannot open the in-memory database");
    QSqlQuery q(db);
    q.exec(QStringLiteral("create table item (id integer, name text, weight real, made text, photo blob)"));
    q.exec(QStringLiteral("insert into item values (1, 'Alcatra', 12.5, '2024-05-01 10:20:30', x'0102')"));
    q.exec(QStringLiteral("insert into item values (2, 'Picanha', 8.25, '2024-05-02 00:00:00', null)"));
    q.exec(QStringLiteral("insert into item values (3, null, null, null, null)"));
    return db;
}

// A query that yields n rows without any table (1..n in column N).
inline QString CountingStatement(int n)
{
    return QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c "
                          "where n < %1) select n as N from c").arg(n);
}
