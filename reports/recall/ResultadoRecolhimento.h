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
    IdentidadeRecolhimento identidade;
    TotaisRecolhimento totais;
    std::vector<BalancoOrdem> balancos; // orders in the order they were reached
    FaixaRendimento faixa;              // the yields the balance took as plausible
    std::shared_ptr<const ListaRecolhimento> lista;
    double segundos = 0; // how long the trace took (walk, balance, identity)

    int Caixas() const { return totais.caixas; }
};
