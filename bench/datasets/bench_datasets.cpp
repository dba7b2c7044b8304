// Measures the traceability report's data sets on a demo plant, opened the
// way a report run opens them, and prints SQLite's query plan of every
// statement. Prints, never asserts.
//   bench_datasets DIR [--boxes N] [--repeat R] [--no-plans] [--only TEXT] [--sql]
// --only runs the measures whose title holds TEXT; --sql prints each
// statement as SQLite runs it above its plan.
// DIR is a demo database; when it does not exist it is built first with N
// boxes (default 2000000). Keep it out of the source tree (/work/tmp or the
// build folder). The role password comes from ORVEX_ROLE_PASSWORD (a
// throw-away one is used when it is not set; it must be the one the
// database was built with).

#include "bench/BenchDemo.h"
#include "bench/BenchSession.h"
#include "platform/core/CommandLine.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "reports/traceability/RastreabilidadeSql.h"
#include "reports/traceability/TRastreabilidadeDataSets.h"
#include "server/Connection.h"
#include "server/OrvexDriver.h"
#include "server/RawDatabase.h"
#include "server/Storage.h"
#include "server/demo/DemoShowcase.h"
#include "server/demo/SuiteDatabase.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <vector>

namespace {

namespace showcase = orvex::demo::showcase;
using orvex::server::SqlType;

QString g_password;

// Statements run (queries opened) since the last reset.
int g_opens = 0;

void CountOpens(TRastreabilidadeDataSets &dataSets)
{
    for (TQuery *q : dataSets.findChildren<TQuery *>())
        QObject::connect(q, &TQuery::AfterOpen, [] { ++g_opens; });
}

// What one measured trace did.
struct Trace
{
    int statements = 0;
    int rows = 0;
};

// Reads every row, as the report engine does while it lays the group out.
int ReadAll(TQuery *q)
{
    return q->RecordCount();
}

// The summaries of one process group, then, per origin-order group of
// Q_ResumoSobras, the level-2 summaries bound from the group's last row.
int OpenSummariesOfGroup(TRastreabilidadeDataSets &ds, bool levelTwo)
{
    ds.AbreResumosDoRelatorio();
    int rows = ReadAll(ds.Q_ResumoAbate()) + ReadAll(ds.Q_ResumoOrdemRecebimento()) + ReadAll(ds.Q_ResumoSobras());
    if (!levelTwo)
        return rows;
    TQuery &origem = *ds.Q_ResumoSobras();
    const int count = origem.RecordCount();
    for (int r = 1; r <= count; ++r) {
        origem.SetRecNo(r);
        const bool lastOfGroup = r == count || [&] {
            const QVariant here = origem.FieldByName("QUEBRA_OP").AsVariant();
            origem.SetRecNo(r + 1);
            const QVariant next = origem.FieldByName("QUEBRA_OP").AsVariant();
            origem.SetRecNo(r);
            return here != next;
        }();
        if (!lastOfGroup)
            continue;
        ds.AbreResumosNivel2DaOrigem();
        rows += ReadAll(ds.Q_ResumoAbateNivel2()) + ReadAll(ds.Q_ResumoOrdemRecebimentoNivel2())
                + ReadAll(ds.Q_ResumoSobrasNivel2());
    }
    return rows;
}

// A run as the report makes it: copy the level-2 statements, bind and open
// the main rows, in label mode the status, and at the end of every process
// group the summaries (and in label mode the history).
Trace Run(TRastreabilidadeDataSets &ds, double order, const QDateTime &date, const QString &label,
          const QString &product, bool summaries, bool levelTwo)
{
    g_opens = 0;
    Trace t;
    ds.CopiaResumosParaNivel2();
    ds.ParametrizaRelatorio(showcase::kCompany, order, date, label, product);
    TQuery &main = *ds.Q_Relatorio();
    main.Open();
    const int count = ReadAll(&main);
    t.rows += count;
    if (!label.isEmpty())
        ds.AbreStatus(label);
    if (summaries) {
        for (int r = 1; r <= count; ++r) {
            main.SetRecNo(r);
            const QVariant op = main.FieldByName("ID_TABELA_PCP").AsVariant();
            const QVariant proc = main.FieldByName("ID_PROCESSO").AsVariant();
            bool lastOfGroup = r == count;
            if (!lastOfGroup) {
                main.SetRecNo(r + 1);
                lastOfGroup = main.FieldByName("ID_TABELA_PCP").AsVariant() != op
                              || main.FieldByName("ID_PROCESSO").AsVariant() != proc;
                main.SetRecNo(r);
            }
            if (!lastOfGroup)
                continue;
            t.rows += OpenSummariesOfGroup(ds, levelTwo);
            if (!label.isEmpty()) {
                ds.AbreMovimentoEtiqueta(label);
                t.rows += ReadAll(ds.Q_MovimentoEtiqueta());
            }
        }
    }
    t.statements = g_opens;
    return t;
}


// Only the measures whose title contains this text run (--only).
QString g_only;

// Processor time of this process (user + system), in ms.
double ProcessorMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3
           + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// Runs a trace a few times; prints the first (cold) time and the best of
// the others, and the median processor time of the others (on a shared
// machine the wall time mostly measures the others' load).
void Measure(const char *title, int repeat, const std::function<Trace()> &trace)
{
    if (!g_only.isEmpty() && !QString::fromUtf8(title).contains(g_only))
        return;
    std::vector<double> times, cpu;
    Trace t;
    for (int i = 0; i < std::max(2, repeat); ++i) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = ProcessorMs();
        t = trace();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (i > 0)
            cpu.push_back(ProcessorMs() - cpuStart);
    }
    const double first = times.front();
    std::sort(times.begin() + 1, times.end());
    std::sort(cpu.begin(), cpu.end());
    std::printf("%-58s first %8.1f ms, then best %8.1f ms, median %8.1f ms (processor %8.1f ms); %4d statements, "
                "%6d rows\n",
                title, first, times[1], times[1 + (times.size() - 1) / 2], cpu[(cpu.size() - 1) / 2], t.statements,
                t.rows);
}

