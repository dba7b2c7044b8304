#pragma once

#include "reports/recall/TRastreioOrigem.h"

#include <QJsonObject>
#include <QString>

// The origins at any depth as a JSON tree (orvex-report --origins-... with a
// .json file): {"inicio", "profundidade", "arvore"}, each node
// {"tipo", "chave", "descricao", "kg", "origens": [...]}, an order also with
// "processo", an order met again with "repetida": true (not followed), a
// receipt processed directly with "direta": true. kg to the gram.
class TOrigemJson
{
public:
    static QJsonObject Arvore(const TRastreioOrigem::Resultado &resultado);
    // Writes the tree to a file in one step; throws Exception on failure.
    static void Grava(const TRastreioOrigem::Resultado &resultado, const QString &path);
};
