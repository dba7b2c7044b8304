/*
 * Fills the suite's schemas with a demo data set whose rows reference each other. DemoPlant holds
 * one generation run: it writes through Writers, one prepared BulkInsert per table, and keeps each
 * generated key as its own counter, so no row is read back. DemoGenerator::generate drives it
 * inside one transaction in a fixed order: reference data with fixed keys, the showcase orders,
 * the seeded bulk, then the recall showcase. Boxes are built as Box values, given one fate, and
 * written once by writeBox, so every change to a box must come before that call. The random stream
 * is reseeded before the bulk and before the recall showcase, so those parts draw the same values
 * whatever ran before them.
 */
#include "server/demo/DemoGenerator.h"

#include "server/demo/DemoCatalog.h"
#include "server/demo/DemoLogo.h"
#include "server/demo/DemoRandom.h"
#include "server/demo/DemoShowcase.h"
#include "server/suite/SqlDate.h"
#include "server/suite/SqliteConnection.h"
#include "server/suite/BulkInsert.h"

#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <array>
#include <cmath>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sqlite3.h>

namespace orvex::demo {

using suite::SqlDate;
using suite::SqliteConnection;
using suite::BulkInsert;

namespace {

// Sizes of the reference data: reference() writes these many rows, and later draws (below(kFarms),
// below(kCustomers), below(kChambers * kAddressesPerChamber) and so on) pick among them, so both
// sides must change together.
constexpr int kCompanies = 3;
constexpr int kProducers = 60;
constexpr int kFarms = 70;
constexpr int kSuppliers = 12;
constexpr int kCustomers = 48;
constexpr int kChambers = 6;
constexpr int kAddressesPerChamber = 50;
constexpr int kWarehouses = 4;
constexpr int kDestinations = 8;
// Bulk order k (counted from 0) gets id kFirstBulkOrder + k; an order skipped for having no boxes
// leaves its id unused.
constexpr qint64 kFirstBulkOrder = 2001;

// Lot parameters.
enum : int { ParamNormal = 1, ParamLeftover = 2, ParamReprocess = 3, ParamReceived = 4 };
// Production lines.
enum : int { LineHind = 1, LineFore = 2, LineProcessing = 3, LineOffal = 4 };
// Processes.
enum : int {
    // Numbered from 1 in kProcessNames order, because reference() writes name i under id i + 1.
    ProcDeboning = 1, ProcTrimming, ProcPrimaryPack, ProcSecondaryPack, ProcFreezing,
    ProcPortioning, ProcSeasoning, ProcGrinding, ProcOffal, ProcSalting
};
// Provenances of a deboning order.
enum : int { FromSlaughter = 1, FromPurchase = 2, FromTransfer = 3, FromStock = 4 };
// Families.
enum : int { FamHind = 1, FamFore = 2, FamProcessed = 3, FamOffal = 4, FamExport = 5 };

// Entry i names process i + 1, so it must follow the enum's order.
const char *const kProcessNames[] = {
    "DESOSSA", "REFILE", "EMBALAGEM PRIMÁRIA", "EMBALAGEM SECUNDÁRIA", "CONGELAMENTO",
    "PORCIONAMENTO", "TEMPERO", "MOAGEM", "PROCESSAMENTO DE MIÚDOS", "SALGA E SECAGEM",
};
const char *const kLineNames[] = {"DESOSSA TRASEIRO", "DESOSSA DIANTEIRO", "INDUSTRIALIZADOS", "MIÚDOS"};
// Indexed by line number, with entry 0 empty. A process's position + 1 is its sequence on the
// line, and bulkOrder draws each item's process from its line's list.
const std::vector<int> kLineProcesses[] = {
    {},
    {ProcDeboning, ProcTrimming, ProcPrimaryPack, ProcSecondaryPack, ProcFreezing},
    {ProcDeboning, ProcTrimming, ProcPrimaryPack, ProcSecondaryPack, ProcFreezing},
    {ProcPortioning, ProcSeasoning, ProcGrinding, ProcSalting, ProcPrimaryPack, ProcFreezing},
    {ProcOffal, ProcPrimaryPack, ProcFreezing},
};
const char *const kDestinationNames[] = {
    "UNIÃO EUROPEIA", "CHINA", "ESTADOS UNIDOS", "CHILE", "ORIENTE MÉDIO - HALAL", "HONG KONG",
    "RÚSSIA", "LISTA GERAL - EXPORTAÇÃO",
};
// The first text is the sigla, the key of motivo_desclassificacao that downgrades() writes into
// each anomaly row.
const char *const kDowngradeCodes[][2] = {
    {"HEM", "HEMATOMA"}, {"CONT", "CONTUSÃO"}, {"ABS", "ABSCESSO"}, {"FRAT", "FRATURA"},
    {"CIS", "CISTICERCOSE"}, {"CGI", "CONTAMINAÇÃO GASTROINTESTINAL"},
    {"GORD", "ACABAMENTO DE GORDURA INSUFICIENTE"}, {"PH", "PH ELEVADO"}, {"DFD", "COLORAÇÃO ESCURA (DFD)"},
};
constexpr int kDowngrades = int(std::size(kDowngradeCodes));

// Rounds to three decimals (24.1236 → 24.124), so kilogram weights are kept to the gram.
double round3(double v)
{
    return std::round(v * 1000.0) / 1000.0;
}

// One ? per column, counted as commas + 1, so a column list may hold no other commas. ("t", "a,
// b") gives INSERT INTO t (a, b) VALUES (?,?).
QString insertSql(const char *table, const char *columns)
{
    const int n = int(QByteArray(columns).count(',')) + 1;
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QString::fromLatin1(table), QString::fromLatin1(columns), marks.join(QLatin1Char(',')));
}

// One prepared insert per table the demo writes.
struct Writers
{
    // The W macro prepares each member once on db from its table and column list; the insert calls
    // below pass their values positionally, in that column order.
    explicit Writers(sqlite3 *db)
#define W(name, table, columns) name(db, insertSql(table, columns))
        : W(linha, "orvex_pcp.linha_producao", "id_linha_producao, descricao"),
          W(processo, "orvex_pcp.processo", "id_processo, descricao"),
          W(linhaProcesso, "orvex_pcp.linha_producao_processo", "id_linha_producao, id_processo, sequencia"),
          W(familia, "orvex_pcp.familia", "id_familia, codigo_familia, descricao"),
          W(grupo, "orvex_pcp.grupo", "id_grupo, descricao"),
          W(parametro, "orvex_pcp.parametro_lote", "id_parametro_lote, descricao, sobra_producao"),
          W(procedencia, "orvex_pcp.procedencia", "id_procedencia, descricao"),
          W(tabela, "orvex_pcp.tabela_pcp",
            "id_tabela_pcp, descricao, data_programacao, data_encerramento, codigo_empresa, id_linha_producao, id_familia"),
          W(item, "orvex_pcp.item_tabela_pcp",
            "id_item_tabela_pcp, id_tabela_pcp, sequencial_produto, id_ordem_venda, id_processo"),
          W(ordemProducao, "orvex_pcp.ordem_producao",
            "id_ordem_producao, id_tabela_pcp, id_procedencia, id_processo, numero_certificado, id_recepcao_produto"),
          W(lote, "orvex_pcp.lote_entrada",
            "id_lote_entrada, id_item_tabela_pcp, numero_caixa, data_producao, data_validade, data_etiqueta, peso, "
            "tara_total, quantidade, id_pallet, id_endereco_almoxarifado, sequencial_produto, id_parametro_lote, "
            "id_item_recepcao_produto, id_item_pedido_lote, id_requisicao_produto_item, id_item_lote_devolucao, "
            "expedido, cancelado, bloqueado"),
          W(motivoEstorno, "orvex_pcp.motivo_estorno_producao", "id_motivo_estorno, descricao"),
          W(estorno, "orvex_pcp.lote_entrada_estorno",
            "id_lote_entrada_estorno, id_lote_entrada, numero_caixa, sequencial_produto, peso, data_estorno, "
            "usuario_estorno, id_motivo_estorno"),
          W(setor, "orvex_pcp.setor_industria", "id_setor_industria, codigo_setor, descricao"),
          W(motivoBloqueio, "orvex_pcp.motivo_bloqueio", "id_motivo_bloqueio, codigo_motivo_bloqueio, descricao"),
          W(histBloqueio, "orvex_pcp.hist_bloqueio_lote_entrada",
            "id_hist_bloqueio, id_lote_entrada, bloqueado, data_operacao, id_setor_industria, id_motivo_bloqueio"),
          W(inventario, "orvex_pcp.inventario",
            "id_inventario, codigo_empresa, codigo_almoxarifado, data_inicio_contagem, data_fim_contagem"),
          W(inventarioProduto, "orvex_pcp.inventario_produto",
            "id_inventario_produto, id_inventario, sequencial_produto"),
          W(inventarioCanceladas, "orvex_pcp.inventario_canceladas", "id_inventario_produto, id_lote_entrada"),
          W(anomalia, "orvex_pcp.historico_anomalia_quartos",
            "id_historico_anomalia, id_lote_entrada, data_desclassificacao, motivo_desclassificacao"),
          W(propriedade, "orvex_pec.propriedade_rural", "id_propriedade_rural, descricao, municipio, uf"),
          W(ordemCompra, "orvex_pec.ordem_compra_gado",
            "id_ordem_compra_gado, codigo_empresa, data_compra, id_propriedade_rural, id_entidade_proprietario, "
            "quantidade_cabecas"),
          W(recebimentoGado, "orvex_pec.recebimento_gado", "id_recebimento_gado, id_ordem_compra_gado, data_recebimento"),
          W(nfProdutor, "orvex_pec.nota_fiscal_produtor",
            "id_nota_fiscal_produtor, numero_nota_fiscal_produtor, data_emissao"),
          W(loteAbate, "orvex_pec.lote_abate", "id_lote_abate, numero_lote, id_ordem_compra_gado, data_lote"),
          W(gta, "orvex_pec.gta",
            "id_gta, id_recebimento_gado, id_lote_abate, numero_gta, id_nota_fiscal_produtor, quantidade_cabecas"),
          W(registroAbate, "orvex_pec.registro_abate",
            "id_registro_abate, id_lote_abate, data_abate, sequencia_abate, peso_carcaca"),
          W(pesagem, "orvex_pec.pesagem_desossa",
            "id_pesagem_desossa, id_ordem_producao, id_lote_entrada, id_registro_abate, sequencial_produto, "
            "id_parametro_lote, peso, data_movimento"),
          W(destino, "orvex_pec.destino_abate", "id_destino_abate, descricao"),
          W(motivoDesclassificacao, "orvex_pec.motivo_desclassificacao", "sigla, descricao"),
          W(entidade, "orvex_ven.entidade", "id_entidade, codigo_entidade, nome, rg_inscricao, cpf_cnpj"),
          W(produto, "orvex_ven.produto", "sequencial_produto, codigo_produto, descricao, id_grupo, codigo_material"),
          W(ordemVenda, "orvex_ven.ordem_venda", "id_ordem_venda, codigo_empresa, data_ordem, id_destino_abate"),
          W(recepcao, "orvex_ven.recepcao_produto",
            "id_recepcao_produto, codigo_empresa, data_recepcao, id_entidade, numero_nota_entrada, serie, "
            "ano_ordem_compra, numero_ordem_compra, certificado_sanitario"),
          W(itemRecepcao, "orvex_ven.item_recepcao_produto",
            "id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, peso"),
          W(categoriaPedido, "orvex_ven.categoria_pedido", "sequencial_categoria_pedido, descricao"),
          W(pedido, "orvex_ven.pedido",
            "sequencial_pedido, codigo_empresa, data_pedido, data_faturamento, sequencial_categoria_pedido, "
            "codigo_cliente"),
          W(itemPedido, "orvex_ven.item_pedido", "sequencial_item_pedido, sequencial_pedido, sequencial_produto"),
          W(itemPedidoLote, "orvex_ven.item_pedido_lote", "id_item_pedido_lote, sequencial_item_pedido, data_movimentacao"),
          W(boletim, "orvex_ven.boletim_ocorrencia_dev", "id_boletim_ocorrencia_dev, data, sequencial_nota_entrada"),
          W(boletimItem, "orvex_ven.boletim_ocorrencia_dev_item",
            "id_boletim_ocorrencia_dev_item, id_boletim_ocorrencia_dev"),
          W(itemLoteDevolucao, "orvex_ven.item_lote_devolucao", "id_item_lote_devolucao, id_boletim_ocorrencia_dev_item"),
          W(requisicao, "orvex_ven.requisicao_produto", "id_requisicao_produto, codigo_empresa, data_movimento"),
          W(requisicaoItem, "orvex_ven.requisicao_produto_item", "id_requisicao_produto_item, id_requisicao_produto, usuario"),
          W(material, "orvex_mat.material", "codigo_material, descricao"),
          W(camara, "orvex_mat.camara", "id_camara, descricao"),
          W(endereco, "orvex_mat.endereco_almoxarifado", "id_endereco_almoxarifado, descricao, id_camara"),
          W(almoxarifado, "orvex_mat.almoxarifado", "codigo_almoxarifado, nome"),
          W(fornecedor, "orvex_mat.fornecedor", "codigo_fornecedor, id_entidade, sif"),
          W(categoriaNota, "orvex_mat.categoria_nota_entrada", "sequencial_categoria_entrada, descricao"),
          W(notaEntrada, "orvex_mat.nota_entrada",
            "sequencial_nota_entrada, nota_entrada, serie, especie, data_entrada, codigo_fornecedor, codigo_cliente, "
            "sequencial_categoria_entrada"),
          W(notaSaida, "orvex_mat.nota_saida",
            "sequencial_nota_saida, nota_saida, serie, especie, data_emissao, sequencial_pedido, codigo_cliente"),
          W(cliente, "orvex_fin.cliente", "codigo_cliente, razao_social, cpf_cnpj")
#undef W
    {
    }

