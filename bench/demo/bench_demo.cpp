// Builds the demo plant with orvex-db and measures, on that database, a box
// label lookup by number and an aggregation over every box of a company,
// through the QORVEX driver. Prints, never asserts.
//   bench_demo [--boxes N] [--keep DIR]
// The role password is taken from ORVEX_ROLE_PASSWORD (a throw-away one is
// used when it is not set).

#include "platform/core/CommandLine.h"
#include "server/RawDatabase.h"
#include "server/demo/DemoShowcase.h"

#include "server/OrvexDriver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Sums the sizes of the plain files directly inside dir; subfolders are neither listed nor
// entered, so files nested in them add nothing.
qint64 folderBytes(const QString &dir)
{
    qint64 total = 0;
    for (const QFileInfo &f : QDir(dir).entryInfoList(QDir::Files))
        total += f.size();
    return total;
}

// The label branch's joins for one box, as the report reads a label card.
const char *const kLabelLookup =
    "select le.numero_caixa, t.id_tabela_pcp, t.descricao, pr.codigo_produto, pr.descricao produto, "
    "le.data_producao, le.data_validade, le.peso, le.tara_total, le.id_pallet, e.descricao endereco, c.descricao camara "
    "from orvex_pcp.lote_entrada le, orvex_pcp.item_tabela_pcp it, orvex_pcp.tabela_pcp t, orvex_ven.produto pr, "
    "orvex_mat.endereco_almoxarifado e, orvex_mat.camara c "
    "where le.numero_caixa = :numero and it.id_item_tabela_pcp = le.id_item_tabela_pcp "
    "and t.id_tabela_pcp = it.id_tabela_pcp and t.codigo_empresa = :empresa "
    "and pr.sequencial_produto = it.sequencial_produto "
    "and e.id_endereco_almoxarifado(+) = le.id_endereco_almoxarifado and c.id_camara(+) = e.id_camara "
    "order by le.data_etiqueta desc";

// The production branch without an order, product or date: every box of
// the company, grouped per order, product, market and process.
const char *const kCompanyAggregate =
    "select t.id_tabela_pcp, pr.codigo_produto, nvl(d.descricao, 'MERCADO INTERNO') mercado_destino, "
    "it.id_processo, count(*) quantidade, sum(le.peso) peso_liquido, sum(le.peso + le.tara_total) peso_bruto "
    "from orvex_pcp.tabela_pcp t, orvex_pcp.item_tabela_pcp it, orvex_ven.produto pr, orvex_pcp.lote_entrada le, "
    "orvex_ven.ordem_venda ov, orvex_pec.destino_abate d "
    "where t.codigo_empresa = :empresa and it.id_tabela_pcp = t.id_tabela_pcp "
    "and pr.sequencial_produto = it.sequencial_produto and le.id_item_tabela_pcp = it.id_item_tabela_pcp "
    "and ov.id_ordem_venda(+) = it.id_ordem_venda and d.id_destino_abate(+) = ov.id_destino_abate "
    "group by t.id_tabela_pcp, pr.codigo_produto, nvl(d.descricao, 'MERCADO INTERNO'), it.id_processo "
    "order by 1";

