#include "module/ModuleEntry.h"

#include "errors/TF_Erro.h"
#include "module/ClockCheck.h"
#include "module/ModuleLifetime.h"
#include "platform/core/Exception.h"
#include "platform/db/TDatabase.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "reports/recall/TF_RRecolhimentoItemProduzido.h"
#include "reports/recall/workbench/TF_BancadaRecolhimento.h"
#include "reports/traceability/TF_RRastreabilidadeItemProduzido.h"
#include "session/SessionParameters.h"
#include "session/TDataModule_Library.h"

#include <QSqlDriver>

namespace orvex::module {

namespace {

// The application object's exception handler once the host's connection is
// in: the error dialog, or the standard box while there is none (after LibExit).
void TranslateException(QObject *sender, const std::exception &error)
{
    if (F_Erro)
        F_Erro->Translate(sender, error);
    else
        Application()->ShowException(error);
}

// LANGUAGE from the parameter list: 1 when missing or not a whole number.
int LanguageOf(const TStrings &params)
{
    bool ok = false;
    const int language = params.Values(QStringLiteral("LANGUAGE")).trimmed().toInt(&ok);
    return ok ? language : 1;
}

} // namespace

void DBSync(void *handle)
{
    RequireLoaded();
    auto *driver = static_cast<QSqlDriver *>(handle);

    Application()->OnException = TranslateException;

    TDatabase *database = DataModule_Library->Database1;
    database->CloseDataSets();
    database->Close();
    // No handle would leave Database1 unconnected, and the next query would
    // log in by itself: refuse it like any handle that is not a connection.
    if (!driver)
        throw EDatabaseError(QStringLiteral("O handle do banco de dados não foi informado"));
    database->SetHandle(driver);

    const QString params = LeParametrosSessao();

    // The parameter list cannot change while a handle is set.
    database->SetHandle(nullptr);
    database->Params().SetText(params);
    database->SetHandle(driver);

    DataModule_Library->siLangDispatcher_Main->SetActiveLanguage(LanguageOf(database->Params()));
}

void ShowTraceabilityReport(bool modal)
{
    RequireLoaded();
    auto *form = Application()->CreateForm<TF_RRastreabilidadeItemProduzido>(nullptr);
    F_RRastreabilidadeItemProduzido = form;
    VerificaRelogioEMostra(form, modal);
}

void ShowRecallReport(bool modal)
{
    RequireLoaded();
    auto *form = Application()->CreateForm<TF_RRecolhimentoItemProduzido>(nullptr);
    F_RRecolhimentoItemProduzido = form;
    form->OnBancada = [form](std::shared_ptr<const ResultadoRecolhimento> resultado) {
        TFormRef<TF_BancadaRecolhimento> bancada(TForm::Create<TF_BancadaRecolhimento>(form, std::move(resultado)));
        bancada->ShowModal();
    };
    VerificaRelogioEMostra(form, modal);
}

void LibExit()
{
    Exit();
}

} // namespace orvex::module