    BulkInsert linha, processo, linhaProcesso, familia, grupo, parametro, procedencia, tabela, item,
        ordemProducao, lote, motivoEstorno, estorno, setor, motivoBloqueio, histBloqueio, inventario,
        inventarioProduto, inventarioCanceladas, anomalia, propriedade, ordemCompra, recebimentoGado, nfProdutor,
        loteAbate, gta, registroAbate, pesagem, destino, motivoDesclassificacao, entidade, produto, ordemVenda,
        recepcao, itemRecepcao, categoriaPedido, pedido, itemPedido, itemPedidoLote, boletim, boletimItem,
        itemLoteDevolucao, requisicao, requisicaoItem, material, camara, endereco, almoxarifado, fornecedor,
        categoriaNota, notaEntrada, notaSaida, cliente;
};

// A sales chain of one order item: customer order, its item and the lot of
// boxes shipped against it.
struct SalesChain
{
    // 0 until the item's first box takes this chain; invoice() and ship() then reuse it for the
    // item's later boxes.
    qint64 lot = 0;
    int customer = 0;
    SqlDate at; // invoicing date (or shipping date when not invoiced)
};

// An order item. invoiced and shipped are separate chains, so one item can have both invoiced
// boxes and boxes shipped without invoice. pallet and palletBoxes let makeBox fill 40 boxes per
// pallet.
struct Item
{
    qint64 id = 0;
    int product = 0; // index into the catalogue
    int process = 0; // 0: none
    int destination = 0; // of the sales order; 0: none or no sales order
    qint64 pallet = 0;
    int palletBoxes = 0;
    SalesChain invoiced;
    SalesChain shipped;
};

// A production order as the generator tracks it. deboning is filled by addDeboning in call order,
// and requisition stays 0 until requisition() first needs one.
struct Order
{
    qint64 id = 0;
    int company = 0;
    int line = 0;
    SqlDate day;
    bool closed = true;
    std::vector<Item> items;
    std::vector<std::pair<int, qint64>> deboning; // process (0: none) -> deboning order
    qint64 requisition = 0;
};

// One lote_entrada row before it is written: the optionals are nullable columns, an empty item
// marks a received box, and shipped, cancelled and blocked are 0/1 flags.
struct Box
{
    qint64 id = 0;
    std::optional<qint64> item;
    std::string label;
    SqlDate production;
    std::optional<SqlDate> expiry;
    std::optional<SqlDate> labelled;
    double weight = 0;
    double tare = 0;
    int pieces = 0;
    std::optional<qint64> pallet;
    std::optional<qint64> address;
    int product = 0; // catalogue index
    int param = ParamNormal;
    std::optional<qint64> receiptItem, salesLot, requisitionItem, returnItem;
    int shipped = 0, cancelled = 0, blocked = 0;
};

// A box waiting in stock to be weighed into a later production order.
struct PoolBox
{
    qint64 id = 0;
    int product = 0;
    int param = ParamNormal;
    double weight = 0;
};

// A slaughter lot's carcasses are the consecutive ids firstCarcass to firstCarcass + carcasses -
// 1; used counts those already handed out by takeCarcass.
struct Lot
{
    qint64 id = 0;
    qint64 firstCarcass = 0;
    int carcasses = 0;
    int used = 0;
};

struct Receipt
{
    qint64 id = 0;
    int company = 0;
    SqlDate at;
};

// The plant: the state of one generation run.
class DemoPlant
{
public:
    // The writers are prepared on db's handle when the plant is built. nextLabel uses the sequence
    // value and then increments it, while purchase increments the lot number first, so a company's
    // first drawn lot number is 5001.
    DemoPlant(SqliteConnection &db, quint64 seed)
        : m_w(db.handle()), m_random(seed), m_seed(seed)
    {
        m_labelSeq.fill(1000);
        m_lotNumber.fill(5000);
    }

    void reference();
    void showcase();
    void bulk(qint64 boxes);
    void recallShowcase();
    DemoSummary summary;

private:
    // Catalogue positions equal sequencial - 1, which productIndex relies on to turn a description
    // into an index.
    const DemoProduct &product(int index) const { return m_catalog.products()[size_t(index)]; }
    int productIndex(const char *description) const
    {
        return int(m_catalog.product(QString::fromUtf8(description)).sequencial - 1);
    }
    std::string nextLabel(int company);

    Order newOrder(qint64 id, int company, int line, SqlDate day, bool closed, int family);
    Item &addItem(Order &order, int productIdx, int process, bool salesOrder, int destination);
    qint64 addDeboning(Order &order, int process, int provenance, std::optional<qint64> receipt,
                       const QString &certificate);
    qint64 deboningOf(const Order &order, int process) const;
    // Picks one of the order's deboning orders at random. bulkOrder always has at least one,
    // because each of its orders has at least one item and therefore one process entry.
    qint64 anyDeboning(const Order &order) { return order.deboning[size_t(m_random.below(qint64(order.deboning.size())))].second; }

    Box makeBox(const Order &order, Item &item, std::optional<SqlDate> labelled, std::string label);
    void writeBox(const Box &box);

    void invoice(Box &box, const Order &order, Item &item);
    void ship(Box &box, const Order &order, Item &item);
    void requisition(Box &box, Order &order);
    void countCancel(Box &box, const Order &order);
    void returnBox(Box &box, const Item &item, SqlDate at);
    void blockNow(Box &box, SqlDate at);
    void blockHistory(const Box &box, SqlDate from, SqlDate to);
    void downgrades(const Box &box, int count, SqlDate from, int firstReason);
    void reversal(const std::string &label, int product, double weight, SqlDate at, int reason, int user);

    void weighCarcass(qint64 deboning, qint64 carcass, int product, SqlDate at);
    void weighBox(qint64 deboning, qint64 box, int product, int param, double weight, SqlDate at);

    std::vector<Lot> purchase(int company, SqlDate slaughterDay, const std::vector<int> &carcasses,
                              const std::vector<std::vector<int>> &gtaPlan, int firstLotNumber = 0);
    qint64 takeCarcass(int company, int line, SqlDate day);

    Receipt receipt(int company, SqlDate at, int supplier, bool transfer);
    qint64 receiptItem(const Receipt &receipt, int product, double weight);
    Box receivedBox(const Receipt &receipt, qint64 item, int product, std::string label);

    void bulkOrder(qint64 id, int company, int line, SqlDate day, bool closed, qint64 boxes);
    void pickFate(Box &box, Order &order, Item &item, std::vector<PoolBox> &selfConsumed);

    Writers m_w;
    DemoCatalog m_catalog;
    DemoRandom m_random;
    quint64 m_seed;

    // Indexed by company number 1 to kCompanies; slot 0 is unused.
    std::array<qint64, kCompanies + 1> m_labelSeq{};
    std::array<qint64, kCompanies + 1> m_lotNumber{};
    std::array<std::deque<PoolBox>, kCompanies + 1> m_pool;
    std::map<std::pair<int, int>, std::deque<Lot>> m_lots; // (company, line) -> lots to draw carcasses from
    std::map<std::pair<int, qint64>, std::pair<qint64, SqlDate>> m_inventories; // (company, window) -> id, end
    // (inventory id, catalogue index) → inventario_produto id, so a product appears once per stock
    // count.
    std::map<std::pair<qint64, int>, qint64> m_inventoryProducts;
    // Sales orders made so far per company; addItem may attach new items to one of the last eight.
    std::vector<qint64> m_salesOrders[kCompanies + 1];
    std::vector<Box> m_recallFeed; // boxes of 1001 that 1005 weighs

