/*
 * Holds the suite's table and index definitions as static text and serves them two ways: as an
 * Oracle script, and as statements run on a SqliteConnection whose attached files carry the schema
 * names. kTables gives each table's schema, name and CREATE TABLE text, used unchanged for both
 * targets. kIndexes gives each index's schema, name, table, column list and a flag, which
 * SuiteIndex turns into Oracle or SQLite DDL. tables() and indexes() build their lists once from
 * these arrays. createTables must run on files without these tables, before rows are loaded, and
 * createIndexes after the load.
 */
#include "server/suite/SuiteSchema.h"

#include "server/suite/SqliteConnection.h"

namespace orvex::suite {

namespace {

// Production planning and control, cattle and slaughter, sales, materials
// and stock, finance. Column types are those an Oracle schema would declare.
const char *const kTables[][3] = {
    // ---------------------------------------------------------------- orvex_pcp
    {"orvex_pcp", "linha_producao", R"(CREATE TABLE orvex_pcp.linha_producao (
  id_linha_producao       NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_linha_producao PRIMARY KEY (id_linha_producao)
))"},
    {"orvex_pcp", "processo", R"(CREATE TABLE orvex_pcp.processo (
  id_processo             NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_processo PRIMARY KEY (id_processo)
))"},
    {"orvex_pcp", "linha_producao_processo", R"(CREATE TABLE orvex_pcp.linha_producao_processo (
  id_linha_producao       NUMBER(10)     NOT NULL,
  id_processo             NUMBER(10)     NOT NULL,
  sequencia               NUMBER(4)      NOT NULL,
  CONSTRAINT pk_linha_producao_processo PRIMARY KEY (id_linha_producao, id_processo)
))"},
    {"orvex_pcp", "familia", R"(CREATE TABLE orvex_pcp.familia (
  id_familia              NUMBER(10)     NOT NULL,
  codigo_familia          VARCHAR2(10)   NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_familia PRIMARY KEY (id_familia)
))"},
    {"orvex_pcp", "grupo", R"(CREATE TABLE orvex_pcp.grupo (
  id_grupo                NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_grupo PRIMARY KEY (id_grupo)
))"},
    {"orvex_pcp", "parametro_lote", R"(CREATE TABLE orvex_pcp.parametro_lote (
  id_parametro_lote       NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  sobra_producao          NUMBER(1),
  CONSTRAINT pk_parametro_lote PRIMARY KEY (id_parametro_lote)
))"},
    {"orvex_pcp", "procedencia", R"(CREATE TABLE orvex_pcp.procedencia (
  id_procedencia          NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_procedencia PRIMARY KEY (id_procedencia)
))"},
    {"orvex_pcp", "tabela_pcp", R"(CREATE TABLE orvex_pcp.tabela_pcp (
  id_tabela_pcp           NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(80)   NOT NULL,
  data_programacao        DATE           NOT NULL,
  data_encerramento       DATE,
  codigo_empresa          NUMBER(4)      NOT NULL,
  id_linha_producao       NUMBER(10)     NOT NULL,
  id_familia              NUMBER(10),
  CONSTRAINT pk_tabela_pcp PRIMARY KEY (id_tabela_pcp)
))"},
    {"orvex_pcp", "item_tabela_pcp", R"(CREATE TABLE orvex_pcp.item_tabela_pcp (
  id_item_tabela_pcp      NUMBER(10)     NOT NULL,
  id_tabela_pcp           NUMBER(10)     NOT NULL,
  sequencial_produto      NUMBER(10)     NOT NULL,
  id_ordem_venda          NUMBER(10),
  id_processo             NUMBER(10),
  CONSTRAINT pk_item_tabela_pcp PRIMARY KEY (id_item_tabela_pcp)
))"},
    {"orvex_pcp", "ordem_producao", R"(CREATE TABLE orvex_pcp.ordem_producao (
  id_ordem_producao       NUMBER(10)     NOT NULL,
  id_tabela_pcp           NUMBER(10)     NOT NULL,
  id_procedencia          NUMBER(10)     NOT NULL,
  id_processo             NUMBER(10),
  numero_certificado      VARCHAR2(20),
  id_recepcao_produto     NUMBER(10),
  CONSTRAINT pk_ordem_producao PRIMARY KEY (id_ordem_producao)
))"},
    {"orvex_pcp", "lote_entrada", R"(CREATE TABLE orvex_pcp.lote_entrada (
  id_lote_entrada             NUMBER(12)     NOT NULL,
  id_item_tabela_pcp          NUMBER(10),
  numero_caixa                VARCHAR2(20)   NOT NULL,
  data_producao               DATE,
  data_validade               DATE,
  data_etiqueta               DATE,
  peso                        NUMBER(12,3)   NOT NULL,
  tara_total                  NUMBER(12,3)   NOT NULL,
  quantidade                  NUMBER(6)      NOT NULL,
  id_pallet                   NUMBER(10),
  id_endereco_almoxarifado    NUMBER(10),
  sequencial_produto          NUMBER(10)     NOT NULL,
  id_parametro_lote           NUMBER(10),
  id_item_recepcao_produto    NUMBER(10),
  id_item_pedido_lote         NUMBER(10),
  id_requisicao_produto_item  NUMBER(10),
  id_item_lote_devolucao      NUMBER(10),
  expedido                    NUMBER(1)      DEFAULT 0 NOT NULL,
  cancelado                   NUMBER(1)      DEFAULT 0 NOT NULL,
  bloqueado                   NUMBER(1)      DEFAULT 0 NOT NULL,
  CONSTRAINT pk_lote_entrada PRIMARY KEY (id_lote_entrada)
))"},
    {"orvex_pcp", "motivo_estorno_producao", R"(CREATE TABLE orvex_pcp.motivo_estorno_producao (
  id_motivo_estorno       NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_motivo_estorno_producao PRIMARY KEY (id_motivo_estorno)
))"},
    {"orvex_pcp", "lote_entrada_estorno", R"(CREATE TABLE orvex_pcp.lote_entrada_estorno (
  id_lote_entrada_estorno NUMBER(12)     NOT NULL,
  id_lote_entrada         NUMBER(12)     NOT NULL,
  numero_caixa            VARCHAR2(20)   NOT NULL,
  sequencial_produto      NUMBER(10)     NOT NULL,
  peso                    NUMBER(12,3),
  data_estorno            DATE           NOT NULL,
  usuario_estorno         VARCHAR2(30)   NOT NULL,
  id_motivo_estorno       NUMBER(10),
  CONSTRAINT pk_lote_entrada_estorno PRIMARY KEY (id_lote_entrada_estorno)
))"},
    {"orvex_pcp", "setor_industria", R"(CREATE TABLE orvex_pcp.setor_industria (
  id_setor_industria      NUMBER(10)     NOT NULL,
  codigo_setor            VARCHAR2(10)   NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_setor_industria PRIMARY KEY (id_setor_industria)
))"},
    {"orvex_pcp", "motivo_bloqueio", R"(CREATE TABLE orvex_pcp.motivo_bloqueio (
  id_motivo_bloqueio      NUMBER(10)     NOT NULL,
  codigo_motivo_bloqueio  VARCHAR2(10)   NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_motivo_bloqueio PRIMARY KEY (id_motivo_bloqueio)
))"},
    {"orvex_pcp", "hist_bloqueio_lote_entrada", R"(CREATE TABLE orvex_pcp.hist_bloqueio_lote_entrada (
  id_hist_bloqueio        NUMBER(12)     NOT NULL,
  id_lote_entrada         NUMBER(12)     NOT NULL,
  bloqueado               NUMBER(1)      NOT NULL,
  data_operacao           DATE           NOT NULL,
  id_setor_industria      NUMBER(10)     NOT NULL,
  id_motivo_bloqueio      NUMBER(10)     NOT NULL,
  CONSTRAINT pk_hist_bloqueio_lote_entrada PRIMARY KEY (id_hist_bloqueio)
))"},
    {"orvex_pcp", "inventario", R"(CREATE TABLE orvex_pcp.inventario (
  id_inventario           NUMBER(10)     NOT NULL,
  codigo_empresa          NUMBER(4)      NOT NULL,
  codigo_almoxarifado     NUMBER(6)      NOT NULL,
  data_inicio_contagem    DATE           NOT NULL,
  data_fim_contagem       DATE,
  CONSTRAINT pk_inventario PRIMARY KEY (id_inventario)
))"},
    {"orvex_pcp", "inventario_produto", R"(CREATE TABLE orvex_pcp.inventario_produto (
  id_inventario_produto   NUMBER(10)     NOT NULL,
  id_inventario           NUMBER(10)     NOT NULL,
  sequencial_produto      NUMBER(10)     NOT NULL,
  CONSTRAINT pk_inventario_produto PRIMARY KEY (id_inventario_produto)
))"},
    {"orvex_pcp", "inventario_canceladas", R"(CREATE TABLE orvex_pcp.inventario_canceladas (
  id_inventario_produto   NUMBER(10)     NOT NULL,
  id_lote_entrada         NUMBER(12)     NOT NULL,
  CONSTRAINT pk_inventario_canceladas PRIMARY KEY (id_inventario_produto, id_lote_entrada)
))"},
    {"orvex_pcp", "historico_anomalia_quartos", R"(CREATE TABLE orvex_pcp.historico_anomalia_quartos (
  id_historico_anomalia   NUMBER(12)     NOT NULL,
  id_lote_entrada         NUMBER(12)     NOT NULL,
  data_desclassificacao   DATE           NOT NULL,
  motivo_desclassificacao VARCHAR2(10)   NOT NULL,
  CONSTRAINT pk_historico_anomalia_quartos PRIMARY KEY (id_historico_anomalia)
))"},
    // ---------------------------------------------------------------- orvex_pec
    {"orvex_pec", "propriedade_rural", R"(CREATE TABLE orvex_pec.propriedade_rural (
  id_propriedade_rural    NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(80)   NOT NULL,
  municipio               VARCHAR2(60),
  uf                      VARCHAR2(2),
  CONSTRAINT pk_propriedade_rural PRIMARY KEY (id_propriedade_rural)
))"},
    {"orvex_pec", "ordem_compra_gado", R"(CREATE TABLE orvex_pec.ordem_compra_gado (
  id_ordem_compra_gado    NUMBER(10)     NOT NULL,
  codigo_empresa          NUMBER(4)      NOT NULL,
  data_compra             DATE           NOT NULL,
  id_propriedade_rural    NUMBER(10)     NOT NULL,
  id_entidade_proprietario NUMBER(10)    NOT NULL,
  quantidade_cabecas      NUMBER(6),
  CONSTRAINT pk_ordem_compra_gado PRIMARY KEY (id_ordem_compra_gado)
))"},
    {"orvex_pec", "recebimento_gado", R"(CREATE TABLE orvex_pec.recebimento_gado (
  id_recebimento_gado     NUMBER(10)     NOT NULL,
  id_ordem_compra_gado    NUMBER(10)     NOT NULL,
  data_recebimento        DATE           NOT NULL,
  CONSTRAINT pk_recebimento_gado PRIMARY KEY (id_recebimento_gado)
))"},
    {"orvex_pec", "nota_fiscal_produtor", R"(CREATE TABLE orvex_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor NUMBER(10)     NOT NULL,
  numero_nota_fiscal_produtor NUMBER(10) NOT NULL,
  data_emissao            DATE,
  CONSTRAINT pk_nota_fiscal_produtor PRIMARY KEY (id_nota_fiscal_produtor)
))"},
    {"orvex_pec", "lote_abate", R"(CREATE TABLE orvex_pec.lote_abate (
  id_lote_abate           NUMBER(10)     NOT NULL,
  numero_lote             NUMBER(10)     NOT NULL,
  id_ordem_compra_gado    NUMBER(10)     NOT NULL,
  data_lote               DATE,
  CONSTRAINT pk_lote_abate PRIMARY KEY (id_lote_abate)
))"},
    {"orvex_pec", "gta", R"(CREATE TABLE orvex_pec.gta (
  id_gta                  NUMBER(10)     NOT NULL,
  id_recebimento_gado     NUMBER(10)     NOT NULL,
  id_lote_abate           NUMBER(10),
  numero_gta              VARCHAR2(20)   NOT NULL,
  id_nota_fiscal_produtor NUMBER(10),
  quantidade_cabecas      NUMBER(6),
  CONSTRAINT pk_gta PRIMARY KEY (id_gta)
))"},
    {"orvex_pec", "registro_abate", R"(CREATE TABLE orvex_pec.registro_abate (
  id_registro_abate       NUMBER(12)     NOT NULL,
  id_lote_abate           NUMBER(10)     NOT NULL,
  data_abate              DATE           NOT NULL,
  sequencia_abate         NUMBER(6),
  peso_carcaca            NUMBER(10,3),
  CONSTRAINT pk_registro_abate PRIMARY KEY (id_registro_abate)
))"},
    {"orvex_pec", "pesagem_desossa", R"(CREATE TABLE orvex_pec.pesagem_desossa (
  id_pesagem_desossa      NUMBER(12)     NOT NULL,
  id_ordem_producao       NUMBER(10)     NOT NULL,
  id_lote_entrada         NUMBER(12),
  id_registro_abate       NUMBER(12),
  sequencial_produto      NUMBER(10)     NOT NULL,
  id_parametro_lote       NUMBER(10)     NOT NULL,
  peso                    NUMBER(12,3)   NOT NULL,
  data_movimento          DATE           NOT NULL,
  CONSTRAINT pk_pesagem_desossa PRIMARY KEY (id_pesagem_desossa)
))"},
    {"orvex_pec", "destino_abate", R"(CREATE TABLE orvex_pec.destino_abate (
  id_destino_abate        NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_destino_abate PRIMARY KEY (id_destino_abate)
))"},
    {"orvex_pec", "motivo_desclassificacao", R"(CREATE TABLE orvex_pec.motivo_desclassificacao (
  sigla                   VARCHAR2(10)   NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_motivo_desclassificacao PRIMARY KEY (sigla)
))"},
    // ---------------------------------------------------------------- orvex_ven
    {"orvex_ven", "entidade", R"(CREATE TABLE orvex_ven.entidade (
  id_entidade             NUMBER(10)     NOT NULL,
  codigo_entidade         NUMBER(10)     NOT NULL,
  nome                    VARCHAR2(100)  NOT NULL,
  rg_inscricao            VARCHAR2(20),
  cpf_cnpj                VARCHAR2(18),
  CONSTRAINT pk_entidade PRIMARY KEY (id_entidade)
))"},
    {"orvex_ven", "produto", R"(CREATE TABLE orvex_ven.produto (
  sequencial_produto      NUMBER(10)     NOT NULL,
  codigo_produto          VARCHAR2(20)   NOT NULL,
  descricao               VARCHAR2(100)  NOT NULL,
  id_grupo                NUMBER(10),
  codigo_material         NUMBER(10)     NOT NULL,
  CONSTRAINT pk_produto PRIMARY KEY (sequencial_produto)
))"},
    {"orvex_ven", "ordem_venda", R"(CREATE TABLE orvex_ven.ordem_venda (
  id_ordem_venda          NUMBER(10)     NOT NULL,
  codigo_empresa          NUMBER(4)      NOT NULL,
  data_ordem              DATE           NOT NULL,
  id_destino_abate        NUMBER(10),
  CONSTRAINT pk_ordem_venda PRIMARY KEY (id_ordem_venda)
))"},
    {"orvex_ven", "recepcao_produto", R"(CREATE TABLE orvex_ven.recepcao_produto (
  id_recepcao_produto     NUMBER(10)     NOT NULL,
  codigo_empresa          NUMBER(4)      NOT NULL,
  data_recepcao           DATE           NOT NULL,
  id_entidade             NUMBER(10)     NOT NULL,
  numero_nota_entrada     NUMBER(10),
  serie                   VARCHAR2(3),
  ano_ordem_compra        NUMBER(4),
  numero_ordem_compra     NUMBER(10),
  certificado_sanitario   VARCHAR2(30),
  CONSTRAINT pk_recepcao_produto PRIMARY KEY (id_recepcao_produto)
))"},
    {"orvex_ven", "item_recepcao_produto", R"(CREATE TABLE orvex_ven.item_recepcao_produto (
  id_item_recepcao_produto NUMBER(10)    NOT NULL,
  id_recepcao_produto     NUMBER(10)     NOT NULL,
  sequencial_produto      NUMBER(10)     NOT NULL,
  peso                    NUMBER(12,3)   NOT NULL,
  CONSTRAINT pk_item_recepcao_produto PRIMARY KEY (id_item_recepcao_produto)
))"},
    {"orvex_ven", "categoria_pedido", R"(CREATE TABLE orvex_ven.categoria_pedido (
  sequencial_categoria_pedido NUMBER(10) NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_categoria_pedido PRIMARY KEY (sequencial_categoria_pedido)
))"},
    {"orvex_ven", "pedido", R"(CREATE TABLE orvex_ven.pedido (
  sequencial_pedido       NUMBER(10)     NOT NULL,
  codigo_empresa          NUMBER(4)      NOT NULL,
  data_pedido             DATE           NOT NULL,
  data_faturamento        DATE,
  sequencial_categoria_pedido NUMBER(10) NOT NULL,
  codigo_cliente          NUMBER(10)     NOT NULL,
  CONSTRAINT pk_pedido PRIMARY KEY (sequencial_pedido)
))"},
    {"orvex_ven", "item_pedido", R"(CREATE TABLE orvex_ven.item_pedido (
  sequencial_item_pedido  NUMBER(10)     NOT NULL,
  sequencial_pedido       NUMBER(10)     NOT NULL,
  sequencial_produto      NUMBER(10)     NOT NULL,
  CONSTRAINT pk_item_pedido PRIMARY KEY (sequencial_item_pedido)
))"},
    {"orvex_ven", "item_pedido_lote", R"(CREATE TABLE orvex_ven.item_pedido_lote (
  id_item_pedido_lote     NUMBER(10)     NOT NULL,
  sequencial_item_pedido  NUMBER(10)     NOT NULL,
  data_movimentacao       DATE           NOT NULL,
  CONSTRAINT pk_item_pedido_lote PRIMARY KEY (id_item_pedido_lote)
))"},
    {"orvex_ven", "boletim_ocorrencia_dev", R"(CREATE TABLE orvex_ven.boletim_ocorrencia_dev (
  id_boletim_ocorrencia_dev NUMBER(10)   NOT NULL,
  data                    DATE           NOT NULL,
  sequencial_nota_entrada NUMBER(10)     NOT NULL,
  CONSTRAINT pk_boletim_ocorrencia_dev PRIMARY KEY (id_boletim_ocorrencia_dev)
))"},
    {"orvex_ven", "boletim_ocorrencia_dev_item", R"(CREATE TABLE orvex_ven.boletim_ocorrencia_dev_item (
  id_boletim_ocorrencia_dev_item NUMBER(10) NOT NULL,
  id_boletim_ocorrencia_dev NUMBER(10)   NOT NULL,
  CONSTRAINT pk_boletim_ocorrencia_dev_item PRIMARY KEY (id_boletim_ocorrencia_dev_item)
))"},
    {"orvex_ven", "item_lote_devolucao", R"(CREATE TABLE orvex_ven.item_lote_devolucao (
  id_item_lote_devolucao  NUMBER(10)     NOT NULL,
  id_boletim_ocorrencia_dev_item NUMBER(10) NOT NULL,
  CONSTRAINT pk_item_lote_devolucao PRIMARY KEY (id_item_lote_devolucao)
))"},
    {"orvex_ven", "requisicao_produto", R"(CREATE TABLE orvex_ven.requisicao_produto (
  id_requisicao_produto   NUMBER(10)     NOT NULL,
  codigo_empresa          NUMBER(4)      NOT NULL,
  data_movimento          DATE           NOT NULL,
  CONSTRAINT pk_requisicao_produto PRIMARY KEY (id_requisicao_produto)
))"},
    {"orvex_ven", "requisicao_produto_item", R"(CREATE TABLE orvex_ven.requisicao_produto_item (
  id_requisicao_produto_item NUMBER(10)  NOT NULL,
  id_requisicao_produto   NUMBER(10)     NOT NULL,
  usuario                 VARCHAR2(30)   NOT NULL,
  CONSTRAINT pk_requisicao_produto_item PRIMARY KEY (id_requisicao_produto_item)
))"},
    // ---------------------------------------------------------------- orvex_mat
    {"orvex_mat", "material", R"(CREATE TABLE orvex_mat.material (
  codigo_material         NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(100)  NOT NULL,
  CONSTRAINT pk_material PRIMARY KEY (codigo_material)
))"},
    {"orvex_mat", "camara", R"(CREATE TABLE orvex_mat.camara (
  id_camara               NUMBER(10)     NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_camara PRIMARY KEY (id_camara)
))"},
    {"orvex_mat", "endereco_almoxarifado", R"(CREATE TABLE orvex_mat.endereco_almoxarifado (
  id_endereco_almoxarifado NUMBER(10)    NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  id_camara               NUMBER(10)     NOT NULL,
  CONSTRAINT pk_endereco_almoxarifado PRIMARY KEY (id_endereco_almoxarifado)
))"},
    {"orvex_mat", "almoxarifado", R"(CREATE TABLE orvex_mat.almoxarifado (
  codigo_almoxarifado     NUMBER(6)      NOT NULL,
  nome                    VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_almoxarifado PRIMARY KEY (codigo_almoxarifado)
))"},
    {"orvex_mat", "fornecedor", R"(CREATE TABLE orvex_mat.fornecedor (
  codigo_fornecedor       NUMBER(10)     NOT NULL,
  id_entidade             NUMBER(10)     NOT NULL,
  sif                     VARCHAR2(10),
  CONSTRAINT pk_fornecedor PRIMARY KEY (codigo_fornecedor)
))"},
    {"orvex_mat", "categoria_nota_entrada", R"(CREATE TABLE orvex_mat.categoria_nota_entrada (
  sequencial_categoria_entrada NUMBER(10) NOT NULL,
  descricao               VARCHAR2(60)   NOT NULL,
  CONSTRAINT pk_categoria_nota_entrada PRIMARY KEY (sequencial_categoria_entrada)
))"},
    {"orvex_mat", "nota_entrada", R"(CREATE TABLE orvex_mat.nota_entrada (
  sequencial_nota_entrada NUMBER(10)     NOT NULL,
  nota_entrada            NUMBER(10)     NOT NULL,
  serie                   VARCHAR2(3)    NOT NULL,
  especie                 VARCHAR2(5)    NOT NULL,
  data_entrada            DATE           NOT NULL,
  codigo_fornecedor       NUMBER(10),
  codigo_cliente          NUMBER(10),
  sequencial_categoria_entrada NUMBER(10) NOT NULL,
  CONSTRAINT pk_nota_entrada PRIMARY KEY (sequencial_nota_entrada)
))"},
    {"orvex_mat", "nota_saida", R"(CREATE TABLE orvex_mat.nota_saida (
  sequencial_nota_saida   NUMBER(10)     NOT NULL,
  nota_saida              NUMBER(10)     NOT NULL,
  serie                   VARCHAR2(3)    NOT NULL,
  especie                 VARCHAR2(5)    NOT NULL,
  data_emissao            DATE           NOT NULL,
  sequencial_pedido       NUMBER(10)     NOT NULL,
  codigo_cliente          NUMBER(10)     NOT NULL,
  CONSTRAINT pk_nota_saida PRIMARY KEY (sequencial_nota_saida)
))"},
    // ---------------------------------------------------------------- orvex_fin
    {"orvex_fin", "cliente", R"(CREATE TABLE orvex_fin.cliente (
  codigo_cliente          NUMBER(10)     NOT NULL,
  razao_social            VARCHAR2(100)  NOT NULL,
  cpf_cnpj                VARCHAR2(18),
  CONSTRAINT pk_cliente PRIMARY KEY (codigo_cliente)
))"},
};

