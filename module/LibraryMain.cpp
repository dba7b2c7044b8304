// What runs when the host loads and unloads librastreabilidade.so.
//
// Loading creates the module-wide objects (ModuleLifetime). Unloading must
// leave nothing of ours behind in the host's process: after the library is
// unmapped, any object whose code lived here, or any function of ours that Qt
// still means to call, would crash the host later. So the unload frees every
// object of ours that is still alive and has each owner of a clean-up routine
// registered with Qt take it back: the application object undoes what it set
// up in the host's QApplication (TApplication::Shutdown), the report engine
// frees its fonts (TppTextMeasure::Shutdown).
#include "module/ModuleLifetime.h"

#include "platform/report/TppTextMeasure.h"
#include "platform/ui/TApplication.h"

#include <QApplication>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <cstdio>
#include <dlfcn.h>

namespace {

// The base address of this library, to tell our objects from the host's.
const void *LibraryBase()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&LibraryBase), &info) == 0)
        return nullptr;
    return info.dli_fbase;
}

// True when the object's class was compiled into this library: its virtual
// table (the object's first word, as every QObject has one) lies here.
bool IsOurs(const QObject *object, const void *base)
{
    const void *vtable = *reinterpret_cast<const void *const *>(object);
    Dl_info info{};
    return base && dladdr(vtable, &info) != 0 && info.dli_fbase == base;
}

// Frees whatever of ours is still in the host's application: the objects the
// application object owns, with its set-up in the QApplication, windows (a
// report form left open, a form released but not yet deleted) and objects
// hung on the QApplication.
void FreeRemainingObjects()
{
    Application()->OnException = nullptr;
    Application()->Shutdown();

    auto *app = qobject_cast<QApplication *>(QCoreApplication::instance());
    if (!app)
        return;
    const void *base = LibraryBase();
    QList<QPointer<QObject>> doomed;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (IsOurs(w, base))
            doomed.append(w);
    for (QObject *child : app->children())
        if (IsOurs(child, base))
            doomed.append(child);
    for (const QPointer<QObject> &object : std::as_const(doomed))
        delete object.data();
}

} // namespace

__attribute__((constructor)) static void LibraryLoaded()
{
    orvex::module::Load();
}

__attribute__((destructor)) static void LibraryUnloaded()
{
    using namespace orvex::module;
    if (State() == ModuleState::Loaded) {
        std::fprintf(stderr,
                     "librastreabilidade: descarregado sem LibExit; os objetos do módulo "
                     "são liberados agora\n");
        Exit();
    }
    FreeRemainingObjects();
    // Once nothing of ours that draws text is left: a font measured later
    // would register the clean-up routine again.
    TppTextMeasure::Shutdown();
    DestroyCreatedApplication();
}
