#pragma once

#include "server/OrvexDriver.h"
#include "server/Storage.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVariantMap>

// A fresh database in a temporary folder and a QORVEX connection on it: a
// session of the database's owner (who may change schemas) when owner is
// true, an ordinary one otherwise.
class ServerFixture
{
public:
    static constexpr const char *RolePassword = "Papel-De-Teste-123";

    explicit ServerFixture(const QString &connectionName = QStringLiteral("fixture"), const QString &user = QStringLiteral("teste"),
                           bool owner = false)
        : m_name(connectionName)
    {
        RegisterOrvexDriver();
        m_dir = m_tmp.filePath(QStringLiteral("db"));
        orvex::server::createDatabase(m_dir, QString::fromLatin1(RolePassword));
        m_db = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), m_name);
        m_db.setDatabaseName(m_dir);
        m_db.setUserName(user);
        if (owner)
            m_db.setConnectOptions(QStringLiteral("ORVEX_OWNER"));
        m_db.open();
    }
    ~ServerFixture()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    QSqlDatabase &db() { return m_db; }
    const QString &dir() const { return m_dir; }

    // Runs a statement; returns the error text (empty when it worked).
    QString exec(const QString &sql, const QVariantMap &binds = {})
    {
        QSqlQuery q(m_db);
        if (!q.prepare(sql))
            return q.lastError().databaseText();
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!q.exec())
            return q.lastError().databaseText();
        return {};
    }

    // Enables the role and the session's day/month/year date format.
    void login()
    {
        exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(QLatin1String(RolePassword)));
        exec(QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;"));
    }

    // The rows of a query as text, "a|b;c|d"; NULL for nulls, dates as
    // yyyy-MM-dd hh:mm:ss; or "ERROR <code>" when it fails.
    QString rows(const QString &sql, const QVariantMap &binds = {}) { return rowsOf(m_db, sql, binds); }

    // The same on any connection, numbers to the given significant digits.
    static QString rowsOf(const QSqlDatabase &db, const QString &sql, const QVariantMap &binds = {}, int digits = 15)
    {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (!q.prepare(sql))
            return QStringLiteral("ERROR ") + q.lastError().nativeErrorCode();
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!q.exec())
            return QStringLiteral("ERROR ") + q.lastError().nativeErrorCode();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.record().count(); ++i)
                cols << text(q.value(i), digits);
            out << cols.join(QLatin1Char('|'));
        }
        if (q.lastError().isValid())
            return QStringLiteral("ERROR ") + q.lastError().nativeErrorCode();
        return out.join(QLatin1Char(';'));
    }

    static QString text(const QVariant &v, int digits = 15)
    {
        if (v.isNull())
            return QStringLiteral("NULL");
        switch (v.typeId()) {
        case QMetaType::QDateTime:
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        case QMetaType::Double:
            return QString::number(v.toDouble(), 'g', digits);
        case QMetaType::QByteArray:
            return QString::fromLatin1(v.toByteArray().toHex());
        default:
            return v.toString();
        }
    }

private:
    QString m_name;
    QTemporaryDir m_tmp;
    QString m_dir;
    QSqlDatabase m_db;
};
