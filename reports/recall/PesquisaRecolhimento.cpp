/*
 * Gives, for each kind of recall start, the lookup statement and the hint shown beside the key.
 * Sql writes the company number into the statements that filter by company; the key is each
 * statement's first column. Dica returns fixed Portuguese captions. A kind outside the switch
 * yields an empty string from either function.
 */
#include "reports/recall/PesquisaRecolhimento.h"

namespace PesquisaRecolhimento {

namespace {

QString Empresa(double empresa)
{
    // The company number is cut to an integer before it is written, e.g. 12.0 gives "12" and 3.9
    // gives "3", so no decimal point reaches the statement.
    return QString::number(qint64(empresa));
}

} // namespace

QString Sql(InicioRecolhimento::Tipo tipo, double empresa)
{
    using T = InicioRecolhimento::Tipo;
    switch (tipo) {
    case T::LoteAbate:
        // Slaughter lots from the company's cattle purchase orders, highest lot number first; the
        // property is a left join, so a lot without one still appears, with an empty name.
        return QStringLiteral("select la.numero_lote as \"Lote\", pro.descricao as \"Propriedade\", "
                              "la.data_lote as \"Data\"\n"
                              "from orvex_pec.lote_abate la\n"
                              "join orvex_pec.ordem_compra_gado ocg on ocg.id_ordem_compra_gado = la.id_ordem_compra_gado\n"
                              "left join orvex_pec.propriedade_rural pro on pro.id_propriedade_rural = ocg.id_propriedade_rural\n"
                              "where ocg.codigo_empresa = %1\n"
                              "order by \"Lote\" desc")
            .arg(Empresa(empresa));
    case T::Gta:
        // GTAs reach the company through the cattle receipt and its purchase order, newest receipt
        // first.
        return QStringLiteral("select g.numero_gta as \"GTA\", pro.descricao as \"Propriedade\", "
                              "rg.data_recebimento as \"Recebimento\"\n"
                              "from orvex_pec.gta g\n"
                              "join orvex_pec.recebimento_gado rg on rg.id_recebimento_gado = g.id_recebimento_gado\n"
                              "join orvex_pec.ordem_compra_gado ocg on ocg.id_ordem_compra_gado = rg.id_ordem_compra_gado\n"
                              "left join orvex_pec.propriedade_rural pro on pro.id_propriedade_rural = ocg.id_propriedade_rural\n"
                              "where ocg.codigo_empresa = %1\n"
                              "order by \"Recebimento\" desc")
            .arg(Empresa(empresa));
    case T::Propriedade:
        // Rural properties are listed with no company filter.
        return QStringLiteral("select pro.id_propriedade_rural as \"Código\", pro.descricao as \"Propriedade\", "
                              "pro.municipio as \"Município\", pro.uf as \"UF\"\n"
                              "from orvex_pec.propriedade_rural pro\n"
                              "order by \"Propriedade\"");
    case T::Produtor:
        // Only producers that own at least one purchase order of the company are offered.
        return QStringLiteral("select e.id_entidade as \"Código\", e.nome as \"Produtor\"\n"
                              "from orvex_ven.entidade e\n"
                              "where e.id_entidade in (select ocg.id_entidade_proprietario "
                              "from orvex_pec.ordem_compra_gado ocg where ocg.codigo_empresa = %1)\n"
                              "order by \"Produtor\"")
            .arg(Empresa(empresa));
    case T::Recepcao:
        // The company's product receptions, newest first, with the supplier's name when there is
        // one.
        return QStringLiteral("select r.id_recepcao_produto as \"Recepção\", e.nome as \"Fornecedor\", "
                              "r.numero_nota_entrada as \"Nota\", r.data_recepcao as \"Data\"\n"
                              "from orvex_ven.recepcao_produto r\n"
                              "left join orvex_ven.entidade e on e.id_entidade = r.id_entidade\n"
                              "where r.codigo_empresa = %1\n"
                              "order by \"Data\" desc")
            .arg(Empresa(empresa));
    case T::Ordem:
        // The company's production orders with their production line, newest scheduled date first.
        return QStringLiteral("select t.id_tabela_pcp as \"OP\", t.descricao as \"Descrição\", "
                              "l.descricao as \"Linha\", t.data_programacao as \"Data\"\n"
                              "from orvex_pcp.tabela_pcp t\n"
                              "left join orvex_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao\n"
                              "where t.codigo_empresa = %1\n"
                              "order by \"Data\" desc")
            .arg(Empresa(empresa));
    case T::NotaFornecedor:
        // Suppliers are listed with no company filter.
        return QStringLiteral("select f.codigo_fornecedor as \"Código\", e.nome as \"Fornecedor\", f.sif as \"SIF\"\n"
                              "from orvex_mat.fornecedor f\n"
                              "join orvex_ven.entidade e on e.id_entidade = f.id_entidade\n"
                              "order by \"Fornecedor\"");
    // A label has no list to pick from, so there is no statement.
    case T::Etiqueta: return {};
    }
    // Reached only for a value outside the enumerators.
    return {};
}

QString Dica(InicioRecolhimento::Tipo tipo)
{
    using T = InicioRecolhimento::Tipo;
    switch (tipo) {
    case T::LoteAbate: return QStringLiteral("Número do lote de abate (F3: pesquisa)");
    case T::Gta: return QStringLiteral("Número da GTA (F3: pesquisa)");
    case T::Propriedade: return QStringLiteral("Código da propriedade rural, e os dias de abate (F3: pesquisa)");
    case T::Produtor: return QStringLiteral("Código do produtor, e os dias de abate (F3: pesquisa)");
    case T::Recepcao: return QStringLiteral("Número da recepção de produto (F3: pesquisa)");
    case T::Ordem: return QStringLiteral("Número da ordem de produção (F3: pesquisa)");
    // The one hint without the F3 mention, matching the empty statement for a label.
    case T::Etiqueta: return QStringLiteral("Número da etiqueta da caixa");
    case T::NotaFornecedor: return QStringLiteral("Código do fornecedor; a nota de entrada abaixo (F3: pesquisa)");
    }
    return {};
}

} // namespace PesquisaRecolhimento
