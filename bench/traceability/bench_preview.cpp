// Measures a trace shown in the module's preview window, as a user gets it:
// the report form's run (checks, main query) and the preview generating the
// pages while the window handles its events, until the first page shows and
// until the last one is laid out. Same options as orvex-report (--all for the
// whole company); the window is offscreen unless QT_QPA_PLATFORM says other.
// Prints, never asserts. Compare with `time orvex-report` on the same trace.
//   bench_preview --db DIR [orvex-report filter options]

#include "framework/IPreviewWindow.h"
#include "framework/TF_Preview.h"
#include "host/BatchReport.h"
#include "host/HostDatabase.h"
#include "host/ReportOptions.h"
#include "module/ModuleEntry.h"
#include "module/ModuleLifetime.h"
#include "platform/report/TppReport.h"
#include "platform/report/TppViewer.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TSpeedButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QTimer>
#include <cstdio>

namespace {

const QString ConnectionName = QStringLiteral("bench-preview");

struct Timing
{
    qint64 firstPageMs = -1;
    qint64 totalMs = -1;
    int pages = 0;
};

// The module's preview window, timed from the click, closed once the report
// is laid out.
void TimePreviews(const QElapsedTimer &clock, Timing &timing)
{
    SetPreviewWindowFactory([&clock, &timing] {
        auto *window = Application()->CreateForm<TF_Preview>();
        QObject::connect(window->ppViewer1, &TppViewer::PagesChange, window, [&clock, &timing, window] {
            TppViewer *viewer = window->ppViewer1;
            if (timing.firstPageMs < 0 && viewer->PageCount() > 0)
                timing.firstPageMs = clock.elapsed();
            if (viewer->Complete() && timing.totalMs < 0) {
                timing.totalMs = clock.elapsed();
                timing.pages = viewer->PageCount();
                QTimer::singleShot(0, window, [window] { window->B_Sair->Click(); });
            }
        });
        return std::make_unique<TPreviewWindowOf<TF_Preview>>(window);
    });
}

int Run()
{
    ReportOptions options;
    if (const std::optional<int> status = ReportOptions::ReadCommandLine(
            QStringLiteral("Mede um rastreamento mostrado na janela de visualização: o tempo até a primeira "
                           "página e até a última. As opções são as do orvex-report; o arquivo de --out não é "
                           "gravado."),
            options))
        return *status;
    QSqlDatabase db = HostDatabase::Open(options.host, ConnectionName);
    HostDatabase::SetUpSession(db, qEnvironmentVariable("ORVEX_ROLE_PASSWORD"), options.host.company);
    HostDatabase::WriteSessionParameters(db, HostDatabase::SessionParameters(options.host));
    namespace mod = orvex::module;
    mod::Load();
    mod::DBSync(db.driver());
    Application()->OnException = [](QObject *, const std::exception &e) {
        std::fprintf(stderr, "bench_preview: %s\n", e.what());
    };

    // A whole-company run asks first on screen: answered Yes, the question
    // printed (it carries the guessed size).
    QTimer answer;
    answer.setInterval(20);
    QObject::connect(&answer, &QTimer::timeout, [] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
            if (button->property("modalResult").toInt() == mrYes) {
                std::printf("asked: %s\n", qPrintable(box->text()));
                button->click();
                return;
            }
    });
    answer.start();

    QElapsedTimer clock;
    Timing timing;
    TimePreviews(clock, timing);
    clock.start();
    options.output.clear();
    const BatchReport::Result result = BatchReport::Run(options, /*toFile=*/false);
    for (const QString &warning : result.warnings)
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    std::printf("pages %d, first page %.2f s, all pages %.2f s\n", timing.pages, timing.firstPageMs / 1000.0,
                timing.totalMs / 1000.0);
    SetPreviewWindowFactory({});
    mod::LibExit();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../plugins"));
    int status = 0;
    try {
        status = Run();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "bench_preview: %s\n", e.what());
        status = 1;
    }
    QSqlDatabase::removeDatabase(ConnectionName);
    return status;
}
