/*
 * Tests the company list and the main report query of TRastreabilidadeDataSets on the plant of
 * main.sql, and checks that its ten queries are named children on "Data_Base".
 * ParametrizaRelatorio binds company, order, date, label and product to Q_Relatorio, and the
 * caller then opens it. Each mainRows case binds all five values before opening, so no case
 * depends on an earlier one. A non-empty label selects the label rows, which ignore the order,
 * product and company filters. Otherwise the production rows of the company are filtered by order,
 * product and date.
 */
#include "DataSetsFixture.h"

#include "platform/db/TQuery.h"
#include "reports/traceability/TRastreabilidadeDataSets.h"

// The company list and the main rows of the traceability report over the
// hand-made plant of main.sql: the production branch with its filters and
// sentinels, the label branch with its two sub-branches, and how the two
// exclude each other.
class TstDataSetsMain : public QObject
{
    Q_OBJECT

    DataSetsFixture fixture;
    // Created only after the fixture has built the database, and released in cleanupTestCase while
    // the fixture still exists.
    std::unique_ptr<TRastreabilidadeDataSets> dataSets;

    // Joins one row's field texts with '|' in column order, the same row format that
    // DataSetsFixture::Rows gives.
    static QString Row(const QStringList &values) { return values.join(QLatin1Char('|')); }

private slots:
    void initTestCase()
    {
        QVERIFY(fixture.CreateWithScript(QStringLiteral("main.sql")));
        dataSets = std::make_unique<TRastreabilidadeDataSets>();
    }

    void cleanupTestCase() { dataSets.reset(); }

    void queriesAreNamedChildrenOnTheModulesDatabase()
    {
        const QStringList names = {"Q_Empresa", "Q_Relatorio", "Q_ResumoAbate", "Q_ResumoOrdemRecebimento",
                                   "Q_ResumoSobras", "Q_ResumoAbateNivel2", "Q_ResumoOrdemRecebimentoNivel2",
                                   "Q_ResumoSobrasNivel2", "Q_MovimentoEtiqueta", "Q_Status"};
        const QList<TQuery *> queries = dataSets->findChildren<TQuery *>();
        // Counting every TQuery child catches an extra query that the name lookups below would not
        // notice.
        QCOMPARE(queries.size(), names.size());
        for (const QString &name : names) {
            TQuery *q = dataSets->findChild<TQuery *>(name);
            QVERIFY2(q, qPrintable(name));
            QCOMPARE(q->DatabaseName(), QStringLiteral("Data_Base"));
        }
        // The accessors must return the very objects found by name.
        QCOMPARE(dataSets->Q_Relatorio(), dataSets->findChild<TQuery *>("Q_Relatorio"));
        QCOMPARE(dataSets->Q_Status(), dataSets->findChild<TQuery *>("Q_Status"));
    }

    // Only the companies the session's user may see, the code in the
    // number format "09" (sign position, two digits).
    void companyList()
    {
        TQuery &q = *dataSets->Q_Empresa();
        // Closed first so that Open runs the statement now, whatever state earlier slots left the
        // query in.
        q.Close();
        q.Open();
        QCOMPARE(DataSetsFixture::Columns(q), QStringLiteral("CODIGO_EMPRESA,RAZAO_SOCIAL"));
        // No ordering clause: compared as a sorted list of texts.
        QStringList rows = DataSetsFixture::Rows(q).split('\n');
        rows.sort();
        // Text sorting puts "12|..." before "1|..." because '2' sorts below '|'. The names start
        // with a space because the "09" format keeps a place for the sign: 1 becomes " 01".
        QCOMPARE(rows, QStringList({"12| 12 - ENTREPOSTO DOZE", "1| 01 - FRIGO UM"}));
    }

    void mainColumnsInOrder()
    {
        // Company 1 with order 0, no date, and an empty label and product selects the unfiltered
        // production rows. Any case that returns rows would do, since only the columns are
        // compared.
        dataSets->ParametrizaRelatorio(1, 0, QDateTime(), QString(), QString());
        dataSets->Q_Relatorio()->Open();
        QCOMPARE(DataSetsFixture::Columns(*dataSets->Q_Relatorio()),
                 QStringLiteral("ID_TABELA_PCP,DESCRICAO,DATA_PROGRAMACAO,DATA_ENCERRAMENTO,P_EMPRESA,P_PRODUTO,"
                                "P_TABELA_PCP,CODIGO_PRODUTO,PRODUTO,DATA_PRODUCAO,DATA_VALIDADE,PESO_BRUTO,"
                                "PESO_LIQUIDO,TARA_TOTAL,QUANTIDADE,ID_PALLET,DESCRICAO_ENDERECO,DESCRICAO_CAMARA,"
                                "MERCADO_DESTINO,ID_ORDEM_VENDA,ID_PROCESSO,DESCRICAO_PROCESSO,SEQUENCIA_PROCESSO,"
                                "NUMERO_ETIQUETA,P_DATA_PRODUCAO"));
    }

