#pragma once

#include "reports/recall/ResultadoRecolhimento.h"

#include <QString>

// The recall list as a file, one row per box with every column of the list
// (status, customer, label, product, production date, kg, order, way,
// chamber, address, pallet, sales order, invoice, series, status date,
// consuming order, detail), in the report's order, read from the trace's
// list one box at a time (memory does not grow with the boxes). Both go through the
// module's export layer: the workbook through its writer and cell typing
// (TXlsxWriter, TSheetCell; worksheet "Recolhimento"), the CSV through
// TCsvExport's format. Failures are raised as Exception.
class TRecolhimentoExport
{
public:
    static void Xlsx(const ResultadoRecolhimento &resultado, const QString &path);
    static void Csv(const ResultadoRecolhimento &resultado, const QString &path);
    // The columns exported: the list's columns without those the report
    // only prints.
    static int ColunasExportadas();
};
