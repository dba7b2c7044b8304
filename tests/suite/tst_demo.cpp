/*
 * Builds a demo plant database in a temporary folder and checks it with Qt Test. The Demo helper
 * creates the suite's tables, fills them through the generator from a box count and a seed, and
 * then adds indexes. The free functions assemble SQL count queries from shared join fragments, and
 * each query walks one branch of the report's statements. Data-driven slots run these queries and
 * require rows to exist, or they require zero dangling references, zero broken plant rules and no
 * badly stored text or dates. Other slots check that the bulk scales with the box count and that
 * per-table SHA-256 digests depend only on the seed. initTestCase must run first because every
 * slot reads the shared m_demo.
 */
#include "server/demo/DemoGenerator.h"
#include "server/demo/DemoShowcase.h"
#include "server/suite/SqliteConnection.h"
#include "server/suite/SuiteSchema.h"

#include <QCryptographicHash>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

using namespace orvex;
namespace sc = orvex::demo::showcase;

namespace {

// A demo written into the suite's schema files of a temporary folder.
struct Demo
{
    // Declared before db, so it is constructed first and, since members are destroyed in reverse
    // order, destroyed last. The connection therefore closes before the folder and its files are
    // removed.
    QTemporaryDir dir;
    // Held by pointer so it can be created in the constructor body, once dir's path exists.
    std::unique_ptr<suite::SqliteConnection> db;
    // Copied from the generator after generation; boxesScale compares its boxes field with the
    // total number of lote_entrada rows.
    demo::DemoSummary summary;

    // seed drives the generated bulk and boxes sets its size. With boxes 0 the showcase is still
    // written, and boxesScale relies on that when it counts seven orders.
    Demo(qint64 boxes, quint64 seed)
    {
        db = std::make_unique<suite::SqliteConnection>(dir.path(), suite::SuiteSchema::schemas());
        // The steps must come in this order: bulk-load mode, empty tables, generated rows, and
        // indexes last, after every row is in place.
        db->beginBulkLoad();
        suite::SuiteSchema::createTables(*db);
        // The options are brace-initialised in the order box count, then seed.
        demo::DemoGenerator generator({boxes, seed});
        generator.generate(*db);
        // Taken after generate, so the summary describes the rows just written.
        summary = generator.summary();
        suite::SuiteSchema::createIndexes(*db);
    }

    // Returns the scalar result of the query as a qint64, so every query in the tests selects a
    // single count or max.
    qint64 count(const QString &sql) { return db->scalar(sql); }

    // A digest of every row of a table, in key order.
    QByteArray digest(const QString &table)
    {
        // SHA-256 over the text of every value, its separators and NULL markers, so two tables
        // compare equal only when their ordered contents match.
        QCryptographicHash hash(QCryptographicHash::Sha256);
        sqlite3_stmt *st = nullptr;
        // The table name is inserted unquoted, so a dotted schema.table name resolves as written.
        // Sorting by the first two columns makes the row order independent of insertion order and
        // query plan, even where the first column repeats.
        const QByteArray sql = QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(table).toUtf8();
        // If the statement cannot be prepared, the result is an empty byte array rather than a
        // digest.
        if (sqlite3_prepare_v2(db->handle(), sql.constData(), -1, &st, nullptr) != SQLITE_OK)
            return {};
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Every value of the row is hashed in column order.
            for (int i = 0; i < sqlite3_column_count(st); ++i) {
                // sqlite3_column_text converts numbers to their text form, so an integer 42 is
                // hashed as the characters "42". It returns null only for SQL NULL.
                const char *text = reinterpret_cast<const char *>(sqlite3_column_text(st, i));
                // NULL gets a marker starting with byte 0x01, so it hashes differently from empty
                // text and from the word NULL stored as text.
                hash.addData(text ? QByteArrayView(text) : QByteArrayView("\x01NULL"));
                // The tab after each value and the newline after each row keep boundaries apart:
                // values "a","bc" and "ab","c" produce different digests.
                hash.addData("\t");
            }
            hash.addData("\n");
        }
        // Frees the statement after the last row, before the hash is finalised.
        sqlite3_finalize(st);
        return hash.result();
    }
};

// Turns a UTF-8 literal into a QString so fragments can be concatenated with +.
QString q(const char *text)
{
    return QString::fromUtf8(text);
}

// The deboning weighings of a production order (the core the origin
// summaries start from), with the joins every summary requires.
QString weighings(int order)
{
    // The text starts at FROM and ends with a space, so callers prefix SELECT and append further
    // JOINs directly. The order number only filters tabela_pcp: weighings(1001) keeps weighings of
    // production orders whose table id is 1001.
    return QStringLiteral(
               "FROM orvex_pec.pesagem_desossa p "
               "JOIN orvex_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao "
               "JOIN orvex_pcp.tabela_pcp op ON op.id_tabela_pcp = o.id_tabela_pcp AND op.id_tabela_pcp = %1 "
               "JOIN orvex_ven.produto mp ON mp.sequencial_produto = p.sequencial_produto "
               "JOIN orvex_pcp.parametro_lote l ON l.id_parametro_lote = p.id_parametro_lote "
               "JOIN orvex_pcp.familia f ON f.id_familia = op.id_familia "
               "JOIN orvex_pcp.linha_producao lp ON lp.id_linha_producao = op.id_linha_producao ")
        .arg(order);
}

// Appended after a WHERE clause, hence the leading AND. It drops weighings whose consumed box
// belongs to a lot marked as a production leftover. A weighing of a carcass, whose id_lote_entrada
// is null, matches no box, so NOT EXISTS is true and the weighing is kept.
QString notLeftover()
{
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM orvex_pcp.lote_entrada x JOIN orvex_pcp.parametro_lote xl "
                          "ON xl.id_parametro_lote = x.id_parametro_lote WHERE x.id_lote_entrada = p.id_lote_entrada "
                          "AND xl.sobra_producao = 1)");
}

