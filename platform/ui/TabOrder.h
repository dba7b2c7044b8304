#pragma once

class QWidget;

// Chains the Tab order of a window's controls as they appear on the screen:
// from top to bottom, and left to right within a row. Call once the window
// is laid out (when it is shown).
void SetTabOrderByPlace(QWidget *window);