    void mainRows_data()
    {
        // Company and order are held as double and passed to ParametrizaRelatorio as they are.
        QTest::addColumn<double>("empresa");
        QTest::addColumn<double>("op");
        QTest::addColumn<QDateTime>("data");
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("produto");
        QTest::addColumn<QString>("expected");

        // An invalid QDateTime means no date filter, and P_DATA_PRODUCAO then reads "-". With
        // march5 it reads "05/03/2024".
        const QDateTime noDate;
        const QDateTime march5(QDate(2024, 3, 5), QTime(0, 0));
        // Production rows: per order, unsequenced processes first, then by
        // sequence descending; boxes summed; the market defaults.
        const QString coxao = Row({"100", "OP CEM", "01/03/2024", "02/03/2024 18:00", "1 - FRIGO UM", "-", "-", "0502",
                                   "COXAO", "NULL", "NULL", "8", "7", "0", "1", "0", "NULL", "NULL", "MERCADO INTERNO",
                                   "901", "3", "REFILE", "NULL", "NULL", "-"});
        // Within order 100, coxão's process has no sequence, so it comes first. Then alcatra
        // (sequence 2) comes before picanha (sequence 1). Picanha's QUANTIDADE of 3 and its 29.5
        // gross weight are sums over its boxes.
        const QString alcatra = Row({"100", "OP CEM", "01/03/2024", "02/03/2024 18:00", "1 - FRIGO UM", "-", "-",
                                     "0501", "ALCATRA", "NULL", "NULL", "22", "20", "0", "1", "0", "NULL", "NULL",
                                     "MERCADO INTERNO", "NULL", "2", "EMBALAGEM", "2", "NULL", "-"});
        const QString picanha = Row({"100", "OP CEM", "01/03/2024", "02/03/2024 18:00", "1 - FRIGO UM", "-", "-",
                                     "0500", "PICANHA", "NULL", "NULL", "29.5", "27", "0", "3", "0", "NULL", "NULL",
                                     "CHINA", "900", "1", "DESOSSA", "1", "NULL", "-"});
        // An item of order 200 with no process has NULL process columns and comes before order
        // 200's sequenced row.
        const QString noProcess = Row({"200", "OP DUZENTOS", "03/03/2024", "NULL", "1 - FRIGO UM", "-", "-", "0501",
                                       "ALCATRA", "NULL", "NULL", "3.25", "3", "0", "1", "0", "NULL", "NULL",
                                       "MERCADO INTERNO", "NULL", "NULL", "NULL", "NULL", "NULL", "-"});
        const QString picanha200 = Row({"200", "OP DUZENTOS", "03/03/2024", "NULL", "1 - FRIGO UM", "-", "-", "0500",
                                        "PICANHA", "NULL", "NULL", "76", "71", "0", "3", "0", "NULL", "NULL",
                                        "MERCADO INTERNO", "NULL", "1", "DESOSSA", "1", "NULL", "-"});
        QTest::newRow("whole company") << 1.0 << 0.0 << noDate << "" << ""
                                       << QStringList({coxao, alcatra, picanha, noProcess, picanha200}).join('\n');
        // Product "0" keeps all three rows of order 100. Giving an order only changes P_TABELA_PCP
        // from "-" to "100-OP CEM", while P_PRODUTO stays "-".
        QTest::newRow("product 0 is every product") << 1.0 << 100.0 << noDate << "" << "0"
                                                    << QString("%1\n%2\n%3").arg(coxao, alcatra, picanha).replace(
                                                           "1 - FRIGO UM|-|-", "1 - FRIGO UM|-|100-OP CEM");
        // The padded " 0500 " selects product 0500 and fills P_PRODUTO with "0500 - PICANHA".
        QTest::newRow("order and product")
            << 1.0 << 100.0 << noDate << "" << " 0500 "
            << Row({"100", "OP CEM", "01/03/2024", "02/03/2024 18:00", "1 - FRIGO UM", "0500 - PICANHA",
                    "100-OP CEM", "0500", "PICANHA", "NULL", "NULL", "29.5", "27", "0", "3", "0", "NULL", "NULL",
                    "CHINA", "900", "1", "DESOSSA", "1", "NULL", "-"});
        // The date keeps only that day's boxes. Order 100's picanha drops from 3 boxes (29.5
        // gross) to 2 (24), and order 200's picanha drops from 3 to 1 (22).
        QTest::newRow("product and date")
            << 1.0 << 0.0 << march5 << "" << "0500"
            << Row({"100", "OP CEM", "01/03/2024", "02/03/2024 18:00", "1 - FRIGO UM", "0500 - PICANHA", "-", "0500",
                    "PICANHA", "NULL", "NULL", "24", "22", "0", "2", "0", "NULL", "NULL", "CHINA", "900", "1",
                    "DESOSSA", "1", "NULL", "05/03/2024"})
                   + "\n"
                   + Row({"200", "OP DUZENTOS", "03/03/2024", "NULL", "1 - FRIGO UM", "0500 - PICANHA", "-", "0500",
                          "PICANHA", "NULL", "NULL", "22", "21", "0", "1", "0", "NULL", "NULL", "MERCADO INTERNO",
                          "NULL", "1", "DESOSSA", "1", "NULL", "05/03/2024"});
        // Company 2 lists only order 300, and P_EMPRESA reads "2 - FRIGO DOIS".
        QTest::newRow("other company") << 2.0 << 0.0 << noDate << "" << ""
                                       << Row({"300", "OP TREZENTOS", "04/03/2024", "NULL", "2 - FRIGO DOIS", "-",
                                               "-", "0500", "PICANHA", "NULL", "NULL", "44", "40", "0", "1", "0",
                                               "NULL", "NULL", "MERCADO INTERNO", "NULL", "1", "DESOSSA", "1",
                                               "NULL", "-"});
        // Order 300 belongs to company 2, so asking for it under company 1 gives no rows.
        QTest::newRow("order of another company") << 1.0 << 300.0 << noDate << "" << "" << "";
        QTest::newRow("no box that day") << 1.0 << 0.0 << QDateTime(QDate(2024, 3, 9), QTime(0, 0)) << "" << ""
                                         << "";

        // Label rows: the card of one box entry.
        const QString twice = Row({"200", "OP DUZENTOS", "03/03/2024", "NULL", "1 - FRIGO UM", "-", "-", "0500",
                                   "0500 - PICANHA", "05/03/2024", "05/07/2024", "22", "21", "1", "4", "6", "A-01-01",
                                   "CAMARA 1", "NULL", "NULL", "NULL", "NULL", "NULL", "L-DUAS", "-"});
        // L-DUAS was labelled twice but gives one row, with the dates of the later labelling. Here
        // PRODUTO carries the code, "0500 - PICANHA", unlike the production rows.
        QTest::newRow("label printed twice: latest labelling wins") << 1.0 << 0.0 << noDate << "L-DUAS" << "" << twice;
        // Even with order 100, product 0500 and a date set, the padded label still gives its order
        // 200 row. Only P_DATA_PRODUCAO changes, while P_PRODUTO and P_TABELA_PCP stay "-".
        QTest::newRow("a label hides the production rows whatever the filters")
            << 1.0 << 100.0 << march5 << " L-DUAS " << "0500"
            << QString(twice).replace("L-DUAS|-", "L-DUAS|05/03/2024");
        // A label of another company yields no row.
        QTest::newRow("label of another company") << 1.0 << 0.0 << noDate << "L-OUTRA" << "" << "";
        QTest::newRow("unknown label") << 1.0 << 0.0 << noDate << "L-NENHUMA" << "" << "";
        // With no order, every order column is NULL and P_EMPRESA is " - ". The label is found
        // even though it is asked for under company 2.
        QTest::newRow("box of no order item, never weighed, any company")
            << 2.0 << 0.0 << noDate << "L-SOLTA" << ""
            << Row({"NULL", "NULL", "NULL", "NULL", " - ", "-", "-", "0501", "0501 - ALCATRA", "02/03/2024",
                    "02/05/2024", "8.5", "8", "0.5", "2", "NULL", "A-01-01", "CAMARA 1", "NULL", "NULL", "NULL", "NULL",
                    "NULL", "L-SOLTA", "-"});
        // The order comes from the weighing, so company 1 still sees order 300 of company 2.
        QTest::newRow("box of no order item: the order that weighed it, of any company")
            << 1.0 << 0.0 << noDate << "L-PESADA" << ""
            << Row({"300", "OP TREZENTOS", "04/03/2024", "NULL", "2 - FRIGO DOIS", "-", "-", "0502", "0502 - COXAO",
                    "01/03/2024", "01/05/2024", "9.5", "9", "0.5", "3", "NULL", "NULL", "NULL", "NULL", "NULL", "NULL",
                    "NULL", "NULL", "L-PESADA", "-"});
    }

