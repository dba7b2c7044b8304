// orvex-host: the stand-in for the suite's host program. Opens the database,
// sets the session up as the suite does, leaves the module's session
// parameters, loads the module and shows the suite's window.
#include "host/HostDatabase.h"
#include "host/HostError.h"
#include "host/HostMainWindow.h"
#include "host/HostOptions.h"
#include "host/ModuleLibrary.h"
#include "platform/core/CommandLine.h"
#include "platform/core/InstallLayout.h"
#include "platform/core/ProcessSecrets.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <cstdio>
#include <memory>
#include <optional>

namespace {

constexpr int StartFailed = 2;
const QString ConnectionName = QStringLiteral("orvex-host");

int Fail(const std::exception &e)
{
    std::fprintf(stderr, "orvex-host: %s\n", e.what());
    return StartFailed;
}

// Reads the command line into options; the exit status when the program
// ends here (the help, the version, bad arguments).
std::optional<int> ReadCommandLine(HostOptions &options)
{
    CommandLine commandLine(CommandLine::Language::Portuguese, HostOptions::Description());
    HostOptions::AddOptions(commandLine.Parser(), true);
    if (const std::optional<int> status = commandLine.Parse())
        return status;
    try {
        options = HostOptions::FromParser(commandLine.Parser(), true);
    } catch (const HostError &e) {
        return commandLine.Refuse(QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

int Run(QApplication &app, const HostOptions &options)
{
    QSqlDatabase db;
    std::unique_ptr<ModuleLibrary> module;
    try {
        db = HostDatabase::Open(options, ConnectionName);
        // The passwords leave the environment once read.
        ProcessSecrets::DropEnvironment("ORVEX_PASSWORD");
        const QString rolePassword = ProcessSecrets::TakeEnvironment("ORVEX_ROLE_PASSWORD");
        if (rolePassword.isEmpty())
            std::fprintf(stderr, "orvex-host: ORVEX_ROLE_PASSWORD não definida: a sessão fica "
                                 "sem o papel ORVEX_USER\n");
        HostDatabase::SetUpSession(db, rolePassword, options.company);
        HostDatabase::WriteSessionParameters(db, HostDatabase::SessionParameters(options));
        module = std::make_unique<ModuleLibrary>(
            options.modulePath.isEmpty() ? ModuleLibrary::DefaultPath() : options.modulePath);
    } catch (const std::exception &e) {
        return Fail(e);
    }

    int status = 0;
    try {
        module->DBSync(db.driver());
        if (options.openAtOnce) {
            module->Show(true);
        } else {
            HostMainWindow window(*module,
                                  QStringLiteral("Banco: %1   Usuário: %2   Empresa: %3")
                                      .arg(QDir::toNativeSeparators(options.DatabaseName()),
                                           options.user.toUpper(),
                                           QString::number(options.company, 'g', 15)));
            window.show();
            status = app.exec();
        }
    } catch (const std::exception &e) {
        std::fprintf(stderr, "orvex-host: %s\n", e.what());
        status = 1;
    }

    try {
        module->LibExit();
    } catch (const std::exception &e) {
        std::fprintf(stderr, "orvex-host: %s\n", e.what());
    }
    module->Unload();
    return status;
}

} // namespace

int main(int argc, char **argv)
{
    // The passwords are in memory from here on: no core file may hold them.
    ProcessSecrets::DisableCoreDumps();
    // The command line is read before Qt looks for a display, so that the
    // help, the version and a bad argument are answered on a bare terminal.
    HostOptions options;
    {
        QCoreApplication commandLineOnly(argc, argv);
        QCoreApplication::setApplicationName(QStringLiteral("orvex-host"));
        if (const std::optional<int> status = ReadCommandLine(options))
            return *status;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvex-host"));
    // The project's Qt plugins (the QORVEX driver): next to bin/ in the
    // build, in Qt's plugin folders once installed.
    InstallLayout::AddPluginFolders();
    const int status = Run(app, options);
    QSqlDatabase::removeDatabase(ConnectionName);
    return status;
}
