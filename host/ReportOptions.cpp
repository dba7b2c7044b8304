/*
 * Reads orvex-report's command line. AddOptions registers the shared HostOptions options, without
 * --module and --open, and then the filter and output options. FromParser turns a parsed parser
 * into a ReportOptions and throws HostError for anything missing or contradictory. It validates
 * each option's value first, then picks the mode from which filters are present, and last sets the
 * format from the output suffix. Parse does the whole job for a given argument list.
 * ReadCommandLine works on the application's own command line and turns a refusal into an exit
 * status rather than an exception.
 */
#include "host/ReportOptions.h"

#include "host/HostError.h"
#include "platform/core/CommandLine.h"

#include <QCommandLineParser>

#include <cmath>

namespace {

[[noreturn]] void Fail(const QString &message)
{
    throw HostError(message.toStdString());
}

// Accepts whole positive numbers up to 1e15 after trimming, so "42" and " 42 " pass. "0", "-3",
// "4.5" and plain text fail, and !(n > 0) also rejects NaN.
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
    // The dd/MM/yyyy format needs a two-digit day and month and a four-digit year, so a
    // single-digit day or month is refused.
    const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!date.isValid())
        Fail(QStringLiteral("--date precisa de uma data dd/mm/aaaa: %1").arg(text));
    // 01/01/1889 is the report's "no date"; no production is that old.
    if (date.year() < 1900)
        Fail(QStringLiteral("--date precisa de uma data a partir de 01/01/1900: %1").arg(text));
    return date;
}

} // namespace

QString ReportOptions::Description()
{
    return QStringLiteral(
        "O relatório de rastreabilidade sem janela, em lote: escolha um filtro (--label, --order "
        "[--product], --product com --date, --date, --all, um --forward-... ou um --origins-...) "
        "e o arquivo de saída (--out).\n")
           + HostOptions::PasswordsText()
           + QStringLiteral("\nSaída: 0 relatório gravado; 1 falha; 2 argumentos ou banco inválidos; "
                            "3 aviso do relatório.");
}

void ReportOptions::AddOptions(QCommandLineParser &parser)
{
    HostOptions::AddOptions(parser, false);
    // Built the same way as HostOptions' Option helper: a null valueName gives a flag that takes
    // no value.
    const auto add = [&](const char *name, const char *description, const char *valueName) {
        parser.addOption(valueName ? QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description),
                                                        QString::fromUtf8(valueName))
                                   : QCommandLineOption(QString::fromLatin1(name), QString::fromUtf8(description)));
    };
    add("label", "rastreia uma caixa pela etiqueta", "ETIQUETA");
    add("order", "rastreia uma ordem de produção (com --product, só aquele produto)", "N");
    add("product", "produto (com --order, ou com --date)", "P");
    add("date", "data de produção (com --product, ou sozinha: todos os produtos)", "dd/mm/aaaa");
    add("all", "todas as ordens, produtos e datas da empresa", nullptr);
    add("forward-lot", "recolhimento: tudo o que saiu do lote de abate N", "N");
    add("forward-gta", "recolhimento a partir da GTA G", "G");
    add("forward-receipt", "recolhimento a partir da recepção de produto N", "N");
    add("forward-order", "recolhimento a partir da ordem de produção N", "N");
    add("forward-label", "recolhimento a partir da caixa de etiqueta L", "L");
    add("forward-supplier", "recolhimento a partir da nota de entrada --invoice do fornecedor N", "N");
    add("invoice", "a nota de entrada do fornecedor (com --forward-supplier)", "NF");
    add("series", "só a nota daquela série (com --forward-supplier)", "S");
    add("origins-label", "origens da caixa L em qualquer profundidade", "L");
    add("origins-order", "origens da ordem de produção N em qualquer profundidade", "N");
    add("diagram", "com --forward-...: só o diagrama do fluxo (.pdf, .png ou .json)", nullptr);
    add("out", ".pdf (as páginas), .json (a lista de desenho) ou .png (a primeira página); no "
               "recolhimento também .xlsx ou .csv (a lista de caixas)",
        "ARQUIVO");
    add("dossier", "no recolhimento, o dossiê (.pdf): identificação, totais, balanço de massa, clientes a "
                   "avisar, estoque a bloquear e caixas, cada seção um marcador",
        nullptr);
    add("times", "mostra na saída de erro o tempo da geração e o da gravação", nullptr);
}

ReportOptions ReportOptions::Parse(const QStringList &arguments)
{
    QCommandLineParser parser;
    AddOptions(parser);
    // The program name is prepended because parse() takes the first element as the application
    // name.
    if (!parser.parse(QStringList{QStringLiteral("orvex-report")} + arguments))
        Fail(CommandLine::Problem(parser, CommandLine::Language::Portuguese));
    if (!parser.positionalArguments().isEmpty())
        Fail(QStringLiteral("argumento a mais: %1").arg(parser.positionalArguments().first()));
    return FromParser(parser);
}

std::optional<int> ReportOptions::ReadCommandLine(const QString &description, ReportOptions &options)
{
    CommandLine commandLine(CommandLine::Language::Portuguese, description);
    AddOptions(commandLine.Parser());
    // A status here means CommandLine has already handled help, version or a parse error, and the
    // caller should exit with that status.
    if (const std::optional<int> status = commandLine.Parse())
        return status;
    try {
        options = FromParser(commandLine.Parser());
    } catch (const HostError &e) {
        // A value that FromParser refuses is reported the same way as a bad argument, rather than
        // escaping as an exception.
        return commandLine.Refuse(QString::fromUtf8(e.what()));
    }
    return std::nullopt;
}

