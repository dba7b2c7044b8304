/*
 * Assembles the Oracle SQL texts of the traceability queries as QStrings. Each public function
 * joins raw SQL fragments with Text, keeps the result in a function-local static and returns a
 * reference to it, so each statement is built once per process. Shared fragments are spliced into
 * several statements and lean on one another's table aliases, so Weighings must precede any join
 * or filter that names P, O, OP, MP or L. The main report comes in variants chosen by four Filtro
 * values, each built on first request and cached in its own slot. Callers bind named parameters
 * such as :ID_TABELA_PCP, :ID_PROCESSO, :CODIGO_EMPRESA and :NUMERO_CAIXA.
 */
#include "reports/traceability/RastreabilidadeSql.h"

// Concatenation is written with ||: Oracle's concat() takes two arguments
// only, and || treats NULL as empty text, as the printed texts need.

namespace RastreabilidadeSql {

namespace {

// The weighings of a production order (W): the deboning weighings of the
// deboning orders that belong to the order, with the weighed product, its
// group, the weighing's lot parameter and the order's family and line.
// Branches add their own joins after these and then WeighingsFilter.
const char *const Weighings = R"(
          FROM ORVEX_PEC.PESAGEM_DESOSSA P
          JOIN ORVEX_PCP.ORDEM_PRODUCAO O ON O.ID_ORDEM_PRODUCAO = P.ID_ORDEM_PRODUCAO
          JOIN ORVEX_PCP.TABELA_PCP OP ON OP.ID_TABELA_PCP = O.ID_TABELA_PCP
          JOIN ORVEX_VEN.PRODUTO MP ON MP.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
          LEFT JOIN ORVEX_PCP.GRUPO G ON G.ID_GRUPO = MP.ID_GRUPO
          JOIN ORVEX_PCP.PARAMETRO_LOTE L ON L.ID_PARAMETRO_LOTE = P.ID_PARAMETRO_LOTE
          JOIN ORVEX_PCP.FAMILIA F ON F.ID_FAMILIA = OP.ID_FAMILIA
          JOIN ORVEX_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = OP.ID_LINHA_PRODUCAO)";

// The order, and the process unless ID_PROCESSO is 0 (then every deboning
// order of the production order counts, those without a process too).
const char *const WeighingsFilter = R"(
         WHERE OP.ID_TABELA_PCP = :ID_TABELA_PCP
           AND NVL(O.ID_PROCESSO, 0) = DECODE(:ID_PROCESSO, 0, NVL(O.ID_PROCESSO, 0), :ID_PROCESSO))";

// The weighed box, if any, is no production leftover.
const char *const NotLeftover = R"(
           AND NOT EXISTS (SELECT 1
                             FROM ORVEX_PCP.LOTE_ENTRADA LS
                             JOIN ORVEX_PCP.PARAMETRO_LOTE PS ON PS.ID_PARAMETRO_LOTE = LS.ID_PARAMETRO_LOTE
                            WHERE LS.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA
                              AND PS.SOBRA_PRODUCAO = 1))";

// Concatenates the fragments as UTF-8 with nothing between them, so each fragment must bring its
// own spacing. The raw strings here open with a line break, and the one-line conditions from
// FiltroPara follow an "AND " that ends the fragment before them. trimmed() also strips any
// trailing blanks.
QString Text(std::initializer_list<const char *> parts)
{
    QString text;
    for (const char *part : parts)
        text += QString::fromUtf8(part);
    // The statements start on a line of their own in the source; the
    // leading line break is of no use to the server.
    return text.trimmed();
}

} // namespace

// Returns one row per company listed in EMPRESAS_PERMITIDAS, labelled with its code formatted by
// '09' (two digits, so 5 gives 05), then ' - ' and the company name; nothing is bound.
const QString &Empresa()
{
    // A function-local static is initialised once, on the first call, even if calls race, and
    // every later call returns the same reference; the other statements here follow the same
    // pattern.
    static const QString text = Text({R"(
SELECT E.CODIGO_EMPRESA,
       TO_CHAR(E.CODIGO_EMPRESA, '09') || ' - ' || E.RAZAO_SOCIAL RAZAO_SOCIAL
  FROM ORVEX_FIS.EMPRESA E
 WHERE E.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM ORVEX.EMPRESAS_PERMITIDAS EP))"});
    return text;
}

