/*
 * Turns an origins trace into a JSON object by recursing through its node tree, and writes that
 * object to a file.
 */
#include "reports/recall/TOrigemJson.h"

#include "platform/core/TOutputFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <cmath>

namespace {

// Recursion follows origens depth first. A node without children gets no "origens" key, and
// repetida and direta appear only when true. kg is rounded to three decimals, so 12.34567 becomes
// 12.346.
QJsonObject No(const TRastreioOrigem::NoArvore &no)
{
    QJsonObject o;
    o.insert(QStringLiteral("tipo"), no.tipo);
    o.insert(QStringLiteral("chave"), QJsonValue::fromVariant(no.chave));
    // processo is written only for nodes whose tipo is "ordem".
    if (no.tipo == QLatin1String("ordem"))
        o.insert(QStringLiteral("processo"), double(no.processo));
    o.insert(QStringLiteral("descricao"), no.descricao);
    o.insert(QStringLiteral("kg"), std::round(no.peso * 1000.0) / 1000.0);
    if (no.repetida)
        o.insert(QStringLiteral("repetida"), true);
    if (no.direta)
        o.insert(QStringLiteral("direta"), true);
    if (!no.origens.empty()) {
        QJsonArray origens;
        for (const TRastreioOrigem::NoArvore &filho : no.origens)
            origens.append(No(filho));
        o.insert(QStringLiteral("origens"), origens);
    }
    return o;
}

} // namespace

QJsonObject TOrigemJson::Arvore(const TRastreioOrigem::Resultado &resultado)
{
    QJsonObject o;
    o.insert(QStringLiteral("inicio"), resultado.inicio);
    o.insert(QStringLiteral("profundidade"), resultado.profundidade);
    o.insert(QStringLiteral("arvore"), No(resultado.arvore));
    return o;
}

void TOrigemJson::Grava(const TRastreioOrigem::Resultado &resultado, const QString &path)
{
    // toJson with no argument writes indented JSON.
    TOutputFile::WriteAll(path, QJsonDocument(Arvore(resultado)).toJson());
}
