#include "reports/traceability/TRastreabilidadeDataSets.h"

#include "platform/db/TQuery.h"
#include "reports/traceability/RastreabilidadeSql.h"

namespace {

const char *const DatabaseName = "Data_Base";

// The level-2 data sets run the statements of these, in the same order.
void CopyStatement(const TQuery *from, TQuery *to)
{
    to->Close();
    to->SQL().Clear();
    to->SQL().Assign(from->SQL());
    to->ParamByName(QStringLiteral("ID_TABELA_PCP")).SetDataType(ftFloat);
    to->ParamByName(QStringLiteral("ID_PROCESSO")).SetDataType(ftFloat);
}

// A number of the current row; an empty value (or an empty data set) reads as 0.
double NumberOf(TQuery *query, const char *field)
{
    return query->FieldByName(QString::fromLatin1(field)).AsFloat();
}

} // namespace

TRastreabilidadeDataSets::TRastreabilidadeDataSets(QObject *parent)
    : QObject(parent),
      m_empresa(NewQuery("Q_Empresa", RastreabilidadeSql::Empresa())),
      m_relatorio(NewQuery("Q_Relatorio", RastreabilidadeSql::Relatorio())),
      m_resumoAbate(NewQuery("Q_ResumoAbate", RastreabilidadeSql::ResumoAbate())),
      m_resumoOrdemRecebimento(NewQuery("Q_ResumoOrdemRecebimento", RastreabilidadeSql::ResumoOrdemRecebimento())),
      m_resumoSobras(NewQuery("Q_ResumoSobras", RastreabilidadeSql::ResumoSobras())),
      // The level-2 statements are copied from level 1 at every run.
      m_resumoAbateNivel2(NewQuery("Q_ResumoAbateNivel2", QString())),
      m_resumoOrdemRecebimentoNivel2(NewQuery("Q_ResumoOrdemRecebimentoNivel2", QString())),
      m_resumoSobrasNivel2(NewQuery("Q_ResumoSobrasNivel2", QString())),
      m_movimentoEtiqueta(NewQuery("Q_MovimentoEtiqueta", RastreabilidadeSql::MovimentoEtiqueta())),
      m_status(NewQuery("Q_Status", RastreabilidadeSql::Status()))
{
}

TRastreabilidadeDataSets::~TRastreabilidadeDataSets() = default;

TQuery *TRastreabilidadeDataSets::NewQuery(const char *name, const QString &statement)
{
    auto *query = new TQuery(this);
    query->setObjectName(QString::fromLatin1(name));
    query->SetDatabaseName(QString::fromLatin1(DatabaseName));
    query->SQL().SetText(statement);
    return query;
}

void TRastreabilidadeDataSets::CopiaResumosParaNivel2()
{
    // A new run reads every summary afresh.
    m_resumos.clear();
    CopyStatement(m_resumoAbate, m_resumoAbateNivel2);
    CopyStatement(m_resumoOrdemRecebimento, m_resumoOrdemRecebimentoNivel2);
    CopyStatement(m_resumoSobras, m_resumoSobrasNivel2);
}

void TRastreabilidadeDataSets::ParametrizaRelatorio(double codigoEmpresa, double idTabelaPcp,
                                                    const QDateTime &dataProducao, const QString &numeroEtiqueta,
                                                    const QString &codigoProduto)
{
    m_relatorio->Close();
    const QString produto = codigoProduto.trimmed();
    UsaTextoRelatorio(RastreabilidadeSql::Relatorio(FiltroOrdem(idTabelaPcp), FiltroProduto(produto),
                                                    FiltroData(dataProducao), FiltroEtiqueta(numeroEtiqueta)));
    m_relatorio->ParamByName(QStringLiteral("CODIGO_EMPRESA")).SetAsFloat(codigoEmpresa);
    m_relatorio->ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(idTabelaPcp);
    TParam &data = m_relatorio->ParamByName(QStringLiteral("DATA_PRODUCAO"));
    if (dataProducao.isValid())
        data.SetAsDateTime(dataProducao);
    else
        data.SetAsString(QString::fromLatin1(RastreabilidadeSql::SemDataProducao));
    // An empty label travels as empty text, which the server reads as null.
    m_relatorio->ParamByName(QStringLiteral("NUMERO_ETIQUETA")).SetAsString(numeroEtiqueta.trimmed());
    m_relatorio->ParamByName(QStringLiteral("CODIGO_PRODUTO"))
        .SetAsString(produto.isEmpty() ? QString::fromLatin1(RastreabilidadeSql::TodosProdutos) : produto);
}

RastreabilidadeSql::Filtro TRastreabilidadeDataSets::FiltroOrdem(double idTabelaPcp)
{
    return idTabelaPcp == 0 ? RastreabilidadeSql::Filtro::SemValor : RastreabilidadeSql::Filtro::ComValor;
}

