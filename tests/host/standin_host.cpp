// A host of the module without a QApplication: "none" has no Qt application
// at all, "core" only a QCoreApplication. Loads the module, calls DBSync
// with a handle of no connection and LibExit, unloads it and prints what it
// saw, one "key=value" line each.
#include <QCoreApplication>
#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <stdint.h>

using DBSyncFn = void (*)(intptr_t, void *, intptr_t);
using LibExitFn = void (*)();
using LastErrorFn = const char *(*)();

static const char *AppKind()
{
    QCoreApplication *app = QCoreApplication::instance();
    return app ? app->metaObject()->className() : "none";
}

int main(int argc, char **argv)
{
    if (argc != 3)
        return 2;
    std::unique_ptr<QCoreApplication> core;
    if (std::strcmp(argv[1], "core") == 0)
        core = std::make_unique<QCoreApplication>(argc, argv);

    void *lib = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        std::printf("dlopen=%s\n", dlerror());
        return 3;
    }
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(lib, "DBSync"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(lib, "LibExit"));
    auto lastError = reinterpret_cast<LastErrorFn>(dlsym(lib, "OrvexLastError"));
    std::printf("app=%s\n", AppKind());
    dbSync(0, reinterpret_cast<void *>(uintptr_t(0x1234)), 0);
    std::printf("dbsync=%s\n", lastError());
    libExit();
    std::printf("libexit=%s\n", lastError());
    dlclose(lib);
    std::printf("unloaded=%s\n", dlopen(argv[2], RTLD_NOW | RTLD_NOLOAD) ? "no" : "yes");
    std::printf("app-after=%s\n", AppKind());
    std::fflush(stdout);
    return 0;
}
