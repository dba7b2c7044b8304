/*
 * Picks the current status of one box entry from its facts. De turns each present movement into a
 * dated candidate and keeps the one Antes ranks first. Texto gives a status its printed name. A
 * blocked entry yields only Bloqueada or Estornada candidates, and with no candidate the result is
 * Nenhum with no date.
 */
#include "reports/recall/StatusCaixa.h"

#include <vector>

namespace {

// One possible status, with the date and box entry that rank it against the others.
struct Candidato
{
    StatusCaixa::Tipo tipo;
    QDateTime data;
    qint64 idLoteEntrada;
};

// Descending by date with the undated first, then by box entry descending.
bool Antes(const Candidato &a, const Candidato &b)
{
    // An undated candidate ranks ahead of any dated one; between two undated ones only the entry
    // decides.
    const bool semA = !a.data.isValid(), semB = !b.data.isValid();
    if (semA != semB)
        return semA;
    if (!semA && a.data != b.data)
        return a.data > b.data;
    // Same date, or both undated: the higher entry wins, so entry 20 ranks before entry 15.
    return a.idLoteEntrada > b.idLoteEntrada;
}

} // namespace

StatusCaixa::Resultado StatusCaixa::De(const Fatos &f)
{
    using T = Tipo;
    std::vector<Candidato> candidatos;
    const qint64 id = f.idLoteEntrada;
    if (f.estorno)
        candidatos.push_back({T::Estornada, f.dataEstorno, f.idLoteEntradaEstorno});
    if (f.bloqueado) {
        candidatos.push_back({T::Bloqueada, f.dataEtiqueta, id});
    } else {
        // Produzida counts only while the entry is not shipped or cancelled and has no link to a
        // sales order, receipt, requisition or return.
        if (!f.expedido && !f.cancelado && !f.temPedido && !f.temRecepcao && !f.temRequisicao && !f.temDevolucao)
            candidatos.push_back({T::Produzida, f.dataEtiqueta, id});
        if (f.recepcao)
            candidatos.push_back({T::Recepcionada, f.dataRecepcao, id});
        if (f.faturado)
            candidatos.push_back({T::Vendida, f.dataFaturamento, id});
        if (f.expedidoSemNota)
            candidatos.push_back({T::Expedida, f.dataExpedicao, id});
        if (f.devolucao)
            candidatos.push_back({T::Devolvida, f.dataDevolucao, id});
        if (f.requisicao)
            candidatos.push_back({T::Requisitada, f.dataRequisicao, id});
        if (f.inventario)
            candidatos.push_back({T::Cancelada, f.dataInventario, id});
        if (f.consumo)
            candidatos.push_back({T::ConsumidaProducao, f.dataConsumo, id});
    }
    if (candidatos.empty())
        return {};
    // The first of equals stays: the order above settles ties of date and entry.
    const Candidato *melhor = &candidatos.front();
    // Example: a sale and a later consumption both present; the consumption is the later date, so
    // the result is ConsumidaProducao with the weighing day.
    for (const Candidato &c : candidatos)
        if (Antes(c, *melhor))
            melhor = &c;
    return {melhor->tipo, melhor->data};
}

QString StatusCaixa::Texto(Tipo tipo)
{
    switch (tipo) {
    case Tipo::Nenhum: return QStringLiteral("Sem Status");
    case Tipo::Produzida: return QStringLiteral("Produzida");
    case Tipo::Bloqueada: return QStringLiteral("Bloqueada");
    case Tipo::Estornada: return QStringLiteral("Estornada");
    case Tipo::Recepcionada: return QStringLiteral("Recepcionada");
    case Tipo::Vendida: return QStringLiteral("Vendida");
    case Tipo::Expedida: return QStringLiteral("Expedida");
    case Tipo::Devolvida: return QStringLiteral("Devolvida");
    case Tipo::Requisitada: return QStringLiteral("Requisitada");
    case Tipo::Cancelada: return QStringLiteral("Cancelada");
    case Tipo::ConsumidaProducao: return QStringLiteral("Consumida Produção");
    }
    // Reached only by a value outside the enumerators, which gives an empty text.
    return {};
}
