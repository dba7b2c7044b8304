/*
 * Builds and runs the older lookup dialog on top of TLookupForm. The constructor takes the base
 * form's search button and adds a grid bound to the shared Query, then wires the grid's
 * double-click, title-click and key events. Open wraps the caller's statement and opens it, fills
 * the column list in word-search style, and shows the dialog modally. The query is closed again
 * when Open returns. Searching, ordering and accepting all work on that open Query while the
 * dialog is up, and only OK gives back a value.
 */
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/WaitCursor.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"

#include <QComboBox>
#include <QVBoxLayout>
#include <memory>

QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *owner)
    : TLookupForm(owner, OperatorsContendoFirst(), TSearchPlacement::Panel)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    SetPosition(TPosition::poScreenCenter);
    B_Pesquisa = SearchButton();
    B_Pesquisa->OnClick = [this](QObject *s) { B_PesquisaClick(s); };

    DBGrid1 = new TDBGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->SetQuery(Query);
    PopupMenu1->AttachTo(DBGrid1);
    ClientLayout()->addWidget(DBGrid1);
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](const TColumn &c) { DBGrid1TitleClick(c); };
    DBGrid1->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) {
        DBGrid1KeyDown(s, key, shift);
    };

    OnShow = [this](QObject *s) { FormShow(s); };
    setTabOrder(Word_Search, DBGrid1);
}

QWidget *TF_PesquisaGlobal2::GridControl() const
{
    return DBGrid1;
}

QVariant TF_PesquisaGlobal2::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style)
{
    // The query is closed when the call ends, on every path.
    const std::unique_ptr<TQuery, void (*)(TQuery *)> closer(Query, [](TQuery *q) { q->Close(); });
    // The caller's statement is placed inside "SELECT * FROM (" and ")". No ORDER BY is added
    // here, since this dialog takes no order column.
    WrapStatement(Query->SQL(), SQL, QStringLiteral("SELECT * FROM ("), QStringLiteral(")"));
    Query->Open();

    if (Style == pgWordSearch) {
        SetSearchPanel(true);
        ComboBox1->clear();
        for (int i = 0; i < Query->FieldCount(); ++i)
            ComboBox1->addItem(Query->Fields(i).FieldName());
        // DefaultField and DefaultOperator count from 1 and the combo boxes from 0, so
        // DefaultField 2 selects the second column listed. No ROWID column is removed, so the list
        // matches the result set one for one.
        SelectItem(ComboBox1, DefaultField - 1);
        SelectItem(ComboBox2, DefaultOperator - 1);
    } else {
        SetSearchPanel(false);
    }

    if (ShowModal() != mrOk)
        return QVariant();
    return ResultValue(ResultField);
}

void TF_PesquisaGlobal2::FormShow(QObject *)
{
    // isVisibleTo(this) answers from the search panel's state that Open set, relative to the
    // dialog. So the focus moves only in word-search style, even while the window itself is still
    // being shown.
    if (Word_Search->isVisibleTo(this) && Word_Search->isEnabled()) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        // The dialog hands the focus over once shown, and an edit that gets
        // it that way selects its text; this dialog leaves the word unselected.
        QMetaObject::invokeMethod(Word_Search, &QLineEdit::deselect, Qt::QueuedConnection);
    }
}

void TF_PesquisaGlobal2::B_PesquisaClick(QObject *)
{
    const QString column = SearchColumn();
    // The wait cursor lasts until the method returns, so it covers the reopening. No found-row
    // check follows, so a search never accepts a row by itself.
    WaitCursor wait;
    PutSearchLine(column);
    Query->Open();
}

void TF_PesquisaGlobal2::DBGrid1DblClick(QObject *)
{
    B_OK->Click();
}

void TF_PesquisaGlobal2::DBGrid1TitleClick(const TColumn &Column)
{
    OrderByColumn(Column.FieldName());
}

void TF_PesquisaGlobal2::DBGrid1KeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    // Both the main Return key and the keypad Enter key accept, the same as pressing OK.
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        B_OK->Click();
}
