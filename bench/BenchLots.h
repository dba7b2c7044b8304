#pragma once

// What the recall benchmarks share: their command line, and the lots they
// measure (the bulk lots of company 1 whose carcasses reach the most
// production orders).

#include "server/RawDatabase.h"

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace bench {

// The command line of a recall benchmark: NAME DIR [--boxes N] [--repeat R].
struct LotArguments
{
    QString dir;
    qint64 boxes = 2'000'000;
    int repeat = 5;
};

// False (after printing the usage) when DIR is missing.
inline bool ParseLotArguments(const QStringList &args, const char *name, LotArguments &out)
{
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: %s DIR [--boxes N] [--repeat R]\n", name);
        return false;
    }
    out.dir = args.at(1);
    for (int i = 2; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--boxes") && i + 1 < args.size())
            out.boxes = args.at(++i).toLongLong();
        else if (args.at(i) == QLatin1String("--repeat") && i + 1 < args.size())
            out.repeat = std::max(1, args.at(++i).toInt());
    }
    return true;
}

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