    // Key counters of the generated tables, each starting at its first row's key. m_nextBox
    // numbers both written boxes and reversed entries, so reversals leave gaps in lote_entrada
    // ids.
    qint64 m_nextItem = 1, m_nextBox = 1, m_nextDeboning = 1, m_nextWeighing = 1, m_nextSalesOrder = 1;
    qint64 m_nextOrder = 1, m_nextOrderItem = 1, m_nextOrderLot = 1, m_nextInvoice = 1, m_invoiceNumber = 50001;
    qint64 m_nextEntryInvoice = 1, m_returnInvoiceNumber = 20001, m_nextReport = 1, m_nextReportItem = 1;
    qint64 m_nextReturnItem = 1, m_nextRequisition = 1, m_nextRequisitionItem = 1, m_nextInventory = 1;
    qint64 m_nextInventoryProduct = 1, m_nextBlockRow = 1, m_nextDowngrade = 1, m_nextReversal = 1;
    qint64 m_nextReceipt = 1, m_nextReceiptItem = 1, m_purchaseOrderNumber = 300, m_nextPallet = 1;
    qint64 m_nextCattleOrder = 1, m_nextCattleReceipt = 1, m_nextGta = 1, m_nextProducerInvoice = 1;
    qint64 m_nextSlaughterLot = 1, m_nextCarcass = 1;
};

// ------------------------------------------------------------------ reference data

void DemoPlant::reference()
{
    // Keys here are fixed rather than counted. Processes and lines take their table position + 1,
    // and families, parameters and provenances take the enums. Groups, sectors, block reasons,
    // reversal reasons and categories take the literal ids that the rest of this file writes into
    // its rows.
    for (int i = 0; i < int(std::size(kProcessNames)); ++i)
        m_w.processo.insert(i + 1, kProcessNames[i]);
    for (int line = 1; line <= 4; ++line) {
        m_w.linha.insert(line, kLineNames[line - 1]);
        const auto &processes = kLineProcesses[line];
        for (size_t i = 0; i < processes.size(); ++i)
            m_w.linhaProcesso.insert(line, processes[i], int(i + 1));
    }
    m_w.familia.insert(FamHind, "TRA", "CORTES DO TRASEIRO");
    m_w.familia.insert(FamFore, "DIA", "CORTES DO DIANTEIRO");
    m_w.familia.insert(FamProcessed, "IND", "INDUSTRIALIZADOS");
    m_w.familia.insert(FamOffal, "MIU", "MIÚDOS");
    m_w.familia.insert(FamExport, "EXP", "CORTES PARA EXPORTAÇÃO");
    m_w.grupo.insert(1, "CORTES BOVINOS RESFRIADOS");
    m_w.grupo.insert(2, "CORTES BOVINOS CONGELADOS");
    m_w.grupo.insert(3, "MIÚDOS BOVINOS");
    m_w.grupo.insert(4, "INDUSTRIALIZADOS");
    m_w.grupo.insert(5, "MATÉRIA-PRIMA");
    m_w.parametro.insert(ParamNormal, "PRODUÇÃO NORMAL", 0);
    m_w.parametro.insert(ParamLeftover, "SOBRA DE PRODUÇÃO", 1);
    m_w.parametro.insert(ParamReprocess, "REPROCESSO", nullptr);
    m_w.parametro.insert(ParamReceived, "RECEBIMENTO DE TERCEIROS", 0);
    m_w.procedencia.insert(FromSlaughter, "ABATE PRÓPRIO");
    m_w.procedencia.insert(FromPurchase, "COMPRA DE TERCEIROS");
    m_w.procedencia.insert(FromTransfer, "TRANSFERÊNCIA ENTRE UNIDADES");
    m_w.procedencia.insert(FromStock, "ESTOQUE PRÓPRIO");
    for (int i = 0; i < kDestinations; ++i)
        m_w.destino.insert(i + 1, kDestinationNames[i]);
    for (const auto &code : kDowngradeCodes)
        m_w.motivoDesclassificacao.insert(code[0], code[1]);
    m_w.motivoEstorno.insert(1, "ETIQUETA COM PESO INCORRETO");
    m_w.motivoEstorno.insert(2, "PRODUTO TROCADO NA ETIQUETA");
    m_w.motivoEstorno.insert(3, "CAIXA DANIFICADA");
    m_w.motivoEstorno.insert(4, "ERRO DE APONTAMENTO");
    m_w.setor.insert(1, "CQ", "CONTROLE DE QUALIDADE");
    m_w.setor.insert(2, "SIF", "SERVIÇO DE INSPEÇÃO FEDERAL");
    m_w.setor.insert(3, "EXP", "EXPEDIÇÃO");
    m_w.setor.insert(4, "DES", "DESOSSA");
    m_w.motivoBloqueio.insert(1, "TEMP", "TEMPERATURA FORA DO PADRÃO");
    m_w.motivoBloqueio.insert(2, "MICRO", "AGUARDANDO ANÁLISE MICROBIOLÓGICA");
    m_w.motivoBloqueio.insert(3, "EMB", "EMBALAGEM VIOLADA");
    m_w.motivoBloqueio.insert(4, "PESO", "DIVERGÊNCIA DE PESO");
    m_w.almoxarifado.insert(1, "ALMOXARIFADO CENTRAL");
    m_w.almoxarifado.insert(2, "ESTOQUE DE PRODUTO ACABADO");
    m_w.almoxarifado.insert(3, "EXPEDIÇÃO");
    m_w.almoxarifado.insert(4, "CÂMARAS DE CONGELADOS");
    static const char *const chambers[] = {
        "CÂMARA 01 - RESFRIADOS", "CÂMARA 02 - RESFRIADOS", "CÂMARA 03 - CONGELADOS",
        "CÂMARA 04 - CONGELADOS", "TÚNEL DE CONGELAMENTO 01", "ANTECÂMARA DE EXPEDIÇÃO",
    };
    // Chamber c holds addresses 50c + 1 to 50c + 50. For a = 23, the letter is 'A' + 2 and the
    // position is 23 % 10 + 1, giving "RUA C - POSIÇÃO 04".
    qint64 address = 1;
    for (int c = 0; c < kChambers; ++c) {
        m_w.camara.insert(c + 1, chambers[c]);
        for (int a = 0; a < kAddressesPerChamber; ++a)
            m_w.endereco.insert(address++,
                                QStringLiteral("RUA %1 - POSIÇÃO %2").arg(QChar(u'A' + a / 10)).arg(a % 10 + 1, 2, 10, QLatin1Char('0')),
                                c + 1);
    }
    m_w.categoriaPedido.insert(1, "VENDA MERCADO INTERNO");
    m_w.categoriaPedido.insert(2, "EXPORTAÇÃO DIRETA");
    m_w.categoriaPedido.insert(3, "TRANSFERÊNCIA ENTRE FILIAIS");
    m_w.categoriaPedido.insert(4, "VENDA PARA COMERCIAL EXPORTADORA");
    m_w.categoriaNota.insert(1, "COMPRA PARA INDUSTRIALIZAÇÃO");
    m_w.categoriaNota.insert(2, "TRANSFERÊNCIA RECEBIDA");
    m_w.categoriaNota.insert(3, "DEVOLUÇÃO DE VENDA");
    m_w.categoriaNota.insert(4, "RETORNO DE MERCADORIA");

    for (const DemoProduct &p : m_catalog.products()) {
        // Each product's material code is 70000 + its sequencial, which links produto to material.
        m_w.material.insert(70000 + p.sequencial, p.description);
        m_w.produto.insert(p.sequencial, p.code, p.description, p.group, 70000 + p.sequencial);
    }
    // Parties: producers (people), then suppliers (companies).
    for (int i = 0; i < kProducers; ++i)
        m_w.entidade.insert(i + 1, 1000 + i + 1, DemoCatalog::personName(i),
                            QString::number(100000000 + (i * 7919) % 900000000),
                            DemoCatalog::cpf(123456789LL * (i + 3) % 1000000000));
    // Suppliers are entities kProducers + 1 onward, with fornecedor codes 301 onward; receipt()
    // derives both from a supplier index in the same way.
    for (int i = 0; i < kSuppliers; ++i) {
        const int entity = kProducers + i + 1;
        m_w.entidade.insert(entity, 5000 + i + 1, DemoCatalog::supplierName(i),
                            QString::number(200000000 + i * 31337), DemoCatalog::cnpj(12000000 + i * 104729, 1));
        m_w.fornecedor.insert(300 + i + 1, entity, QStringLiteral("SIF %1").arg(1000 + (i * 877) % 4000));
    }
    // Customers are codes 3001 to 3048, which invoice(), ship() and returnBox() reach as 3001 +
    // index. The CNPJ branch 1 + i / 12 follows the same rounds as customerName's FILIAL suffix.
    for (int i = 0; i < kCustomers; ++i)
        m_w.cliente.insert(3000 + i + 1, DemoCatalog::customerName(i),
                           DemoCatalog::cnpj(30000000 + i * 7057, 1 + i / 12));
    for (int i = 0; i < kFarms; ++i) {
        QString state;
        const QString town = DemoCatalog::farmTown(i, &state);
        m_w.propriedade.insert(i + 1, DemoCatalog::farmName(i), town, state);
    }
}

// The company number followed by an 11-digit zero-padded sequence: company 1 at sequence 1000
// gives "100000001000".
std::string DemoPlant::nextLabel(int company)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%d%011lld", company, m_labelSeq[size_t(company)]++);
    return buffer;
}

// ------------------------------------------------------------------ orders and boxes

Order DemoPlant::newOrder(qint64 id, int company, int line, SqlDate day, bool closed, int family)
{
    Order order;
    order.id = id;
    order.company = company;
    order.line = line;
    order.day = day;
    order.closed = closed;
    const QDateTime dt = day.toQDateTime();
    const QString description = QStringLiteral("%1 - %2 - TURNO %3")
                                    .arg(QString::fromUtf8(kLineNames[line - 1]),
                                         dt.date().toString(QStringLiteral("dd/MM/yyyy")))
                                    .arg(id % 2 + 1);
    std::optional<SqlDate> closing;
    if (closed)
        closing = day.addDays(1).addSeconds(18 * 3600);
    m_w.tabela.insert(id, description, day, closing, company, line,
                      family ? std::optional<qint64>(family) : std::nullopt);
    ++summary.orders;
    return order;
}

// A negative destination lets the item join one of the company's recent sales orders (chance 0.6)
// or open a new one with a drawn destination. A destination of 0 or more always opens a new sales
// order with that destination. New sales orders are dated three days before production. The
// returned reference lives in order.items and holds only until the next addItem on the same order,
// so callers take item references after all items are added.
Item &DemoPlant::addItem(Order &order, int productIdx, int process, bool salesOrder, int destination)
{
    Item item;
    item.id = m_nextItem++;
    item.product = productIdx;
    item.process = process;
    std::optional<qint64> salesOrderId;
    if (salesOrder) {
        auto &known = m_salesOrders[order.company];
        // Items of one day often go to a sales order already open.
        if (!known.empty() && destination < 0 && m_random.chance(0.6)) {
            // Counts back from the newest of the last min(8, size) entries: a draw of 0 picks the
            // last one.
            salesOrderId = known[size_t(known.size() - 1 - size_t(m_random.below(std::min<qint64>(8, qint64(known.size())))))];
        } else {
            salesOrderId = m_nextSalesOrder++;
            if (destination < 0)
                destination = m_random.chance(0.35) ? 0 : int(m_random.range(1, kDestinations));
            m_w.ordemVenda.insert(*salesOrderId, order.company, order.day.addDays(-3),
                                  destination ? std::optional<qint64>(destination) : std::nullopt);
            known.push_back(*salesOrderId);
        }
        // When an existing sales order is joined, destination is still -1 here, so the item
        // records 0.
        item.destination = std::max(destination, 0);
    }
    m_w.item.insert(item.id, order.id, product(productIdx).sequencial, salesOrderId,
                    process ? std::optional<qint64>(process) : std::nullopt);
    order.items.push_back(item);
    return order.items.back();
}

