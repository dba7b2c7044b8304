#pragma once

#include "reports/recall/Recolhimento.h"

// Reads who the start of a recall is (IdentidadeRecolhimento) from the
// suite's tables on the database "Data_Base": the lots of a slaughter start,
// the receipts of a receipt or a supplier's invoice, the order, or the
// label's latest entry. Every key is bound.
class TIdentidadeRecolhimento
{
public:
    static IdentidadeRecolhimento De(const InicioRecolhimento &inicio);
};
