#pragma once

#include <QString>

class QPaintEvent;
class QTableView;

// What the data grids share in how they look: columns sized to what they
// show, the whole current row highlighted with an indicator at its left, no
// word-wrap, and a word in the empty grid when a result has no rows.
namespace TGridLook {

// The text an empty grid shows.
QString EmptyText();
void SetEmptyText(const QString &text);

// Row selection, no word-wrap, user-resizable columns with the last one
// taking the rest of the width, and the row indicator at the left.
void SetUp(QTableView *view);

// Sizes every visible column to its title and the rows on screen (a column
// never takes more than two thirds of the area); the last one stretches.
void FitColumns(QTableView *view);

// Draws EmptyText() in the middle of an empty grid (call after the view's
// own painting).
void PaintEmpty(QTableView *view);

} // namespace TGridLook