// Counts weighings of an order that trace through the carcass, slaughter lot, cattle purchase,
// farm, owner and cattle receipt. The guide is left-joined, so receipts without one stay and the
// row that needs "gta.id_gta IS NULL" can match. A process of 0 lifts the process filter:
// slaughter(1001, 0) yields "0 = 0 OR ...". slaughter(1001, 6) keeps only orders of process 6,
// with a missing process counted as 0.
QString slaughter(int order, int process)
{
    return QStringLiteral("SELECT count(*) ") + weighings(order)
           + QStringLiteral("JOIN orvex_pcp.procedencia pc ON pc.id_procedencia = o.id_procedencia "
                            "JOIN orvex_pec.registro_abate r ON r.id_registro_abate = p.id_registro_abate "
                            "JOIN orvex_pec.lote_abate lo ON lo.id_lote_abate = r.id_lote_abate "
                            "JOIN orvex_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = lo.id_ordem_compra_gado "
                            "JOIN orvex_pec.propriedade_rural prop ON prop.id_propriedade_rural = oc.id_propriedade_rural "
                            "JOIN orvex_ven.entidade pec ON pec.id_entidade = oc.id_entidade_proprietario "
                            "JOIN orvex_pec.recebimento_gado rec ON rec.id_ordem_compra_gado = oc.id_ordem_compra_gado "
                            "LEFT JOIN orvex_pec.gta gta ON gta.id_recebimento_gado = rec.id_recebimento_gado "
                            "WHERE (%1 = 0 OR coalesce(o.id_processo, 0) = %1)")
               .arg(process)
           + notLeftover();
}

// Counts weighings of boxes that came in on a supplier receipt item. Because fornecedor is an
// inner join, the receiving entity must also be a supplier. The process filter works as it does in
// slaughter, and leftover lots are excluded.
QString receivedWeighed(int order, int process)
{
    return QStringLiteral("SELECT count(*) ") + weighings(order)
           + QStringLiteral("JOIN orvex_pcp.procedencia pc ON pc.id_procedencia = o.id_procedencia "
                            "JOIN orvex_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada "
                            "JOIN orvex_ven.item_recepcao_produto item ON item.id_item_recepcao_produto = le.id_item_recepcao_produto "
                            "JOIN orvex_ven.recepcao_produto r ON r.id_recepcao_produto = item.id_recepcao_produto "
                            "JOIN orvex_ven.entidade e ON e.id_entidade = r.id_entidade "
                            "JOIN orvex_mat.fornecedor fo ON fo.id_entidade = e.id_entidade "
                            "WHERE (%1 = 0 OR coalesce(o.id_processo, 0) = %1)")
               .arg(process)
           + notLeftover();
}

// Counts weighings of boxes produced by production orders. The boxes must come from neither a
// receipt nor a slaughter. The fixed text ends with "AND ", so extra must be a condition, and its
// own %1 becomes the order. For example, fromOrders(1001, 0, "... t_origem.id_tabela_pcp <> %1")
// ends with "... <> 1001".
QString fromOrders(int order, int process, const char *extra)
{
    return QStringLiteral("SELECT count(*) ") + weighings(order)
           + QStringLiteral("JOIN orvex_pcp.lote_entrada le ON le.id_lote_entrada = p.id_lote_entrada "
                            "JOIN orvex_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = le.id_item_tabela_pcp "
                            "JOIN orvex_pcp.tabela_pcp t_origem ON t_origem.id_tabela_pcp = it.id_tabela_pcp "
                            "WHERE le.id_item_recepcao_produto IS NULL AND p.id_registro_abate IS NULL "
                            "AND (%1 = 0 OR coalesce(o.id_processo, 0) = %1) AND ")
               .arg(process)
           + QString::fromUtf8(extra).arg(order);
}

// The arg call binds to rest alone, which must hold %1. The number is wrapped in single quotes, so
// a number 123 becomes le.numero_caixa = '123'. Callers may append more text after the returned
// query, such as a company code.
QString label(const char *number, const char *rest)
{
    return QStringLiteral("SELECT count(*) FROM orvex_pcp.lote_entrada le ") + QString::fromUtf8(rest)
        .arg(QStringLiteral("'%1'").arg(QString::fromLatin1(number)));
}

// The box's product and material, which every history branch but blocking joins.
const char *const kProduct = "JOIN orvex_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto "
                             "JOIN orvex_mat.material m ON m.codigo_material = pr.codigo_material ";

} // namespace

// Holds one demo of 3000 boxes with seed 11 that every slot shares; boxesScale and determinism
// build their own demos locally for comparison.
class TstDemo : public QObject
{
    Q_OBJECT

    std::unique_ptr<Demo> m_demo;

private slots:
    // Qt Test calls this once before any other slot, so the shared demo is built a single time per
    // run.
    void initTestCase()
    {
        m_demo = std::make_unique<Demo>(3000, 11);
        // Checked after construction, so a folder that could not be created fails the run here.
        QVERIFY(m_demo->dir.isValid());
    }

