/*
 * Builds the totals of a recall list box by box. De() feeds each box to Soma(), which adds its
 * grams to the overall, end or consumed, stock and shipped counters and to the sorted status,
 * customer and stock-place lines. Every sum is kept in integer grams, and each kg field is
 * recomputed from them, so Reconcilia() can compare the lines with the totals exactly.
 */
#include "reports/recall/TotaisRecolhimento.h"

#include <cmath>
#include <algorithm>

namespace {

// Sums in grams, so that adding in another order gives the same total.
qint64 Gramas(double kg)
{
    // Rounds to the nearest gram: 2.3456 kg gives 2345.6 and then 2346 g. Integer sums come out
    // the same in any order, which sums of doubles do not.
    return std::llround(kg * 1000.0);
}

// Adds a box to the line of that key, which is made in its place when new.
void Acumula(std::vector<TotaisRecolhimento::Linha> &linhas, qint64 ordem, const QString &chave, qint64 gramas)
{
    auto it = std::lower_bound(linhas.begin(), linhas.end(), ordem,
                               [](const TotaisRecolhimento::Linha &l, qint64 o) { return l.ordem < o; });
    if (it == linhas.end() || it->ordem != ordem)
        it = linhas.insert(it, TotaisRecolhimento::Linha{{}, 0, 0, ordem, 0, {}});
    // Each box rewrites the key text, so the line shows the text of the last box added with that
    // ordem.
    it->chave = chave;
    ++it->caixas;
    it->gramas += gramas;
    // The kg are derived again from the whole gram sum, not added to, so rounding never builds up
    // in them.
    it->peso = it->gramas / 1000.0;
}

// Adds a box to the group of its place in the stock, kept in the order of
// chamber, address and pallet.
void AcumulaEstoque(std::vector<TotaisRecolhimento::Estoque> &grupos, const CaixaRecolhimento &c, qint64 gramas)
{
    // Orders a group before a box by chamber, then address, then pallet, the same order the vector
    // is kept in.
    const auto antes = [](const TotaisRecolhimento::Estoque &g, const CaixaRecolhimento &x) {
        if (g.camara != x.camara)
            return g.camara < x.camara;
        if (g.endereco != x.endereco)
            return g.endereco < x.endereco;
        return g.pallet < x.pallet;
    };
    auto it = std::lower_bound(grupos.begin(), grupos.end(), c, antes);
    if (it == grupos.end() || it->camara != c.camara || it->endereco != c.endereco || it->pallet != c.pallet)
        it = grupos.insert(it, TotaisRecolhimento::Estoque{c.camara, c.endereco, c.pallet, 0, 0, 0});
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
    // The box is converted once, so every counter it reaches gets the very same grams.
    const qint64 g = Gramas(c.peso);
    Acumula(porStatus, qint64(c.status), StatusCaixa::Texto(c.status), g);
    ++caixas;
    gramas += g;
    peso = gramas / 1000.0;
    // Each box lands in exactly one of end or consumed, which is what makes the end and consumed
    // counts add up to the total.
    if (c.Consumida()) {
        ++caixasConsumidas;
        gramasConsumidas += g;
        pesoConsumido = gramasConsumidas / 1000.0;
    } else {
        ++caixasFinais;
        gramasFinais += g;
        pesoFinal = gramasFinais / 1000.0;
    }
    if (c.EmEstoque()) {
        AcumulaEstoque(estoque, c, g);
        ++caixasEstoque;
        gramasEstoque += g;
        pesoEstoque = gramasEstoque / 1000.0;
    }
    if (StatusCaixa::Expedida(c.status)) {
        // Shipped boxes with customer code 0 share one "(sem cliente)" line, with ordem 0, placed
        // ahead of every positive code.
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
    int caixasGrupos = 0;
    qint64 pesoGrupos = 0;
    for (const Estoque &e : estoque) {
        caixasGrupos += e.caixas;
        pesoGrupos += Gramas(e.peso);
    }
    // The kg of each line are turned back into grams and compared with the totals kept in grams; a
    // mismatch in any count or weight gives false.
    return caixasStatus == caixas && pesoStatus == Gramas(peso) && caixasClientes == caixasExpedidas
           && pesoClientes == Gramas(pesoExpedido) && caixasFinais + caixasConsumidas == caixas
           && gramasFinais + gramasConsumidas == gramas && caixasGrupos == caixasEstoque
           && pesoGrupos == Gramas(pesoEstoque);
}
