// The lookup dialogs TF_PesquisaGlobal5 and TF_PesquisaGlobal2 over the
// embedded server, driven with keys and the mouse: searches by operator and
// case option, the row check, ROWID, title ordering, the result, and a test
// host that calls the dialog the way the report form does.
#include "LookupDriving.h"
#include "LookupFixture.h"
#include "lookup/SearchStatement.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/db/TField.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "support/ModalDriver.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const QString kCortes =
    QStringLiteral("select CODIGO \"Código\", DESCRICAO \"Descrição\", PRECO \"Preço\" from CORTE");

// A stand-in for the report form's filter: an order field and its lookup
// button, which opens the module-wide dialog and takes the value it returns.
class TF_HostTeste : public TForm
{
public:
    TF_HostTeste()
    {
        setObjectName("F_HostTeste");
        auto *layout = new QVBoxLayout(this);
        edtOP = new TEdit("edtOP", this);
        edtOP->setText("0");
        btnOp = new TSpeedButton("btnOp", this);
        layout->addWidget(edtOP);
        layout->addWidget(btnOp);
        btnOp->OnClick = [this](QObject *) {
            edtOP->setFocus();
            const QVariant v = F_PesquisaGlobal5->Open(LookupFixture::OrdersOfCompany(1), 1, 2, 3, pgWordSearch, QString());
            if (!v.isNull())
                edtOP->setText(FloatToStr(v.toDouble()));
        };
    }
    TEdit *edtOP;
    TSpeedButton *btnOp;
};

QStringList Codes(std::initializer_list<int> codes)
{
    QStringList texts;
    for (int c : codes)
        texts << QString::number(c);
    return texts;
}

// What one call of the dialog ended with.
struct Outcome
{
    QVariant result;
    bool accepted = false;   // closed by the search itself or by OK
    QStringList rowsOpen;     // codes listed when the dialog was left open
    int currentRow = 0;       // the query's row then (1-based)
    QWidget *focus = nullptr; // the focused control then
};

} // namespace

class tst_lookup_pesquisa5 : public QObject
{
    Q_OBJECT

    LookupFixture fixture;

    // One search in a dialog on the CORTE rows: the column, operator, case
    // option and word are set, then Enter is typed in the search edit. When
    // the dialog stays open its rows are noted and Esc closes it.
    template <class Dialog>
    Outcome Search(Dialog *dialog, const std::function<QVariant()> &open, const QString &column,
                   const QString &operador, const QString &radio, const QString &word)
    {
        Outcome outcome;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            dialog->ComboBox1->setCurrentIndex(dialog->ComboBox1->findText(column));
            dialog->ComboBox2->setCurrentIndex(dialog->ComboBox2->findText(operador));
            QTest::mouseClick(dialog->template findChild<QRadioButton *>(radio), Qt::LeftButton);
            dialog->Word_Search->clear();
            QTest::mouseClick(dialog->Word_Search, Qt::LeftButton);
            Type(word);
            Press(Qt::Key_Return);
            if (dialog->ModalResult() == mrOk)
                return;
            outcome.rowsOpen = ColumnTexts(*dialog->Query, 0);
            outcome.currentRow = dialog->Query->RecNo();
            outcome.focus = QApplication::focusWidget();
            Press(Qt::Key_Escape);
        }));
        outcome.result = open();
        outcome.accepted = outcome.rowsOpen.isEmpty() && outcome.focus == nullptr;
        return outcome;
    }

