// Measures orvex-report on a demo database: for each trace (a label, an
// order with several processes and origin orders, a product and a date, and
// a few more) the wall time and the peak memory of the whole program (start,
// session, module, queries, layout and PDF), run as a batch job runs it.
// Prints, never asserts.
//   bench_traceability DIR [--repeat R] [--out FOLDER]
// DIR is a demo database built with orvex-db (the two-million-box one for
// the figures in docs/screen.md); ORVEX_ROLE_PASSWORD must be the password it
// was built with. orvex-report is taken from the folder of this program.

#include "platform/core/CommandLine.h"
#include "server/demo/DemoShowcase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace showcase = orvex::demo::showcase;

struct Trace
{
    const char *name;
    QStringList filter;
};

struct Sample
{
    double seconds = 0;
    long peakKiB = 0;
    int status = -1;
};

// Runs the program and waits for it, with its own resource usage.
Sample RunOnce(const QString &program, const QStringList &arguments)
{
    std::vector<QByteArray> args;
    args.push_back(program.toLocal8Bit());
    for (const QString &a : arguments)
        args.push_back(a.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    QElapsedTimer timer;
    timer.start();
    const pid_t pid = fork();
    if (pid == 0) {
        // The program's own messages are not part of the measure.
        if (FILE *null = std::fopen("/dev/null", "w"))
            dup2(fileno(null), STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    Sample s;
    int status = 0;
    rusage usage{};
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        s.seconds = timer.nsecsElapsed() / 1e9;
        s.peakKiB = usage.ru_maxrss;
        s.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return s;
}

int PdfPages(const QString &file)
{
    QFile pdf(file);
    if (!pdf.open(QIODevice::ReadOnly))
        return 0;
    return int(QString::fromLatin1(pdf.readAll()).count(QRegularExpression("/Type\\s*/Page[^s]")));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CommandLine commandLine(CommandLine::Language::Portuguese,
                            QStringLiteral("Mede o orvex-report num banco de demonstração: tempo e memória de "
                                           "cada rastreamento."));
    commandLine.AddArgument(QStringLiteral("PASTA_DO_BANCO"), QStringLiteral("a pasta do banco de demonstração"));
    commandLine.Parser().addOption({QStringLiteral("repeat"), QStringLiteral("execuções de cada medida (padrão: 5)"),
                                    QStringLiteral("N")});
    commandLine.Parser().addOption({QStringLiteral("out"),
                                    QStringLiteral("pasta dos relatórios gravados (padrão: a temporária)"),
                                    QStringLiteral("PASTA")});
    if (const std::optional<int> status = commandLine.Parse())
        return *status;
    if (commandLine.Parser().positionalArguments().isEmpty())
        return commandLine.Refuse(QStringLiteral("falta a pasta do banco"));
    const QString db = commandLine.Parser().positionalArguments().first();
    const std::optional<qint64> repeatGiven = commandLine.Integer(QStringLiteral("repeat"), 5, 1, 1000);
    if (!repeatGiven)
        return CommandLine::BadArguments;
    const int repeat = int(*repeatGiven);
    const QString outDir = commandLine.Parser().isSet(QStringLiteral("out")) ? commandLine.Parser().value(QStringLiteral("out"))
                                                                            : QDir::tempPath();
    if (qEnvironmentVariableIsEmpty("ORVEX_ROLE_PASSWORD"))
        std::fprintf(stderr, "ORVEX_ROLE_PASSWORD não definida: a sessão fica sem o papel\n");
    const QString program = QCoreApplication::applicationDirPath() + "/orvex-report";
    if (!QFileInfo(program).isExecutable()) {
        std::fprintf(stderr, "orvex-report não encontrado em %s\n", qPrintable(program));
        return 2;
    }

    const QString date = QStringLiteral("%1/%2/%3")
                             .arg(showcase::kOriginOrderDay, 2, 10, QLatin1Char('0'))
                             .arg(showcase::kMonth, 2, 10, QLatin1Char('0'))
                             .arg(showcase::kYear);
    const std::vector<Trace> traces = {
        {"label (rich showcase label)", {"--label", showcase::kRichLabel}},
        {"label (consumed box)", {"--label", showcase::kConsumedLabel}},
        {"order 1001 (5 processes, origin orders, level 2)", {"--order", QString::number(showcase::kOrder)}},
        {"order 2001 (bulk order)", {"--order", "2001"}},
        {"product 10007 on 14/03/2024", {"--product", showcase::kProductCode, "--date", date}},
        {"date 14/03/2024, every product", {"--date", date}},
    };

    std::printf("orvex-report on %s, %d runs each (best / median wall time, peak memory of the program)\n\n",
                qPrintable(db), repeat);
    std::printf("%-50s %6s %9s %9s %10s\n", "trace", "pages", "best s", "median s", "peak MiB");
    for (const Trace &trace : traces) {
        const QString out = outDir + "/bench_traceability.pdf";
        const QStringList arguments = QStringList{"--db", db, "--company", "1", "--out", out} + trace.filter;
        std::vector<double> times;
        long peak = 0;
        int status = 0;
        for (int i = 0; i < repeat; ++i) {
            const Sample s = RunOnce(program, arguments);
            status = s.status;
            if (s.status != 0)
                break;
            times.push_back(s.seconds);
            peak = std::max(peak, s.peakKiB);
        }
        if (status != 0 || times.empty()) {
            std::printf("%-50s failed (status %d)\n", trace.name, status);
            continue;
        }
        std::sort(times.begin(), times.end());
        std::printf("%-50s %6d %9.3f %9.3f %10.1f\n", trace.name, PdfPages(out), times.front(),
                    times[times.size() / 2], peak / 1024.0);
        std::fflush(stdout);
        QFile::remove(out);
    }
    return 0;
}
