#pragma once

// Connections to a database of the embedded server set up as the suite's
// host sets up its own, and statements run on them, for the test fixtures
// (session, traceability, lookup). Header only, so that programs built
// without the test-support library (orvex-report's test, the lookup
// benchmark) use it too.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QtDebug>

namespace HostSession {

// Runs a statement with positional values; false (and a warning) when the
// database refuses it.
inline bool Exec(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    if (!q.prepare(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// The first column of the first row of a statement; null (and a warning)
// when there is none.
inline QVariant Scalar(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant &v : values)
        q.addBindValue(v);
    if (!q.exec() || !q.next()) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return QVariant();
    }
    return q.value(0);
}

// Opens the connection `name` on the database in the folder `dir` as the
// host opens its own: the user, numbers read as doubles, the role with its
// password (a bound value, never part of the statement), the national-
// language settings and the company (none when company is 0). A step that
// fails leaves a warning and the steps after it still run; `ready`, when
// given, tells whether every step succeeded.
inline QSqlDatabase Open(const QString &name, const QString &dir, const QString &rolePassword,
                         double company = 0, const QString &user = QStringLiteral("ORVEX"),
                         bool *ready = nullptr)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), name);
    db.setDatabaseName(dir);
    db.setUserName(user);
    db.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    bool ok = db.open();
    if (!ok) {
        qWarning("open: %s", qPrintable(db.lastError().text()));
    } else {
        ok = Exec(db, QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY :p"), {rolePassword}) && ok;
        ok = Exec(db, QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;")) && ok;
        if (company > 0)
            ok = Exec(db, QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:e); END;"), {company}) && ok;
    }
    if (ready)
        *ready = ok;
    return db;
}

} // namespace HostSession
