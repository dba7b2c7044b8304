/*
 * Reads the traceability filter fields into a mode and builds the texts that the form's checks,
 * lookups, file name and whole-company question use. Modo picks the first filled field in the
 * order label, order, product, date. Trava, NomeDocumento and EmpresaInteira all follow from that
 * mode. Every user value placed in statement text passes through NumeroInteiro or NumeroEmpresa,
 * so only number text reaches the SQL. Nothing is kept between calls; each call reads the four
 * fields as they stand.
 */
#include "reports/traceability/TFiltroRastreabilidade.h"

#include "platform/core/Formats.h"

#include <algorithm>
#include <cmath>

bool TFiltroRastreabilidade::TemEtiqueta() const
{
    return !etiqueta.trimmed().isEmpty();
}

bool TFiltroRastreabilidade::TemOrdem() const
{
    return ordem != 0;
}

bool TFiltroRastreabilidade::TemProduto() const
{
    const QString p = produto.trimmed();
    // The product field's initial "0" counts as no product, so "0" alone never selects product
    // mode.
    return !p.isEmpty() && p != QLatin1String("0");
}

bool TFiltroRastreabilidade::TemData() const
{
    return !data.trimmed().isEmpty();
}

TModoFiltro TFiltroRastreabilidade::Modo() const
{
    if (TemEtiqueta())
        return TModoFiltro::Etiqueta;
    if (TemOrdem())
        return TModoFiltro::Ordem;
    if (TemProduto())
        return TModoFiltro::Produto;
    if (TemData())
        return TModoFiltro::Data;
    return TModoFiltro::Livre;
}

bool TFiltroRastreabilidade::FaltaDataProducao() const
{
    // Unlike TemProduto, this tests the raw text, so "0" counts. With produto "0" and every other
    // field empty, the mode is Livre but this still returns true.
    return !produto.trimmed().isEmpty() && !TemData() && ordem == 0 && !TemEtiqueta();
}

QString TFiltroRastreabilidade::NomeDocumento() const
{
    const QString nome = QStringLiteral("Rastreabilidade");
    // A date as a file name may hold it (no slashes).
    const QString dia = data.trimmed().replace(QLatin1Char('/'), QLatin1Char('-'));
    switch (Modo()) {
    case TModoFiltro::Etiqueta: return nome + QStringLiteral(" Etiqueta ") + etiqueta.trimmed();
    case TModoFiltro::Ordem: return nome + QStringLiteral(" OP ") + NumeroInteiro(ordem);
    // The outer trimmed drops the trailing blank when there is no date: produto "10" with data ""
    // gives "Rastreabilidade Produto 10".
    case TModoFiltro::Produto: return (nome + QStringLiteral(" Produto ") + produto.trimmed() + u' ' + dia).trimmed();
    case TModoFiltro::Data: return nome + u' ' + dia;
    case TModoFiltro::Livre: break;
    }
    return nome;
}

QString TFiltroRastreabilidade::NumeroInteiro(double value)
{
    // Fixed notation without decimals: digits and a sign only, whatever the
    // magnitude, so the text can never be anything but a number.
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // trunc cuts toward zero: 1001.9 gives "1001" and -3.7 gives "-3".
    return QString::number(std::trunc(value), 'f', 0);
}

QString TFiltroRastreabilidade::NumeroEmpresa(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    // Company codes are whole numbers; 'g' keeps any other value a number
    // with the SQL decimal point.
    return QString::number(value, 'g', 15);
}

QString TFiltroRastreabilidade::CondicaoOrdemDaEmpresa(double empresa)
{
    return QStringLiteral("CODIGO_EMPRESA = ") + NumeroEmpresa(empresa);
}

QString TFiltroRastreabilidade::CondicaoProdutoDaOrdem(double ordem)
{
    // The negated test also rejects NaN, which fails every comparison. So 0, negatives and NaN
    // give an empty condition.
    if (!(ordem > 0))
        return QString();
    return QStringLiteral("sequencial_produto in (select i.sequencial_produto from orvex_pcp.item_tabela_pcp i "
                          "where i.id_tabela_pcp = %1)")
        .arg(NumeroInteiro(ordem));
}

QString TFiltroRastreabilidade::SqlPesquisaOrdens(double empresa)
{
    return QStringLiteral("select t.id_tabela_pcp as \"Código\", t.descricao as \"Descrição\", "
                          "t.data_programacao as \"Data Programação\"\n"
                          "from orvex_pcp.tabela_pcp t\n"
                          "join orvex_pcp.linha_producao l on l.id_linha_producao = t.id_linha_producao\n"
                          "where t.codigo_empresa = %1\n"
                          "order by \"Data Programação\" desc")
        .arg(NumeroEmpresa(empresa));
}

QString TFiltroRastreabilidade::SqlPesquisaProdutos(double ordem)
{
    QString sql = QStringLiteral("select pr.codigo_produto as \"Código\", pr.descricao as \"Descrição\"\n"
                                 "from orvex_ven.produto pr");
    // As in CondicaoProdutoDaOrdem, an order of 0, below 0 or NaN leaves the product list
    // unfiltered.
    if (ordem > 0)
        sql += QStringLiteral("\nwhere pr.sequencial_produto in (select i.sequencial_produto "
                              "from orvex_pcp.item_tabela_pcp i where i.id_tabela_pcp = %1)")
                   .arg(NumeroInteiro(ordem));
    return sql;
}

bool TFiltroRastreabilidade::EmpresaInteira() const
{
    // A product field holding only "0" makes FaltaDataProducao true. The run then asks for a date
    // instead of counting as whole-company.
    return Modo() == TModoFiltro::Livre && !FaltaDataProducao();
}

qint64 TFiltroRastreabilidade::PaginasEstimadas(qint64 itensDaEmpresa)
{
    constexpr double PaginasPorItem = 0.555;
    // A negative count is clamped to 0 and the result to at least 1 page. For 8,812 items, 8,812 ×
    // 0.555 = 4,890.66, which rounds to 4,891.
    qint64 paginas = std::max<qint64>(1, qint64(std::llround(double(std::max<qint64>(0, itensDaEmpresa)) * PaginasPorItem)));
    // Two significant digits: the estimate is no more precise than that.
    qint64 passo = 1;
    // The step grows until fewer than 100 steps remain. For 4,891 the step goes 1, 10, 100, and
    // (4,891 + 50) / 100 × 100 gives 4,900.
    while (paginas / passo >= 100)
        passo *= 10;
    return (paginas + passo / 2) / passo * passo;
}

QString TFiltroRastreabilidade::PerguntaEmpresaInteira(qint64 paginas)
{
    return QStringLiteral("O relatório de toda a empresa terá cerca de %1 páginas. Continuar?")
        .arg(FormatFloat(QStringLiteral("#,0"), double(paginas)));
}

bool TFiltroRastreabilidade::Trava(TModoFiltro modo, TCampoFiltro campo)
{
    switch (modo) {
    case TModoFiltro::Etiqueta: return campo != TCampoFiltro::Etiqueta;
    case TModoFiltro::Ordem: return campo == TCampoFiltro::Etiqueta || campo == TCampoFiltro::Data;
    case TModoFiltro::Produto: return campo == TCampoFiltro::Etiqueta || campo == TCampoFiltro::Ordem;
    case TModoFiltro::Data: return campo != TCampoFiltro::Data;
    // The free mode falls through to false, so every field stays open.
    case TModoFiltro::Livre: break;
    }
    return false;
}
