#pragma once

#include <QString>
#include <stdexcept>

namespace orvex::server {

// An error of the server in Oracle's terms: the code ("ORA-00942"), Oracle's
// message for it and the underlying detail.
class SqlError : public std::runtime_error
{
public:
    SqlError(QString code, QString message, QString detail = QString());

    const QString &code() const { return m_code; }
    const QString &message() const { return m_message; }
    const QString &detail() const { return m_detail; }
    // "ORA-00942: table or view does not exist", then the detail on a new line.
    QString fullText() const;

    // The server error for a SQLite error message (no such table, no such
    // column, constraint failures...); texts that already begin with an ORA
    // code (raised by the server's functions) keep it.
    static SqlError fromSqlite(const QString &sqliteMessage);

private:
    QString m_code;
    QString m_message;
    QString m_detail;
};

} // namespace orvex::server
