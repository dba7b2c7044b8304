/*
 * Builds and runs the lookup dialog that can order by a column at first and hide ROWID. The
 * constructor takes the base form's search button and adds a grid bound to the shared Query. It
 * also hooks the query's AfterOpen so that every opening, searches included, hides ROWID again.
 * Open wraps the caller's statement and may append an ORDER BY, then opens it. It fills the column
 * list without ROWID and records the style in Tag, which FormShow reads to choose where the focus
 * goes. A search reopens the query and then lets a single found row accept itself.
 */
#include "lookup/TF_PesquisaGlobal5.h"
#include "framework/StatementMarkers.h"
#include "lookup/WaitCursor.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"

#include <QComboBox>
#include <memory>
#include <QVBoxLayout>

QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *owner)
    : TLookupForm(owner, OperatorsIniciadoFirst(), TSearchPlacement::ToolBar)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = SearchButton();
    B_Localiza->OnClick = [this](QObject *s) { B_LocalizaClick(s); };

    DBGrid1 = new TDBGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->SetQuery(Query);
    PopupMenu1->AttachTo(DBGrid1);
    ClientLayout()->addWidget(DBGrid1);
    DBGrid1->OnDblClick = [this](QObject *s) { DBGrid1DblClick(s); };
    DBGrid1->OnTitleClick = [this](const TColumn &c) { DBGrid1TitleClick(c); };
    // After the grid has rebuilt its columns for the new result.
    connect(Query, &TQuery::AfterOpen, this, [this] { QueryAfterOpen(); });

    OnShow = [this](QObject *s) { FormShow(s); };
    setTabOrder(Word_Search, DBGrid1);
}

QWidget *TF_PesquisaGlobal5::GridControl() const
{
    return DBGrid1;
}

QVariant TF_PesquisaGlobal5::Open(const QString &SQL, int ResultField, int DefaultField,
                                  int DefaultOperator, pgStyle Style, const QString &OrderField)
{
    // The query is closed when the call ends, on every path.
    const std::unique_ptr<TQuery, void (*)(TQuery *)> closer(Query, [](TQuery *q) { q->Close(); });
    // The caller's statement goes inside "SELECT * FROM (" and ")", so the ORDER BY appended next
    // follows the closing parenthesis.
    WrapStatement(Query->SQL(), SQL, QStringLiteral("SELECT * FROM ("), QStringLiteral(")"));
    // With blanks trimmed, " NOME " orders by the quoted identifier NOME. An OrderField that is
    // empty or all blanks adds no ordering at all.
    const QString order = TrimBlanks(OrderField);
    if (!order.isEmpty())
        Query->SQL().Add(QStringLiteral("ORDER BY ") + QuoteIdentifier(order));
    Query->Open();

    if (Style == pgWordSearch) {
        SetSearchPanel(true);
        ComboBox1->clear();
        int rowid = -1;
        for (int i = 0; i < Query->FieldCount(); ++i) {
            const QString name = Query->Fields(i).FieldName();
            ComboBox1->addItem(name);
            if (name.toUpper() == QLatin1String("ROWID"))
                rowid = i;
        }
        SelectItem(ComboBox1, DefaultField - 1);
        // Take the columns CODIGO, ROWID, NOME with ROWID at 1. DefaultField 3 selects index 2
        // (NOME), which becomes index 1 once ROWID is removed. DefaultField 2 selects ROWID
        // itself, so the selection becomes -1.
        if (rowid >= 0) {
            // The selection stays on the same column; on ROWID itself it goes.
            const int selected = ComboBox1->currentIndex();
            ComboBox1->removeItem(rowid);
            SelectItem(ComboBox1, selected == rowid ? -1 : selected > rowid ? selected - 1 : selected);
        }
        SelectItem(ComboBox2, DefaultOperator - 1);
        // FormShow reads Tag, so it must be set before ShowModal.
        Tag = 1;
    } else {
        SetSearchPanel(false);
        Tag = 0;
    }

    if (ShowModal() != mrOk)
        return QVariant();
    return ResultValue(ResultField);
}

void TF_PesquisaGlobal5::FormShow(QObject *)
{
    if (Tag == 1) {
        Word_Search->setFocus(Qt::OtherFocusReason);
        // Selecting the whole word lets the next keystroke replace it.
        Word_Search->selectAll();
    } else {
        DBGrid1->setFocus(Qt::OtherFocusReason);
    }
}

void TF_PesquisaGlobal5::B_LocalizaClick(QObject *)
{
    const QString column = SearchColumn();
    {
        // The block closes the wait cursor before CheckFoundRows runs, which may accept the row
        // and close the dialog.
        WaitCursor wait;
        PutSearchLine(column);
        Query->Open();
    }
    CheckFoundRows(true);
}

void TF_PesquisaGlobal5::DBGrid1DblClick(QObject *)
{
    B_OK->Click();
}

void TF_PesquisaGlobal5::DBGrid1TitleClick(const TColumn &Column)
{
    OrderByColumn(Column.FieldName());
}

void TF_PesquisaGlobal5::QueryAfterOpen()
{
    // Runs after each opening, so ROWID stays hidden after every search and every title ordering.
    for (int c = 0; c < DBGrid1->ColumnCount(); ++c)
        if (DBGrid1->Columns(c).FieldName().toUpper() == QLatin1String("ROWID"))
            DBGrid1->SetColumnVisible(c, false);
}