// Two branches that exclude each other through the label: without a label,
// one row per order, product, sales order, market and process, summed over
// the boxes; with a label, the latest entry of that box.
//
// The production branch sums the boxes of each order item first (CX) and
// only then joins the item's order, product, market and process and sums
// again per report row: the same totals as summing box by box, but the
// company-wide case groups a million narrow rows instead of a million wide
// ones (about six times less work).
namespace {

// The filters of the production branch, each either as written for every
// run (the parameter's sentinel switches it off) or in the narrow form of a
// run that binds a value to it or none.
struct FiltroProducao
{
    const char *geral;    // the sentinel decides
    const char *comValor; // a value is bound
    const char *semValor; // the sentinel is bound: the column only has to be there
};

// When 0 is bound, the general form compares the column with itself, which holds for every row
// whose column is not null, so it keeps exactly the rows the semValor form keeps. Any other value,
// e.g. 42, keeps order 42 only, as comValor does. So for a matching binding, each narrow form
// gives the rows the general one would.
const FiltroProducao FiltroOrdem = {
    "TX.ID_TABELA_PCP = DECODE(:ID_TABELA_PCP, 0, TX.ID_TABELA_PCP, :ID_TABELA_PCP)",
    "TX.ID_TABELA_PCP = :ID_TABELA_PCP",
    "TX.ID_TABELA_PCP IS NOT NULL"};
// Same scheme with the text '0' as sentinel, compared as a string: binding '0' keeps every product
// with a code, and binding a code keeps that product only.
const FiltroProducao FiltroProduto = {
    "PRX.CODIGO_PRODUTO = DECODE(:CODIGO_PRODUTO, '0', PRX.CODIGO_PRODUTO, :CODIGO_PRODUTO)",
    "PRX.CODIGO_PRODUTO = :CODIGO_PRODUTO",
    "PRX.CODIGO_PRODUTO IS NOT NULL"};
// The sentinel is the date TO_DATE('01/01/1889'), the same one the outer select of TextoRelatorio
// tests to print '-' in P_DATA_PRODUCAO, so the two must change together. The general form spans
// two source lines through an explicit newline inside the string.
const FiltroProducao FiltroData = {
    "LE.DATA_PRODUCAO = DECODE(:DATA_PRODUCAO, TO_DATE('01/01/1889'), LE.DATA_PRODUCAO,\n"
    "                                                         :DATA_PRODUCAO)",
    "LE.DATA_PRODUCAO = :DATA_PRODUCAO",
    "LE.DATA_PRODUCAO IS NOT NULL"};

// Picks one filter's text for the chosen mode. Geral, and any value the switch does not name,
// falls through to the general form, which handles every binding. The returned pointer refers to a
// string literal and so stays valid for the program's life.
const char *FiltroPara(const FiltroProducao &filtro, Filtro modo)
{
    switch (modo) {
    case Filtro::ComValor: return filtro.comValor;
    case Filtro::SemValor: return filtro.semValor;
    case Filtro::Geral: break;
    }
    return filtro.geral;
}

// The label branch: the latest entry of the box whose label is bound.
const char *const RamoEtiqueta = R"(
        UNION
        SELECT E.ID_TABELA_PCP, E.DESCRICAO, E.DATA_PROGRAMACAO, E.DATA_ENCERRAMENTO,
               E.P_EMPRESA, E.P_PRODUTO, E.P_TABELA_PCP, E.CODIGO_PRODUTO, E.PRODUTO,
               E.DATA_PRODUCAO, E.DATA_VALIDADE,
               E.PESO_BRUTO, E.PESO_LIQUIDO, E.TARA_TOTAL,
               E.QUANTIDADE, E.ID_PALLET, E.DESCRICAO_ENDERECO, E.DESCRICAO_CAMARA,
               E.MERCADO_DESTINO, E.ID_ORDEM_VENDA, E.ID_PROCESSO, E.DESCRICAO_PROCESSO,
               E.SEQUENCIA_PROCESSO
          FROM (SELECT T.ID_TABELA_PCP, T.DESCRICAO, T.DATA_PROGRAMACAO, T.DATA_ENCERRAMENTO,
                       T.CODIGO_EMPRESA || ' - ' || EMP.RAZAO_SOCIAL P_EMPRESA,
                       '-' P_PRODUTO, '-' P_TABELA_PCP,
                       PR.CODIGO_PRODUTO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO PRODUTO,
                       LE.DATA_PRODUCAO, LE.DATA_VALIDADE,
                       LE.PESO + LE.TARA_TOTAL PESO_BRUTO, LE.PESO PESO_LIQUIDO, LE.TARA_TOTAL,
                       LE.QUANTIDADE, LE.ID_PALLET, EA.DESCRICAO DESCRICAO_ENDERECO,
                       C.DESCRICAO DESCRICAO_CAMARA,
                       '' MERCADO_DESTINO, NULL ID_ORDEM_VENDA, NULL ID_PROCESSO,
                       NULL DESCRICAO_PROCESSO, NULL SEQUENCIA_PROCESSO,
                       LE.DATA_ETIQUETA
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                  JOIN ORVEX_PCP.ITEM_TABELA_PCP IT ON IT.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP
                  JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = IT.ID_TABELA_PCP
                  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
                  JOIN ORVEX_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                  LEFT JOIN ORVEX_MAT.ENDERECO_ALMOXARIFADO EA
                         ON EA.ID_ENDERECO_ALMOXARIFADO = LE.ID_ENDERECO_ALMOXARIFADO
                  LEFT JOIN ORVEX_MAT.CAMARA C ON C.ID_CAMARA = EA.ID_CAMARA
                 WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA
                   AND LE.NUMERO_CAIXA = :NUMERO_ETIQUETA
                UNION
                SELECT T.ID_TABELA_PCP, T.DESCRICAO, T.DATA_PROGRAMACAO, T.DATA_ENCERRAMENTO,
                       T.CODIGO_EMPRESA || ' - ' || EMP.RAZAO_SOCIAL,
                       '-', '-',
                       PR.CODIGO_PRODUTO, PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO,
                       LE.DATA_PRODUCAO, LE.DATA_VALIDADE,
                       LE.PESO + LE.TARA_TOTAL, LE.PESO, LE.TARA_TOTAL,
                       LE.QUANTIDADE, LE.ID_PALLET, EA.DESCRICAO,
                       C.DESCRICAO,
                       '', NULL, NULL,
                       NULL, NULL,
                       LE.DATA_ETIQUETA
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
                  LEFT JOIN ORVEX_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
                  LEFT JOIN ORVEX_PCP.ORDEM_PRODUCAO OPR ON OPR.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
                  LEFT JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OPR.ID_TABELA_PCP
                  LEFT JOIN ORVEX_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                  LEFT JOIN ORVEX_MAT.ENDERECO_ALMOXARIFADO EA
                         ON EA.ID_ENDERECO_ALMOXARIFADO = LE.ID_ENDERECO_ALMOXARIFADO
                  LEFT JOIN ORVEX_MAT.CAMARA C ON C.ID_CAMARA = EA.ID_CAMARA
                 WHERE LE.ID_ITEM_TABELA_PCP IS NULL
                   AND LE.NUMERO_CAIXA = :NUMERO_ETIQUETA
                 ORDER BY DATA_ETIQUETA DESC) E
         WHERE ROWNUM = 1) TMP)";

// The order of the rows: by order and process, as the report groups them;
// rows of the same order and process by the other columns, as the
// statement with the label branch gives them (its UNION sorts every
// column, a null before any value).
const char *const OrdemDasLinhas = R"(
 ORDER BY ID_TABELA_PCP, SEQUENCIA_PROCESSO DESC)";
// Opens with a comma, so it is only valid appended straight after OrdemDasLinhas. Without the
// label branch no UNION sorts the rows, so this list orders the remaining columns itself, in
// select order, to reproduce the sequence of the statement with the label branch. Columns that are
// constant in the production rows (the two dates, tare, pallet and location texts) are left out.
const char *const DesempateSemEtiqueta = R"(,
          DESCRICAO, DATA_PROGRAMACAO, DATA_ENCERRAMENTO NULLS FIRST, P_EMPRESA, P_PRODUTO,
          P_TABELA_PCP, CODIGO_PRODUTO, PRODUTO, PESO_BRUTO NULLS FIRST, PESO_LIQUIDO NULLS FIRST,
          QUANTIDADE NULLS FIRST, MERCADO_DESTINO, ID_ORDEM_VENDA NULLS FIRST, ID_PROCESSO NULLS FIRST,
          DESCRICAO_PROCESSO NULLS FIRST)";

