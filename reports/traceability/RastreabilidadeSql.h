#pragma once

#include <QString>

// The statements of the produced-item traceability report, in Oracle SQL.
// The same texts run on Oracle and on the embedded server. Every value that
// comes from the user is a bound parameter; the texts are constants.
namespace RastreabilidadeSql {

// Parameter values that mean "no filter".
// No production date: compared with to_date('01/01/1889'), which the
// session's date format (dd/mm/yyyy) reads as 1 January 1889.
inline constexpr const char *SemDataProducao = "01/01/1889";
// All products.
inline constexpr const char *TodosProdutos = "0";

// Companies the session may report on: CODIGO_EMPRESA, RAZAO_SOCIAL
// (" 01 - name"). No parameters.
const QString &Empresa();

// Main rows. Parameters CODIGO_EMPRESA, ID_TABELA_PCP (0 = every order),
// DATA_PRODUCAO (a date, or the text SemDataProducao), NUMERO_ETIQUETA
// (empty = production rows; a label = the card of that box), CODIGO_PRODUTO
// ("0" = every product).
const QString &Relatorio();

// How the statement below filters the production branch on the order, the
// product and the production date: as Relatorio() does, by the value bound
// (the sentinel switching the filter off), or in the narrow form for a run
// that binds a value (column = parameter) or the sentinel (the filter is
// left out, the column must only not be null, as the general form asks).
// The narrow forms give the same rows for such values and let the server
// reach the boxes through the indexes of what is bound; the parameters are
// the same five in every form. etiqueta SemValor (no label bound) leaves
// the label branch out, which gives no row then; the rows that share an
// order and a process come in the order the form with it gives them.
enum class Filtro { Geral, ComValor, SemValor };
const QString &Relatorio(Filtro ordem, Filtro produto, Filtro data, Filtro etiqueta = Filtro::Geral);

// Origin summaries of one production order. Parameters ID_TABELA_PCP and
// ID_PROCESSO (0 = every process). The level-2 data sets run these texts too.
const QString &ResumoAbate();
const QString &ResumoOrdemRecebimento();
const QString &ResumoSobras();

// The count of the company's production-order items (COUNT), cheap next to
// the main rows: the size of a whole-company run is guessed from it.
// Parameter CODIGO_EMPRESA.
const QString &ItensDaEmpresa();

// Movement history and current status of a box label. Parameter NUMERO_CAIXA.
const QString &MovimentoEtiqueta();
const QString &Status();

} // namespace RastreabilidadeSql