// Opens the demo folder through the QORVEX driver, sets up the session, then times one lookup per
// label and one pass of the company aggregation; any failure prints the error and returns, which
// skips the later measures.
void measureThroughDriver(const QString &dir, const QString &password, const QStringList &labels)
{
    // The driver must be registered before addDatabase asks for "QORVEX", or the connection has no
    // driver to open with.
    RegisterOrvexDriver();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), QStringLiteral("bench"));
    // The database name is the demo folder itself, the same path orvex-db demo was given.
    db.setDatabaseName(dir);
    db.setUserName(QStringLiteral("ORVEX"));
    if (!db.open()) {
        std::printf("driver: cannot open: %s\n", qPrintable(db.lastError().text()));
        return;
    }
    {
        QSqlQuery q(db);
        // The session is set up in three steps, in this order: enable the role, set the NLS
        // parameters, choose company 1. The && chain skips every exec after the first one that
        // fails.
        q.prepare(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY :senha"));
        q.bindValue(QStringLiteral(":senha"), password);
        bool ok = q.exec();
        ok = ok && q.exec(QStringLiteral("BEGIN ORVEX.SET_NLS_PARAMETERS; END;"));
        q.prepare(QStringLiteral("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;"));
        q.bindValue(QStringLiteral(":empresa"), 1.0);
        ok = ok && q.exec();
        if (!ok) {
            std::printf("driver: session set-up failed: %s\n", qPrintable(q.lastError().text()));
            return;
        }
    }
    // Label lookups: the first one cold, then the average of many.
    QElapsedTimer t;
    // found counts the labels whose lookup returned at least one row; only the first row of each
    // result is read.
    int found = 0;
    qint64 first = 0;
    t.start();
    // Each label gets a fresh QSqlQuery and prepare, so every timed lookup includes preparing the
    // statement as well as running it.
    for (int i = 0; i < labels.size(); ++i) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QString::fromLatin1(kLabelLookup));
        q.bindValue(QStringLiteral(":numero"), labels.at(i));
        q.bindValue(QStringLiteral(":empresa"), 1.0);
        if (!q.exec()) {
            std::printf("driver: label lookup failed: %s\n", qPrintable(q.lastError().text()));
            return;
        }
        if (q.next())
            ++found;
        if (i == 0)
            first = t.nsecsElapsed();
    }
    // The remaining lookups are averaged, with the divisor kept at least 1 so a single label
    // cannot divide by zero. With 200 labels, 1000 ms in total and 10 ms for the first, this gives
    // 990 / 199, about 4.97 ms each.
    const double rest = double(t.nsecsElapsed() - first) / 1e6 / std::max<qsizetype>(1, labels.size() - 1);
    std::printf("driver: label lookup by number: first %.2f ms, then %.3f ms each (%d of %lld labels found)\n",
                double(first) / 1e6, rest, found, qint64(labels.size()));

    t.restart();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QString::fromLatin1(kCompanyAggregate));
    q.bindValue(QStringLiteral(":empresa"), 1.0);
    if (!q.exec()) {
        std::printf("driver: aggregation failed: %s\n", qPrintable(q.lastError().text()));
        return;
    }
    // firstRow is -1 when the result is empty; groups and boxes then start at zero instead of
    // reading a row that is not there.
    const qint64 firstRow = q.next() ? t.elapsed() : -1;
    qint64 groups = firstRow < 0 ? 0 : 1;
    // Column 4 is each group's count(*), so the sum over all groups is the number of boxes joined
    // for company 1.
    double boxes = firstRow < 0 ? 0 : q.value(4).toDouble();
    while (q.next()) {
        ++groups;
        boxes += q.value(4).toDouble();
    }
    std::printf("driver: aggregation over every box of company 1: %lld ms (first row after %lld ms), "
                "%lld groups, %.0f boxes\n",
                t.elapsed(), firstRow, groups, boxes);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    CommandLine commandLine(CommandLine::Language::English,
                            QStringLiteral("Times orvex-db demo and the first lookups on the database it builds."));
    commandLine.Parser().addOption({QStringLiteral("boxes"), QStringLiteral("boxes of the demo (default 2000000)"),
                                    QStringLiteral("N")});
    commandLine.Parser().addOption({QStringLiteral("keep"),
                                    QStringLiteral("build the demo in DIR and keep it (default: a temporary folder)"),
                                    QStringLiteral("DIR")});
    if (const std::optional<int> status = commandLine.Parse())
        return *status;
    // --boxes defaults to 2000000 and must lie between 0 and 100000000; anything else ends the
    // program with CommandLine::BadArguments.
    const std::optional<qint64> boxesGiven = commandLine.Integer(QStringLiteral("boxes"), 2'000'000, 0, 100'000'000);
    if (!boxesGiven)
        return CommandLine::BadArguments;
    const qint64 boxes = *boxesGiven;
    const QString keep = commandLine.Parser().value(QStringLiteral("keep"));
    QString password = qEnvironmentVariable("ORVEX_ROLE_PASSWORD");
    if (password.isEmpty())
        password = QStringLiteral("BENCHROLE0000000000000000000001");

    // Without --keep, the demo goes into a "demo" subfolder of a temporary folder that is deleted
    // when tmp goes out of scope at the end of main.
    QTemporaryDir tmp;
    const QString dir = keep.isEmpty() ? tmp.filePath(QStringLiteral("demo")) : keep;
    // orvex-db is looked for next to this executable, not on the PATH.
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/orvex-db");

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child gets the same password through its environment, so the role it builds matches the
    // one measureThroughDriver enables.
    env.insert(QStringLiteral("ORVEX_ROLE_PASSWORD"), password);
    p.setProcessEnvironment(env);
    // The tool's errors reach the terminal directly, while its standard output is held and printed
    // after the timing line.
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(tool, {QStringLiteral("demo"), dir, QStringLiteral("--boxes"), QString::number(boxes)});
    // There is no time limit, so the measured time covers the whole build.
    p.waitForFinished(-1);
    const qint64 ms = t.elapsed();
    if (p.exitCode() != 0) {
        std::printf("orvex-db demo failed (status %d)\n", p.exitCode());
        return 1;
    }
    std::printf("orvex-db demo --boxes %lld: %.1f s, %.1f MiB on disk\n  %s", boxes, double(ms) / 1000.0,
                double(folderBytes(dir)) / (1024.0 * 1024.0), p.readAllStandardOutput().constData());

    // Labels to look up: the showcase's and boxes spread over the bulk.
    QStringList labels{QString::fromLatin1(orvex::demo::showcase::kRichLabel)};
    {
        // raw reads the built database directly; its block ends before the driver opens the same
        // folder.
        orvex::server::RawDatabase raw(dir);
        const qint64 count = raw.scalar(QStringLiteral("SELECT max(id_lote_entrada) FROM orvex_pcp.lote_entrada")).toLongLong();
        // There are 199 probes spread over the ids. With a largest id of 2000000, probe i starts
        // at 10000 × i, so probe 1 starts at 10000 and probe 199 at 1990000; each takes the first
        // matching box at or after its start.
        for (int i = 1; i < 200; ++i) {
            // A box of company 1 made by an order (the lookup is the label card of company 1).
            const QVariant v = raw.scalar(QStringLiteral("SELECT numero_caixa FROM orvex_pcp.lote_entrada "
                                                         "WHERE id_lote_entrada >= %1 AND numero_caixa LIKE '1%' "
                                                         "AND id_item_tabela_pcp IS NOT NULL LIMIT 1")
                                              .arg(count * i / 200));
            // A probe that finds nothing adds no label. Nothing removes a box that two probes both
            // found, so labels can repeat.
            if (!v.isNull())
                labels << v.toString();
        }
        // The same aggregation on SQLite itself, as a reference for the driver's overhead.
        QElapsedTimer r;
        r.start();
        // The same grouping is written with ANSI joins and coalesce; only the number of groups is
        // read back.
        const qint64 n = raw.scalar(QStringLiteral(
            "SELECT count(*) FROM (SELECT t.id_tabela_pcp, pr.codigo_produto, coalesce(d.descricao, 'MERCADO INTERNO'), "
            "it.id_processo, count(*), sum(le.peso), sum(le.peso + le.tara_total) FROM orvex_pcp.tabela_pcp t "
            "JOIN orvex_pcp.item_tabela_pcp it ON it.id_tabela_pcp = t.id_tabela_pcp "
            "JOIN orvex_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto "
            "JOIN orvex_pcp.lote_entrada le ON le.id_item_tabela_pcp = it.id_item_tabela_pcp "
            "LEFT JOIN orvex_ven.ordem_venda ov ON ov.id_ordem_venda = it.id_ordem_venda "
            "LEFT JOIN orvex_pec.destino_abate d ON d.id_destino_abate = ov.id_destino_abate "
            "WHERE t.codigo_empresa = 1 GROUP BY 1, 2, 3, 4)")).toLongLong();
        std::printf("sqlite reference: the same aggregation in plain SQLite: %lld ms, %lld groups\n", r.elapsed(), n);
    }
    // The showcase label is first in the list, so it is the lookup timed cold.
    measureThroughDriver(dir, password, labels);
    // This runs after measureThroughDriver has returned, when no QSqlDatabase or QSqlQuery on
    // "bench" is still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    return 0;
}
