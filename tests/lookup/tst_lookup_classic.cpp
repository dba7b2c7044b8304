// The classic lookup TF_PesquisaGlobal over the embedded server, driven with
// keys and the mouse: the bound search pattern, ordering by clicked titles
// with its ascending/descending toggle, a rewritten statement the database
// refuses, Results and GetResults.
#include "LookupDriving.h"
#include "LookupFixture.h"
#include "lookup/ClassicStatement.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "platform/core/Formats.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TPopupMenu.h"
#include "platform/ui/TSpeedButton.h"
#include "support/ModalDriver.h"

#include <QRadioButton>

class tst_lookup_classic : public QObject
{
    Q_OBJECT

    LookupFixture fixture;
    TF_PesquisaGlobal *f = nullptr;

    void SetStatement(const QString &text, bool wordSearch)
    {
        f->Query->SQL().SetText(text);
        f->WordSearch = wordSearch;
        f->ResultField = 1;
    }

private slots:
    void initTestCase()
    {
        DefaultFormatSettings() = FormatSettings();
        QVERIFY(fixture.Create(0));
        F_PesquisaGlobal = TForm::Create<TF_PesquisaGlobal>(nullptr);
        Application()->InsertComponent(F_PesquisaGlobal);
        f = F_PesquisaGlobal;
    }

    void cleanupTestCase() { f->Free(); }

