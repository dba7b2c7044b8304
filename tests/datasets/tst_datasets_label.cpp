/*
 * Tests the two label queries of TRastreabilidadeDataSets on a database built from label.sql.
 * AbreMovimentoEtiqueta fills Q_MovimentoEtiqueta with a label's movement rows, and AbreStatus
 * fills Q_Status and returns a status text. One dataSets object is shared by every slot, so each
 * test reopens its query for its own label before reading. Expected rows are written as
 * pipe-joined field texts, one line per row, in the shape DataSetsFixture::Rows produces.
 */
#include "DataSetsFixture.h"

#include "platform/db/TQuery.h"
#include "reports/traceability/TRastreabilidadeDataSets.h"

// The movement history and the current status of a box label, over the
// labels of label.sql.
class TstDataSetsLabel : public QObject
{
    Q_OBJECT

    DataSetsFixture fixture;
    // Created only after the fixture has built the database, and released in cleanupTestCase while
    // the fixture still exists.
    std::unique_ptr<TRastreabilidadeDataSets> dataSets;

    // A history row: operation, date, then the six lines (DETALHES, their
    // concatenation, is worked out here).
    static QString History(const QString &operacao, const QString &data, const QStringList &linhas)
    {
        // DETALHES concatenates the six lines with no separator, so it has to be worked out rather
        // than written by hand in each row.
        QString detalhes;
        for (const QString &l : linhas)
            detalhes += l == QLatin1String("NULL") ? QString() : l;
        // The result has nine fields (operation, date, DETALHES and six lines), matching the
        // column order that columnsInOrder checks.
        return QStringList({operacao, data, detalhes}).join('|') + '|' + linhas.join('|');
    }

private slots:
    void initTestCase()
    {
        // A failing script stops initTestCase, so no slot runs against a database that was only
        // partly built.
        QVERIFY(fixture.CreateWithScript(QStringLiteral("label.sql")));
        dataSets = std::make_unique<TRastreabilidadeDataSets>();
    }

    void cleanupTestCase() { dataSets.reset(); }

    void columnsInOrder()
    {
        // Any label will do here, because only the column names and their order are compared.
        dataSets->AbreMovimentoEtiqueta(QStringLiteral("L-RICA"));
        QCOMPARE(DataSetsFixture::Columns(*dataSets->Q_MovimentoEtiqueta()),
                 QStringLiteral("OPERACAO,DATA_OPERACAO,DETALHES,LINHA_1,LINHA_2,LINHA_3,LINHA_4,LINHA_5,LINHA_6"));
        dataSets->AbreStatus(QStringLiteral("L-RICA"));
        QCOMPARE(DataSetsFixture::Columns(*dataSets->Q_Status()), QStringLiteral("DATA,NUMERO_CAIXA,STATUS,COR"));
    }

