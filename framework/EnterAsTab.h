#pragma once

#include <QChar>

class TForm;

// Enter as Tab, for a form's key preview: Enter (character 13) typed in any
// control moves the focus to the next control in tab order and is swallowed
// (key set to character 0), except:
//  - in a TDBGrid, the key goes on to the grid and the grid's selected column
//    moves one to the right, from the last back to the first;
//  - in a memo (QPlainTextEdit, QTextEdit), the key goes on (a line break);
//  - in a TcxGrid's site, the key goes on, when gridSiteKeepsEnter is set.
// Any other key passes unchanged.
void EnterAsTab(TForm *form, QChar &key, bool gridSiteKeepsEnter);
