// Measures the direct workbook export on a large result: time and memory of
// writing N rows to an xlsx file with the same code the print form base runs
// (TXlsxWorkbook + TQuerySheet: worksheet "Relatório", one empty worksheet),
// and, for comparison, the xlsx writer fed without any query and the CSV
// export of the same rows. Prints, never asserts.
//
// The export reads the query through a forward-only copy, so memory stays
// flat; --read-first reads the caller's query to its end before exporting,
// which makes the export walk the query's own cached rows (the old way).
//
//   bench_export [--rows N] [--source sqlite|server|none] [--csv] [--read-first] [--out FILE]
//
//   sqlite  a SQLite file (number, text and date-as-text columns)   (default)
//   server  the embedded Oracle-dialect server (DATE columns give date cells)
//   none    rows made in memory straight into the writer (no query at all)

#include "platform/core/CommandLine.h"
#include "framework/TCsvExport.h"
#include "framework/TQuerySheet.h"
#include "platform/core/Formats.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/office/TXlsxWorkbook.h"
#include "platform/office/TXlsxWriter.h"
#include "server/OrvexDriver.h"
#include "server/RawDatabase.h"
#include "server/Storage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>

namespace {

double MiB(long kib) { return kib / 1024.0; }

// The second field of /proc/self/statm is the resident size in pages; times 4 gives KiB for 4 KiB
// pages. The result is -1 when the file cannot be opened or has fewer than two fields.
long ResidentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts.at(1).toLong() * 4 : -1;
}

// On Linux, ru_maxrss is in KiB and is the highest resident size the process has reached so far,
// so it never drops during a run.
long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Left-aligns the label in 44 columns so all the values line up.
void Line(const char *what, const QString &value)
{
    std::printf("%-44s %s\n", what, qPrintable(value));
}

// Six columns of the kind a report query returns.
void MakeSqlite(const QString &file, int rows)
{
    // The connection is named "make", apart from the "host" connection main later opens on the
    // same file.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("make"));
    db.setDatabaseName(file);
    db.open();
    QSqlQuery q(db);
    q.exec(QStringLiteral("create table ITEM (ID integer, CODIGO text, DESCRICAO text, PESO real, "
                          "CAIXAS integer, PRODUZIDO text)"));
    // A recursive common table expression counts n from 1 to rows, and one insert writes every
    // row; for n = 1 the row is 1, 'P1', a description, 0.125, 1 and a day/month date text.
    const bool ok = q.exec(QStringLiteral(
        "insert into ITEM with recursive c(n) as (select 1 union all select n + 1 from c where n < %1) "
        "select n, 'P' || (n % 5000), 'Produto de teste número ' || (n % 977), n * 0.125, n % 48, "
        "printf('%02d/%02d/2024', 1 + n % 28, 1 + n % 12) from c").arg(rows));
    // Only the insert is checked; if it fails, the program stops with the database's message.
    if (!ok)
        qFatal("%s", qPrintable(q.lastError().text()));
    // finish and close release the file before main opens it again.
    q.finish();
    db.close();
}

// Builds a new server database in dir and fills an ITEM table with the same values as the SQLite
// one, except that PRODUZIDO is a DATE with hour and minute.
void MakeServer(const QString &dir, int rows)
{
    // Registered here so that main can add a "QORVEX" connection once this returns.
    RegisterOrvexDriver();
    orvex::server::createDatabase(dir, QStringLiteral("Bench-Export-1"));
    orvex::server::RawDatabase raw(dir);
    raw.exec(QStringLiteral("CREATE TABLE ITEM (ID NUMBER, CODIGO VARCHAR2(10), DESCRICAO VARCHAR2(60), "
                            "PESO NUMBER, CAIXAS NUMBER, PRODUZIDO DATE)"));
    raw.exec(QStringLiteral(
        "INSERT INTO ITEM WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < %1) "
        "SELECT n, 'P' || (n % 5000), 'Produto de teste número ' || (n % 977), n * 0.125, n % 48, "
        "printf('2024-%02d-%02d %02d:%02d:00', 1 + n % 12, 1 + n % 28, n % 24, n % 60) FROM c").arg(rows));
}

