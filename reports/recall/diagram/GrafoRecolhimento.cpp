/*
 * Builds the recall flow graph from a recall result: one start node, one node per production order
 * balance, and end nodes for customers, stock and box statuses. Links between the nodes carry
 * grams and box counts. De reads the box list once and files each box under the order that
 * produced it (or the start) and under where it ended. It then creates the end nodes and merges
 * the sums into one link per pair of nodes. Node order is fixed: start at 0, then orders in the
 * order of the balances, then customers by weight, "outros", stock and statuses. Later steps find
 * a balance by its order node's position, so that order must hold.
 */
#include "reports/recall/diagram/GrafoRecolhimento.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <map>

namespace {

using Tipo = GrafoRecolhimento::Tipo;

qint64 Gramas(double kg)
{
    // Kilograms to whole grams, rounded to nearest: 12.3456 kg gives 12346 g.
    return qint64(std::llround(kg * 1000.0));
}

// The order a way ends the start's first step at ("Lote 1302 → OP 1003 → ..."
// gives 1003), 0 when the way is the start alone.
qint64 PrimeiraOrdem(const QString &caminho)
{
    static const QString seta = QStringLiteral(" → ");
    static const QString op = QStringLiteral("OP ");
    const qsizetype inicio = caminho.indexOf(seta);
    if (inicio < 0)
        return 0;
    const qsizetype de = inicio + seta.size();
    if (!QStringView(caminho).mid(de).startsWith(op))
        return 0;
    qsizetype ate = caminho.indexOf(seta, de);
    if (ate < 0)
        ate = caminho.size();
    // E.g. "Lote 1302 → OP 1003 → OP 1010" finds the first arrow, sees "OP " after it and parses
    // "1003" up to the next arrow. With no second arrow it reads to the end. Text that does not
    // parse as a number yields 0.
    return QStringView(caminho).mid(de + op.size(), ate - de - op.size()).toLongLong();
}

// What a start puts into an order it feeds itself, by the kind of start.
qint64 GramasDoInicio(InicioRecolhimento::Tipo inicio, const BalancoOrdem &b)
{
    using I = InicioRecolhimento::Tipo;
    switch (inicio) {
    case I::LoteAbate:
    case I::Gta:
    case I::Propriedade:
    case I::Produtor:
        return Gramas(b.pesoCarcacas);
    case I::Recepcao:
    case I::NotaFornecedor:
        return Gramas(b.pesoRecepcao);
    case I::Ordem:
        return Gramas(b.PesoEntrada());
    case I::Etiqueta:
        break; // the label's box is its own link
    }
    // A zero here makes De skip the start's link to that order.
    return 0;
}

struct Soma
{
    qint64 gramas = 0;
    int caixas = 0;
    // Each call counts one box by default. The start's links pass zero boxes.
    void Mais(qint64 g, int c = 1)
    {
        gramas += g;
        caixas += c;
    }
};

// Where a box ended, before the customers are grouped.
struct Fim
{
    Tipo tipo;
    qint64 codigo; // order node, customer code or status
    // Compares by kind, then by code, so a Fim can be part of a std::map key.
    bool operator<(const Fim &o) const { return tipo != o.tipo ? tipo < o.tipo : codigo < o.codigo; }
};

} // namespace

QString GrafoRecolhimento::NomeTipo(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Inicio: return QStringLiteral("inicio");
    case Tipo::Ordem: return QStringLiteral("ordem");
    case Tipo::Cliente: return QStringLiteral("cliente");
    case Tipo::Outros: return QStringLiteral("outros");
    case Tipo::Estoque: return QStringLiteral("estoque");
    case Tipo::Destino: return QStringLiteral("destino");
    }
    return {};
}

// Linear search, returning -1 when no node has both the kind and the key.
int GrafoRecolhimento::Indice(Tipo tipo, const QString &chave) const
{
    for (size_t i = 0; i < nos.size(); ++i)
        if (nos[i].tipo == tipo && nos[i].chave == chave)
            return int(i);
    return -1;
}

// Both sums scan every link and give 0 for a node without any. De uses the outgoing sum for the
// start's weight.
qint64 GrafoRecolhimento::GramasEntrando(int no) const
{
    qint64 g = 0;
    for (const Ligacao &l : ligacoes)
        if (l.para == no)
            g += l.gramas;
    return g;
}

