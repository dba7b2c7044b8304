#pragma once

// What the recall benchmarks share: their command line, and the lots they
// measure (the bulk lots of company 1 whose carcasses reach the most
// production orders).

#include "platform/core/CommandLine.h"
#include "server/RawDatabase.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace bench {

// The command line of a recall benchmark: NAME DIR [--boxes N] [--repeat R].
struct LotArguments
{
    QString dir;
    qint64 boxes = 2'000'000;
    int repeat = 5;
};

// Reads the application's arguments into out. The exit status when the
// benchmark should end now (after --help or --version, or bad arguments).
inline std::optional<int> ParseLotArguments(const QString &description, LotArguments &out)
{
    CommandLine commandLine(CommandLine::Language::English,
                            description + QStringLiteral(" The demo is built in DIR first when DIR holds none."));
    commandLine.AddArgument(QStringLiteral("DIR"), QStringLiteral("the demo database's folder"));
    commandLine.Parser().addOption({QStringLiteral("boxes"), QStringLiteral("boxes of a demo built here (default 2000000)"),
                                    QStringLiteral("N")});
    commandLine.Parser().addOption({QStringLiteral("repeat"), QStringLiteral("runs of each measure (default 5)"),
                                    QStringLiteral("R")});
    if (const std::optional<int> status = commandLine.Parse())
        return status;
    if (commandLine.Parser().positionalArguments().isEmpty())
        return commandLine.Refuse(QStringLiteral("the database folder DIR is missing"));
    const std::optional<qint64> boxes = commandLine.Integer(QStringLiteral("boxes"), out.boxes, 1, 100'000'000);
    const std::optional<qint64> repeat = commandLine.Integer(QStringLiteral("repeat"), out.repeat, 1, 1000);
    if (!boxes || !repeat)
        return CommandLine::BadArguments;
    out.dir = commandLine.Parser().positionalArguments().first();
    out.boxes = *boxes;
    out.repeat = int(*repeat);
    return std::nullopt;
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
