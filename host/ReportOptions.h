#pragma once

#include "host/HostOptions.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class QCommandLineParser;

// The command line of orvex-report:
//   orvex-report [--db DIR | connection options] --company N
//                (--label L | --order N [--product P] | --product P --date dd/mm/yyyy
//                 | --date dd/mm/yyyy | --all
//                 | --forward-lot N | --forward-gta G | --forward-receipt N
//                 | --forward-order N | --forward-label L
//                 | --forward-supplier N --invoice NF [--series S]
//                 | --origins-label L | --origins-order N) [--diagram] --out FILE [--language N] [--times]
// The forward modes run the recall report (also to .xlsx or .csv: the list),
// the origins modes the origins report.
// The database, user, company and language options are orvex-host's own
// (HostOptions), so both programs open and set up their session alike.
struct ReportOptions
{
    enum class Mode { Label, Order, ProductDate, Date, All, Forward, Origins };
    enum class Format { Pdf, Json, Png, Xlsx, Csv };
    // Where a forward trace starts (Mode::Forward).
    enum class ForwardStart { Lot, Gta, Receipt, Order, Label, SupplierInvoice };

    HostOptions host;
    Mode mode = Mode::All;
    QString label;
    double order = 0;
    QString product;   // with Order: empty for every product of the order
    QDate date;
    ForwardStart forwardStart = ForwardStart::Lot;
    double forwardNumber = 0;  // lot, receipt, order or supplier (Origins: the order, or 0)
    QString forwardText;       // guide or label (Origins: the label, or empty)
    double forwardInvoice = 0; // the supplier's incoming invoice (--invoice)
    QString forwardSeries;     // its series (--series; empty: any)
    QString output;
    Format format = Format::Pdf;
    bool times = false; // print the generation and writing times on standard error
    bool dossier = false; // a forward trace's dossier (--dossier, to .pdf)
    bool diagram = false; // --forward-... --diagram: the flow diagram alone (.pdf, .png, .json)

    // orvex-report's options, orvex-host's database, user, company and
    // language options among them.
    static void AddOptions(QCommandLineParser &parser);
    // Reads them from a parser that has parsed the arguments. Throws
    // HostError with a message for anything missing or contradictory.
    static ReportOptions FromParser(const QCommandLineParser &parser);
    // Reads the arguments (without the program name). Throws HostError with
    // a message for anything missing, unknown or contradictory.
    static ReportOptions Parse(const QStringList &arguments);
    // Reads the application's command line (Portuguese help under
    // description) into options. The exit status when the program should
    // end now: 0 after the help or the version, 2 for bad arguments.
    static std::optional<int> ReadCommandLine(const QString &description, ReportOptions &options);
    // The help's description of the program and its exit statuses.
    static QString Description();
};
