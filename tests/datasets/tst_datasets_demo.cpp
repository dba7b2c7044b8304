/*
 * Runs the traceability data sets over a demo plant built by the fixture, using the showcase's
 * keys. A single data-set object is made in initTestCase and shared by all slots. Slots run in
 * declared order, so each one sees the queries, cursors and cached summaries that earlier slots
 * left. The main query is opened through OpenMain with the filters of one kind of trace; the
 * level-1 and level-2 summaries, the status and the label history are then opened from its rows or
 * from explicit keys. Results are compared as text through DataSetsFixture::Text, and statement
 * counts are read from the embedded server's connection statistics.
 */
#include "DataSetsFixture.h"

#include "platform/db/TQuery.h"
#include "reports/traceability/RastreabilidadeSql.h"
#include "reports/traceability/TRastreabilidadeDataSets.h"
#include "server/Connection.h"
#include "server/demo/DemoShowcase.h"

namespace showcase = orvex::demo::showcase;

// Every data set on a small demo plant, through the showcase keys, in the
// order in which a report run opens them.
class TstDataSetsDemo : public QObject
{
    Q_OBJECT

    DataSetsFixture fixture;
    // Created only after the demo database is open; cleanupTestCase releases it.
    std::unique_ptr<TRastreabilidadeDataSets> dataSets;

    // Walks the query from its first row to Eof, formatting each value with Text so a null reads
    // "NULL". This leaves the cursor at the end, so callers that read fields afterwards call First
    // again.
    static QStringList Column(TQuery &q, const char *field)
    {
        QStringList values;
        for (q.First(); !q.Eof(); q.Next())
            values << DataSetsFixture::Text(q.FieldByName(field).AsVariant());
        return values;
    }