// SQLite's plan of a statement as the driver translates it for the given
// parameter types. A full scan of one of the large tables is marked; the
// plan names tables by their alias, so the aliases are read from the
// translated text first.
// The plans show the statements as SQLite runs them too (--sql).
bool g_printSql = false;

void PrintPlan(orvex::server::Connection &c, const char *name, const QString &text,
               const QHash<QString, SqlType> &types)
{
    static const QStringList large = {"LOTE_ENTRADA", "PESAGEM_DESOSSA", "ITEM_TABELA_PCP", "REGISTRO_ABATE",
                                      "HISTORICO_ANOMALIA_QUARTOS", "HIST_BLOQUEIO_LOTE_ENTRADA",
                                      "ITEM_PEDIDO_LOTE", "ORDEM_PRODUCAO", "TABELA_PCP", "LOTE_ENTRADA_ESTORNO"};
    static const QRegularExpression tableAlias(QStringLiteral(R"re("(\w+)"\."(\w+)" AS "(\w+)")re"));
    std::printf("\n-- plan of %s\n", name);
    try {
        const auto parsed = c.parse(text);
        const auto plan = c.plan(text, *parsed, types);
        for (const QString &step : plan->steps) {
            if (g_printSql)
                std::printf("%s\n", qPrintable(step));
            QHash<QString, QString> tables; // alias -> table
            for (auto m = tableAlias.globalMatch(step); m.hasNext();) {
                const auto match = m.next();
                tables.insert(match.captured(3).toUpper(), match.captured(2).toUpper());
            }
            sqlite3_stmt *st = nullptr;
            const QByteArray sql = ("EXPLAIN QUERY PLAN " + step).toUtf8();
            if (sqlite3_prepare_v2(c.db(), sql.constData(), int(sql.size()), &st, nullptr) != SQLITE_OK) {
                std::printf("   cannot explain: %s\n", sqlite3_errmsg(c.db()));
                sqlite3_finalize(st);
                continue;
            }
            QHash<int, int> depth;
            while (sqlite3_step(st) == SQLITE_ROW) {
                const int id = sqlite3_column_int(st, 0);
                const int parent = sqlite3_column_int(st, 1);
                const QString detail = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
                depth[id] = depth.value(parent, 0) + 1;
                const QString table = detail.startsWith(QLatin1String("SCAN "))
                                          ? tables.value(detail.section(' ', 1, 1).toUpper())
                                          : QString();
                const bool fullScan = large.contains(table);
                std::printf("   %s%s%s\n", QByteArray(depth[id] * 2, ' ').constData(), qPrintable(detail),
                            fullScan ? qPrintable(QStringLiteral("   <== full scan of %1").arg(table)) : "");
            }
            sqlite3_finalize(st);
        }
    } catch (const std::exception &e) {
        std::printf("   cannot translate: %s\n", e.what());
    }
}

