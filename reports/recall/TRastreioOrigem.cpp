/*
 * Walks a box label or a production order back through the weighings that fed it, building two
 * views at once: a flat list of lines in print order and a tree of origin nodes. DaEtiqueta and
 * DaOrdem set up the root and hand each order to Expande. Expande reads the order's weighings and
 * its directly processed receipts, sums them by lot, receipt and source order, and appends them to
 * both views. It then recurses into each source order not yet expanded. The set of expanded
 * (order, process) pairs is shared by the whole walk, and it is what ends loops.
 */
#include "reports/recall/TRastreioOrigem.h"

#include "platform/db/TQuery.h"
#include "reports/recall/RecolhimentoSql.h"

#include <map>

namespace {

// Every query runs on "Data_Base" with a one-way cursor, and each is read once from the first row
// to Eof without scrolling back.
void Prepara(TQuery &q, const QString &statement)
{
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SetUniDirectional(true);
    q.SQL().SetText(statement);
}

// An order's label: OP 512 with process 0 gives "OP 512", and with process 3 gives "OP 512
// (processo 3)".
QString Ordem(qint64 op, qint64 processo)
{
    QString text = QStringLiteral("OP %1").arg(op);
    if (processo)
        text += QStringLiteral(" (processo %1)").arg(processo);
    return text;
}

} // namespace

TRastreioOrigem::Resultado TRastreioOrigem::DaEtiqueta(const QString &numeroCaixa)
{
    TRastreioOrigem rastreio;
    Resultado &r = rastreio.m_resultado;
    r.inicio = QStringLiteral("Etiqueta ") + numeroCaixa;
    r.nos.push_back({0, QStringLiteral("Etiqueta"), r.inicio, 0});
    r.arvore = {QStringLiteral("etiqueta"), numeroCaixa, 0, r.inicio, 0, false, false, {}};
    // The (order, process) pairs are collected and this query is closed before any expansion, so
    // the queries Expande opens as it recurses never run while this cursor is still open.
    std::vector<std::pair<qint64, qint64>> grupos;
    {
        TQuery q;
        Prepara(q, RecolhimentoSql::OrigemEtiqueta());
        q.ParamByName(QStringLiteral("NUMERO_CAIXA")).SetAsString(numeroCaixa);
        q.Open();
        for (; !q.Eof(); q.Next())
            grupos.emplace_back(q.Fields(0).AsLargeInt(), q.Fields(1).AsLargeInt());
    }
    // Each group is a level-1 line and a child of the root, and its origins start at level 2.
    // Expande only grows the vector of the node it is given, so the reference from back() stays
    // valid while it recurses.
    for (const auto &[op, processo] : grupos) {
        r.nos.push_back({1, QStringLiteral("OP"), Ordem(op, processo), 0});
        r.arvore.origens.push_back({QStringLiteral("ordem"), op, processo, Ordem(op, processo), 0, false, false, {}});
        rastreio.Expande(op, processo, 2, r.arvore.origens.back());
    }
    return std::move(rastreio.m_resultado);
}

TRastreioOrigem::Resultado TRastreioOrigem::DaOrdem(double idTabelaPcp)
{
    TRastreioOrigem rastreio;
    Resultado &r = rastreio.m_resultado;
    // The id arrives as a double and is truncated to the order number. Process 0 stands for every
    // process of the order, and the origins sit at level 1, directly under the root.
    const qint64 op = qint64(idTabelaPcp);
    r.inicio = QStringLiteral("OP %1").arg(op);
    r.nos.push_back({0, QStringLiteral("OP"), r.inicio, 0});
    r.arvore = {QStringLiteral("ordem"), op, 0, r.inicio, 0, false, false, {}};
    rastreio.Expande(op, 0, 1, r.arvore);
    return std::move(rastreio.m_resultado);
}

namespace {

// What a lot gave an order: its farm and producer, and the kg of each carcass.
struct Lote
{
    qint64 propriedade = 0;
    QString descricaoPropriedade;
    qint64 produtor = 0;
    QString nomeProdutor;
    // The sum of every weighing from the lot. The farm and producer fields keep whatever the last
    // row read for that lot said.
    double peso = 0;
    // kg per carcass (slaughter record id), summed over the rows of that carcass.
    std::map<qint64, double> carcacas;
};

struct Recepcao
{
    QString fornecedor;
    qint64 idFornecedor = 0;
    double peso = 0;
    // Set when the receipt comes from the directly processed receipts query, even if it was also
    // weighed.
    bool direta = false;
};

} // namespace

