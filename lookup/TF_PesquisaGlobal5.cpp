#include "lookup/TF_PesquisaGlobal5.h"

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner)
    : TForm(owner)
{
}
