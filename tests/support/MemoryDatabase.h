#pragma once

#include <QSqlDatabase>
#include <QString>
#include <memory>

class TDatabase;

// A throw-away database for tests: an in-memory SQLite connection (playing
// the host's) adopted by a TDatabase named "Data_Base", so that TQuery
// objects with that database name run on it. Statements given to Exec run
// on the connection directly (a failing one makes the test fail).
class MemoryDatabase
{
public:
    explicit MemoryDatabase(const QString &databaseName = QStringLiteral("Data_Base"));
    ~MemoryDatabase();

    // Runs one statement; returns false (and fails the running test) on error.
    bool Exec(const QString &sql);

    TDatabase *Database() const { return m_database.get(); }
    QSqlDatabase Connection() const { return m_connection; }

private:
    QString m_connectionName;
    QSqlDatabase m_connection;
    std::unique_ptr<TDatabase> m_database;
};
