#pragma once

#include "reports/recall/ResultadoRecolhimento.h"

#include <QString>
#include <deque>
#include <map>
#include <set>
#include <unordered_set>
#include <utility>

class TQuery;

// The forward trace of a recall, on the database "Data_Base": from the
// start, the production orders that weighed its carcasses or boxes, the
// boxes those orders made, the orders that weighed those boxes, and so on to
// the end, level by level (breadth first, so each box carries the shortest
// way that reached it).
//
// Granularity is the traceability screen's: a weighing feeds the process of
// its deboning order, that is the boxes of the order's items of that process
// and the boxes of its items without a process. Each (order, process) is fed
// once and each group of boxes listed once, so loops (an order weighing its
// own boxes, two orders weighing each other's) end and nothing is counted
// twice. A box belongs to one group only, so only the boxes listed by the
// start itself (a label, a receipt) are remembered to skip them later: the
// boxes go straight to the list and the totals, and the walk's memory does
// not grow with them.
class TRastreioDireto
{
public:
    // The trace, its mass balance (yields checked against the range), the
    // start's identity, and the time it all took.
    static ResultadoRecolhimento Executa(const InicioRecolhimento &inicio,
                                         const FaixaRendimento &faixa = FaixaRendimento::Configurada());

    // Binds every parameter a statement of a slaughter start may name: the
    // company, the guide, the slaughter days, else the start's number.
    static void Vincula(TQuery &query, const InicioRecolhimento &inicio);
    // The receipts that bring a supplier's incoming invoice (NotaFornecedor).
    static std::vector<double> RecepcoesDaNota(const InicioRecolhimento &inicio);

private:
    explicit TRastreioDireto(const InicioRecolhimento &inicio);

    void Sementes();
    void SementesDe(const QString &statement, const QString &caminho);
    void Recepcao(double recepcao, const QString &caminho);
    void AlimentaDe(TQuery &query, const QString &caminho);
    void Alimenta(qint64 op, qint64 processo, const QString &caminho);
    void Caminha();
    void ListaGrupo(qint64 op, qint64 processo, const QString &caminho);
    void ListaCaixas(TQuery &query, const QString &caminho);
    void Balancos(const FaixaRendimento &faixa);
    void Contatos();

    ResultadoRecolhimento m_resultado;
    struct Alimentacao
    {
        qint64 op;
        qint64 processo;
        QString caminho;
    };
    std::deque<Alimentacao> m_fila;
    std::set<std::pair<qint64, qint64>> m_alimentados;
    std::set<std::pair<qint64, qint64>> m_grupos;
    std::shared_ptr<ListaRecolhimento> m_lista;
    std::unordered_set<qint64> m_caixasDoInicio; // boxes the start listed
    bool m_listandoInicio = false;
    std::map<qint64, int> m_semStatus; // per order, its boxes reached with no status
    std::vector<qint64> m_ordens; // in the order first reached
    std::unordered_set<qint64> m_ordensVistas;
};
