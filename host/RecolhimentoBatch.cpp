/*
 * Runs the recall and origins reports without a window. Each public run first checks that the
 * session's company appears in the company query, then traces from the start the options name. The
 * result goes to options.output. Run builds its start with Inicio and runs the forward trace. It
 * then picks the box-list export, the flow diagram or the paged layout. Origens traces back from
 * an order or a label. An empty trace adds a warning to the result and writes no file.
 */
#include "host/RecolhimentoBatch.h"

#include "host/HostError.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppDocument.h"
#include "platform/report/TppReport.h"
#include "reports/recall/TOrigemJson.h"
#include "reports/recall/TOrigemLayout.h"
#include "reports/recall/TRastreioDireto.h"
#include "reports/recall/TRastreioOrigem.h"
#include "reports/recall/TRecolhimentoExport.h"
#include "reports/recall/TRecolhimentoLayout.h"
#include "reports/recall/diagram/DiagramaJson.h"
#include "reports/recall/diagram/DiagramaRecolhimento.h"
#include "reports/recall/diagram/TDiagramaLayout.h"
#include "reports/traceability/RastreabilidadeSql.h"

namespace {

// Scans every row of the company query on the Data_Base connection and compares its first column,
// as a float, with the requested code. A query with no rows allows no company.
bool EmpresaPermitida(double empresa)
{
    TQuery q;
    q.SetDatabaseName(QStringLiteral("Data_Base"));
    q.SQL().SetText(RastreabilidadeSql::Empresa());
    q.Open();
    for (; !q.Eof(); q.Next())
        if (q.Fields(0).AsFloat() == empresa)
            return true;
    return false;
}

void ExigeEmpresa(const ReportOptions &options)
{
    if (!EmpresaPermitida(options.host.company))
        throw HostError(QStringLiteral("A empresa %1 não está entre as empresas do usuário %2")
                            .arg(options.host.company)
                            .arg(options.host.user.toUpper())
                            .toStdString());
}

} // namespace

InicioRecolhimento RecolhimentoBatch::Inicio(const ReportOptions &options)
{
    using F = ReportOptions::ForwardStart;
    using T = InicioRecolhimento::Tipo;
    InicioRecolhimento inicio;
    inicio.codigoEmpresa = options.host.company;
    inicio.numero = options.forwardNumber;
    inicio.texto = options.forwardText;
    inicio.notaEntrada = options.forwardInvoice;
    switch (options.forwardStart) {
    case F::Lot: inicio.tipo = T::LoteAbate; break;
    case F::Gta: inicio.tipo = T::Gta; break;
    case F::Receipt: inicio.tipo = T::Recepcao; break;
    case F::Order: inicio.tipo = T::Ordem; break;
    case F::Label: inicio.tipo = T::Etiqueta; break;
    case F::SupplierInvoice:
        inicio.tipo = T::NotaFornecedor;
        // A supplier-invoice start carries the series in texto in place of the forward text. An
        // empty series leaves texto empty.
        inicio.texto = options.forwardSeries;
        break;
    }
    return inicio;
}

BatchReport::Result RecolhimentoBatch::Origens(const ReportOptions &options)
{
    ExigeEmpresa(options);
    BatchReport::Result result;
    // Origins mode fills forwardText only for --origins-label, so an empty text means the order
    // held in forwardNumber.
    const TRastreioOrigem::Resultado resultado = options.forwardText.isEmpty()
                                                     ? TRastreioOrigem::DaOrdem(options.forwardNumber)
                                                     : TRastreioOrigem::DaEtiqueta(options.forwardText);
    // A tree of one node or none counts as no origin found. It returns a warning and writes no
    // file.
    if (resultado.nos.size() <= 1) {
        result.warnings << QStringLiteral("Atenção! Nenhuma origem encontrada para %1.").arg(resultado.inicio);
        return result;
    }
    // JSON is the tree itself, not the pages' display list.
    if (options.format == ReportOptions::Format::Json) {
        TOrigemJson::Grava(resultado, options.output);
        return result;
    }
    TOrigemLayout layout;
    layout.Preenche(resultado);
    BatchReport::Write(*layout.ppRelatorio, options.output, options.format, result);
    return result;
}

void RecolhimentoBatch::Diagrama(const ResultadoRecolhimento &resultado, const ReportOptions &options,
                                  BatchReport::Result &result)
{
    // Held by a shared pointer, so the layout and, for JSON, DiagramaJson both work from the same
    // graph.
    auto diagrama = std::make_shared<const DiagramaRecolhimento>(GrafoRecolhimento::De(resultado));
    TDiagramaLayout layout;
    layout.Preenche(diagrama);
    if (options.format != ReportOptions::Format::Json) {
        BatchReport::Write(*layout.ppRelatorio, options.output, options.format, result);
        return;
    }
    // The nodes and links with their kg, beside the page's items.
    const std::unique_ptr<TppDocument> pagina = layout.ppRelatorio->Generate();
    DiagramaJson::Grava(*diagrama, pagina.get(), options.output);
    result.pages = pagina->PageCount();
}

BatchReport::Result RecolhimentoBatch::Run(const ReportOptions &options)
{
    ExigeEmpresa(options);
    BatchReport::Result result;
    const ResultadoRecolhimento resultado = TRastreioDireto::Executa(Inicio(options));
    if (resultado.Caixas() == 0) {
        result.warnings << QStringLiteral("Atenção! Nenhuma caixa encontrada a partir de %1.")
                               .arg(resultado.inicio.Descricao());
        return result;
    }
    if (options.diagram) {
        Diagrama(resultado, options, result);
        return result;
    }
    switch (options.format) {
    case ReportOptions::Format::Xlsx:
        TRecolhimentoExport::Xlsx(resultado, options.output);
        break;
    case ReportOptions::Format::Csv:
        TRecolhimentoExport::Csv(resultado, options.output);
        break;
    // Pdf, Json and Png all go through the paged layout. The dossier flag matters only here, since
    // option parsing accepts it only with a .pdf output.
    default: {
        TRecolhimentoLayout layout;
        layout.SetDossie(options.dossier);
        layout.Preenche(resultado);
        BatchReport::Write(*layout.ppRelatorio, options.output, options.format, result);
        break;
    }
    }
    return result;
}
