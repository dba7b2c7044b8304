// Measures the recall window's work on a demo plant, for the bulk lots of
// company 1 that reach the most orders: the trace and the window's models
// (the box list read into its own file, the totals tables) as the window
// opens after a click; filtering the list by its largest customer; the flow
// diagram's graph and its layout by Graphviz. Prints medians and the
// process's own memory (RssAnon) after the models were built; never asserts.
//   bench_workbench DIR [--boxes N] [--repeat R]
// DIR is a demo database, built first with N boxes (default 2000000) when
// it does not exist. The role password comes from ORVEX_ROLE_PASSWORD.
// Runs with QT_QPA_PLATFORM=offscreen (the diagram measures its captions).

#include "bench/BenchDemo.h"
#include "bench/BenchLots.h"
#include "bench/BenchSession.h"
#include "platform/db/TDatabase.h"
#include "reports/recall/TRastreioDireto.h"
#include "reports/recall/diagram/DiagramaRecolhimento.h"
#include "reports/recall/diagram/GrafoRecolhimento.h"
#include "reports/recall/workbench/ModeloCaixasRecolhimento.h"
#include "reports/recall/workbench/ModeloTotaisRecolhimento.h"
#include "server/RawDatabase.h"
#include "server/demo/DemoShowcase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The process's own memory now (heap and private maps), MiB.
double OwnMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("RssAnon:\\s*(\\d+)")).match(QString::fromLatin1(f.readAll()));
    return m.hasMatch() ? m.captured(1).toDouble() / 1024.0 : 0;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void Measure(double lot, int repeat)
{
    std::vector<double> trace, models, filter, graph, layout;
    int boxes = 0, orders = 0, nodes = 0, links = 0;
    double memory = 0;
    for (int r = 0; r < repeat; ++r) {
        InicioRecolhimento inicio;
        inicio.codigoEmpresa = orvex::demo::showcase::kCompany;
        inicio.numero = lot;
        QElapsedTimer t;
        t.start();
        const ResultadoRecolhimento res = TRastreioDireto::Executa(inicio);
        trace.push_back(Ms(t));
        t.restart();
        ModeloCaixasRecolhimento caixas(res.lista);
        ModeloTotaisRecolhimento status(ModeloTotaisRecolhimento::Tipo::Status, res.totais.porStatus);
        ModeloTotaisRecolhimento clientes(ModeloTotaisRecolhimento::Tipo::Cliente, res.totais.porCliente);
        // The first screen of rows, as the grid asks for them.
        for (int row = 0; row < std::min(40, caixas.rowCount()); ++row)
            for (int col = 0; col < caixas.columnCount(); ++col)
                caixas.data(caixas.index(row, col));
        models.push_back(Ms(t));
        memory = OwnMiB();
        const auto maior = std::max_element(res.totais.porCliente.begin(), res.totais.porCliente.end(),
                                            [](const auto &a, const auto &b) { return a.gramas < b.gramas; });
        t.restart();
        if (maior != res.totais.porCliente.end())
            caixas.Filtra({}, {maior->ordem});
        (void)caixas.TotaisVisiveis();
        filter.push_back(Ms(t));
        t.restart();
        GrafoRecolhimento g = GrafoRecolhimento::De(res);
        graph.push_back(Ms(t));
        nodes = int(g.nos.size());
        links = int(g.ligacoes.size());
        t.restart();
        const DiagramaRecolhimento d(std::move(g));
        layout.push_back(Ms(t));
        boxes = res.Caixas();
        orders = int(res.balancos.size());
    }
    std::printf("lot %-6.0f %6d boxes %3d orders | trace %6.1f ms, window models %5.1f ms, both %6.1f ms | "
                "filter by customer %5.2f ms | diagram %d nodes %d links: graph %5.1f ms, layout %5.1f ms | "
                "own memory %.0f MiB\n",
                lot, boxes, orders, Median(trace), Median(models), Median(trace) + Median(models), Median(filter),
                nodes, links, Median(graph), Median(layout), memory);
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    bench::LotArguments args;
    if (const std::optional<int> status =
            bench::ParseLotArguments(QStringLiteral("Times the recall window's models on a demo database."), args))
        return *status;
    const QString &dir = args.dir;
    const qint64 boxes = args.boxes;
    const int repeat = args.repeat;
    const QString password = bench::RolePassword();
    try {
        bench::EnsureDemo(dir, boxes, password);
        orvex::server::RawDatabase raw(dir);
        auto db = bench::ConnectDemo(dir, password);
        Measure(orvex::demo::showcase::kRecallLot, repeat);
        for (const double lot : bench::BusiestLots(raw, 3))
            Measure(lot, repeat);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_workbench: %s\n", e.what());
        return 1;
    }
    return 0;
}
