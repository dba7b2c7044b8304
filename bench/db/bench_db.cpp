// Measures the access layer on an in-memory SQLite connection: opening a
// million-row result, reading it row by row, a grid's first screens, the
// memory the row cache takes, and statement parsing; then opening and walking
// a table of the same size through the embedded server (QORVEX). Prints,
// never asserts.
//   bench_db [rows]

#include "platform/core/CommandLine.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/db/TQueryModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

#include "server/OrvexDriver.h"
#include "server/RawDatabase.h"
#include "server/Storage.h"

namespace {

// Resident memory of this process in KiB: the second field of /proc/self/statm counts resident
// pages, and the 4 takes pages of 4 KiB. Returns -1 when the file cannot be opened or holds fewer
// than two fields.
long ResidentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toLong() * 4 : -1;
}

// A result of n rows made with a recursive common table expression: c yields n = 1, 2, … up to the
// count, and columns are expressions over n. Rows(3, "n") gives the three rows 1, 2 and 3.
QString Rows(int n, const char *columns)
{
    return QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c "
                          "where n < %1) select %2 from c").arg(n).arg(QLatin1String(columns));
}

// One aligned line per measure: the title padded to 46 characters, the time in ms with two
// decimals, then the free text.
void Report(const char *what, double ms, const QString &extra = QString())
{
    std::printf("%-46s %10.2f ms  %s\n", what, ms, qPrintable(extra));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CommandLine commandLine(CommandLine::Language::English,
                            QStringLiteral("Times the database layer (TQuery, its grid model) over an "
                                           "in-memory SQLite result of ROWS rows."));
    commandLine.AddArgument(QStringLiteral("ROWS"), QStringLiteral("rows in the result (default 1000000)"),
                            QStringLiteral("[ROWS]"));
    if (const std::optional<int> status = commandLine.Parse())
        return *status;
    const std::optional<qint64> rowsGiven =
        commandLine.IntegerArgument(0, QStringLiteral("ROWS"), 1000000, 1, 100'000'000);
    if (!rowsGiven)
        return CommandLine::BadArguments;
    const int rows = int(*rowsGiven);

    // The host connection is an in-memory SQLite database under its own connection name, so no
    // files are touched. Its driver is handed to the TDatabase called Data_Base, which is the name
    // the TQuery objects below use.
    QSqlDatabase host = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("host"));
    host.setDatabaseName(QStringLiteral(":memory:"));
    host.open();
    TDatabase db;
    db.SetDatabaseName(QStringLiteral("Data_Base"));
    db.SetHandle(host.driver());

    // Four columns per row: ID, NOME, PESO (n * 1.5) and a fixed DATA text. Fields(2), read in the
    // walks, is PESO.
    const char *wide = "n as ID, 'Produto ' || n as NOME, n * 1.5 as PESO, "
                       "'2024-05-01 10:00:00' as DATA";
    QElapsedTimer t;

    {
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(Rows(rows, wide));
        t.start();
        q.Open();
        Report("Open (first row read)", t.nsecsElapsed() / 1e6,
               QStringLiteral("%1 rows in the result").arg(rows));

        {
            t.start();
            // The model is built in its own block, so it is destroyed before the walk is timed.
            // Only one fetchMore is timed, which is the first batch a grid would show.
            TQueryModel model(&q);
            model.fetchMore(QModelIndex());
            Report("Grid model, first batch", t.nsecsElapsed() / 1e6,
                   QStringLiteral("%1 rows").arg(model.rowCount()));
        }

        // Memory is sampled before and after the walk, and the difference in MiB is reported as
        // the growth of the row cache.
        const long before = ResidentKiB();
        t.start();
        double sum = 0;
        while (!q.Eof()) {
            sum += q.Fields(2).AsFloat();
            q.Next();
        }
        const double ms = t.nsecsElapsed() / 1e6;
        // Rows per second is rows divided by seconds. For example, 1,000,000 rows walked in 500 ms
        // gives 2,000,000 rows/s.
        Report("Walk with Next + AsFloat (cached)", ms,
               QStringLiteral("%1 rows/s, cache +%2 MiB")
                   .arg(qRound64(rows / (ms / 1000.0)))
                   .arg((ResidentKiB() - before) / 1024));
        t.start();
        // Jumping to the middle and back to the first row is timed together, over rows the walk
        // has already read.
        q.SetRecNo(rows / 2);
        q.First();
        Report("SetRecNo(middle) + First over the cache", t.nsecsElapsed() / 1e6);
        Q_UNUSED(sum);
    }

    {
        // The same walk with plain Qt, for comparison.
        QSqlQuery q(host);
        // Forward-only lets Qt drop each row once it has been read. This gives a baseline without
        // a cache to set against the TQuery walk.
        q.setForwardOnly(true);
        t.start();
        q.exec(Rows(rows, wide));
        double sum = 0;
        while (q.next())
            sum += q.value(2).toDouble();
        const double ms = t.nsecsElapsed() / 1e6;
        Report("Plain forward-only QSqlQuery walk", ms,
               QStringLiteral("%1 rows/s").arg(qRound64(rows / (ms / 1000.0))));
        Q_UNUSED(sum);
    }

    {
        const QString sql = QStringLiteral(
            "select p.codigo_produto, p.descricao, sum(c.peso_liquido) peso, count(*) caixas\n"
            "  from caixa c, produto p /* Clausula WHERE */\n"
            " where c.codigo_empresa = :empresa and c.id_tabela_pcp = :op\n"
            "   and (:produto = '0' or p.codigo_produto = :produto)\n"
            "   and c.data_producao >= to_date(:data, 'dd/mm/yyyy hh24:mi')\n"
            " group by p.codigo_produto, p.descricao -- totals\n"
            " order by 1");
        // The statement is parsed 100,000 times. The total time divided by n and multiplied by
        // 1000 is the cost of a thousand parses: 2,000 ms in all gives 20 ms. count / n is the
        // occurrences found in one parse.
        const int n = 100000;
        t.start();
        int count = 0;
        for (int i = 0; i < n; ++i)
            count += int(SqlStatement(sql).Occurrences().size());
        Report("Parse a 7-line statement, 5 parameters (x1000)", t.nsecsElapsed() / 1e6 / n * 1000,
               QStringLiteral("%1 occurrences each").arg(count / n));
    }
    {
        // The embedded server: a table of the same size, opened and walked.
        RegisterOrvexDriver();
        // The temporary folder and the database inside it are deleted when this block ends.
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        orvex::server::createDatabase(dir, QStringLiteral("bench"));
        {
            // The RawDatabase is in its own block, so it is destroyed after the table is filled
            // and before the QORVEX connection opens the same folder.
            orvex::server::RawDatabase raw(dir);
            raw.exec(QStringLiteral("CREATE TABLE MUITOS (N NUMBER, NOME VARCHAR2(40))"));
            raw.exec(QStringLiteral("INSERT INTO MUITOS WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL "
                                    "SELECT n + 1 FROM c WHERE n < %1) SELECT n, 'Produto ' || n FROM c")
                         .arg(rows));
        }
        QSqlDatabase orvex = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), QStringLiteral("orvex"));
        orvex.setDatabaseName(dir);
        orvex.setUserName(QStringLiteral("bench"));
        orvex.open();
        // The same TDatabase now runs on the QORVEX driver, so the query named Data_Base goes to
        // the embedded server.
        db.SetHandle(orvex.driver());
        TQuery q;
        q.SetDatabaseName(QStringLiteral("Data_Base"));
        q.SQL().SetText(QStringLiteral("select N, NOME from MUITOS where N > :desde"));
        // N starts at 1, so :desde = 0 keeps every row. The walk therefore covers the same row
        // count as the SQLite measures.
        q.ParamByName(QStringLiteral("desde")).SetAsFloat(0);
        t.start();
        q.Open();
        Report("QORVEX: Open (first row read)", t.nsecsElapsed() / 1e6,
               QStringLiteral("%1 rows in the result").arg(rows));
        t.start();
        double sum = 0;
        while (!q.Eof()) {
            sum += q.Fields(0).AsFloat();
            q.Next();
        }
        const double ms = t.nsecsElapsed() / 1e6;
        Report("QORVEX: walk with Next + AsFloat", ms,
               QStringLiteral("%1 rows/s").arg(qRound64(rows / (ms / 1000.0))));
        Q_UNUSED(sum);
        // The handle is cleared and the query closed before the QORVEX connection is closed.
        db.SetHandle(nullptr);
        q.Close();
        orvex.close();
    }
    return 0;
}
