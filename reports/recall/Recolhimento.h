#pragma once

#include "reports/recall/StatusCaixa.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

// Where a forward trace (recall) starts. Keys are bound as values; the
// company applies to the slaughter starts (lot, guide, farm, producer) and to
// a supplier's invoice (the receipts of the company that bring it).
struct InicioRecolhimento
{
    enum class Tipo { LoteAbate, Gta, Propriedade, Produtor, Recepcao, Ordem, Etiqueta, NotaFornecedor };

    Tipo tipo = Tipo::LoteAbate;
    double codigoEmpresa = 1;
    double numero = 0;      // lot number, farm, producer (party), receipt, order or supplier code
    QString texto;          // guide number, box label, or the invoice's series (empty: any)
    double notaEntrada = 0; // the supplier's incoming invoice (NotaFornecedor)
    QDate dataInicial;  // slaughter days of a farm or producer
    QDate dataFinal;

    // The start as the report's header names it ("Lote 1302", "OP 1001"),
    // its words through Traduz when given (the Portuguese text in, the text
    // of the report's language out: "Lot 1302").
    QString Descricao(const std::function<QString(const QString &)> &Traduz = {}) const;
};

// One box the trace reached, with the way it was reached and where it is now.
struct CaixaRecolhimento
{
    qint64 idLoteEntrada = 0;
    QString numeroCaixa;
    qint64 idTabelaPcp = 0; // 0: a received box
    QString produto;
    QDateTime dataProducao;
    double peso = 0;
    QString caminho; // "Lote 1301 → OP 1003 → OP 1001"

    StatusCaixa::Tipo status = StatusCaixa::Tipo::Nenhum;
    QDateTime dataStatus;

    // In stock: cold chamber, address, pallet.
    QString camara;
    QString endereco;
    qint64 pallet = 0;
    // Shipped or returned: the customer; shipped: the sales order and the
    // invoice (number 0 when not invoiced).
    qint64 codigoCliente = 0;
    QString cliente;
    qint64 pedido = 0;
    qint64 notaFiscal = 0;
    QString serie;
    // Consumed: the production order that weighed it.
    qint64 opConsumo = 0;
    // What else identifies the movement ("B.O. 12", "Requisição 3", ...).
    QString detalhe;

    QString Status() const { return StatusCaixa::Texto(status); }
    // "00123 - NAME" for a box with a customer, else empty.
    QString ClienteTexto() const;
};

// Mass balance of one production order on the way.
struct BalancoOrdem
{
    qint64 idTabelaPcp = 0;
    QString descricao;
    double pesoCarcacas = 0;  // kg of carcasses weighed in
    double pesoCaixas = 0;    // kg of boxes weighed in
    double pesoRecepcao = 0;  // kg of receipts processed directly
    int caixas = 0;           // boxes made
    double pesoProduzido = 0; // their kg
    int semStatus = 0;        // boxes of the order the trace reached that match no movement

    double PesoEntrada() const { return pesoCarcacas + pesoCaixas + pesoRecepcao; }
    // Produced kg over kg in, in percent; 0 when nothing was weighed in.
    double Rendimento() const;
};
