#include "reports/recall/workbench/HistoricoBancada.h"
#include "reports/recall/workbench/ModeloCaixasRecolhimento.h"
#include "reports/recall/workbench/ModeloTotaisRecolhimento.h"
#include "reports/recall/workbench/SelecaoBancada.h"

#include <QtTest>

namespace {

using S = StatusCaixa::Tipo;

// A list of boxes made by hand: label, status, customer, kg.
struct Linha
{
    const char *etiqueta;
    S status;
    qint64 cliente;
    double kg;
};

const Linha Caixas[] = {
    {"E-05", S::Vendida, 2, 5.5},   {"E-01", S::Produzida, 0, 10},  {"E-04", S::Vendida, 1, 2.25},
    {"E-03", S::Expedida, 1, 3},     {"E-02", S::ConsumidaProducao, 0, 7}, {"E-06", S::Devolvida, 2, 1},
    {"E-07", S::Vendida, 2, 4.125},
};

std::shared_ptr<ListaRecolhimento> Lista(int porBloco = 3)
{
    auto lista = std::make_shared<ListaRecolhimento>(porBloco);
    for (const Linha &l : Caixas) {
        CaixaRecolhimento c;
        c.numeroCaixa = QString::fromLatin1(l.etiqueta);
        c.status = l.status;
        c.codigoCliente = l.cliente;
        if (l.cliente)
            c.cliente = QStringLiteral("CLIENTE %1").arg(l.cliente);
        c.peso = l.kg;
        c.produto = QStringLiteral("PRODUTO ") + c.numeroCaixa.right(1);
        c.idTabelaPcp = 10;
        lista->Adiciona(c);
    }
    lista->Fecha();
    return lista;
}

QStringList Etiquetas(const ModeloCaixasRecolhimento &m)
{
    QStringList e;
    for (int r = 0; r < m.rowCount(); ++r)
        e << m.data(m.index(r, ModeloCaixasRecolhimento::ColunaEtiqueta())).toString();
    return e;
}

} // namespace

// The recall window's models without a window: the box list read from the
// list on file (rows, sort, filters, totals of a selection, find), the totals
// tables and the history of what was opened.
class TstRecallWorkbench : public QObject
{
    Q_OBJECT

private slots:
    // The rows come in the list's order (status, customer, label) whatever
    // the page size, and read the same from any page, in any order.
    void rowsInListOrder()
    {
        const ModeloCaixasRecolhimento m(Lista());
        QCOMPARE(m.rowCount(), 7);
        const QStringList ordem{"E-01", "E-04", "E-05", "E-07", "E-03", "E-06", "E-02"};
        QCOMPARE(Etiquetas(m), ordem);
        // Backwards, across pages.
        for (int r = m.rowCount() - 1; r >= 0; --r)
            QCOMPARE(m.Caixa(r).numeroCaixa, ordem[r]);
        QCOMPARE(m.data(m.index(1, ModeloCaixasRecolhimento::ColunaPeso())).toString(), QStringLiteral("2,250"));
        QCOMPARE(m.headerData(ModeloCaixasRecolhimento::ColunaEtiqueta(), Qt::Horizontal).toString(),
                 QStringLiteral("Etiqueta"));
    }

    // More boxes than the pages kept: every row still reads its own box.
    void manyPages()
    {
        auto lista = std::make_shared<ListaRecolhimento>(500);
        const int n = ModeloCaixasRecolhimento::LinhasPorPagina * (ModeloCaixasRecolhimento::PaginasGuardadas + 3) + 7;
        for (int i = 0; i < n; ++i) {
            CaixaRecolhimento c;
            c.numeroCaixa = QStringLiteral("L%1").arg(i, 6, 10, QLatin1Char('0'));
            c.status = S::Produzida;
            c.peso = 1;
            lista->Adiciona(c);
        }
        lista->Fecha();
        const ModeloCaixasRecolhimento m(lista);
        QCOMPARE(m.rowCount(), n);
        for (const int r : {n - 1, 0, n / 2, 3, n - 300, 1000, 5})
            QCOMPARE(m.Caixa(r).numeroCaixa, QStringLiteral("L%1").arg(r, 6, 10, QLatin1Char('0')));
    }

