#pragma once

// The lots the recall benchmarks measure: the bulk lots of company 1 whose
// carcasses reach the most production orders.

#include "server/RawDatabase.h"

#include <QString>
#include <vector>

namespace bench {

inline std::vector<double> BusiestLots(orvex::server::RawDatabase &raw, int count)
{
    const QString busiest = QStringLiteral(
        "SELECT la.numero_lote FROM orvex_pec.lote_abate la "
        "JOIN orvex_pec.ordem_compra_gado oc ON oc.id_ordem_compra_gado = la.id_ordem_compra_gado "
        "JOIN orvex_pec.registro_abate ra ON ra.id_lote_abate = la.id_lote_abate "
        "JOIN orvex_pec.pesagem_desossa p ON p.id_registro_abate = ra.id_registro_abate "
        "JOIN orvex_pcp.ordem_producao o ON o.id_ordem_producao = p.id_ordem_producao "
        "WHERE oc.codigo_empresa = 1 AND la.numero_lote > 5000 GROUP BY la.numero_lote "
        "ORDER BY count(DISTINCT o.id_tabela_pcp) DESC, la.numero_lote LIMIT 1 OFFSET %1");
    std::vector<double> lots;
    for (int i = 0; i < count; ++i) {
        const QVariant lot = raw.scalar(busiest.arg(i));
        if (!lot.isNull())
            lots.push_back(lot.toDouble());
    }
    return lots;
}

} // namespace bench
