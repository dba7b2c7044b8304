#include "DataSetsFixture.h"

#include "platform/db/TQuery.h"
#include "reports/traceability/TRastreabilidadeDataSets.h"

// The origin summaries of a production order (slaughter, receiving,
// production orders and leftovers) at both levels, over the plant of
// summaries.sql: the order 500 and its origin orders 200 and 300.
class TstDataSetsSummaries : public QObject
{
    Q_OBJECT

    DataSetsFixture fixture;
    std::unique_ptr<TRastreabilidadeDataSets> dataSets;

    static QString Row(const QStringList &values) { return values.join(QLatin1Char('|')); }

    // Rows whose order the statement leaves open among equal sort keys are
    // compared as a sorted list; the sort keys are checked in row order.
    static QStringList SortedRows(TQuery &q)
    {
        QStringList rows = DataSetsFixture::Rows(q).split('\n', Qt::SkipEmptyParts);
        rows.sort();
        return rows;
    }
    static QStringList Keys(TQuery &q, const QStringList &fields)
    {
        QStringList keys;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList values;
            for (const QString &f : fields)
                values << DataSetsFixture::Text(q.FieldByName(f).AsVariant());
            keys << values.join(' ');
        }
        return keys;
    }

    static QString Abate(const QString &op, const QString &rest) { return "Origem da Matéria-Prima da OP " + op + ": Abate|" + rest; }
    static QString Recepcao(const QString &rest)
    {
        return "Origem da Matéria-Prima da OP 500: Recepção por Compra / Transferência|" + rest;
    }

    // The slaughter rows of the order 500, by lot.
    static QStringList Lot503() { return {Abate("500", "28/02/2024|503|FAZENDA BOA|RG-1|1|GTA-503|NULL|NULL|500|0601 - RECORTE|JOAO PECUARISTA"),
                                          Abate("500", "28/02/2024|503|FAZENDA BOA|RG-1|1|GTA-LIVRE|NULL|NULL|500|0601 - RECORTE|JOAO PECUARISTA")}; }
    static QStringList Lot501() { return {Abate("500", "01/03/2024|501|FAZENDA BOA|RG-1|1|GTA-501|GR-10|7001|500|0600 - CARCACA|JOAO PECUARISTA"),
                                          Abate("500", "01/03/2024|501|FAZENDA BOA|RG-1|1|GTA-LIVRE|GR-10|NULL|500|0600 - CARCACA|JOAO PECUARISTA")}; }
    static QStringList Lot502() { return {Abate("500", "02/03/2024|502|FAZENDA NOVA|RG-2|2|NULL|NULL|NULL|500|0600 - CARCACA|MARIA PECUARISTA")}; }

    static QString OwnBoxes() { return "Origem da Matéria-Prima da OP 500: Ordem de Produção|05/03/2024|500|OP QUINHENTOS|LINHA UM|0601 - RECORTE|6|OP|2|EMBALAGEM|2|0"; }

    static QStringList Sorted(QStringList rows)
    {
        rows.sort();
        return rows;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(fixture.CreateWithScript(QStringLiteral("summaries.sql")));
        dataSets = std::make_unique<TRastreabilidadeDataSets>();
    }

    void cleanupTestCase() { dataSets.reset(); }

    void columnsInOrder()
    {
        dataSets->AbreResumos(500, 0);
        QCOMPARE(DataSetsFixture::Columns(*dataSets->Q_ResumoAbate()),
                 QStringLiteral("TIPO,DATA_ABATE,NUMERO_LOTE,PROPRIEDADE,INSCRICAO_PRODUTOR,ID_ORDEM_COMPRA_GADO,"
                                "NUMERO_GTA,GUIA_RECOLHIMENTO,NUMERO_NOTA_FISCAL_PRODUTOR,ID_TABELA_PCP,"
                                "DESCRICAO_PRODUTO,PECUARISTA"));
        QCOMPARE(DataSetsFixture::Columns(*dataSets->Q_ResumoOrdemRecebimento()),
                 QStringLiteral("TIPO,DATA_RECEPCAO,ID_RECEPCAO_PRODUTO,FORNECEDOR,CNPJ,NUMERO_NOTA_ENTRADA,"
                                "ORDEM_COMPRA,CERTIFICADO_SANITARIO,PRODUTO,PESO,ORGAO_SANITARIO"));
        QCOMPARE(DataSetsFixture::Columns(*dataSets->Q_ResumoSobras()),
                 QStringLiteral("TIPO,DATA_PRODUCAO,ID_TABELA_PCP,DESCRICAO_PRODUCAO,DESCRICAO_LINHA,"
                                "DESCRICAO_PRODUTO,PESO,QUEBRA,ID_PROCESSO,DESCRICAO_PROCESSO,SEQUENCIA_PROCESSO,"
                                "QUEBRA_OP"));
    }

    // Guides bound to the lot and guides bound to no lot (or none at all)
    // give rows; a guide bound to another lot of the same purchase does
    // not. Several carcasses of one lot collapse into one row.
    void slaughter_data()
    {
        QTest::addColumn<double>("processo");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("every process, deboning orders without process too")
            << 0.0 << Lot503() + Lot501() + Lot502()
            << QStringList({"28/02/2024 503", "28/02/2024 503", "01/03/2024 501", "01/03/2024 501", "02/03/2024 502"});
        QTest::newRow("process 1") << 1.0 << Lot501() << QStringList({"01/03/2024 501", "01/03/2024 501"});
        QTest::newRow("process 2") << 2.0 << Lot502() << QStringList({"02/03/2024 502"});
        QTest::newRow("process of no deboning order") << 3.0 << QStringList() << QStringList();
    }

    void slaughter()
    {
        QFETCH(double, processo);
        QFETCH(QStringList, expected);
        QFETCH(QStringList, keys);
        dataSets->AbreResumos(500, processo);
        TQuery &q = *dataSets->Q_ResumoAbate();
        QCOMPARE(SortedRows(q), Sorted(expected));
        QCOMPARE(Keys(q, {"DATA_ABATE", "NUMERO_LOTE"}), keys);
    }

    // Weighed supplier boxes summed per receipt and product (two boxes of
    // equal weight both count), the leftover box left out; a receipt
    // processed directly gives every item.
    void receiving_data()
    {
        QTest::addColumn<double>("processo");
        QTest::addColumn<QStringList>("expected");
        const QString weighed = Recepcao("02/03/2024|71|FORNECEDOR X|33.333.333/0001-33|8002|/|NULL|0603 - RETALHO|8|SIF-123");
        const QString musculo = Recepcao("03/03/2024|70|FORNECEDOR X|33.333.333/0001-33|8001|2024/55|CS-70|0604 - MUSCULO|50|SIF-123");
        const QString picanha = Recepcao("03/03/2024|70|FORNECEDOR X|33.333.333/0001-33|8001|2024/55|CS-70|0602 - PICANHA|25|SIF-123");
        QTest::newRow("every process") << 0.0 << QStringList({weighed, musculo, picanha});
        QTest::newRow("process 1") << 1.0 << QStringList({weighed, musculo, picanha});
        QTest::newRow("process 2: only a leftover box") << 2.0 << QStringList();
    }

    void receiving()
    {
        QFETCH(double, processo);
        QFETCH(QStringList, expected);
        dataSets->AbreResumos(500, processo);
        TQuery &q = *dataSets->Q_ResumoOrdemRecebimento();
        QCOMPARE(SortedRows(q), Sorted(expected));
        QStringList dates = Keys(q, {"DATA_RECEPCAO"});
        QStringList ascending = dates;
        std::sort(ascending.begin(), ascending.end(), [](const QString &a, const QString &b) {
            return QDate::fromString(a, "dd/MM/yyyy") < QDate::fromString(b, "dd/MM/yyyy");
        });
        QCOMPARE(dates, ascending);
    }

    // Every "OP" row before every "Sobra" row; the order's own boxes
    // (QUEBRA_OP 0) before those of the orders 200 and 300 although 500 is
    // the larger number; within an origin order, the process sequence of the
    // traced order's line descending, a process not on that line first.
    // Order weighings sum the weighed weight, leftovers the box's.
    void productionAndLeftovers()
    {
        dataSets->AbreResumos(500, 0);
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_ResumoSobras()),
                 QStringList({OwnBoxes(),
                              "Origem da Matéria-Prima da OP 500: Ordem de Produção|04/03/2024|200|OP DUZENTOS|LINHA UM|0602 - PICANHA|26|OP|3|REFILE|NULL|200",
                              "Origem da Matéria-Prima da OP 500: Ordem de Produção|04/03/2024|200|OP DUZENTOS|LINHA UM|0601 - RECORTE|7|OP|1|DESOSSA|1|200",
                              "Origem da Matéria-Prima da OP 500: Ordem de Produção|03/03/2024|300|OP TREZENTOS|LINHA UM|0602 - PICANHA|2.5|OP|NULL|NULL|NULL|300",
                              "Origem da Matéria-Prima da OP 500: Ordem de Produção|03/03/2024|300|OP TREZENTOS|LINHA UM|0604 - MUSCULO|8.5|OP|1|DESOSSA|1|300",
                              "Sobras de Produção utilizados na OP 500|04/03/2024|200|OP DUZENTOS|LINHA UM|0603 - RETALHO|5|Sobra|3|REFILE|NULL|200"})
                     .join('\n'));

        dataSets->AbreResumos(500, 2);
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_ResumoSobras()), OwnBoxes());
    }

    // The run's order of steps: the main row gives order and process; a row
    // without process covers every process, a row without order nothing.
    void summariesOfTheMainRow()
    {
        dataSets->ParametrizaRelatorio(1, 500, QDateTime(), QString(), QString());
        TQuery &main = *dataSets->Q_Relatorio();
        main.Open();
        QVERIFY(main.FieldByName("ID_PROCESSO").IsNull());
        dataSets->AbreResumosDoRelatorio();
        QCOMPARE(dataSets->Q_ResumoAbate()->RecordCount(), 5);
        QCOMPARE(dataSets->Q_ResumoOrdemRecebimento()->RecordCount(), 3);
        QCOMPARE(dataSets->Q_ResumoSobras()->RecordCount(), 6);

        main.Next();
        QCOMPARE(main.FieldByName("ID_PROCESSO").AsFloat(), 2.0);
        dataSets->AbreResumosDoRelatorio();
        QCOMPARE(SortedRows(*dataSets->Q_ResumoAbate()), Lot502());
        QVERIFY(dataSets->Q_ResumoOrdemRecebimento()->IsEmpty());
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_ResumoSobras()), OwnBoxes());

        dataSets->ParametrizaRelatorio(1, 0, QDateTime(), QStringLiteral("L-SOLTA"), QString());
        main.Open();
        QVERIFY(main.FieldByName("ID_TABELA_PCP").IsNull());
        dataSets->AbreResumosDoRelatorio();
        QVERIFY(dataSets->Q_ResumoAbate()->IsEmpty());
        QVERIFY(dataSets->Q_ResumoOrdemRecebimento()->IsEmpty());
        QVERIFY(dataSets->Q_ResumoSobras()->IsEmpty());
    }

    void levelTwoRunsTheLevelOneStatements()
    {
        TQuery *n2 = dataSets->Q_ResumoSobrasNivel2();
        n2->SQL().SetText(QStringLiteral("SELECT 1 X FROM DUAL"));
        dataSets->CopiaResumosParaNivel2();
        QCOMPARE(dataSets->Q_ResumoAbateNivel2()->SQL().Text(), dataSets->Q_ResumoAbate()->SQL().Text());
        QCOMPARE(dataSets->Q_ResumoOrdemRecebimentoNivel2()->SQL().Text(),
                 dataSets->Q_ResumoOrdemRecebimento()->SQL().Text());
        QCOMPARE(n2->SQL().Text(), dataSets->Q_ResumoSobras()->SQL().Text());
        for (TQuery *q : {dataSets->Q_ResumoAbateNivel2(), dataSets->Q_ResumoOrdemRecebimentoNivel2(), n2}) {
            QCOMPARE(q->ParamByName("ID_TABELA_PCP").DataType(), ftFloat);
            QCOMPARE(q->ParamByName("ID_PROCESSO").DataType(), ftFloat);
        }
    }

    // Level 2 is bound from the Q_ResumoSobras row it stands on: the origin
    // order and the process of the origin item. For the order's own boxes
    // that is the traced order restricted to that process.
    void levelTwoOfAnOriginRow_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("abate");
        QTest::addColumn<QString>("recebimento");
        QTest::addColumn<QString>("sobras");
        QTest::newRow("own boxes: order 500, process 2")
            << 1 << Lot502().join('\n') << "" << OwnBoxes();
        QTest::newRow("order 200, process 3")
            << 2 << Abate("200", "02/03/2024|502|FAZENDA NOVA|RG-2|2|NULL|GR-20|NULL|200|0600 - CARCACA|MARIA PECUARISTA")
            << ""
            << "Origem da Matéria-Prima da OP 200: Ordem de Produção|03/03/2024|300|OP TREZENTOS|LINHA DOIS|0604 - MUSCULO|3|OP|1|DESOSSA|NULL|300";
        // An origin item without process is bound as process 0: every
        // deboning order of the origin order.
        QTest::newRow("order 300, item without process")
            << 4 << Abate("300", "02/03/2024|502|FAZENDA NOVA|RG-2|2|NULL|NULL|NULL|300|0600 - CARCACA|MARIA PECUARISTA")
            << "" << "";
        QTest::newRow("order 300, process 1")
            << 5 << Abate("300", "02/03/2024|502|FAZENDA NOVA|RG-2|2|NULL|NULL|NULL|300|0600 - CARCACA|MARIA PECUARISTA")
            << "" << "";
    }

    void levelTwoOfAnOriginRow()
    {
        QFETCH(int, row);
        QFETCH(QString, abate);
        QFETCH(QString, recebimento);
        QFETCH(QString, sobras);
        dataSets->CopiaResumosParaNivel2();
        dataSets->AbreResumos(500, 0);
        dataSets->Q_ResumoSobras()->SetRecNo(row);
        dataSets->AbreResumosNivel2DaOrigem();
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_ResumoAbateNivel2()), abate);
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_ResumoOrdemRecebimentoNivel2()), recebimento);
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_ResumoSobrasNivel2()), sobras);
        QVERIFY(dataSets->ResumosNivel2TemLinhas());
    }

    void levelTwoWithoutRows()
    {
        dataSets->CopiaResumosParaNivel2();
        dataSets->AbreResumosNivel2(300, 3);
        QVERIFY(!dataSets->ResumosNivel2TemLinhas());
    }
};

QTEST_GUILESS_MAIN(TstDataSetsSummaries)
#include "tst_datasets_summaries.moc"
