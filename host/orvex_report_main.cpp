// orvex-report: the traceability report without a window, for batch work and
// audits. Opens and sets up its session as orvex-host does, attaches the
// module to it in this process, and runs the screen's own report form and
// run with the report going to a PDF, JSON or PNG file. The --forward-...
// modes run the recall report instead (and its list to xlsx or CSV), the
// --origins-... modes the origins report.
//
// Exit status: 0 written; 1 the run failed (a database or file error);
// 2 bad arguments, or a database or company that cannot be used;
// 3 the report gave a warning ("Atenção! ..."), printed on standard error.
#include "host/BatchReport.h"
#include "host/HostDatabase.h"
#include "host/HostError.h"
#include "host/RecolhimentoBatch.h"
#include "host/ReportOptions.h"
#include "module/ModuleEntry.h"
#include "module/ModuleLifetime.h"
#include "platform/core/Exception.h"
#include "platform/core/InstallLayout.h"
#include "platform/core/ProcessSecrets.h"
#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QSqlDatabase>
#include <cstdio>
#include <optional>

namespace {

constexpr int Failed = 1;
constexpr int BadArguments = 2;
constexpr int Warned = 3;
const QString ConnectionName = QStringLiteral("orvex-report");

void PrintError(const char *what)
{
    std::fprintf(stderr, "orvex-report: %s\n", what);
}

// Whether anything reached the exception handling.
bool exceptionReported = false;

// The exception handling of the whole run: standard error, never a window.
void ReportException(QObject *, const std::exception &e)
{
    PrintError(e.what());
    exceptionReported = true;
}

void Unload()
{
    try {
        orvex::module::LibExit();
    } catch (const std::exception &e) {
        PrintError(e.what());
    }
}

int Run()
{
    ReportOptions options;
    if (const std::optional<int> status = ReportOptions::ReadCommandLine(ReportOptions::Description(), options))
        return *status;

    QSqlDatabase db;
    try {
        db = HostDatabase::Open(options.host, ConnectionName);
        // The passwords leave the environment once read.
        ProcessSecrets::DropEnvironment("ORVEX_PASSWORD");
        const QString rolePassword = ProcessSecrets::TakeEnvironment("ORVEX_ROLE_PASSWORD");
        if (rolePassword.isEmpty())
            PrintError("ORVEX_ROLE_PASSWORD não definida: a sessão fica sem o papel ORVEX_USER");
        HostDatabase::SetUpSession(db, rolePassword, options.host.company);
        HostDatabase::WriteSessionParameters(db, HostDatabase::SessionParameters(options.host));
    } catch (const std::exception &e) {
        PrintError(e.what());
        return BadArguments;
    }

    // No window may open, from the module's load on: anything that reaches
    // the exception handling goes to standard error instead of a message box
    // or the error dialog. A failure while the module loads (a bad
    // translation file) ends the run with status 1.
    Application()->OnException = ReportException;
    namespace mod = orvex::module;
    mod::Load();
    if (mod::State() != mod::ModuleState::Loaded) {
        PrintError(qPrintable(mod::LoadError()));
        return Failed;
    }
    if (exceptionReported) {
        Unload();
        return Failed;
    }
    int status = 0;
    try {
        mod::DBSync(db.driver());
        // DBSync hands the exception handling to the error dialog: back to
        // standard error.
        Application()->OnException = ReportException;
        const BatchReport::Result result = options.mode == ReportOptions::Mode::Forward ? RecolhimentoBatch::Run(options)
                                           : options.mode == ReportOptions::Mode::Origins
                                               ? RecolhimentoBatch::Origens(options)
                                               : BatchReport::Run(options);
        for (const QString &warning : result.warnings)
            std::fprintf(stderr, "%s\n", qPrintable(warning));
        if (!result.warnings.isEmpty())
            status = Warned;
        else if (options.times)
            // Fixed-point text without the C library: the figures read alike in any locale.
            std::fprintf(stderr, "%s\n",
                         qPrintable(QStringLiteral("tempos: geração %1 s, gravação %2 s, %3 páginas")
                                        .arg(QString::number(result.generationSeconds, 'f', 3),
                                             QString::number(result.writeSeconds, 'f', 3))
                                        .arg(result.pages)));
    } catch (const HostError &e) {
        PrintError(e.what());
        status = BadArguments;
    } catch (const std::exception &e) {
        PrintError(e.what());
        status = Failed;
    }
    Unload();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // The passwords are in memory from here on: no core file may hold them.
    ProcessSecrets::DisableCoreDumps();
    // Runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvex-report"));
    // The project's Qt plugins (the QORVEX driver): next to bin/ in the
    // build, in Qt's plugin folders once installed.
    InstallLayout::AddPluginFolders();
    const int status = Run();
    QSqlDatabase::removeDatabase(ConnectionName);
    return status;
}