ReportOptions ReportOptions::FromParser(const QCommandLineParser &parser)
{
    ReportOptions o;
    const auto isSet = [&](const char *name) { return parser.isSet(QString::fromLatin1(name)); };
    const auto value = [&](const char *name) { return parser.value(QString::fromLatin1(name)); };
    const auto count = [&](const char *name) { return int(parser.values(QString::fromLatin1(name)).size()); };
    // A text option's value, which may not be empty.
    const auto text = [&](const char *name) {
        // The value is trimmed before the test, so a value of only spaces counts as empty.
        const QString v = value(name).trimmed();
        if (v.isEmpty())
            Fail(QStringLiteral("--%1 precisa de um valor").arg(QLatin1String(name)));
        return v;
    };
    const auto number = [&](const char *name) {
        return ParseNumber(QStringLiteral("--") + QLatin1String(name), value(name));
    };

    // Each filter's value is validated as soon as it is seen, before any check of how the filters
    // combine.
    const bool hasLabel = isSet("label"), hasOrder = isSet("order"), hasProduct = isSet("product");
    const bool hasDate = isSet("date"), hasAll = isSet("all");
    if (hasLabel) {
        o.label = value("label").trimmed();
        if (o.label.isEmpty())
            Fail(QStringLiteral("--label precisa de uma etiqueta"));
    }
    if (hasOrder) {
        bool ok = false;
        // Follows the same rule as ParseNumber, but with a message that names the production
        // order.
        o.order = value("order").trimmed().toDouble(&ok);
        if (!ok || !(o.order > 0) || o.order != std::trunc(o.order) || o.order > 1e15)
            Fail(QStringLiteral("--order precisa de um número de ordem de produção"));
    }
    if (hasProduct) {
        o.product = value("product").trimmed();
        if (o.product.isEmpty())
            Fail(QStringLiteral("--product precisa de um código de produto"));
    }
    if (hasDate)
        o.date = ParseDate(value("date"));

    int forwards = 0;
    // Lists each forward start and whether its value is a number, read through ParseNumber, or a
    // non-empty text. --forward-gta and --forward-label take text.
    const struct
    {
        const char *name;
        ForwardStart start;
        bool numeric;
    } starts[] = {{"forward-lot", ForwardStart::Lot, true},           {"forward-receipt", ForwardStart::Receipt, true},
                  {"forward-order", ForwardStart::Order, true},       {"forward-gta", ForwardStart::Gta, false},
                  {"forward-label", ForwardStart::Label, false},      {"forward-supplier", ForwardStart::SupplierInvoice, true}};
    // Every set option is read. When several are set, the later table entry overwrites the start
    // and its value, but the count below refuses that combination anyway.
    for (const auto &s : starts) {
        if (!isSet(s.name))
            continue;
        if (s.numeric)
            o.forwardNumber = number(s.name);
        else
            o.forwardText = text(s.name);
        o.forwardStart = s.start;
        // Repetitions count too: --forward-lot 1 --forward-lot 2 gives 2, which is refused just
        // like two different starts.
        forwards += count(s.name);
    }
    if (isSet("invoice"))
        o.forwardInvoice = number("invoice");
    if (isSet("series"))
        o.forwardSeries = text("series");
    // The origins options share forwardNumber and forwardText with the forward starts. Since they
    // never combine in an accepted command line, the fields cannot clash.
    const int origins = count("origins-order") + count("origins-label");
    if (isSet("origins-order"))
        o.forwardNumber = number("origins-order");
    if (isSet("origins-label"))
        o.forwardText = text("origins-label");
    o.times = isSet("times");
    o.diagram = isSet("diagram");
    o.dossier = isSet("dossier");
    o.output = value("out");

    // HostOptions defaults the company to 1, but orvex-report requires --company to be given.
    o.host = HostOptions::FromParser(parser, false);
    if (!isSet("company"))
        Fail(QStringLiteral("falta --company"));
    // Exactly one of the ways of tracing.
    const bool others = hasLabel || hasOrder || hasProduct || hasDate || hasAll;
    // The branches require exact sets of filters. --forward-order 7 alone gives Forward, but
    // adding --date or --origins-label gives the combination error. --order, with or without
    // --product, gives Order, and --product needs --date. --product alone, or --label with --date,
    // falls through to the last error.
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
    // number() accepts only values above zero, so forwardInvoice <= 0 means --invoice was not
    // given.
    if (fornecedor && o.forwardInvoice <= 0)
        Fail(QStringLiteral("--forward-supplier precisa de --invoice"));
    // The reverse also holds: --invoice or --series is refused in any other mode, origins
    // included.
    if (!fornecedor && (o.forwardInvoice > 0 || !o.forwardSeries.isEmpty()))
        Fail(QStringLiteral("--invoice e --series só com --forward-supplier"));
    if (o.diagram && o.mode != Mode::Forward)
        Fail(QStringLiteral("--diagram só com um recolhimento (--forward-...)"));
    if (o.output.isEmpty())
        Fail(QStringLiteral("falta --out"));
    // Suffixes are matched without regard to case, so REPORT.PDF gives Format::Pdf. A name with no
    // known suffix is refused with the list of suffixes that fits the mode.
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
    // This is checked only after the format is known, because the dossier needs a .pdf output.
    if (o.dossier && (o.mode != Mode::Forward || o.format != Format::Pdf || o.diagram))
        Fail(QStringLiteral("--dossier só com um recolhimento (--forward-...), sem --diagram, e --out .pdf"));
    return o;
}
