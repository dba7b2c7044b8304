#include "lookup/TF_PesquisaGlobal2.h"

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner)
    : TForm(owner)
{
}