    // Every branch of the report's statements finds rows among the showcase's
    // keys: each query follows the joins and filters of one branch.
    void branchesHaveRows_data()
    {
        // Each row is a complete count query whose result must be above zero.
        QTest::addColumn<QString>("sql");
        // The shared prefix for the production branch ends in "AND ", so each row appends one
        // condition. ordem_venda is left-joined so that items without a sales order still reach
        // the WHERE clause.
        const QString le1001 = QStringLiteral(
            "SELECT count(*) FROM orvex_pcp.tabela_pcp t "
            "JOIN orvex_pcp.item_tabela_pcp it ON it.id_tabela_pcp = t.id_tabela_pcp "
            "JOIN orvex_ven.produto pr ON pr.sequencial_produto = it.sequencial_produto "
            "JOIN orvex_pcp.lote_entrada le ON le.id_item_tabela_pcp = it.id_item_tabela_pcp "
            "LEFT JOIN orvex_ven.ordem_venda ov ON ov.id_ordem_venda = it.id_ordem_venda "
            "WHERE t.codigo_empresa = 1 AND t.id_tabela_pcp = 1001 AND ");
        // Main statement, production branch.
        QTest::newRow("production: market") << le1001 + q("ov.id_destino_abate IS NOT NULL");
        // Because of the left join, a non-null ov.id_ordem_venda means the sales order exists. The
        // null market then picks orders without a slaughter destination.
        QTest::newRow("production: sales order without market") << le1001 + q("ov.id_ordem_venda IS NOT NULL AND ov.id_destino_abate IS NULL");
        // Tests the item's own column, since ov columns are null both for a missing order and for
        // one that does not match.
        QTest::newRow("production: no sales order") << le1001 + q("it.id_ordem_venda IS NULL");
        QTest::newRow("production: no process") << le1001 + q("it.id_processo IS NULL");
        // Requires the item's process to be among the processes listed for the order's production
        // line.
        QTest::newRow("production: process sequence") << le1001 + q(
            "EXISTS (SELECT 1 FROM orvex_pcp.linha_producao_processo lpp WHERE lpp.id_linha_producao = t.id_linha_producao AND lpp.id_processo = it.id_processo)");
        // The date is matched as exact text with a midnight time, which holds because of the
        // "production dates are days" rule in plantRules.
        QTest::newRow("production: product and date") << q(
            "SELECT count(*) FROM orvex_pcp.lote_entrada le JOIN orvex_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto "
            "JOIN orvex_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = le.id_item_tabela_pcp "
            "JOIN orvex_pcp.tabela_pcp t ON t.id_tabela_pcp = it.id_tabela_pcp "
            "WHERE t.codigo_empresa = 1 AND pr.codigo_produto = '10007' AND le.data_producao = '2024-03-14 00:00:00'");
        // Main statement, label branch.
        const char *withItem = "JOIN orvex_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = le.id_item_tabela_pcp "
                               "JOIN orvex_pcp.tabela_pcp t ON t.id_tabela_pcp = it.id_tabela_pcp "
                               "JOIN orvex_mat.endereco_almoxarifado e ON e.id_endereco_almoxarifado = le.id_endereco_almoxarifado "
                               "JOIN orvex_mat.camara c ON c.id_camara = e.id_camara WHERE le.numero_caixa = %1 AND t.codigo_empresa = ";
        // withItem ends with "t.codigo_empresa = ", and the appended q("1") or q("2") completes
        // it. The other-company label must therefore belong to company 2.
        QTest::newRow("label: with an order item") << label(sc::kStockLabel, withItem) + q("1");
        QTest::newRow("label: other company") << label(sc::kOtherCompanyLabel, withItem) + q("2");
        // Passes when entries carrying this label number have exactly two distinct labelling
        // dates.
        QTest::newRow("label: printed twice") << label(sc::kRichLabel, "WHERE le.numero_caixa = %1 GROUP BY le.numero_caixa HAVING count(DISTINCT le.data_etiqueta) = 2");
        // A box with no order item that order 1001 nevertheless weighed.
        QTest::newRow("label: no item, weighed") << label(sc::kReceivedWeighedLabel,
            "JOIN orvex_pec.pesagem_desossa pd ON pd.id_lote_entrada = le.id_lote_entrada "
            "JOIN orvex_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao "
            "JOIN orvex_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp AND t.id_tabela_pcp = 1001 "
            "WHERE le.numero_caixa = %1 AND le.id_item_tabela_pcp IS NULL");
        // A box with no order item that no weighing has consumed.
        QTest::newRow("label: no item, never weighed") << label(sc::kReceivedLabel,
            "WHERE le.numero_caixa = %1 AND le.id_item_tabela_pcp IS NULL AND NOT EXISTS "
            "(SELECT 1 FROM orvex_pec.pesagem_desossa pd WHERE pd.id_lote_entrada = le.id_lote_entrada)");

        // Origin summaries, level 1 (order 1001) and level 2 (origin order
        // 1002, process 2 of its items that 1001 weighed).
        QTest::newRow("slaughter: guide bound to the lot") << slaughter(1001, 6) + q(" AND gta.id_lote_abate = lo.id_lote_abate");
        QTest::newRow("slaughter: guide not bound") << slaughter(1001, 6) + q(" AND gta.id_gta IS NOT NULL AND gta.id_lote_abate IS NULL");
        QTest::newRow("slaughter: receipt without guide") << slaughter(1001, 6) + q(" AND gta.id_gta IS NULL");
        // Process 0 lifts the process filter; the row needs a guide with a producer invoice on any
        // of 1001's orders.
        QTest::newRow("slaughter: producer invoice") << slaughter(1001, 0) + q(
            " AND EXISTS (SELECT 1 FROM orvex_pec.nota_fiscal_produtor nf WHERE nf.id_nota_fiscal_produtor = gta.id_nota_fiscal_produtor)");
        QTest::newRow("receipt: boxes weighed") << receivedWeighed(1001, 7);
        // Counts production orders of table 1001 and process 8 that point straight at a supplier
        // receipt, without going through box weighings.
        QTest::newRow("receipt: processed directly") << q(
            "SELECT count(*) FROM orvex_pcp.ordem_producao o JOIN orvex_ven.recepcao_produto r ON r.id_recepcao_produto = o.id_recepcao_produto "
            "JOIN orvex_ven.item_recepcao_produto item ON item.id_recepcao_produto = r.id_recepcao_produto "
            "JOIN orvex_ven.produto mp ON mp.sequencial_produto = item.sequencial_produto "
            "JOIN orvex_ven.entidade e ON e.id_entidade = r.id_entidade JOIN orvex_mat.fornecedor fo ON fo.id_entidade = e.id_entidade "
            "WHERE o.id_tabela_pcp = 1001 AND o.id_processo = 8");
        // With coalesce, a lot with no leftover flag counts as not a leftover. The three origin
        // rows split on that flag and on whether the box's order is 1001 itself.
        QTest::newRow("origin: other orders") << fromOrders(1001, 0, "coalesce(l.sobra_producao, 0) = 0 AND t_origem.id_tabela_pcp <> %1");
        QTest::newRow("origin: the order itself") << fromOrders(1001, 0, "coalesce(l.sobra_producao, 0) = 0 AND t_origem.id_tabela_pcp = %1");
        QTest::newRow("origin: leftovers") << fromOrders(1001, 0, "l.sobra_producao = 1 AND t_origem.id_tabela_pcp <> %1");
        // Level 2 repeats the origin queries for order 1002, restricted to process 2.
        QTest::newRow("level 2: slaughter") << slaughter(1002, 2);
        QTest::newRow("level 2: receipt") << receivedWeighed(1002, 2);
        QTest::newRow("level 2: other orders") << fromOrders(1002, 2, "coalesce(l.sobra_producao, 0) = 0 AND t_origem.id_tabela_pcp <> %1");

        // Movement history and status of a label.
        QTest::newRow("history: reversal") << q(
            "SELECT count(*) FROM orvex_pcp.lote_entrada_estorno le JOIN orvex_ven.produto pr ON pr.sequencial_produto = le.sequencial_produto "
            "JOIN orvex_mat.material m ON m.codigo_material = pr.codigo_material "
            "JOIN orvex_pcp.motivo_estorno_producao me ON me.id_motivo_estorno = le.id_motivo_estorno WHERE le.numero_caixa = '100000000001'");
        // Ends with "h.bloqueado = ", so the rich label must have both a blocking row (1) and an
        // unblocking row (0) in its history.
        const char *blockRows = "JOIN orvex_pcp.hist_bloqueio_lote_entrada h ON h.id_lote_entrada = le.id_lote_entrada "
                                "JOIN orvex_pcp.setor_industria s ON s.id_setor_industria = h.id_setor_industria "
                                "JOIN orvex_pcp.motivo_bloqueio mb ON mb.id_motivo_bloqueio = h.id_motivo_bloqueio "
                                "WHERE le.numero_caixa = %1 AND h.bloqueado = ";
        QTest::newRow("history: blocked") << label(sc::kRichLabel, blockRows) + q("1");
        QTest::newRow("history: unblocked") << label(sc::kRichLabel, blockRows) + q("0");
        // The inbound invoice is matched by number and series. The supplier must agree with both
        // the receipt's entity and the invoice's supplier code, mirroring the "receipt invoice"
        // plant rule.
        const QString receipt = QString::fromLatin1(kProduct) + q(
            "JOIN orvex_ven.item_recepcao_produto item ON item.id_item_recepcao_produto = le.id_item_recepcao_produto "
            "JOIN orvex_ven.recepcao_produto r ON r.id_recepcao_produto = item.id_recepcao_produto "
            "JOIN orvex_ven.entidade e ON e.id_entidade = r.id_entidade "
            "JOIN orvex_mat.nota_entrada ne ON ne.nota_entrada = r.numero_nota_entrada AND ne.serie = r.serie "
            "JOIN orvex_mat.fornecedor fo ON fo.id_entidade = e.id_entidade AND fo.codigo_fornecedor = ne.codigo_fornecedor "
            "JOIN orvex_mat.categoria_nota_entrada cn ON cn.sequencial_categoria_entrada = ne.sequencial_categoria_entrada "
            "WHERE le.numero_caixa = %1");
        // The temporary QByteArray lives until the end of the full expression, and label copies
        // the text before then, so the pointer stays valid.
        QTest::newRow("history/status: receipt") << label(sc::kReceivedLabel, receipt.toUtf8().constData());
        // The join chain from box to sales order and its category has no WHERE clause; the
        // invoiced and shipped rows each add their own ending.
        const QString sales = QString::fromLatin1(kProduct) + q(
            "JOIN orvex_ven.item_pedido_lote ipl ON ipl.id_item_pedido_lote = le.id_item_pedido_lote "
            "JOIN orvex_ven.item_pedido ip ON ip.sequencial_item_pedido = ipl.sequencial_item_pedido "
            "JOIN orvex_ven.pedido pe ON pe.sequencial_pedido = ip.sequencial_pedido "
            "JOIN orvex_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = pe.sequencial_categoria_pedido ");
        // Adds the outbound invoice of the order and that invoice's client.
        const QString invoiced = sales + q(
            "JOIN orvex_mat.nota_saida ns ON ns.sequencial_pedido = pe.sequencial_pedido "
            "JOIN orvex_fin.cliente cl ON cl.codigo_cliente = ns.codigo_cliente WHERE le.numero_caixa = %1");
        QTest::newRow("history: invoicing") << label(sc::kRichLabel, invoiced.toUtf8().constData());
        // The sold status uses the same chain as the invoicing history row, but with a label of
        // its own.
        QTest::newRow("status: sold") << label(sc::kInvoicedLabel, invoiced.toUtf8().constData());
        // Shipped takes the client from the order itself and requires that the order has no
        // invoicing date.
        QTest::newRow("status: shipped") << label(sc::kShippedLabel, (sales + q(
            "JOIN orvex_fin.cliente cl ON cl.codigo_cliente = pe.codigo_cliente "
            "WHERE le.numero_caixa = %1 AND pe.data_faturamento IS NULL")).toUtf8().constData());
        // Follows the box's return item through the occurrence report and its item to the inbound
        // invoice, its category and the client.
        QTest::newRow("history/status: return") << label(sc::kRichLabel, (QString::fromLatin1(kProduct) + q(
            "JOIN orvex_ven.item_lote_devolucao ild ON ild.id_item_lote_devolucao = le.id_item_lote_devolucao "
            "JOIN orvex_ven.boletim_ocorrencia_dev_item bi ON bi.id_boletim_ocorrencia_dev_item = ild.id_boletim_ocorrencia_dev_item "
            "JOIN orvex_ven.boletim_ocorrencia_dev b ON b.id_boletim_ocorrencia_dev = bi.id_boletim_ocorrencia_dev "
            "JOIN orvex_mat.nota_entrada ne ON ne.sequencial_nota_entrada = b.sequencial_nota_entrada "
            "JOIN orvex_mat.categoria_nota_entrada cn ON cn.sequencial_categoria_entrada = ne.sequencial_categoria_entrada "
            "JOIN orvex_fin.cliente cl ON cl.codigo_cliente = ne.codigo_cliente WHERE le.numero_caixa = %1")).toUtf8().constData());
        // A box tied to a product requisition item and its requisition.
        QTest::newRow("history/status: requisition") << label(sc::kRequisitionLabel, (QString::fromLatin1(kProduct) + q(
            "JOIN orvex_ven.requisicao_produto_item ri ON ri.id_requisicao_produto_item = le.id_requisicao_produto_item "
            "JOIN orvex_ven.requisicao_produto rq ON rq.id_requisicao_produto = ri.id_requisicao_produto WHERE le.numero_caixa = %1")).toUtf8().constData());
        // The box appears among cancelled inventory entries, linked through the inventory product
        // and the inventory to its warehouse.
        QTest::newRow("history/status: stock count") << label(sc::kCountCancelledLabel, (QString::fromLatin1(kProduct) + q(
            "JOIN orvex_pcp.inventario_canceladas ic ON ic.id_lote_entrada = le.id_lote_entrada "
            "JOIN orvex_pcp.inventario_produto ipr ON ipr.id_inventario_produto = ic.id_inventario_produto "
            "JOIN orvex_pcp.inventario inv ON inv.id_inventario = ipr.id_inventario "
            "JOIN orvex_mat.almoxarifado a ON a.codigo_almoxarifado = inv.codigo_almoxarifado WHERE le.numero_caixa = %1")).toUtf8().constData());
        // A box consumed by a weighing, with the order, line and family that weighed it.
        QTest::newRow("history/status: consumption") << label(sc::kConsumedLabel, (QString::fromLatin1(kProduct) + q(
            "JOIN orvex_pec.pesagem_desossa pd ON pd.id_lote_entrada = le.id_lote_entrada "
            "JOIN orvex_pcp.ordem_producao op ON op.id_ordem_producao = pd.id_ordem_producao "
            "JOIN orvex_pcp.tabela_pcp t ON t.id_tabela_pcp = op.id_tabela_pcp "
            "JOIN orvex_pcp.linha_producao lp ON lp.id_linha_producao = t.id_linha_producao "
            "JOIN orvex_pcp.familia f ON f.id_familia = t.id_familia WHERE le.numero_caixa = %1")).toUtf8().constData());
        // The rich label needs at least seven downgrade history rows whose reason code matches a
        // downgrade reason.
        QTest::newRow("history: more than six downgrades") << label(sc::kRichLabel, (QString::fromLatin1(kProduct) + q(
            "JOIN orvex_pcp.historico_anomalia_quartos h ON h.id_lote_entrada = le.id_lote_entrada "
            "JOIN orvex_pec.motivo_desclassificacao md ON md.sigla = h.motivo_desclassificacao "
            "WHERE le.numero_caixa = %1 GROUP BY le.numero_caixa HAVING count(*) > 6")).toUtf8().constData());
        // Describes a box still in production stock: not shipped, not cancelled, with a null block
        // counted as unblocked, and with every destination link empty.
        const char *produced = "WHERE le.numero_caixa = %1 AND le.expedido = 0 AND le.cancelado = 0 AND coalesce(le.bloqueado, 0) = 0 "
                               "AND le.id_item_pedido_lote IS NULL AND le.id_item_recepcao_produto IS NULL "
                               "AND le.id_requisicao_produto_item IS NULL AND le.id_item_lote_devolucao IS NULL";
        QTest::newRow("status: produced") << label(sc::kStockLabel, produced);
        // Same as produced, with the labelling date also null.
        QTest::newRow("status: produced, no labelling date") << label(sc::kUndatedLabel, produced) + q(" AND le.data_etiqueta IS NULL");
        QTest::newRow("status: blocked") << label(sc::kBlockedLabel, "WHERE le.numero_caixa = %1 AND le.bloqueado = 1");
        // A reversal row exists for this box number while no live entry carries the same number.
        QTest::newRow("status: reversed, no live entry") << q(
            "SELECT count(*) FROM orvex_pcp.lote_entrada_estorno e WHERE e.numero_caixa = '100000000012' AND NOT EXISTS "
            "(SELECT 1 FROM orvex_pcp.lote_entrada le WHERE le.numero_caixa = e.numero_caixa)");
        // A shipped box with no destination link, no block, no weighing, no cancelled inventory
        // entry and no reversal.
        QTest::newRow("status: none") << label(sc::kNoStatusLabel,
            "WHERE le.numero_caixa = %1 AND le.expedido = 1 AND le.id_item_pedido_lote IS NULL AND le.id_item_recepcao_produto IS NULL "
            "AND le.id_requisicao_produto_item IS NULL AND le.id_item_lote_devolucao IS NULL AND le.bloqueado = 0 "
            "AND NOT EXISTS (SELECT 1 FROM orvex_pec.pesagem_desossa pd WHERE pd.id_lote_entrada = le.id_lote_entrada) "
            "AND NOT EXISTS (SELECT 1 FROM orvex_pcp.inventario_canceladas ic WHERE ic.id_lote_entrada = le.id_lote_entrada) "
            "AND NOT EXISTS (SELECT 1 FROM orvex_pcp.lote_entrada_estorno e WHERE e.numero_caixa = le.numero_caixa)");
    }
    // Runs once per data row. On failure the message is the SQL text itself, so the failing branch
    // is shown directly.
    void branchesHaveRows()
    {
        QFETCH(QString, sql);
        QVERIFY2(m_demo->count(sql) > 0, qPrintable(sql));
    }

