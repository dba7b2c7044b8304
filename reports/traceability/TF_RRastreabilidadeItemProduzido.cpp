#include "reports/traceability/TF_RRastreabilidadeItemProduzido.h"

QPointer<TF_RRastreabilidadeItemProduzido> F_RRastreabilidadeItemProduzido;

TF_RRastreabilidadeItemProduzido::TF_RRastreabilidadeItemProduzido(QWidget *owner)
    : TF_Print_Form5(owner)
{
    SetCaption(QStringLiteral("Rastreabilidade Item Produzido"));
}
