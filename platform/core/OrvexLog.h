#pragma once

#include <QLoggingCategory>
#include <QString>

// The logging categories of the module, its server and its programs.
// Warnings are printed by default; the diagnostics meant for whoever
// installs the module (info and debug) stay off until QT_LOGGING_RULES turns
// them on, e.g. QT_LOGGING_RULES="orvex.*.info=true" or "orvex.split.debug=true".
// Nothing secret is ever logged: bound values never, statement text only
// through OrvexLog::StatementText.
Q_DECLARE_LOGGING_CATEGORY(orvexServer) // "orvex.server": statements that failed, and why
Q_DECLARE_LOGGING_CATEGORY(orvexSplit)  // "orvex.split": a split scan not used, or given up for one scan
Q_DECLARE_LOGGING_CATEGORY(orvexReport) // "orvex.report": a report the PDF writer could not make
Q_DECLARE_LOGGING_CATEGORY(orvexExport) // "orvex.export": an output file (export, report, diagram) not written
Q_DECLARE_LOGGING_CATEGORY(orvexModule) // "orvex.module": loading, session and settings

namespace OrvexLog {

// A statement's text as it may be logged: the text from a password clause
// (IDENTIFIED BY ...) on is replaced by "IDENTIFIED BY ***", and the text is
// cut after MaxStatementLength characters.
QString StatementText(const QString &sql);

inline constexpr int MaxStatementLength = 2000;

} // namespace OrvexLog
