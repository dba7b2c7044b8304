#pragma once

#include "reports/recall/ResultadoRecolhimento.h"

#include <QString>
#include <QVariant>
#include <QVector>

// The recall as files to work with, the boxes in the report's order, read
// from the trace's list one box at a time (memory does not grow with them).
//  - The workbook (TXlsxWriter): sheets "Resumo" (the start, the totals, by
//    status and by customer), "Balanço de Massa", "Em Estoque" (the boxes to
//    block by chamber, address and pallet) and "Caixas" (one row per box:
//    status, customer, label, product, production date, net kg, order, way,
//    chamber, address, pallet, sales order, invoice, series, status date,
//    consuming order, detail, end or consumed box). Each sheet has a bold,
//    frozen header row with an auto-filter and columns as wide as their
//    values; weights are numbers with three decimals, labels text, dates
//    dates (a date without a time of day shows none).
//  - The CSV: the "Caixas" rows in the module's Brazilian form (UTF-8 with a
//    byte order mark, ";" between values, decimal comma, CR LF), with the
//    label as ="100000000005" so that a spreadsheet keeps it as text; no line
//    ends with an empty value (the last column is always filled) and a date
//    without a time of day is written without one.
// Failures are raised as Exception; the target is replaced only when whole.
class TRecolhimentoExport
{
public:
    static void Xlsx(const ResultadoRecolhimento &resultado, const QString &path);
    static void Csv(const ResultadoRecolhimento &resultado, const QString &path);
    // The columns exported: the list's columns without those the report
    // only prints.
    static int ColunasExportadas();
    // One box's line of the CSV, from its row of the list.
    static QString LinhaCsv(const QVector<QVariant> &linha);
};
