/*
 * Builds the demo dataset once, runs one direct trace from the showcase recall lot, and reads its
 * whole box list into memory before any check runs. The three checks share that one result: box
 * uniqueness by input-lot id, the exact set of orders balanced, and the status and customer
 * breakdown of the totals.
 */
#include "datasets/DataSetsFixture.h"
#include "recall/LerLista.h"

#include "reports/recall/TRastreioDireto.h"
#include "reports/recall/TotaisRecolhimento.h"
#include "server/demo/DemoShowcase.h"

#include <set>

namespace showcase = orvex::demo::showcase;

// The recall of the demo's slaughter lot (the one the README names) crosses
// everything a recall meets: several orders deep, a loop, every status,
// several customers.
class TstRecallDemo : public QObject
{
    Q_OBJECT

    DataSetsFixture fixture;
    ResultadoRecolhimento r;
    std::vector<CaixaRecolhimento> caixas;

private slots:
    void initTestCase()
    {
        QVERIFY(fixture.CreateDemo(3000));
        InicioRecolhimento inicio;
        inicio.numero = showcase::kRecallLot;
        r = TRastreioDireto::Executa(inicio);
        caixas = LerLista(r);
    }

    void everyBoxOnce()
    {
        // insert(...).second is false on a repeat, so a box listed twice fails with its box number
        // as the message.
        std::set<qint64> ids;
        for (const CaixaRecolhimento &c : caixas)
            QVERIFY2(ids.insert(c.idLoteEntrada).second, qPrintable(c.numeroCaixa));
        // An empty or cut-short list would pass the uniqueness loop trivially, so the size is
        // checked too.
        QVERIFY(caixas.size() > 100);
    }

    void ordersOnTheWay()
    {
        std::set<qint64> orders;
        for (const BalancoOrdem &b : r.balancos)
            orders.insert(b.idTabelaPcp);
        const std::set<qint64> expected = {showcase::kForeOrder, showcase::kOriginOrder, showcase::kOrder,
                                           showcase::kRecallOrder, showcase::kRecallLastOrder,
                                           showcase::kRecallFourthOrder};
        // Set equality: one order missing or one extra fails.
        QCOMPARE(orders, expected);
        // True if any box's path runs through all four orders after the lot.
        bool fourDeep = false;
        for (const CaixaRecolhimento &c : caixas)
            fourDeep |= c.caminho == QStringLiteral("Lote 1302 → OP 1001 → OP 1005 → OP 1006 → OP 1007");
        QVERIFY(fourDeep);
    }

    void statusesAndCustomers()
    {
        const TotaisRecolhimento &t = r.totais;
        QVERIFY(t.Reconcilia());
        QStringList status;
        for (const auto &l : t.porStatus)
            status << l.chave;
        // Each of these status names must be a key of porStatus; they are decoded as UTF-8 for the
        // accented names.
        for (const char *s : {"Produzida", "Bloqueada", "Vendida", "Expedida", "Devolvida", "Requisitada",
                              "Cancelada", "Consumida Produção"})
            QVERIFY2(status.contains(QString::fromUtf8(s)), s);
        QVERIFY(t.porCliente.size() >= 3);
    }
};

QTEST_GUILESS_MAIN(TstRecallDemo)
#include "tst_recall_demo.moc"
