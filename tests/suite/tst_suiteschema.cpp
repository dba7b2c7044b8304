#include "server/suite/SqlDate.h"
#include "server/suite/SqliteConnection.h"
#include "server/suite/SuiteSchema.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace orvex::suite;

// The suite's tables as the report's statements need them, created on real
// schema files.
class TstSuiteSchema : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created in initTestCase once the folder is known to be valid. The tables and indexes live
    // for the whole run, so a test that inserts rows removes them again.
    std::unique_ptr<SqliteConnection> m_db;

    // Declared columns of schema.table, upper case name -> declared type.
    QMap<QString, QString> columns(const QString &qualified)
    {
        // Expects schema.table: for example "orvex_pcp.familia" splits into the schema orvex_pcp
        // and the table familia.
        const QStringList parts = qualified.split(QLatin1Char('.'));
        QMap<QString, QString> out;
        sqlite3_stmt *st = nullptr;
        const QByteArray sql = QStringLiteral("PRAGMA \"%1\".table_info(\"%2\")").arg(parts[0], parts[1]).toUtf8();
        if (sqlite3_prepare_v2(m_db->handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            return out;
        // table_info returns one row per column, with the name in column 1 and the declared type
        // in column 2. Keys are upper-cased so callers can look names up without regard to case.
        while (sqlite3_step(st) == SQLITE_ROW)
            out.insert(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))).toUpper(),
                       QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))));
        sqlite3_finalize(st);
        return out;
    }

    // SQLite's plan of summing the weights of a table's rows that match where.
    QString planOfSum(const char *table, const char *where)
    {
        // The table and the condition are pasted into the text as given, so the condition must be
        // complete SQL such as "id_registro_abate = 6".
        const QByteArray sql = QByteArray("EXPLAIN QUERY PLAN SELECT sum(peso) FROM ") + table + " WHERE " + where;
        sqlite3_stmt *st = nullptr;
        QString out;
        if (sqlite3_prepare_v2(m_db->handle(), sql.constData(), -1, &st, nullptr) == SQLITE_OK)
            while (sqlite3_step(st) == SQLITE_ROW)
                out += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 3)));
        // Runs even when prepare failed: finalizing a null statement is a no-op, and the empty
        // string then fails the caller's check.
        sqlite3_finalize(st);
        return out;
    }

