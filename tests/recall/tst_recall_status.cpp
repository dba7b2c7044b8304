/*
 * Checks StatusCaixa::De, which turns the facts about a box (its label and dated movements with
 * their flags) into one status and its date, and TotaisRecolhimento::De, which groups a list of
 * boxes into totals by status and by customer that must reconcile. Most status rows copy an
 * earlier Fatos and change one or two facts, so the expected result shows what that change alone
 * does.
 */
#include "reports/recall/StatusCaixa.h"
#include "reports/recall/TotaisRecolhimento.h"

#include <QTest>

Q_DECLARE_METATYPE(StatusCaixa::Fatos)
Q_DECLARE_METATYPE(StatusCaixa::Tipo)

// The status of a box by the label status rules, and the totals of a list.
class TstRecallStatus : public QObject
{
    Q_OBJECT

    static QDateTime At(int day, int hour = 0) { return QDateTime(QDate(2024, 3, day), QTime(hour, 0)); }

private slots:
    void status_data()
    {
        QTest::addColumn<StatusCaixa::Fatos>("fatos");
        QTest::addColumn<StatusCaixa::Tipo>("esperado");
        QTest::addColumn<QDateTime>("data");
        using T = StatusCaixa::Tipo;

        // The base row: a label on day 5 at 08:00 and nothing else is Produzida at that time.
        StatusCaixa::Fatos f;
        f.idLoteEntrada = 5;
        f.dataEtiqueta = At(5, 8);
        QTest::newRow("only produced") << f << T::Produzida << At(5, 8);

        StatusCaixa::Fatos shipped = f;
        shipped.expedido = true;
        // The shipped flag alone, with no dated movement, gives no status and no date.
        QTest::newRow("shipped flag without any movement") << shipped << T::Nenhum << QDateTime();

        StatusCaixa::Fatos invoiced = shipped;
        invoiced.temPedido = true;
        invoiced.faturado = true;
        invoiced.dataFaturamento = At(7, 10);
        QTest::newRow("invoiced") << invoiced << T::Vendida << At(7, 10);

        StatusCaixa::Fatos returned = invoiced;
        returned.temDevolucao = true;
        returned.devolucao = true;
        returned.dataDevolucao = At(12);
        // Day 12 at midnight is after the invoice on day 7 at 10:00, so the return is newest.
        QTest::newRow("returned after the invoice") << returned << T::Devolvida << At(12);

        StatusCaixa::Fatos consumed = f;
        consumed.consumo = true;
        consumed.dataConsumo = At(6);
        QTest::newRow("consumed the next day") << consumed << T::ConsumidaProducao << At(6);

        // The weighing's day (midnight) is earlier than the labelling time.
        StatusCaixa::Fatos sameDay = f;
        sameDay.consumo = true;
        sameDay.dataConsumo = At(5);
        QTest::newRow("consumed the same day loses to the label time") << sameDay << T::Produzida << At(5, 8);

        StatusCaixa::Fatos blocked = consumed;
        blocked.bloqueado = true;
        // The block keeps the label's date and masks the later consumption of day 6.
        QTest::newRow("blocked hides every other movement") << blocked << T::Bloqueada << At(5, 8);

        StatusCaixa::Fatos reversed = blocked;
        reversed.estorno = true;
        reversed.dataEstorno = At(9);
        // Day 9 is after day 5 at 08:00, so the reversal is newer than the block.
        QTest::newRow("a later reversal wins over the block") << reversed << T::Estornada << At(9);

        StatusCaixa::Fatos undated = invoiced;
        undated.dataEtiqueta = QDateTime();
        undated.requisicao = true;
        undated.dataRequisicao = QDateTime();
        undated.temRequisicao = true;
        // A requisition with no date wins over the dated invoice and leaves the date invalid.
        QTest::newRow("an undated movement wins") << undated << T::Requisitada << QDateTime();

        StatusCaixa::Fatos counted = f;
        counted.cancelado = true;
        counted.inventario = true;
        counted.dataInventario = At(15);
        QTest::newRow("cancelled by a stock count") << counted << T::Cancelada << At(15);

        StatusCaixa::Fatos received;
        received.idLoteEntrada = 9;
        received.dataEtiqueta = At(4, 8);
        received.temRecepcao = true;
        received.recepcao = true;
        received.dataRecepcao = At(4, 9);
        // Reception at 09:00 is an hour after the label at 08:00.
        QTest::newRow("received") << received << T::Recepcionada << At(4, 9);

        // Equal dates: the reversal of another entry (lower id) loses.
        StatusCaixa::Fatos tie = f;
        tie.estorno = true;
        tie.dataEstorno = At(5, 8);
        tie.idLoteEntradaEstorno = 4;
        // The reversal at the label's own time ties; its entry 4 is below the box's entry 5, so
        // Produzida stays.
        QTest::newRow("tie goes to the higher entry") << tie << T::Produzida << At(5, 8);
    }

    void status()
    {
        QFETCH(StatusCaixa::Fatos, fatos);
        QFETCH(StatusCaixa::Tipo, esperado);
        QFETCH(QDateTime, data);
        const StatusCaixa::Resultado r = StatusCaixa::De(fatos);
        // Compares the texts so a failure prints readable names.
        QCOMPARE(StatusCaixa::Texto(r.tipo), StatusCaixa::Texto(esperado));
        QCOMPARE(r.data, data);
    }

    // Kg that do not add up exactly in binary still reconcile to the gram.
    void totalsReconcile()
    {
        using T = StatusCaixa::Tipo;
        std::vector<CaixaRecolhimento> caixas;
        auto add = [&](T status, double peso, qint64 cliente) {
            CaixaRecolhimento c;
            c.status = status;
            c.peso = peso;
            c.codigoCliente = cliente;
            // A customer code of 0 leaves the name null.
            c.cliente = cliente ? QStringLiteral("CLIENTE %1").arg(cliente) : QString();
            caixas.push_back(c);
        };
        add(T::Vendida, 0.1, 2);
        add(T::Expedida, 0.2, 1);
        add(T::Vendida, 0.3, 2);
        add(T::Produzida, 12.345, 0);
        add(T::Nenhum, 1, 0);
        add(T::Devolvida, 2, 1); // a returned box counts in its status, not for its customer
        const TotaisRecolhimento t = TotaisRecolhimento::De(caixas);
        QVERIFY(t.Reconcilia());
        QCOMPARE(t.caixas, 6);
        // Shipped: two Vendida and one Expedida, 0.1 + 0.2 + 0.3 kg; the double sum is not exactly
        // 0.6, but rounded to grams it is 600.
        QCOMPARE(t.caixasExpedidas, 3);
        QCOMPARE(qRound64(t.pesoExpedido * 1000), 600);
        // Two customers: code 1 with its one Expedida box, the returned box left out, and code 2
        // with two Vendida; the key pads the code to five digits.
        QCOMPARE(int(t.porCliente.size()), 2);
        QCOMPARE(t.porCliente[0].chave, QStringLiteral("00001 - CLIENTE 1"));
        QCOMPARE(t.porCliente[0].caixas, 1);
        QCOMPARE(t.porCliente[1].caixas, 2);
        // The Nenhum box leads the status list as Sem Status.
        QCOMPARE(t.porStatus.front().chave, QStringLiteral("Sem Status"));

        TotaisRecolhimento broken = t;
        // One box more for a customer than the shipped totals hold breaks reconciliation.
        broken.porCliente[0].caixas += 1;
        QVERIFY(!broken.Reconcilia());
    }
};

QTEST_APPLESS_MAIN(TstRecallStatus)
#include "tst_recall_status.moc"