    // Sorting by a column: numbers as numbers (kg), text as text, both ways;
    // a filter keeps the order sorted.
    void sortByAnyColumn_data()
    {
        QTest::addColumn<int>("coluna");
        QTest::addColumn<int>("ordem");
        QTest::addColumn<QStringList>("etiquetas");
        const int peso = ModeloCaixasRecolhimento::ColunaPeso();
        const int etiqueta = ModeloCaixasRecolhimento::ColunaEtiqueta();
        QTest::newRow("kg up") << peso << int(Qt::AscendingOrder)
                               << QStringList{"E-06", "E-04", "E-03", "E-07", "E-05", "E-02", "E-01"};
        QTest::newRow("kg down") << peso << int(Qt::DescendingOrder)
                                 << QStringList{"E-01", "E-02", "E-05", "E-07", "E-03", "E-04", "E-06"};
        QTest::newRow("label") << etiqueta << int(Qt::AscendingOrder)
                               << QStringList{"E-01", "E-02", "E-03", "E-04", "E-05", "E-06", "E-07"};
        QTest::newRow("label down") << etiqueta << int(Qt::DescendingOrder)
                                    << QStringList{"E-07", "E-06", "E-05", "E-04", "E-03", "E-02", "E-01"};
    }
    void sortByAnyColumn()
    {
        QFETCH(int, coluna);
        QFETCH(int, ordem);
        QFETCH(QStringList, etiquetas);
        ModeloCaixasRecolhimento m(Lista());
        m.sort(coluna, Qt::SortOrder(ordem));
        QCOMPARE(Etiquetas(m), etiquetas);
        m.Filtra({int(S::Vendida)}, {});
        QStringList vendidas;
        for (const QString &e : etiquetas)
            if (e == "E-04" || e == "E-05" || e == "E-07")
                vendidas << e;
        QCOMPARE(Etiquetas(m), vendidas);
    }

    // Filters by status and by customer (only boxes that left for the
    // customer: a box returned by it is not its), and the totals of what is
    // shown and of a selection.
    void filtersAndTotals_data()
    {
        QTest::addColumn<QList<int>>("status");
        QTest::addColumn<QList<qint64>>("clientes");
        QTest::addColumn<QStringList>("etiquetas");
        QTest::addColumn<qint64>("gramas");
        QTest::newRow("none") << QList<int>{} << QList<qint64>{}
                              << QStringList{"E-01", "E-04", "E-05", "E-07", "E-03", "E-06", "E-02"} << qint64(32875);
        QTest::newRow("sold") << QList<int>{int(S::Vendida)} << QList<qint64>{}
                              << QStringList{"E-04", "E-05", "E-07"} << qint64(11875);
        QTest::newRow("customer 2") << QList<int>{} << QList<qint64>{2} << QStringList{"E-05", "E-07"}
                                    << qint64(9625);
        QTest::newRow("customer 1, two statuses") << QList<int>{} << QList<qint64>{1} << QStringList{"E-04", "E-03"}
                                                  << qint64(5250);
        QTest::newRow("shipped to 1 or 2") << QList<int>{int(S::Expedida)} << QList<qint64>{1, 2}
                                           << QStringList{"E-03"} << qint64(3000);
        QTest::newRow("stock and customer") << QList<int>{int(S::Produzida)} << QList<qint64>{1} << QStringList{}
                                            << qint64(0);
    }
    void filtersAndTotals()
    {
        QFETCH(QList<int>, status);
        QFETCH(QList<qint64>, clientes);
        QFETCH(QStringList, etiquetas);
        QFETCH(qint64, gramas);
        ModeloCaixasRecolhimento m(Lista());
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        m.Filtra(QSet<int>(status.begin(), status.end()), QSet<qint64>(clientes.begin(), clientes.end()));
        QCOMPARE(reset.count(), 1);
        QCOMPARE(Etiquetas(m), etiquetas);
        QCOMPARE(m.TotaisVisiveis().caixas, int(etiquetas.size()));
        QCOMPARE(m.TotaisVisiveis().gramas, gramas);
    }

    void selectionTotals()
    {
        ModeloCaixasRecolhimento m(Lista());
        // E-04 (2.25) and E-02 (7); a row out of range counts nothing.
        const ModeloCaixasRecolhimento::Totais t = m.TotaisDe({1, 6, 40});
        QCOMPARE(t.caixas, 2);
        QCOMPARE(t.gramas, qint64(9250));
        m.Filtra({}, {2});
        QCOMPARE(m.TotaisDe({0, 1}).gramas, qint64(9625));
    }

    // Find goes on from the row after the current one and goes round.
    void find()
    {
        const ModeloCaixasRecolhimento m(Lista());
        QCOMPARE(m.Procura(QStringLiteral("cliente 2"), -1), 2);
        QCOMPARE(m.Procura(QStringLiteral("cliente 2"), 2), 3);
        QCOMPARE(m.Procura(QStringLiteral("CLIENTE 2"), 5), 2);
        QCOMPARE(m.Procura(QStringLiteral("produto 3"), 0), 4);
        QCOMPARE(m.Procura(QStringLiteral("nada"), 0), -1);
    }