// Process 0 makes a deboning order without a process. The (process, id) pair is what deboningOf
// and anyDeboning search later.
qint64 DemoPlant::addDeboning(Order &order, int process, int provenance, std::optional<qint64> receipt,
                              const QString &certificate)
{
    const qint64 id = m_nextDeboning++;
    m_w.ordemProducao.insert(id, order.id, provenance, process ? std::optional<qint64>(process) : std::nullopt,
                             certificate, receipt);
    order.deboning.emplace_back(process, id);
    return id;
}

// Returns the first deboning order with the process, or the order's first one when none has it;
// the order must have at least one.
qint64 DemoPlant::deboningOf(const Order &order, int process) const
{
    for (const auto &[p, id] : order.deboning)
        if (p == process)
            return id;
    return order.deboning.front().second;
}

// Expiry is the production day plus the product's shelf days, and weight is drawn within the
// product's box range. A new pallet opens when the item has none or already has 40 boxes, so an
// item's 41st box starts its second pallet.
Box DemoPlant::makeBox(const Order &order, Item &item, std::optional<SqlDate> labelled, std::string label)
{
    const DemoProduct &p = product(item.product);
    Box box;
    box.id = m_nextBox++;
    box.item = item.id;
    box.label = std::move(label);
    box.production = order.day;
    box.expiry = order.day.addDays(p.shelfDays);
    box.labelled = labelled;
    box.weight = round3(m_random.real(p.minKg, p.maxKg));
    box.tare = round3(m_random.real(0.45, 1.2));
    box.pieces = int(m_random.range(1, 24));
    if (!item.pallet || item.palletBoxes >= 40) {
        item.pallet = m_nextPallet++;
        item.palletBoxes = 0;
    }
    ++item.palletBoxes;
    box.pallet = item.pallet;
    box.address = 1 + m_random.below(kChambers * kAddressesPerChamber);
    box.product = item.product;
    return box;
}

// Writes the box exactly as it is now and counts it. The row is never updated, so fates and flags
// must be set before this call.
void DemoPlant::writeBox(const Box &box)
{
    m_w.lote.insert(box.id, box.item, box.label, box.production, box.expiry, box.labelled, box.weight, box.tare,
                    box.pieces, box.pallet, box.address, product(box.product).sequencial, box.param,
                    box.receiptItem, box.salesLot, box.requisitionItem, box.returnItem, box.shipped,
                    box.cancelled, box.blocked);
    ++summary.boxes;
}

// ------------------------------------------------------------------ what happens to a box

void DemoPlant::invoice(Box &box, const Order &order, Item &item)
{
    if (!item.invoiced.lot) {
        const int customer = int(m_random.below(kCustomers));
        const SqlDate at = order.day.addDays(int(m_random.range(1, 6))).addSeconds(m_random.range(8 * 3600, 17 * 3600));
        const qint64 pedido = m_nextOrder++;
        m_w.pedido.insert(pedido, order.company, order.day.addDays(-2), at, item.destination ? 2 : 1, 3001 + customer);
        const qint64 orderItem = m_nextOrderItem++;
        m_w.itemPedido.insert(orderItem, pedido, product(item.product).sequencial);
        item.invoiced.lot = m_nextOrderLot++;
        m_w.itemPedidoLote.insert(item.invoiced.lot, orderItem, at.addSeconds(-3600));
        m_w.notaSaida.insert(m_nextInvoice++, m_invoiceNumber++, "1", "NFE", at, pedido, 3001 + customer);
        item.invoiced.customer = customer;
        item.invoiced.at = at;
    }
    box.salesLot = item.invoiced.lot;
    box.shipped = 1;
}

// Like invoice, but the pedido has no invoicing date and no nota_saida is written: the boxes are
// shipped without invoice.
void DemoPlant::ship(Box &box, const Order &order, Item &item)
{
    if (!item.shipped.lot) {
        const int customer = int(m_random.below(kCustomers));
        const SqlDate at = order.day.addDays(int(m_random.range(1, 3))).addSeconds(m_random.range(6 * 3600, 20 * 3600));
        const qint64 pedido = m_nextOrder++;
        m_w.pedido.insert(pedido, order.company, order.day.addDays(-1), nullptr, 1, 3001 + customer);
        const qint64 orderItem = m_nextOrderItem++;
        m_w.itemPedido.insert(orderItem, pedido, product(item.product).sequencial);
        item.shipped.lot = m_nextOrderLot++;
        m_w.itemPedidoLote.insert(item.shipped.lot, orderItem, at);
        item.shipped.customer = customer;
        item.shipped.at = at;
    }
    box.salesLot = item.shipped.lot;
    box.shipped = 1;
}

// One requisition per order, made by its first box at 09:00 two days after production. Each box
// gets its own requisition item, whose user is chosen from the item id.
void DemoPlant::requisition(Box &box, Order &order)
{
    if (!order.requisition) {
        order.requisition = m_nextRequisition++;
        m_w.requisicao.insert(order.requisition, order.company, order.day.addDays(2).addSeconds(9 * 3600));
    }
    const qint64 item = m_nextRequisitionItem++;
    m_w.requisicaoItem.insert(item, order.requisition, DemoCatalog::userName(int(item)));
    box.requisitionItem = item;
}

// The window is the production time in whole 30-day periods; the count's start is rebuilt from
// 1970-01-01 with the same division. Window 1 starts on day 50 at 07:00 and ends at 17:00, in
// warehouse 1 + id % 4.
void DemoPlant::countCancel(Box &box, const Order &order)
{
    // One stock count per company every 30 days, ending 20 days after the window starts.
    const qint64 window = box.production.seconds() / (30 * 86400);
    auto it = m_inventories.find({order.company, window});
    if (it == m_inventories.end()) {
        const qint64 id = m_nextInventory++;
        const SqlDate start = SqlDate::fromDate(1970, 1, 1).addDays(int(window * 30 + 20)).addSeconds(7 * 3600);
        const SqlDate end = start.addSeconds(10 * 3600);
        m_w.inventario.insert(id, order.company, int(1 + id % kWarehouses), start, end);
        it = m_inventories.emplace(std::make_pair(order.company, window), std::make_pair(id, end)).first;
    }
    const qint64 inventory = it->second.first;
    auto pit = m_inventoryProducts.find({inventory, box.product});
    if (pit == m_inventoryProducts.end()) {
        const qint64 id = m_nextInventoryProduct++;
        m_w.inventarioProduto.insert(id, inventory, product(box.product).sequencial);
        pit = m_inventoryProducts.emplace(std::make_pair(inventory, box.product), id).first;
    }
    m_w.inventarioCanceladas.insert(pit->second, box.id);
    box.cancelled = 1;
}

// Needs the item's invoiced chain, because its customer is the one returning the box. Writes a
// nota_entrada of category 3 (DEVOLUÇÃO DE VENDA) with no supplier, a boletim on that note, one
// boletim item, and the item_lote_devolucao the box points to.
void DemoPlant::returnBox(Box &box, const Item &item, SqlDate at)
{
    const qint64 invoice = m_nextEntryInvoice++;
    m_w.notaEntrada.insert(invoice, m_returnInvoiceNumber++, "1", "NFE", at, nullptr, 3001 + item.invoiced.customer, 3);
    const qint64 report = m_nextReport++;
    m_w.boletim.insert(report, at, invoice);
    const qint64 reportItem = m_nextReportItem++;
    m_w.boletimItem.insert(reportItem, report);
    const qint64 returned = m_nextReturnItem++;
    m_w.itemLoteDevolucao.insert(returned, reportItem);
    box.returnItem = returned;
    box.shipped = 0; // back in the plant's stock
}

void DemoPlant::blockNow(Box &box, SqlDate at)
{
    // One row with bloqueado 1 and a random sector and reason; the box stays flagged as blocked.
    m_w.histBloqueio.insert(m_nextBlockRow++, box.id, 1, at, int(1 + m_random.below(4)), int(1 + m_random.below(4)));
    box.blocked = 1;
}

// A block and its release with the same sector and reason. box.blocked is left untouched, so the
// box ends unblocked.
void DemoPlant::blockHistory(const Box &box, SqlDate from, SqlDate to)
{
    const int sector = int(1 + m_random.below(4));
    const int reason = int(1 + m_random.below(4));
    m_w.histBloqueio.insert(m_nextBlockRow++, box.id, 1, from, sector, reason);
    m_w.histBloqueio.insert(m_nextBlockRow++, box.id, 0, to, sector, reason);
}

// Rows five minutes apart, with reasons cycling from firstReason: firstReason 3 and count 2 give
// FRAT, then CIS.
void DemoPlant::downgrades(const Box &box, int count, SqlDate from, int firstReason)
{
    for (int i = 0; i < count; ++i)
        m_w.anomalia.insert(m_nextDowngrade++, box.id, from.addSeconds(i * 300),
                            kDowngradeCodes[(firstReason + i) % kDowngrades][0]);
}

void DemoPlant::reversal(const std::string &label, int product, double weight, SqlDate at, int reason, int user)
{
    // The reversed entry is gone from the box entries; only its record stays.
    const qint64 entry = m_nextBox++;
    // this->product is the catalogue lookup; the parameter named product hides it.
    m_w.estorno.insert(m_nextReversal++, entry, label, this->product(product).sequencial, weight, at,
                       DemoCatalog::userName(user), reason);
}

// ------------------------------------------------------------------ weighings, slaughter, receipts

void DemoPlant::weighCarcass(qint64 deboning, qint64 carcass, int product, SqlDate at)
{
    // A carcass weighing names the carcass and no box, with a weight drawn between 48 and 82 kg.
    m_w.pesagem.insert(m_nextWeighing++, deboning, nullptr, carcass, this->product(product).sequencial, ParamNormal,
                       round3(m_random.real(48.0, 82.0)), at);
    ++summary.weighings;
}

void DemoPlant::weighBox(qint64 deboning, qint64 box, int product, int param, double weight, SqlDate at)
{
    // Box weighings copy the box's own product, parameter and weight, so each weighing matches a
    // written box.
    m_w.pesagem.insert(m_nextWeighing++, deboning, box, nullptr, this->product(product).sequencial, param, weight, at);
    ++summary.weighings;
}

