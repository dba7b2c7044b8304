#pragma once

#include <QDateTime>
#include <QString>

// The current status of one box entry, by the rules of the label status of
// the traceability screen: every movement the box has (its own entry,
// receipt, invoicing or shipping, return, requisition, stock-count
// cancellation, consumption by a production order, and the reversals of its
// label) is a candidate with a date; the latest wins, an undated candidate
// winning over dated ones, and a tie goes to the higher box entry. A blocked
// box can only be "Bloqueada" or "Estornada".
class StatusCaixa
{
public:
    // What the database says about a box entry. An invalid date means the
    // movement is absent, except where a flag says it exists undated.
    struct Fatos
    {
        qint64 idLoteEntrada = 0;
        QDateTime dataEtiqueta;
        bool expedido = false;
        bool cancelado = false;
        bool bloqueado = false;
        // Links of the entry to a sales-order lot, a received item, a
        // requisition item and a return item (whatever their rows hold).
        bool temPedido = false;
        bool temRecepcao = false;
        bool temRequisicao = false;
        bool temDevolucao = false;

        // The movements, present when their whole chain of rows exists.
        bool recepcao = false;
        QDateTime dataRecepcao;
        bool faturado = false; // invoiced: the order has an invoicing date and an outgoing invoice
        QDateTime dataFaturamento;
        bool expedidoSemNota = false; // shipped: the order has no invoicing date
        QDateTime dataExpedicao;
        bool devolucao = false;
        QDateTime dataDevolucao;
        bool requisicao = false;
        QDateTime dataRequisicao;
        bool inventario = false;
        QDateTime dataInventario;
        bool consumo = false;
        QDateTime dataConsumo; // day of the weighing
        bool estorno = false;  // a reversed entry of the same label
        QDateTime dataEstorno;
        qint64 idLoteEntradaEstorno = 0;
    };

    enum class Tipo {
        Nenhum,
        Produzida,
        Bloqueada,
        Estornada,
        Recepcionada,
        Vendida,
        Expedida,
        Devolvida,
        Requisitada,
        Cancelada,
        ConsumidaProducao
    };

    struct Resultado
    {
        Tipo tipo = Tipo::Nenhum;
        QDateTime data;
    };

    static Resultado De(const Fatos &fatos);

    // The status as the screen prints it ("Produzida", "Consumida Produção";
    // "Sem Status" for a box that matches no movement).
    static QString Texto(Tipo tipo);
    // Whether the box left the plant for a customer (invoiced or shipped).
    static bool Expedida(Tipo tipo) { return tipo == Tipo::Vendida || tipo == Tipo::Expedida; }
    // Whether the box is in the plant's stock: produced or received and not
    // moved since, blocked, or returned by a customer.
    static bool EmEstoque(Tipo tipo)
    {
        return tipo == Tipo::Produzida || tipo == Tipo::Recepcionada || tipo == Tipo::Bloqueada
               || tipo == Tipo::Devolvida;
    }
};
