#include "lookup/TF_PesquisaGlobal.h"

QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner)
    : TForm(owner)
{
}