// Example: etiqueta = SemValor closes the derived table with ") TMP" right after the production
// branch, then appends OrdemDasLinhas and the tie-break. Any other value splices in RamoEtiqueta,
// which begins with UNION and ends with its own ") TMP", and adds no tie-break. The arguments
// ordem, produto and data only choose the forms of the three filters inside the production
// branch's CX subquery.
QString TextoRelatorio(Filtro ordem, Filtro produto, Filtro data, Filtro etiqueta)
{
    // Without a label the label branch gives no row; the statement is then
    // the production branch alone, whose rows are distinct already (it
    // groups by every column that is not a sum).
    const bool semEtiqueta = etiqueta == Filtro::SemValor;
    // The production branch sums boxes in CX per order item, then again per report row in B's
    // GROUP BY. Its dates, tare, pallet and location are constants because each row covers many
    // boxes. It yields rows only while :NUMERO_ETIQUETA is null or 'T'. When spliced in, the label
    // branch returns the same 23 columns in the same positions, since UNION matches by position.
    // It keeps the first entry by DATA_ETIQUETA descending through ROWNUM = 1 on the sorted inline
    // view. Boxes without an order item reach their order only through LEFT JOINs via the weighing
    // that consumed them.
    return Text({R"(
SELECT TMP.*,
       :NUMERO_ETIQUETA NUMERO_ETIQUETA,
       DECODE(:DATA_PRODUCAO, TO_DATE('01/01/1889'), '-', :DATA_PRODUCAO) P_DATA_PRODUCAO
  FROM (SELECT B.ID_TABELA_PCP, B.DESCRICAO, B.DATA_PROGRAMACAO, B.DATA_ENCERRAMENTO,
               B.P_EMPRESA, B.P_PRODUTO, B.P_TABELA_PCP, B.CODIGO_PRODUTO, B.PRODUTO,
               NULL DATA_PRODUCAO, NULL DATA_VALIDADE,
               SUM(B.PESO_BRUTO) PESO_BRUTO, SUM(B.PESO) PESO_LIQUIDO, 0 TARA_TOTAL,
               SUM(B.QTDE) QUANTIDADE, 0 ID_PALLET, '' DESCRICAO_ENDERECO, '' DESCRICAO_CAMARA,
               B.MERCADO_DESTINO, B.ID_ORDEM_VENDA, B.ID_PROCESSO, B.DESCRICAO_PROCESSO,
               B.SEQUENCIA_PROCESSO
          FROM (SELECT T.ID_TABELA_PCP, T.DESCRICAO, T.DATA_PROGRAMACAO, T.DATA_ENCERRAMENTO,
                       T.CODIGO_EMPRESA || ' - ' || EMP.RAZAO_SOCIAL P_EMPRESA,
                       DECODE(:CODIGO_PRODUTO, '0', '-', PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO) P_PRODUTO,
                       DECODE(:ID_TABELA_PCP, 0, '-', T.ID_TABELA_PCP || '-' || T.DESCRICAO) P_TABELA_PCP,
                       PR.CODIGO_PRODUTO, PR.DESCRICAO PRODUTO,
                       CX.PESO, CX.QTDE, CX.PESO_BRUTO,
                       NVL(D.DESCRICAO, 'MERCADO INTERNO') MERCADO_DESTINO,
                       OV.ID_ORDEM_VENDA, IT.ID_PROCESSO, PRC.DESCRICAO DESCRICAO_PROCESSO,
                       (SELECT LPP.SEQUENCIA
                          FROM ORVEX_PCP.LINHA_PRODUCAO_PROCESSO LPP
                         WHERE LPP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
                           AND LPP.ID_PROCESSO = IT.ID_PROCESSO) SEQUENCIA_PROCESSO
                  FROM (SELECT ITX.ID_ITEM_TABELA_PCP, SUM(LE.PESO) PESO, COUNT(*) QTDE,
                               SUM(LE.PESO + LE.TARA_TOTAL) PESO_BRUTO
                          FROM ORVEX_PCP.TABELA_PCP TX
                          JOIN ORVEX_PCP.ITEM_TABELA_PCP ITX ON ITX.ID_TABELA_PCP = TX.ID_TABELA_PCP
                          JOIN ORVEX_VEN.PRODUTO PRX ON PRX.SEQUENCIAL_PRODUTO = ITX.SEQUENCIAL_PRODUTO
                          JOIN ORVEX_PCP.LOTE_ENTRADA LE ON LE.ID_ITEM_TABELA_PCP = ITX.ID_ITEM_TABELA_PCP
                         WHERE NVL(:NUMERO_ETIQUETA, 'T') = 'T'
                           AND TX.CODIGO_EMPRESA = :CODIGO_EMPRESA
                           AND )", FiltroPara(FiltroOrdem, ordem), R"(
                           AND )", FiltroPara(FiltroProduto, produto), R"(
                           AND )", FiltroPara(FiltroData, data), R"(
                         GROUP BY ITX.ID_ITEM_TABELA_PCP) CX
                  JOIN ORVEX_PCP.ITEM_TABELA_PCP IT ON IT.ID_ITEM_TABELA_PCP = CX.ID_ITEM_TABELA_PCP
                  JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = IT.ID_TABELA_PCP
                  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
                  JOIN ORVEX_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA
                  LEFT JOIN ORVEX_VEN.ORDEM_VENDA OV ON OV.ID_ORDEM_VENDA = IT.ID_ORDEM_VENDA
                  LEFT JOIN ORVEX_PEC.DESTINO_ABATE D ON D.ID_DESTINO_ABATE = OV.ID_DESTINO_ABATE
                  LEFT JOIN ORVEX_PCP.PROCESSO PRC ON PRC.ID_PROCESSO = IT.ID_PROCESSO) B
         GROUP BY B.ID_TABELA_PCP, B.DESCRICAO, B.DATA_PROGRAMACAO, B.DATA_ENCERRAMENTO,
                  B.P_EMPRESA, B.P_PRODUTO, B.P_TABELA_PCP, B.CODIGO_PRODUTO, B.PRODUTO,
                  B.MERCADO_DESTINO, B.ID_ORDEM_VENDA, B.ID_PROCESSO, B.DESCRICAO_PROCESSO,
                  B.SEQUENCIA_PROCESSO)", semEtiqueta ? ") TMP" : RamoEtiqueta, OrdemDasLinhas,
                 semEtiqueta ? DesempateSemEtiqueta : ""});
}


} // namespace

const QString &Relatorio()
{
    // Every filter is in its general form, so this one text serves any binding of order, product,
    // date and label. The overload called with four Geral values builds an equal text in a slot of
    // its own.
    static const QString text = TextoRelatorio(Filtro::Geral, Filtro::Geral, Filtro::Geral, Filtro::Geral);
    return text;
}

const QString &Relatorio(Filtro ordem, Filtro produto, Filtro data, Filtro etiqueta)
{
    // One text per combination, made once.
    static QString texts[3][3][3][3];
    // Each Filtro is used directly as an index, so its integer value must lie in 0..2. The 3×3×3×3
    // array has 81 slots, one per combination; e.g. (ComValor, Geral, SemValor, SemValor) always
    // maps to the same slot and so to the same QString reference.
    QString &text = texts[int(ordem)][int(produto)][int(data)][int(etiqueta)];
    // An empty slot means the text is not built yet. TextoRelatorio's result is never empty, so
    // once filled, a slot is returned as it is on later calls.
    if (text.isEmpty())
        text = TextoRelatorio(ordem, produto, data, etiqueta);
    return text;
}

