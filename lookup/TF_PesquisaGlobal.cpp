#include "lookup/TF_PesquisaGlobal.h"

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *owner)
    : TForm(owner)
{
}
