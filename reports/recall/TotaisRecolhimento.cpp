#include "reports/recall/TotaisRecolhimento.h"

#include <cmath>
#include <map>

namespace {

// Sums in grams, so that adding in another order gives the same total.
qint64 Gramas(double kg)
{
    return std::llround(kg * 1000.0);
}

} // namespace

TotaisRecolhimento TotaisRecolhimento::De(const std::vector<CaixaRecolhimento> &caixas)
{
    std::map<int, std::pair<int, qint64>> status;
    std::map<qint64, std::pair<QString, std::pair<int, qint64>>> clientes;
    qint64 total = 0, expedido = 0;
    TotaisRecolhimento t;
    for (const CaixaRecolhimento &c : caixas) {
        const qint64 g = Gramas(c.peso);
        auto &s = status[int(c.status)];
        ++s.first;
        s.second += g;
        ++t.caixas;
        total += g;
        if (StatusCaixa::Expedida(c.status)) {
            auto &cl = clientes[c.codigoCliente];
            cl.first = c.codigoCliente ? c.ClienteTexto() : QStringLiteral("(sem cliente)");
            ++cl.second.first;
            cl.second.second += g;
            ++t.caixasExpedidas;
            expedido += g;
        }
    }
    for (const auto &[tipo, soma] : status)
        t.porStatus.push_back({StatusCaixa::Texto(StatusCaixa::Tipo(tipo)), soma.first, soma.second / 1000.0});
    for (const auto &[codigo, linha] : clientes)
        t.porCliente.push_back({linha.first, linha.second.first, linha.second.second / 1000.0});
    t.peso = total / 1000.0;
    t.pesoExpedido = expedido / 1000.0;
    return t;
}

bool TotaisRecolhimento::Reconcilia() const
{
    int caixasStatus = 0, caixasClientes = 0;
    qint64 pesoStatus = 0, pesoClientes = 0;
    for (const Linha &l : porStatus) {
        caixasStatus += l.caixas;
        pesoStatus += Gramas(l.peso);
    }
    for (const Linha &l : porCliente) {
        caixasClientes += l.caixas;
        pesoClientes += Gramas(l.peso);
    }
    return caixasStatus == caixas && pesoStatus == Gramas(peso) && caixasClientes == caixasExpedidas
           && pesoClientes == Gramas(pesoExpedido);
}
