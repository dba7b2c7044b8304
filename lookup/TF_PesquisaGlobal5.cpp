#include "lookup/TF_PesquisaGlobal5.h"

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner)
    : TForm(owner)
{
}