// A cattle purchase from one farm: its cattle receipts with their transit
// guides (each bound to one of the purchase's slaughter lots by index, or
// unbound with -1; a receipt with an empty list has no guide), and the
// slaughter lots with their carcasses.
std::vector<Lot> DemoPlant::purchase(int company, SqlDate slaughterDay, const std::vector<int> &carcasses,
                                     const std::vector<std::vector<int>> &gtaPlan, int firstLotNumber)
{
    // heads totals the carcasses of all lots. The purchase is dated 3 to 10 days before slaughter,
    // from a drawn farm and producer.
    const qint64 order = m_nextCattleOrder++;
    int heads = 0;
    for (int c : carcasses)
        heads += c;
    const int farm = int(m_random.below(kFarms));
    const int producer = int(m_random.below(kProducers));
    m_w.ordemCompra.insert(order, company, slaughterDay.addDays(-int(m_random.range(3, 10))), farm + 1, producer + 1,
                           heads);
    std::vector<Lot> lots;
    for (size_t l = 0; l < carcasses.size(); ++l) {
        Lot lot;
        lot.id = m_nextSlaughterLot++;
        lot.firstCarcass = m_nextCarcass;
        lot.carcasses = carcasses[l];
        // An explicit firstLotNumber numbers the lots consecutively from it; 0 takes the company's
        // next counter value instead.
        const qint64 number = firstLotNumber ? firstLotNumber + qint64(l) : ++m_lotNumber[size_t(company)];
        m_w.loteAbate.insert(lot.id, number, order, slaughterDay);
        // A slaughter date is a day, like a production date; the order of
        // the carcasses is their sequence number.
        for (int c = 0; c < lot.carcasses; ++c)
            m_w.registroAbate.insert(m_nextCarcass++, lot.id, slaughterDay, c + 1, round3(m_random.real(230.0, 330.0)));
        summary.carcasses += lot.carcasses;
        lots.push_back(lot);
    }
    static const char *const states[] = {"MS", "MT", "GO", "TO", "PA", "SP", "MG", "RO"};
    for (const std::vector<int> &guides : gtaPlan) {
        const qint64 receipt = m_nextCattleReceipt++;
        m_w.recebimentoGado.insert(receipt, order, slaughterDay.addDays(-1).addSeconds(16 * 3600));
        for (int lotIndex : guides) {
            std::optional<qint64> invoice;
            // With chance 0.85 a guide comes with a producer invoice.
            if (m_random.chance(0.85)) {
                invoice = m_nextProducerInvoice++;
                m_w.nfProdutor.insert(*invoice, m_random.range(1000, 999999), slaughterDay.addDays(-2));
            }
            const qint64 gta = m_nextGta++;
            const QString number = QStringLiteral("%1-%2")
                                       .arg(QString::fromLatin1(states[m_random.below(std::size(states))]))
                                       .arg(m_random.range(100000, 999999));
            // lotIndex indexes this purchase's lots; -1 leaves the guide unbound.
            m_w.gta.insert(gta, receipt,
                           lotIndex >= 0 ? std::optional<qint64>(lots[size_t(lotIndex)].id) : std::nullopt, number,
                           invoice, int(m_random.range(10, 40)));
        }
    }
    return lots;
}

// Carcasses come from the (company, line) queue of lots, in order. Exhausted lots are dropped
// first. An empty queue buys one or two new lots slaughtered the day before, whose guides bind to
// a random new lot or stay unbound. Returns the next unused carcass of the front lot.
qint64 DemoPlant::takeCarcass(int company, int line, SqlDate day)
{
    std::deque<Lot> &lots = m_lots[{company, line}];
    while (!lots.empty() && lots.front().used >= lots.front().carcasses)
        lots.pop_front();
    if (lots.empty()) {
        std::vector<int> sizes(size_t(m_random.range(1, 2)));
        for (int &s : sizes)
            s = int(m_random.range(30, 80));
        std::vector<std::vector<int>> plan(size_t(m_random.range(1, 2)));
        for (std::vector<int> &guides : plan) {
            if (m_random.chance(0.1))
                continue; // a receipt without a transit guide
            guides.resize(size_t(m_random.range(1, 3)));
            for (int &g : guides)
                g = m_random.chance(0.7) ? int(m_random.below(qint64(sizes.size()))) : -1;
        }
        for (const Lot &lot : purchase(company, day.addDays(-1), sizes, plan))
            lots.push_back(lot);
    }
    Lot &lot = lots.front();
    return lot.firstCarcass + lot.used++;
}

// Writes the recepcao_produto and a nota_entrada with the same invoice number. supplier is an
// index from 0: the entity is kProducers + supplier + 1 and the fornecedor code is 301 + supplier,
// as in reference(). The category is 2 for a transfer and 1 otherwise.
Receipt DemoPlant::receipt(int company, SqlDate at, int supplier, bool transfer)
{
    Receipt r;
    r.id = m_nextReceipt++;
    r.company = company;
    r.at = at;
    const qint64 invoiceNumber = m_random.range(10000, 999999);
    const QDate date = at.toQDateTime().date();
    std::optional<QString> certificate;
    if (m_random.chance(0.8))
        certificate = QStringLiteral("CSI-%1-%2").arg(date.year()).arg(m_random.range(1, 99999), 5, 10, QLatin1Char('0'));
    m_w.recepcao.insert(r.id, company, at, kProducers + supplier + 1, invoiceNumber, "1", date.year(),
                        m_purchaseOrderNumber++, certificate);
    m_w.notaEntrada.insert(m_nextEntryInvoice++, invoiceNumber, "1", "NFE", at, 300 + supplier + 1, nullptr,
                           transfer ? 2 : 1);
    return r;
}

qint64 DemoPlant::receiptItem(const Receipt &receipt, int product, double weight)
{
    const qint64 id = m_nextReceiptItem++;
    // The declared weight is independent of the weights of the boxes received against the item.
    m_w.itemRecepcao.insert(id, receipt.id, this->product(product).sequencial, round3(weight));
    return id;
}

// A received box has no order item. It was produced between 2 and 10 days before the receipt day,
// expires after at least 30 days, and is labelled an hour after arrival.
Box DemoPlant::receivedBox(const Receipt &receipt, qint64 item, int product, std::string label)
{
    const DemoProduct &p = this->product(product);
    Box box;
    box.id = m_nextBox++;
    box.label = std::move(label);
    box.production = receipt.at.dayStart().addDays(-int(m_random.range(2, 10)));
    box.expiry = box.production.addDays(std::max(p.shelfDays, 30));
    box.labelled = receipt.at.addSeconds(3600);
    box.weight = round3(m_random.real(18.0, 30.0));
    box.tare = round3(m_random.real(0.6, 1.1));
    box.pieces = int(m_random.range(1, 12));
    box.address = 1 + m_random.below(kChambers * kAddressesPerChamber);
    box.product = product;
    box.param = ParamReceived;
    box.receiptItem = item;
    return box;
}

// ------------------------------------------------------------------ the showcase

