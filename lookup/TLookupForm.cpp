/*
 * Builds the common search-and-pick dialog: a tool bar with OK and Cancela, a search panel (column
 * combo, operator combo, search edit, case radios), a client layout that a descendant fills with
 * its grid, a TQuery on "Data_Base", and two pop-up menus whose keys route to the buttons. Every
 * search path (F3, Enter, the menus) ends in a click on the search button, whose OnClick is not
 * set here and is reached through SearchButton(). That handler is expected to combine
 * SearchColumn, PutSearchLine and CheckFoundRows, and Abort() from either one ends the action
 * silently. The descendant's GridControl receives the focus after a search started from
 * Localizar1.
 */
#include "lookup/TLookupForm.h"
#include "framework/StatementMarkers.h"
#include "lookup/WaitCursor.h"
#include "platform/core/Exception.h"
#include "platform/db/TField.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TMessageDialog.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "platform/ui/TToolBar.h"
#include "platform/ui/TToolBarStrip.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Object names are plain ASCII and read as Latin-1; captions may carry accented letters, so they
// are read as UTF-8.
TSpeedButton *newButton(const char *name, const char *caption, QWidget *parent)
{
    auto *button = new TSpeedButton(QString::fromLatin1(name), parent);
    button->SetCaption(QString::fromUtf8(caption));
    return button;
}

QRadioButton *newRadio(const char *name, const char *caption, QWidget *parent)
{
    auto *radio = new QRadioButton(QString::fromUtf8(caption), parent);
    radio->setObjectName(QString::fromLatin1(name));
    return radio;
}

// Not editable, so the current text is always one of the listed items or empty with index -1,
// which SearchColumn relies on.
QComboBox *newCombo(const char *name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setEditable(false);
    return combo;
}

} // namespace

