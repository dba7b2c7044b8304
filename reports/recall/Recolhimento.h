#pragma once

#include "reports/recall/StatusCaixa.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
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
    // The name of a file of the recall, with its extension ("pdf"):
    // "Recolhimento Lote 1302.pdf"; characters a file name cannot hold
    // become "-".
    QString NomeArquivo(const QString &extensao) const;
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
    // A box an order on the way weighed in: its meat is in the boxes that
    // order made, so it is listed (part of the trail) but not counted among
    // the end boxes, the boxes that still exist as boxes wherever they are.
    bool Consumida() const { return status == StatusCaixa::Tipo::ConsumidaProducao; }
    bool Final() const { return !Consumida(); }
    // Still in the plant's stock (chamber, address, pallet): the boxes to block.
    bool EmEstoque() const { return StatusCaixa::EmEstoque(status); }
};

// The yields a mass balance takes as plausible, in percent; a yield outside
// is marked "verificar". Read from the user's settings (group
// "recolhimento", keys "rendimentoMinimo" and "rendimentoMaximo").
struct FaixaRendimento
{
    double minimo = 40.0;
    double maximo = 105.0;

    static FaixaRendimento Configurada();
    bool Plausivel(double rendimento) const { return rendimento >= minimo && rendimento <= maximo; }
};

// Mass balance of one production order on the way, in net kg throughout:
// what was weighed into the order (carcasses as weighed, the consumed boxes'
// net kg, receipts processed directly as received) against the net kg of
// every box the order made.
struct BalancoOrdem
{
    qint64 idTabelaPcp = 0;
    QString descricao;
    double pesoCarcacas = 0;  // kg of carcasses weighed in
    double pesoCaixas = 0;    // net kg of the boxes weighed in
    double pesoRecepcao = 0;  // kg of receipts processed directly
    int caixas = 0;           // boxes made
    double pesoProduzido = 0; // their net kg
    int semStatus = 0;        // boxes of the order the trace reached that match no movement
    bool verificar = false;   // the yield is outside the plausible range (or nothing was weighed in)

    double PesoEntrada() const { return pesoCarcacas + pesoCaixas + pesoRecepcao; }
    // Produced kg over kg in, in percent; 0 when nothing was weighed in.
    double Rendimento() const;
    // Sets verificar: a yield outside the range, or boxes made from nothing weighed in.
    void Confere(const FaixaRendimento &faixa);
};

// Who the start is, from the suite's tables, for the head of the report.
// Only the part of the start's kind is filled.
struct IdentidadeRecolhimento
{
    // A slaughter lot (the start itself, or a lot found from a guide, farm or
    // producer): the slaughter days of its carcasses (in the period given,
    // for a farm or producer), farm and producer of its cattle purchase, the
    // transit guides (bound to the lot, or unbound guides of its purchase),
    // head count (carcasses) and carcass kg.
    struct Lote
    {
        qint64 numero = 0;
        QDate abateInicial;
        QDate abateFinal;
        QString propriedade; // "FAZENDA BOA - CIDADE/UF"
        QString produtor;
        QStringList gtas;
        int cabecas = 0;
        double pesoCarcacas = 0;
    };
    // A product receipt (the start, or each receipt of a supplier's invoice).
    struct Recepcao
    {
        qint64 id = 0;
        QString fornecedor;
        qint64 notaEntrada = 0;
        QString serie;
        QDate data;
        double peso = 0; // kg received
    };
    std::vector<Lote> lotes;
    std::vector<Recepcao> recepcoes;
    // A production order.
    QString ordemDescricao;
    QString ordemLinha;
    QDate ordemData;
    // A label (its latest entry).
    QString caixaProduto;
    QDateTime caixaDataProducao;
    double caixaPeso = 0;
};
