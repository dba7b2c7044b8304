#include "host/ReportOptions.h"

#include "host/HostError.h"

#include <cmath>

namespace {

[[noreturn]] void Fail(const QString &message)
{
    throw HostError(message.toStdString());
}

// The options orvex-report hands to orvex-host's parser, and whether each
// takes a value.
bool IsHostOption(const QString &arg, bool &takesValue)
{
    static const QStringList withValue = {"--db",      "--driver", "--server",  "--host",
                                          "--port",    "--options", "--user",   "--company",
                                          "--language"};
    takesValue = withValue.contains(arg);
    // A password on the command line reaches the host's parser, which refuses it.
    return takesValue || arg.startsWith(QLatin1String("--password"));
}

double ParseNumber(const QString &option, const QString &text)
{
    bool ok = false;
    const double n = text.trimmed().toDouble(&ok);
    if (!ok || !(n > 0) || n != std::trunc(n) || n > 1e15)
        Fail(QStringLiteral("%1 precisa de um número").arg(option));
    return n;
}

QDate ParseDate(const QString &text)
{
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        Fail(QStringLiteral("--date precisa de uma data dd/mm/aaaa: %1").arg(text));
    // 01/01/1889 is the report's "no date"; no production is that old.
    if (date.year() < 1900)
        Fail(QStringLiteral("--date precisa de uma data a partir de 01/01/1900: %1").arg(text));
    return date;
}

} // namespace

QString ReportOptions::Usage()
{
    return QStringLiteral(
        "uso: orvex-report [--db PASTA | opções de conexão] --company N\n"
        "                  (--label ETIQUETA | --order N [--product P] | --product P --date dd/mm/aaaa\n"
        "                   | --date dd/mm/aaaa | --all | --forward-lot N | --forward-gta G\n"
        "                   | --forward-receipt N | --forward-order N | --forward-label L\n"
        "                   | --forward-supplier N --invoice NF [--series S]\n"
        "                   | --origins-label L | --origins-order N)\n"
        "                  --out ARQUIVO [--dossier] [--language 1|2|3] [--times]\n"
        "  --db PASTA          banco embutido (QORVEX) nesta pasta (padrão: var/demo)\n"
        "  --driver, --server, --host, --port, --options, --user: como no orvex-host\n"
        "  --company N         empresa da sessão e do filtro\n"
        "  --label ETIQUETA    rastreia uma caixa pela etiqueta\n"
        "  --order N           rastreia uma ordem de produção (com --product, só aquele produto)\n"
        "  --product P         produto (com --order, ou com --date)\n"
        "  --date dd/mm/aaaa   data de produção (com --product, ou sozinha: todos os produtos)\n"
        "  --all               todas as ordens, produtos e datas da empresa\n"
        "  --forward-lot N     recolhimento: tudo o que saiu do lote de abate N\n"
        "  --forward-gta G     recolhimento a partir da GTA G\n"
        "  --forward-receipt N recolhimento a partir da recepção de produto N\n"
        "  --forward-order N   recolhimento a partir da ordem de produção N\n"
        "  --forward-label L   recolhimento a partir da caixa de etiqueta L\n"
        "  --forward-supplier N --invoice NF [--series S]\n"
        "                      recolhimento a partir da nota de entrada NF do fornecedor N\n"
        "                      (com --series, só daquela série)\n"
        "  --origins-label L   origens da caixa L em qualquer profundidade\n"
        "  --origins-order N   origens da ordem de produção N em qualquer profundidade\n"
        "  --diagram           com --forward-...: só o diagrama do fluxo (.pdf, .png ou .json)\n"
        "  --out ARQUIVO       .pdf (as páginas), .json (a lista de desenho) ou .png (a primeira página);\n"
        "                      no recolhimento também .xlsx ou .csv (a lista de caixas)\n"
        "  --dossier           no recolhimento, o dossiê (.pdf): identificação, totais, balanço de massa,\n"
        "                      clientes a avisar, estoque a bloquear e caixas, cada seção um marcador\n"
        "  --language 1|2|3    idioma do módulo: 1 português, 2 espanhol, 3 inglês\n"
        "  --times             mostra na saída de erro o tempo da geração e o da gravação\n"
        "A senha do usuário vem de ORVEX_PASSWORD e a do papel de ORVEX_ROLE_PASSWORD.\n"
        "Saída: 0 relatório gravado; 1 falha; 2 argumentos ou banco inválidos; 3 aviso do relatório.\n");
}