// Indexes on the probed side of every join and on every filter column of the
// report's statements (primary keys serve the other side).
const char *const kIndexes[][5] = {
    // schema, index, table, columns, unique ("u") or only the rows whose
    // column has a value ("n", see SuiteIndex::notNullOnly)
    {"orvex_pcp", "ix_tabela_pcp_empresa", "tabela_pcp", "codigo_empresa, data_programacao", ""},
    {"orvex_pcp", "ix_item_tabela_pcp_tabela", "item_tabela_pcp", "id_tabela_pcp", ""},
    {"orvex_pcp", "ix_item_tabela_pcp_produto", "item_tabela_pcp", "sequencial_produto", ""},
    {"orvex_pcp", "ix_lote_entrada_caixa", "lote_entrada", "numero_caixa", ""},
    {"orvex_pcp", "ix_lote_entrada_item", "lote_entrada", "id_item_tabela_pcp, data_producao, peso, tara_total", ""},
    {"orvex_pcp", "ix_lote_entrada_producao", "lote_entrada", "data_producao", ""},
    {"orvex_pcp", "ix_lote_entrada_recepcao", "lote_entrada", "id_item_recepcao_produto", "n"},
    {"orvex_pcp", "ix_lote_entrada_estorno_caixa", "lote_entrada_estorno", "numero_caixa", ""},
    {"orvex_pcp", "ix_hist_bloqueio_lote", "hist_bloqueio_lote_entrada", "id_lote_entrada", ""},
    {"orvex_pcp", "ix_ordem_producao_tabela", "ordem_producao", "id_tabela_pcp, id_processo", ""},
    {"orvex_pcp", "ix_inventario_canceladas_lote", "inventario_canceladas", "id_lote_entrada", ""},
    {"orvex_pcp", "ix_historico_anomalia_lote", "historico_anomalia_quartos", "id_lote_entrada", ""},
    {"orvex_pec", "ix_pesagem_desossa_ordem", "pesagem_desossa", "id_ordem_producao", ""},
    {"orvex_pec", "ix_pesagem_desossa_lote", "pesagem_desossa", "id_lote_entrada", ""},
    {"orvex_pec", "ix_pesagem_desossa_abate", "pesagem_desossa", "id_registro_abate", "n"},
    {"orvex_pec", "ix_lote_abate_ordem_compra", "lote_abate", "id_ordem_compra_gado", ""},
    // The starts of the recall: a slaughter lot, a GTA, a farm or producer,
    // a receipt processed by an order.
    {"orvex_pec", "ix_lote_abate_numero", "lote_abate", "numero_lote", ""},
    {"orvex_pec", "ix_gta_numero", "gta", "numero_gta", ""},
    {"orvex_pec", "ix_compra_gado_propriedade", "ordem_compra_gado", "id_propriedade_rural", ""},
    {"orvex_pec", "ix_compra_gado_proprietario", "ordem_compra_gado", "id_entidade_proprietario", ""},
    {"orvex_pcp", "ix_ordem_producao_recepcao", "ordem_producao", "id_recepcao_produto", ""},
    {"orvex_pec", "ix_registro_abate_lote", "registro_abate", "id_lote_abate", ""},
    {"orvex_pec", "ix_recebimento_gado_ordem", "recebimento_gado", "id_ordem_compra_gado", ""},
    {"orvex_pec", "ix_gta_recebimento", "gta", "id_recebimento_gado", ""},
    {"orvex_ven", "ux_produto_codigo", "produto", "codigo_produto", "u"},
    {"orvex_ven", "ix_item_recepcao_recepcao", "item_recepcao_produto", "id_recepcao_produto", ""},
    {"orvex_ven", "ix_item_pedido_pedido", "item_pedido", "sequencial_pedido", ""},
    {"orvex_mat", "ix_fornecedor_entidade", "fornecedor", "id_entidade", ""},
    {"orvex_mat", "ix_nota_entrada_numero", "nota_entrada", "nota_entrada, serie", ""},
    {"orvex_mat", "ix_nota_saida_pedido", "nota_saida", "sequencial_pedido", ""},
};

} // namespace

