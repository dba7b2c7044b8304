/*
 * Turns Enter into a move to the next control for a form's key preview, while grids, memos and,
 * when asked, grid sites keep the key.
 */
#include "framework/EnterAsTab.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TcxGridSite.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>

void EnterAsTab(TForm *form, QChar &key, bool gridSiteKeepsEnter)
{
    if (key != QChar(13))
        return;
    QWidget *focused = QApplication::focusWidget();
    if (auto *grid = qobject_cast<TDBGrid *>(focused)) {
        grid->SelectNextColumn();
        return;
    }
    if (qobject_cast<QPlainTextEdit *>(focused) || qobject_cast<QTextEdit *>(focused))
        return;
    if (gridSiteKeepsEnter && qobject_cast<TcxGridSite *>(focused))
        return;
    // Clearing the key before moving on stops the focused control from also getting the Enter.
    key = QChar();
    form->SelectNext();
}