void DemoPlant::showcase()
{
    using namespace showcase;
    const SqlDate d12 = SqlDate::fromDate(kYear, kMonth, 12);
    const SqlDate d13 = SqlDate::fromDate(kYear, kMonth, kForeOrderDay);
    const SqlDate d14 = SqlDate::fromDate(kYear, kMonth, kOriginOrderDay);
    const SqlDate d15 = SqlDate::fromDate(kYear, kMonth, kOrderDay);
    // A time on a given day: at(d14, 9, 40) is 09:40 on d14.
    const auto at = [](SqlDate day, int h, int m) { return day.addSeconds(h * 3600 + m * 60); };

    // Slaughter. Lot 1301: a cattle receipt with a guide bound to the lot and
    // an unbound one, and a second receipt without any guide. Lot 1302: one
    // receipt, one bound guide.
    const std::vector<Lot> lotA = purchase(kCompany, d13, {8}, {{0, -1}, {}}, 1301);
    // carcassA and carcassB are cursors into these lots. Lot 1301's eight carcasses go six to 1002
    // and two to 1001; lot 1302's six go five to 1003 and one to 1001.
    const std::vector<Lot> lotB = purchase(kCompany, d12, {6}, {{0}}, 1302);
    qint64 carcassA = lotA[0].firstCarcass;
    qint64 carcassB = lotB[0].firstCarcass;

    // Supplier receipts: boxes received to be weighed (r1 for 1001, r3 for
    // 1002) and a receipt processed directly by a deboning order (r2).
    const Receipt r1 = receipt(kCompany, at(d12, 10, 30), 0, false);
    const Receipt r2 = receipt(kCompany, at(d14, 9, 0), 1, true);
    const Receipt r3 = receipt(kCompany, at(d13, 8, 15), 2, false);
    std::vector<Box> r1Boxes, r3Boxes;
    {
        const int tip = productIndex("PONTA DE AGULHA BOVINA");
        const int chuck = productIndex("ACÉM - CONGELADO CX 25KG");
        const qint64 i1 = receiptItem(r1, tip, 6 * 24.0);
        const qint64 i2 = receiptItem(r1, chuck, 4 * 25.0);
        // Boxes 0 to 5 belong to the tip item and 6 to 9 to the chuck item; the first two carry
        // fixed labels.
        for (int b = 0; b < 10; ++b) {
            std::string label = b == 0 ? kReceivedWeighedLabel : b == 1 ? kReceivedLabel : nextLabel(kCompany);
            Box box = receivedBox(r1, b < 6 ? i1 : i2, b < 6 ? tip : chuck, label);
            writeBox(box);
            r1Boxes.push_back(box);
        }
        // r2 gets items but no boxes, because 1001's grinding deboning order takes the receipt
        // directly.
        receiptItem(r2, productIndex("APARAS BOVINAS 80/20"), 850.5);
        receiptItem(r2, productIndex("RETALHO BOVINO"), 420.0);
        const int hind = productIndex("QUARTO TRASEIRO BOVINO");
        const qint64 i3 = receiptItem(r3, hind, 4 * 26.0);
        for (int b = 0; b < 4; ++b) {
            Box box = receivedBox(r3, i3, hind, nextLabel(kCompany));
            writeBox(box);
            r3Boxes.push_back(box);
        }
    }

    // 1003: forequarter deboning, 40 boxes; some go on to 1002 and 1001.
    Order fore = newOrder(kForeOrder, kCompany, LineFore, d13, true, FamFore);
    // The loop below takes items by b % 4, so this order decides which boxes each item gets.
    addItem(fore, productIndex("ACÉM - RESFRIADO A VÁCUO"), ProcDeboning, false, 0);
    addItem(fore, productIndex("PALETA - CONGELADO CX 25KG"), ProcTrimming, false, 0);
    addItem(fore, productIndex("CUPIM - RESFRIADO A VÁCUO"), ProcPrimaryPack, false, 0);
    addItem(fore, productIndex("COSTELA - CONGELADO CX 25KG"), ProcFreezing, true, 2);
    addDeboning(fore, ProcDeboning, FromSlaughter, std::nullopt, QStringLiteral("GR-2024/00298"));
    addDeboning(fore, ProcTrimming, FromSlaughter, std::nullopt, QString());
    addDeboning(fore, ProcPrimaryPack, FromSlaughter, std::nullopt, QStringLiteral("GR-2024/00299"));
    addDeboning(fore, ProcFreezing, FromSlaughter, std::nullopt, QString());
    // Boxes 5 to 11, seven in all: 0 to 2 are weighed by 1002's trimming, 3 to 5 by 1001's
    // seasoning, and 6 by 1001's order without a process.
    std::vector<Box> foreToOthers;
    for (int b = 0; b < 40; ++b) {
        Item &item = fore.items[size_t(b % 4)];
        std::string label = b == 3 ? kRequisitionLabel : b == 4 ? kCountCancelledLabel : nextLabel(kCompany);
        Box box = makeBox(fore, item, at(d13, 7, b * 9), label);
        if (b == 3)
            requisition(box, fore);
        else if (b == 4)
            countCancel(box, fore);
        else if (b >= 5 && b < 12)
            foreToOthers.push_back(box); // stays in stock until weighed below
        else
            invoice(box, fore, item);
        writeBox(box);
    }
    // Five carcasses, two sides each, spread over the four deboning orders by (c + side) % 4.
    for (int c = 0; c < 5; ++c)
        for (int side = 0; side < 2; ++side)
            weighCarcass(fore.deboning[size_t((c + side) % 4)].second, carcassB + c,
                         productIndex("QUARTO DIANTEIRO BOVINO"), at(d13, 6, c * 6 + side * 3));
    carcassB += 5;

    // 1002: hindquarter deboning, 60 boxes, with the rich label, a box
    // consumed by 1001 and leftovers.
    Order hind = newOrder(kOriginOrder, kCompany, LineHind, d14, true, FamHind);
    // Six items taken by b % 6; the last one, RETALHO BOVINO, gets the leftover boxes 5, 11, …,
    // 59.
    addItem(hind, productIndex(kProductDescription), ProcDeboning, true, 1);
    addItem(hind, productIndex("ALCATRA - RESFRIADO A VÁCUO"), ProcTrimming, true, 0);
    addItem(hind, productIndex("CONTRAFILÉ - CONGELADO A VÁCUO"), ProcPrimaryPack, false, 0);
    addItem(hind, productIndex("MAMINHA - RESFRIADO A VÁCUO"), ProcPrimaryPack, true, 4);
    addItem(hind, productIndex("FRALDINHA - RESFRIADO CX 20KG"), 0, false, 0);
    addItem(hind, productIndex("RETALHO BOVINO"), ProcTrimming, false, 0);
    addDeboning(hind, ProcDeboning, FromSlaughter, std::nullopt, QStringLiteral("GR-2024/00301"));
    addDeboning(hind, ProcTrimming, FromSlaughter, std::nullopt, QStringLiteral("GR-2024/00302"));
    addDeboning(hind, ProcPrimaryPack, FromPurchase, std::nullopt, QString());
    addDeboning(hind, 0, FromStock, std::nullopt, QString());
    std::vector<Box> hindToOthers, leftovers;
    for (int b = 0; b < 60; ++b) {
        const size_t itemIndex = size_t(b % 6);
        Item &item = hind.items[itemIndex];
        const SqlDate labelled = at(d14, 7, 0).addSeconds(b * 420);
        if (b == 0) {
            // The rich label: an earlier print reversed, a first entry
            // replaced by a reprint, then blocked, unblocked, invoiced,
            // returned and downgraded eight times.
            const SqlDate printed = at(d14, 9, 12);
            // Three rows carry kRichLabel: the reversal record, the cancelled first entry and the
            // live box. Both makeBox calls count toward the item's pallet.
            reversal(kRichLabel, item.product, 24.05, at(d14, 9, 5), 1, 0);
            Box first = makeBox(hind, item, printed, kRichLabel);
            first.weight = 24.12;
            first.cancelled = 1;
            writeBox(first);
            Box box = makeBox(hind, item, at(d14, 9, 40), kRichLabel);
            box.weight = 24.36;
            blockHistory(box, at(d14, 15, 0), at(d15, 8, 30));
            invoice(box, hind, item);
            returnBox(box, item, at(SqlDate::fromDate(kYear, kMonth, 22), 10, 0));
            downgrades(box, 8, at(d14, 10, 0), 0);
            writeBox(box);
            continue;
        }
        std::string label = b == 1 ? kConsumedLabel : nextLabel(kCompany);
        Box box = makeBox(hind, item, labelled, label);
        // The order of these tests settles overlaps: box 59 is both item 5 and b % 10 == 9, and
        // becomes a leftover. Boxes 1, 7 and 13 are all item 1 and go to other orders.
        if (itemIndex == 5) {
            box.param = ParamLeftover;
            leftovers.push_back(box);
        } else if (b == 1 || b == 7 || b == 13) {
            hindToOthers.push_back(box);
        } else if (b % 10 == 9) {
            // stock
        } else {
            invoice(box, hind, item);
        }
        // Box 20 is downgraded twice, starting at the fourth reason (FRAT, CIS).
        if (b == 20)
            downgrades(box, 2, labelled.addSeconds(600), 3);
        writeBox(box);
    }
    // Six carcasses of lot 1301, spread over the first three deboning orders.
    for (int c = 0; c < 6; ++c)
        for (int side = 0; side < 2; ++side)
            weighCarcass(hind.deboning[size_t((c + side) % 3)].second, carcassA + c,
                         productIndex("QUARTO TRASEIRO BOVINO"), at(d14, 6, c * 6 + side * 3));
    carcassA += 6;
    for (const Box &box : r3Boxes)
        weighBox(deboningOf(hind, ProcTrimming), box.id, box.product, box.param, box.weight, at(d14, 6, 50));
    for (int i = 0; i < 3; ++i) {
        const Box &box = foreToOthers[size_t(i)];
        weighBox(deboningOf(hind, ProcTrimming), box.id, box.product, box.param, box.weight, at(d14, 7, 5 + i));
    }
    // The last leftover, box 59, goes back into 1002's deboning order without a process; 1001's
    // salting below takes only the leftovers before it.
    weighBox(deboningOf(hind, 0), leftovers.back().id, leftovers.back().product, ParamLeftover,
             leftovers.back().weight, at(d14, 16, 0));

    // 1001: the processing order with several processes and origin orders.
    Order processing = newOrder(kOrder, kCompany, LineProcessing, d15, true, FamProcessed);
    addItem(processing, productIndex("HAMBÚRGUER BOVINO - CONGELADO CX 10KG"), ProcPortioning, true, 2);
    addItem(processing, productIndex("CARNE TEMPERADA P/ CHURRASCO - RESFRIADO CX 12KG"), ProcSeasoning, true, 0);
    addItem(processing, productIndex("CARNE MOÍDA - RESFRIADO BANDEJA 500G"), ProcGrinding, false, 0);
    addItem(processing, productIndex("KAFTA BOVINA - CONGELADO IQF"), ProcGrinding, true, 1);
    addItem(processing, productIndex("CHARQUE - RESFRIADO CX 12KG"), ProcSalting, false, 0);
    addItem(processing, productIndex("ESPETINHO DE ALCATRA - CONGELADO CX 10KG"), 0, false, 0);
    addDeboning(processing, ProcPortioning, FromSlaughter, std::nullopt, QStringLiteral("GR-2024/00315"));
    addDeboning(processing, ProcSeasoning, FromStock, std::nullopt, QString());
    // The grinding deboning order processes receipt r2 directly.
    addDeboning(processing, ProcGrinding, FromPurchase, r2.id, QStringLiteral("GR-2024/00316"));
    addDeboning(processing, ProcSalting, FromStock, std::nullopt, QString());
    addDeboning(processing, 0, FromTransfer, std::nullopt, QString());
    std::vector<Box> ownToSelf;
    // Boxes 0 to 5 carry the fixed labels, one state each. Of the rest, 8 and 14 are ground by
    // 1001 itself, and 25, 30 and 35 wait for the recall orders. The other multiples of 5 (10, 15,
    // 20, 40, 45) stay in stock, and all others are invoiced.
    for (int b = 0; b < 50; ++b) {
        Item &item = processing.items[size_t(b % 6)];
        const SqlDate labelled = at(d15, 7, 30).addSeconds(b * 600);
        const char *special = nullptr;
        switch (b) {
        case 0: special = kStockLabel; break;
        case 1: special = kBlockedLabel; break;
        case 2: special = kShippedLabel; break;
        case 3: special = kNoStatusLabel; break;
        case 4: special = kUndatedLabel; break;
        case 5: special = kInvoicedLabel; break;
        default: break;
        }
        Box box = makeBox(processing, item, b == 4 ? std::nullopt : std::optional<SqlDate>(labelled),
                          special ? std::string(special) : nextLabel(kCompany));
        switch (b) {
        case 0: case 4: break;
        case 1: blockNow(box, at(d15, 16, 0)); break;
        case 2: ship(box, processing, item); break;
        // The shipped flag is set with no sales record behind it.
        case 3: box.shipped = 1; break;
        case 5: invoice(box, processing, item); break;
        default:
            if (b == 8 || b == 14)
                ownToSelf.push_back(box);
            else if (b % 5 != 0)
                invoice(box, processing, item);
            else if (b == 25 || b == 30 || b == 35)
                m_recallFeed.push_back(box); // in stock until the recall orders weigh it
        }
        writeBox(box);
    }
    reversal(kReversedLabel, processing.items[1].product, 11.4, at(d15, 11, 0), 3, 2);
    // Carcasses from both lots for portioning.
    for (int c = 0; c < 2; ++c)
        weighCarcass(deboningOf(processing, ProcPortioning), carcassA + c, productIndex("MEIA CARCAÇA BOVINA"),
                     at(d15, 6, c * 5));
    // carcassB is now lot 1302's sixth and last carcass; 1003 took the other five.
    weighCarcass(deboningOf(processing, ProcPortioning), carcassB, productIndex("MEIA CARCAÇA BOVINA"), at(d15, 6, 20));
    // Seasoning: boxes of 1002 and 1003 and boxes received from a supplier.
    const qint64 seasoning = deboningOf(processing, ProcSeasoning);
    for (size_t i = 0; i < hindToOthers.size(); ++i)
        weighBox(seasoning, hindToOthers[i].id, hindToOthers[i].product, ParamNormal, hindToOthers[i].weight,
                 at(d15, 7, 30 + int(i)));
    for (size_t i = 3; i < 6; ++i)
        weighBox(seasoning, foreToOthers[i].id, foreToOthers[i].product, ParamNormal, foreToOthers[i].weight,
                 at(d15, 7, 40 + int(i)));
    // Box 0 of r1 is weighed; boxes 1 (kReceivedLabel) and 9 stay unweighed.
    for (size_t i = 0; i < r1Boxes.size(); ++i) {
        if (i == 1 || i == 9)
            continue; // never weighed
        weighBox(seasoning, r1Boxes[i].id, r1Boxes[i].product, r1Boxes[i].param, r1Boxes[i].weight,
                 at(d15, 8, int(i)));
    }
    // Grinding: boxes of 1001 itself (and the receipt r2, processed directly).
    for (const Box &box : ownToSelf)
        weighBox(deboningOf(processing, ProcGrinding), box.id, box.product, ParamNormal, box.weight, at(d15, 15, 0));
    // Salting: leftovers of 1002.
    for (size_t i = 0; i + 1 < leftovers.size() && i < 4; ++i)
        weighBox(deboningOf(processing, ProcSalting), leftovers[i].id, leftovers[i].product, ParamLeftover,
                 leftovers[i].weight, at(d15, 9, int(i)));
    // No process: one more box of 1003.
    weighBox(deboningOf(processing, 0), foreToOthers[6].id, foreToOthers[6].product, ParamNormal,
             foreToOthers[6].weight, at(d15, 10, 0));

    // 1004: a small order of company 2 on the same day.
    Order other = newOrder(kOtherCompanyOrder, kOtherCompany, LineHind, d15, true, FamExport);
    addItem(other, productIndex("PICANHA - EXPORTAÇÃO CONGELADO"), ProcDeboning, true, 1);
    addItem(other, productIndex("CONTRAFILÉ - EXPORTAÇÃO CONGELADO"), ProcDeboning, true, 1);
    addItem(other, productIndex("FILÉ MIGNON - HALAL CONGELADO"), ProcFreezing, true, 5);
    addDeboning(other, ProcDeboning, FromSlaughter, std::nullopt, QStringLiteral("GR-2024/01102"));
    addDeboning(other, ProcFreezing, FromSlaughter, std::nullopt, QString());
    m_labelSeq[kOtherCompany] = 1; // the company's first label is the well-known one
    for (int b = 0; b < 12; ++b) {
        Item &item = other.items[size_t(b % 3)];
        Box box = makeBox(other, item, at(d15, 8, b * 4), nextLabel(kOtherCompany));
        // After the first box the sequence resumes at 1000, like every other company's.
        if (b == 0)
            m_labelSeq[kOtherCompany] = 1000;
        else
            invoice(box, other, item);
        writeBox(box);
    }
    // Four carcasses drawn through takeCarcass, which buys lots for the company as needed, split
    // over the two deboning orders.
    for (int c = 0; c < 4; ++c)
        weighCarcass(other.deboning[size_t(c % 2)].second, takeCarcass(kOtherCompany, LineHind, d15),
                     productIndex("QUARTO TRASEIRO BOVINO"), at(d15, 6, c * 4));
}