private slots:
    void initTestCase()
    {
        DefaultFormatSettings() = FormatSettings();
        QVERIFY(fixture.Create());
        // The module-wide instances, made as the module makes them.
        F_PesquisaGlobal5 = TForm::Create<TF_PesquisaGlobal5>(nullptr);
        F_PesquisaGlobal2 = TForm::Create<TF_PesquisaGlobal2>(nullptr);
        Application()->InsertComponent(F_PesquisaGlobal5);
        Application()->InsertComponent(F_PesquisaGlobal2);
    }

    void cleanupTestCase()
    {
        F_PesquisaGlobal5->Free();
        F_PesquisaGlobal2->Free();
    }

    void init()
    {
        // The case option and the word stay between calls; tests start alike.
        for (TLookupForm *f : {static_cast<TLookupForm *>(F_PesquisaGlobal5), static_cast<TLookupForm *>(F_PesquisaGlobal2)}) {
            f->RadioMaiuscula->setChecked(true);
            f->Word_Search->clear();
        }
    }

    // The report form's call: the order button opens the lookup, the word
    // typed and Enter find one order, which is accepted at once and lands in
    // the order field. The caller's statement reaches the database unchanged,
    // wrapped; the word only as a bound value.
    void calledFromTheFilterForm()
    {
        TF_HostTeste *host = Application()->CreateForm<TF_HostTeste>();
        TFormRef<TF_HostTeste> holder(host);
        host->Show();
        QVERIFY(QTest::qWaitForWindowActive(host));
        QStringList lines;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *w) {
            QCOMPARE(w, static_cast<QWidget *>(F_PesquisaGlobal5));
            QCOMPARE(F_PesquisaGlobal5->windowTitle(), QString("Pesquisa "));
            QCOMPARE(QApplication::focusWidget(), F_PesquisaGlobal5->Word_Search);
            QCOMPARE(F_PesquisaGlobal5->ComboBox1->currentText(), QString("Descrição"));
            // The grid titles are the caller's aliases.
            QStringList titles;
            for (int c = 0; c < F_PesquisaGlobal5->DBGrid1->model()->columnCount(); ++c)
                titles << F_PesquisaGlobal5->DBGrid1->model()->headerData(c, Qt::Horizontal).toString();
            QCOMPARE(titles, (QStringList{"Código", "Descrição", "Data Programação"}));
            QCOMPARE(F_PesquisaGlobal5->ComboBox2->currentText(), QString("Contendo"));
            QVERIFY(!F_PesquisaGlobal5->B_Localiza->isEnabled());
            Type("traseiro 14");
            QVERIFY(F_PesquisaGlobal5->B_Localiza->isEnabled());
            Press(Qt::Key_Return);
            lines = F_PesquisaGlobal5->Query->SQL().Lines();
        }));
        QTest::mouseClick(host->btnOp, Qt::LeftButton);
        QCOMPARE(host->edtOP->text(), QString("1002"));
        QCOMPARE(lines.size(), 6);
        QCOMPARE(lines.mid(0, 4), (QStringList{"SELECT * FROM (", LookupFixture::OrdersOfCompany(1), ")", "/* Clausula WHERE */"}));
        QCOMPARE(lines.at(4), QString("WHERE Upper(\"Descrição\") LIKE :PALAVRA_PESQUISA"));
        QCOMPARE(lines.at(5), QString("/* Clausula ORDER BY */"));
        QVERIFY(!F_PesquisaGlobal5->Query->Active());

        // Cancelled: the field keeps its value.
        dialogs.Then(Active([](QWidget *) { Press(Qt::Key_Escape); }));
        QTest::mouseClick(host->btnOp, Qt::LeftButton);
        QCOMPARE(host->edtOP->text(), QString("1002"));
    }

    // The columns are sized to their titles and the rows on screen: every
    // text shown fits its column; the whole current row is selected and the
    // indicator column is there.
    void columnsFitTheirTexts()
    {
        TF_HostTeste *host = Application()->CreateForm<TF_HostTeste>();
        TFormRef<TF_HostTeste> holder(host);
        host->Show();
        QVERIFY(QTest::qWaitForWindowActive(host));
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            TDBGrid *grid = F_PesquisaGlobal5->DBGrid1;
            QAbstractItemModel *model = grid->model();
            QVERIFY(model->rowCount() > 3);
            const QFontMetrics titles(grid->horizontalHeader()->font());
            const QFontMetrics cells(grid->font());
            for (int c = 0; c < model->columnCount(); ++c) {
                if (grid->isColumnHidden(c))
                    continue;
                const QString title = model->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(titles.horizontalAdvance(title) < grid->columnWidth(c), qPrintable(title));
                for (int r = 0; r < model->rowCount() && grid->rowViewportPosition(r) < grid->viewport()->height();
                     ++r) {
                    const QString text = model->index(r, c).data().toString();
                    QVERIFY2(cells.horizontalAdvance(text) < grid->columnWidth(c), qPrintable(text));
                }
            }
            QVERIFY(!grid->wordWrap());
            QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
            QVERIFY(grid->verticalHeader()->isVisible());
            QVERIFY(grid->verticalHeader()->width() <= 20);
            // The last column takes the rest of the width.
            int used = 0;
            for (int c = 0; c < model->columnCount(); ++c)
                used += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
            QVERIFY(used >= grid->viewport()->width() - 2);
            Press(Qt::Key_Escape);
        }));
        QTest::mouseClick(host->btnOp, Qt::LeftButton);
        QVERIFY(dialogs.WaitAllDone());
    }

    // Operators by case options: what a search finds. One row is accepted
    // at once; several leave the dialog open on the first; none leaves it
    // open and empty.
    void searchFinds_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("operador");
        QTest::addColumn<QString>("radio");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("found");
        const QString D = "Descrição", C = "Código";
        const QString up = "RadioMaiuscula", low = "RadioMinuscula", same = "RadioIdentico";
        QTest::newRow("iniciado") << D << "Iniciado" << up << "pican" << Codes({1, 2});
        QTest::newRow("finalizado, acento") << D << "Finalizado" << up << "suína" << Codes({2});
        QTest::newRow("contendo, acento em maiúsculas") << D << "Contendo" << up << "açém" << Codes({3});
        QTest::newRow("minúsculas") << D << "Contendo" << low << "FRALDINHA" << Codes({8});
        QTest::newRow("minúsculas, acento") << D << "Contendo" << low << "ÓRGÃOS" << Codes({10});
        QTest::newRow("idêntico, outra caixa") << D << "Contendo" << same << "fraldinha" << QStringList();
        QTest::newRow("idêntico") << D << "Contendo" << same << "Fraldinha" << Codes({8});
        QTest::newRow("aspa simples") << D << "Contendo" << up << "d'angola" << Codes({4});
        QTest::newRow("por cento") << D << "Contendo" << up << "50%" << Codes({5});
        QTest::newRow("sublinhado é curinga") << D << "Contendo" << up << "carne_moida" << Codes({6, 7});
        QTest::newRow("palavra vazia: não nulos") << D << "Contendo" << up << "" << Codes({1, 2, 3, 4, 5, 6, 7, 8, 10});
        QTest::newRow("aspas não viram comando") << D << "=" << up << "X' OR '1'='1" << QStringList();
        QTest::newRow("igual, número") << C << "=" << same << "5" << Codes({5});
        QTest::newRow("menor, número") << C << "<" << same << "3" << Codes({1, 2});
        QTest::newRow("menor ou igual") << C << "<=" << same << "2" << Codes({1, 2});
        QTest::newRow("maior, número") << C << ">" << same << "9" << Codes({10});
        QTest::newRow("maior ou igual") << C << ">=" << same << "9" << Codes({9, 10});
        QTest::newRow("diferente") << D << "<>" << up << "picanha bovina" << Codes({2, 3, 4, 5, 6, 7, 8, 10});
        QTest::newRow("número em maiúsculas compara texto") << C << "<" << up << "3" << Codes({1, 2, 10});
    }
    void searchFinds()
    {
        QFETCH(QString, column);
        QFETCH(QString, operador);
        QFETCH(QString, radio);
        QFETCH(QString, word);
        QFETCH(QStringList, found);
        ErrorLog errors;
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        const Outcome o = Search(f, [&] { return f->Open(kCortes, 1, 2, 3, pgWordSearch, "Código"); },
                                 column, operador, radio, word);
        QCOMPARE(errors.Messages(), QStringList());
        if (found.size() == 1) {
            QVERIFY(o.accepted);
            QCOMPARE(o.result, QVariant(found.first().toDouble()));
            return;
        }
        QVERIFY(o.result.isNull());
        QCOMPARE(o.rowsOpen, found);
        if (found.isEmpty()) {
            QCOMPARE(o.focus, f->DBGrid1);
        } else {
            // Stopped silently on the first row; Enter came from the edit, so
            // the focus stays there.
            QCOMPARE(o.currentRow, 1);
            QCOMPARE(o.focus, f->Word_Search);
        }
    }

    // With several rows found the user picks one: a click on its row, Enter
    // in the grid, and that row's value comes back; OK on an empty result
    // gives null.
    void pickAfterSearch()
    {
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            Type("picanha");
            Press(Qt::Key_F3);
            QCOMPARE(f->Query->RecNo(), 1);
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, CellCentre(f->DBGrid1, 1, 1));
            QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
            Press(Qt::Key_Return);
        }));
        QCOMPARE(f->Open(kCortes, 1, 2, 3, pgWordSearch, "Código"), QVariant(2.0));

        dialogs.Then(Active([&](QWidget *) {
            f->Word_Search->clear();
            Type("nada disso");
            Press(Qt::Key_Return);
            QCOMPARE(f->DBGrid1->model()->rowCount(), 0);
            QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
            QTest::keyClick(f, Qt::Key_O, Qt::AltModifier);
        }));
        QVERIFY(f->Open(kCortes, 2, 2, 3, pgWordSearch, "Código").isNull());
        QCOMPARE(f->ModalResult(), int(mrOk));
    }

    // Every way out other than OK gives null.
    void cancelGivesNull_data()
    {
        QTest::addColumn<int>("way");
        QTest::newRow("Esc") << 0;
        QTest::newRow("Alt+C") << 1;
        QTest::newRow("botão fechar da janela") << 2;
    }
    void cancelGivesNull()
    {
        QFETCH(int, way);
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *w) {
            if (way == 0)
                Press(Qt::Key_Escape);
            else if (way == 1)
                QTest::keyClick(w, Qt::Key_C, Qt::AltModifier);
            else
                w->close();
        }));
        QVERIFY(f->Open(kCortes, 1, 2, 3, pgWordSearch, QString()).isNull());
        QVERIFY(!f->Query->Active());
    }

    // A ROWID column (any case) is hidden and not searchable, but counts in
    // ResultField and DefaultField; pointing DefaultField at it selects no
    // column, and a search then only tells the user.
    void rowidColumn()
    {
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        const QString sql = "select rowId, CODIGO \"Código\", DESCRICAO \"Descrição\" from CORTE";
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QCOMPARE(f->ComboBox1->count(), 2);
            QCOMPARE(f->ComboBox1->itemText(0), QString("Código"));
            QCOMPARE(f->ComboBox1->currentText(), QString("Descrição"));
            QVERIFY(!f->DBGrid1->ColumnVisible(0));
            QVERIFY(f->DBGrid1->ColumnVisible(1));
            Type("açém");
            Press(Qt::Key_Return);
        }));
        QCOMPARE(f->Open(sql, 2, 3, 3, pgWordSearch, QString()), QVariant(3.0));

        dialogs.Then(Active([&](QWidget *) {
            Type("açém");
            Press(Qt::Key_Return);
        }));
        const QVariant rowid = f->Open(sql, 1, 3, 3, pgWordSearch, QString());
        QCOMPARE(rowid.typeId(), QMetaType::QString);
        QCOMPARE(fixture.Scalar("select DESCRICAO from CORTE where rowid = ?", {rowid}).toString(),
                 QString("AÇÉM EM CUBOS"));

        QStringList linesAfter;
        dialogs.Then(Active([&](QWidget *) {
            QCOMPARE(f->ComboBox1->currentIndex(), -1);
            Type("açém");
            Press(Qt::Key_Return); // the message box below is shown here
            linesAfter = f->Query->SQL().Lines();
            QVERIFY(QTest::qWaitForWindowActive(f));
            QCOMPARE(QApplication::focusWidget(), f->Word_Search);
            Press(Qt::Key_Escape);
        }));
        dialogs.Press("OK");
        QVERIFY(f->Open(sql, 2, 1, 3, pgWordSearch, QString()).isNull());
        QCOMPARE(dialogs.Seen().last().text, QString("Selecione a coluna da pesquisa."));
        QCOMPARE(linesAfter.size(), 5); // no search line was written
    }

    // A lookup over 100,000 orders opens with only the rows the grid shows
    // read, and a search matching them all stops at the second row.
    void largeResultIsReadLazily()
    {
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        int openedWith = -1, afterSearch = -1, firstCode = 0;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            openedWith = f->Query->FetchedCount();
            firstCode = f->Query->Fields(0).AsInteger();
            Type("ordem em lote");
            Press(Qt::Key_Return);
            afterSearch = f->Query->FetchedCount();
            QCOMPARE(f->Query->RecNo(), 1);
            Press(Qt::Key_Escape);
        }));
        QVERIFY(f->Open(LookupFixture::OrdersOfCompany(1), 1, 2, 3, pgWordSearch, QString()).isNull());
        QCOMPARE(firstCode, 1001); // newest first, as the caller orders
        QVERIFY2(openedWith < 1000, qPrintable(QString::number(openedWith)));
        QVERIFY2(afterSearch < 1000, qPrintable(QString::number(afterSearch)));
    }

    // The word typed in one call is shown again, selected, at the next, and
    // applied only when the user searches again.
    void wordKeptBetweenCalls()
    {
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            Type("pican");
            Press(Qt::Key_Escape);
        }));
        f->Open(kCortes, 1, 2, 3, pgWordSearch, QString());
        dialogs.Then(Active([&](QWidget *) {
            QCOMPARE(f->Word_Search->text(), QString("pican"));
            QCOMPARE(f->Word_Search->selectedText(), QString("pican"));
            QVERIFY(f->B_Localiza->isEnabled());
            QCOMPARE(ColumnTexts(*f->Query, 0).size(), 10);
            Press(Qt::Key_Return);
            QCOMPARE(ColumnTexts(*f->Query, 0), Codes({1, 2}));
            Press(Qt::Key_Escape);
        }));
        f->Open(kCortes, 1, 2, 3, pgWordSearch, QString());
    }

    // Title clicks and searches in any order: one WHERE marker, at most one
    // search line, one ORDER BY marker, at most one order line (always
    // ascending, for the last column clicked).
    void titleClicks_data()
    {
        QTest::addColumn<QStringList>("steps"); // "title N" or "search WORD"
        QTest::addColumn<QStringList>("tail");  // the lines after the caller's statement
        QTest::addColumn<QStringList>("codes");
        const QString W = "/* Clausula WHERE */", O = "/* Clausula ORDER BY */";
        const QString S = "WHERE Upper(\"Descrição\") LIKE :PALAVRA_PESQUISA";
        QTest::newRow("um clique")
            << QStringList{"title 1"} << QStringList{")", W, O, "ORDER BY \"Descrição\""}
            << Codes({3, 7, 6, 5, 8, 4, 1, 2, 10, 9});
        QTest::newRow("mesmo título duas vezes")
            << QStringList{"title 1", "title 1"} << QStringList{")", W, O, "ORDER BY \"Descrição\""}
            << Codes({3, 7, 6, 5, 8, 4, 1, 2, 10, 9});
        QTest::newRow("dois títulos")
            << QStringList{"title 1", "title 2"} << QStringList{")", W, O, "ORDER BY \"Preço\""}
            << Codes({9, 5, 10, 4, 7, 6, 3, 2, 8, 1});
        QTest::newRow("pesquisa e depois título")
            << QStringList{"search carne", "title 2"} << QStringList{")", W, S, O, "ORDER BY \"Preço\""}
            << Codes({7, 6});
        QTest::newRow("título e depois pesquisa")
            << QStringList{"title 2", "search carne"} << QStringList{")", W, S, O, "ORDER BY \"Preço\""}
            << Codes({7, 6});
    }
    void titleClicks()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, tail);
        QFETCH(QStringList, codes);
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        QStringList lines, rows;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            for (const QString &step : steps) {
                const QString arg = step.section(' ', 1);
                if (step.startsWith("title")) {
                    ClickTitle(f->DBGrid1, arg.toInt());
                } else {
                    QTest::mouseClick(f->Word_Search, Qt::LeftButton);
                    f->Word_Search->clear();
                    Type(arg);
                    Press(Qt::Key_F3);
                }
            }
            lines = f->Query->SQL().Lines();
            rows = ColumnTexts(*f->Query, 0);
            QTest::keyClick(f, Qt::Key_C, Qt::AltModifier);
        }));
        f->Open(kCortes, 1, 2, 3, pgWordSearch, QString());
        QCOMPARE(QStringList(lines.mid(2)), tail);
        QCOMPARE(rows, codes);
    }

    // An order column given by the caller, blanks around it dropped.
    void orderFieldTrimmed()
    {
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        QStringList lines, rows;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            lines = f->Query->SQL().Lines();
            rows = ColumnTexts(*f->Query, 0);
            Press(Qt::Key_Escape);
        }));
        f->Open(kCortes, 1, 2, 3, pgWordSearch, "  Preço \t");
        QCOMPARE(lines.last(), QString("ORDER BY \"Preço\""));
        QCOMPARE(rows, Codes({9, 5, 10, 4, 7, 6, 3, 2, 8, 1}));
    }

    // Pick only: no search panel, F3 does nothing, the grid has the focus,
    // a double click accepts the row under the mouse.
    void pickOnly()
    {
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        f->Word_Search->setText("pican");
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QVERIFY(!f->Panel1->isVisible());
            QVERIFY(!f->B_Localiza->isVisible());
            QCOMPARE(f->Tag, 0);
            QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
            const QStringList before = f->Query->SQL().Lines();
            Press(Qt::Key_F3);
            QCOMPARE(f->Query->SQL().Lines(), before);
            QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, CellCentre(f->DBGrid1, 3, 1));
        }));
        QCOMPARE(f->Open(kCortes, 2, 2, 3, pgSingle, "Código"), QVariant("PEITO D'ANGOLA"));
        // The next word-search call shows the panel again.
        dialogs.Then(Active([&](QWidget *) {
            QVERIFY(f->Panel1->isVisible());
            QCOMPARE(f->Tag, 1);
            Press(Qt::Key_Escape);
        }));
        f->Open(kCortes, 1, 2, 3, pgWordSearch, QString());
    }

    // The initial operator counts in each variant's own list; outside the
    // list nothing is selected.
    void defaultOperator()
    {
        QStringList seen;
        ModalDriver dialogs;
        for (int i = 0; i < 3; ++i)
            dialogs.Then(Active([&](QWidget *w) {
                seen << static_cast<TLookupForm *>(w)->ComboBox2->currentText();
                Press(Qt::Key_Escape);
            }));
        F_PesquisaGlobal5->Open(kCortes, 1, 2, 3, pgWordSearch, QString());
        F_PesquisaGlobal2->Open(kCortes, 1, 2, 3, pgWordSearch);
        F_PesquisaGlobal2->Open(kCortes, 1, 2, 10, pgWordSearch);
        QCOMPARE(seen, (QStringList{"Contendo", "Finalizado", ""}));
    }

    // A search the database refuses: the error goes to the exception
    // handling, the cursor comes back, the grid is empty and the dialog
    // stays open; OK then gives null.
    void searchRefused()
    {
        ErrorLog errors;
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            f->ComboBox1->setCurrentIndex(0);
            f->ComboBox2->setCurrentIndex(f->ComboBox2->findText("="));
            QTest::mouseClick(f->RadioIdentico, Qt::LeftButton);
            QTest::mouseClick(f->Word_Search, Qt::LeftButton);
            Type("abc");
            Press(Qt::Key_Return);
            QVERIFY(!f->Query->Active());
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(f->isVisible());
            // The failed search ended the action: the focus is still in the edit.
            QCOMPARE(QApplication::focusWidget(), f->Word_Search);
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton);
            Press(Qt::Key_Return); // in the grid: OK
        }));
        QVERIFY(f->Open(kCortes, 1, 2, 3, pgWordSearch, QString()).isNull());
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY2(errors.Messages().at(0).startsWith("ORA-01722"), qPrintable(errors.Messages().at(0)));
    }

    // Errors that reach the caller: a statement the database refuses (the
    // window is never shown), a result column outside the result set.
    void errorsReachTheCaller()
    {
        TF_PesquisaGlobal5 *f = F_PesquisaGlobal5;
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, f->Open("select NADA from CORTE", 1, 1, 3, pgWordSearch, QString()));
        QVERIFY(!f->isVisible());
        QVERIFY(!f->Query->Active());

        ModalDriver dialogs;
        dialogs.Then(Active([](QWidget *w) { QTest::keyClick(w, Qt::Key_O, Qt::AltModifier); }));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, f->Open(kCortes, 4, 2, 3, pgWordSearch, QString()));
        QVERIFY(!f->Query->Active());
    }

    // The word is converted as the server converts the column, accents
    // included.
    void caseConversionAgreesWithTheServer_data()
    {
        QTest::addColumn<QString>("word");
        QTest::newRow("acentos") << "açúcar, pão, órgão, ÉCLAIR";
        QTest::newRow("trema e til") << "linguiça ü ñ Ü Ñ";
        QTest::newRow("sem letras") << "123 - 4,5 %_'";
        QTest::newRow("outras letras") << "ÿ ǆ ß ﬁ Ω";
    }
    void caseConversionAgreesWithTheServer()
    {
        QFETCH(QString, word);
        QCOMPARE(UpperText(word), fixture.Scalar("select upper(?) from dual", {word}).toString());
        QCOMPARE(LowerText(word), fixture.Scalar("select lower(?) from dual", {word}).toString());
    }

    // The older twin: a search never accepts by itself; ROWID is shown and
    // searchable; Enter anywhere in the search panel searches and moves to
    // the grid; F3 searches from the grid; on show the word is not selected.
    void variant2()
    {
        TF_PesquisaGlobal2 *f = F_PesquisaGlobal2;
        f->Word_Search->setText("suína");
        const QString sql = "select CODIGO \"Código\", DESCRICAO \"Descrição\", rowid from CORTE";
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QCOMPARE(QApplication::focusWidget(), f->Word_Search);
            QCOMPARE(f->Word_Search->selectedText(), QString());
            QCOMPARE(f->ComboBox1->count(), 3);
            QCOMPARE(f->ComboBox1->itemText(2), QString("ROWID"));
            QVERIFY(f->DBGrid1->ColumnVisible(2));
            QVERIFY(f->B_Pesquisa->isEnabled());
            QCOMPARE(f->ComboBox2->currentText(), QString("Contendo"));
            // Enter in the operator combo (inside the panel) searches.
            f->ComboBox2->setFocus();
            Press(Qt::Key_Return);
            QVERIFY(f->isVisible());
            QCOMPARE(f->ModalResult(), int(mrNone));
            QCOMPARE(ColumnTexts(*f->Query, 0), Codes({2}));
            QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
            // F3 from the grid searches again with a new word.
            f->Word_Search->setText("picanha");
            f->DBGrid1->setFocus();
            Press(Qt::Key_F3);
            QCOMPARE(ColumnTexts(*f->Query, 0), Codes({1, 2}));
            f->Query->SetRecNo(2);
            Press(Qt::Key_Enter, Qt::KeypadModifier);
        }));
        QCOMPARE(f->Open(sql, 2, 2, 1, pgWordSearch), QVariant("PICANHA SUÍNA"));
    }
};

QTEST_MAIN(tst_lookup_pesquisa5)
#include "tst_lookup_pesquisa5.moc"