void PrintPlans(const QString &dir)
{
    std::unique_ptr<orvex::server::Connection> c;
    try {
        c = orvex::server::Connection::open(dir, QStringLiteral("ORVEX"));
        c->setRole(QStringLiteral("ORVEX_USER"), g_password);
    } catch (const std::exception &e) {
        std::printf("plans: cannot open the database: %s\n", e.what());
        return;
    }
    const QHash<QString, SqlType> summary = {{"ID_TABELA_PCP", SqlType::Number}, {"ID_PROCESSO", SqlType::Number}};
    const QHash<QString, SqlType> label = {{"NUMERO_CAIXA", SqlType::Text}};
    QHash<QString, SqlType> main = {{"CODIGO_EMPRESA", SqlType::Number}, {"ID_TABELA_PCP", SqlType::Number},
                                    {"DATA_PRODUCAO", SqlType::Text}, {"NUMERO_ETIQUETA", SqlType::Text},
                                    {"CODIGO_PRODUTO", SqlType::Text}};
    PrintPlan(*c, "Q_Empresa", RastreabilidadeSql::Empresa(), {});
    // The main statement in the form each way of tracing sends it.
    using RastreabilidadeSql::Filtro;
    PrintPlan(*c, "Q_Relatorio (whole company)",
              RastreabilidadeSql::Relatorio(Filtro::SemValor, Filtro::SemValor, Filtro::SemValor, Filtro::SemValor), main);
    PrintPlan(*c, "Q_Relatorio (an order)",
              RastreabilidadeSql::Relatorio(Filtro::ComValor, Filtro::SemValor, Filtro::SemValor, Filtro::SemValor), main);
    main["DATA_PRODUCAO"] = SqlType::Date;
    PrintPlan(*c, "Q_Relatorio (a date)",
              RastreabilidadeSql::Relatorio(Filtro::SemValor, Filtro::SemValor, Filtro::ComValor, Filtro::SemValor), main);
    PrintPlan(*c, "Q_Relatorio (a product and a date)",
              RastreabilidadeSql::Relatorio(Filtro::SemValor, Filtro::ComValor, Filtro::ComValor, Filtro::SemValor), main);
    PrintPlan(*c, "Q_ResumoAbate", RastreabilidadeSql::ResumoAbate(), summary);
    PrintPlan(*c, "Q_ResumoOrdemRecebimento", RastreabilidadeSql::ResumoOrdemRecebimento(), summary);
    PrintPlan(*c, "Q_ResumoSobras", RastreabilidadeSql::ResumoSobras(), summary);
    PrintPlan(*c, "Q_MovimentoEtiqueta", RastreabilidadeSql::MovimentoEtiqueta(), label);
    PrintPlan(*c, "Q_Status", RastreabilidadeSql::Status(), label);
}

std::unique_ptr<TDatabase> Connect(const QString &dir)
{
    return bench::ConnectDemo(dir, g_password, showcase::kCompany);
}