// ------------------------------------------------------------------ the recall showcase

// Later orders that carry lots 1301 and 1302 further (1302 -> 1001 -> 1005
// -> 1006 -> 1007; 1005 and 1006 weigh each other's boxes, a loop), with boxes
// invoiced to several customers, shipped, returned, blocked, requisitioned,
// cancelled by a stock count and in stock. Written after the bulk so that
// the keys of everything before stay as they were; the rows are the same
// for every seed and size (only their generated keys and labels differ).
void DemoPlant::recallShowcase()
{
    using namespace showcase;
    // Reseeded with kRecallSeed, so these draws do not depend on how much the showcase and the
    // bulk consumed.
    m_random = DemoRandom(kRecallSeed);
    const SqlDate d16 = SqlDate::fromDate(kYear, kMonth, kRecallOrderDay);
    const SqlDate d17 = SqlDate::fromDate(kYear, kMonth, kRecallLastOrderDay);
    const auto at = [](SqlDate day, int h, int m) { return day.addSeconds(h * 3600 + m * 60); };

    Order first = newOrder(kRecallOrder, kCompany, LineProcessing, d16, true, FamProcessed);
    addItem(first, productIndex("HAMBÚRGUER BOVINO - CONGELADO CX 10KG"), ProcPortioning, true, 2);
    addItem(first, productIndex("KAFTA BOVINA - CONGELADO IQF"), ProcGrinding, true, 1);
    addItem(first, productIndex("CARNE MOÍDA - RESFRIADO BANDEJA 500G"), 0, true, 0);
    addDeboning(first, ProcPortioning, FromStock, std::nullopt, QString());
    addDeboning(first, ProcGrinding, FromStock, std::nullopt, QString());
    std::vector<Box> toLast;
    // Box roles by b: 6 shipped, 7 invoiced then returned, 8 blocked, 12 requisitioned, 13
    // count-cancelled, 14 to 17 ground by the last order, 9 to 11 in stock, and the rest (0 to 5,
    // 18 to 23) invoiced.
    for (int b = 0; b < 24; ++b) {
        Item &item = first.items[size_t(b % 3)];
        Box box = makeBox(first, item, at(d16, 8, b * 10), nextLabel(kCompany));
        if (b == 6)
            ship(box, first, item);
        else if (b == 7) {
            invoice(box, first, item);
            returnBox(box, item, at(SqlDate::fromDate(kYear, kMonth, 25), 9, 0));
        } else if (b == 8)
            blockNow(box, at(d16, 17, 0));
        else if (b == 12)
            requisition(box, first);
        else if (b == 13)
            countCancel(box, first);
        else if (b >= 14 && b < 18)
            toLast.push_back(box);
        else if (b < 9 || b >= 12)
            invoice(box, first, item); // 9 to 11 stay in stock
        writeBox(box);
    }
    // Boxes 25, 30 and 35 of 1001 go into this order's portioning, which links 1001 to it.
    for (size_t i = 0; i < m_recallFeed.size(); ++i)
        weighBox(deboningOf(first, ProcPortioning), m_recallFeed[i].id, m_recallFeed[i].product, ParamNormal,
                 m_recallFeed[i].weight, at(d16, 6, int(i)));

    Order last = newOrder(kRecallLastOrder, kCompany, LineProcessing, d17, true, FamProcessed);
    addItem(last, productIndex("KAFTA BOVINA - CONGELADO IQF"), ProcGrinding, true, 3);
    addItem(last, productIndex("HAMBÚRGUER BOVINO - CONGELADO CX 10KG"), 0, true, 0);
    addDeboning(last, ProcGrinding, FromStock, std::nullopt, QString());
    std::vector<Box> backToFirst, toFourth;
    // Box roles by b: 2 and 3 shipped, 4 invoiced then returned, 7 and 8 reworked by the first
    // recall order, 9 and 10 ground by the fourth, 5 and 6 in stock, and the rest invoiced.
    for (int b = 0; b < 20; ++b) {
        Item &item = last.items[size_t(b % 2)];
        Box box = makeBox(last, item, at(d17, 9, b * 10), nextLabel(kCompany));
        if (b == 2 || b == 3)
            ship(box, last, item);
        else if (b == 4) {
            invoice(box, last, item);
            returnBox(box, item, at(SqlDate::fromDate(kYear, kMonth, 26), 14, 0));
        } else if (b == 7 || b == 8) {
            backToFirst.push_back(box);
        } else if (b == 9 || b == 10) {
            toFourth.push_back(box);
        } else if (b != 5 && b != 6) {
            invoice(box, last, item); // 5 and 6 stay in stock
        }
        writeBox(box);
    }
    // Boxes 14 to 17 of the first recall order are ground here, one minute apart.
    for (size_t i = 0; i < toLast.size(); ++i)
        weighBox(deboningOf(last, ProcGrinding), toLast[i].id, toLast[i].product, ParamNormal, toLast[i].weight,
                 at(d17, 7, int(i)));
    // Reworked into the first order the same evening: the loop.
    for (size_t i = 0; i < backToFirst.size(); ++i)
        weighBox(deboningOf(first, ProcGrinding), backToFirst[i].id, backToFirst[i].product, ParamNormal,
                 backToFirst[i].weight, at(d17, 18, int(i)));

    // A fourth level: 1007 weighs two boxes of 1006.
    const SqlDate d18 = d17.addDays(1);
    Order fourth = newOrder(kRecallFourthOrder, kCompany, LineProcessing, d18, true, FamProcessed);
    addItem(fourth, productIndex("CARNE MOÍDA - RESFRIADO BANDEJA 500G"), ProcGrinding, true, 0);
    addDeboning(fourth, ProcGrinding, FromStock, std::nullopt, QString());
    // Boxes 0 to 4 are invoiced and box 5 is shipped.
    for (int b = 0; b < 8; ++b) {
        Item &item = fourth.items.front();
        Box box = makeBox(fourth, item, at(d18, 10, b * 10), nextLabel(kCompany));
        if (b < 5)
            invoice(box, fourth, item);
        else if (b == 5)
            ship(box, fourth, item);
        writeBox(box); // 6 and 7 stay in stock
    }
    // Boxes 9 and 10 of the last order are ground here the next morning.
    for (size_t i = 0; i < toFourth.size(); ++i)
        weighBox(deboningOf(fourth, ProcGrinding), toFourth[i].id, toFourth[i].product, ParamNormal,
                 toFourth[i].weight, at(d18, 7, int(i)));
}

// ------------------------------------------------------------------ the bulk

void DemoPlant::pickFate(Box &box, Order &order, Item &item, std::vector<PoolBox> &selfConsumed)
{
    // Draws from one r decide whether a box is held back, so the thresholds overlap. On deboning
    // lines, r < 0.03 becomes a leftover in the pool and r up to 0.09 goes to the pool as it is.
    // On other lines, r < 0.02 is ground back into the same order.
    const bool deboning = order.line == LineHind || order.line == LineFore;
    const double r = m_random.real(0.0, 1.0);
    if (deboning && r < 0.03) {
        box.param = ParamLeftover;
        m_pool[size_t(order.company)].push_back({box.id, box.product, box.param, box.weight});
        return;
    }
    // On deboning lines r < 0.01 has already returned as a leftover, so only processing and offal
    // boxes are marked reprocess, and all of them go to selfConsumed.
    if (r < 0.01)
        box.param = ParamReprocess;
    if (deboning && r < 0.09) {
        m_pool[size_t(order.company)].push_back({box.id, box.product, box.param, box.weight});
        return;
    }
    if (!deboning && r < 0.02) {
        selfConsumed.push_back({box.id, box.product, box.param, box.weight});
        return;
    }
    const double f = m_random.real(0.0, 1.0);
    const SqlDate labelled = box.labelled ? *box.labelled : box.production;
    // An open order's box is blocked (f < 0.02), shipped (f < 0.2) or left in stock; it is never
    // invoiced.
    if (!order.closed) {
        if (f < 0.02)
            blockNow(box, labelled.addSeconds(3 * 3600));
        else if (f < 0.2)
            ship(box, order, item);
        return;
    }
    // For closed orders the bands of f run from narrow to wide: block, requisition, count-cancel,
    // stock (up to 0.04), ship (up to 0.065), hand-shipped, and invoicing for everything from
    // 0.0655 up.
    if (f < 0.004)
        blockNow(box, labelled.addSeconds(m_random.range(3600, 30 * 3600)));
    else if (f < 0.007)
        requisition(box, order);
    else if (f < 0.009)
        countCancel(box, order);
    else if (f < 0.04)
        ; // in stock
    else if (f < 0.065)
        ship(box, order, item);
    else if (f < 0.0655)
        box.shipped = 1; // shipped by hand, no sales record: matches no status
    else {
        invoice(box, order, item);
        // A rare invoiced box comes back 3 to 25 days after its item's invoicing.
        if (m_random.chance(0.005))
            returnBox(box, item, item.invoiced.at.addDays(int(m_random.range(3, 25))));
    }
    // A past block and release is added only to boxes not blocked now, from two hours after
    // labelling.
    if (!box.blocked && m_random.chance(0.01))
        blockHistory(box, labelled.addSeconds(2 * 3600), labelled.addSeconds(m_random.range(20, 60) * 3600));
}

