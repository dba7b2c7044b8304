#include "reports/recall/TotaisRecolhimento.h"

#include <cmath>
#include <algorithm>

namespace {

// Sums in grams, so that adding in another order gives the same total.
qint64 Gramas(double kg)
{
    return std::llround(kg * 1000.0);
}

// Adds a box to the line of that key, which is made in its place when new.
void Acumula(std::vector<TotaisRecolhimento::Linha> &linhas, qint64 ordem, const QString &chave, qint64 gramas)
{
    auto it = std::lower_bound(linhas.begin(), linhas.end(), ordem,
                               [](const TotaisRecolhimento::Linha &l, qint64 o) { return l.ordem < o; });
    if (it == linhas.end() || it->ordem != ordem)
        it = linhas.insert(it, TotaisRecolhimento::Linha{{}, 0, 0, ordem, 0});
    it->chave = chave;
    ++it->caixas;
    it->gramas += gramas;
    it->peso = it->gramas / 1000.0;
}

} // namespace

TotaisRecolhimento TotaisRecolhimento::De(const std::vector<CaixaRecolhimento> &caixas)
{
    TotaisRecolhimento t;
    for (const CaixaRecolhimento &c : caixas)
        t.Soma(c);
    return t;
}

void TotaisRecolhimento::Soma(const CaixaRecolhimento &c)
{
    const qint64 g = Gramas(c.peso);
    Acumula(porStatus, qint64(c.status), StatusCaixa::Texto(c.status), g);
    ++caixas;
    gramas += g;
    peso = gramas / 1000.0;
    if (StatusCaixa::Expedida(c.status)) {
        Acumula(porCliente, c.codigoCliente, c.codigoCliente ? c.ClienteTexto() : QStringLiteral("(sem cliente)"), g);
        ++caixasExpedidas;
        gramasExpedidas += g;
        pesoExpedido = gramasExpedidas / 1000.0;
    }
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