// Oracle form: the schema qualifies both the index and its table, as in "CREATE UNIQUE INDEX
// orvex_ven.ux_produto_codigo ON orvex_ven.produto (codigo_produto)". The not-null flag is not
// written here. Oracle B-tree indexes already leave out rows whose key columns are all null, which
// for the single-column "n" entries gives the same rows as SQLite's partial index.
QString SuiteIndex::oracleDdl() const
{
    // For a non-unique index the empty QString leaves "CREATE INDEX" with a single space.
    return QStringLiteral("CREATE %1INDEX %2.%3 ON %2.%4 (%5)")
        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), schema, name, table, columns);
}

// SQLite form: the schema goes on the index name only. SQLite's syntax takes no qualified table
// name after ON and places the index in that schema's file, beside its table.
QString SuiteIndex::sqliteDdl() const
{
    QString ddl = QStringLiteral("CREATE %1INDEX %2.%3 ON %4 (%5)")
                      .arg(unique ? QStringLiteral("UNIQUE ") : QString(), schema, name, table, columns);
    // The filter names the whole column list, so it reads as one condition only when the index has
    // a single column, as both "n" entries do. For example, ix_lote_entrada_recepcao becomes
    // "CREATE INDEX orvex_pcp.ix_lote_entrada_recepcao ON lote_entrada (id_item_recepcao_produto)
    // WHERE id_item_recepcao_produto IS NOT NULL".
    if (notNullOnly)
        ddl += QStringLiteral(" WHERE %1 IS NOT NULL").arg(columns);
    return ddl;
}

