#pragma once

#include <QSqlDriver>
#include <memory>
#include <optional>

// Registers the QORVEX driver with Qt in this process (the driver is also
// built as a Qt SQL driver plugin for programs that do not link it).
void RegisterOrvexDriver();

namespace orvex::server {

class Connection;

// The Qt SQL driver of the embedded Oracle-dialect server. It reports
// itself to Qt as an Oracle driver (dbmsType()), so that Qt's models and
// programs that ask write Oracle SQL for it. The database name
// is the folder of a database (see Storage.h); the user name becomes the
// session's USER (upper case). Passwords are not used: the files'
// permissions protect the data, and the role password guards the schemas.
class OrvexDriver : public QSqlDriver
{
    Q_OBJECT

public:
    explicit OrvexDriver(QObject *parent = nullptr);
    ~OrvexDriver() override;

    bool hasFeature(DriverFeature feature) const override;
    bool open(const QString &db, const QString &user, const QString &password, const QString &host, int port,
              const QString &options) override;
    void close() override;
    QSqlResult *createResult() const override;
    bool beginTransaction() override;
    bool commitTransaction() override;
    bool rollbackTransaction() override;
    QStringList tables(QSql::TableType type) const override;
    QSqlRecord record(const QString &tableName) const override;
    QSqlIndex primaryIndex(const QString &tableName) const override;
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QVariant handle() const override;
    bool cancelQuery() override;

    // The connection's state and caches; null while closed.
    Connection *connection() const { return m_connection.get(); }

private:
    // A table or view of the database, by the name Oracle gives it.
    struct Table
    {
        QString schema; // the attached file (main, orvex_fis...)
        QString stored; // as SQLite keeps it
        QString name;   // as Oracle names it
    };
    // The table a program's name stands for, read as Oracle reads names
    // (quoted exact, unquoted upper case); nothing when there is none.
    std::optional<Table> findTable(const QString &tableName) const;
    QStringList attachedSchemas() const;
    void describeFields(const Table &table, QSqlRecord &rec) const;

    std::unique_ptr<Connection> m_connection;
};

} // namespace orvex::server