    // The totals tables: a line's filter value and back.
    void totalsTable()
    {
        TotaisRecolhimento t;
        for (const Linha &l : Caixas) {
            CaixaRecolhimento c;
            c.status = l.status;
            c.codigoCliente = l.cliente;
            c.cliente = QStringLiteral("C");
            c.peso = l.kg;
            t.Soma(c);
        }
        const ModeloTotaisRecolhimento clientes(ModeloTotaisRecolhimento::Tipo::Cliente, t.porCliente);
        QCOMPARE(clientes.rowCount(), 2);
        QCOMPARE(clientes.data(clientes.index(1, 2)).toString(), QStringLiteral("9,625"));
        QCOMPARE(clientes.Valores({0, 1, 1}), (QSet<qint64>{1, 2}));
        QCOMPARE(clientes.LinhaDe(2), 1);
        QCOMPARE(clientes.LinhaDe(9), -1);
        const ModeloTotaisRecolhimento status(ModeloTotaisRecolhimento::Tipo::Status, t.porStatus);
        const int vendida = status.LinhaDe(int(S::Vendida));
        QVERIFY(vendida >= 0);
        QCOMPARE(status.data(status.index(vendida, 1)).toInt(), 3);
    }

    // A click on a node of the diagram shows in the list exactly the boxes
    // the node holds: an end what arrived in it, an order what it made; the
    // start everything.
    void nodeSelectsItsBoxes()
    {
        ResultadoRecolhimento r;
        r.inicio.numero = 1;
        BalancoOrdem b;
        b.idTabelaPcp = 10;
        r.balancos.push_back(b);
        r.lista = Lista();
        const GrafoRecolhimento g = GrafoRecolhimento::De(r, 1); // the two customers as "outros (2)"
        ModeloCaixasRecolhimento m(r.lista);
        QStringList vistos;
        for (size_t i = 0; i < g.nos.size(); ++i) {
            const SelecaoBancada s = SelecaoBancada::DoNo(g, int(i));
            m.Filtra(s.status, s.clientes, s.ordens);
            const GrafoRecolhimento::No &n = g.nos[i];
            const qint64 esperado = n.tipo == GrafoRecolhimento::Tipo::Inicio || n.tipo == GrafoRecolhimento::Tipo::Ordem
                                        ? qint64(32875)
                                        : n.gramasEntrada;
            QCOMPARE(m.TotaisVisiveis().gramas, esperado);
            vistos << GrafoRecolhimento::NomeTipo(n.tipo);
        }
        QCOMPARE(vistos, (QStringList{"inicio", "ordem", "outros", "estoque", "destino"}));
    }

    // Back and forward as in a browser: opening drops what was ahead, the
    // current step is not repeated, and the oldest steps go beyond the limit.
    void history()
    {
        using P = HistoricoBancada::Passo;
        HistoricoBancada h;
        QVERIFY(h.Vazio());
        h.Abre({P::Tipo::Recolhimento, "Lote 1302"});
        h.Abre({P::Tipo::EtiquetaCaixa, "A-1"});
        h.Abre({P::Tipo::EtiquetaCaixa, "A-1"});
        h.Abre({P::Tipo::OrigensCaixa, "A-1"});
        QCOMPARE(h.Tamanho(), 3);
        QVERIFY(!h.PodeAvancar());
        QCOMPARE(h.Volta().tipo, P::Tipo::EtiquetaCaixa);
        QCOMPARE(h.Volta().tipo, P::Tipo::Recolhimento);
        QVERIFY(!h.PodeVoltar());
        QCOMPARE(h.Volta().tipo, P::Tipo::Recolhimento);
        QCOMPARE(h.Avanca().tipo, P::Tipo::EtiquetaCaixa);
        h.Abre({P::Tipo::RastreioOrdem, "1001"});
        QCOMPARE(h.Tamanho(), 3);
        QVERIFY(!h.PodeAvancar());
        QCOMPARE(h.Atual().Descricao(), QStringLiteral("Rastreabilidade da OP 1001"));

        HistoricoBancada longo;
        for (int i = 0; i < HistoricoBancada::Maximo + 5; ++i)
            longo.Abre({P::Tipo::OrigensOrdem, QString::number(i)});
        QCOMPARE(longo.Tamanho(), HistoricoBancada::Maximo);
        QCOMPARE(longo.Atual().chave, QString::number(HistoricoBancada::Maximo + 4));
        while (longo.PodeVoltar())
            longo.Volta();
        QCOMPARE(longo.Atual().chave, QStringLiteral("5"));
    }
};

QTEST_GUILESS_MAIN(TstRecallWorkbench)
#include "tst_recall_workbench.moc"
