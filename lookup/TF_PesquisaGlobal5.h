#pragma once

#include "lookup/TLookupForm.h"

#include <QPointer>
#include <QVariant>

class TDBGrid;
struct TColumn;

// The lookup dialog the report form opens to pick an order or a product. The
// caller hands it a SELECT of its own; the dialog shows the rows in a
// read-only grid, narrows them by a search word on a chosen column, orders
// them by a clicked title and gives back one column of the accepted row.
//
//   const QVariant v = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString());
//   if (!v.isNull()) ...   // null: cancelled, or nothing to accept
//
// A search that finds exactly one row accepts it at once; two or more rows
// leave the first one current. A column named ROWID (any case) is hidden and
// not offered for searching, though the column numbers still count it.
class TF_PesquisaGlobal5 : public TLookupForm
{
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QWidget *owner);

    // Runs one call: SQL without a trailing semicolon; ResultField,
    // DefaultField counted from 1 over the result set's columns;
    // DefaultOperator counted from 1 in the operator list; OrderField a
    // column to order by at first (blanks around it are ignored), empty for
    // none. Returns the accepted row's value of column ResultField in the
    // column's own type, or a null QVariant. A statement the database
    // refuses raises before the window is shown.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator,
                  pgStyle Style, const QString &OrderField = QString());

    TSpeedButton *B_Localiza;
    TDBGrid *DBGrid1;
    // The word-search flag of the current call: 1 with the search panel.
    int Tag = 0;

    virtual void FormShow(QObject *Sender);
    virtual void B_LocalizaClick(QObject *Sender);
    virtual void DBGrid1DblClick(QObject *Sender);
    virtual void DBGrid1TitleClick(const TColumn &Column);
    virtual void QueryAfterOpen();

protected:
    QWidget *GridControl() const override;
};

// The module-wide instance, created when the module loads and freed by
// LibExit (owned by the application object; null while there is none).
extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