void TRastreioOrigem::Expande(qint64 op, qint64 processo, int nivel, NoArvore &no)
{
    // A pair that was already expanded returns at once and adds nothing, so callers check the set
    // themselves to mark repeats.
    if (!m_expandidos.insert({op, processo}).second)
        return;
    m_resultado.profundidade = std::max(m_resultado.profundidade, nivel);

    // What the order's deboning orders weighed, summed by origin.
    std::map<qint64, Lote> lotes;
    std::map<qint64, Recepcao> recepcoes;
    std::map<std::pair<qint64, qint64>, double> ordens;
    {
        TQuery q;
        Prepara(q, RecolhimentoSql::OrigemPesagens());
        q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(double(op));
        q.ParamByName(QStringLiteral("ID_PROCESSO")).SetAsFloat(double(processo));
        q.Open();
        // A row is classified by the first origin column that is not null: slaughter record first,
        // then source order, then receipt. A row with none of them is skipped. Weights of the same
        // origin add up.
        for (; !q.Eof(); q.Next()) {
            const double peso = q.FieldByName(QStringLiteral("PESO")).AsFloat();
            if (!q.FieldByName(QStringLiteral("ID_REGISTRO_ABATE")).IsNull()) {
                Lote &l = lotes[q.FieldByName(QStringLiteral("NUMERO_LOTE")).AsLargeInt()];
                l.propriedade = q.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL")).AsLargeInt();
                l.descricaoPropriedade = q.FieldByName(QStringLiteral("PROPRIEDADE")).AsString();
                l.produtor = q.FieldByName(QStringLiteral("ID_PRODUTOR")).AsLargeInt();
                l.nomeProdutor = q.FieldByName(QStringLiteral("PRODUTOR")).AsString();
                l.peso += peso;
                l.carcacas[q.FieldByName(QStringLiteral("ID_REGISTRO_ABATE")).AsLargeInt()] += peso;
            } else if (!q.FieldByName(QStringLiteral("ORIGEM_OP")).IsNull()) {
                ordens[{q.FieldByName(QStringLiteral("ORIGEM_OP")).AsLargeInt(),
                        q.FieldByName(QStringLiteral("ORIGEM_PROCESSO")).AsLargeInt()}] += peso;
            } else if (!q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).IsNull()) {
                Recepcao &r = recepcoes[q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).AsLargeInt()];
                r.fornecedor = q.FieldByName(QStringLiteral("FORNECEDOR")).AsString();
                r.idFornecedor = q.FieldByName(QStringLiteral("ID_FORNECEDOR")).AsLargeInt();
                r.peso += peso;
            }
        }
    }
    {
        TQuery q;
        Prepara(q, RecolhimentoSql::OrigemRecepcoes());
        q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(double(op));
        q.ParamByName(QStringLiteral("ID_PROCESSO")).SetAsFloat(double(processo));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            // Direct receipts share the map with weighed ones. The same receipt id adds its kg to
            // what was weighed and is then flagged as direct.
            Recepcao &r = recepcoes[q.Fields(0).AsLargeInt()];
            r.fornecedor = q.Fields(1).AsString();
            r.peso += q.Fields(2).AsFloat();
            r.idFornecedor = q.Fields(3).AsLargeInt();
            r.direta = true;
        }
    }
    // std::map keeps lots, receipts and orders in ascending key order, so the lines come out in
    // the same order on every run.
    for (const auto &[lote, l] : lotes) {
        const QString origem = QStringLiteral("%1 - %2").arg(l.descricaoPropriedade, l.nomeProdutor);
        m_resultado.nos.push_back(
            {nivel, QStringLiteral("Lote"), QStringLiteral("Lote %1 - %2").arg(lote).arg(origem), l.peso});
        NoArvore n{QStringLiteral("lote"), lote, 0, QStringLiteral("Lote %1").arg(lote), l.peso, false, false, {}};
        for (const auto &[carcaca, peso] : l.carcacas)
            n.origens.push_back({QStringLiteral("carcaca"), carcaca, 0, QStringLiteral("Carcaça %1").arg(carcaca), peso,
                                 false, false, {}});
        // A lot's node gets its carcasses first, then the farm with the producer under it. The
        // farm and the producer carry the lot's whole kg.
        NoArvore produtor{QStringLiteral("produtor"), l.produtor, 0, l.nomeProdutor, l.peso, false, false, {}};
        n.origens.push_back({QStringLiteral("propriedade"), l.propriedade, 0, l.descricaoPropriedade, l.peso, false,
                             false, {std::move(produtor)}});
        no.origens.push_back(std::move(n));
    }
    for (const auto &[recepcao, r] : recepcoes) {
        const QString fornecedor = r.direta ? r.fornecedor + QStringLiteral(" (processada direto)") : r.fornecedor;
        m_resultado.nos.push_back({nivel, QStringLiteral("Recepção"),
                                   QStringLiteral("Recepção %1 - %2").arg(recepcao).arg(fornecedor), r.peso});
        NoArvore f{QStringLiteral("fornecedor"), r.idFornecedor, 0, r.fornecedor, r.peso, false, false, {}};
        no.origens.push_back({QStringLiteral("recepcao"), recepcao, 0, QStringLiteral("Recepção %1").arg(recepcao),
                              r.peso, false, r.direta, {std::move(f)}});
    }
    for (const auto &[chave, peso] : ordens) {
        // The check is made as each source order comes up, so a sibling reached inside an earlier
        // sibling's expansion is also marked as repeated. For example, if OP 7 and OP 9 both feed
        // this order and OP 7's expansion reaches OP 9, then OP 9 shows here as already listed and
        // is not followed.
        const bool visto = m_expandidos.count(chave) != 0;
        m_resultado.nos.push_back({nivel, QStringLiteral("OP"),
                                   Ordem(chave.first, chave.second)
                                       + (visto ? QStringLiteral(" (já listada acima)") : QString()),
                                   peso});
        no.origens.push_back({QStringLiteral("ordem"), chave.first, chave.second, Ordem(chave.first, chave.second),
                              peso, visto, false, {}});
        // Expanding right after the order's own line keeps the flat list parent before children,
        // with the deeper lines at nivel + 1.
        if (!visto)
            Expande(chave.first, chave.second, nivel + 1, no.origens.back());
    }
}
