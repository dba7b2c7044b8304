#pragma once

#include <QString>
#include <QVariant>
#include <set>
#include <utility>
#include <vector>

// Origins at any depth: from a box label or a production order back to the
// carcasses (slaughter lot, farm, producer), the supplier receipts and the
// production orders whose boxes were weighed, and from those orders further
// back, to the end, on the database "Data_Base". Each (order, process) is
// expanded once: met again (a loop, or a second way to it), it is listed
// with the note "(já listada acima)" and not followed.
//
// Granularity is the traceability screen's: an item's boxes come from the
// weighings of its order's deboning orders of the item's process, an item
// without a process from all of them.
class TRastreioOrigem
{
public:
    // One line of the tree, in print order (a parent before its children).
    struct No
    {
        int nivel = 0;     // 0 for the start
        QString tipo;      // "OP", "Lote", "Recepção"
        QString descricao; // what the line says
        double peso = 0;   // kg weighed in from it (0 for the start)
    };

    // The same origins as a tree: the start at the root; an order's
    // origins are the lots, receipts and orders it weighed; a lot's are its
    // carcasses and its farm, the farm's its producer; a receipt's its
    // supplier. kg is what was weighed in from the node (for a lot's farm
    // and producer, the lot's kg).
    struct NoArvore
    {
        QString tipo;     // "etiqueta", "ordem", "lote", "carcaca", "propriedade", "produtor", "recepcao", "fornecedor"
        QVariant chave;   // the node's key: label, order, lot number, carcass, farm, party or receipt
        qint64 processo = 0; // an order's process (0 = every one, or none)
        QString descricao;
        double peso = 0;
        bool repetida = false; // an order met again: listed, not followed
        bool direta = false;   // a receipt processed directly by the order
        std::vector<NoArvore> origens;
    };

    struct Resultado
    {
        QString inicio; // "Etiqueta L" or "OP N"
        std::vector<No> nos;
        int profundidade = 0; // deepest level reached
        NoArvore arvore;
    };

    static Resultado DaEtiqueta(const QString &numeroCaixa);
    static Resultado DaOrdem(double idTabelaPcp);

private:
    void Expande(qint64 op, qint64 processo, int nivel, NoArvore &no);

    Resultado m_resultado;
    std::set<std::pair<qint64, qint64>> m_expandidos;
};
