// libFuzzer target: the Oracle-dialect front end of the embedded server.
// Every input is one statement text; it is tokenized, parsed and translated
// against a real catalogue (a database with the suite's tables; the owner's
// session with the role enabled, so that DDL is translated too), and the
// SQLite statements of the translation are prepared (never run). Errors in Oracle's terms are the expected answer to most inputs; a
// crash, a sanitizer report, a hang or an exception of another kind is a
// fault.

#include "server/Connection.h"
#include "server/SqlError.h"
#include "server/SqlParser.h"
#include "server/SqlTranslator.h"
#include "server/Storage.h"
#include "server/suite/SqliteConnection.h"
#include "server/suite/SuiteSchema.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdint>
#include <memory>
#include <sqlite3.h>

namespace {

struct Target
{
    QTemporaryDir tmp;
    std::unique_ptr<orvex::server::Connection> connection;

    Target()
    {
        const QString dir = tmp.filePath(QStringLiteral("db"));
        const QString password = QStringLiteral("Fuzz-Papel-1");
        orvex::server::createDatabase(dir, password);
        {
            orvex::suite::SqliteConnection db(dir, orvex::server::schemaNames());
            orvex::suite::SuiteSchema::createTables(db);
            orvex::suite::SuiteSchema::createIndexes(db);
        }
        connection = orvex::server::Connection::open(dir, QStringLiteral("fuzz"), true);
        connection->setRole(QString::fromLatin1(orvex::server::RoleName), password);
    }
};

Target &target()
{
    static Target t;
    return t;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace orvex::server;
    Connection &connection = *target().connection;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        SqlParser parser(text);
        const SqlStatementPtr statement = parser.parseStatement();
        SqlTranslator translator(connection, {});
        const Plan plan = translator.translate(*statement, text);
        for (const QString &step : plan.steps) {
            sqlite3_stmt *st = nullptr;
            const QByteArray sql = step.toUtf8();
            sqlite3_prepare_v2(connection.db(), sql.constData(), int(sql.size()), &st, nullptr);
            sqlite3_finalize(st);
        }
    } catch (const SqlError &) {
        // an Oracle error: the statement is refused, as it should be
    }
    return 0;
}