// Returns the tables in kTables order, which is also the order in which oracleScript writes them
// and createTables runs them.
const std::vector<SuiteTable> &SuiteSchema::tables()
{
    // The function-local static is built once, on the first call, with initialisation that C++
    // makes thread-safe; later calls return the same vector.
    static const std::vector<SuiteTable> list = [] {
        std::vector<SuiteTable> out;
        // Each row's three strings become schema, name and DDL. The text is plain ASCII, so
        // Latin-1 conversion keeps it unchanged.
        for (const auto &t : kTables)
            out.push_back({QString::fromLatin1(t[0]), QString::fromLatin1(t[1]), QString::fromLatin1(t[2])});
        return out;
    }();
    return list;
}

// Follows the same pattern as tables(): the list is built once and kept in kIndexes order.
const std::vector<SuiteIndex> &SuiteSchema::indexes()
{
    static const std::vector<SuiteIndex> list = [] {
        std::vector<SuiteIndex> out;
        // The first character of the fifth string sets the flags: "u" makes a unique index, "n" a
        // partial one, and any other character neither. ux_produto_codigo is the only unique
        // entry.
        for (const auto &i : kIndexes)
            out.push_back({QString::fromLatin1(i[0]), QString::fromLatin1(i[1]), QString::fromLatin1(i[2]),
                           QString::fromLatin1(i[3]), i[4][0] == 'u', i[4][0] == 'n'});
        return out;
    }();
    return list;
}

