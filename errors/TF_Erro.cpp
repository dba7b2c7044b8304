#include "errors/TF_Erro.h"
#include "platform/ui/TApplication.h"

QPointer<TF_Erro> F_Erro;

TF_Erro::TF_Erro(QWidget *owner)
    : TForm(owner)
{
}

void TF_Erro::Translate(QObject *, const std::exception &e)
{
    Application()->ShowException(e);
}
