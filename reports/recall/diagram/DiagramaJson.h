#pragma once

#include <QJsonDocument>
#include <QString>

class DiagramaRecolhimento;
class TppDocument;

// The flow diagram as JSON, for tests and tools that check it without pixels:
//   {"inicio": "Lote 1302",
//    "nos": [{"id": "ordem:1001", "tipo": "ordem", "chave": "1001", "legenda": ["OP 1001", ...],
//             "kg": 496.0, "kgSaida": 50.0, "caixas": 7, "rendimento": 10.08, "verificar": true,
//             "x": mm, "y": mm, "w": mm, "h": mm}, ...],
//    "ligacoes": [{"de": "inicio:Lote 1302", "para": "ordem:1001", "kg": 490.0, "caixas": 0}, ...],
//    "desenho": {the page's display list, as TppJsonDevice writes it}}
// kg of a node: what it fed (start), weighed in (order), received (ends).
class DiagramaJson
{
public:
    static QJsonDocument ToJson(const DiagramaRecolhimento &diagrama, const TppDocument *desenho);
    // Written whole or not at all; throws Exception when it cannot be written.
    static void Grava(const DiagramaRecolhimento &diagrama, const TppDocument *desenho, const QString &arquivo);
    // "ordem:1001": the kind and the key of a node.
    static QString Id(const DiagramaRecolhimento &diagrama, int no);
};
