#pragma once

#include "reports/recall/ResultadoRecolhimento.h"

#include <QString>
#include <functional>
#include <vector>

// The genealogy of a recall as a graph: the start, the production orders in
// the order the walk reached them, and where the boxes ended (customers, the
// plant's stock, and the other ends a box can have: requisitioned,
// cancelled, reversed, without status). Links carry net kg:
//   - start → order: what the order weighed in from the start (the lot's
//     carcasses for a slaughter start, the receipts it processes directly
//     for a receipt start, everything it weighed in for an order start);
//   - a box made by one order (or listed by the start itself: a label's box,
//     a receipt's boxes) goes to the order that consumed it, or to its end.
// Every box of the list is on exactly one box link, so the box links add up
// to the recall's total, the links into customers to the shipped total.
// Pure data: no widget, no layout.
struct GrafoRecolhimento
{
    enum class Tipo { Inicio, Ordem, Cliente, Outros, Estoque, Destino };

    struct No
    {
        Tipo tipo = Tipo::Inicio;
        QString chave;   // unique for its kind: the start's description, the order id, the customer code,
                         // "outros", "estoque", the status text
        QString legenda; // first line of the caption ("Lote 1302", "OP 1001", "00123 - NAME", "outros (12)")
        QString descricao; // orders: the order's description
        qint64 codigo = 0;       // order id, customer code; for "outros", how many customers it groups
        StatusCaixa::Tipo status = StatusCaixa::Tipo::Nenhum; // Destino: the boxes' status
        qint64 gramasEntrada = 0; // orders: weighed in (mass balance); ends: boxes that arrived
        qint64 gramasSaida = 0;   // start: what it fed; orders: boxes made (mass balance)
        int caixas = 0;           // ends: boxes that arrived; orders: boxes made
        double rendimento = 0;    // orders: yield %
        bool verificar = false;   // orders: the mass balance marks the yield "verificar"
        std::vector<qint64> clientes; // "outros": the customers it groups
    };

    struct Ligacao
    {
        int de = 0;
        int para = 0;
        qint64 gramas = 0;
        int caixas = 0; // boxes on the link (0 on a start → order link of weighed carcasses or receipts)
    };

    std::vector<No> nos;
    std::vector<Ligacao> ligacoes; // in the order first met

    // Customers drawn one by one; beyond it the smallest share one node.
    static constexpr int MaximoClientes = 30;

    // Reads the result's list once. traduz, when given, turns the captions
    // of the stock and of the statuses into the report's language (the keys
    // stay in Portuguese).
    static GrafoRecolhimento De(const ResultadoRecolhimento &resultado, int maximoClientes = MaximoClientes,
                                const std::function<QString(const QString &)> &traduz = {});

    // The node of that kind and key, -1 when there is none.
    int Indice(Tipo tipo, const QString &chave) const;
    // The kind as the JSON names it ("inicio", "ordem", "cliente", "outros", "estoque", "destino").
    static QString NomeTipo(Tipo tipo);
    // Sum of the links into a node and out of it.
    qint64 GramasEntrando(int no) const;
    qint64 GramasSaindo(int no) const;
};