    // Every reference the statements join on leads to an existing row.
    void references_data()
    {
        // Each row names a child table and its column, and the parent table and the key column
        // that the child column refers to.
        QTest::addColumn<QString>("child");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QString>("key");
        // Most links use a matching id column. historico_anomalia_quartos instead refers to the
        // downgrade reason through the parent's sigla column.
        const char *const rows[][4] = {
            {"orvex_pcp.tabela_pcp", "id_linha_producao", "orvex_pcp.linha_producao", "id_linha_producao"},
            {"orvex_pcp.tabela_pcp", "id_familia", "orvex_pcp.familia", "id_familia"},
            {"orvex_pcp.item_tabela_pcp", "id_tabela_pcp", "orvex_pcp.tabela_pcp", "id_tabela_pcp"},
            {"orvex_pcp.item_tabela_pcp", "sequencial_produto", "orvex_ven.produto", "sequencial_produto"},
            {"orvex_pcp.item_tabela_pcp", "id_ordem_venda", "orvex_ven.ordem_venda", "id_ordem_venda"},
            {"orvex_pcp.item_tabela_pcp", "id_processo", "orvex_pcp.processo", "id_processo"},
            {"orvex_pcp.lote_entrada", "id_item_tabela_pcp", "orvex_pcp.item_tabela_pcp", "id_item_tabela_pcp"},
            {"orvex_pcp.lote_entrada", "sequencial_produto", "orvex_ven.produto", "sequencial_produto"},
            {"orvex_pcp.lote_entrada", "id_parametro_lote", "orvex_pcp.parametro_lote", "id_parametro_lote"},
            {"orvex_pcp.lote_entrada", "id_endereco_almoxarifado", "orvex_mat.endereco_almoxarifado", "id_endereco_almoxarifado"},
            {"orvex_pcp.lote_entrada", "id_item_recepcao_produto", "orvex_ven.item_recepcao_produto", "id_item_recepcao_produto"},
            {"orvex_pcp.lote_entrada", "id_item_pedido_lote", "orvex_ven.item_pedido_lote", "id_item_pedido_lote"},
            {"orvex_pcp.lote_entrada", "id_requisicao_produto_item", "orvex_ven.requisicao_produto_item", "id_requisicao_produto_item"},
            {"orvex_pcp.lote_entrada", "id_item_lote_devolucao", "orvex_ven.item_lote_devolucao", "id_item_lote_devolucao"},
            {"orvex_pcp.lote_entrada_estorno", "id_motivo_estorno", "orvex_pcp.motivo_estorno_producao", "id_motivo_estorno"},
            {"orvex_pcp.lote_entrada_estorno", "sequencial_produto", "orvex_ven.produto", "sequencial_produto"},
            {"orvex_pcp.hist_bloqueio_lote_entrada", "id_lote_entrada", "orvex_pcp.lote_entrada", "id_lote_entrada"},
            {"orvex_pcp.hist_bloqueio_lote_entrada", "id_setor_industria", "orvex_pcp.setor_industria", "id_setor_industria"},
            {"orvex_pcp.hist_bloqueio_lote_entrada", "id_motivo_bloqueio", "orvex_pcp.motivo_bloqueio", "id_motivo_bloqueio"},
            {"orvex_pcp.ordem_producao", "id_tabela_pcp", "orvex_pcp.tabela_pcp", "id_tabela_pcp"},
            {"orvex_pcp.ordem_producao", "id_procedencia", "orvex_pcp.procedencia", "id_procedencia"},
            {"orvex_pcp.ordem_producao", "id_processo", "orvex_pcp.processo", "id_processo"},
            {"orvex_pcp.ordem_producao", "id_recepcao_produto", "orvex_ven.recepcao_produto", "id_recepcao_produto"},
            {"orvex_pcp.inventario_canceladas", "id_inventario_produto", "orvex_pcp.inventario_produto", "id_inventario_produto"},
            {"orvex_pcp.inventario_canceladas", "id_lote_entrada", "orvex_pcp.lote_entrada", "id_lote_entrada"},
            {"orvex_pcp.inventario_produto", "id_inventario", "orvex_pcp.inventario", "id_inventario"},
            {"orvex_pcp.inventario", "codigo_almoxarifado", "orvex_mat.almoxarifado", "codigo_almoxarifado"},
            {"orvex_pcp.historico_anomalia_quartos", "id_lote_entrada", "orvex_pcp.lote_entrada", "id_lote_entrada"},
            {"orvex_pcp.historico_anomalia_quartos", "motivo_desclassificacao", "orvex_pec.motivo_desclassificacao", "sigla"},
            {"orvex_pec.pesagem_desossa", "id_ordem_producao", "orvex_pcp.ordem_producao", "id_ordem_producao"},
            {"orvex_pec.pesagem_desossa", "id_lote_entrada", "orvex_pcp.lote_entrada", "id_lote_entrada"},
            {"orvex_pec.pesagem_desossa", "id_registro_abate", "orvex_pec.registro_abate", "id_registro_abate"},
            {"orvex_pec.pesagem_desossa", "sequencial_produto", "orvex_ven.produto", "sequencial_produto"},
            {"orvex_pec.pesagem_desossa", "id_parametro_lote", "orvex_pcp.parametro_lote", "id_parametro_lote"},
            {"orvex_pec.registro_abate", "id_lote_abate", "orvex_pec.lote_abate", "id_lote_abate"},
            {"orvex_pec.lote_abate", "id_ordem_compra_gado", "orvex_pec.ordem_compra_gado", "id_ordem_compra_gado"},
            {"orvex_pec.ordem_compra_gado", "id_propriedade_rural", "orvex_pec.propriedade_rural", "id_propriedade_rural"},
            {"orvex_pec.ordem_compra_gado", "id_entidade_proprietario", "orvex_ven.entidade", "id_entidade"},
            {"orvex_pec.recebimento_gado", "id_ordem_compra_gado", "orvex_pec.ordem_compra_gado", "id_ordem_compra_gado"},
            {"orvex_pec.gta", "id_recebimento_gado", "orvex_pec.recebimento_gado", "id_recebimento_gado"},
            {"orvex_pec.gta", "id_lote_abate", "orvex_pec.lote_abate", "id_lote_abate"},
            {"orvex_pec.gta", "id_nota_fiscal_produtor", "orvex_pec.nota_fiscal_produtor", "id_nota_fiscal_produtor"},
            {"orvex_ven.produto", "codigo_material", "orvex_mat.material", "codigo_material"},
            {"orvex_ven.produto", "id_grupo", "orvex_pcp.grupo", "id_grupo"},
            {"orvex_ven.ordem_venda", "id_destino_abate", "orvex_pec.destino_abate", "id_destino_abate"},
            {"orvex_ven.recepcao_produto", "id_entidade", "orvex_ven.entidade", "id_entidade"},
            {"orvex_ven.item_recepcao_produto", "id_recepcao_produto", "orvex_ven.recepcao_produto", "id_recepcao_produto"},
            {"orvex_ven.item_recepcao_produto", "sequencial_produto", "orvex_ven.produto", "sequencial_produto"},
            {"orvex_ven.item_pedido_lote", "sequencial_item_pedido", "orvex_ven.item_pedido", "sequencial_item_pedido"},
            {"orvex_ven.item_pedido", "sequencial_pedido", "orvex_ven.pedido", "sequencial_pedido"},
            {"orvex_ven.pedido", "sequencial_categoria_pedido", "orvex_ven.categoria_pedido", "sequencial_categoria_pedido"},
            {"orvex_ven.pedido", "codigo_cliente", "orvex_fin.cliente", "codigo_cliente"},
            {"orvex_ven.item_lote_devolucao", "id_boletim_ocorrencia_dev_item", "orvex_ven.boletim_ocorrencia_dev_item", "id_boletim_ocorrencia_dev_item"},
            {"orvex_ven.boletim_ocorrencia_dev_item", "id_boletim_ocorrencia_dev", "orvex_ven.boletim_ocorrencia_dev", "id_boletim_ocorrencia_dev"},
            {"orvex_ven.boletim_ocorrencia_dev", "sequencial_nota_entrada", "orvex_mat.nota_entrada", "sequencial_nota_entrada"},
            {"orvex_ven.requisicao_produto_item", "id_requisicao_produto", "orvex_ven.requisicao_produto", "id_requisicao_produto"},
            {"orvex_mat.endereco_almoxarifado", "id_camara", "orvex_mat.camara", "id_camara"},
            {"orvex_mat.fornecedor", "id_entidade", "orvex_ven.entidade", "id_entidade"},
            {"orvex_mat.nota_entrada", "codigo_fornecedor", "orvex_mat.fornecedor", "codigo_fornecedor"},
            {"orvex_mat.nota_entrada", "codigo_cliente", "orvex_fin.cliente", "codigo_cliente"},
            {"orvex_mat.nota_entrada", "sequencial_categoria_entrada", "orvex_mat.categoria_nota_entrada", "sequencial_categoria_entrada"},
            {"orvex_mat.nota_saida", "sequencial_pedido", "orvex_ven.pedido", "sequencial_pedido"},
            {"orvex_mat.nota_saida", "codigo_cliente", "orvex_fin.cliente", "codigo_cliente"},
        };
        // Each row is named child table plus column, for example
        // "orvex_pcp.tabela_pcp.id_familia".
        for (const auto &r : rows)
            QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(QString::fromLatin1(r[0]), QString::fromLatin1(r[1]))))
                << QString::fromLatin1(r[0]) << QString::fromLatin1(r[1]) << QString::fromLatin1(r[2])
                << QString::fromLatin1(r[3]);
    }
    // Null references are allowed, since only non-null columns are checked, which matches the
    // optional links the statements left-join or test for IS NULL.
    void references()
    {
        QFETCH(QString, child);
        QFETCH(QString, column);
        QFETCH(QString, parent);
        QFETCH(QString, key);
        // The four arguments fill %1 to %4 in one pass, and %2 appears twice. Any child row whose
        // value is missing from the parent raises the count above zero.
        QCOMPARE(m_demo->count(QStringLiteral("SELECT count(*) FROM %1 c WHERE c.%2 IS NOT NULL AND NOT EXISTS "
                                              "(SELECT 1 FROM %3 p WHERE p.%4 = c.%2)")
                                   .arg(child, column, parent, key)),
                 qint64(0));
    }

    // Rules of the plant's data that the statements rely on.
    void plantRules_data()
    {
        // Each query counts the rows that break one rule, so every row expects zero.
        QTest::addColumn<QString>("sql");
        // A weighing consumes either a box or a carcass, and a box is consumed once.
        QTest::newRow("weighing of a box or a carcass") << q(
            "SELECT count(*) FROM orvex_pec.pesagem_desossa WHERE (id_lote_entrada IS NULL) = (id_registro_abate IS NULL)");
        // Groups weighed boxes by id and counts the groups that have more than one weighing.
        QTest::newRow("box weighed once") << q(
            "SELECT count(*) FROM (SELECT id_lote_entrada FROM orvex_pec.pesagem_desossa WHERE id_lote_entrada IS NOT NULL "
            "GROUP BY id_lote_entrada HAVING count(*) > 1)");
        // A supplier receipt's invoice is found by number, series and supplier.
        QTest::newRow("receipt invoice") << q(
            "SELECT count(*) FROM orvex_ven.recepcao_produto r WHERE NOT EXISTS (SELECT 1 FROM orvex_mat.nota_entrada ne "
            "JOIN orvex_mat.fornecedor fo ON fo.codigo_fornecedor = ne.codigo_fornecedor "
            "WHERE ne.nota_entrada = r.numero_nota_entrada AND ne.serie = r.serie AND fo.id_entidade = r.id_entidade)");
        // Each cattle purchase has a receipt (the slaughter summary joins it).
        QTest::newRow("cattle purchase received") << q(
            "SELECT count(*) FROM orvex_pec.ordem_compra_gado oc WHERE NOT EXISTS "
            "(SELECT 1 FROM orvex_pec.recebimento_gado rec WHERE rec.id_ordem_compra_gado = oc.id_ordem_compra_gado)");
        // A box entry that is not a received box belongs to an order item.
        QTest::newRow("box of an item or a receipt") << q(
            "SELECT count(*) FROM orvex_pcp.lote_entrada WHERE (id_item_tabela_pcp IS NULL) = (id_item_recepcao_produto IS NULL)");
        // A label names one box except when it was reprinted.
        QTest::newRow("reprints replace") << q(
            "SELECT count(*) FROM (SELECT numero_caixa FROM orvex_pcp.lote_entrada WHERE cancelado = 0 "
            "AND id_lote_entrada NOT IN (SELECT id_lote_entrada FROM orvex_pcp.inventario_canceladas) "
            "GROUP BY numero_caixa HAVING count(*) > 1)");
        // substr from position 12 takes the time after "YYYY-MM-DD ", so any time other than
        // midnight counts as a violation.
        QTest::newRow("production dates are days") << q(
            "SELECT count(*) FROM orvex_pcp.lote_entrada WHERE substr(data_producao, 12) <> '00:00:00'");
        // The slaughter summary lists one line per lot and day, not per carcass.
        QTest::newRow("slaughter dates are days") << q(
            "SELECT count(*) FROM orvex_pec.registro_abate WHERE substr(data_abate, 12) <> '00:00:00'");
        // Compares the carcass's date text with its lot's date text exactly.
        QTest::newRow("carcasses of a lot share its day") << q(
            "SELECT count(*) FROM orvex_pec.registro_abate r JOIN orvex_pec.lote_abate lo "
            "ON lo.id_lote_abate = r.id_lote_abate WHERE r.data_abate <> lo.data_lote");
    }
    // One count query per data row, expected to find no violations.
    void plantRules()
    {
        QFETCH(QString, sql);
        QCOMPARE(m_demo->count(sql), qint64(0));
    }

    // The server never stores empty text, and stores DATE values as
    // "YYYY-MM-DD HH:MM:SS".
    void storedValues()
    {
        for (const suite::SuiteTable &t : suite::SuiteSchema::tables()) {
            const QString table = t.schema + QLatin1Char('.') + t.name;
            sqlite3_stmt *st = nullptr;
            // The schema is quoted as a database name. Result column 1 holds the column name and
            // column 2 its declared type.
            const QByteArray sql = QStringLiteral("PRAGMA \"%1\".table_info(\"%2\")").arg(t.schema, t.name).toUtf8();
            QCOMPARE(sqlite3_prepare_v2(m_demo->db->handle(), sql.constData(), -1, &st, nullptr), SQLITE_OK);
            QList<QPair<QString, QString>> columns;
            // Columns are collected first and the statement is finalised before the per-column
            // count queries run.
            while (sqlite3_step(st) == SQLITE_ROW)
                columns << qMakePair(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 1))),
                                     QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 2))));
            sqlite3_finalize(st);
            for (const auto &[name, type] : columns) {
                // DATE columns must hold text that matches the pattern position by position. The
                // character classes check shape, not calendar validity. Any other column fails on
                // an empty string, whatever its declared type. The type is compared with the exact
                // spelling "DATE".
                const QString where = type == QLatin1String("DATE")
                    ? QStringLiteral("%1 IS NOT NULL AND (typeof(%1) <> 'text' OR %1 NOT GLOB "
                                     "'[12][0-9][0-9][0-9]-[01][0-9]-[0-3][0-9] [0-2][0-9]:[0-5][0-9]:[0-5][0-9]')").arg(name)
                    : QStringLiteral("%1 = ''").arg(name);
                // The failure message names the table and column, so the offending column is
                // reported directly.
                QVERIFY2(m_demo->count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2").arg(table, where)) == 0,
                         qPrintable(table + QLatin1Char('.') + name));
            }
        }
    }

    // --boxes counts the boxes the bulk of the plant produces (one label
    // each); the showcase comes on top.
    void boxesScale()
    {
        // Bulk orders start at table id 2001, so this counts distinct bulk labels only, and the
        // result must equal the 3000 boxes requested.
        QCOMPARE(m_demo->count(q("SELECT count(DISTINCT le.numero_caixa) FROM orvex_pcp.lote_entrada le "
                                 "JOIN orvex_pcp.item_tabela_pcp it ON it.id_item_tabela_pcp = le.id_item_tabela_pcp "
                                 "WHERE it.id_tabela_pcp >= 2001")),
                 qint64(3000));
        // Every box entry of the demo, showcase included, must be counted in the generator's
        // summary.
        QCOMPARE(m_demo->count(q("SELECT count(*) FROM orvex_pcp.lote_entrada")), m_demo->summary.boxes);
        // With zero boxes only the showcase is written, so its seven orders are the whole
        // tabela_pcp table.
        Demo showcaseOnly(0, 11);
        // 1001 to 1004, and the recall showcase's 1005 to 1007.
        QCOMPARE(showcaseOnly.count(q("SELECT count(*) FROM orvex_pcp.tabela_pcp")), qint64(7));
    }

    // A seed gives the same plant every time; another seed another bulk,
    // with the same showcase.
    void determinism()
    {
        // A rebuild with the same seed and one with a different seed, both at the shared demo's
        // size.
        Demo same(3000, 11);
        Demo other(3000, 12);
        // Counts the tables whose contents change with the seed.
        int differing = 0;
        for (const suite::SuiteTable &t : suite::SuiteSchema::tables()) {
            const QString table = t.schema + QLatin1Char('.') + t.name;
            // Every table of a same-seed rebuild must hash the same as the shared demo's.
            QCOMPARE(same.digest(table), m_demo->digest(table));
            if (other.digest(table) != m_demo->digest(table))
                ++differing;
        }
        // More than ten tables must change with seed 12, so the seed must reach well beyond a
        // single table.
        QVERIFY(differing > 10);
        // Counts showcase boxes, whose orders lie below table id 2001, with a given weight. arg
        // fills the weight in as text, so 24.36 becomes "le.peso = 24.36".
        const QString showcase = q("SELECT count(*) FROM orvex_pcp.lote_entrada le JOIN orvex_pcp.item_tabela_pcp it "
                                   "ON it.id_item_tabela_pcp = le.id_item_tabela_pcp WHERE it.id_tabela_pcp < 2001 "
                                   "AND le.peso = %1");
        // Multiplying by 1000 carries the weight's first three decimals into the qint64 that count
        // returns.
        const QString richWeight = q("SELECT max(peso * 1000) FROM orvex_pcp.lote_entrada WHERE numero_caixa = '100000000001'");
        // The showcase's rich label must weigh the same under both seeds.
        QCOMPARE(other.count(richWeight), m_demo->count(richWeight));
        // Under another seed there is still exactly one showcase box with this weight.
        QCOMPARE(other.count(showcase.arg(24.36)), qint64(1));
    }
};

// Supplies a main that runs every private slot of TstDemo without a GUI application. The moc
// include follows because the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstDemo)
#include "tst_demo.moc"
