/*
 * Runs report-style SQL through the QORVEX driver on tables built and filled in initTestCase, and
 * checks the results row by row. mainStatement is one statement with two modes chosen by its
 * binds. With no label it groups production per order, product and process; with a label it
 * returns the single latest entry for that box. binds builds the five parameters, and run executes
 * the statement and flattens the chosen columns into text of the form a|b;c|d, which each data row
 * compares with its expected string. resultTypesOfTheUnion and otherShapes check column types,
 * names and further statements over the same data.
 */
#include "ServerFixture.h"

#include <QSqlField>
#include <QTest>

// Statements shaped like the traceability report's: unions of Oracle outer
// joins with decode, nvl, rownum, scalar sub-queries and grouping, over a
// small fixture whose answers are worked out by hand.
class TstReportShapes : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerFixture> f;

    // The main statement: a production branch and a label branch that
    // exclude each other through the label parameter.
    static QString mainStatement()
    {
        // The production branch survives only when :numero_etiqueta is null, since nvl turns null
        // into 'T'. The label branches need le.numero_caixa = :numero_etiqueta, which a null never
        // satisfies, so at most one mode yields rows. The sentinels 0, '0' and 01/01/1889 make
        // each decode return the column itself, which turns that filter off and prints '-'. In
        // label mode the inner union is ordered by data_etiqueta descending, and rownum = 1 keeps
        // the newest entry. (+) marks the optional side of an Oracle outer join, so a missing
        // order, process or address gives nulls instead of dropping the row.
        return QStringLiteral(R"(
select tmp.*, :numero_etiqueta numero_etiqueta,
       decode(:data_producao, to_date('01/01/1889'), '-', :data_producao) p_data_producao
from (
  select t.id_tabela_pcp, t.descricao, t.data_programacao, t.data_encerramento,
         t.codigo_empresa || ' - ' || emp.razao_social p_empresa,
         decode(:codigo_produto, '0', '-', pr.codigo_produto || ' - ' || pr.descricao) p_produto,
         decode(:id_tabela_pcp, 0, '-', t.id_tabela_pcp || '-' || t.descricao) p_tabela_pcp,
         pr.codigo_produto, pr.descricao produto, null data_producao, null data_validade,
         sum(le.peso + le.tara_total) peso_bruto, sum(le.peso) peso_liquido, 0 tara_total,
         sum(1) quantidade, 0 id_pallet, '' descricao_endereco, '' descricao_camara,
         nvl(d.descricao, 'MERCADO INTERNO') mercado_destino, ov.id_ordem_venda, it.id_processo,
         prc.descricao descricao_processo,
         (select lpp.sequencia from orvex_pcp.linha_producao_processo lpp
           where lpp.id_linha_producao = t.id_linha_producao and lpp.id_processo = it.id_processo) sequencia_processo
    from orvex_pcp.tabela_pcp t, orvex_pcp.item_tabela_pcp it, orvex_ven.produto pr, orvex_fis.empresa emp,
         orvex_pcp.lote_entrada le, orvex_ven.ordem_venda ov, orvex_pec.destino_abate d, orvex_pcp.processo prc
   where it.id_tabela_pcp = t.id_tabela_pcp
     and it.sequencial_produto = pr.sequencial_produto
     and emp.codigo_empresa = t.codigo_empresa
     and it.id_item_tabela_pcp = le.id_item_tabela_pcp
     and ov.id_ordem_venda(+) = it.id_ordem_venda
     and d.id_destino_abate(+) = ov.id_destino_abate
     and prc.id_processo(+) = it.id_processo
     and nvl(:numero_etiqueta, 'T') = 'T'
     and t.codigo_empresa = :codigo_empresa
     and t.id_tabela_pcp = decode(:id_tabela_pcp, 0, t.id_tabela_pcp, :id_tabela_pcp)
     and pr.codigo_produto = decode(:codigo_produto, '0', pr.codigo_produto, :codigo_produto)
     and le.data_producao = decode(:data_producao, to_date('01/01/1889'), le.data_producao, :data_producao)
   group by t.id_tabela_pcp, t.descricao, t.data_programacao, t.data_encerramento, t.codigo_empresa,
            emp.razao_social, pr.codigo_produto, pr.descricao, d.descricao, ov.id_ordem_venda,
            it.id_processo, prc.descricao, t.id_linha_producao
  union
  select id_tabela_pcp, descricao, data_programacao, data_encerramento, p_empresa, p_produto, p_tabela_pcp,
         codigo_produto, produto, data_producao, data_validade, peso_bruto, peso_liquido, tara_total, quantidade,
         id_pallet, descricao_endereco, descricao_camara, mercado_destino, id_ordem_venda, id_processo,
         descricao_processo, sequencia_processo
    from (select t.id_tabela_pcp, t.descricao, t.data_programacao, t.data_encerramento,
                 t.codigo_empresa || ' - ' || emp.razao_social p_empresa, '-' p_produto, '-' p_tabela_pcp,
                 pr.codigo_produto, pr.codigo_produto || ' - ' || pr.descricao produto,
                 le.data_producao, le.data_validade, le.peso + le.tara_total peso_bruto, le.peso peso_liquido,
                 le.tara_total, le.quantidade, le.id_pallet, e.descricao descricao_endereco,
                 c.descricao descricao_camara, '' mercado_destino, null id_ordem_venda, null id_processo,
                 null descricao_processo, null sequencia_processo, le.data_etiqueta
            from orvex_pcp.tabela_pcp t, orvex_pcp.item_tabela_pcp it, orvex_ven.produto pr,
                 orvex_fis.empresa emp, orvex_pcp.lote_entrada le, orvex_mat.endereco_almoxarifado e,
                 orvex_mat.camara c
           where it.id_tabela_pcp = t.id_tabela_pcp and pr.sequencial_produto = it.sequencial_produto
             and emp.codigo_empresa = t.codigo_empresa and le.id_item_tabela_pcp = it.id_item_tabela_pcp
             and e.id_endereco_almoxarifado(+) = le.id_endereco_almoxarifado and c.id_camara(+) = e.id_camara
             and t.codigo_empresa = :codigo_empresa and le.numero_caixa = :numero_etiqueta
          union
          select t.id_tabela_pcp, t.descricao, t.data_programacao, t.data_encerramento,
                 t.codigo_empresa || ' - ' || emp.razao_social, '-', '-',
                 pr.codigo_produto, pr.codigo_produto || ' - ' || pr.descricao,
                 le.data_producao, le.data_validade, le.peso + le.tara_total, le.peso,
                 le.tara_total, le.quantidade, le.id_pallet, e.descricao, c.descricao, '', null, null, null, null,
                 le.data_etiqueta
            from orvex_pcp.lote_entrada le, orvex_ven.produto pr, orvex_pec.pesagem_desossa pd,
                 orvex_pcp.ordem_producao op, orvex_pcp.tabela_pcp t, orvex_fis.empresa emp,
                 orvex_mat.endereco_almoxarifado e, orvex_mat.camara c
           where le.id_item_tabela_pcp is null and pr.sequencial_produto = le.sequencial_produto
             and pd.id_lote_entrada(+) = le.id_lote_entrada and op.id_ordem_producao(+) = pd.id_ordem_producao
             and t.id_tabela_pcp(+) = op.id_tabela_pcp and emp.codigo_empresa(+) = t.codigo_empresa
             and e.id_endereco_almoxarifado(+) = le.id_endereco_almoxarifado and c.id_camara(+) = e.id_camara
             and le.numero_caixa = :numero_etiqueta
          order by data_etiqueta desc)
   where rownum = 1
) tmp
order by id_tabela_pcp, sequencia_processo desc)");
    }

    QString run(const QVariantMap &binds, const QStringList &columns)
    {
        QSqlQuery q(f->db());
        // Forward-only suffices because rows are read once, in order.
        q.setForwardOnly(true);
        // Prepare and exec errors are returned as text, so a failure shows up as a mismatch with
        // the expected rows.
        if (!q.prepare(mainStatement()))
            return q.lastError().text();
        // The map keys are placeholder names without the colon, so the colon is added here.
        for (auto it = binds.cbegin(); it != binds.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        if (!q.exec())
            return q.lastError().text();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (const QString &c : columns) {
                // Columns are looked up by name on each row, and a missing one is written as ?NAME
                // so the comparison shows which one.
                const int i = q.record().indexOf(c);
                cols << (i < 0 ? QStringLiteral("?") + c : ServerFixture::text(q.value(i)));
            }
            out << cols.join(QLatin1Char('|'));
        }
        // No rows give an empty string, which the nothing-matches cases expect.
        return out.join(QLatin1Char(';'));
    }

    // empresa and op go in as doubles. data is a QVariant so a row can bind either the sentinel
    // string or a QDate. A null etiqueta selects production mode, and any other value selects
    // label mode.
    static QVariantMap binds(double empresa, double op, const QVariant &data, const QString &etiqueta, const QString &produto)
    {
        return {{"codigo_empresa", empresa}, {"id_tabela_pcp", op}, {"data_producao", data},
                {"numero_etiqueta", etiqueta}, {"codigo_produto", produto}};
    }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ServerFixture>(QStringLiteral("fixture"), QStringLiteral("teste"), true);
        f->login();
        // Dates given as text such as '05/03/2024' are read day first, as the expected 2024-03-08
        // and 06/03/2024 values show. User TESTE is linked to company 2 only, which otherShapes
        // expects from empresas_permitidas. Box C3 has two entries, ids 3 and 6, and C9 belongs to
        // no order item; these are the cases labelMode needs.
        const char *const setup[] = {
            "create table orvex_pcp.tabela_pcp (id_tabela_pcp number, descricao varchar2(60), data_programacao date, "
            "data_encerramento date, codigo_empresa number, id_linha_producao number, id_familia number)",
            "create table orvex_pcp.item_tabela_pcp (id_item_tabela_pcp number, id_tabela_pcp number, "
            "sequencial_produto number, id_ordem_venda number, id_processo number)",
            "create table orvex_ven.produto (sequencial_produto number, codigo_produto varchar2(20), descricao varchar2(60))",
            "create table orvex_pcp.lote_entrada (id_lote_entrada number, id_item_tabela_pcp number, numero_caixa varchar2(20), "
            "data_producao date, data_validade date, data_etiqueta date, peso number(12,3), tara_total number(12,3), "
            "quantidade number, id_pallet number, id_endereco_almoxarifado number, sequencial_produto number)",
            "create table orvex_ven.ordem_venda (id_ordem_venda number, id_destino_abate number)",
            "create table orvex_pec.destino_abate (id_destino_abate number, descricao varchar2(60))",
            "create table orvex_pcp.processo (id_processo number, descricao varchar2(60))",
            "create table orvex_pcp.linha_producao_processo (id_linha_producao number, id_processo number, sequencia number)",
            "create table orvex_mat.endereco_almoxarifado (id_endereco_almoxarifado number, descricao varchar2(30), id_camara number)",
            "create table orvex_mat.camara (id_camara number, descricao varchar2(30))",
            "create table orvex_pec.pesagem_desossa (id_pesagem_desossa number, id_lote_entrada number, id_ordem_producao number, "
            "data_movimento date)",
            "create table orvex_pcp.ordem_producao (id_ordem_producao number, id_tabela_pcp number)",
            "insert into orvex_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigo Um')",
            "insert into orvex_fis.empresa (codigo_empresa, razao_social) values (2, 'Frigo Dois')",
            "insert into orvex.usuario_empresa values ('TESTE', 2)",
            "insert into orvex_pcp.tabela_pcp values (100, 'OP Desossa', '01/03/2024', null, 1, 1, null)",
            "insert into orvex_pcp.tabela_pcp values (200, 'OP Outra', '02/03/2024', '03/03/2024', 2, 1, null)",
            "insert into orvex_pcp.processo values (1, 'Desossa')",
            "insert into orvex_pcp.processo values (2, 'Embalagem')",
            "insert into orvex_pcp.linha_producao_processo values (1, 1, 10)",
            "insert into orvex_pcp.linha_producao_processo values (1, 2, 20)",
            "insert into orvex_ven.produto values (500, '0500', 'Picanha')",
            "insert into orvex_ven.produto values (501, '0501', 'Alcatra')",
            "insert into orvex_ven.ordem_venda values (900, 7)",
            "insert into orvex_pec.destino_abate values (7, 'EXPORTACAO')",
            "insert into orvex_pcp.item_tabela_pcp values (1000, 100, 500, 900, 1)",
            "insert into orvex_pcp.item_tabela_pcp values (1001, 100, 501, null, 2)",
            "insert into orvex_pcp.item_tabela_pcp values (2000, 200, 500, null, null)",
            "insert into orvex_mat.camara values (1, 'Câmara 1')",
            "insert into orvex_mat.endereco_almoxarifado values (1, 'A-01', 1)",
            "insert into orvex_pcp.lote_entrada values (1, 1000, 'C1', '05/03/2024', '05/06/2024', to_date('05/03/2024 08:00', 'DD/MM/YYYY HH24:MI'), 10, 1, 5, 1, null, 500)",
            "insert into orvex_pcp.lote_entrada values (2, 1000, 'C2', '05/03/2024', '05/06/2024', to_date('05/03/2024 08:05', 'DD/MM/YYYY HH24:MI'), 12, 1, 6, 1, null, 500)",
            "insert into orvex_pcp.lote_entrada values (3, 1001, 'C3', '06/03/2024', '06/06/2024', to_date('06/03/2024 09:00', 'DD/MM/YYYY HH24:MI'), 20, 2, 4, 2, null, 501)",
            "insert into orvex_pcp.lote_entrada values (6, 1001, 'C3', '08/03/2024', '08/06/2024', to_date('08/03/2024 10:00', 'DD/MM/YYYY HH24:MI'), 21, 2, 4, 2, 1, 501)",
            "insert into orvex_pcp.lote_entrada values (4, 2000, 'C4', '05/03/2024', '05/06/2024', to_date('05/03/2024 11:00', 'DD/MM/YYYY HH24:MI'), 30, 3, 9, 3, null, 500)",
            "insert into orvex_pcp.lote_entrada values (5, null, 'C9', '07/03/2024', null, to_date('07/03/2024 12:00', 'DD/MM/YYYY HH24:MI'), 8, 0.5, 2, 0, null, 501)",
        };
        // Each statement must return an empty string from exec, taken as success.
        for (const char *s : setup)
            QCOMPARE(f->exec(QString::fromUtf8(s)), QString());
    }

    // Releases the fixture and its connection once all tests have run.
    void cleanupTestCase() { f.reset(); }

    void productionMode_data()
    {
        QTest::addColumn<QVariantMap>("binds");
        QTest::addColumn<QString>("expected");
        const QStringList cols = {"ID_TABELA_PCP", "P_EMPRESA", "P_PRODUTO", "P_TABELA_PCP", "PRODUTO", "PESO_BRUTO",
                                  "PESO_LIQUIDO", "QUANTIDADE", "MERCADO_DESTINO", "ID_ORDEM_VENDA", "DESCRICAO_PROCESSO",
                                  "SEQUENCIA_PROCESSO", "NUMERO_ETIQUETA", "P_DATA_PRODUCAO"};
        // Company 1 with every filter off: items 1000 and 1001 each have two entries. Alcatra sums
        // (20+2)+(21+2) = 45 gross and 20+21 = 41 net, while Picanha gives (10+1)+(12+1) = 24 and
        // 22. quantidade is sum(1), the entry count 2, not le.quantidade. Alcatra comes first
        // because process 2 has sequence 20 and sequences are ordered descending. Only item 1000
        // has sales order 900, hence EXPORTACAO, and the other falls back to MERCADO INTERNO.
        QTest::newRow("whole company, later process first")
            << binds(1, 0, QString("01/01/1889"), QString(), "0")
            << "100|1 - Frigo Um|-|-|Alcatra|45|41|2|MERCADO INTERNO|NULL|Embalagem|20|NULL|-;"
               "100|1 - Frigo Um|-|-|Picanha|24|22|2|EXPORTACAO|900|Desossa|10|NULL|-";
        // Order 100 and product 0500 keep only Picanha, and the decodes print the chosen product
        // and order instead of '-'.
        QTest::newRow("order and product")
            << binds(1, 100, QString("01/01/1889"), QString(), "0500")
            << "100|1 - Frigo Um|0500 - Picanha|100-OP Desossa|Picanha|24|22|2|EXPORTACAO|900|Desossa|10|NULL|-";
        // A QDate bind matches only entry 3, produced on 6 March: 20 + 2 = 22 gross, 20 net, one
        // entry. The decode passes the date through, shown as text.
        QTest::newRow("production date bound as a date")
            << binds(1, 0, QDate(2024, 3, 6), QString(), "0")
            << "100|1 - Frigo Um|-|-|Alcatra|22|20|1|MERCADO INTERNO|NULL|Embalagem|20|NULL|06/03/2024";
        // Order 200 has entry 4, so 30 + 3 = 33 gross. With no sales order or process, the outer
        // joins and the sequence sub-query give NULL.
        QTest::newRow("other company") << binds(2, 0, QString("01/01/1889"), QString(), "0")
                                       << "200|2 - Frigo Dois|-|-|Picanha|33|30|1|MERCADO INTERNO|NULL|NULL|NULL|NULL|-";
        QTest::newRow("nothing matches") << binds(1, 999, QString("01/01/1889"), QString(), "0") << "";
    }

    void productionMode()
    {
        QFETCH(QVariantMap, binds);
        QFETCH(QString, expected);
        QCOMPARE(run(binds, {"ID_TABELA_PCP", "P_EMPRESA", "P_PRODUTO", "P_TABELA_PCP", "PRODUTO", "PESO_BRUTO",
                             "PESO_LIQUIDO", "QUANTIDADE", "MERCADO_DESTINO", "ID_ORDEM_VENDA", "DESCRICAO_PROCESSO",
                             "SEQUENCIA_PROCESSO", "NUMERO_ETIQUETA", "P_DATA_PRODUCAO"}),
                 expected);
    }

    void labelMode_data()
    {
        QTest::addColumn<QVariantMap>("binds");
        QTest::addColumn<QString>("expected");
        // Both C3 entries pass the company filter. Ordered by data_etiqueta descending, entry 6 (8
        // March 10:00) wins over entry 3, giving 21 + 2 = 23 gross, its own quantidade 4 and its
        // address A-01 in Câmara 1. The production branch drops out because nvl('C3', 'T') is not
        // 'T'.
        QTest::newRow("latest entry of a label printed twice")
            << binds(1, 0, QString("01/01/1889"), "C3", "0")
            << "100|1 - Frigo Um|0501 - Alcatra|2024-03-08 00:00:00|23|21|4|A-01|Câmara 1|NULL|C3";
        // C9 has no order item, so only the second label branch matches, and that branch does not
        // filter by company. The outer joins find no order, so id_tabela_pcp is NULL and p_empresa
        // is null || ' - ' || null, just ' - '. Gross weight is 8 + 0.5 = 8.5.
        QTest::newRow("box of no order, never weighed, any company")
            << binds(2, 0, QString("01/01/1889"), "C9", "0")
            << "NULL| - |0501 - Alcatra|2024-03-07 00:00:00|8.5|8|2|NULL|NULL|NULL|C9";
        // C1 belongs to company 1 and has an order item, so neither label branch matches under
        // company 2.
        QTest::newRow("label of another company") << binds(2, 0, QString("01/01/1889"), "C1", "0") << "";
    }

    void labelMode()
    {
        QFETCH(QVariantMap, binds);
        QFETCH(QString, expected);
        QCOMPARE(run(binds, {"ID_TABELA_PCP", "P_EMPRESA", "PRODUTO", "DATA_PRODUCAO", "PESO_BRUTO", "PESO_LIQUIDO",
                             "QUANTIDADE", "DESCRICAO_ENDERECO", "DESCRICAO_CAMARA", "SEQUENCIA_PROCESSO", "NUMERO_ETIQUETA"}),
                 expected);
    }

    void resultTypesOfTheUnion()
    {
        QSqlQuery q(f->db());
        QVERIFY(q.prepare(mainStatement()));
        const QVariantMap b = binds(1, 0, QString("01/01/1889"), QString(), "0");
        for (auto it = b.cbegin(); it != b.cend(); ++it)
            q.bindValue(QLatin1Char(':') + it.key(), it.value());
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        const QSqlRecord r = q.record();
        // 25 columns: the 23 of the union plus numero_etiqueta and p_data_producao.
        QCOMPARE(r.count(), 25);
        QCOMPARE(r.field("DATA_PRODUCAO").metaType().id(), int(QMetaType::QDateTime)); // typed by the label branch
        QCOMPARE(r.field("DATA_PROGRAMACAO").metaType().id(), int(QMetaType::QDateTime));
        QCOMPARE(r.field("PESO_LIQUIDO").metaType().id(), int(QMetaType::Double));
        // The string '-' as decode's first result makes the column text, even though the other
        // result is a date.
        QCOMPARE(r.field("P_DATA_PRODUCAO").metaType().id(), int(QMetaType::QString));
    }

    // The company list, the status of a label (first of an ordered union, then
    // grouped) and the inconsistency list (t.* plus a column).
    void otherShapes()
    {
        // to_char(2, '09') leaves a leading space for the sign, giving ' 02', and concat joins it
        // to ' - Frigo Dois'. Only company 2 is listed, the one linked to the user in
        // initTestCase.
        QCOMPARE(f->rows("SELECT E.CODIGO_EMPRESA, concat(to_char(codigo_empresa,'09'), ' - ' || razao_social) RAZAO_SOCIAL "
                         "FROM ORVEX_FIS.EMPRESA E WHERE codigo_empresa IN (SELECT ep.codigo_empresa FROM orvex.empresas_permitidas ep)"),
                 "2| 02 - Frigo Dois");
        // Marks entry 6 (box C3) as consumed on 9 March at 14:30, which changes C3's status below.
        QCOMPARE(f->exec("insert into orvex_pec.pesagem_desossa values (1, 6, 1, to_date('09/03/2024 14:30', 'DD/MM/YYYY HH24:MI'))"),
                 QString());
        const QString status = R"(
select max(data_operacao) data, numero_caixa, status, cor from (
  select * from (
    select le.numero_caixa, le.id_lote_entrada, le.data_etiqueta data_operacao, 'Produzida' status, 0 cor
      from orvex_pcp.lote_entrada le where le.numero_caixa = :NUMERO_CAIXA
    union
    select le.numero_caixa, le.id_lote_entrada, trunc(p.data_movimento), 'Consumida Produção', 2
      from orvex_pec.pesagem_desossa p, orvex_pcp.lote_entrada le
     where p.id_lote_entrada = le.id_lote_entrada and le.numero_caixa = :NUMERO_CAIXA
    order by data_operacao desc, id_lote_entrada desc)
  where rownum = 1)
group by numero_caixa, status, cor)";
        // For C3 the union holds entries 3 and 6 as Produzida (6 and 8 March) and entry 6 as
        // Consumida at trunc(9 March) = 00:00. The newest sorts first, rownum = 1 keeps it, and
        // the group by leaves that one row.
        QCOMPARE(f->rows(status, {{"NUMERO_CAIXA", QString("C3")}}), "2024-03-09 00:00:00|C3|Consumida Produção|2");
        // C1 has one entry and no weighing, so its label time 08:00 is kept unchanged.
        QCOMPARE(f->rows(status, {{"NUMERO_CAIXA", QString("C1")}}), "2024-03-05 08:00:00|C1|Produzida|0");
        QCOMPARE(f->rows(status, {{"NUMERO_CAIXA", QString("XX")}}), "");

        // Its result is not checked; only the column list of the query below is.
        f->exec("BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, '10/03/2024', 7, 'NF', '1', 'x'); "
                "ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;");
        QSqlQuery q(f->db());
        QVERIFY(q.exec("select i.*, substr(i.descricao_erro, 1, 250) descricao from ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO i "
                       "order by i.data, i.especie"));
        QStringList names;
        for (int i = 0; i < q.record().count(); ++i)
            names << q.record().fieldName(i);
        // i.* expands to the table's columns in order, and the derived DESCRICAO is appended after
        // them.
        QCOMPARE(names.join(','), "CODIGO_EMPRESA,DATA,CHAVE,ESPECIE,DOCUMENTO,DESCRICAO_ERRO,DESCRICAO");
    }
};

QTEST_GUILESS_MAIN(TstReportShapes)
#include "tst_report_shapes.moc"
