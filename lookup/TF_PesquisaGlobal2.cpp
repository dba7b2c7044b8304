#include "lookup/TF_PesquisaGlobal2.h"

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner)
    : TForm(owner)
{
}