void DemoPlant::bulkOrder(qint64 id, int company, int line, SqlDate day, bool closed, qint64 boxes)
{
    // The family follows the line. Deboning orders are sometimes export (chance 0.2), and any
    // order may have no family at all (chance 0.02).
    int family = line == LineHind ? FamHind : line == LineFore ? FamFore : line == LineProcessing ? FamProcessed : FamOffal;
    if ((line == LineHind || line == LineFore) && m_random.chance(0.2))
        family = FamExport;
    if (m_random.chance(0.02))
        family = 0;
    Order order = newOrder(id, company, line, day, closed, family);

    const std::vector<int> &catalogue = m_catalog.productsOfLine(line);
    const std::vector<int> &processes = kLineProcesses[line];
    // An order never has more items than boxes, e.g. a 2-box order gets 2 items.
    const int items = int(std::min<qint64>(boxes, m_random.range(4, 10)));
    for (int i = 0; i < items; ++i) {
        const int process = m_random.chance(0.1) ? 0 : processes[size_t(m_random.below(qint64(processes.size())))];
        // Items join a sales order with chance 0.55; -1 lets addItem reuse one or draw its
        // destination.
        addItem(order, catalogue[size_t(m_random.below(qint64(catalogue.size())))], process, m_random.chance(0.55), -1);
    }
    // A deboning order for each process of the items; processing lines
    // sometimes process a supplier receipt directly.
    const bool deboningLine = line == LineHind || line == LineFore;
    std::optional<qint64> directReceipt;
    // Processing and offal orders sometimes take a supplier receipt directly. Its items are raw
    // materials at catalogue positions 3 to 5, and only the first deboning order is linked to it,
    // since directReceipt is reset after use.
    if (!deboningLine && m_random.chance(0.15)) {
        const Receipt r = receipt(company, day.addSeconds(-m_random.range(10, 60) * 3600),
                                  int(m_random.below(kSuppliers)), m_random.chance(0.3));
        for (int i = int(m_random.range(1, 3)); i > 0; --i)
            receiptItem(r, int(m_random.range(3, 5)), m_random.real(300.0, 2500.0));
        directReceipt = r.id;
    }
    // One deboning order per distinct item process, in first-seen order; process 0 counts as a
    // process here.
    std::vector<int> used;
    for (const Item &item : order.items)
        if (std::find(used.begin(), used.end(), item.process) == used.end())
            used.push_back(item.process);
    for (int process : used) {
        // Deboning lines take carcasses from slaughter; other lines draw among purchase, transfer
        // and stock.
        const int provenance = deboningLine ? FromSlaughter : int(m_random.range(FromPurchase, FromStock));
        QString certificate;
        if (m_random.chance(0.8))
            certificate = QStringLiteral("GR-%1/%2").arg(day.toQDateTime().date().year()).arg(m_nextDeboning, 5, 10, QLatin1Char('0'));
        addDeboning(order, process, provenance, directReceipt, certificate);
        directReceipt.reset();
    }

    std::vector<PoolBox> selfConsumed;
    const qint64 shift = 14 * 3600;
    for (qint64 b = 0; b < boxes; ++b) {
        Item &item = order.items[size_t(m_random.below(qint64(order.items.size())))];
        // Labels are spread over 14 hours from 06:00: with 7 boxes, box 3 is labelled at 06:00 + 3
        // × 14h / 7 = 12:00.
        const SqlDate labelled = day.addSeconds(6 * 3600 + b * shift / boxes);
        Box box = makeBox(order, item, labelled, nextLabel(company));
        // The cancelled copy is taken before pickFate, so it keeps the box's label, item and
        // weight but gets its own id and a time 15 minutes earlier.
        if (m_random.chance(0.0005)) {
            // Printed twice: the first entry was replaced by a reprint.
            Box first = box;
            first.id = m_nextBox++;
            first.labelled = labelled.addSeconds(-900);
            first.cancelled = 1;
            writeBox(first);
        }
        // A reversed entry with its own fresh label, which uses up a number of the company's label
        // sequence.
        if (m_random.chance(0.001))
            reversal(nextLabel(company), item.product, box.weight, labelled.addSeconds(600), int(m_random.range(1, 4)),
                     int(m_random.below(7)));
        pickFate(box, order, item, selfConsumed);
        // Rarely 1 to 3 downgrades, and far more rarely 7 to 9, from half an hour after labelling.
        if (m_random.chance(0.003))
            downgrades(box, int(m_random.range(1, 3)), labelled.addSeconds(1800), int(m_random.below(kDowngrades)));
        else if (m_random.chance(0.00025))
            downgrades(box, int(m_random.range(7, 9)), labelled.addSeconds(1800), int(m_random.below(kDowngrades)));
        writeBox(box);
    }

    // Raw material weighed into the order.
    const SqlDate start = day.addSeconds(5 * 3600);
    int minute = 0;
    auto next = [&] { return start.addSeconds(qint64(minute++) * 40); };
    std::deque<PoolBox> &pool = m_pool[size_t(company)];
    if (deboningLine) {
        // One carcass per 12 boxes (at least one), each weighed as two quarters: 100 boxes give 8
        // carcasses and 16 weighings.
        const qint64 carcasses = std::max<qint64>(1, boxes / 12);
        const int quarter = productIndex(line == LineHind ? "QUARTO TRASEIRO BOVINO" : "QUARTO DIANTEIRO BOVINO");
        for (qint64 c = 0; c < carcasses; ++c) {
            const qint64 carcass = takeCarcass(company, line, day);
            weighCarcass(anyDeboning(order), carcass, quarter, next());
            weighCarcass(anyDeboning(order), carcass, quarter, next());
        }
        if (m_random.chance(0.2)) {
            // Sometimes up to 3 pool boxes of the company are weighed into a deboning order,
            // oldest first.
            for (int i = int(m_random.range(1, 3)); i > 0 && !pool.empty(); --i) {
                const PoolBox box = pool.front();
                pool.pop_front();
                weighBox(anyDeboning(order), box.id, box.product, box.param, box.weight, next());
            }
        }
    } else {
        // Up to boxes / 12 pool boxes, oldest first, stopping early when the pool runs out.
        for (qint64 n = std::max<qint64>(1, boxes / 12); n > 0 && !pool.empty(); --n) {
            const PoolBox box = pool.front();
            pool.pop_front();
            weighBox(anyDeboning(order), box.id, box.product, box.param, box.weight, next());
        }
        if (m_random.chance(0.3)) {
            const Receipt r = receipt(company, day.addSeconds(-m_random.range(20, 90) * 3600),
                                      int(m_random.below(kSuppliers)), m_random.chance(0.25));
            for (int i = int(m_random.range(1, 2)); i > 0; --i) {
                // Received raw materials are drawn from catalogue positions 2 to 5. The item
                // declares 24 kg per box, and boxes are weighed in with chance 0.85; the rest stay
                // in stock.
                const int raw = int(m_random.range(2, 5));
                const int count = int(m_random.range(3, 10));
                const qint64 receiptItemId = receiptItem(r, raw, count * 24.0);
                for (int b = 0; b < count; ++b) {
                    Box box = receivedBox(r, receiptItemId, raw, nextLabel(company));
                    writeBox(box);
                    if (m_random.chance(0.85))
                        weighBox(anyDeboning(order), box.id, box.product, box.param, box.weight, next());
                }
            }
        }
    }
    // Boxes held back by pickFate are weighed into their own order at 20:00 the same day.
    for (const PoolBox &box : selfConsumed)
        weighBox(anyDeboning(order), box.id, box.product, box.param, box.weight, day.addSeconds(20 * 3600));
}

void DemoPlant::bulk(qint64 boxes)
{
    // Reseeded with the run's seed, so the bulk does not depend on what the showcase drew.
    m_random = DemoRandom(m_seed);
    if (boxes <= 0)
        return;
    // One order per 900 boxes (at least 8), over one day per 4 orders, kept between 20 and 730
    // days. For example, 90000 boxes give 100 orders over 25 days.
    const qint64 orders = std::max<qint64>(8, boxes / 900);
    const qint64 days = std::clamp<qint64>(orders / 4, 20, 730);
    const SqlDate base = SqlDate::fromDate(2024, 1, 2);

    // Each order gets a random weight between 0.6 and 1.4, and its box count is its floored share
    // of boxes.
    std::vector<double> weights(static_cast<size_t>(orders));
    double total = 0;
    for (double &w : weights)
        total += (w = m_random.real(0.6, 1.4));
    std::vector<qint64> counts(static_cast<size_t>(orders));
    qint64 given = 0;
    for (size_t k = 0; k < counts.size(); ++k)
        given += (counts[k] = qint64(double(boxes) * weights[k] / total));
    // The floors lose less than one box per order, so the remainder is dealt one box each,
    // round-robin from order 0. For 5 boxes and 8 orders, if every floor is 0, orders 0 to 4 get a
    // box each and 5 to 7 none.
    for (size_t k = 0; given < boxes; k = (k + 1) % counts.size(), ++given)
        ++counts[k];

    for (qint64 k = 0; k < orders; ++k) {
        // Orders are spread evenly over the days. Those on the last three days stay open: with 8
        // orders over 20 days they fall on days 0, 2, 5, 7, 10, 12, 15 and 17, and only the last
        // is open.
        const qint64 dayIndex = k * days / orders;
        const double c = m_random.real(0.0, 1.0);
        // Company 3 runs only processing and offal lines; companies 1 and 2 also debone hind and
        // forequarters.
        const int company = c < 0.55 ? 1 : c < 0.9 ? 2 : 3;
        int line;
        const double l = m_random.real(0.0, 1.0);
        if (company == 3)
            line = l < 0.7 ? LineProcessing : LineOffal;
        else
            line = l < 0.35 ? LineHind : l < 0.7 ? LineFore : l < 0.88 ? LineProcessing : LineOffal;
        // The company and line draws happen even for an order that is skipped, so skipping does
        // not shift the draws of later orders.
        if (counts[size_t(k)] > 0)
            bulkOrder(kFirstBulkOrder + k, company, line, base.addDays(int(dayIndex)), dayIndex < days - 3,
                      counts[size_t(k)]);
    }
}

} // namespace

// ------------------------------------------------------------------ generator

DemoGenerator::DemoGenerator(DemoOptions options)
    : m_options(options)
{
}

DemoGenerator::~DemoGenerator() = default;

void DemoGenerator::generate(SqliteConnection &db)
{
    // The whole generation is one transaction.
    db.exec("BEGIN");
    {
        // The four steps must run in this order. The plant and its writers are destroyed at the
        // end of this scope, before COMMIT.
        DemoPlant plant(db, m_options.seed);
        plant.reference();
        plant.showcase();
        plant.bulk(m_options.boxes);
        plant.recallShowcase();
        m_summary = plant.summary;
    }
    db.exec("COMMIT");
}

std::vector<DemoCompany> DemoGenerator::companies()
{
    // Company numbers 1 to 3 are the codigo_empresa values the generator writes. The third company
    // uses the first one's CNPJ base with branch 3.
    return {
        {1, QStringLiteral("FRIGORÍFICO BOI DOURADO LTDA"), DemoCatalog::cnpj(45123876, 1), DemoLogo::bmp(0)},
        {2, QStringLiteral("FRIGORÍFICO VALE DO TAQUARI S.A."), DemoCatalog::cnpj(61874302, 1), DemoLogo::bmp(1)},
        // The third company has no logo.
        {3, QStringLiteral("ENTREPOSTO SERRA AZUL LTDA"), DemoCatalog::cnpj(45123876, 3), QByteArray()},
    };
}

} // namespace orvex::demo