// Feeds the same six columns straight into TXlsxWriter with no query, as a baseline for the writer
// by itself; row 0 is the header and data starts at row 1.
void WriteWithoutQuery(const QString &file, int rows)
{
    TXlsxWriter writer(file);
    const int sheet = writer.AddSheet(QStringLiteral("Relatório"));
    const QStringList header = {"ID", "CODIGO", "DESCRICAO", "PESO", "CAIXAS", "PRODUZIDO"};
    for (int c = 0; c < header.size(); ++c)
        writer.WriteString(sheet, 0, c, header.at(c));
    // The timer starts after the header, so the progress lines time only the data rows.
    QElapsedTimer t;
    t.start();
    for (int n = 1; n <= rows; ++n) {
        writer.WriteNumber(sheet, n, 0, n);
        writer.WriteString(sheet, n, 1, QStringLiteral("P%1").arg(n % 5000));
        writer.WriteString(sheet, n, 2, QStringLiteral("Produto de teste número %1").arg(n % 977));
        writer.WriteNumber(sheet, n, 3, n * 0.125);
        writer.WriteNumber(sheet, n, 4, n % 48);
        // The date cell is a day number: a fixed base, plus n % 366 days, plus n % 24 hours as a
        // fraction of a day. For n = 30 that is base + 30 + 6/24, which is 0.25 past day 30.
        writer.WriteDateTime(sheet, n, 5, 45292 + n % 366 + (n % 24) / 24.0, TXlsxWriter::FormatDateTime);
        // Every 200000 rows, a progress line shows the elapsed seconds and the resident memory so
        // far.
        if (n % 200000 == 0)
            std::printf("  %8d rows  %7.2f s  resident %7.1f MiB\n", n, t.elapsed() / 1000.0, MiB(ResidentKiB()));
    }
    // Adds an unnamed second sheet, like the empty worksheet of the print form base; Save then
    // writes the file.
    writer.AddSheet();
    writer.Save();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Resets the global format settings to a default-constructed FormatSettings before any value
    // is formatted.
    DefaultFormatSettings() = FormatSettings();
    CommandLine commandLine(CommandLine::Language::English,
                            QStringLiteral("Times the export of a query's rows to a workbook (or CSV)."));
    QCommandLineParser &parser = commandLine.Parser();
    parser.addOption({QStringLiteral("rows"), QStringLiteral("rows to export (default 1000000)"), QStringLiteral("N")});
    parser.addOption({QStringLiteral("source"),
                      QStringLiteral("where the rows come from: sqlite, server or none (default sqlite)"),
                      QStringLiteral("SOURCE")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("the file to write (default: a temporary one)"),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("csv"), QStringLiteral("write CSV instead of xlsx")});
    parser.addOption({QStringLiteral("read-first"), QStringLiteral("read every row before writing")});
    if (const std::optional<int> status = commandLine.Parse())
        return *status;
    // --rows must be between 1 and 100000000, so the int cast below cannot overflow.
    const std::optional<qint64> rowsGiven = commandLine.Integer(QStringLiteral("rows"), 1000000, 1, 100'000'000);
    if (!rowsGiven)
        return CommandLine::BadArguments;
    const int rows = int(*rowsGiven);
    // An unset --source means sqlite; any word other than the three is refused before any data is
    // made.
    const QString source = parser.isSet(QStringLiteral("source")) ? parser.value(QStringLiteral("source"))
                                                                  : QStringLiteral("sqlite");
    if (!QStringList{QStringLiteral("sqlite"), QStringLiteral("server"), QStringLiteral("none")}.contains(source))
        return commandLine.Refuse(QStringLiteral("--source takes sqlite, server or none"));
    QString out = parser.value(QStringLiteral("out"));
    const bool csv = parser.isSet(QStringLiteral("csv"));
    const bool readFirst = parser.isSet(QStringLiteral("read-first"));
    // tmp holds the databases, the CSV and the default output, and all of them are deleted when
    // main returns; a workbook meant to be kept needs --out.
    QTemporaryDir tmp;
    if (out.isEmpty())
        out = tmp.filePath(QStringLiteral("bench.xlsx"));

    Line("rows", QString::number(rows));
    Line("source", source);
    QElapsedTimer t;
    if (source == QLatin1String("none")) {
        Line("resident before", QStringLiteral("%1 MiB").arg(MiB(ResidentKiB()), 0, 'f', 1));
        t.start();
        WriteWithoutQuery(out, rows);
        Line("write + save", QStringLiteral("%1 s").arg(t.elapsed() / 1000.0, 0, 'f', 2));
    } else {
        // This timer covers building the data and opening the host connection.
        t.start();
        QSqlDatabase host;
        if (source == QLatin1String("server")) {
            MakeServer(tmp.filePath(QStringLiteral("db")), rows);
            host = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), QStringLiteral("host"));
            host.setDatabaseName(tmp.filePath(QStringLiteral("db")));
        } else {
            MakeSqlite(tmp.filePath(QStringLiteral("bench.db")), rows);
            host = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("host"));
            host.setDatabaseName(tmp.filePath(QStringLiteral("bench.db")));
        }
        if (!host.open())
            qFatal("%s", qPrintable(host.lastError().text()));
        Line("make the data", QStringLiteral("%1 s").arg(t.elapsed() / 1000.0, 0, 'f', 2));
        // TDatabase wraps the driver of the open host connection; the TQuery below reaches it
        // through the name "Data_Base".
        TDatabase db;
        db.SetDatabaseName(QStringLiteral("Data_Base"));
        db.SetHandle(host.driver());
        {
            // q lives only in this block, so the last resident figure is taken after the query is
            // gone.
            TQuery q;
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            q.SQL().Add(QStringLiteral("select ID, CODIGO, DESCRICAO, PESO, CAIXAS, PRODUZIDO from ITEM"));
            Line("resident before", QStringLiteral("%1 MiB").arg(MiB(ResidentKiB()), 0, 'f', 1));
            t.restart();
            // Opening, any --read-first pass, the export and the save all share one timer, so the
            // xlsx figure includes them all.
            q.Open();
            if (readFirst) {
                q.FetchAll();
                Line("read the query to its end", QStringLiteral("%1 s, resident %2 MiB")
                                                      .arg(t.elapsed() / 1000.0, 0, 'f', 2)
                                                      .arg(MiB(ResidentKiB()), 0, 'f', 1));
            }
            TXlsxWorkbook xls;
            xls.SetFileName(out);
            xls.AppendSheet();
            xls.SetSheetName(0, QStringLiteral("Relatório"));
            // Save calls the lambda with the writer and the index of the sheet to fill; WriteTyped
            // writes every field of q.
            xls.Save([&](TXlsxWriter &writer, int sheet) {
                TQuerySheet::WriteTyped(q, TQuerySheet::AllFields(q), writer, sheet);
            });
            Line("open + walk + write + save (xlsx)", QStringLiteral("%1 s").arg(t.elapsed() / 1000.0, 0, 'f', 2));
            // This shows how many rows the query itself holds after the export; with --read-first,
            // that is every row.
            Line("rows held by the query afterwards", QString::number(q.FetchedCount()));
            Line("resident after (query still open)", QStringLiteral("%1 MiB").arg(MiB(ResidentKiB()), 0, 'f', 1));
            if (csv) {
                if (readFirst)
                    q.First(); // the workbook export left it at its end
                t.restart();
                // The JSON list gives each field and its CSV column heading; the CSV always goes
                // to the temporary folder, never to --out.
                TCsvExport::Write(&q, tmp.filePath(QStringLiteral("bench.csv")),
                                  QStringLiteral(R"J([{"campo":"ID","descricao":"Id"},{"campo":"CODIGO","descricao":"Código"},
                                     {"campo":"DESCRICAO","descricao":"Descrição"},{"campo":"PESO","descricao":"Peso"},
                                     {"campo":"CAIXAS","descricao":"Caixas"},{"campo":"PRODUZIDO","descricao":"Produção"}])J"));
                Line(readFirst ? "csv from the cached rows" : "csv from a forward-only copy", QStringLiteral("%1 s, %2 MiB")
                                                     .arg(t.elapsed() / 1000.0, 0, 'f', 2)
                                                     .arg(QFileInfo(tmp.filePath(QStringLiteral("bench.csv"))).size() / 1048576.0, 0, 'f', 1));
            }
        }
        Line("resident after closing the query", QStringLiteral("%1 MiB").arg(MiB(ResidentKiB()), 0, 'f', 1));
    }
    Line("file size", QStringLiteral("%1 MiB").arg(QFileInfo(out).size() / 1048576.0, 0, 'f', 1));
    // The peak covers the whole process, including making the data.
    Line("peak resident", QStringLiteral("%1 MiB").arg(MiB(PeakKiB()), 0, 'f', 1));
    return 0;
}
