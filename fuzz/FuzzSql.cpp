// libFuzzer target: the Oracle-dialect front end of the embedded server.
// Every input is one statement text; it is tokenized, parsed and translated
// against a real catalogue (a database with the suite's tables; the owner's
// session with the role enabled, so that DDL is translated too), and the
// SQLite statements of the translation are prepared (never run). Errors in
// Oracle's terms are the expected answer to most inputs; a crash, a
// sanitizer report, a hang or an exception of another kind is a fault.
//
// With ORVEX_FUZZ_SPLIT=1 in the environment each input that is a query is
// also run, on a database of a few large tables, by a session that computes
// large grouped views in parts and by one that computes them whole: both
// must give the same rows in the same order, or the same error. A difference
// aborts (a finding). A statement that runs longer than a few seconds is
// cancelled in both and not compared.

#include "server/Connection.h"
#include "server/DeepStack.h"
#include "server/OrvexDriver.h"
#include "server/RawDatabase.h"
#include "server/SqlError.h"
#include "server/SqlParser.h"
#include "server/SqlTranslator.h"
#include "server/Storage.h"
#include "server/suite/SqliteConnection.h"
#include "server/suite/SuiteSchema.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>

namespace {

const QString Password = QStringLiteral("Fuzz-Papel-1");

struct Target
{
    QTemporaryDir tmp;
    std::unique_ptr<orvex::server::Connection> connection;

    Target()
    {
        const QString dir = tmp.filePath(QStringLiteral("db"));
        orvex::server::createDatabase(dir, Password);
        {
            orvex::suite::SqliteConnection db(dir, orvex::server::schemaNames());
            orvex::suite::SuiteSchema::createTables(db);
            orvex::suite::SuiteSchema::createIndexes(db);
        }
        connection = orvex::server::Connection::open(dir, QStringLiteral("fuzz"), true);
        connection->setRole(QString::fromLatin1(orvex::server::RoleName), Password);
    }
};

Target &target()
{
    static Target t;
    return t;
}

// The split comparison: one database, a session that splits (four readers)
// and one that does not.
struct SplitTarget
{
    QTemporaryDir tmp;
    QString dir = tmp.filePath(QStringLiteral("db"));
    QSqlDatabase parts;
    QSqlDatabase whole;

    SplitTarget()
    {
        orvex::server::createDatabase(dir, Password);
        {
            orvex::server::RawDatabase raw(dir);
            // The tables of the split tests: items in groups, boxes of odd
            // weights (some of no item), keys near the 64-bit limit.
            raw.exec("CREATE TABLE ITENS (ID NUMBER(10) NOT NULL PRIMARY KEY, GRUPO NUMBER(4), NOME VARCHAR2(20))");
            raw.exec("CREATE TABLE CAIXAS (ID NUMBER(12) NOT NULL PRIMARY KEY, ITEM NUMBER(10), PESO NUMBER(12,3), "
                     "DIA DATE)");
            raw.exec("CREATE INDEX IX_CAIXAS_ITEM ON CAIXAS (ITEM, PESO)");
            raw.exec("CREATE TABLE GRANDES (K NUMBER NOT NULL, D DATE, M NUMBER)");
            raw.exec("CREATE INDEX IX_GRANDES_K ON GRANDES (K)");
            raw.exec("BEGIN");
            raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
                     "INSERT INTO ITENS SELECT i, i % 7, 'item ' || i FROM n");
            raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30000) "
                     "INSERT INTO CAIXAS SELECT i, CASE WHEN i % 997 = 0 THEN NULL ELSE i % 12000 + 1 END, "
                     "round((i * 7919 % 100003) / 997.0, 3), datetime('2024-01-01', '+' || (i % 400) || ' days') FROM n");
            raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                     "INSERT INTO GRANDES SELECT 9223372036854775807 - i % 2001, "
                     "datetime('2024-01-01', '+' || (i % 300) || ' days'), i % 50 FROM n");
            raw.exec("COMMIT");
            raw.exec("ANALYZE");
        }
        RegisterOrvexDriver();
        parts = open(QStringLiteral("parts"), 4);
        whole = open(QStringLiteral("whole"), 1);
    }

    QSqlDatabase open(const QString &name, int readers) const
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), name);
        db.setDatabaseName(dir);
        db.setUserName(QStringLiteral("fuzz"));
        db.setConnectOptions(QStringLiteral("ORVEX_PARALLEL_READS=%1").arg(readers));
        if (!db.open())
            std::abort();
        QSqlQuery(db).exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(Password));
        return db;
    }
};

