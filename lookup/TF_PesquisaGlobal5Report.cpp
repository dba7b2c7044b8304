#include "lookup/TF_PesquisaGlobal5Report.h"

QPointer<TF_PesquisaGlobal5Report> F_PesquisaGlobal5Report;

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *owner)
    : TForm(owner)
{
}
