#pragma once

#include "lookup/SearchStatement.h"
#include "platform/ui/TForm.h"

class QComboBox;
class QRadioButton;
class QVBoxLayout;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TToolBarStrip;

// What the search-and-pick dialogs over a caller's statement share: the tool
// bar (B_OK, B_Cancela, B_Tabela), the search panel (search column, operator,
// search word, case options), the query on "Data_Base", the pop-up menus
// with their keys, and the editing of the statement's search line.
//
// The dialogs differ in where their search button sits:
//  - ToolBar: B_Localiza "&Localizar" on the tool bar, enabled only while the
//    search word is not empty; Enter in the search edit searches (PopupMenu2
//    on the edit); F3 is "&Localizar".
//  - Panel: B_Pesquisa "&Pesquisar" on the search panel, always enabled;
//    Enter anywhere in the search panel searches (PopupMenu2 on Panel1); F3
//    is "&Pesquisar".
// In both, Enter elsewhere accepts the current row (OK1), Esc cancels
// (Cancela1), and Enter in the search edit leaves the focus in the grid
// once the search has ended normally.
class TLookupForm : public TForm
{
    Q_OBJECT
public:
    enum class TSearchPlacement { ToolBar, Panel };

    TToolBarStrip *Panel_ToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    QWidget *ToolButton1;
    TSpeedButton *B_Tabela;
    TPanel *Panel1;
    TPanel *Panel5;
    TPanel *Panel3;
    QComboBox *ComboBox1;
    QComboBox *ComboBox2;
    TEdit *Word_Search;
    QRadioButton *RadioMaiuscula;
    QRadioButton *RadioMinuscula;
    QRadioButton *RadioIdentico;
    TQuery *Query;
    TPopupMenu *PopupMenu1;
    TMenuItem *Pesquisar1;
    TMenuItem *OK1;
    TMenuItem *Cancela1;
    TPopupMenu *PopupMenu2;
    TMenuItem *Localizar1;

    // The comparison of the search line for an operator item and a value,
    // with the value to bind.
    TPredicate Predicado(const QString &operador, const QString &valor) const;

    TCaseOption CaseOption() const;

    virtual void B_OKClick(QObject *Sender);
    virtual void B_CancelaClick(QObject *Sender);
    virtual void OK1Click(QObject *Sender);
    virtual void Cancela1Click(QObject *Sender);
    virtual void Pesquisar1Click(QObject *Sender);
    virtual void Localizar1Click(QObject *Sender);
    virtual void Word_SearchKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    virtual void Word_SearchChange(QObject *Sender);

protected:
    TLookupForm(QWidget *owner, const QStringList &operators, TSearchPlacement placement);

    // The search button (B_Localiza or B_Pesquisa); descendants bind its click.
    TSpeedButton *SearchButton() const { return m_searchButton; }
    // The grid, which the focus moves to after a search started by Enter.
    virtual QWidget *GridControl() const = 0;
    // Where a descendant puts its grid (and what goes below it).
    QVBoxLayout *ClientLayout() const { return m_clientLayout; }

    // Tab goes through the controls as they appear, top to bottom.
    void showEvent(QShowEvent *event) override;

    // Shows or hides the search panel and its button and enables F3.
    void SetSearchPanel(bool on);
    // Selects an item of a combo, counted from 0; an index outside the list
    // leaves the combo without a selection.
    static void SelectItem(QComboBox *combo, int index);

    // The selected search column. Without one the search would only make the
    // database refuse an empty name: the user is told and the action ends
    // with a silent abort.
    QString SearchColumn() const;
    // Puts the search line for column, the case option, the operator and the
    // word after the WHERE marker of the query's statement and binds the
    // search value.
    void PutSearchLine(const QString &column);
    // The row check after a search: no row, nothing; two or more rows, back
    // to the first and a silent abort (known as soon as a second row is
    // read, the rest is never read); exactly one row, a click on B_OK when
    // acceptSingleRow.
    void CheckFoundRows(bool acceptSingleRow);
    // Orders the query by a column (ascending), keeping the search line.
    void OrderByColumn(const QString &fieldName);
    // The value of column resultField (counted from 1) of the current row;
    // null when the query is closed or empty. A column outside the result
    // set raises.
    QVariant ResultValue(int resultField);

private:
    TSpeedButton *m_searchButton;
    QVBoxLayout *m_clientLayout;
};
