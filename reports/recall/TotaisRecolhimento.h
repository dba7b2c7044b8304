#pragma once

#include "reports/recall/Recolhimento.h"

#include <QString>
#include <vector>

// The totals of a recall list: boxes and net kg by status and, for the boxes
// that left for a customer (invoiced or shipped), by customer; the end boxes
// (every box but the consumed ones, whose meat is in the boxes made from
// them) apart from the consumed boxes; and the boxes still in the plant's
// stock by chamber, address and pallet (the list to block them by). By
// construction the statuses add up to every box found, end and consumed
// boxes to every box, the customers to the shipped boxes and the stock
// groups to the boxes in stock; Reconcilia() checks it.
struct TotaisRecolhimento
{
    struct Linha
    {
        QString chave; // the status text, or the customer ("00123 - NAME")
        int caixas = 0;
        double peso = 0;
        qint64 ordem = 0;  // the status, or the customer code
        qint64 gramas = 0; // the kg summed in grams
        QString documento; // a customer's CNPJ or CPF, as the suite holds it (filled after the walk)
    };

    // One place of the stock: boxes and net kg in it.
    struct Estoque
    {
        QString camara;
        QString endereco;
        qint64 pallet = 0; // 0: no pallet
        int caixas = 0;
        double peso = 0;
        qint64 gramas = 0;
    };

    std::vector<Linha> porStatus;  // in the order of StatusCaixa::Tipo
    std::vector<Linha> porCliente; // by customer code
    std::vector<Estoque> estoque;  // by chamber, address, pallet
    // Every box listed (end and consumed).
    int caixas = 0;
    double peso = 0;
    qint64 gramas = 0;
    // End boxes: what there is to retrieve or block.
    int caixasFinais = 0;
    double pesoFinal = 0;
    qint64 gramasFinais = 0;
    // Consumed boxes (listed as part of the trail only).
    int caixasConsumidas = 0;
    double pesoConsumido = 0;
    qint64 gramasConsumidas = 0;
    int caixasExpedidas = 0;
    double pesoExpedido = 0;
    qint64 gramasExpedidas = 0;
    int caixasEstoque = 0;
    double pesoEstoque = 0;
    qint64 gramasEstoque = 0;

    static TotaisRecolhimento De(const std::vector<CaixaRecolhimento> &caixas);
    // Adds one box; the lines stay in their order whatever the order of the
    // boxes, and kg are summed in grams.
    void Soma(const CaixaRecolhimento &caixa);

    // Whether the status lines add up to the total, end and consumed boxes
    // to the total, the customer lines to the shipped total and the stock
    // groups to the stock total (kg to the gram).
    bool Reconcilia() const;
};
