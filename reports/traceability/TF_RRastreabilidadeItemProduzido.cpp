#include "reports/traceability/TF_RRastreabilidadeItemProduzido.h"

TF_RRastreabilidadeItemProduzido::TF_RRastreabilidadeItemProduzido(QWidget *owner)
    : TForm(owner)
{
    setObjectName(QStringLiteral("F_RRastreabilidadeItemProduzido"));
    SetCaption(QStringLiteral("Rastreabilidade Item Produzido"));
}