// Keys of the bulk: orders of company 1 spread over the plant, labels of
// company 1, and a product with its busiest production day.
struct BulkKeys
{
    QList<double> orders;
    QStringList labels;
    QString product;
    QDateTime productDate;
    qint64 orderBoxes = 0;
};

BulkKeys FindBulkKeys(const QString &dir)
{
    BulkKeys k;
    orvex::server::RawDatabase raw(dir);
    const qint64 orders = raw.scalar("SELECT count(*) FROM orvex_pcp.tabela_pcp WHERE codigo_empresa = 1 "
                                     "AND id_tabela_pcp >= 2001").toLongLong();
    for (int i = 1; i <= 5; ++i) {
        k.orders << raw.scalar(QStringLiteral("SELECT id_tabela_pcp FROM orvex_pcp.tabela_pcp WHERE codigo_empresa = 1 "
                                              "AND id_tabela_pcp >= 2001 ORDER BY id_tabela_pcp LIMIT 1 OFFSET %1")
                                   .arg(orders * i / 6))
                        .toDouble();
    }
    for (double o : k.orders) {
        k.orderBoxes += raw.scalar(QStringLiteral("SELECT count(*) FROM orvex_pcp.lote_entrada le JOIN "
                                                  "orvex_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = "
                                                  "le.id_item_tabela_pcp WHERE it.id_tabela_pcp = %1")
                                       .arg(o))
                            .toLongLong();
    }
    const qint64 maxId = raw.scalar("SELECT max(id_lote_entrada) FROM orvex_pcp.lote_entrada").toLongLong();
    for (int i = 1; i <= 20; ++i) {
        const QVariant v = raw.scalar(QStringLiteral("SELECT numero_caixa FROM orvex_pcp.lote_entrada WHERE "
                                                     "id_lote_entrada >= %1 AND numero_caixa LIKE '1%' "
                                                     "AND id_item_tabela_pcp IS NOT NULL LIMIT 1")
                                          .arg(maxId * i / 21));
        if (!v.isNull())
            k.labels << v.toString();
    }
    // The product made most often by company 1, on the day it was made most.
    const QVariant seq = raw.scalar(
        "SELECT it.sequencial_produto FROM orvex_pcp.item_tabela_pcp it JOIN orvex_pcp.tabela_pcp t "
        "ON t.id_tabela_pcp = it.id_tabela_pcp WHERE t.codigo_empresa = 1 GROUP BY it.sequencial_produto "
        "ORDER BY count(*) DESC LIMIT 1");
    k.product = raw.scalar(QStringLiteral("SELECT codigo_produto FROM orvex_ven.produto WHERE sequencial_produto = %1")
                               .arg(seq.toLongLong()))
                    .toString();
    const QString day = raw.scalar(QStringLiteral("SELECT le.data_producao FROM orvex_pcp.lote_entrada le "
                                                  "JOIN orvex_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = "
                                                  "le.id_item_tabela_pcp JOIN orvex_pcp.tabela_pcp t ON "
                                                  "t.id_tabela_pcp = it.id_tabela_pcp WHERE it.sequencial_produto = %1 "
                                                  "AND t.codigo_empresa = 1 "
                                                  "GROUP BY le.data_producao ORDER BY count(*) DESC LIMIT 1")
                                           .arg(seq.toLongLong()))
                            .toString();
    k.productDate = QDateTime::fromString(day, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return k;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine commandLine(CommandLine::Language::English,
                            QStringLiteral("Times the traceability data sets on a demo database "
                                           "(built in DIR first when DIR holds none)."));
    commandLine.AddArgument(QStringLiteral("DIR"), QStringLiteral("the demo database's folder"));
    QCommandLineParser &parser = commandLine.Parser();
    parser.addOption({QStringLiteral("boxes"), QStringLiteral("boxes of a demo built here (default 2000000)"),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("repeat"), QStringLiteral("runs of each measure (default 5)"), QStringLiteral("R")});
    parser.addOption({QStringLiteral("no-plans"), QStringLiteral("leave SQLite's query plans out")});
    parser.addOption({QStringLiteral("only"), QStringLiteral("only the measures whose names hold TEXT"),
                      QStringLiteral("TEXT")});
    parser.addOption({QStringLiteral("sql"), QStringLiteral("print the statements")});
    if (const std::optional<int> status = commandLine.Parse())
        return *status;
    if (parser.positionalArguments().isEmpty())
        return commandLine.Refuse(QStringLiteral("the database folder DIR is missing"));
    const QString dir = parser.positionalArguments().first();
    const std::optional<qint64> boxesGiven = commandLine.Integer(QStringLiteral("boxes"), 2'000'000, 1, 100'000'000);
    const std::optional<qint64> repeatGiven = commandLine.Integer(QStringLiteral("repeat"), 5, 1, 1000);
    if (!boxesGiven || !repeatGiven)
        return CommandLine::BadArguments;
    const qint64 boxes = *boxesGiven;
    const int repeat = int(*repeatGiven);
    const bool plans = !parser.isSet(QStringLiteral("no-plans"));
    g_only = parser.value(QStringLiteral("only"));
    g_printSql = parser.isSet(QStringLiteral("sql"));
    g_password = bench::RolePassword();

    try {
        bench::EnsureDemo(dir, boxes, g_password);
        const BulkKeys keys = FindBulkKeys(dir);
        const qint64 allBoxes =
            orvex::server::RawDatabase(dir).scalar("SELECT count(*) FROM orvex_pcp.lote_entrada").toLongLong();
        std::printf("database %s: %lld box entries\n\n", qPrintable(dir), allBoxes);

        auto db = Connect(dir);
        TRastreabilidadeDataSets ds;
        CountOpens(ds);
        const QDateTime noDate;
        const QString rich = QString::fromLatin1(showcase::kRichLabel);

        Measure("label trace, rich label (main, status, summaries, history)", repeat,
                [&] { return Run(ds, 0, noDate, rich, QString(), true, false); });
        Measure("  the same with the level-2 summaries", repeat,
                [&] { return Run(ds, 0, noDate, rich, QString(), true, true); });
        Measure(qPrintable(QStringLiteral("label trace, %1 bulk labels with level 2, all").arg(keys.labels.size())), repeat, [&] {
            Trace sum;
            for (const QString &l : keys.labels) {
                const Trace t = Run(ds, 0, noDate, l, QString(), true, true);
                sum.statements += t.statements;
                sum.rows += t.rows;
            }
            return sum;
        });
        Measure("order trace, showcase order 1001 (with level 2)", repeat,
                [&] { return Run(ds, showcase::kOrder, noDate, QString(), QString(), true, true); });
        Measure(qPrintable(QStringLiteral("order trace, 5 bulk orders (%1 boxes), all").arg(keys.orderBoxes)), repeat,
                [&] {
                    Trace sum;
                    for (double o : keys.orders) {
                        const Trace t = Run(ds, o, noDate, QString(), QString(), true, true);
                        sum.statements += t.statements;
                        sum.rows += t.rows;
                    }
                    return sum;
                });
        Measure(qPrintable(QStringLiteral("product-and-date trace, %1 on %2 (main rows)")
                               .arg(keys.product, keys.productDate.toString("dd/MM/yyyy"))),
                repeat, [&] { return Run(ds, 0, keys.productDate, QString(), keys.product, false, false); });
        Measure("  the same with every summary", repeat,
                [&] { return Run(ds, 0, keys.productDate, QString(), keys.product, true, true); });
        Measure(qPrintable(QStringLiteral("date trace, every product on %1 (main rows)")
                               .arg(keys.productDate.toString("dd/MM/yyyy"))),
                repeat, [&] { return Run(ds, 0, keys.productDate, QString(), QString(), false, false); });
        Measure("company-wide production branch, company 1 (main rows)", repeat,
                [&] { return Run(ds, 0, noDate, QString(), QString(), false, false); });
    } catch (const std::exception &e) {
        std::printf("failed: %s\n", e.what());
        return 1;
    }
    if (plans)
        PrintPlans(dir);
    return 0;
}