// The order of creation is also the order on screen, and showEvent derives the tab order from it.
// On the tool bar the search button lands after B_Cancela and the divider and before B_Tabela. On
// the panel it lands after the search edit.
TLookupForm::TLookupForm(QWidget *owner, const QStringList &operators, TSearchPlacement placement)
    : TForm(owner)
{
    const bool onToolBar = placement == TSearchPlacement::ToolBar;
    SetCaption(QStringLiteral("Pesquisa "));
    resize(640, 440);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    Panel_ToolBar = new TToolBarStrip(this);
    ToolBar1 = Panel_ToolBar->ToolBar();
    B_OK = Panel_ToolBar->AddButton(QStringLiteral("B_OK"), QStringLiteral("&OK"), QString());
    B_Cancela = Panel_ToolBar->AddButton(QStringLiteral("B_Cancela"), QStringLiteral("&Cancela"), QString());
    ToolButton1 = ToolBar1->AddDivider(QStringLiteral("ToolButton1"), 8);
    layout->addWidget(Panel_ToolBar);

    Panel1 = new TPanel(QStringLiteral("Panel1"), this);
    auto *panelLayout = new QHBoxLayout(Panel1);
    panelLayout->setContentsMargins(6, 4, 6, 4);
    // Panel5 holds the row of search fields; a descendant may add more
    // below it.
    Panel5 = new TPanel(QStringLiteral("Panel5"), Panel1);
    auto *rows = new QVBoxLayout(Panel5);
    rows->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QHBoxLayout;
    rows->addLayout(fields);
    ComboBox1 = newCombo("ComboBox1", Panel5);
    ComboBox1->setMinimumContentsLength(14);
    ComboBox2 = newCombo("ComboBox2", Panel5);
    // The caller's operator items; the current text is passed to Predicado as the operator.
    ComboBox2->addItems(operators);
    Word_Search = new TEdit(QStringLiteral("Word_Search"), Panel5);
    fields->addWidget(ComboBox1);
    fields->addWidget(ComboBox2);
    // Stretch 1 gives the search edit all spare width in the row.
    fields->addWidget(Word_Search, 1);
    Panel3 = new TPanel(QStringLiteral("Panel3"), Panel1);
    auto *radios = new QVBoxLayout(Panel3);
    radios->setContentsMargins(0, 0, 0, 0);
    radios->setSpacing(0);
    RadioMaiuscula = newRadio("RadioMaiuscula", "&Maiúsculas", Panel3);
    RadioMinuscula = newRadio("RadioMinuscula", "Mi&núsculas", Panel3);
    RadioIdentico = newRadio("RadioIdentico", "&Idêntico", Panel3);
    // Maiúsculas is the starting choice, matching the fallback of CaseOption.
    RadioMaiuscula->setChecked(true);
    radios->addWidget(RadioMaiuscula);
    radios->addWidget(RadioMinuscula);
    radios->addWidget(RadioIdentico);
    // Panel5 takes the spare width; the radio column keeps its natural size.
    panelLayout->addWidget(Panel5, 1);
    panelLayout->addWidget(Panel3);
    layout->addWidget(Panel1);

    if (onToolBar) {
        m_searchButton = Panel_ToolBar->AddButton(QStringLiteral("B_Localiza"), QStringLiteral("&Localizar"),
                                                  QStringLiteral("Localiza um registro"));
        // Disabled because the search edit starts empty; only Word_SearchChange enables it.
        m_searchButton->setEnabled(false);
    } else {
        m_searchButton = newButton("B_Pesquisa", "&Pesquisar", Panel5);
        fields->addWidget(m_searchButton);
    }
    B_Tabela = Panel_ToolBar->AddButton(QStringLiteral("B_Tabela"), QStringLiteral("&Tabela"), QString());
    B_Tabela->hide();

    // Stretch 1 gives the descendant's grid all remaining height below the search panel.
    m_clientLayout = new QVBoxLayout;
    m_clientLayout->setContentsMargins(0, 0, 0, 0);
    m_clientLayout->setSpacing(0);
    layout->addLayout(m_clientLayout, 1);

    Query = new TQuery(this);
    Query->setObjectName(QStringLiteral("Query"));
    Query->SetDatabaseName(QStringLiteral("Data_Base"));

    PopupMenu1 = new TPopupMenu(QStringLiteral("PopupMenu1"), this);
    // F3 works from anywhere on the form because PopupMenu1 is attached to the form itself.
    Pesquisar1 = PopupMenu1->Add(QStringLiteral("Pesquisar1"),
                                 onToolBar ? QStringLiteral("&Localizar") : QStringLiteral("&Pesquisar"),
                                 QKeySequence(Qt::Key_F3), [this](QObject *s) { Pesquisar1Click(s); });
    PopupMenu1->AddSeparator(QStringLiteral("N1"));
    OK1 = PopupMenu1->Add(QStringLiteral("OK1"), QStringLiteral("OK"), QKeySequence(Qt::Key_Return),
                          [this](QObject *s) { OK1Click(s); });
    Cancela1 = PopupMenu1->Add(QStringLiteral("Cancela1"), QStringLiteral("Cancela"),
                               QKeySequence(Qt::Key_Escape), [this](QObject *s) { Cancela1Click(s); });
    PopupMenu1->AttachTo(this);

    PopupMenu2 = new TPopupMenu(QStringLiteral("PopupMenu2"), this);
    // Localizar1 also takes Enter, but it is attached only to the search edit (ToolBar) or the
    // search panel (Panel), so Enter inside that widget searches instead of triggering OK1.
    Localizar1 = PopupMenu2->Add(QStringLiteral("Localizar1"),
                                 onToolBar ? QStringLiteral("Localizar") : QStringLiteral("&Localizar"),
                                 QKeySequence(Qt::Key_Return), [this](QObject *s) { Localizar1Click(s); });
    PopupMenu2->AttachTo(onToolBar ? static_cast<QWidget *>(Word_Search) : Panel1);

    B_OK->OnClick = [this](QObject *s) { B_OKClick(s); };
    B_Cancela->OnClick = [this](QObject *s) { B_CancelaClick(s); };
    Word_Search->OnKeyDown = [this](QObject *s, int &key, Qt::KeyboardModifiers shift) {
        Word_SearchKeyDown(s, key, shift);
    };
    // Only the tool-bar placement ties the button's enabled state to the text; the panel button
    // stays enabled.
    if (onToolBar)
        Word_Search->OnChange = [this](QObject *s) { Word_SearchChange(s); };
}

TPredicate TLookupForm::Predicado(const QString &operador, const QString &valor) const
{
    return BuildPredicate(operador, valor);
}

// Checked in order Minúsculas, Idêntico; anything else, including no radio checked, gives
// Maiuscula.
TCaseOption TLookupForm::CaseOption() const
{
    if (RadioMinuscula->isChecked())
        return TCaseOption::Minuscula;
    if (RadioIdentico->isChecked())
        return TCaseOption::Identico;
    return TCaseOption::Maiuscula;
}