    void mainRows()
    {
        QFETCH(double, empresa);
        QFETCH(double, op);
        QFETCH(QDateTime, data);
        QFETCH(QString, etiqueta);
        QFETCH(QString, produto);
        QFETCH(QString, expected);
        dataSets->ParametrizaRelatorio(empresa, op, data, etiqueta, produto);
        dataSets->Q_Relatorio()->Open();
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_Relatorio()), expected);
    }

    // Binding again closes the open query, so that the caller's Open runs
    // the new values.
    void rebindingClosesTheQuery()
    {
        // The query is opened for order 100 first, so that the rebind below has an active query to
        // close.
        dataSets->ParametrizaRelatorio(1, 100, QDateTime(), QString(), QString());
        dataSets->Q_Relatorio()->Open();
        QVERIFY(dataSets->Q_Relatorio()->Active());
        dataSets->ParametrizaRelatorio(1, 200, QDateTime(), QString(), QString());
        // The rebind alone must leave the query inactive. A query left open would keep showing
        // order 100's rows.
        QVERIFY(!dataSets->Q_Relatorio()->Active());
        dataSets->Q_Relatorio()->Open();
        // The first row after reopening must belong to order 200, which proves the new binding
        // took effect.
        QCOMPARE(dataSets->Q_Relatorio()->FieldByName("ID_TABELA_PCP").AsFloat(), 200.0);
    }
};

QTEST_GUILESS_MAIN(TstDataSetsMain)
#include "tst_datasets_main.moc"
