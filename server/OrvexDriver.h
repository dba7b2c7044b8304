#pragma once

#include <QSqlDriver>
#include <memory>

// Registers the QORVEX driver with Qt in this process (the driver is also
// built as a Qt SQL driver plugin for programs that do not link it).
void RegisterOrvexDriver();

namespace orvex::server {

class Connection;

// The Qt SQL driver of the embedded Oracle-dialect server. The database name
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
    QString escapeIdentifier(const QString &identifier, IdentifierType type) const override;
    QVariant handle() const override;
    bool cancelQuery() override;

    // The connection's state and caches; null while closed.
    Connection *connection() const { return m_connection.get(); }

private:
    std::unique_ptr<Connection> m_connection;
};

} // namespace orvex::server
