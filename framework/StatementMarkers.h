#pragma once

#include <QString>

class TStrings;

// The comment lines that mark where a search line and an order line go in a
// statement shown in a grid (the consultation forms and the lookup dialogs
// edit a statement only after them).
inline const QString kWhereMarker = QStringLiteral("/* Clausula WHERE */");
inline const QString kOrderByMarker = QStringLiteral("/* Clausula ORDER BY */");

// A result-set column name as a double-quoted identifier, each double quote
// inside it doubled.
QString QuoteIdentifier(const QString &name);

// Index of the last line that contains text anywhere (case-sensitive), -1 when none.
int LastLineContaining(const TStrings &lines, const QString &text);

// Orders a statement by a column: the lines from the last ORDER BY marker to
// the end are replaced by the marker and the line "ORDER BY <quoted name>";
// a statement without the marker first gets the WHERE marker too. A marker
// on the first line (index 0) is not taken as one.
void ApplyTitleOrder(TStrings &sql, const QString &fieldName);