// The five schemas that kTables uses, in the order they appear there; SuiteDatabase runs ANALYZE
// on each one.
QStringList SuiteSchema::schemas()
{
    return {QStringLiteral("orvex_pcp"), QStringLiteral("orvex_pec"), QStringLiteral("orvex_ven"),
            QStringLiteral("orvex_mat"), QStringLiteral("orvex_fin")};
}

// Writes every CREATE TABLE followed by ";" and a blank line, then every CREATE INDEX in Oracle
// form followed by ";" and a single newline.
QString SuiteSchema::oracleScript()
{
    QString script;
    for (const SuiteTable &t : tables())
        script += t.ddl + QStringLiteral(";\n\n");
    for (const SuiteIndex &i : indexes())
        script += i.oracleDdl() + QStringLiteral(";\n");
    return script;
}

// Creates every table inside one transaction, so the files receive all tables in one commit. The
// statements have no IF NOT EXISTS, so they expect files that lack these tables. If one statement
// throws, COMMIT is not reached, and SuiteDatabase then deletes the files.
void SuiteSchema::createTables(SqliteConnection &db)
{
    db.exec("BEGIN");
    // SQLite accepts the Oracle type names and derives affinity from them: VARCHAR2 contains
    // "CHAR" and gets text affinity, while NUMBER and DATE get numeric affinity. A date bound as
    // "YYYY-MM-DD HH:MM:SS" stays text in a DATE column because it does not read as a number.
    for (const SuiteTable &t : tables())
        db.exec(t.ddl);
    db.exec("COMMIT");
}

// Builds every index in one transaction. It is called after the bulk load, so each index is built
// from the loaded rows in one pass.
void SuiteSchema::createIndexes(SqliteConnection &db)
{
    db.exec("BEGIN");
    // Uses the SQLite form of each index, adding the partial filter where the entry is flagged.
    for (const SuiteIndex &i : indexes())
        db.exec(i.sqliteDdl());
    db.exec("COMMIT");
}

} // namespace orvex::suite
