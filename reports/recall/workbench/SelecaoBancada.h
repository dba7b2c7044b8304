#pragma once

#include "reports/recall/diagram/GrafoRecolhimento.h"

#include <QSet>

// What the recall window selects when a node of the diagram is clicked: the
// statuses and customers of the totals tables, and the orders whose boxes the
// list shows. Empty sets select everything (the start).
struct SelecaoBancada
{
    QSet<int> status;
    QSet<qint64> clientes;
    QSet<qint64> ordens;

    static SelecaoBancada DoNo(const GrafoRecolhimento &grafo, int no);
};
