/*
 * Gives each test a private in-memory SQLite connection, registered under a unique name, with a
 * TDatabase wrapped around its driver. The destructor releases them in reverse order, and Exec
 * runs a statement and fails the current test when it is refused.
 */
#include "MemoryDatabase.h"
#include "platform/db/TDatabase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

MemoryDatabase::MemoryDatabase(const QString &databaseName)
{
    // Qt keys connections by name, so the counter keeps every instance's connection distinct.
    static int counter = 0;
    m_connectionName = QStringLiteral("memory-%1").arg(++counter);
    m_connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_connection.setDatabaseName(QStringLiteral(":memory:"));
    if (!m_connection.open())
        qFatal("cannot open an in-memory SQLite database: %s",
               qPrintable(m_connection.lastError().text()));
    m_database = std::make_unique<TDatabase>();
    m_database->SetDatabaseName(databaseName);
    m_database->SetHandle(m_connection.driver());
}

MemoryDatabase::~MemoryDatabase()
{
    // The TDatabase holds the connection's driver, so it is dropped before the connection closes.
    m_database.reset();
    m_connection.close();
    m_connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool MemoryDatabase::Exec(const QString &sql)
{
    QSqlQuery query(m_connection);
    if (query.exec(sql))
        return true;
    QTest::qFail(qPrintable(QStringLiteral("%1: %2").arg(sql, query.lastError().text())),
                 __FILE__, __LINE__);
    return false;
}