    // Binds the showcase company and the four filters, then opens the main query. Callers pass 0,
    // a null date or an empty string for filters they do not use.
    void OpenMain(double order, const QDateTime &date, const QString &label, const QString &product)
    {
        dataSets->ParametrizaRelatorio(showcase::kCompany, order, date, label, product);
        dataSets->Q_Relatorio()->Open();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fixture.CreateDemo(3000));
        dataSets = std::make_unique<TRastreabilidadeDataSets>();
        // A first call before any slot opens summaries. summariesReadOncePerRun calls it again to
        // start a new run.
        dataSets->CopiaResumosParaNivel2();
    }

    // Releases the data sets at the end of the test case, while the fixture's database is still
    // open.
    void cleanupTestCase() { dataSets.reset(); }

    void companies()
    {
        dataSets->Q_Empresa()->Open();
        QCOMPARE(dataSets->Q_Empresa()->RecordCount(), 3);
        QCOMPARE(dataSets->Q_Empresa()->FieldByName("RAZAO_SOCIAL").AsString(),
                 QStringLiteral(" 01 - FRIGORÍFICO BOI DOURADO LTDA"));
    }

    // An order trace: per process of 1001, the three summaries, and for
    // every origin order the three level-2 summaries.
    void orderTrace()
    {
        OpenMain(showcase::kOrder, QDateTime(), QString(), QString());
        TQuery &main = *dataSets->Q_Relatorio();
        QVERIFY(main.RecordCount() >= 5);
        main.First();
        QCOMPARE(main.FieldByName("P_TABELA_PCP").AsString(),
                 QString::number(showcase::kOrder) + "-" + main.FieldByName("DESCRICAO").AsString());
        // removeDuplicates returns how many entries it dropped, so RecordCount - 1 means every row
        // has the same ID_TABELA_PCP. For example, five rows all carrying 1001 drop four.
        QCOMPARE(Column(main, "ID_TABELA_PCP").removeDuplicates(), int(main.RecordCount()) - 1);
        // Unsequenced processes first, then the line's sequence descending.
        QStringList sequence = Column(main, "SEQUENCIA_PROCESSO");
        // The first sequence is null. The loop starts at i = 2, so it compares from the second row
        // on and leaves the null out of the descending check, as in NULL,30,20,10.
        QCOMPARE(sequence.first(), QStringLiteral("NULL"));
        for (int i = 2; i < sequence.size(); ++i)
            QVERIFY2(sequence[i - 1].toDouble() >= sequence[i].toDouble(), qPrintable(sequence.join(',')));

        QSet<QString> origins;
        int abate = 0, recebimento = 0, sobras = 0;
        for (main.First(); !main.Eof(); main.Next()) {
            // The three level-1 summaries follow the current main row. Their record counts are
            // summed over every row.
            dataSets->AbreResumosDoRelatorio();
            abate += dataSets->Q_ResumoAbate()->RecordCount();
            recebimento += dataSets->Q_ResumoOrdemRecebimento()->RecordCount();
            TQuery &origem = *dataSets->Q_ResumoSobras();
            sobras += origem.RecordCount();
            for (origem.First(); !origem.Eof(); origem.Next()) {
                // Each origin row opens its own level-2 summaries. Only the origin order's OP
                // break is required to have rows in all three.
                dataSets->AbreResumosNivel2DaOrigem();
                if (origem.FieldByName("ID_TABELA_PCP").AsInteger() == showcase::kOriginOrder
                    && origem.FieldByName("QUEBRA").AsString() == QLatin1String("OP")) {
                    QVERIFY(!dataSets->Q_ResumoAbateNivel2()->IsEmpty());
                    QVERIFY(!dataSets->Q_ResumoOrdemRecebimentoNivel2()->IsEmpty());
                    QVERIFY(!dataSets->Q_ResumoSobrasNivel2()->IsEmpty());
                }
                origins << origem.FieldByName("ID_TABELA_PCP").AsString();
            }
        }
        QVERIFY(abate > 0);
        QVERIFY(recebimento > 0);
        QVERIFY(sobras > 0);
        QCOMPARE(origins.size(), 3); // 1001 itself, 1002, 1003

        // Opens the summaries directly for the order, outside the main walk, to check their
        // ordering: the OP break comes first and the Sobra break last. QUEBRA_OP reads "0" because
        // Text prints doubles without trailing zeros.
        dataSets->AbreResumos(showcase::kOrder, 0);
        const QStringList quebra = Column(*dataSets->Q_ResumoSobras(), "QUEBRA");
        QCOMPARE(quebra.first(), QStringLiteral("OP"));
        QCOMPARE(quebra.last(), QStringLiteral("Sobra"));
        QCOMPARE(Column(*dataSets->Q_ResumoSobras(), "QUEBRA_OP").first(), QStringLiteral("0"));
        QCOMPARE(dataSets->Q_ResumoAbate()->FieldByName("TIPO").AsString(),
                 QStringLiteral("Origem da Matéria-Prima da OP 1001: Abate"));
    }

    void productAndDateTrace()
    {
        // Filters on the product and on midnight of the origin order's day; order and label are
        // left unset.
        OpenMain(0, QDateTime(QDate(showcase::kYear, showcase::kMonth, showcase::kOriginOrderDay), QTime(0, 0)),
                 QString(), QString::fromLatin1(showcase::kProductCode));
        TQuery &main = *dataSets->Q_Relatorio();
        QVERIFY(!main.IsEmpty());
        // As with the order trace, RecordCount - 1 duplicates means all rows carry the one product
        // code.
        QCOMPARE(Column(main, "CODIGO_PRODUTO").removeDuplicates(), int(main.RecordCount()) - 1);
        QVERIFY(Column(main, "ID_TABELA_PCP").contains(QString::number(showcase::kOriginOrder)));
        main.First();
        QCOMPARE(main.FieldByName("P_PRODUTO").AsString(),
                 QString::fromLatin1(showcase::kProductCode) + " - " + QString::fromUtf8(showcase::kProductDescription));
        QCOMPARE(main.FieldByName("P_DATA_PRODUCAO").AsString(), QStringLiteral("14/03/2024"));
    }

    void labels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("order");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("operations");
        // order is the joined ID_TABELA_PCP column: "NULL" for a row whose order is null, and
        // empty when there are no rows. operations is the joined OPERACAO column in the query's
        // row order.
        QTest::newRow("rich") << showcase::kRichLabel << "1002" << "Devolvida"
                              << "Devolução,Faturamento,Produção Desbloqueada,Produção Bloqueada,Estorno,"
                                 "Desclassificação Quartos";
        QTest::newRow("consumed") << showcase::kConsumedLabel << "1002" << "Consumida Produção" << "Consumo em O.P.";
        QTest::newRow("received and weighed") << showcase::kReceivedWeighedLabel << "1001" << "Consumida Produção"
                                              << "Consumo em O.P.,Recepção";
        QTest::newRow("received") << showcase::kReceivedLabel << "NULL" << "Recepcionada" << "Recepção";
        QTest::newRow("stock") << showcase::kStockLabel << "1001" << "Produzida" << "";
        QTest::newRow("blocked") << showcase::kBlockedLabel << "1001" << "Bloqueada" << "Produção Bloqueada";
        QTest::newRow("shipped") << showcase::kShippedLabel << "1001" << "Expedida" << "";
        QTest::newRow("requisitioned") << showcase::kRequisitionLabel << "1003" << "Requisitada" << "Requisição";
        QTest::newRow("count cancelled") << showcase::kCountCancelledLabel << "1003" << "Cancelada"
                                         << "Cancelada em Inventário";
        QTest::newRow("no status") << showcase::kNoStatusLabel << "1001" << "" << "";
        QTest::newRow("undated") << showcase::kUndatedLabel << "1001" << "Produzida" << "";
        QTest::newRow("reversed") << showcase::kReversedLabel << "" << "Estornada" << "Estorno";
        QTest::newRow("invoiced") << showcase::kInvoicedLabel << "1001" << "Vendida" << "Faturamento";
        QTest::newRow("other company") << showcase::kOtherCompanyLabel << "" << "Produzida" << "";
    }

    // A label trace: the card, its status, its summaries over every process
    // of its order, and its history.
    void labels()
    {
        QFETCH(QString, label);
        QFETCH(QString, order);
        QFETCH(QString, status);
        QFETCH(QString, operations);
        OpenMain(0, QDateTime(), label, QStringLiteral("0"));
        TQuery &main = *dataSets->Q_Relatorio();
        QCOMPARE(Column(main, "ID_TABELA_PCP").join(','), order);
        // The three summaries are all empty exactly when the row's order is NULL, and in that case
        // P_EMPRESA reads " - ".
        if (!main.IsEmpty()) {
            main.First();
            QCOMPARE(main.FieldByName("NUMERO_ETIQUETA").AsString(), label);
            if (order == QLatin1String("NULL"))
                QCOMPARE(main.FieldByName("P_EMPRESA").AsString(), QStringLiteral(" - "));
            dataSets->AbreResumosDoRelatorio();
            QCOMPARE(dataSets->Q_ResumoSobras()->IsEmpty() && dataSets->Q_ResumoAbate()->IsEmpty()
                         && dataSets->Q_ResumoOrdemRecebimento()->IsEmpty(),
                     order == QLatin1String("NULL"));
        }
        // AbreStatus returns the status text; the "no status" row expects an empty string.
        QCOMPARE(dataSets->AbreStatus(label), status);
        dataSets->AbreMovimentoEtiqueta(label);
        // Both are read to their end at once: no statement stays open.
        QVERIFY(dataSets->Q_Status()->AllFetched());
        QVERIFY(dataSets->Q_MovimentoEtiqueta()->AllFetched());
        QCOMPARE(Column(*dataSets->Q_MovimentoEtiqueta(), "OPERACAO").join(','), operations);
    }

    // Q_Relatorio filters only on what a run binds; its rows are those of
    // the general statement (every filter through its sentinel) for every
    // way of tracing, sentinels typed by the user included.
    void mainRowsEqualTheGeneralStatement_data()
    {
        QTest::addColumn<double>("order");
        QTest::addColumn<QDateTime>("date");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("product");
        const QDateTime day(QDate(showcase::kYear, showcase::kMonth, showcase::kOriginOrderDay), QTime(0, 0));
        const QDateTime sentinel(QDate(1889, 1, 1), QTime(0, 0));
        const QString product = QString::fromLatin1(showcase::kProductCode);
        QTest::newRow("whole company") << 0.0 << QDateTime() << QString() << QString();
        QTest::newRow("order") << double(showcase::kOrder) << QDateTime() << QString() << QString();
        QTest::newRow("order and product") << double(showcase::kOriginOrder) << QDateTime() << QString() << product;
        QTest::newRow("product and date") << 0.0 << day << QString() << product;
        QTest::newRow("date") << 0.0 << day << QString() << QString();
        QTest::newRow("order, product, date") << double(showcase::kOriginOrder) << day << QString() << product;
        QTest::newRow("date typed as the sentinel") << 0.0 << sentinel << QString() << "0";
        QTest::newRow("unknown product") << 0.0 << day << QString() << "X9";
        QTest::newRow("label") << 0.0 << QDateTime() << QString::fromLatin1(showcase::kRichLabel) << "0";
    }
    void mainRowsEqualTheGeneralStatement()
    {
        QFETCH(double, order);
        QFETCH(QDateTime, date);
        QFETCH(QString, label);
        QFETCH(QString, product);
        OpenMain(order, date, label, product);
        TQuery &main = *dataSets->Q_Relatorio();
        // For every row the main text holds neither the order DECODE nor the date DECODE with its
        // sentinel, so bound filters are applied without them.
        QVERIFY(!main.SQL().Text().contains("DECODE(:ID_TABELA_PCP, 0, TX."));
        QVERIFY(!main.SQL().Text().contains("DECODE(:DATA_PRODUCAO, TO_DATE('01/01/1889'), LE."));
        // Without a label the label branch is left out.
        QCOMPARE(main.SQL().Text().contains("UNION"), !label.isEmpty());

        // The general statement gets each parameter the main query bound, assigned by name, so
        // both run with the same values.
        TQuery general;
        general.SetDatabaseName(QStringLiteral("Data_Base"));
        general.SQL().SetText(RastreabilidadeSql::Relatorio());
        for (int i = 0; i < main.Params().Count(); ++i)
            general.ParamByName(main.Params()[i].Name()) = main.Params()[i];
        general.Open();
        // Rows compares every formatted row in order, so both statements must also sort alike.
        QCOMPARE(DataSetsFixture::Rows(main), DataSetsFixture::Rows(general));
        // The product X9 matches nothing, so only that row may give an empty result.
        if (QTest::currentDataTag() != QLatin1String("unknown product"))
            QVERIFY(!main.IsEmpty());
    }

    // Within a run a summary already read for an order and process opens
    // again without a statement (the level-2 data sets share the level-1
    // results); the next run reads afresh.
    void summariesReadOncePerRun()
    {
        // Counts statements run by the embedded server as the connection's hits plus translations.
        // An opening served from the data sets' own results adds to neither.
        const auto executed = [this] {
            // The fixture's connection uses the driver it registers, which is the type this cast
            // expects.
            const auto *driver = static_cast<orvex::server::OrvexDriver *>(fixture.Database().Connection().driver());
            const auto stats = driver->connection()->stats();
            return stats.hits + stats.translations;
        };
        dataSets->CopiaResumosParaNivel2();
        dataSets->AbreResumos(showcase::kOriginOrder, 0);
        // Reading the rows here fetches them before counting starts.
        const QString rows = DataSetsFixture::Rows(*dataSets->Q_ResumoSobras());
        const qint64 before = executed();
        dataSets->AbreResumosNivel2(showcase::kOriginOrder, 0);
        dataSets->AbreResumos(showcase::kOriginOrder, 0);
        // Neither the level-2 open nor reopening level 1 for the same order and process ran a
        // statement.
        QCOMPARE(executed(), before);
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_ResumoSobrasNivel2()), rows);
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_ResumoSobras()), rows);
        // The cursor is on the first record after the reopen and the Rows read.
        QCOMPARE(dataSets->Q_ResumoSobras()->RecNo(), 1);
        dataSets->CopiaResumosParaNivel2();
        dataSets->AbreResumosNivel2(showcase::kOriginOrder, 0);
        // After a new run, the level-2 open runs exactly three statements and still gives the same
        // rows.
        QCOMPARE(executed(), before + 3);
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_ResumoSobrasNivel2()), rows);
    }

    // Eight downgrades of the rich label: the first six reasons only.
    void downgradesOfTheRichLabel()
    {
        dataSets->AbreMovimentoEtiqueta(QString::fromLatin1(showcase::kRichLabel));
        TQuery &q = *dataSets->Q_MovimentoEtiqueta();
        // The downgrade is the last row of the history, matching the end of the rich label's
        // operations in labels_data.
        q.Last();
        QCOMPARE(q.FieldByName("OPERACAO").AsString(), QStringLiteral("Desclassificação Quartos"));
        // Six reason lines, and exactly six reasons counted in DETALHES.
        for (int n = 1; n <= 6; ++n)
            QVERIFY(q.FieldByName(QStringLiteral("LINHA_%1").arg(n)).AsString().startsWith("Motivo - "));
        QCOMPARE(q.FieldByName("DETALHES").AsString().count("Motivo - "), 6);
    }
};

// Runs without a GUI application; slots run in the order they are declared, which the shared data
// sets rely on.
QTEST_GUILESS_MAIN(TstDataSetsDemo)
#include "tst_datasets_demo.moc"
