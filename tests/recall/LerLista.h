#pragma once

#include "reports/recall/ResultadoRecolhimento.h"

#include <vector>

// Every box of a trace's list, in the report's order.
inline std::vector<CaixaRecolhimento> LerLista(const ResultadoRecolhimento &r)
{
    std::vector<CaixaRecolhimento> caixas;
    const auto leitor = r.lista->Le();
    for (CaixaRecolhimento c; leitor->Proxima(c);)
        caixas.push_back(c);
    return caixas;
}
