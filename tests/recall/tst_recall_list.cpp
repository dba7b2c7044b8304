/*
 * Checks ListaRecolhimento: boxes go in through Adiciona, Fecha closes the list, and each reader
 * from Le fills a box on every Proxima until it returns false. The test sorts a copy of its input
 * with the list's own comparison Antes and expects every reader to give that sequence. The
 * constructor's per-run count decides whether the boxes stay in memory (Blocos 0) or go to a file
 * in sorted runs. Each test calls Fecha before Blocos, Tamanho or Le.
 */
#include "reports/recall/ListaRecolhimento.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

// The recall list gives its boxes back in the report's order (status,
// customer, label, then the order reached) whether it stays in memory or
// goes to a file in sorted runs, and a box comes back with every field.
class TstRecallList : public QObject
{
    Q_OBJECT

    // 40 boxes with many ties: 3 statuses, 3 customers, 5 labels.
    static std::vector<CaixaRecolhimento> Caixas()
    {
        using T = StatusCaixa::Tipo;
        // (i*7)%3 walks the statuses as i%3 does, (i*5)%3 gives customer 2i mod 3 and (i*3)%5
        // gives label 3i mod 5; e.g. i = 1 gives Produzida, customer 2, L-3. Only idLoteEntrada
        // and caminho are unique, so they show the order of boxes that tie on every key.
        const T status[] = {T::Vendida, T::Produzida, T::ConsumidaProducao};
        std::vector<CaixaRecolhimento> caixas;
        for (int i = 0; i < 40; ++i) {
            CaixaRecolhimento c;
            c.idLoteEntrada = 1000 + i;
            c.status = status[(i * 7) % 3];
            c.codigoCliente = (i * 5) % 3;
            c.numeroCaixa = QStringLiteral("L-%1").arg((i * 3) % 5);
            c.caminho = QStringLiteral("Lote 1 → OP %1").arg(i);
            caixas.push_back(c);
        }
        return caixas;
    }

private slots:
    void readsInTheReportsOrder_data()
    {
        QTest::addColumn<int>("porBloco");
        QTest::addColumn<int>("blocos");
        // Blocos counts the runs on file: 2048 per run keeps all 40 in memory (0), 7 per run gives
        // ceil(40/7) = 6 runs (five of 7, one of 5), and 1 per run gives 40.
        QTest::newRow("in memory") << 2048 << 0;
        QTest::newRow("runs of 7 on file") << 7 << 6;
        QTest::newRow("one box per run") << 1 << 40;
    }

    void readsInTheReportsOrder()
    {
        QFETCH(int, porBloco);
        QFETCH(int, blocos);
        std::vector<CaixaRecolhimento> esperado = Caixas();
        ListaRecolhimento lista(porBloco);
        for (const CaixaRecolhimento &c : esperado)
            lista.Adiciona(c);
        lista.Fecha();
        QCOMPARE(lista.Blocos(), blocos);
        QCOMPARE(lista.Tamanho(), qint64(esperado.size()));
        // Both calls pass the same 0 as the extra arguments, so boxes equal on status, customer
        // and label tie, and stable_sort keeps them in insertion order.
        std::stable_sort(esperado.begin(), esperado.end(), [](const auto &a, const auto &b) {
            return ListaRecolhimento::Antes(a, 0, b, 0);
        });
        // Two readers at once, each from the start.
        const auto primeiro = lista.Le();
        const auto segundo = lista.Le();
        CaixaRecolhimento c;
        // The two readers alternate and are checked on different unique fields, which shows each
        // keeps its own position; both must run out exactly when the expected list does.
        for (const CaixaRecolhimento &e : esperado) {
            QVERIFY(primeiro->Proxima(c));
            QCOMPARE(c.idLoteEntrada, e.idLoteEntrada);
            QVERIFY(segundo->Proxima(c));
            QCOMPARE(c.caminho, e.caminho);
        }
        QVERIFY(!primeiro->Proxima(c));
        QVERIFY(!segundo->Proxima(c));
    }

