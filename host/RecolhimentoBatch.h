#pragma once

#include "host/BatchReport.h"
#include "host/ReportOptions.h"
#include "reports/recall/ResultadoRecolhimento.h"

// The recall report without a window (orvex-report's --forward-... modes,
// and the origins report of the --origins-... modes):
// the forward trace runs on the module's database, and its report goes to a
// PDF, JSON or PNG file, or its list of boxes to an xlsx or CSV file. Needs
// the module loaded and attached to the session (orvex::module::Load and
// DBSync), like BatchReport.
class RecolhimentoBatch
{
public:
    // Throws HostError when the company is not one the user may report on,
    // and passes on database and file errors. A trace that reaches no box
    // gives a warning and writes nothing.
    static BatchReport::Result Run(const ReportOptions &options);

    static InicioRecolhimento Inicio(const ReportOptions &options);

    // The origins report (--origins-label, --origins-order) to a PDF or PNG
    // file, or the origin tree to a JSON file (TOrigemJson); a label or order
    // with no origin at all gives a warning.
    static BatchReport::Result Origens(const ReportOptions &options);

private:
    // The flow diagram alone (--diagram): its page to a PDF or PNG file, or
    // its nodes, links and page items to a JSON file (DiagramaJson).
    static void Diagrama(const ResultadoRecolhimento &resultado, const ReportOptions &options,
                         BatchReport::Result &result);
};
