#pragma once

#include "reports/recall/Recolhimento.h"

#include <QString>
#include <vector>

// The totals of a recall list: boxes and net kg by status and, for the boxes
// that left for a customer (invoiced or shipped), by customer. By
// construction the statuses add up to every box found and the customers to
// the shipped boxes; Reconcilia() checks it.
struct TotaisRecolhimento
{
    struct Linha
    {
        QString chave; // the status text, or the customer ("00123 - NAME")
        int caixas = 0;
        double peso = 0;
        qint64 ordem = 0;  // the status, or the customer code
        qint64 gramas = 0; // the kg summed in grams
    };

    std::vector<Linha> porStatus;  // in the order of StatusCaixa::Tipo
    std::vector<Linha> porCliente; // by customer code
    int caixas = 0;
    double peso = 0;
    int caixasExpedidas = 0;
    double pesoExpedido = 0;
    qint64 gramas = 0;
    qint64 gramasExpedidas = 0;

    static TotaisRecolhimento De(const std::vector<CaixaRecolhimento> &caixas);
    // Adds one box; the lines stay in their order whatever the order of the
    // boxes, and kg are summed in grams.
    void Soma(const CaixaRecolhimento &caixa);

    // Whether the status lines add up to the total and the customer lines to
    // the shipped total (kg to the gram).
    bool Reconcilia() const;
};
