// Measures the forward trace (recall) on a demo plant: the showcase's lot
// and the bulk lots of company 1 that reach the most boxes, as the recall
// report runs them (every box with its status, the mass balance). Prints
// medians of the wall time and of the processor time, and the peak memory of
// each lot's runs (the boxes go to the trace's list, on file past a few
// thousand): the process's own memory, and the resident memory, which also
// counts the pages of the database files read through the server's memory
// map; never asserts.
//   bench_recall DIR [--boxes N] [--repeat R]
// DIR is a demo database; when it does not exist it is built first with N
// boxes (default 2000000). Keep it out of the source tree. The role
// password comes from ORVEX_ROLE_PASSWORD (a throw-away one when unset; it
// must be the one the database was built with).

#include "bench/BenchDemo.h"
#include "bench/BenchLots.h"
#include "bench/BenchSession.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "reports/recall/TRastreioDireto.h"
#include "reports/recall/TotaisRecolhimento.h"
#include "server/OrvexDriver.h"
#include "server/RawDatabase.h"
#include "server/Storage.h"
#include "server/demo/DemoShowcase.h"
#include "server/demo/SuiteDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace showcase = orvex::demo::showcase;

QString g_password;

std::unique_ptr<TDatabase> Connect(const QString &dir)
{
    return bench::ConnectDemo(dir, g_password);
}

// A memory figure of this process from /proc/self/status ("VmHWM:",
// "RssAnon:"), in KiB; 0 when it is not there.
long StatusKiB(const std::string &key)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long value = 0;
    while (status >> name) {
        if (name == key) {
            status >> value;
            return value;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// Peak resident memory of the process so far, in MiB (VmHWM).
double PeakMiB()
{
    return double(StatusKiB("VmHWM:")) / 1024.0;
}

// Starts the peak over at the current resident memory, so that each lot
// shows its own peak (Linux 4.0 and later).
void ResetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// The process's own memory (RssAnon: the heap and other private memory,
// not the database files the server reads through a memory map), sampled
// every 2 ms while it lives; the most seen, in MiB.
class AnonPeak
{
public:
    AnonPeak()
        : m_thread([this] {
              while (!m_stop.load()) {
                  m_peakKiB = std::max(m_peakKiB.load(), AnonKiB());
                  std::this_thread::sleep_for(std::chrono::milliseconds(2));
              }
          })
    {
    }
    ~AnonPeak() { Stop(); }
    AnonPeak(const AnonPeak &) = delete;
    AnonPeak &operator=(const AnonPeak &) = delete;

    double StopMiB()
    {
        Stop();
        return double(std::max(m_peakKiB.load(), AnonKiB())) / 1024.0;
    }

private:
    static long AnonKiB() { return StatusKiB("RssAnon:"); }
    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    std::atomic<bool> m_stop{false};
    std::atomic<long> m_peakKiB{0};
    std::thread m_thread;
};

void Measure(const QString &what, int repeat, double lot)
{
    ResetPeak();
    AnonPeak anon;
    std::vector<double> ms, cpu;
    size_t boxes = 0, orders = 0;
    for (int r = 0; r < repeat; ++r) {
        InicioRecolhimento inicio;
        inicio.codigoEmpresa = showcase::kCompany;
        inicio.numero = lot;
        QElapsedTimer t;
        t.start();
        const std::clock_t c0 = std::clock();
        const ResultadoRecolhimento res = TRastreioDireto::Executa(inicio);
        const TotaisRecolhimento &totals = res.totais;
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
        cpu.push_back(double(std::clock() - c0) * 1000.0 / CLOCKS_PER_SEC);
        boxes = size_t(res.Caixas());
        orders = res.balancos.size();
        if (!totals.Reconcilia())
            std::printf("  totals do not reconcile!\n");
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    const double anonMiB = anon.StopMiB();
    std::printf("%-24s %6zu boxes %3zu orders  median %7.1f ms (min %.1f, max %.1f), processor %7.1f ms  "
                "peak %.0f MiB own, %.0f MiB resident\n",
                qPrintable(what), boxes, orders, ms[ms.size() / 2], ms.front(), ms.back(), cpu[cpu.size() / 2],
                anonMiB, PeakMiB());
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    bench::LotArguments args;
    if (const std::optional<int> status =
            bench::ParseLotArguments(QStringLiteral("Times the recall report's forward walk on a demo database."), args))
        return *status;
    const QString &dir = args.dir;
    const qint64 boxes = args.boxes;
    const int repeat = args.repeat;
    g_password = bench::RolePassword();
    try {
        bench::EnsureDemo(dir, boxes, g_password);
        orvex::server::RawDatabase raw(dir);
        std::printf("database %s: %lld box entries\n\n", qPrintable(dir),
                    raw.scalar("SELECT count(*) FROM orvex_pcp.lote_entrada").toLongLong());
        auto db = Connect(dir);
        Measure(QStringLiteral("showcase lot %1").arg(showcase::kRecallLot), repeat, showcase::kRecallLot);
        for (const double lot : bench::BusiestLots(raw, 3))
            Measure(QStringLiteral("bulk lot %1").arg(qint64(lot)), repeat, lot);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_recall: %s\n", e.what());
        return 1;
    }
    return 0;
}
