// orvex-host: the stand-in for the suite's host program. Opens the database,
// sets the session up as the suite does, leaves the module's session
// parameters, loads the module and shows the suite's window.
#include "host/HostDatabase.h"
#include "host/HostError.h"
#include "host/HostMainWindow.h"
#include "host/HostOptions.h"
#include "host/ModuleLibrary.h"
#include "platform/core/ProcessSecrets.h"

#include <QApplication>
#include <QDir>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr int StartFailed = 2;
const QString ConnectionName = QStringLiteral("orvex-host");

int Fail(const std::exception &e)
{
    std::fprintf(stderr, "orvex-host: %s\n", e.what());
    return StartFailed;
}

int Run(QApplication &app)
{
    HostOptions options;
    try {
        options = HostOptions::Parse(app.arguments().mid(1));
    } catch (const HostError &e) {
        std::fprintf(stderr, "orvex-host: %s\n\n%s", e.what(), qPrintable(HostOptions::Usage()));
        return StartFailed;
    }
    if (options.help) {
        std::printf("%s", qPrintable(HostOptions::Usage()));
        return 0;
    }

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
    // Asking for the usage needs no window system: answered before Qt looks
    // for a display, so that it works on a bare terminal too.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%s", qPrintable(HostOptions::Usage()));
            return 0;
        }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("orvex-host"));
    // The project's Qt plugins (the QORVEX driver) live next to bin/.
    QCoreApplication::addLibraryPath(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/../plugins"));
    const int status = Run(app);
    QSqlDatabase::removeDatabase(ConnectionName);
    return status;
}