    // A search typed in lower case with "Iniciado por" finds the upper-case
    // rows; title clicks order ascending, then descending, keeping the
    // WHERE part and the bound pattern; Enter in the grid accepts and every
    // column of the row is kept.
    void searchOrderAndAccept()
    {
        SetStatement("select CODIGO, DESCRICAO from CORTE\r\n"
                     "where upper(DESCRICAO) like :WordSearch\r\n"
                     "order by CODIGO",
                     true);
        f->Word_Search->setText("left from before");
        QStringList all, found, ascending, descending, byCode;
        QString orderedText;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QCOMPARE(QApplication::focusWidget(), f->Word_Search);
            QCOMPARE(f->Word_Search->text(), QString());
            all = ColumnTexts(*f->Query, 0);
            QTest::mouseClick(f->RadioButton2, Qt::LeftButton);
            QTest::mouseClick(f->Word_Search, Qt::LeftButton);
            Type("pican");
            Press(Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), f->DBGrid1);
            found = ColumnTexts(*f->Query, 0);
            ClickTitle(f->DBGrid1, 1);
            ascending = ColumnTexts(*f->Query, 1);
            ClickTitle(f->DBGrid1, 1);
            descending = ColumnTexts(*f->Query, 1);
            orderedText = f->Query->SQL().Text();
            ClickTitle(f->DBGrid1, 0);
            byCode = ColumnTexts(*f->Query, 0);
            f->Query->SetRecNo(2);
            Press(Qt::Key_Return);
        }));
        QCOMPARE(f->Open(), QVariant(2.0));
        QCOMPARE(all, (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "10"}));
        QCOMPARE(found, (QStringList{"1", "2"}));
        QCOMPARE(ascending, (QStringList{"PICANHA BOVINA", "PICANHA SUÍNA"}));
        QCOMPARE(descending, (QStringList{"PICANHA SUÍNA", "PICANHA BOVINA"}));
        QCOMPARE(byCode, (QStringList{"1", "2"}));
        // The split keeps the blank before "where" in the part before it.
        QCOMPARE(orderedText, "select CODIGO, DESCRICAO from CORTE\r\n  where upper(DESCRICAO) like :WordSearch"
                              " order by \"DESCRICAO\"" + kOrderDesc + "\r\n");
        QCOMPARE(f->Results, (QVariantList{2.0, "PICANHA SUÍNA"}));
        QCOMPARE(f->GetResults(1), QVariant(2.0));
        QCOMPARE(f->GetResults(2), QVariant("PICANHA SUÍNA"));
        QVERIFY(f->GetResults(3).isNull());
        QVERIFY(!f->Query->Active());

        // The next call: the word is emptied, the mode kept; cancelled, the
        // accepted row of the last call stays in Results.
        dialogs.Then(Active([&](QWidget *) {
            QCOMPARE(f->Word_Search->text(), QString());
            QVERIFY(f->RadioButton2->isChecked());
            QCOMPARE(ColumnTexts(*f->Query, 0).size(), 9);
            Press(Qt::Key_Return); // in the edit: search, then the grid
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton);
            Press(Qt::Key_Escape);
        }));
        QVERIFY(f->Open().isNull());
        QCOMPARE(f->Results, (QVariantList{2.0, "PICANHA SUÍNA"}));
    }

    // Percent signs and underscores keep their pattern meaning; a quote is
    // only part of the word.
    void patternCharacters_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("sublinhado") << "carne_m" << QStringList{"6", "7"};
        QTest::newRow("por cento") << "desconto%" << QStringList{"5"};
        QTest::newRow("aspa") << "d'ang" << QStringList{"4"};
        QTest::newRow("aspas não viram comando") << "' or 1=1 --" << QStringList();
    }
    void patternCharacters()
    {
        QFETCH(QString, word);
        QFETCH(QStringList, codes);
        SetStatement("select CODIGO, DESCRICAO from CORTE where upper(DESCRICAO) like :WordSearch order by 1", true);
        f->RadioButton1->setChecked(true);
        QStringList found;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            Type(word);
            QTest::mouseClick(f->B_Pesquisa, Qt::LeftButton);
            found = ColumnTexts(*f->Query, 0);
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton);
            Press(Qt::Key_Escape);
        }));
        f->Open();
        QCOMPARE(found, codes);
    }

    // A rewritten statement the database refuses ("where" found inside a
    // column name, as the split is by text): the message, then the rows as
    // they were, from the statement as it was.
    void refusedOrderRestoresTheStatement()
    {
        SetStatement("select CODIGO, DESCRICAO NOWHERE_X from CORTE order by CODIGO", false);
        QStringList before, after, rowsBefore, rowsAfter;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            before = f->Query->SQL().Lines();
            rowsBefore = ColumnTexts(*f->Query, 0);
            ClickTitle(f->DBGrid1, 1); // the message box shows here
            after = f->Query->SQL().Lines();
            rowsAfter = ColumnTexts(*f->Query, 0);
            QVERIFY(!QApplication::overrideCursor());
            QVERIFY(QTest::qWaitForWindowActive(f));
            Press(Qt::Key_Escape);
        }));
        dialogs.Press("OK");
        f->Open();
        QCOMPARE(dialogs.Seen().last().text, QString("Erro no filtro!"));
        QCOMPARE(after, before);
        QCOMPARE(rowsAfter, rowsBefore);
        QCOMPARE(rowsAfter.size(), 10);
    }

    // Pick only: no search panel, F3 does nothing, a double click accepts.
    void pickOnly()
    {
        SetStatement("select CODIGO, DESCRICAO from CORTE order by CODIGO", false);
        f->ResultField = 2;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QVERIFY(!f->Panel1->isVisible());
            QVERIFY(!f->Pesquisar1->isEnabled());
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton);
            Press(Qt::Key_F3);
            QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, CellCentre(f->DBGrid1, 2, 0));
        }));
        QCOMPARE(f->Open(), QVariant("AÇÉM EM CUBOS"));
        QCOMPARE(f->Results.size(), 2);
    }

    // Word search on a statement without the parameter: the error goes to
    // the exception handling and the window opens with nothing listed.
    void wordSearchWithoutTheParameter()
    {
        ErrorLog errors;
        SetStatement("select CODIGO, DESCRICAO from CORTE", true);
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QVERIFY(!f->Query->Active());
            QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton);
            Press(Qt::Key_Escape);
        }));
        QVERIFY(f->Open().isNull());
        QCOMPARE(errors.Messages(), QStringList{"Parâmetro 'WordSearch' não encontrado"});
    }
};

QTEST_MAIN(tst_lookup_classic)
#include "tst_lookup_classic.moc"