// Carcasses: the slaughter lot, the purchase, the farm and producer, and the
// animal transit guides of the cattle receipt that are either bound to no
// lot (or missing) or bound to this very lot.
const QString &ItensDaEmpresa()
{
    // Returns one row, ITENS, with the number of order items over all orders of the bound company.
    // COUNT(*) gives 0, not an empty result, for a company that has none.
    static const QString text = Text({R"(
SELECT COUNT(*) ITENS
  FROM ORVEX_PCP.ITEM_TABELA_PCP I
  JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = I.ID_TABELA_PCP
 WHERE T.CODIGO_EMPRESA = :CODIGO_EMPRESA)"});
    return text;
}

// The two branches share everything but their last test. One keeps guides bound to no lot,
// including the null the LEFT JOIN gives when the receipt has no guide. The other keeps guides
// bound to the weighing's own slaughter lot. A guide bound to another lot falls in neither branch.
// Rows come ordered by slaughter date, then lot number.
const QString &ResumoAbate()
{
    // Also selects the weighing id and the guide's lot, which the outer query drops. Weighings of
    // the same lot and guide therefore stay separate rows through the UNION and are merged only by
    // the outer DISTINCT, one row per distinct combination of the printed columns. TIPO embeds the
    // bound order number in the title through ||.
    static const char *const columns = R"(
        SELECT 'Origem da Matéria-Prima da OP ' || :ID_TABELA_PCP || ': Abate' TIPO,
               R.DATA_ABATE, LO.NUMERO_LOTE, P.ID_PESAGEM_DESOSSA,
               PROP.DESCRICAO PROPRIEDADE, PEC.RG_INSCRICAO INSCRICAO_PRODUTOR,
               OC.ID_ORDEM_COMPRA_GADO, GTA.NUMERO_GTA, O.NUMERO_CERTIFICADO GUIA_RECOLHIMENTO,
               NF.NUMERO_NOTA_FISCAL_PRODUTOR, OP.ID_TABELA_PCP, MP.CODIGO_PRODUTO, MP.DESCRICAO,
               PEC.NOME PECUARISTA, GTA.ID_LOTE_ABATE)";
    // Joins on P and O, so it must come after Weighings. Its inner joins keep only weighings with
    // a slaughter record that leads, through lot and cattle purchase, to a farm, an owner and a
    // cattle receipt, and whose deboning order has a PROCEDENCIA row. The LEFT JOINs keep
    // weighings without a box, guide or producer invoice; a weighing with several guides gives one
    // row per guide.
    static const char *const slaughterChain = R"(
          JOIN ORVEX_PCP.PROCEDENCIA PRO ON PRO.ID_PROCEDENCIA = O.ID_PROCEDENCIA
          LEFT JOIN ORVEX_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA
          JOIN ORVEX_PEC.REGISTRO_ABATE R ON R.ID_REGISTRO_ABATE = P.ID_REGISTRO_ABATE
          JOIN ORVEX_PEC.LOTE_ABATE LO ON LO.ID_LOTE_ABATE = R.ID_LOTE_ABATE
          JOIN ORVEX_PEC.ORDEM_COMPRA_GADO OC ON OC.ID_ORDEM_COMPRA_GADO = LO.ID_ORDEM_COMPRA_GADO
          JOIN ORVEX_PEC.PROPRIEDADE_RURAL PROP ON PROP.ID_PROPRIEDADE_RURAL = OC.ID_PROPRIEDADE_RURAL
          JOIN ORVEX_VEN.ENTIDADE PEC ON PEC.ID_ENTIDADE = OC.ID_ENTIDADE_PROPRIETARIO
          JOIN ORVEX_PEC.RECEBIMENTO_GADO REC ON REC.ID_ORDEM_COMPRA_GADO = OC.ID_ORDEM_COMPRA_GADO
          LEFT JOIN ORVEX_PEC.GTA GTA ON GTA.ID_RECEBIMENTO_GADO = REC.ID_RECEBIMENTO_GADO
          LEFT JOIN ORVEX_PEC.NOTA_FISCAL_PRODUTOR NF ON NF.ID_NOTA_FISCAL_PRODUTOR = GTA.ID_NOTA_FISCAL_PRODUTOR)";
    // Both branches place the fragments in this order: the column list, Weighings with its FROM,
    // the slaughter chain, WeighingsFilter's WHERE, NotLeftover's AND, then the branch's own AND
    // test. A join placed after WeighingsFilter would land after the WHERE and break the
    // statement.
    static const QString text = Text({R"(
SELECT DISTINCT X.TIPO, X.DATA_ABATE, X.NUMERO_LOTE, X.PROPRIEDADE, X.INSCRICAO_PRODUTOR,
       X.ID_ORDEM_COMPRA_GADO, X.NUMERO_GTA, X.GUIA_RECOLHIMENTO, X.NUMERO_NOTA_FISCAL_PRODUTOR,
       X.ID_TABELA_PCP, X.CODIGO_PRODUTO || ' - ' || X.DESCRICAO DESCRICAO_PRODUTO, X.PECUARISTA
  FROM ()", columns, Weighings, slaughterChain, WeighingsFilter, NotLeftover, R"(
           AND GTA.ID_LOTE_ABATE IS NULL
        UNION)", columns, Weighings, slaughterChain, WeighingsFilter, NotLeftover, R"(
           AND GTA.ID_LOTE_ABATE = LO.ID_LOTE_ABATE) X
 ORDER BY DATA_ABATE, NUMERO_LOTE)"});
    return text;
}

// Supplier boxes weighed into the order, and receipts that a deboning order
// of the order processed directly, summed per receipt and product. The two
// branches are joined with UNION ALL so that equal rows of different boxes
// are all summed into PESO.
const QString &ResumoOrdemRecebimento()
{
    // The first branch reaches the receipt through the weighed box and takes LE.PESO per weighing.
    // The second goes from the order's deboning orders straight to the receipt they name and takes
    // ITEM.PESO per receipt item; it adds no NotLeftover, as no box is weighed. It defines the
    // aliases OP and O itself because WeighingsFilter names them, and repeats the first branch's
    // TIPO so both fall in the same groups. Example: two 20 kg boxes of one receipt and product
    // give two equal rows; UNION ALL keeps both and PESO sums to 40, where UNION would leave 20.
    static const QString text = Text({R"(
SELECT X.TIPO, X.DATA_RECEPCAO, X.ID_RECEPCAO_PRODUTO, X.FORNECEDOR, X.CNPJ, X.NUMERO_NOTA_ENTRADA,
       X.ORDEM_COMPRA, X.CERTIFICADO_SANITARIO, X.PRODUTO, SUM(X.PESO) PESO, X.ORGAO_SANITARIO
  FROM (SELECT 'Origem da Matéria-Prima da OP ' || :ID_TABELA_PCP || ': Recepção por Compra / Transferência' TIPO,
               R.DATA_RECEPCAO, R.ID_RECEPCAO_PRODUTO, E.NOME FORNECEDOR, E.CPF_CNPJ CNPJ,
               R.NUMERO_NOTA_ENTRADA, R.ANO_ORDEM_COMPRA || '/' || R.NUMERO_ORDEM_COMPRA ORDEM_COMPRA,
               R.CERTIFICADO_SANITARIO, MP.CODIGO_PRODUTO || ' - ' || MP.DESCRICAO PRODUTO,
               LE.PESO, FORN.SIF ORGAO_SANITARIO)",
                                      Weighings, R"(
          JOIN ORVEX_PCP.PROCEDENCIA PRO ON PRO.ID_PROCEDENCIA = O.ID_PROCEDENCIA
          JOIN ORVEX_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA
          JOIN ORVEX_VEN.ITEM_RECEPCAO_PRODUTO ITEM ON ITEM.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
          JOIN ORVEX_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = ITEM.ID_RECEPCAO_PRODUTO
          JOIN ORVEX_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
          JOIN ORVEX_MAT.FORNECEDOR FORN ON FORN.ID_ENTIDADE = E.ID_ENTIDADE)",
                                      WeighingsFilter, NotLeftover, R"(
        UNION ALL
        SELECT 'Origem da Matéria-Prima da OP ' || :ID_TABELA_PCP || ': Recepção por Compra / Transferência',
               R.DATA_RECEPCAO, R.ID_RECEPCAO_PRODUTO, E.NOME, E.CPF_CNPJ,
               R.NUMERO_NOTA_ENTRADA, R.ANO_ORDEM_COMPRA || '/' || R.NUMERO_ORDEM_COMPRA,
               R.CERTIFICADO_SANITARIO, MP.CODIGO_PRODUTO || ' - ' || MP.DESCRICAO,
               ITEM.PESO, FORN.SIF
          FROM ORVEX_PCP.TABELA_PCP OP
          JOIN ORVEX_PCP.ORDEM_PRODUCAO O ON O.ID_TABELA_PCP = OP.ID_TABELA_PCP
          JOIN ORVEX_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = O.ID_RECEPCAO_PRODUTO
          JOIN ORVEX_VEN.ITEM_RECEPCAO_PRODUTO ITEM ON ITEM.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO
          JOIN ORVEX_VEN.PRODUTO MP ON MP.SEQUENCIAL_PRODUTO = ITEM.SEQUENCIAL_PRODUTO
          JOIN ORVEX_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
          JOIN ORVEX_MAT.FORNECEDOR FORN ON FORN.ID_ENTIDADE = E.ID_ENTIDADE)",
                                      WeighingsFilter, R"() X
 GROUP BY X.TIPO, X.DATA_RECEPCAO, X.ID_RECEPCAO_PRODUTO, X.FORNECEDOR, X.CNPJ, X.NUMERO_NOTA_ENTRADA,
          X.ORDEM_COMPRA, X.CERTIFICADO_SANITARIO, X.PRODUTO, X.ORGAO_SANITARIO
 ORDER BY X.DATA_RECEPCAO)"});
    return text;
}

