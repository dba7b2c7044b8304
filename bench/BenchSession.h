#pragma once

// The benchmarks' session on a demo database: the module's own log-in over
// the QORVEX driver as "Data_Base", with the role and the national-language
// settings, and the company when one is given.

#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "server/OrvexDriver.h"

#include <QString>
#include <memory>
#include <optional>

namespace bench {

// The role password of the demo: ORVEX_ROLE_PASSWORD, or a throw-away one
// for a demo the benchmark builds itself.
inline QString RolePassword()
{
    const QString password = qEnvironmentVariable("ORVEX_ROLE_PASSWORD");
    return password.isEmpty() ? QStringLiteral("BENCHROLE0000000000000000000001") : password;
}

inline std::unique_ptr<TDatabase> ConnectDemo(const QString &dir, const QString &password,
                                              std::optional<double> company = std::nullopt)
{
    RegisterOrvexDriver();
    auto db = std::make_unique<TDatabase>();
    db->SetDatabaseName(QStringLiteral("Data_Base"));
    db->SetQtDriver(QStringLiteral("QORVEX"));
    db->Params().SetText(QStringLiteral("SERVER NAME=%1\nUSER NAME=ORVEX").arg(dir));
    db->OnAfterConnect = [password, company](TDatabase &d) {
        TQuery q;
        q.SetDatabaseName(d.DatabaseName());
        q.SQL().SetText(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY :senha"));
        q.ParamByName(QStringLiteral("senha")).SetAsString(password);
        q.ExecSQL();
        q.SQL().SetText(QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;"));
        q.ExecSQL();
        if (company) {
            q.SQL().SetText(QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;"));
            q.ParamByName(QStringLiteral("empresa")).SetAsFloat(*company);
            q.ExecSQL();
        }
    };
    db->Open();
    return db;
}

} // namespace bench
