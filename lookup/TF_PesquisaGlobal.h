#pragma once

#include "platform/ui/TForm.h"

#include <QPointer>
#include <QVariant>
#include <QVariantList>

class QLabel;
class QRadioButton;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TQuery;
class TSpeedButton;
class TToolBar;
class TToolBarStrip;
struct TColumn;

// The classic lookup dialog. The caller writes its SELECT straight into the
// dialog's Query, comparing the upper-case search column with the string
// parameter WordSearch in a LIKE match; the dialog only binds that
// parameter (the typed word never becomes statement text), reopens the
// query, and rewrites the statement's ordering when a title is clicked.
//
//   F_PesquisaGlobal->Query->SQL().SetText(
//       "select CODIGO, NOME from PRODUTO where upper(NOME) like :WordSearch");
//   F_PesquisaGlobal->ResultField = 1;
//   F_PesquisaGlobal->WordSearch = true;
//   const QVariant codigo = F_PesquisaGlobal->Open();   // null unless accepted
//   const QVariant nome = F_PesquisaGlobal->GetResults(2);
class TF_PesquisaGlobal : public TForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal(QWidget *owner);

    // The column (counted from 1) whose value Open returns.
    int ResultField = 1;
    // Show the search panel and bind the parameter WordSearch.
    bool WordSearch = false;
    // Every column's value of the row last accepted.
    QVariantList Results;

    // Shows the dialog; accepted, the value of column ResultField of the
    // current row (and Results filled); otherwise null, Results unchanged.
    QVariant Open();
    // A column (counted from 1) of the row last accepted; null outside
    // 1..Results.size().
    QVariant GetResults(int index) const;
    // Orders the query by a clicked column: ascending, then descending on a
    // second click on the same column. A statement the database refuses is
    // put back as it was, after the message "Erro no filtro!".
    void OrdenaPorColuna(TDBGrid *Grid, const TColumn &Column);

    TToolBarStrip *Panel_ToolBar;
    TToolBar *ToolBar1;
    TSpeedButton *B_OK;
    TSpeedButton *B_Cancela;
    QWidget *ToolButton1;
    TSpeedButton *B_Tabela;
    TPanel *Panel1;
    TSpeedButton *B_Pesquisa;
    QLabel *Label1;
    TEdit *Word_Search;
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    TDBGrid *DBGrid1;
    TQuery *Query;
    TPopupMenu *PopupMenu1;
    TMenuItem *Pesquisar1;
    TMenuItem *OK1;
    TMenuItem *Cancela1;
    TPopupMenu *PopupMenu2;
    TMenuItem *Pesquisar2;

    virtual void FormShow(QObject *Sender);
    virtual void B_OKClick(QObject *Sender);
    virtual void B_CancelaClick(QObject *Sender);
    virtual void B_PesquisaClick(QObject *Sender);
    virtual void DBGrid1DblClick(QObject *Sender);
    virtual void DBGrid1TitleClick(const TColumn &Column);
    virtual void OK1Click(QObject *Sender);
    virtual void Cancela1Click(QObject *Sender);
    virtual void Pesquisar1Click(QObject *Sender);
    virtual void Pesquisar2Click(QObject *Sender);

private:
    QString Pattern() const;
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_PesquisaGlobal> F_PesquisaGlobal;