// Boxes made by production orders (this one or others) and production
// leftovers weighed into the order; neither received boxes nor carcasses.
// QUEBRA puts every "OP" row before every "Sobra" row; QUEBRA_OP is 0 for
// the order's own boxes, which so come before those of other orders.
const QString &ResumoSobras()
{
    // Ends with a comma because each branch writes its own weight and QUEBRA right after it,
    // followed by processColumns.
    static const char *const originColumns = R"(
       LE.DATA_PRODUCAO, T_ORIGEM.ID_TABELA_PCP, T_ORIGEM.DESCRICAO DESCRICAO_PRODUCAO,
       LP.DESCRICAO DESCRICAO_LINHA, MP.CODIGO_PRODUTO || ' - ' || MP.DESCRICAO DESCRICAO_PRODUTO,)";
    // SEQUENCIA_PROCESSO is looked up on the line of the consuming order (OP, from Weighings), not
    // of the order that made the box. QUEBRA_OP example: for order 100, boxes made by order 100
    // get 0 and boxes made by order 87 get 87. An ascending sort therefore lists the order's own
    // boxes first, then the others by order number.
    static const char *const processColumns = R"(
       PRC.ID_PROCESSO, PRC.DESCRICAO DESCRICAO_PROCESSO,
       (SELECT LPP.SEQUENCIA
          FROM ORVEX_PCP.LINHA_PRODUCAO_PROCESSO LPP
         WHERE LPP.ID_LINHA_PRODUCAO = OP.ID_LINHA_PRODUCAO
           AND LPP.ID_PROCESSO = PRC.ID_PROCESSO) SEQUENCIA_PROCESSO,
       DECODE(T_ORIGEM.ID_TABELA_PCP, :ID_TABELA_PCP, 0, T_ORIGEM.ID_TABELA_PCP) QUEBRA_OP)";
    // The box weighed, the order item that made it, that item's order and
    // process; received boxes and carcasses are left out.
    static const char *const originJoins = R"(
          JOIN ORVEX_PCP.LOTE_ENTRADA LE ON LE.ID_LOTE_ENTRADA = P.ID_LOTE_ENTRADA
          JOIN ORVEX_PCP.ITEM_TABELA_PCP IT ON IT.ID_ITEM_TABELA_PCP = LE.ID_ITEM_TABELA_PCP
          JOIN ORVEX_PCP.TABELA_PCP T_ORIGEM ON T_ORIGEM.ID_TABELA_PCP = IT.ID_TABELA_PCP
          LEFT JOIN ORVEX_PCP.PROCESSO PRC ON PRC.ID_PROCESSO = IT.ID_PROCESSO)";
    // Keeps only weighings whose box came from no receipt item and that carry no slaughter record.
    // This is on top of originJoins requiring an order item behind the box.
    static const char *const originFilter = R"(
           AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL
           AND P.ID_REGISTRO_ABATE IS NULL)";
    // Names every non-summed select item as it is written. OP.ID_LINHA_PRODUCAO is there only
    // because the SEQUENCIA_PROCESSO subquery refers to it. The product label is grouped as the
    // same concatenation that is selected.
    static const char *const grouping = R"(
         GROUP BY LE.DATA_PRODUCAO, T_ORIGEM.ID_TABELA_PCP, T_ORIGEM.DESCRICAO, LP.DESCRICAO,
                  MP.CODIGO_PRODUTO || ' - ' || MP.DESCRICAO, PRC.ID_PROCESSO, PRC.DESCRICAO,
                  OP.ID_LINHA_PRODUCAO)";
    // The OP branch sums the weighing's P.PESO where the lot parameter is not a leftover, a null
    // flag counting as 0. The Sobra branch sums the box's LE.PESO where the flag is 1. The flags
    // exclude each other and QUEBRA differs, so UNION never merges rows of the two branches; 'OP'
    // sorts before 'Sobra' because 'O' precedes 'S'. The closing ORDER BY applies to the whole
    // union, using the first branch's column names.
    static const QString text = Text({R"(
SELECT 'Origem da Matéria-Prima da OP ' || :ID_TABELA_PCP || ': Ordem de Produção' TIPO,)", originColumns, R"(
       SUM(P.PESO) PESO, 'OP' QUEBRA,)", processColumns, Weighings, originJoins, WeighingsFilter, originFilter, R"(
           AND NVL(L.SOBRA_PRODUCAO, 0) = 0)", grouping, R"(
UNION
SELECT 'Sobras de Produção utilizados na OP ' || :ID_TABELA_PCP,)", originColumns, R"(
       SUM(LE.PESO), 'Sobra',)", processColumns, Weighings, originJoins, WeighingsFilter, originFilter, R"(
           AND L.SOBRA_PRODUCAO = 1)", grouping, R"(
 ORDER BY QUEBRA, QUEBRA_OP, SEQUENCIA_PROCESSO DESC)"});
    return text;
}

