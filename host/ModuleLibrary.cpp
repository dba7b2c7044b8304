/*
 * Loads the module's shared library with dlopen and resolves three required entry points and two
 * optional ones into untyped pointers. Each public call casts its pointer back to the module's own
 * declared type before calling it. After a call, the module's OrvexLastError text becomes a
 * HostError when that entry point is exported and the text is not empty. LibExit marks the library
 * as exited, so the destructor calls it only if it never ran. Unload closes the handle, and after
 * that every entry-point call throws.
 */
#include "host/ModuleLibrary.h"

#include "host/HostError.h"
#include "module/ModuleExports.h"
#include "platform/core/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <dlfcn.h>

namespace {

// The entry points' types, from the module's own declarations (on 32-bit x86
// they carry the register calling convention).
using DBSyncFn = decltype(&::DBSync);
using ShowFn = decltype(&::Ex_F_RRastreabilidadeItemProduzido);
using LibExitFn = decltype(&::LibExit);
using LastErrorFn = decltype(&::OrvexLastError);

template <class Fn>
Fn As(void *symbol)
{
    return reinterpret_cast<Fn>(symbol);
}

} // namespace

ModuleLibrary::ModuleLibrary(const QString &path)
    : m_path(path)
{
    // Clears any pending dlerror text, so the message read after a failed dlopen belongs to this
    // call.
    dlerror();
    // RTLD_NOW resolves all of the library's symbols at load time, so an unresolved dependency
    // fails here rather than on the first call.
    m_handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        const char *why = dlerror();
        throw HostError(QStringLiteral("Não foi possível carregar o módulo %1: %2")
                            .arg(path, QString::fromLocal8Bit(why ? why : "erro desconhecido"))
                            .toStdString());
    }
    const char *names[] = {"DBSync", "Ex_F_RRastreabilidadeItemProduzido", "LibExit"};
    void **targets[] = {&m_dbSync, &m_show, &m_libExit};
    for (int i = 0; i < 3; ++i) {
        *targets[i] = dlsym(m_handle, names[i]);
        if (!*targets[i]) {
            // The constructor is about to throw, so the destructor will not run, and the handle
            // must be closed here.
            dlclose(m_handle);
            m_handle = nullptr;
            throw HostError(QStringLiteral("O módulo %1 não exporta %2")
                                .arg(path, QString::fromLatin1(names[i]))
                                .toStdString());
        }
    }
    // The error text and the recall report are this project's additions: optional.
    m_lastError = dlsym(m_handle, "OrvexLastError");
    m_showRecall = dlsym(m_handle, "Ex_F_RRecolhimentoItemProduzido");
}

ModuleLibrary::~ModuleLibrary()
{
    if (!m_handle)
        return;
    // A destructor must not throw, so a failing LibExit or its error text is swallowed before the
    // library is unloaded.
    try {
        if (!m_exited)
            LibExit();
    } catch (...) {
    }
    Unload();
}

QString ModuleLibrary::DefaultPath()
{
    return InstallLayout::ModuleLibrary(QCoreApplication::applicationDirPath());
}

void ModuleLibrary::RequireLoaded() const
{
    if (!m_handle)
        throw HostError("o módulo não está carregado");
}

void ModuleLibrary::CheckLastError(const char *entry)
{
    if (!m_lastError)
        return;
    const char *text = As<LastErrorFn>(m_lastError)();
    // A null or empty text means the last call succeeded.
    if (text && *text)
        throw HostError(std::string(entry) + ": " + text);
}

void ModuleLibrary::DBSync(QSqlDriver *handle)
{
    DBSyncRaw(handle);
}

void ModuleLibrary::DBSyncRaw(void *handle)
{
    RequireLoaded();
    As<DBSyncFn>(m_dbSync)(0, handle, 0);
    CheckLastError("DBSync");
}

void ModuleLibrary::Show(bool modal)
{
    RequireLoaded();
    As<ShowFn>(m_show)(0, modal ? 1u : 0u);
    CheckLastError("Ex_F_RRastreabilidadeItemProduzido");
}

void ModuleLibrary::ShowRecall(bool modal)
{
    RequireLoaded();
    if (!m_showRecall)
        throw HostError(QStringLiteral("O módulo %1 não exporta Ex_F_RRecolhimentoItemProduzido")
                            .arg(m_path)
                            .toStdString());
    As<ShowFn>(m_showRecall)(0, modal ? 1u : 0u);
    CheckLastError("Ex_F_RRecolhimentoItemProduzido");
}

void ModuleLibrary::LibExit()
{
    RequireLoaded();
    As<LibExitFn>(m_libExit)();
    // This is set before the error check, so a LibExit that reports an error still counts as run
    // and the destructor does not call it again.
    m_exited = true;
    CheckLastError("LibExit");
}

void ModuleLibrary::Unload()
{
    if (!m_handle)
        return;
    dlclose(m_handle);
    m_handle = nullptr;
    m_dbSync = m_show = m_libExit = m_lastError = nullptr;
}