    // Newest first; the blocking lines fill 5 and 6 only; the downgrades of
    // one entry make one row with the reasons of the first six downgrades
    // by time; the reversal of an earlier print is listed too.
    void history_data()
    {
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QStringList>("expected");
        // The lines an operation leaves unused come back as a single space, not as NULL, so they
        // must be matched as " ".
        const QString blank = QStringLiteral(" ");
        const QStringList block = {"NULL", "NULL", "NULL", "NULL", "Setor Responsável: QLD - QUALIDADE",
                                   "Motivo Bloqueio: TEMP - TEMPERATURA"};
        QTest::newRow("printed twice, blocked, invoiced, returned, downgraded, reversed")
            << "L-RICA"
            << QStringList(
                   {History("Devolução", "12/03/2024",
                            {"Nota Fiscal: NFE - 6001 - Série: 1", "Categoria: 2 - DEVOLUCAO",
                             "Cliente: 500 - MERCADO BOM LTDA", "B.O.: 1", blank, blank}),
                    History("Faturamento", "10/03/2024",
                            {"Nota Fiscal: NFE - 4001 - Série: 2", "Categoria: 1 - VENDA MERCADO INTERNO",
                             "Cliente: 500 - MERCADO BOM LTDA", "Pedido Nro: 1", blank, blank}),
                    History("Produção Desbloqueada", "07/03/2024 11:00", block),
                    History("Produção Bloqueada", "06/03/2024 10:00", block),
                    History("Desclassificação Quartos", "02/03/2024",
                            {"Motivo - COR ESCURA", "Motivo - ABSCESSO", "Motivo - HEMATOMA",
                             "Motivo - CORTE IRREGULAR", "Motivo - CONTUSAO", "Motivo - GORDURA"}),
                    History("Estorno", "28/02/2024 10:00",
                            {"Usuário: ANA", "Motivo: 3 - ETIQUETA ERRADA", blank, blank, blank, blank})});
        QTest::newRow("received, then consumed")
            << "L-RECEBIDA"
            << QStringList({History("Consumo em O.P.", "04/03/2024",
                                    {"O.P.: 100", "Linha de Produção: 1 - LINHA UM", "Descrição: OP CEM",
                                     "Família: F1 - FAMILIA UM", blank, blank}),
                            History("Recepção", "03/03/2024",
                                    {"Nota Fiscal: NFE - 8001 - Série: 1", "Categoria: 3 - COMPRA",
                                     "Fornecedor: 103 - FORNECEDOR X", "Recepção Nro: 1", blank, blank})});
        QTest::newRow("requisitioned while blocked")
            << "L-BLOQ"
            << QStringList({History("Requisição", "09/03/2024",
                                    {"Nro Requisição: 2", "Usuário: JOSE", blank, blank, blank, blank})});
        QTest::newRow("cancelled by a stock count")
            << "L-SEMDATA"
            << QStringList({History("Cancelada em Inventário", "08/03/2024",
                                    {"Nro Inventário: 1", "Almoxarifado: 1 - ALMOX CENTRAL", blank, blank, blank,
                                     blank})});
        // With no reason recorded, the line still reads "Motivo:  - ": the code and the text on
        // either side of the separator are both empty.
        QTest::newRow("reversed without reason")
            << "L-ESTORNADA"
            << QStringList({History("Estorno", "03/03/2024 15:00",
                                    {"Usuário: ANA", "Motivo:  - ", blank, blank, blank, blank})});
        // An empty list joins to an empty string, so the query must return no row at all.
        QTest::newRow("shipped and not invoiced: no history") << "L-EXPEDIDA" << QStringList();
        QTest::newRow("unknown label") << "L-NENHUMA" << QStringList();
    }

    void history()
    {
        QFETCH(QString, etiqueta);
        QFETCH(QStringList, expected);
        dataSets->AbreMovimentoEtiqueta(etiqueta);
        // Rows are compared in query order, so the newest-first order is part of what is checked.
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_MovimentoEtiqueta()), expected.join('\n'));
    }

    // The latest movement wins; an undated one wins over dated ones; only
    // the blocked and reversed statuses apply to a blocked box.
    void status_data()
    {
        QTest::addColumn<QString>("etiqueta");
        QTest::addColumn<QString>("expected");
        // Expected shape: DATA|NUMERO_CAIXA|STATUS|COR.
        QTest::newRow("returned after invoicing") << "L-RICA" << "12/03/2024|L-RICA|Devolvida|0";
        QTest::newRow("consumed after receipt") << "L-RECEBIDA" << "04/03/2024|L-RECEBIDA|Consumida Produção|2";
        QTest::newRow("requisitioned") << "L-REQ" << "05/03/2024|L-REQ|Requisitada|2";
        QTest::newRow("blocked, requisition ignored") << "L-BLOQ" << "04/03/2024 08:00|L-BLOQ|Bloqueada|1";
        // "NULL" is the text for a missing DATA, so this entry has no date and still wins over the
        // label's dated movements.
        QTest::newRow("undated entry wins") << "L-SEMDATA" << "NULL|L-SEMDATA|Produzida|0";
        QTest::newRow("shipped, not invoiced") << "L-EXPEDIDA" << "11/03/2024 16:00|L-EXPEDIDA|Expedida|0";
        QTest::newRow("reversed, no live entry") << "L-ESTORNADA" << "03/03/2024 15:00|L-ESTORNADA|Estornada|1";
        // Both the row text and the returned status must be empty when no row comes back.
        QTest::newRow("no status applies") << "L-NADA" << "";
        QTest::newRow("unknown label") << "L-NENHUMA" << "";
    }

    void status()
    {
        QFETCH(QString, etiqueta);
        QFETCH(QString, expected);
        const QString status = dataSets->AbreStatus(etiqueta);
        QCOMPARE(DataSetsFixture::Rows(*dataSets->Q_Status()), expected);
        // The returned text is the STATUS field of the row. For example,
        // "12/03/2024|L-RICA|Devolvida|0" gives "Devolvida", and an empty expected string gives an
        // empty status.
        QCOMPARE(status, expected.section('|', 2, 2));
    }
};

QTEST_GUILESS_MAIN(TstDataSetsLabel)
#include "tst_datasets_label.moc"