// Nine kinds of movement of the box entries that carry the label, each with
// up to six detail lines; newest first. A line written ' ' is one blank, a
// NULL line is empty.
const QString &MovimentoEtiqueta()
{
    // The box's product and its material: every branch but the blocking one
    // joins them, and they act as a filter.
    static const char *const product = R"(
                  JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = LE.SEQUENCIAL_PRODUTO
                  JOIN ORVEX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL)";
    // Each branch yields operation, box number, entry id, date and six detail lines. DETALHES
    // joins the six with ||, so a NULL line adds nothing and a ' ' line adds one space. The
    // quarters branch numbers the box's motives with ROWNUM over the sorted view Q and writes each
    // into the LINHA_n of its position. MAX per entry then folds them into one row with the latest
    // date: three motives fill LINHA_1 to LINHA_3, while a seventh lands in no line. The outer
    // GROUP BY keeps equal rows of different entries apart.
    static const QString text = Text({R"(
SELECT X.OPERACAO, X.DATA_OPERACAO,
       X.LINHA_1 || X.LINHA_2 || X.LINHA_3 || X.LINHA_4 || X.LINHA_5 || X.LINHA_6 DETALHES,
       X.LINHA_1, X.LINHA_2, X.LINHA_3, X.LINHA_4, X.LINHA_5, X.LINHA_6
  FROM (SELECT 'Estorno' OPERACAO, EST.NUMERO_CAIXA, EST.ID_LOTE_ENTRADA, EST.DATA_ESTORNO DATA_OPERACAO,
               'Usuário: ' || EST.USUARIO_ESTORNO LINHA_1,
               'Motivo: ' || EST.ID_MOTIVO_ESTORNO || ' - ' || MEP.DESCRICAO LINHA_2,
               ' ' LINHA_3, ' ' LINHA_4, ' ' LINHA_5, ' ' LINHA_6
          FROM ORVEX_PCP.LOTE_ENTRADA_ESTORNO EST
          JOIN ORVEX_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = EST.SEQUENCIAL_PRODUTO
          JOIN ORVEX_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL
          LEFT JOIN ORVEX_PCP.MOTIVO_ESTORNO_PRODUCAO MEP ON MEP.ID_MOTIVO_ESTORNO = EST.ID_MOTIVO_ESTORNO
         WHERE EST.NUMERO_CAIXA = :NUMERO_CAIXA
        UNION
        SELECT DECODE(H.BLOQUEADO, 1, 'Produção Bloqueada', 'Produção Desbloqueada'),
               LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, H.DATA_OPERACAO,
               NULL, NULL, NULL, NULL,
               'Setor Responsável: ' || S.CODIGO_SETOR || ' - ' || S.DESCRICAO,
               'Motivo Bloqueio: ' || MB.CODIGO_MOTIVO_BLOQUEIO || ' - ' || MB.DESCRICAO
          FROM ORVEX_PCP.LOTE_ENTRADA LE
          JOIN ORVEX_PCP.HIST_BLOQUEIO_LOTE_ENTRADA H ON H.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
          JOIN ORVEX_PCP.SETOR_INDUSTRIA S ON S.ID_SETOR_INDUSTRIA = H.ID_SETOR_INDUSTRIA
          JOIN ORVEX_PCP.MOTIVO_BLOQUEIO MB ON MB.ID_MOTIVO_BLOQUEIO = H.ID_MOTIVO_BLOQUEIO
         WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
        UNION
        SELECT 'Recepção', LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, R.DATA_RECEPCAO,
               'Nota Fiscal: ' || NE.ESPECIE || ' - ' || NE.NOTA_ENTRADA || ' - Série: ' || NE.SERIE,
               'Categoria: ' || CNE.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CNE.DESCRICAO,
               'Fornecedor: ' || E.CODIGO_ENTIDADE || ' - ' || E.NOME,
               'Recepção Nro: ' || R.ID_RECEPCAO_PRODUTO,
               ' ', ' '
          FROM ORVEX_PCP.LOTE_ENTRADA LE)",
                                      product, R"(
          JOIN ORVEX_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
          JOIN ORVEX_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO
          JOIN ORVEX_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
          JOIN ORVEX_MAT.NOTA_ENTRADA NE ON NE.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA AND NE.SERIE = R.SERIE
          JOIN ORVEX_MAT.FORNECEDOR FORN ON FORN.ID_ENTIDADE = E.ID_ENTIDADE
                                        AND FORN.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
          JOIN ORVEX_MAT.CATEGORIA_NOTA_ENTRADA CNE
            ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
         WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
        UNION
        SELECT 'Faturamento', LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, PED.DATA_FATURAMENTO,
               'Nota Fiscal: ' || NS.ESPECIE || ' - ' || NS.NOTA_SAIDA || ' - Série: ' || NS.SERIE,
               'Categoria: ' || CP.SEQUENCIAL_CATEGORIA_PEDIDO || ' - ' || CP.DESCRICAO,
               'Cliente: ' || PED.CODIGO_CLIENTE || ' - ' || CLI.RAZAO_SOCIAL,
               'Pedido Nro: ' || PED.SEQUENCIAL_PEDIDO,
               ' ', ' '
          FROM ORVEX_PCP.LOTE_ENTRADA LE)",
                                      product, R"(
          JOIN ORVEX_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
          JOIN ORVEX_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
          JOIN ORVEX_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
          JOIN ORVEX_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = PED.SEQUENCIAL_CATEGORIA_PEDIDO
          JOIN ORVEX_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
          JOIN ORVEX_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
         WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
        UNION
        SELECT 'Devolução', LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, BO.DATA,
               'Nota Fiscal: ' || NE.ESPECIE || ' - ' || NE.NOTA_ENTRADA || ' - Série: ' || NE.SERIE,
               'Categoria: ' || CNE.SEQUENCIAL_CATEGORIA_ENTRADA || ' - ' || CNE.DESCRICAO,
               'Cliente: ' || NE.CODIGO_CLIENTE || ' - ' || CLI.RAZAO_SOCIAL,
               'B.O.: ' || BO.ID_BOLETIM_OCORRENCIA_DEV,
               ' ', ' '
          FROM ORVEX_PCP.LOTE_ENTRADA LE)",
                                      product, R"(
          JOIN ORVEX_VEN.ITEM_LOTE_DEVOLUCAO ILD ON ILD.ID_ITEM_LOTE_DEVOLUCAO = LE.ID_ITEM_LOTE_DEVOLUCAO
          JOIN ORVEX_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BOI
            ON BOI.ID_BOLETIM_OCORRENCIA_DEV_ITEM = ILD.ID_BOLETIM_OCORRENCIA_DEV_ITEM
          JOIN ORVEX_VEN.BOLETIM_OCORRENCIA_DEV BO ON BO.ID_BOLETIM_OCORRENCIA_DEV = BOI.ID_BOLETIM_OCORRENCIA_DEV
          JOIN ORVEX_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = BO.SEQUENCIAL_NOTA_ENTRADA
          JOIN ORVEX_MAT.CATEGORIA_NOTA_ENTRADA CNE
            ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
          JOIN ORVEX_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NE.CODIGO_CLIENTE
         WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
        UNION
        SELECT 'Requisição', LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, RP.DATA_MOVIMENTO,
               'Nro Requisição: ' || RP.ID_REQUISICAO_PRODUTO,
               'Usuário: ' || RPI.USUARIO,
               ' ', ' ', ' ', ' '
          FROM ORVEX_PCP.LOTE_ENTRADA LE)",
                                      product, R"(
          JOIN ORVEX_VEN.REQUISICAO_PRODUTO_ITEM RPI ON RPI.ID_REQUISICAO_PRODUTO_ITEM = LE.ID_REQUISICAO_PRODUTO_ITEM
          JOIN ORVEX_VEN.REQUISICAO_PRODUTO RP ON RP.ID_REQUISICAO_PRODUTO = RPI.ID_REQUISICAO_PRODUTO
         WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
        UNION
        SELECT 'Cancelada em Inventário', LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, INV.DATA_FIM_CONTAGEM,
               'Nro Inventário: ' || INV.ID_INVENTARIO,
               'Almoxarifado: ' || ALM.CODIGO_ALMOXARIFADO || ' - ' || ALM.NOME,
               ' ', ' ', ' ', ' '
          FROM ORVEX_PCP.LOTE_ENTRADA LE)",
                                      product, R"(
          JOIN ORVEX_PCP.INVENTARIO_CANCELADAS IC ON IC.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
          JOIN ORVEX_PCP.INVENTARIO_PRODUTO IPR ON IPR.ID_INVENTARIO_PRODUTO = IC.ID_INVENTARIO_PRODUTO
          JOIN ORVEX_PCP.INVENTARIO INV ON INV.ID_INVENTARIO = IPR.ID_INVENTARIO
          JOIN ORVEX_MAT.ALMOXARIFADO ALM ON ALM.CODIGO_ALMOXARIFADO = INV.CODIGO_ALMOXARIFADO
         WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
        UNION
        SELECT 'Consumo em O.P.', LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, TRUNC(PD.DATA_MOVIMENTO),
               'O.P.: ' || T.ID_TABELA_PCP,
               'Linha de Produção: ' || LP.ID_LINHA_PRODUCAO || ' - ' || LP.DESCRICAO,
               'Descrição: ' || T.DESCRICAO,
               'Família: ' || F.CODIGO_FAMILIA || ' - ' || F.DESCRICAO,
               ' ', ' '
          FROM ORVEX_PCP.LOTE_ENTRADA LE)",
                                      product, R"(
          JOIN ORVEX_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
          JOIN ORVEX_PCP.ORDEM_PRODUCAO OPR ON OPR.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
          JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OPR.ID_TABELA_PCP
          JOIN ORVEX_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
          JOIN ORVEX_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA
         WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
        UNION
        SELECT D.OPERACAO, D.NUMERO_CAIXA, D.ID_LOTE_ENTRADA, MAX(D.DATA_OPERACAO),
               MAX(D.LINHA_1), MAX(D.LINHA_2), MAX(D.LINHA_3), MAX(D.LINHA_4), MAX(D.LINHA_5), MAX(D.LINHA_6)
          FROM (SELECT 'Desclassificação Quartos' OPERACAO, Q.NUMERO_CAIXA, Q.ID_LOTE_ENTRADA,
                       TRUNC(Q.DATA_DESCLASSIFICACAO) DATA_OPERACAO,
                       DECODE(ROWNUM, 1, 'Motivo - ' || Q.DESCRICAO) LINHA_1,
                       DECODE(ROWNUM, 2, 'Motivo - ' || Q.DESCRICAO) LINHA_2,
                       DECODE(ROWNUM, 3, 'Motivo - ' || Q.DESCRICAO) LINHA_3,
                       DECODE(ROWNUM, 4, 'Motivo - ' || Q.DESCRICAO) LINHA_4,
                       DECODE(ROWNUM, 5, 'Motivo - ' || Q.DESCRICAO) LINHA_5,
                       DECODE(ROWNUM, 6, 'Motivo - ' || Q.DESCRICAO) LINHA_6
                  FROM (SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, H.DATA_DESCLASSIFICACAO, MD.DESCRICAO
                          FROM ORVEX_PCP.LOTE_ENTRADA LE)",
                                      product, R"(
                          JOIN ORVEX_PCP.HISTORICO_ANOMALIA_QUARTOS H ON H.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
                          JOIN ORVEX_PEC.MOTIVO_DESCLASSIFICACAO MD ON MD.SIGLA = H.MOTIVO_DESCLASSIFICACAO
                         WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                         ORDER BY H.DATA_DESCLASSIFICACAO, H.MOTIVO_DESCLASSIFICACAO) Q) D
         GROUP BY D.OPERACAO, D.NUMERO_CAIXA, D.ID_LOTE_ENTRADA) X
 GROUP BY X.ID_LOTE_ENTRADA, X.OPERACAO, X.DATA_OPERACAO,
          X.LINHA_1, X.LINHA_2, X.LINHA_3, X.LINHA_4, X.LINHA_5, X.LINHA_6
 ORDER BY X.DATA_OPERACAO DESC, X.ID_LOTE_ENTRADA)"});
    return text;
}

