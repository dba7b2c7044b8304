#pragma once

#include "reports/recall/ListaRecolhimento.h"
#include "reports/recall/Recolhimento.h"
#include "reports/recall/TotaisRecolhimento.h"

#include <memory>
#include <vector>

// What a forward trace found: the totals and the mass balance in memory, the
// boxes themselves in the list (on file when long), in the report's order.
struct ResultadoRecolhimento
{
    InicioRecolhimento inicio;
    TotaisRecolhimento totais;
    std::vector<BalancoOrdem> balancos; // orders in the order they were reached
    std::shared_ptr<const ListaRecolhimento> lista;

    int Caixas() const { return totais.caixas; }
};