    void aBoxComesBackWhole()
    {
        CaixaRecolhimento c;
        c.idLoteEntrada = 7;
        c.numeroCaixa = QStringLiteral("A-1");
        c.idTabelaPcp = 10;
        c.produto = QStringLiteral("1 - PICANHA");
        c.dataProducao = QDateTime(QDate(2024, 3, 5), QTime(8, 30));
        c.peso = 12.345;
        c.caminho = QStringLiteral("Lote 700 → OP 10");
        c.status = StatusCaixa::Tipo::Vendida;
        c.dataStatus = QDateTime(QDate(2024, 3, 7), QTime(10, 0));
        c.camara = QStringLiteral("CÂMARA 1");
        c.pallet = 3;
        c.codigoCliente = 3001;
        c.cliente = QStringLiteral("CLIENTE A");
        c.pedido = 1;
        c.notaFiscal = 5001;
        c.serie = QStringLiteral("1");
        c.opConsumo = 30;
        c.detalhe = QStringLiteral("B.O. 1");
        // One box per run, so the second Adiciona starts a second run and the filled box must
        // survive the file's written form.
        ListaRecolhimento lista(1);
        lista.Adiciona(c);
        lista.Adiciona(CaixaRecolhimento{}); // forces the file
        lista.Fecha();
        QCOMPARE(lista.Blocos(), 2);
        const auto leitor = lista.Le();
        CaixaRecolhimento vazia, lida;
        QVERIFY(leitor->Proxima(vazia)); // "Sem Status" first
        // An unset status date and an unset address stay invalid and null after the round trip.
        QVERIFY(!vazia.dataStatus.isValid());
        QVERIFY(vazia.endereco.isNull());
        QVERIFY(leitor->Proxima(lida));
        QCOMPARE(Campos(lida), Campos(c));
    }

    // The list's file has no name in the temporary folder at any time, so a
    // process killed while the list is on file leaves nothing there.
    void fileLeavesNothingBehind()
    {
        // TMPDIR points at a fresh empty folder, so any named file the list made would appear
        // there; the scope guard restores the old value even when a check returns early.
        QTemporaryDir pasta;
        const QByteArray antes = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(pasta.path()));
        auto volta = qScopeGuard([&] { qputenv("TMPDIR", antes); });
        const std::vector<CaixaRecolhimento> caixas = Caixas();
        // Three boxes per run gives 14 runs for 40 boxes.
        ListaRecolhimento lista(3);
        for (const CaixaRecolhimento &c : caixas)
            lista.Adiciona(c);
        lista.Fecha();
        QVERIFY(lista.Blocos() > 1);
        // Hidden and System entries are listed too, so a dot file would also fail the check.
        QCOMPARE(QDir(pasta.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 QStringList());
        const auto leitor = lista.Le();
        CaixaRecolhimento c;
        qint64 lidas = 0;
        while (leitor->Proxima(c))
            ++lidas;
        QCOMPARE(lidas, qint64(caixas.size()));
    }

private:
    // Turns each compared field into text, peso with 17 significant digits so a change in its last
    // bit still shows, letting one QCOMPARE point at the field that differs.
    static QStringList Campos(const CaixaRecolhimento &c)
    {
        return {QString::number(c.idLoteEntrada), c.numeroCaixa, QString::number(c.idTabelaPcp), c.produto,
                c.dataProducao.toString(Qt::ISODate), QString::number(c.peso, 'g', 17), c.caminho, c.Status(),
                c.dataStatus.toString(Qt::ISODate), c.camara, c.endereco, QString::number(c.pallet),
                c.ClienteTexto(), QString::number(c.pedido), QString::number(c.notaFiscal), c.serie,
                QString::number(c.opConsumo), c.detalhe};
    }
};

QTEST_APPLESS_MAIN(TstRecallList)
#include "tst_recall_list.moc"
