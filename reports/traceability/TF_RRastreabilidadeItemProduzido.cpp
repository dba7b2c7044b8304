#include "reports/traceability/TF_RRastreabilidadeItemProduzido.h"

QPointer<TF_RRastreabilidadeItemProduzido> F_RRastreabilidadeItemProduzido;

TF_RRastreabilidadeItemProduzido::TF_RRastreabilidadeItemProduzido(QWidget *owner)
    : TForm(owner)
{
    SetCaption(QStringLiteral("Rastreabilidade Item Produzido"));
}