void TLookupForm::B_OKClick(QObject *)
{
    SetModalResult(mrOk);
}

void TLookupForm::B_CancelaClick(QObject *)
{
    SetModalResult(mrCancel);
}

// The menu items go through the buttons' Click, so whatever handler the button runs (B_OKClick,
// virtual) is the one path for both.
void TLookupForm::OK1Click(QObject *)
{
    B_OK->Click();
}

void TLookupForm::Cancela1Click(QObject *)
{
    B_Cancela->Click();
}

void TLookupForm::Pesquisar1Click(QObject *)
{
    m_searchButton->Click();
}

// Click may leave by Abort() from SearchColumn or CheckFoundRows; the exception then skips the
// focus move below.
void TLookupForm::Localizar1Click(QObject *)
{
    // A search that stops silently (several rows found) ends here, and the
    // focus stays where the user typed.
    m_searchButton->Click();
    // A descendant without a grid may return null, and the focus is then not moved.
    if (QWidget *grid = GridControl())
        grid->setFocus(Qt::OtherFocusReason);
}

// Key is only read here, so the key still goes on to the edit unchanged.
void TLookupForm::Word_SearchKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Return || Key == Qt::Key_Enter)
        m_searchButton->Click();
}

void TLookupForm::Word_SearchChange(QObject *)
{
    // Blanks count as text.
    m_searchButton->setEnabled(!Word_Search->Text().isEmpty());
}

// In Panel placement the button sits inside Panel1 and hides with it. On the tool bar it must be
// hidden separately. Disabling Pesquisar1 turns off F3.
void TLookupForm::SetSearchPanel(bool on)
{
    Panel1->setVisible(on);
    m_searchButton->setVisible(on);
    Pesquisar1->setEnabled(on);
}

// Example with 3 items: index 2 selects the last, and index 3 or -1 clears the selection.
void TLookupForm::SelectItem(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

QString TLookupForm::SearchColumn() const
{
    // With no selection the column counts as empty even if currentText would return something.
    const QString column = ComboBox1->currentIndex() >= 0 ? ComboBox1->currentText() : QString();
    if (column.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione a coluna da pesquisa."), TMsgDlgType::mtInformation, mbOK);
        // Abort() leaves by exception, so the return below is reached only with a non-empty
        // column.
        Abort();
    }
    return column;
}

void TLookupForm::PutSearchLine(const QString &column)
{
    const TCaseOption option = CaseOption();
    // The predicate is built first so that its Value already holds the case-converted word. The
    // same option also shapes the column expression, so both sides compare alike.
    const TPredicate predicate = Predicado(ComboBox2->currentText(), CaseValue(Word_Search->Text(), option));
    ApplySearchLine(Query->SQL(), SearchLine(ColumnExpression(column, option), predicate));
    // The word is bound as a parameter, not pasted into the statement text.
    Query->ParamByName(kSearchParam).SetAsString(predicate.Value);
}

void TLookupForm::CheckFoundRows(bool acceptSingleRow)
{
    // A closed or empty query does nothing, not even a B_OK click.
    if (!Query->Active() || Query->IsEmpty())
        return;
    Query->First();
    // One step past the first row is enough to tell one row from several; the rest of a large
    // result is never read.
    Query->Next();
    if (!Query->Eof()) {
        // Back to the first row before aborting, so the grid shows the top of the matches.
        Query->First();
        Abort();
    }
    if (acceptSingleRow)
        B_OK->Click();
}

void TLookupForm::OrderByColumn(const QString &fieldName)
{
    if (fieldName.isEmpty())
        return;
    // The wait cursor is restored even if Open raises.
    WaitCursor wait;
    ApplyTitleOrder(Query->SQL(), fieldName);
    Query->Open();
}

QVariant TLookupForm::ResultValue(int resultField)
{
    if (!Query->Active())
        return QVariant();
    // resultField counts from 1, so 1 reads Fields(0). The field is taken before the empty check,
    // so a bad index raises even on an empty result.
    TField &field = Query->Fields(resultField - 1);
    return Query->IsEmpty() ? QVariant() : field.AsVariant();
}

void TLookupForm::showEvent(QShowEvent *event)
{
    TForm::showEvent(event);
    // Run after the base handling on every show, so that controls added by a descendant are
    // included.
    SetTabOrderByPlace(this);
}
