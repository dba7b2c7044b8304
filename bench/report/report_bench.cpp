// Measures the report engine: generation of a grouped report into pages and
// writing those pages to a PDF file. Prints the figures; asserts nothing.
//   report-bench [--rows N] [--group-size M] [--out FILE.pdf] [--json FILE]
//                [--subreport]

#include "platform/core/CommandLine.h"
#include "SampleReport.h"

#include "platform/report/TppJsonDevice.h"
#include "platform/report/TppPdfDevice.h"
#include "platform/report/TppReport.h"

#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <ctime>

namespace {

// Peak resident memory of the process, in MiB (Linux).
double PeakMemoryMiB()
{
    // VmHWM is the resident high-water mark in kB, so "VmHWM:   204800 kB" gives 204800 / 1024 =
    // 200.0 MiB. Returns -1 when the file cannot be opened or has no such line.
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QGuiApplication is constructed, so this must come first.
    // A QT_QPA_PLATFORM already set is kept, and offscreen lets the benchmark run without a
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    CommandLine commandLine(CommandLine::Language::English,
                            QStringLiteral("Times the report engine on a sample report: generation, PDF, JSON."));
    QCommandLineParser &parser = commandLine.Parser();
    parser.addOption({"rows", "Detail rows.", "N", "100000"});
    parser.addOption({"group-size", "Rows per group.", "M", "37"});
    parser.addOption({"out", "PDF file to write.", "FILE", "report-bench.pdf"});
    parser.addOption({"json", "Also write the display list as JSON.", "FILE"});
    parser.addOption({"subreport", "Print a small sub-report in every group footer."});
    // Parse yields a status only when main should return it at once, and it becomes the exit code.
    if (const std::optional<int> status = commandLine.Parse())
        return *status;
    // Both values are limited to 1 through 100,000,000, so the int casts below keep them; a value
    // outside the range ends the run with BadArguments.
    const std::optional<qint64> rowsGiven = commandLine.Integer(QStringLiteral("rows"), 100000, 1, 100'000'000);
    const std::optional<qint64> groupGiven = commandLine.Integer(QStringLiteral("group-size"), 37, 1, 100'000'000);
    if (!rowsGiven || !groupGiven)
        return CommandLine::BadArguments;
    const int rows = int(*rowsGiven);
    const int groupSize = int(*groupGiven);

    // VmHWM never falls, so this reading and the later ones are cumulative peaks: at start, after
    // the rows are built, after generation and at the end.
    const double baseMemory = PeakMemoryMiB();
    QObject owner;
    TppReport *report = MakeSampleReport(&owner, rows, groupSize, parser.isSet("subreport"));
    const double dataMemory = PeakMemoryMiB();

    // Wall time, and the processor time of this process (which other work on
    // a busy machine does not inflate).
    QElapsedTimer timer;
    timer.start();
    std::clock_t cpu = std::clock();
    // Only generation is inside this window; the report and its rows were built before the timer
    // started.
    std::unique_ptr<TppDocument> document = report->Generate();
    const double generateSeconds = timer.nsecsElapsed() / 1e9;
    const double generateCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    const double generatedMemory = PeakMemoryMiB();

    timer.restart();
    cpu = std::clock();
    // The PDF goes to --out, which defaults to report-bench.pdf in the current folder. The JSON
    // below is written after the timers stop and is not measured.
    TppPdfDevice::Write(*document, parser.value("out"), report->PrinterSetup().DocumentName);
    const double pdfSeconds = timer.nsecsElapsed() / 1e9;
    const double pdfCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;

    if (parser.isSet("json"))
        TppJsonDevice::Write(*document, parser.value("json"));

    // Display items are summed over every page of the generated document.
    size_t items = 0;
    for (int i = 0; i < document->PageCount(); ++i)
        items += document->Page(i)->items.size();
    const int pages = document->PageCount();
    std::printf("rows               %d (groups of %d)\n", rows, groupSize);
    std::printf("pages              %d (%zu display items)\n", pages, items);
    std::printf("generation         %.3f s  (%.0f pages/s); processor %.3f s (%.0f pages/s)\n", generateSeconds,
                pages / generateSeconds, generateCpu, pages / generateCpu);
    std::printf("PDF writing        %.3f s  (%.0f pages/s); processor %.3f s (%.0f pages/s)\n", pdfSeconds,
                pages / pdfSeconds, pdfCpu, pages / pdfCpu);
    std::printf("end to end         %.3f s  (%.0f pages/s); processor %.3f s (%.0f pages/s)\n",
                generateSeconds + pdfSeconds, pages / (generateSeconds + pdfSeconds), generateCpu + pdfCpu,
                pages / (generateCpu + pdfCpu));
    // The file's size in bytes divided by 1048576 gives MiB.
    std::printf("PDF size           %.1f MiB\n", QFile(parser.value("out")).size() / 1048576.0);
    std::printf("peak memory        %.1f MiB (start %.1f, with data %.1f, after generation %.1f)\n",
                PeakMemoryMiB(), baseMemory, dataMemory, generatedMemory);
    return 0;
}