RastreabilidadeSql::Filtro TRastreabilidadeDataSets::FiltroEtiqueta(const QString &numeroEtiqueta)
{
    // An empty label is bound as null, which no box label equals.
    return numeroEtiqueta.trimmed().isEmpty() ? RastreabilidadeSql::Filtro::SemValor
                                              : RastreabilidadeSql::Filtro::ComValor;
}

RastreabilidadeSql::Filtro TRastreabilidadeDataSets::FiltroProduto(const QString &codigoProduto)
{
    return codigoProduto.isEmpty() || codigoProduto == QLatin1String(RastreabilidadeSql::TodosProdutos)
               ? RastreabilidadeSql::Filtro::SemValor
               : RastreabilidadeSql::Filtro::ComValor;
}

RastreabilidadeSql::Filtro TRastreabilidadeDataSets::FiltroData(const QDateTime &dataProducao)
{
    // A date typed as the sentinel itself means no date, as the general
    // statement's DECODE reads it.
    static const QDateTime sentinela(QDate(1889, 1, 1), QTime(0, 0));
    return !dataProducao.isValid() || dataProducao == sentinela ? RastreabilidadeSql::Filtro::SemValor
                                                                : RastreabilidadeSql::Filtro::ComValor;
}

// Gives Q_Relatorio the text for this run's filters; the parameters (the
// same five in every text) keep their objects, and an unchanged text keeps
// its prepared statement.
void TRastreabilidadeDataSets::UsaTextoRelatorio(const QString &texto)
{
    if (m_textoRelatorio == &texto)
        return;
    m_relatorio->SQL().SetText(texto);
    m_textoRelatorio = &texto;
}

void TRastreabilidadeDataSets::OpenSummary(TQuery *query, int kind, double idTabelaPcp, double idProcesso)
{
    query->Close();
    query->ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(idTabelaPcp);
    query->ParamByName(QStringLiteral("ID_PROCESSO")).SetAsFloat(idProcesso);
    const auto key = std::make_tuple(kind, idTabelaPcp, idProcesso);
    if (const auto it = m_resumos.find(key); it != m_resumos.end()) {
        query->OpenResult(*it->second);
        return;
    }
    query->Open();
    // Kept for the groups close by that ask again, not for the whole run: a
    // whole-company trace reads hundreds of thousands of them. When the
    // store is full it starts over (a summary asked for later is read again).
    if (m_resumos.size() >= MaxResumos)
        m_resumos.clear();
    m_resumos.emplace(key, std::make_shared<const TQuery::Result>(query->ReadResult()));
}

void TRastreabilidadeDataSets::AbreResumos(double idTabelaPcp, double idProcesso)
{
    OpenSummary(m_resumoAbate, 0, idTabelaPcp, idProcesso);
    OpenSummary(m_resumoOrdemRecebimento, 1, idTabelaPcp, idProcesso);
    OpenSummary(m_resumoSobras, 2, idTabelaPcp, idProcesso);
}

void TRastreabilidadeDataSets::AbreResumosDoRelatorio()
{
    AbreResumos(NumberOf(m_relatorio, "ID_TABELA_PCP"), NumberOf(m_relatorio, "ID_PROCESSO"));
}

void TRastreabilidadeDataSets::AbreResumosNivel2(double idTabelaPcp, double idProcesso)
{
    OpenSummary(m_resumoAbateNivel2, 0, idTabelaPcp, idProcesso);
    OpenSummary(m_resumoOrdemRecebimentoNivel2, 1, idTabelaPcp, idProcesso);
    OpenSummary(m_resumoSobrasNivel2, 2, idTabelaPcp, idProcesso);
}

void TRastreabilidadeDataSets::AbreResumosNivel2DaOrigem()
{
    AbreResumosNivel2(NumberOf(m_resumoSobras, "ID_TABELA_PCP"), NumberOf(m_resumoSobras, "ID_PROCESSO"));
}

bool TRastreabilidadeDataSets::ResumosNivel2TemLinhas() const
{
    for (const TQuery *query : {m_resumoAbateNivel2, m_resumoOrdemRecebimentoNivel2, m_resumoSobrasNivel2}) {
        if (query->Active() && !query->IsEmpty())
            return true;
    }
    return false;
}

void TRastreabilidadeDataSets::OpenForLabel(TQuery *query, const QString &numeroCaixa)
{
    query->Close();
    query->ParamByName(QStringLiteral("NUMERO_CAIXA")).SetAsString(numeroCaixa.trimmed());
    query->Open();
    // A box's status and history are a few rows: read to the end now, the
    // statement ends. A statement left open keeps the session reading an
    // older state of the database, and the server then computes the next
    // large trace on one processor.
    query->FetchAll();
}

void TRastreabilidadeDataSets::AbreMovimentoEtiqueta(const QString &numeroCaixa)
{
    OpenForLabel(m_movimentoEtiqueta, numeroCaixa);
}

QString TRastreabilidadeDataSets::AbreStatus(const QString &numeroCaixa)
{
    OpenForLabel(m_status, numeroCaixa);
    return m_status->FieldByName(QStringLiteral("STATUS")).AsString();
}
