#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QHash>
#include <optional>
#include <vector>

struct sqlite3;

namespace orvex::server {

// The state of one connection (an Oracle session): its user, whether the
// role is enabled, its date format, its current company, the pending
// accounting inconsistencies, and per-statement values (SYSDATE, ROWNUM).
class Session
{
public:
    struct Inconsistency
    {
        QVariant codigoEmpresa;
        QVariant data;
        QVariant chave;
        QVariant especie;
        QVariant documento;
        QVariant descricao;
    };

    // While alive, the server's own statements run past the role check.
    class Internal
    {
    public:
        explicit Internal(Session &s) : m_s(s) { ++m_s.internalDepth; }
        ~Internal() { --m_s.internalDepth; }
        Internal(const Internal &) = delete;
        Internal &operator=(const Internal &) = delete;

    private:
        Session &m_s;
    };

    static constexpr const char *DefaultDateFormat = "DD-MON-RR";

    sqlite3 *db = nullptr;
    QString user;
    bool roleEnabled = false;
    // The database's owner (orvex-db's own sessions): may change the schemas
    // and the server's objects; any other session may not.
    bool owner = false;
    QString dateFormat = QString::fromLatin1(DefaultDateFormat);
    std::optional<double> empresa;
    std::vector<Inconsistency> pending;
    int internalDepth = 0;
    QHash<qint64, qint64> rownums; // ROWNUM counters of the running statement, by query block

    // Called before each statement runs: SYSDATE is read once per statement.
    void beginStatement();
    // The server's clock (local clock plus the database's clock offset), to the second.
    QDateTime now();
    // The session as the reader connections of the running statement see
    // it: the same user, role, date format and company, this statement's
    // SYSDATE already read, and no connection, so that nothing of it runs
    // SQL (the session's connection is busy with the statement the readers
    // work for: a reader waiting on it would wait for ever).
    Session forReaders();

private:
    QDateTime m_statementNow;
};

} // namespace orvex::server
