#pragma once

// A database of the embedded server in a temporary folder, and connections
// to it set up as the suite's host sets up its own. Shared by the session,
// module and host tests (header only).

#include "server/Storage.h"
#include "tests/support/HostSession.h"

#include <QBuffer>
#include <QImage>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <QVariant>

class OrvexFixture
{
public:
    // The fixture's own role password (no deployed value).
    static QString RolePassword() { return QStringLiteral("FIXTURE7ROLE3PASSWORD"); }

    // Makes the database; false (with a failed test) when it cannot.
    bool Create()
    {
        if (!m_dir.isValid()) {
            qWarning("no temporary folder");
            return false;
        }
        try {
            orvex::server::createDatabase(Dir(), RolePassword());
        } catch (const std::exception &e) {
            qWarning("createDatabase: %s", e.what());
            return false;
        }
        return true;
    }

    QString Dir() const { return m_dir.path() + QStringLiteral("/db"); }

    // A connection as the host has it: role, national-language settings and
    // the company (none when company is 0).
    QSqlDatabase OpenSession(const QString &name, double company = 1, const QString &user = "ORVEX")
    {
        return HostSession::Open(name, Dir(), RolePassword(), company, user);
    }

    static bool Exec(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
    {
        return HostSession::Exec(db, sql, values);
    }

    static QVariant Scalar(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
    {
        return HostSession::Scalar(db, sql, values);
    }

    // Session-parameter rows as the host writes them.
    static bool AddSessionRow(QSqlDatabase db, const QString &name, double position, const QVariant &value)
    {
        return Exec(db, QStringLiteral("insert into orvex.orvex_session (name, n_value, c_value) "
                                       "values (:n, :v, :c)"),
                    {name, position, value});
    }

    static QByteArray BmpBytes(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkRed);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        return bytes;
    }

private:
    QTemporaryDir m_dir;
};