ReportOptions ReportOptions::Parse(const QStringList &arguments)
{
    ReportOptions o;
    QStringList hostArguments;
    bool hasLabel = false, hasOrder = false, hasProduct = false, hasDate = false, hasAll = false;
    bool hasCompany = false;
    int forwards = 0, origins = 0;

    for (int i = 0; i < arguments.size(); ++i) {
        const QString &arg = arguments.at(i);
        auto value = [&]() -> QString {
            if (i + 1 >= arguments.size())
                Fail(QStringLiteral("%1 precisa de um valor").arg(arg));
            return arguments.at(++i);
        };
        bool takesValue = false;
        if (arg == QLatin1String("--label")) {
            o.label = value().trimmed();
            if (o.label.isEmpty())
                Fail(QStringLiteral("--label precisa de uma etiqueta"));
            hasLabel = true;
        } else if (arg == QLatin1String("--order")) {
            bool ok = false;
            o.order = value().trimmed().toDouble(&ok);
            if (!ok || !(o.order > 0) || o.order != std::trunc(o.order) || o.order > 1e15)
                Fail(QStringLiteral("--order precisa de um número de ordem de produção"));
            hasOrder = true;
        } else if (arg == QLatin1String("--product")) {
            o.product = value().trimmed();
            if (o.product.isEmpty())
                Fail(QStringLiteral("--product precisa de um código de produto"));
            hasProduct = true;
        } else if (arg == QLatin1String("--date")) {
            o.date = ParseDate(value());
            hasDate = true;
        } else if (arg == QLatin1String("--forward-lot") || arg == QLatin1String("--forward-receipt")
                   || arg == QLatin1String("--forward-order")) {
            o.forwardNumber = ParseNumber(arg, value());
            o.forwardStart = arg == QLatin1String("--forward-lot")       ? ForwardStart::Lot
                             : arg == QLatin1String("--forward-receipt") ? ForwardStart::Receipt
                                                                         : ForwardStart::Order;
            ++forwards;
        } else if (arg == QLatin1String("--forward-gta") || arg == QLatin1String("--forward-label")) {
            o.forwardText = value().trimmed();
            if (o.forwardText.isEmpty())
                Fail(QStringLiteral("%1 precisa de um valor").arg(arg));
            o.forwardStart = arg == QLatin1String("--forward-gta") ? ForwardStart::Gta : ForwardStart::Label;
            ++forwards;
        } else if (arg == QLatin1String("--forward-supplier")) {
            o.forwardNumber = ParseNumber(arg, value());
            o.forwardStart = ForwardStart::SupplierInvoice;
            ++forwards;
        } else if (arg == QLatin1String("--invoice")) {
            o.forwardInvoice = ParseNumber(arg, value());
        } else if (arg == QLatin1String("--series")) {
            o.forwardSeries = value().trimmed();
            if (o.forwardSeries.isEmpty())
                Fail(QStringLiteral("%1 precisa de um valor").arg(arg));
        } else if (arg == QLatin1String("--origins-order")) {
            o.forwardNumber = ParseNumber(arg, value());
            ++origins;
        } else if (arg == QLatin1String("--origins-label")) {
            o.forwardText = value().trimmed();
            if (o.forwardText.isEmpty())
                Fail(QStringLiteral("%1 precisa de um valor").arg(arg));
            ++origins;
        } else if (arg == QLatin1String("--all")) {
            hasAll = true;
        } else if (arg == QLatin1String("--times")) {
            o.times = true;
        } else if (arg == QLatin1String("--dossier")) {
            o.dossier = true;
        } else if (arg == QLatin1String("--diagram")) {
            o.diagram = true;
        } else if (arg == QLatin1String("--out")) {
            o.output = value();
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            o.help = true;
        } else if (IsHostOption(arg, takesValue)) {
            hostArguments << arg;
            if (takesValue)
                hostArguments << value();
            if (arg == QLatin1String("--company"))
                hasCompany = true;
        } else {
            Fail(QStringLiteral("opção desconhecida: %1").arg(arg));
        }
    }
    if (o.help)
        return o;

    o.host = HostOptions::Parse(hostArguments);
    if (!hasCompany)
        Fail(QStringLiteral("falta --company"));

    // Exactly one of the ways of tracing.
    const bool others = hasLabel || hasOrder || hasProduct || hasDate || hasAll;
    if (forwards + origins > 0) {
        if (forwards + origins > 1 || others)
            Fail(QStringLiteral("um recolhimento (--forward-...) ou origens (--origins-...) não se combina com "
                                "outro filtro"));
        o.mode = forwards ? Mode::Forward : Mode::Origins;
    } else if (hasLabel && !hasOrder && !hasProduct && !hasDate && !hasAll)
        o.mode = Mode::Label;
    else if (hasOrder && !hasLabel && !hasDate && !hasAll)
        o.mode = Mode::Order;
    else if (hasProduct && hasDate && !hasLabel && !hasOrder && !hasAll)
        o.mode = Mode::ProductDate;
    else if (hasDate && !hasLabel && !hasOrder && !hasProduct && !hasAll)
        o.mode = Mode::Date;
    else if (hasAll && !hasLabel && !hasOrder && !hasProduct && !hasDate)
        o.mode = Mode::All;
    else
        Fail(QStringLiteral("escolha um filtro: --label, --order [--product], --product com --date, "
                            "--date ou --all"));

    const bool fornecedor = o.mode == Mode::Forward && o.forwardStart == ForwardStart::SupplierInvoice;
    if (fornecedor && o.forwardInvoice <= 0)
        Fail(QStringLiteral("--forward-supplier precisa de --invoice"));
    if (!fornecedor && (o.forwardInvoice > 0 || !o.forwardSeries.isEmpty()))
        Fail(QStringLiteral("--invoice e --series só com --forward-supplier"));
    if (o.diagram && o.mode != Mode::Forward)
        Fail(QStringLiteral("--diagram só com um recolhimento (--forward-...)"));
    if (o.output.isEmpty())
        Fail(QStringLiteral("falta --out"));
    const QString name = o.output.toLower();
    if (name.endsWith(QLatin1String(".pdf")))
        o.format = Format::Pdf;
    else if (name.endsWith(QLatin1String(".json")))
        o.format = Format::Json;
    else if (name.endsWith(QLatin1String(".png")))
        o.format = Format::Png;
    else if (o.diagram)
        Fail(QStringLiteral("--diagram precisa de um arquivo .pdf, .json ou .png"));
    else if (o.mode == Mode::Forward && name.endsWith(QLatin1String(".xlsx")))
        o.format = Format::Xlsx;
    else if (o.mode == Mode::Forward && name.endsWith(QLatin1String(".csv")))
        o.format = Format::Csv;
    else if (o.mode == Mode::Forward)
        Fail(QStringLiteral("--out precisa de um arquivo .pdf, .json, .png, .xlsx ou .csv"));
    else
        Fail(QStringLiteral("--out precisa de um arquivo .pdf, .json ou .png"));
    if (o.dossier && (o.mode != Mode::Forward || o.format != Format::Pdf || o.diagram))
        Fail(QStringLiteral("--dossier só com um recolhimento (--forward-...), sem --diagram, e --out .pdf"));
    return o;
}
