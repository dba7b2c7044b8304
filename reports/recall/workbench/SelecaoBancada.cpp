/*
 * Turns a clicked diagram node into the sets of statuses, customers and orders that the window
 * selects and filters by. An index out of range, or the start node, leaves all three sets empty,
 * which selects everything.
 */
#include "reports/recall/workbench/SelecaoBancada.h"

SelecaoBancada SelecaoBancada::DoNo(const GrafoRecolhimento &grafo, int no)
{
    using Tipo = GrafoRecolhimento::Tipo;
    using S = StatusCaixa::Tipo;
    SelecaoBancada s;
    if (no < 0 || no >= int(grafo.nos.size()))
        return s;
    const GrafoRecolhimento::No &n = grafo.nos[size_t(no)];
    switch (n.tipo) {
    case Tipo::Inicio:
        break;
    case Tipo::Ordem:
        s.ordens.insert(n.codigo);
        break;
    case Tipo::Cliente:
        s.clientes.insert(n.codigo);
        break;
    case Tipo::Outros:
        for (const qint64 c : n.clientes)
            s.clientes.insert(c);
        break;
    case Tipo::Estoque:
        // Takes every status value from Nenhum through ConsumidaProducao for which EmEstoque
        // holds.
        for (int status = int(S::Nenhum); status <= int(S::ConsumidaProducao); ++status)
            if (StatusCaixa::EmEstoque(S(status)))
                s.status.insert(status);
        break;
    case Tipo::Destino:
        s.status.insert(int(n.status));
        break;
    }
    return s;
}