SplitTarget &splitTarget()
{
    static int argc = 1;
    static char name[] = "fuzz_sql";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static SplitTarget t;
    return t;
}

bool splitMode()
{
    static const bool on = qEnvironmentVariableIntValue("ORVEX_FUZZ_SPLIT") == 1;
    return on;
}

// Cancels the statement of a session when it runs longer than a limit.
class Watchdog
{
public:
    explicit Watchdog(orvex::server::Connection &c)
        : m_thread([this, &c] {
              std::unique_lock lock(m_mutex);
              if (!m_done.wait_for(lock, std::chrono::seconds(3), [this] { return m_finished; })) {
                  m_fired = true;
                  c.interrupt();
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
    }
    bool fired()
    {
        const std::lock_guard lock(m_mutex);
        return m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    bool m_fired = false;
    std::jthread m_thread; // last: starts once the members above exist
};

// The rows of a query as text (numbers to 15 digits), at most 2,000 of
// them, or its error's code; empty optional when it was cancelled.
std::optional<QString> rowsOf(const QSqlDatabase &db, const QString &sql)
{
    auto *connection = static_cast<orvex::server::OrvexDriver *>(db.driver())->connection();
    QString out;
    {
        Watchdog watchdog(*connection);
        QSqlQuery q(db);
        q.setForwardOnly(true);
        if (q.exec(sql)) {
            for (int n = 0; q.next(); ++n) {
                if (n == 2000) {
                    out += QStringLiteral("...\n");
                    break;
                }
                for (int i = 0; i < q.record().count(); ++i) {
                    const QVariant v = q.value(i);
                    out += v.isNull() ? QStringLiteral("NULL")
                           : v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15)
                                                              : v.toString();
                    out += QLatin1Char('|');
                }
                out += QLatin1Char('\n');
            }
        }
        if (q.lastError().isValid())
            out = QStringLiteral("ERROR ") + q.lastError().nativeErrorCode();
        if (watchdog.fired() || out == QLatin1String("ERROR ORA-01013"))
            return std::nullopt;
    }
    return out;
}

void compareSplit(const QString &text)
{
    const QString head = text.trimmed().left(8).toLower();
    if (!head.startsWith(QLatin1String("select")) && !head.startsWith(QLatin1Char('(')))
        return;
    SplitTarget &t = splitTarget();
    const std::optional<QString> whole = rowsOf(t.whole, text);
    const std::optional<QString> parts = rowsOf(t.parts, text);
    if (!whole || !parts || *whole == *parts)
        return;
    // Without ORDER BY the order of the rows is SQLite's choice (Oracle's
    // too): the same rows in another order are the same answer.
    if (!text.contains(QLatin1String("order by"), Qt::CaseInsensitive)) {
        QStringList a = whole->split(QLatin1Char('\n'));
        QStringList b = parts->split(QLatin1Char('\n'));
        if (a.contains(QLatin1String("...")) || b.contains(QLatin1String("...")))
            return; // only the first rows were read
        a.sort();
        b.sort();
        if (a == b)
            return;
    }
    std::fprintf(stderr, "split differs\n--- whole:\n%s\n--- in parts:\n%s\n", qPrintable(whole->left(4000)),
                 qPrintable(parts->left(4000)));
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    target();
    if (splitMode())
        splitTarget();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace orvex::server;
    Connection &connection = *target().connection;
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        Plan plan;
        runOnDeepStack([&] {
            SqlParser parser(text);
            const SqlStatementPtr statement = parser.parseStatement();
            SqlTranslator translator(connection, {});
            plan = translator.translate(*statement, text);
        });
        for (const QString &step : plan.steps) {
            sqlite3_stmt *st = nullptr;
            const QByteArray sql = step.toUtf8();
            sqlite3_prepare_v2(connection.db(), sql.constData(), int(sql.size()), &st, nullptr);
            sqlite3_finalize(st);
        }
    } catch (const SqlError &) {
        // an Oracle error: the statement is refused, as it should be
    }
    if (splitMode())
        compareSplit(text);
    return 0;
}