// The latest movement of the box label among ten kinds; an undated movement
// sorts first (Oracle places NULLs first when descending) and so wins.
const QString &Status()
{
    // The ORDER BY sits inside an inline view so that ROWNUM = 1 takes the first row after
    // sorting; equal dates go to the higher entry id. The outer MAX and GROUP BY return that
    // single row, and a box found in no branch gives no row. Among LOTE_ENTRADA branches, a
    // blocked entry matches only 'Bloqueada', dated by its label date. 'Produzida' needs the entry
    // to be unshipped, uncancelled and unblocked, with no order, receipt, requisition or return
    // link. 'Expedida' is dated by the order-item movement and needs an order without an invoicing
    // date.
    static const QString text = Text({R"(
SELECT MAX(S.DATA_OPERACAO) DATA, S.NUMERO_CAIXA, S.STATUS, S.COR
  FROM (SELECT *
          FROM (SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, LE.DATA_ETIQUETA DATA_OPERACAO,
                       'Produzida' STATUS, 0 COR
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                   AND LE.EXPEDIDO = 0
                   AND LE.CANCELADO = 0
                   AND NVL(LE.BLOQUEADO, 0) = 0
                   AND LE.ID_ITEM_PEDIDO_LOTE IS NULL
                   AND LE.ID_ITEM_RECEPCAO_PRODUTO IS NULL
                   AND LE.ID_REQUISICAO_PRODUTO_ITEM IS NULL
                   AND LE.ID_ITEM_LOTE_DEVOLUCAO IS NULL
                UNION
                SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, LE.DATA_ETIQUETA, 'Bloqueada', 1
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                   AND NVL(LE.BLOQUEADO, 0) = 1
                UNION
                SELECT EST.NUMERO_CAIXA, EST.ID_LOTE_ENTRADA, EST.DATA_ESTORNO, 'Estornada', 1
                  FROM ORVEX_PCP.LOTE_ENTRADA_ESTORNO EST
                  LEFT JOIN ORVEX_PCP.MOTIVO_ESTORNO_PRODUCAO MEP ON MEP.ID_MOTIVO_ESTORNO = EST.ID_MOTIVO_ESTORNO
                 WHERE EST.NUMERO_CAIXA = :NUMERO_CAIXA
                UNION
                SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, R.DATA_RECEPCAO, 'Recepcionada', 0
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                  JOIN ORVEX_VEN.ITEM_RECEPCAO_PRODUTO IRP ON IRP.ID_ITEM_RECEPCAO_PRODUTO = LE.ID_ITEM_RECEPCAO_PRODUTO
                  JOIN ORVEX_VEN.RECEPCAO_PRODUTO R ON R.ID_RECEPCAO_PRODUTO = IRP.ID_RECEPCAO_PRODUTO
                  JOIN ORVEX_VEN.ENTIDADE E ON E.ID_ENTIDADE = R.ID_ENTIDADE
                  JOIN ORVEX_MAT.NOTA_ENTRADA NE ON NE.NOTA_ENTRADA = R.NUMERO_NOTA_ENTRADA AND NE.SERIE = R.SERIE
                  JOIN ORVEX_MAT.FORNECEDOR FORN ON FORN.ID_ENTIDADE = E.ID_ENTIDADE
                                                AND FORN.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR
                  JOIN ORVEX_MAT.CATEGORIA_NOTA_ENTRADA CNE
                    ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
                 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                   AND NVL(LE.BLOQUEADO, 0) = 0
                UNION
                SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, PED.DATA_FATURAMENTO, 'Vendida', 2
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                  JOIN ORVEX_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
                  JOIN ORVEX_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
                  JOIN ORVEX_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
                  JOIN ORVEX_VEN.CATEGORIA_PEDIDO CP
                    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = PED.SEQUENCIAL_CATEGORIA_PEDIDO
                  JOIN ORVEX_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = PED.SEQUENCIAL_PEDIDO
                  JOIN ORVEX_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
                 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                   AND NVL(LE.BLOQUEADO, 0) = 0
                UNION
                SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, IPL.DATA_MOVIMENTACAO, 'Expedida', 0
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                  JOIN ORVEX_VEN.ITEM_PEDIDO_LOTE IPL ON IPL.ID_ITEM_PEDIDO_LOTE = LE.ID_ITEM_PEDIDO_LOTE
                  JOIN ORVEX_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_ITEM_PEDIDO = IPL.SEQUENCIAL_ITEM_PEDIDO
                  JOIN ORVEX_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO
                  JOIN ORVEX_VEN.CATEGORIA_PEDIDO CP
                    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = PED.SEQUENCIAL_CATEGORIA_PEDIDO
                  JOIN ORVEX_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = PED.CODIGO_CLIENTE
                 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                   AND NVL(LE.BLOQUEADO, 0) = 0
                   AND PED.DATA_FATURAMENTO IS NULL
                UNION
                SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, BO.DATA, 'Devolvida', 0
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                  JOIN ORVEX_VEN.ITEM_LOTE_DEVOLUCAO ILD ON ILD.ID_ITEM_LOTE_DEVOLUCAO = LE.ID_ITEM_LOTE_DEVOLUCAO
                  JOIN ORVEX_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BOI
                    ON BOI.ID_BOLETIM_OCORRENCIA_DEV_ITEM = ILD.ID_BOLETIM_OCORRENCIA_DEV_ITEM
                  JOIN ORVEX_VEN.BOLETIM_OCORRENCIA_DEV BO
                    ON BO.ID_BOLETIM_OCORRENCIA_DEV = BOI.ID_BOLETIM_OCORRENCIA_DEV
                  JOIN ORVEX_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = BO.SEQUENCIAL_NOTA_ENTRADA
                  JOIN ORVEX_MAT.CATEGORIA_NOTA_ENTRADA CNE
                    ON CNE.SEQUENCIAL_CATEGORIA_ENTRADA = NE.SEQUENCIAL_CATEGORIA_ENTRADA
                  JOIN ORVEX_FIN.CLIENTE CLI ON CLI.CODIGO_CLIENTE = NE.CODIGO_CLIENTE
                 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                   AND NVL(LE.BLOQUEADO, 0) = 0
                UNION
                SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, RP.DATA_MOVIMENTO, 'Requisitada', 2
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                  JOIN ORVEX_VEN.REQUISICAO_PRODUTO_ITEM RPI
                    ON RPI.ID_REQUISICAO_PRODUTO_ITEM = LE.ID_REQUISICAO_PRODUTO_ITEM
                  JOIN ORVEX_VEN.REQUISICAO_PRODUTO RP ON RP.ID_REQUISICAO_PRODUTO = RPI.ID_REQUISICAO_PRODUTO
                 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                   AND NVL(LE.BLOQUEADO, 0) = 0
                UNION
                SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, INV.DATA_FIM_CONTAGEM, 'Cancelada', 1
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                  JOIN ORVEX_PCP.INVENTARIO_CANCELADAS IC ON IC.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
                  JOIN ORVEX_PCP.INVENTARIO_PRODUTO IPR ON IPR.ID_INVENTARIO_PRODUTO = IC.ID_INVENTARIO_PRODUTO
                  JOIN ORVEX_PCP.INVENTARIO INV ON INV.ID_INVENTARIO = IPR.ID_INVENTARIO
                  JOIN ORVEX_MAT.ALMOXARIFADO ALM ON ALM.CODIGO_ALMOXARIFADO = INV.CODIGO_ALMOXARIFADO
                 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                   AND NVL(LE.BLOQUEADO, 0) = 0
                UNION
                SELECT LE.NUMERO_CAIXA, LE.ID_LOTE_ENTRADA, TRUNC(PD.DATA_MOVIMENTO), 'Consumida Produção', 2
                  FROM ORVEX_PCP.LOTE_ENTRADA LE
                  JOIN ORVEX_PEC.PESAGEM_DESOSSA PD ON PD.ID_LOTE_ENTRADA = LE.ID_LOTE_ENTRADA
                  JOIN ORVEX_PCP.ORDEM_PRODUCAO OPR ON OPR.ID_ORDEM_PRODUCAO = PD.ID_ORDEM_PRODUCAO
                  JOIN ORVEX_PCP.TABELA_PCP T ON T.ID_TABELA_PCP = OPR.ID_TABELA_PCP
                  JOIN ORVEX_PCP.LINHA_PRODUCAO LP ON LP.ID_LINHA_PRODUCAO = T.ID_LINHA_PRODUCAO
                  JOIN ORVEX_PCP.FAMILIA F ON F.ID_FAMILIA = T.ID_FAMILIA
                 WHERE LE.NUMERO_CAIXA = :NUMERO_CAIXA
                   AND NVL(LE.BLOQUEADO, 0) = 0
                 ORDER BY DATA_OPERACAO DESC, ID_LOTE_ENTRADA DESC)
         WHERE ROWNUM = 1) S
 GROUP BY S.NUMERO_CAIXA, S.STATUS, S.COR)"});
    return text;
}

} // namespace RastreabilidadeSql
