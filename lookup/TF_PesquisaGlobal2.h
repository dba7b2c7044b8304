#pragma once

#include "lookup/TLookupForm.h"

#include <QPointer>
#include <QVariant>

class TDBGrid;
struct TColumn;

// The older twin of TF_PesquisaGlobal5, with the same statement editing,
// case options, title ordering and result. It differs in that: Open takes
// no order column; its operator list starts with "Contendo"; a ROWID column
// is shown and offered for searching; its search button B_Pesquisa
// "&Pesquisar" sits on the search panel and is always enabled, and Enter
// anywhere in the panel searches; a search never accepts by itself, whatever
// it finds; on show the search edit gets the focus with its text unselected;
// the window is centred on the screen.
class TF_PesquisaGlobal2 : public TLookupForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QWidget *owner);

    // As TF_PesquisaGlobal5::Open, without the order column.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style);

    TSpeedButton *B_Pesquisa;
    TDBGrid *DBGrid1;

    virtual void FormShow(QObject *Sender);
    virtual void B_PesquisaClick(QObject *Sender);
    virtual void DBGrid1DblClick(QObject *Sender);
    virtual void DBGrid1TitleClick(const TColumn &Column);
    virtual void DBGrid1KeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);

protected:
    QWidget *GridControl() const override;
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