qint64 GrafoRecolhimento::GramasSaindo(int no) const
{
    qint64 g = 0;
    for (const Ligacao &l : ligacoes)
        if (l.de == no)
            g += l.gramas;
    return g;
}

GrafoRecolhimento GrafoRecolhimento::De(const ResultadoRecolhimento &resultado, int maximoClientes,
                                        const std::function<QString(const QString &)> &traduz)
{
    const auto legenda = [&traduz](const QString &texto) { return traduz ? traduz(texto) : texto; };
    GrafoRecolhimento g;
    No inicio;
    inicio.tipo = Tipo::Inicio;
    inicio.chave = resultado.inicio.Descricao();
    inicio.legenda = inicio.chave;
    // The start is always node 0. The "inicio" caption and the start's links rely on it.
    g.nos.push_back(inicio);

    QHash<qint64, int> ordens; // order id → node
    for (const BalancoOrdem &b : resultado.balancos) {
        No n;
        n.tipo = Tipo::Ordem;
        n.codigo = b.idTabelaPcp;
        n.chave = QString::number(b.idTabelaPcp);
        n.legenda = QStringLiteral("OP ") + n.chave;
        n.descricao = b.descricao;
        n.gramasEntrada = Gramas(b.PesoEntrada());
        n.gramasSaida = Gramas(b.pesoProduzido);
        n.caixas = b.caixas;
        n.rendimento = b.Rendimento();
        n.verificar = b.verificar;
        // Order nodes follow the start in the order of the balances, so node i holds balancos[i -
        // 1]. The start's links below rely on that.
        ordens.insert(b.idTabelaPcp, int(g.nos.size()));
        g.nos.push_back(n);
    }

    // One pass over the list: the box links by (source node, end).
    std::map<std::pair<int, Fim>, Soma> porFim;
    std::map<qint64, Soma> clientes;
    std::map<qint64, QString> nomes;
    std::map<int, bool> primeiras; // orders the start feeds itself
    // A start that is itself an order feeds that order directly, even when no box path names it.
    if (resultado.inicio.tipo == InicioRecolhimento::Tipo::Ordem && ordens.contains(qint64(resultado.inicio.numero)))
        primeiras[ordens.value(qint64(resultado.inicio.numero))] = true;
    if (resultado.lista) {
        std::unique_ptr<ListaRecolhimento::Leitor> leitor = resultado.lista->Le();
        CaixaRecolhimento c;
        QString ultimoCaminho;
        while (leitor->Proxima(c)) {
            // A path is parsed only when it differs from the previous box's, so a run of boxes
            // with one path costs one parse.
            if (c.caminho != ultimoCaminho) {
                ultimoCaminho = c.caminho;
                const int primeira = ordens.value(PrimeiraOrdem(c.caminho), -1);
                if (primeira >= 0)
                    primeiras[primeira] = true;
            }
            // Boxes from an order with no balance are filed under the start, node 0.
            const int de = ordens.value(c.idTabelaPcp, 0);
            const qint64 gramas = Gramas(c.peso);
            // By default a box ends at its status node. The cases below move it to the order that
            // consumed it, the customer it was shipped to, or stock.
            Fim fim{Tipo::Destino, qint64(c.status)};
            if (c.status == StatusCaixa::Tipo::ConsumidaProducao && ordens.contains(c.opConsumo)) {
                // Here codigo holds the consuming order's node index, not its id.
                fim = {Tipo::Ordem, ordens.value(c.opConsumo)};
            } else if (StatusCaixa::Expedida(c.status)) {
                fim = {Tipo::Cliente, c.codigoCliente};
                clientes[c.codigoCliente].Mais(gramas);
                if (!nomes.count(c.codigoCliente))
                    nomes[c.codigoCliente] = c.ClienteTexto();
            } else if (c.EmEstoque()) {
                fim = {Tipo::Estoque, 0};
            }
            // Each box adds its grams and one box to the sum for its source and end.
            porFim[{de, fim}].Mais(gramas);
        }
    }

    // The customers by kg, the largest first; beyond the limit the smallest share "outros (N)".
    std::vector<qint64> ordemClientes;
    for (const auto &[codigo, soma] : clientes)
        ordemClientes.push_back(codigo);
    // Heaviest first. The sort is stable, so equal weights keep the map's ascending code order.
    std::stable_sort(ordemClientes.begin(), ordemClientes.end(), [&](qint64 a, qint64 b) {
        return clientes[a].gramas > clientes[b].gramas;
    });
    const bool agrupa = int(ordemClientes.size()) > maximoClientes;
    // Past the limit, one slot goes to "outros". E.g. 10 customers with a limit of 6 keep 5 own
    // nodes and put 5 in "outros (5)"; a limit of 0 or less groups them all.
    const size_t proprios = agrupa ? size_t(std::max(0, maximoClientes - 1)) : ordemClientes.size();
    std::map<qint64, int> noCliente;
    for (size_t i = 0; i < ordemClientes.size(); ++i) {
        const qint64 codigo = ordemClientes[i];
        if (i < proprios) {
            No n;
            n.tipo = Tipo::Cliente;
            n.codigo = codigo;
            n.chave = QString::number(codigo);
            // The name is the first text seen for that customer in the box list.
            n.legenda = nomes[codigo];
            noCliente[codigo] = int(g.nos.size());
            g.nos.push_back(n);
        } else {
            if (i == proprios) {
                No n;
                n.tipo = Tipo::Outros;
                n.codigo = qint64(ordemClientes.size() - proprios);
                n.chave = QStringLiteral("outros");
                n.legenda = QStringLiteral("outros (%1)").arg(n.codigo);
                g.nos.push_back(n);
            }
            // Grouped customers map to the "outros" node, which is the last node pushed, and their
            // codes are listed on it.
            noCliente[codigo] = int(g.nos.size()) - 1;
            g.nos.back().clientes.push_back(codigo);
        }
    }
    int estoque = -1;
    std::map<qint64, int> destinos; // status → node
    // The stock node is created once, after the customers, and only when some box ended in stock.
    for (const auto &[chave, soma] : porFim) {
        const Fim &fim = chave.second;
        if (fim.tipo == Tipo::Estoque && estoque < 0) {
            No n;
            n.tipo = Tipo::Estoque;
            n.chave = QStringLiteral("estoque");
            n.legenda = legenda(QStringLiteral("Estoque"));
            estoque = int(g.nos.size());
            g.nos.push_back(n);
        }
    }
    for (const auto &[chave, soma] : porFim) {
        const Fim &fim = chave.second;
        // One node per distinct status, in the order the statuses first appear in the sums. The
        // key keeps the untranslated text, and only the caption is translated.
        if (fim.tipo == Tipo::Destino && !destinos.count(fim.codigo)) {
            No n;
            n.tipo = Tipo::Destino;
            n.status = StatusCaixa::Tipo(fim.codigo);
            n.chave = StatusCaixa::Texto(n.status);
            n.legenda = legenda(n.chave);
            destinos[fim.codigo] = int(g.nos.size());
            g.nos.push_back(n);
        }
    }

    // The links, the start's first, then by source and end node.
    std::map<std::pair<int, int>, Soma> ligacoes;
    for (const auto &[primeira, sim] : primeiras) {
        const qint64 gramas =
            GramasDoInicio(resultado.inicio.tipo, resultado.balancos[size_t(primeira - 1)]);
        if (gramas > 0)
            ligacoes[{0, primeira}].Mais(gramas, 0);
    }
    for (const auto &[chave, soma] : porFim) {
        const Fim &fim = chave.second;
        int para = 0;
        switch (fim.tipo) {
        case Tipo::Ordem: para = int(fim.codigo); break;
        case Tipo::Cliente: para = noCliente[fim.codigo]; break;
        case Tipo::Estoque: para = estoque; break;
        default: para = destinos[fim.codigo]; break;
        }
        // Customers grouped under "outros" share one end node, so their sums from the same source
        // merge into a single link here.
        ligacoes[{chave.first, para}].Mais(soma.gramas, soma.caixas);
        // Order nodes keep their own balance figures. Only end nodes add up what their links bring
        // in.
        if (g.nos[size_t(para)].tipo != Tipo::Ordem) {
            g.nos[size_t(para)].gramasEntrada += soma.gramas;
            g.nos[size_t(para)].caixas += soma.caixas;
        }
    }
    for (const auto &[par, soma] : ligacoes)
        g.ligacoes.push_back({par.first, par.second, soma.gramas, soma.caixas});
    // The start's weight is everything it sends out: its links to first orders plus the boxes
    // filed under it.
    g.nos[0].gramasSaida = g.GramasSaindo(0);
    return g;
}
