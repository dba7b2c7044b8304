#include "reports/recall/TRastreioOrigem.h"

#include "platform/db/TQuery.h"
#include "reports/recall/RecolhimentoSql.h"

#include <map>

namespace {

void Prepara(TQuery &q, const QString &statement)
{
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SetUniDirectional(true);
    q.SQL().SetText(statement);
}

QString Ordem(qint64 op, qint64 processo)
{
    QString text = QStringLiteral("OP %1").arg(op);
    if (processo)
        text += QStringLiteral(" (processo %1)").arg(processo);
    return text;
}

} // namespace

TRastreioOrigem::Resultado TRastreioOrigem::DaEtiqueta(const QString &numeroCaixa)
{
    TRastreioOrigem rastreio;
    rastreio.m_resultado.inicio = QStringLiteral("Etiqueta ") + numeroCaixa;
    rastreio.m_resultado.nos.push_back({0, QStringLiteral("Etiqueta"), rastreio.m_resultado.inicio, 0});
    std::vector<std::pair<qint64, qint64>> grupos;
    {
        TQuery q;
        Prepara(q, RecolhimentoSql::OrigemEtiqueta());
        q.ParamByName(QStringLiteral("NUMERO_CAIXA")).SetAsString(numeroCaixa);
        q.Open();
        for (; !q.Eof(); q.Next())
            grupos.emplace_back(q.Fields(0).AsLargeInt(), q.Fields(1).AsLargeInt());
    }
    for (const auto &[op, processo] : grupos) {
        rastreio.m_resultado.nos.push_back({1, QStringLiteral("OP"), Ordem(op, processo), 0});
        rastreio.Expande(op, processo, 2);
    }
    return std::move(rastreio.m_resultado);
}

TRastreioOrigem::Resultado TRastreioOrigem::DaOrdem(double idTabelaPcp)
{
    TRastreioOrigem rastreio;
    const qint64 op = qint64(idTabelaPcp);
    rastreio.m_resultado.inicio = QStringLiteral("OP %1").arg(op);
    rastreio.m_resultado.nos.push_back({0, QStringLiteral("OP"), rastreio.m_resultado.inicio, 0});
    rastreio.Expande(op, 0, 1);
    return std::move(rastreio.m_resultado);
}

void TRastreioOrigem::Expande(qint64 op, qint64 processo, int nivel)
{
    if (!m_expandidos.insert({op, processo}).second)
        return;
    m_resultado.profundidade = std::max(m_resultado.profundidade, nivel);

    // What the order's deboning orders weighed, summed by origin.
    std::map<qint64, std::pair<QString, double>> lotes;
    std::map<qint64, std::pair<QString, double>> recepcoes;
    std::map<std::pair<qint64, qint64>, double> ordens;
    {
        TQuery q;
        Prepara(q, RecolhimentoSql::OrigemPesagens());
        q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(double(op));
        q.ParamByName(QStringLiteral("ID_PROCESSO")).SetAsFloat(double(processo));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const double peso = q.FieldByName(QStringLiteral("PESO")).AsFloat();
            if (!q.FieldByName(QStringLiteral("ID_REGISTRO_ABATE")).IsNull()) {
                auto &l = lotes[q.FieldByName(QStringLiteral("NUMERO_LOTE")).AsLargeInt()];
                l.first = QStringLiteral("%1 - %2")
                              .arg(q.FieldByName(QStringLiteral("PROPRIEDADE")).AsString(),
                                   q.FieldByName(QStringLiteral("PRODUTOR")).AsString());
                l.second += peso;
            } else if (!q.FieldByName(QStringLiteral("ORIGEM_OP")).IsNull()) {
                ordens[{q.FieldByName(QStringLiteral("ORIGEM_OP")).AsLargeInt(),
                        q.FieldByName(QStringLiteral("ORIGEM_PROCESSO")).AsLargeInt()}] += peso;
            } else if (!q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).IsNull()) {
                auto &r = recepcoes[q.FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO")).AsLargeInt()];
                r.first = q.FieldByName(QStringLiteral("FORNECEDOR")).AsString();
                r.second += peso;
            }
        }
    }
    {
        TQuery q;
        Prepara(q, RecolhimentoSql::OrigemRecepcoes());
        q.ParamByName(QStringLiteral("ID_TABELA_PCP")).SetAsFloat(double(op));
        q.ParamByName(QStringLiteral("ID_PROCESSO")).SetAsFloat(double(processo));
        q.Open();
        for (; !q.Eof(); q.Next()) {
            auto &r = recepcoes[q.Fields(0).AsLargeInt()];
            r.first = q.Fields(1).AsString() + QStringLiteral(" (processada direto)");
            r.second += q.Fields(2).AsFloat();
        }
    }
    for (const auto &[lote, dados] : lotes)
        m_resultado.nos.push_back(
            {nivel, QStringLiteral("Lote"), QStringLiteral("Lote %1 - %2").arg(lote).arg(dados.first), dados.second});
    for (const auto &[recepcao, dados] : recepcoes)
        m_resultado.nos.push_back({nivel, QStringLiteral("Recepção"),
                                   QStringLiteral("Recepção %1 - %2").arg(recepcao).arg(dados.first), dados.second});
    for (const auto &[chave, peso] : ordens) {
        const bool visto = m_expandidos.count(chave) != 0;
        m_resultado.nos.push_back({nivel, QStringLiteral("OP"),
                                   Ordem(chave.first, chave.second)
                                       + (visto ? QStringLiteral(" (já listada acima)") : QString()),
                                   peso});
        if (!visto)
            Expande(chave.first, chave.second, nivel + 1);
    }
}