private slots:
    // Runs once before the tests. Tables are created before indexes because each index needs its
    // table.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db = std::make_unique<SqliteConnection>(m_dir.path(), SuiteSchema::schemas());
        SuiteSchema::createTables(*m_db);
        SuiteSchema::createIndexes(*m_db);
    }

    // Every table and column that the report's statements read.
    void requiredColumns_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("names");
        // Each row pairs a qualified table with its required column names, separated by single
        // spaces. The table name also names the data row.
        const char *const rows[][2] = {
            {"orvex_pcp.tabela_pcp", "id_tabela_pcp descricao data_programacao data_encerramento codigo_empresa id_linha_producao id_familia"},
            {"orvex_pcp.item_tabela_pcp", "id_item_tabela_pcp id_tabela_pcp sequencial_produto id_ordem_venda id_processo"},
            {"orvex_pcp.lote_entrada", "id_lote_entrada id_item_tabela_pcp numero_caixa data_producao data_validade data_etiqueta peso tara_total quantidade id_pallet id_endereco_almoxarifado sequencial_produto id_parametro_lote id_item_recepcao_produto id_item_pedido_lote id_requisicao_produto_item id_item_lote_devolucao expedido cancelado bloqueado"},
            {"orvex_pcp.lote_entrada_estorno", "numero_caixa id_lote_entrada data_estorno usuario_estorno id_motivo_estorno sequencial_produto"},
            {"orvex_pcp.motivo_estorno_producao", "id_motivo_estorno descricao"},
            {"orvex_pcp.hist_bloqueio_lote_entrada", "id_lote_entrada bloqueado data_operacao id_setor_industria id_motivo_bloqueio"},
            {"orvex_pcp.setor_industria", "id_setor_industria codigo_setor descricao"},
            {"orvex_pcp.motivo_bloqueio", "id_motivo_bloqueio codigo_motivo_bloqueio descricao"},
            {"orvex_pcp.ordem_producao", "id_ordem_producao id_tabela_pcp id_procedencia id_processo numero_certificado id_recepcao_produto"},
            {"orvex_pcp.processo", "id_processo descricao"},
            {"orvex_pcp.linha_producao", "id_linha_producao descricao"},
            {"orvex_pcp.linha_producao_processo", "id_linha_producao id_processo sequencia"},
            {"orvex_pcp.familia", "id_familia codigo_familia descricao"},
            {"orvex_pcp.grupo", "id_grupo"},
            {"orvex_pcp.parametro_lote", "id_parametro_lote sobra_producao"},
            {"orvex_pcp.procedencia", "id_procedencia"},
            {"orvex_pcp.inventario", "id_inventario data_fim_contagem codigo_almoxarifado"},
            {"orvex_pcp.inventario_produto", "id_inventario_produto id_inventario"},
            {"orvex_pcp.inventario_canceladas", "id_inventario_produto id_lote_entrada"},
            {"orvex_pcp.historico_anomalia_quartos", "id_lote_entrada data_desclassificacao motivo_desclassificacao"},
            {"orvex_pec.pesagem_desossa", "id_pesagem_desossa id_lote_entrada id_ordem_producao sequencial_produto id_parametro_lote id_registro_abate peso data_movimento"},
            {"orvex_pec.registro_abate", "id_registro_abate id_lote_abate data_abate"},
            {"orvex_pec.lote_abate", "id_lote_abate numero_lote id_ordem_compra_gado"},
            {"orvex_pec.ordem_compra_gado", "id_ordem_compra_gado id_propriedade_rural id_entidade_proprietario"},
            {"orvex_pec.propriedade_rural", "id_propriedade_rural descricao"},
            {"orvex_pec.recebimento_gado", "id_recebimento_gado id_ordem_compra_gado"},
            {"orvex_pec.gta", "id_recebimento_gado id_lote_abate numero_gta id_nota_fiscal_produtor"},
            {"orvex_pec.nota_fiscal_produtor", "id_nota_fiscal_produtor numero_nota_fiscal_produtor"},
            {"orvex_pec.destino_abate", "id_destino_abate descricao"},
            {"orvex_pec.motivo_desclassificacao", "sigla descricao"},
            {"orvex_ven.produto", "sequencial_produto codigo_produto descricao id_grupo codigo_material"},
            {"orvex_ven.ordem_venda", "id_ordem_venda id_destino_abate"},
            {"orvex_ven.entidade", "id_entidade codigo_entidade nome rg_inscricao cpf_cnpj"},
            {"orvex_ven.recepcao_produto", "id_recepcao_produto data_recepcao id_entidade numero_nota_entrada serie ano_ordem_compra numero_ordem_compra certificado_sanitario"},
            {"orvex_ven.item_recepcao_produto", "id_item_recepcao_produto id_recepcao_produto sequencial_produto peso"},
            {"orvex_ven.item_pedido_lote", "id_item_pedido_lote sequencial_item_pedido data_movimentacao"},
            {"orvex_ven.item_pedido", "sequencial_item_pedido sequencial_pedido"},
            {"orvex_ven.pedido", "sequencial_pedido data_faturamento sequencial_categoria_pedido codigo_cliente"},
            {"orvex_ven.categoria_pedido", "sequencial_categoria_pedido descricao"},
            {"orvex_ven.item_lote_devolucao", "id_item_lote_devolucao id_boletim_ocorrencia_dev_item"},
            {"orvex_ven.boletim_ocorrencia_dev_item", "id_boletim_ocorrencia_dev_item id_boletim_ocorrencia_dev"},
            {"orvex_ven.boletim_ocorrencia_dev", "id_boletim_ocorrencia_dev data sequencial_nota_entrada"},
            {"orvex_ven.requisicao_produto", "id_requisicao_produto data_movimento"},
            {"orvex_ven.requisicao_produto_item", "id_requisicao_produto_item id_requisicao_produto usuario"},
            {"orvex_mat.endereco_almoxarifado", "id_endereco_almoxarifado descricao id_camara"},
            {"orvex_mat.camara", "id_camara descricao"},
            {"orvex_mat.fornecedor", "id_entidade codigo_fornecedor sif"},
            {"orvex_mat.material", "codigo_material"},
            {"orvex_mat.nota_entrada", "nota_entrada serie especie codigo_fornecedor codigo_cliente sequencial_categoria_entrada sequencial_nota_entrada"},
            {"orvex_mat.categoria_nota_entrada", "sequencial_categoria_entrada descricao"},
            {"orvex_mat.nota_saida", "nota_saida serie especie sequencial_pedido codigo_cliente"},
            {"orvex_mat.almoxarifado", "codigo_almoxarifado nome"},
            {"orvex_fin.cliente", "codigo_cliente razao_social"},
        };
        for (const auto &row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1]);
    }
    void requiredColumns()
    {
        QFETCH(QString, table);
        QFETCH(QString, names);
        const QMap<QString, QString> declared = columns(table);
        QVERIFY2(!declared.isEmpty(), qPrintable(table + QStringLiteral(" does not exist")));
        QStringList missing;
        // Names are upper-cased to match the map's keys. Every absent name is collected, so a
        // failure lists all of them at once.
        for (const QString &name : names.split(QLatin1Char(' ')))
            if (!declared.contains(name.toUpper()))
                missing << name;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));
    }

    // The driver reads a column's type from its declaration: only Oracle's
    // types may appear, and every table has a primary key.
    void oracleTypesAndKeys()
    {
        // Anchored to the whole declared type: NUMBER, NUMBER(10), NUMBER(10,2), VARCHAR2(40),
        // DATE and BLOB pass, while INTEGER, TEXT or VARCHAR(40) fail.
        static const QRegularExpression oracleType(
            QStringLiteral(R"(^(NUMBER(\(\d+(,\d+)?\))?|VARCHAR2\(\d+\)|DATE|BLOB)$)"));
        // The types come from what SQLite recorded for the created table, while the key and length
        // checks read the DDL text itself.
        for (const SuiteTable &t : SuiteSchema::tables()) {
            const QString qualified = t.schema + QLatin1Char('.') + t.name;
            const QMap<QString, QString> declared = columns(qualified);
            for (auto it = declared.cbegin(); it != declared.cend(); ++it)
                QVERIFY2(oracleType.match(it.value()).hasMatch(),
                         qPrintable(qualified + QLatin1Char('.') + it.key() + QLatin1Char(' ') + it.value()));
            // A plain text check: the words PRIMARY KEY anywhere in the DDL satisfy it.
            QVERIFY2(t.ddl.contains(QLatin1String("PRIMARY KEY")), qPrintable(qualified));
            // Oracle's names are at most 30 characters (tables, columns, constraints).
            static const QRegularExpression word(QStringLiteral("[A-Za-z_][A-Za-z0-9_]*"));
            // Every identifier-like word of the DDL is checked, keywords included. A dot ends a
            // word, so orvex_pcp.tabela_pcp counts as two words of 9 and 10 characters.
            for (auto m = word.globalMatch(t.ddl); m.hasNext();) {
                const QString name = m.next().captured();
                QVERIFY2(name.size() <= 30, qPrintable(qualified + QStringLiteral(": ") + name));
            }
            // The DDL must open with the qualified name exactly as the table list gives it,
            // followed by a space and the parenthesis of the column list.
            QVERIFY2(t.ddl.startsWith(QStringLiteral("CREATE TABLE %1 (").arg(qualified)), qPrintable(qualified));
        }
    }

    // Oracle names the indexed table with its schema, SQLite cannot: the two
    // texts differ only there, and every index is on a table of its schema.
    void indexTexts()
    {
        // Index names get the same 30-character limit as the DDL words.
        for (const SuiteIndex &index : SuiteSchema::indexes())
            QVERIFY2(index.name.size() <= 30, qPrintable(index.name));
        // Relies on the first listed index being the one on tabela_pcp. The two expected texts
        // differ only in the schema prefix of the ON clause.
        const SuiteIndex &i = SuiteSchema::indexes().front();
        QCOMPARE(i.oracleDdl(), QStringLiteral("CREATE INDEX orvex_pcp.ix_tabela_pcp_empresa ON "
                                               "orvex_pcp.tabela_pcp (codigo_empresa, data_programacao)"));
        QCOMPARE(i.sqliteDdl(), QStringLiteral("CREATE INDEX orvex_pcp.ix_tabela_pcp_empresa ON "
                                               "tabela_pcp (codigo_empresa, data_programacao)"));
        // The count of "CREATE TABLE" must equal the number of tables and the count of "INDEX "
        // the number of indexes, so neither text may occur anywhere else in the script.
        const QString script = SuiteSchema::oracleScript();
        QCOMPARE(script.count(QLatin1String("CREATE TABLE")), qsizetype(SuiteSchema::tables().size()));
        QCOMPARE(script.count(QLatin1String("INDEX ")), qsizetype(SuiteSchema::indexes().size()));
        // The label lookup runs on an index of the box entries' label number.
        QCOMPARE(m_db->scalar(QStringLiteral("SELECT count(*) FROM orvex_pcp.sqlite_master WHERE type = 'index' "
                                             "AND tbl_name = 'lote_entrada' AND sql LIKE '%(numero_caixa)%'")),
                 qint64(1));
    }

    // Most weighings consume a box, not a carcass, and most boxes come from
    // no receipt: with statistics of such a plant, the box weighings of an
    // order are found through the order's index and the boxes of an item
    // through the item's (the carcass and receipt indexes hold no row
    // without a key), while a carcass's weighings and a received item's
    // boxes still use their own index.
    void rowsWithoutAKeyUseTheSelectiveIndex_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("columns"); // of the 3,000 rows, a third with a key
        // The values expression is evaluated for each i from 1 to 3000. i % 10 spreads the rows
        // over ten order or item numbers, 300 each, and CASE WHEN i % 3 = 0 THEN i END gives a
        // distinct key to 1,000 rows and NULL to the other 2,000.
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("withoutKey");
        QTest::addColumn<QString>("selectiveIndex");
        QTest::addColumn<QString>("withKey");
        QTest::addColumn<QString>("keyIndex");
        // Order 5 holds 300 rows, of which 200 have no carcass (every i ending in 5 except 15, 45,
        // 75, ...), so the order index must win over the carcass index. Carcass 6 matches only the
        // row i = 6, so its own index is chosen.
        QTest::newRow("weighings without a carcass")
            << "orvex_pec.pesagem_desossa"
            << "id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate, sequencial_produto, "
               "id_parametro_lote, peso, data_movimento"
            << "i, i % 10, NULL, CASE WHEN i % 3 = 0 THEN i END, 1, 1, 1.5, '2024-03-15 00:00:00'"
            << "id_ordem_producao = 5 AND id_registro_abate IS NULL" << "ix_pesagem_desossa_ordem"
            << "id_registro_abate = 6" << "ix_pesagem_desossa_abate";
        // The same shape for boxes: item 5 has 300 boxes, 200 of them without a receipt, and
        // receipt item 6 belongs only to box 6.
        QTest::newRow("boxes from no receipt")
            << "orvex_pcp.lote_entrada"
            << "id_lote_entrada, id_item_tabela_pcp, numero_caixa, peso, tara_total, quantidade, "
               "sequencial_produto, id_item_recepcao_produto"
            << "i, i % 10, i, 1.5, 0.2, 1, 1, CASE WHEN i % 3 = 0 THEN i END"
            << "id_item_tabela_pcp = 5 AND id_item_recepcao_produto IS NULL" << "ix_lote_entrada_item"
            << "id_item_recepcao_produto = 6" << "ix_lote_entrada_recepcao";
    }
    void rowsWithoutAKeyUseTheSelectiveIndex()
    {
        QFETCH(QString, table);
        QFETCH(QString, columns);
        QFETCH(QString, values);
        QFETCH(QString, withoutKey);
        QFETCH(QString, selectiveIndex);
        QFETCH(QString, withKey);
        QFETCH(QString, keyIndex);
        // The recursive CTE counts i from 1 to 3000 and inserts one row per i, using the data
        // row's column list and value expressions.
        m_db->exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                                  "INSERT INTO %1 (%2) SELECT %3 FROM n")
                       .arg(table, columns, values));
        // ANALYZE stores row counts and index selectivity for this table, so the plans below
        // follow the 3,000 rows just inserted rather than SQLite's default estimates.
        m_db->exec(QStringLiteral("ANALYZE ") + table);
        // Kept in a named array because planOfSum takes a raw pointer, and the same pointer is
        // used for both plans.
        const QByteArray name = table.toUtf8();
        const QString without = planOfSum(name.constData(), withoutKey.toUtf8().constData());
        // The failure message shows the whole plan, so a wrong index choice can be seen.
        QVERIFY2(without.contains(selectiveIndex), qPrintable(without));
        const QString with = planOfSum(name.constData(), withKey.toUtf8().constData());
        QVERIFY2(with.contains(keyIndex), qPrintable(with));
        // Empties the table for later tests. The statistics gathered by ANALYZE stay in place.
        m_db->exec(QStringLiteral("DELETE FROM ") + table);
    }

    // DATE values as the server stores them.
    void sqlDate_data()
    {
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("d");
        // Seconds are added to midnight of the given day and stay below 86400 in every row, so
        // each row stays on its date: 86399 reaches 23:59:59 and 3661 reaches 01:01:01.
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("epoch") << 1970 << 1 << 1 << 0 << "1970-01-01 00:00:00";
        QTest::newRow("sentinel year") << 1889 << 1 << 1 << 0 << "1889-01-01 00:00:00";
        QTest::newRow("leap day") << 2024 << 2 << 29 << 86399 << "2024-02-29 23:59:59";
        QTest::newRow("century not leap") << 2100 << 3 << 1 << 3661 << "2100-03-01 01:01:01";
        QTest::newRow("year end") << 1999 << 12 << 31 << 43200 << "1999-12-31 12:00:00";
    }
    void sqlDate()
    {
        QFETCH(int, y);
        QFETCH(int, m);
        QFETCH(int, d);
        QFETCH(int, seconds);
        QFETCH(QString, text);
        // Builds the value from midnight of the date and then adds the seconds, the same way the
        // expected QDateTime is built below.
        const SqlDate date = SqlDate::fromDate(y, m, d).addSeconds(seconds);
        QCOMPARE(date.toString(), text);
        // QTime(0, 0).addSecs would wrap past midnight, which the data's seconds never reach.
        const QDateTime expected(QDate(y, m, d), QTime(0, 0).addSecs(seconds));
        QCOMPARE(date.toQDateTime(), expected);
        // Converting back from the QDateTime must give an equal SqlDate, not just equal text.
        QCOMPARE(SqlDate::fromQDateTime(expected), date);
        // dayStart keeps the date and zeroes the time: for example, 2024-02-29 23:59:59 becomes
        // 2024-02-29 00:00:00, the first 10 characters of the text followed by midnight.
        QCOMPARE(date.dayStart().toString(), text.left(10) + QStringLiteral(" 00:00:00"));
        // Adding a day and taking it away must return the same value across month and year ends.
        // For example, 1999-12-31 goes to 2000-01-01 and back, and 2024-02-29 goes to 2024-03-01
        // and back.
        QCOMPARE(date.addDays(1).addDays(-1), date);
    }
};

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstSuiteSchema)
#include "tst_suiteschema.moc"
