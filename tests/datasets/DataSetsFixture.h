#pragma once

// A database of the embedded server for the data-set tests: the suite's
// tables (empty, or with the demo plant), the rows of a fixture script, and
// the module's database "Data_Base" logged in by itself with the suite's
// session set-up (role, dd/mm/yyyy dates, current company).

#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "server/OrvexDriver.h"
#include "server/demo/SuiteDatabase.h"
#include "server/tool/SqlScript.h"

#include <QDateTime>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class DataSetsFixture
{
public:
    static QString RolePassword() { return QStringLiteral("Papel-Dos-Dados-77"); }

    // An empty suite database with the rows of tests/datasets/<script>.
    bool CreateWithScript(const QString &script)
    {
        try {
            orvex::demo::SuiteDatabase::create(Dir(), RolePassword());
        } catch (const std::exception &e) {
            qWarning("create: %s", e.what());
            return false;
        }
        return Connect() && RunScript(QString::fromLocal8Bit(qgetenv("ORVEX_SOURCE_DIR"))
                                      + QStringLiteral("/tests/datasets/") + script);
    }

    // The demo plant with the given number of boxes.
    bool CreateDemo(int boxes)
    {
        try {
            orvex::demo::DemoOptions options;
            options.boxes = boxes;
            orvex::demo::SuiteDatabase::createDemo(Dir(), RolePassword(), options);
        } catch (const std::exception &e) {
            qWarning("demo: %s", e.what());
            return false;
        }
        return Connect();
    }

    TDatabase &Database() { return *m_database; }

    // Every row of an open query, one line per row, values joined by "|":
    // NULL for null, numbers without trailing zeros, dates as dd/MM/yyyy
    // (with hh:mm when the time is not midnight).
    static QString Rows(TQuery &query)
    {
        query.FetchAll();
        QStringList rows;
        for (int r = 0; r < query.FetchedCount(); ++r) {
            QStringList values;
            for (int c = 0; c < query.FieldCount(); ++c)
                values << Text(query.Value(r, c));
            rows << values.join(QLatin1Char('|'));
        }
        return rows.join(QLatin1Char('\n'));
    }

    static QString Columns(TQuery &query)
    {
        QStringList names;
        for (int c = 0; c < query.FieldCount(); ++c)
            names << query.Fields(c).FieldName();
        return names.join(QLatin1Char(','));
    }

    static QString Text(const QVariant &v)
    {
        if (v.isNull())
            return QStringLiteral("NULL");
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            return QString::number(d, 'g', 15);
        }
        if (v.typeId() == QMetaType::QDateTime) {
            const QDateTime t = v.toDateTime();
            return t.time() == QTime(0, 0) ? t.toString(QStringLiteral("dd/MM/yyyy"))
                                           : t.toString(QStringLiteral("dd/MM/yyyy hh:mm"));
        }
        return v.toString();
    }

private:
    QString Dir() const { return m_tmp.filePath(QStringLiteral("db")); }

    bool Connect()
    {
        RegisterOrvexDriver();
        m_database = std::make_unique<TDatabase>();
        m_database->SetDatabaseName(QStringLiteral("Data_Base"));
        m_database->SetQtDriver(QStringLiteral("QORVEX"));
        m_database->Params().SetText(QStringLiteral("SERVER NAME=%1\nUSER NAME=ORVEX").arg(Dir()));
        m_database->OnAfterConnect = [](TDatabase &db) {
            TQuery q;
            q.SetDatabaseName(db.DatabaseName());
            q.SQL().SetText(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY :senha"));
            q.ParamByName(QStringLiteral("senha")).SetAsString(RolePassword());
            q.ExecSQL();
            q.SQL().SetText(QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;"));
            q.ExecSQL();
            q.SQL().SetText(QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;"));
            q.ParamByName(QStringLiteral("empresa")).SetAsFloat(1);
            q.ExecSQL();
        };
        try {
            m_database->Open();
        } catch (const std::exception &e) {
            qWarning("log-in: %s", e.what());
            return false;
        }
        return true;
    }

    // Runs a script of Oracle statements (";" at the end of a line ends one).
    bool RunScript(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            qWarning("cannot read %s", qPrintable(path));
            return false;
        }
        orvex::tool::SqlScript script;
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        for (const QString &line : lines) {
            if (auto statement = script.addLine(line); statement && !Exec(*statement, path))
                return false;
        }
        if (auto statement = script.finish(); statement && !Exec(*statement, path))
            return false;
        return true;
    }

    bool Exec(const orvex::tool::ScriptStatement &statement, const QString &path)
    {
        QSqlQuery q(m_database->Connection());
        if (!q.exec(statement.text)) {
            qWarning("%s:%d: %s", qPrintable(path), statement.line, qPrintable(q.lastError().text()));
            return false;
        }
        return true;
    }

    QTemporaryDir m_tmp;
    std::unique_ptr<TDatabase> m_database;
};
