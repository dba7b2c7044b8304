#include "module/ModuleLifetime.h"

#include "errors/TF_Erro.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/core/OrvexLog.h"
#include "platform/report/TppPrintDialog.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TQtTranslator.h"
#include "platform/ui/TcxResources.h"
#include "session/TDataModule_Library.h"

#include <QApplication>
#include <memory>

namespace orvex::module {

namespace {

ModuleState state = ModuleState::NotLoaded;
QString loadError;

// A QApplication of our own, for a host that has none. Its arguments must
// outlive it.
int appArgc = 1;
char appName[] = "rastreabilidade";
char *appArgv[] = {appName, nullptr};
std::unique_ptr<QApplication> ownApplication;

// Qt's own texts in the module's language, in the host's application from
// load to LibExit (or the unload).
std::unique_ptr<TQtTranslator> qtTranslator;

void EnsureApplication()
{
    QCoreApplication *existing = QCoreApplication::instance();
    if (!existing) {
        ownApplication = std::make_unique<QApplication>(appArgc, appArgv);
        return;
    }
    if (!qobject_cast<QApplication *>(existing))
        throw Exception(QStringLiteral(
            "O programa hospedeiro tem uma aplicação Qt sem janelas (QCoreApplication); "
            "o módulo precisa de uma QApplication"));
}

// Creates one module-wide form the way the form library's plain constructor
// call would: built, its creation run, owned by the application object.
template <class T>
void CreateInstance(QPointer<T> &variable, const char *name)
{
    T *form = TForm::Create<T>(nullptr);
    form->setObjectName(QString::fromLatin1(name));
    Application()->InsertComponent(form);
    variable = form;
}

// Sets the variable to null first, then frees the object, so that no
// variable ever names a freed object.
template <class T>
void FreeInstance(QPointer<T> &variable)
{
    T *object = variable.data();
    variable = nullptr;
    if (!object)
        return;
    if constexpr (std::is_base_of_v<TForm, T>)
        object->Free();
    else
        delete object;
}

} // namespace

ModuleState State()
{
    return state;
}

QString LoadError()
{
    return loadError;
}

void InitializeControls()
{
    TcxResources::Instance();
}

void FinalizeControls()
{
    TcxResources::Reset();
    // The key handling the forms installed on the host's QApplication.
    Application()->RemoveKeyHandling();
}

void Load()
{
    if (state == ModuleState::Loaded)
        return;
    try {
        EnsureApplication();
        InitializeControls();
        CreateInstance(F_PesquisaGlobal, "F_PesquisaGlobal");
        CreateInstance(F_PesquisaGlobal2, "F_PesquisaGlobal2");
        CreateInstance(F_PesquisaGlobal5, "F_PesquisaGlobal5");
        CreateInstance(F_PesquisaGlobal5Report, "F_PesquisaGlobal5Report");
        CreateInstance(F_Erro, "F_Erro");
        auto *dataModule = new TDataModule_Library(nullptr);
        Application()->InsertComponent(dataModule);
        DataModule_Library = dataModule;
        qtTranslator = std::make_unique<TQtTranslator>();
        qtTranslator->Follow(dataModule->siLangDispatcher_Main);
        DefaultFormatSettings().ShortDateFormat = QStringLiteral("dd/mm/yyyy");
        // Every print of the module asks first, also before any preview.
        TppPrintDialog::Install();
        loadError.clear();
        state = ModuleState::Loaded;
    } catch (const std::exception &e) {
        loadError = QString::fromUtf8(e.what());
        qCWarning(orvexModule, "librastreabilidade: o módulo não pôde ser carregado: %s", e.what());
    }
}

void Exit()
{
    if (state != ModuleState::Loaded)
        return;
    FreeInstance(F_PesquisaGlobal);
    FreeInstance(F_PesquisaGlobal2);
    FreeInstance(F_PesquisaGlobal5);
    FreeInstance(F_PesquisaGlobal5Report);
    FreeInstance(F_Erro);
    qtTranslator.reset();
    FreeInstance(DataModule_Library);
    TppPrintDialog::Remove();
    FinalizeControls();
    state = ModuleState::Exited;
}

void RequireLoaded()
{
    switch (state) {
    case ModuleState::Loaded:
        return;
    case ModuleState::Exited:
        throw Exception(QStringLiteral("O módulo já foi finalizado (LibExit)"));
    case ModuleState::NotLoaded:
        throw Exception(loadError.isEmpty()
                            ? QStringLiteral("O módulo não foi carregado")
                            : QStringLiteral("O módulo não foi carregado: ") + loadError);
    }
}

bool CreatedApplication()
{
    return ownApplication != nullptr;
}

void DestroyCreatedApplication()
{
    ownApplication.reset();
}

} // namespace orvex::module
