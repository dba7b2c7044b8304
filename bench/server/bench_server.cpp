// Measures the QORVEX driver: the translation cache (the same statement run
// again, against a new text each time) and a streamed scan of a large table
// (time to the first row, rows per second). Prints figures, asserts nothing.
//   bench_server [ROWS]   (default 2000000)

#include "platform/core/CommandLine.h"
#include "server/Connection.h"
#include "server/OrvexDriver.h"
#include "server/RawDatabase.h"
#include "server/Storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Uses nvl, decode, to_char, the || operator, a join with dual, rownum and two named binds, :p and
// :n, so each run goes through the driver's translation.
const char *const Statement =
    "select t.n, nvl(t.t, 'x') || '-' || to_char(t.n) texto, decode(:p, 0, 'zero', 'outro') d "
    "from orvex_pcp.big t, dual d where t.n = :n and rownum = 1";

// Prepares the same text each time, so after the first run the translation can come from the
// cache. Returns the mean time of one prepare, exec and fetch in microseconds: 2000 runs in
// 40,000,000 ns give 20.0. The fixture numbers n from 1, so the run with n = 0 finds no row and
// its fetch returns false.
double runCached(QSqlDatabase &db, int times)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < times; ++i) {
        QSqlQuery q(db);
        q.prepare(QString::fromLatin1(Statement));
        q.bindValue(":p", 0.0);
        q.bindValue(":n", double(i));
        q.exec();
        q.next();
    }
    return double(timer.nsecsElapsed()) / times / 1000.0;
}

// Same binds and fetch as runCached, so the gap between the two figures is the cost of parsing and
// translating a new text.
double runUncached(QSqlDatabase &db, int times)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < times; ++i) {
        QSqlQuery q(db);
        // A comment makes each text new, so every run parses and translates.
        q.prepare(QString::fromLatin1(Statement) + QStringLiteral(" -- %1").arg(i));
        q.bindValue(":p", 0.0);
        q.bindValue(":n", double(i));
        q.exec();
        q.next();
    }
    return double(timer.nsecsElapsed()) / times / 1000.0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CommandLine commandLine(CommandLine::Language::English,
                            QStringLiteral("Times the embedded server: statements, fetching and scans over a "
                                           "table of ROWS rows."));
    commandLine.AddArgument(QStringLiteral("ROWS"), QStringLiteral("rows of the table (default 2000000)"),
                            QStringLiteral("[ROWS]"));
    if (const std::optional<int> status = commandLine.Parse())
        return *status;
    // ROWS is the first positional argument, defaulting to 2000000 and accepted from 1 to
    // 1,000,000,000.
    const std::optional<qint64> rowsGiven =
        commandLine.IntegerArgument(0, QStringLiteral("ROWS"), 2000000, 1, 1'000'000'000);
    if (!rowsGiven)
        return CommandLine::BadArguments;
    const qint64 rows = *rowsGiven;
    // The database lives in a temporary folder that QTemporaryDir removes when main returns.
    QTemporaryDir tmp;
    const QString dir = tmp.filePath(QStringLiteral("db"));
    orvex::server::createDatabase(dir, QStringLiteral("bench"));
    QElapsedTimer timer;
    timer.start();
    {
        orvex::server::RawDatabase raw(dir);
        raw.exec(QStringLiteral("CREATE TABLE orvex_pcp.big (n NUMBER PRIMARY KEY, t VARCHAR2(20), d DATE)"));
        // The recursive query yields n from 1 to rows, so each row gets a distinct key, the text
        // 'linha n' and the same date.
        raw.exec(QStringLiteral("INSERT INTO orvex_pcp.big WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < %1) "
                                "SELECT n, 'linha ' || n, '2024-01-01 00:00:00' FROM s")
                     .arg(rows));
    }
    std::printf("fixture: %lld rows written in %.1f s\n", static_cast<long long>(rows), timer.elapsed() / 1000.0);

    // Registration must come before addDatabase, which looks the driver up by the name QORVEX.
    RegisterOrvexDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"));
    db.setDatabaseName(dir);
    db.setUserName(QStringLiteral("bench"));
    if (!db.open()) {
        std::printf("cannot open: %s\n", qPrintable(db.lastError().text()));
        return 1;
    }
    QSqlQuery(db).exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY bench"));

    const int times = 2000;
    std::printf("statement with the translation cached: %.1f us per prepare+exec+fetch\n", runCached(db, times));
    std::printf("statement translated every time:       %.1f us per prepare+exec+fetch\n", runUncached(db, times));

    // The same query runs forward-only and then scrollable, so the two lines show what
    // setForwardOnly changes in time to the first row and in throughput.
    for (bool forwardOnly : {true, false}) {
        QSqlQuery q(db);
        q.setForwardOnly(forwardOnly);
        timer.restart();
        q.exec(QStringLiteral("select n, t, d from orvex_pcp.big"));
        q.next();
        // The time to the first row includes exec. The count starts at 1 for that row, which
        // exists because ROWS is at least 1.
        const double first = double(timer.nsecsElapsed()) / 1e6;
        qint64 count = 1;
        while (q.next())
            ++count;
        // The total covers exec and every fetch, and rows per second is count divided by it.
        const double all = double(timer.nsecsElapsed()) / 1e9;
        std::printf("%s scan: first row after %.2f ms; %lld rows in %.2f s (%.0f rows/s)\n",
                    forwardOnly ? "forward-only" : "scrollable  ", first, static_cast<long long>(count), all,
                    double(count) / all);
    }
    return 0;
}
