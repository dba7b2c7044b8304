#pragma once

#include <QString>

class TppDataPipeline;
class TppLabel;
class TppReport;

// The printed list of accounting inconsistencies: A4 portrait; a page header
// with the title, the company and period captions and the column headings; one
// detail line per inconsistency, whose full description wraps at word
// boundaries and makes the line as tall as it needs; a page footer with the
// suite's caption, the print date and the page number. Positions are
// millimetres from the left margin and from the top of each band.
namespace RelatorioInconsistencia {

// The captions the form fills in before each print.
struct Captions
{
    TppLabel *pplbEmpresa = nullptr;
    TppLabel *pplbPeriodo = nullptr;
};

// Lays the report out over pipeline (rows with the columns CODIGO_EMPRESA,
// DATA, CHAVE, ESPECIE, DOCUMENTO and DESCRICAO_ERRO).
Captions Build(TppReport &report, TppDataPipeline *pipeline);

// The suite's caption line at the left of the page footer.
QString FooterCaption();

} // namespace RelatorioInconsistencia
