#pragma once

#include <QString>

// The statements of the forward trace (recall), in Oracle SQL. The trace
// walks production orders level by level in the module: each statement reads
// one step for keys it is given as bound parameters, so that no recursive
// query is needed. Every value comes from the user or the walk as a bound
// parameter; the texts are constants.
namespace RecolhimentoSql {

// Production orders and processes fed by carcasses, one row per order and
// process of the deboning orders that weighed them: ID_TABELA_PCP,
// ID_PROCESSO (0 = the deboning order has none), PESO (kg weighed).
//   LoteAbate: NUMERO_LOTE, CODIGO_EMPRESA.
//   Gta: NUMERO_GTA, CODIGO_EMPRESA. A guide bound to a lot stands for that
//     lot; an unbound one for every lot of its cattle purchase.
//   Propriedade / Produtor: ID_PROPRIEDADE_RURAL or ID_ENTIDADE,
//     CODIGO_EMPRESA, DATA_INICIAL, DATA_FINAL (slaughter days).
const QString &SementesLoteAbate();
const QString &SementesGta();
const QString &SementesPropriedade();
const QString &SementesProdutor();
// The same columns for the deboning orders that process a receipt directly.
// Parameter ID_RECEPCAO_PRODUTO.
const QString &SementesRecepcao();
// The receipts that bring a supplier's incoming invoice to the company:
// ID_RECEPCAO_PRODUTO. Parameters CODIGO_FORNECEDOR (the supplier's code),
// NUMERO_NOTA_ENTRADA, CODIGO_EMPRESA and, in the second, SERIE.
const QString &RecepcoesDaNota();
const QString &RecepcoesDaNotaSerie();
// The item processes of a production order (0 = items without one), for a
// trace that starts at the order. Parameter ID_TABELA_PCP. Columns
// ID_TABELA_PCP, ID_PROCESSO, PESO (0).
const QString &SementesOrdem();

// The box entries of one group with everything their status needs, ordered
// by ID_LOTE_ENTRADA (a box may come more than once when a child table holds
// two rows for it; the first row counts).
//   CaixasDoGrupo: ID_TABELA_PCP, ID_PROCESSO (the items' process, 0 = none).
//   CaixasDaEtiqueta: NUMERO_CAIXA.
//   CaixasDaRecepcao: ID_RECEPCAO_PRODUTO (the boxes received).
const QString &CaixasDoGrupo();
const QString &CaixasDaEtiqueta();
const QString &CaixasDaRecepcao();

// The mass balance of one production order (ID_TABELA_PCP), in net kg: kg
// weighed in (PESO_CARCACAS as weighed, PESO_CAIXAS the net kg of the box
// entries weighed, PESO_RECEPCAO processed directly), and the boxes it made
// (CAIXAS, PESO_PRODUZIDO: their net kg).
const QString &BalancoEntrada();
const QString &BalancoSaida();

// Origins, one step back from a production order and process (ID_TABELA_PCP,
// ID_PROCESSO; 0 = every deboning order of the order, as the traceability
// screen binds an item without a process): every weighing with what it
// consumed. A carcass: ID_REGISTRO_ABATE, NUMERO_LOTE, ID_PROPRIEDADE_RURAL,
// PROPRIEDADE, ID_PRODUTOR, PRODUTOR; a box: ID_LOTE_ENTRADA, NUMERO_CAIXA
// and, when an order made it, ORIGEM_OP and ORIGEM_PROCESSO (0 = item
// without process), or, when it was received, ID_RECEPCAO_PRODUTO,
// ID_FORNECEDOR (the party) and FORNECEDOR; and PESO.
const QString &OrigemPesagens();
// Receipts processed directly by the deboning orders of an order and
// process: ID_RECEPCAO_PRODUTO, FORNECEDOR, PESO (the items' kg),
// ID_FORNECEDOR.
const QString &OrigemRecepcoes();
// The order and item process of a box label's live entries: ID_TABELA_PCP,
// ID_PROCESSO. Parameter NUMERO_CAIXA.
const QString &OrigemEtiqueta();

// Who the start is. The slaughter lots of a start, one row per lot:
// ID_LOTE_ABATE, NUMERO_LOTE, ID_ORDEM_COMPRA_GADO, ABATE_INICIAL,
// ABATE_FINAL, CABECAS (carcasses), PESO_CARCACAS, PROPRIEDADE, MUNICIPIO, UF,
// PRODUTOR; the parameters of the seed statement of the same start.
const QString &LotesLoteAbate();
const QString &LotesGta();
const QString &LotesPropriedade();
const QString &LotesProdutor();
// The transit guides of a lot (ID_LOTE_ABATE): bound to it, or unbound ones
// of its cattle purchase (ID_ORDEM_COMPRA_GADO). Column NUMERO_GTA.
const QString &GtasDoLote();
// A receipt (ID_RECEPCAO_PRODUTO): DATA_RECEPCAO, NUMERO_NOTA_ENTRADA, SERIE,
// FORNECEDOR, PESO (kg of its items).
const QString &IdentidadeRecepcao();
// A production order (ID_TABELA_PCP): DESCRICAO, DATA_PROGRAMACAO, LINHA.
const QString &IdentidadeOrdem();
// A label's entries (NUMERO_CAIXA), the latest first: PRODUTO, DATA_PRODUCAO, PESO.
const QString &IdentidadeEtiqueta();
// What the suite holds of a customer (CODIGO_CLIENTE): RAZAO_SOCIAL, CPF_CNPJ.
const QString &ContatoCliente();

// Description of a production order (ID_TABELA_PCP): DESCRICAO.
const QString &DescricaoOrdem();

} // namespace RecolhimentoSql
