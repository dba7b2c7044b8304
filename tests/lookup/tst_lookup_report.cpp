// The multi-select lookup TF_PesquisaGlobal5Report over the embedded server,
// driven with keys and the mouse: marks, the returned lists, the active
// filter, the first search on show, the columns of each call and the
// parameter record's reset.
#include "LookupDriving.h"
#include "LookupFixture.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "lookup/TMarkGrid.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TSpeedButton.h"
#include "support/ModalDriver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QHeaderView>
#include <QStyleOptionViewItem>

namespace {

// Defaults of the parameter record, as a caller finds it after any call.
bool IsReset(const TParametrosPesquisa &p)
{
    return p.Sql.isEmpty() && p.ResultField == QVariant(1) && p.DefaultField == QVariant(2)
           && p.DefaultOperator == QVariant(3) && p.nomeCampoAtivo.isEmpty() && p.Style == pgWordSearch
           && !p.utilizaMultiplasSelecao && !p.EscondeCheckAtivoInativo;
}

// A click on the check box of a row's mark.
void ClickMark(TMarkGrid *grid, int row)
{
    const QModelIndex index = grid->model()->index(row, 0);
    QStyleOptionViewItem option;
    option.initFrom(grid->viewport());
    option.rect = grid->visualRect(index);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = grid->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, grid);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, box.center());
}

QList<bool> Marks(TMarkGrid *grid)
{
    QList<bool> marks;
    for (int row = 0; row < grid->RowCount(); ++row)
        marks << grid->Model()->Marked(row);
    return marks;
}

} // namespace

class tst_lookup_report : public QObject
{
    Q_OBJECT

    LookupFixture fixture;
    TF_PesquisaGlobal5Report *f = nullptr;

private slots:
    void initTestCase()
    {
        DefaultFormatSettings() = FormatSettings();
        QVERIFY(fixture.Create(0));
        F_PesquisaGlobal5Report = TForm::Create<TF_PesquisaGlobal5Report>(nullptr);
        Application()->InsertComponent(F_PesquisaGlobal5Report);
        f = F_PesquisaGlobal5Report;
        QVERIFY(IsReset(f->parametrosPesquisa));
    }

    void cleanupTestCase() { f->Free(); }

    void init()
    {
        f->Word_Search->clear();
        f->RadioMaiuscula->setChecked(true);
    }

    // Multi-selection: the user marks a row with the mouse and unmarks one
    // with Space; Enter accepts and the keys of the marked rows come back in
    // the result's order. Nothing is written to the database.
    void multiSelectionReturnsMarkedKeys()
    {
        f->parametrosPesquisa.Sql = "select SEL, CODIGO, NOME from MARCA where CODIGO <= 3";
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        QStringList searchColumns;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QVERIFY(f->pnlMultiplasSelecao->isVisible());
            QVERIFY(!f->pnlAtivo->isVisible());
            for (int i = 0; i < f->ComboBox1->count(); ++i)
                searchColumns << f->ComboBox1->itemText(i);
            QCOMPARE(f->ComboBox1->currentText(), QString("NOME"));
            QCOMPARE(Marks(f->cxGrid1), (QList<bool>{false, true, true}));
            ClickMark(f->cxGrid1, 0);
            QTest::mouseClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, CellCentre(f->cxGrid1, 2, 2));
            Press(Qt::Key_Space);
            QCOMPARE(Marks(f->cxGrid1), (QList<bool>{true, true, false}));
            Press(Qt::Key_Return);
        }));
        const std::optional<QStringList> keys = f->Open();
        QVERIFY(keys);
        QCOMPARE(*keys, (QStringList{"1", "2"}));
        QCOMPARE(searchColumns, (QStringList{"CODIGO", "NOME"}));
        QVERIFY(IsReset(f->parametrosPesquisa));
        QCOMPARE(fixture.Scalar("select sum(SEL) from MARCA").toInt(), 2);
    }

    // The search on show never accepts, even with one row; a later search
    // with one row does. In multi-selection a one-row result gives every
    // column of that row, marked or not.
    void oneRowResults()
    {
        f->parametrosPesquisa.Sql = "select SEL, CODIGO, NOME from MARCA where CODIGO in (4, 5)";
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        f->Word_Search->setText("maminha");
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QCOMPARE(f->cxGrid1->RowCount(), 1);
            QCOMPARE(f->ModalResult(), int(mrNone));
            QTest::qWait(50); // nothing closes it meanwhile
            QVERIFY(f->isVisible());
            QTest::keyClick(f, Qt::Key_O, Qt::AltModifier);
        }));
        QCOMPARE(f->Open(), std::optional<QStringList>(QStringList{"0", "4", "MAMINHA"}));

        f->parametrosPesquisa.Sql = "select CODIGO, NOME, 12.5 PESO from MARCA";
        dialogs.Then(Active([&](QWidget *) {
            QCOMPARE(f->cxGrid1->RowCount(), 1); // the word of the last call was applied
            f->Word_Search->clear();
            Type("picanha s");
            Press(Qt::Key_Return);
        }));
        QCOMPARE(f->Open(), std::optional<QStringList>(QStringList{"5", "PICANHA SUÍNA", "12,5"}));
    }

    // Single selection: every column of the current row; with no row, an
    // empty text per column; cancelled, no list.
    void singleSelection()
    {
        f->parametrosPesquisa.Sql = "select CODIGO, NOME from MARCA where CODIGO <= 3";
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QVERIFY(!f->pnlMultiplasSelecao->isVisible());
            QVERIFY(!f->cxGrid1->isColumnHidden(1));
            QVERIFY(f->cxGrid1->isColumnHidden(0));
            QTest::mouseClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, CellCentre(f->cxGrid1, 0, 1));
            Press(Qt::Key_Down);
            Press(Qt::Key_Return);
        }));
        QCOMPARE(f->Open(), std::optional<QStringList>(QStringList{"2", "PICANHA"}));

        f->parametrosPesquisa.Sql = "select CODIGO, NOME from MARCA";
        dialogs.Then(Active([&](QWidget *) {
            Type("nenhum");
            Press(Qt::Key_Return);
            QCOMPARE(f->cxGrid1->RowCount(), 0);
            Press(Qt::Key_Return); // the grid has the focus now: OK
        }));
        QCOMPARE(f->Open(), std::optional<QStringList>(QStringList{"", ""}));

        f->parametrosPesquisa.Sql = "select CODIGO, NOME from MARCA";
        dialogs.Then(Active([&](QWidget *) { Press(Qt::Key_Escape); }));
        QCOMPARE(f->Open(), std::nullopt);
        QVERIFY(IsReset(f->parametrosPesquisa));
    }

    // A statement that mentions ATIVO turns the situation filter on: active
    // rows at first; both boxes, all rows; inactive only, drawn in red;
    // neither, a message and the list as it was.
    void activeFilter()
    {
        f->parametrosPesquisa.Sql = "select CODIGO, NOME, ATIVO from MARCA";
        QStringList shown, both, inactive, afterMessage;
        QString situationLine;
        QColor inactiveText, selectedText, selectedBack, activeText;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QVERIFY(f->pnlAtivo->isVisible());
            QVERIFY(f->chkAtivos->isChecked());
            QCOMPARE(f->ComboBox1->count(), 2); // the flag is no search column
            QVERIFY(f->cxGrid1->isColumnHidden(3));
            shown = ColumnTexts(*f->Query, 0);
            activeText = f->cxGrid1->DrawArgs(0, 1, false).TextColor;
            QTest::mouseClick(f->chkInativos, Qt::LeftButton);
            both = ColumnTexts(*f->Query, 0);
            QTest::mouseClick(f->chkAtivos, Qt::LeftButton);
            inactive = ColumnTexts(*f->Query, 0);
            situationLine = f->Query->SQL().Lines().last();
            inactiveText = f->cxGrid1->DrawArgs(0, 1, false).TextColor;
            const TMarkDrawCellArgs selected = f->cxGrid1->DrawArgs(0, 1, true);
            selectedText = selected.TextColor;
            selectedBack = selected.Background;
            QTest::mouseClick(f->chkInativos, Qt::LeftButton); // the message box shows here
            afterMessage = ColumnTexts(*f->Query, 0);
            QVERIFY(QTest::qWaitForWindowActive(f));
            Press(Qt::Key_Escape);
        }));
        dialogs.Press("OK");
        QCOMPARE(f->Open(), std::nullopt);
        QCOMPARE(shown, (QStringList{"1", "2", "5"}));
        QCOMPARE(both, (QStringList{"1", "2", "3", "4", "5"}));
        QCOMPARE(inactive, (QStringList{"3", "4"}));
        QCOMPARE(situationLine, QString(" AND \"ATIVO\" = 0 "));
        QCOMPARE(activeText, QColor(Qt::black));
        QCOMPARE(inactiveText, QColor(Qt::red));
        QCOMPARE(selectedText, QColor(Qt::white));
        QCOMPARE(selectedBack, QColor(10, 36, 106));
        QCOMPARE(dialogs.Seen().last().text, QString("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
        QCOMPARE(afterMessage, inactive);
        QVERIFY(IsReset(f->parametrosPesquisa));
    }

    // Hidden situation boxes: only active rows. The boxes come back at the
    // next call that does not hide them, reset to "Ativos".
    void hiddenSituationBoxes()
    {
        f->parametrosPesquisa.Sql = "select CODIGO, NOME, FL from (select CODIGO, NOME, ATIVO FL from MARCA)";
        f->parametrosPesquisa.nomeCampoAtivo = "FL";
        f->parametrosPesquisa.EscondeCheckAtivoInativo = true;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QVERIFY(f->pnlAtivo->isVisible());
            QVERIFY(!f->chkAtivos->isVisible());
            QCOMPARE(ColumnTexts(*f->Query, 0), (QStringList{"1", "2", "5"}));
            f->chkInativos->setChecked(true); // left so by someone: reset on show
            Press(Qt::Key_Escape);
        }));
        f->Open();
        f->parametrosPesquisa.Sql = "select CODIGO, NOME, ATIVO from MARCA";
        dialogs.Then(Active([&](QWidget *) {
            QVERIFY(f->chkAtivos->isVisible());
            QVERIFY(f->chkAtivos->isChecked());
            QVERIFY(!f->chkInativos->isChecked());
            Press(Qt::Key_Escape);
        }));
        f->Open();
    }

    // Select all, none and invert keep the current row; a search starts the
    // marks again from the statement's values.
    void markingButtons()
    {
        f->parametrosPesquisa.Sql =
            "select decode(CODIGO, 2, 0, 1) SEL, CODIGO, NOME from MARCA where CODIGO <= 3";
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        QList<QList<bool>> seen;
        QList<int> rows;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            seen << Marks(f->cxGrid1);
            QTest::mouseClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, CellCentre(f->cxGrid1, 1, 2));
            for (TSpeedButton *b : {f->b_InverterSelecao, f->b_SelecionarTodos, f->b_DesmarcarTodos}) {
                QTest::mouseClick(b, Qt::LeftButton);
                seen << Marks(f->cxGrid1);
                rows << f->Query->RecNo();
            }
            QTest::mouseClick(f->Word_Search, Qt::LeftButton);
            Press(Qt::Key_Return);
            seen << Marks(f->cxGrid1);
            Press(Qt::Key_Escape);
        }));
        QCOMPARE(f->Open(), std::nullopt);
        QCOMPARE(seen, (QList<QList<bool>>{{true, false, true},
                                           {false, true, false},
                                           {true, true, true},
                                           {false, false, false},
                                           {true, false, true}}));
        QCOMPARE(rows, (QList<int>{2, 2, 2}));
    }

    // A double click marks the row under the mouse and accepts.
    void doubleClickMarksAndAccepts()
    {
        f->parametrosPesquisa.Sql = "select 0 SEL, CODIGO, NOME from MARCA";
        f->parametrosPesquisa.utilizaMultiplasSelecao = true;
        f->parametrosPesquisa.ResultField = 2;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            QTest::mouseDClick(f->cxGrid1->viewport(), Qt::LeftButton, {}, CellCentre(f->cxGrid1, 3, 2));
        }));
        QCOMPARE(f->Open(), std::optional<QStringList>(QStringList{"MAMINHA"}));
    }

    // Each call shows its own columns: wide, narrow, wide again, then a
    // multiple selection and a single one. Every column can be resized and
    // the last one takes the rest of the width; the check column is as
    // narrow as its box; after a multiple selection the single one's first
    // column starts at the grid's left edge (no band left by the marks).
    void columnsOfEachCall()
    {
        const QString wide = "select 1 C1, 2 C2, 3 C3, 4 C4, 5 C5, 6 C6, 7 C7, 8 C8, 9 C9 from dual";
        const QString narrow = "select CODIGO, NOME from MARCA";
        const QString marks = "select 0 SEL, CODIGO, NOME from MARCA";
        struct Seen
        {
            int visible = 0;
            bool resizable = true;
            bool filled = false;
            int firstLeft = -1;
            int checkWidth = -1;
        };
        QList<Seen> seen;
        ModalDriver dialogs;
        const QList<std::pair<QString, bool>> calls = {{wide, false}, {narrow, false}, {wide, false},
                                                        {marks, true}, {narrow, false}};
        for (const auto &[sql, multi] : calls) {
            f->parametrosPesquisa.Sql = sql;
            f->parametrosPesquisa.utilizaMultiplasSelecao = multi;
            dialogs.Then(Active([&](QWidget *) {
                TMarkGrid *grid = f->cxGrid1;
                Seen s;
                int used = 0, first = -1;
                for (int c = 0; c < grid->ColumnCount(); ++c) {
                    if (grid->isColumnHidden(c))
                        continue;
                    ++s.visible;
                    used += grid->columnWidth(c);
                    if (first < 0)
                        first = c;
                    s.resizable = s.resizable
                                  && grid->horizontalHeader()->sectionResizeMode(c) == QHeaderView::Interactive;
                }
                s.filled = used >= grid->viewport()->width() - 2;
                s.firstLeft = grid->columnViewportPosition(first);
                if (!grid->isColumnHidden(0))
                    s.checkWidth = grid->columnWidth(0);
                seen << s;
                Press(Qt::Key_Escape);
            }));
            f->Open();
        }
        QCOMPARE(seen.size(), 5);
        const QList<int> visible = {9, 2, 9, 3, 2};
        for (int i = 0; i < seen.size(); ++i) {
            QCOMPARE(seen[i].visible, visible[i]);
            QVERIFY(seen[i].resizable);
            QVERIFY(seen[i].filled);
            QCOMPARE(seen[i].firstLeft, 0);
        }
        QVERIFY2(seen[3].checkWidth > 0 && seen[3].checkWidth <= 40, qPrintable(QString::number(seen[3].checkWidth)));
    }

    // Errors before the window shows reach the caller, with the parameters
    // reset: a statement the database refuses, a result wider than the grid.
    void errorsReachTheCaller_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("multi");
        QTest::newRow("recusada") << "select NADA from MARCA" << false;
        QTest::newRow("larga demais")
            << "select 1 C1, 2 C2, 3 C3, 4 C4, 5 C5, 6 C6, 7 C7, 8 C8, 9 C9, 10 C10, 11 C11 from dual" << false;
        QTest::newRow("larga demais com SEL")
            << "select 0 SEL, 1 C1, 2 C2, 3 C3, 4 C4, 5 C5, 6 C6, 7 C7, 8 C8, 9 C9, 10 C10, 11 C11 from dual"
            << true;
    }
    void errorsReachTheCaller()
    {
        QFETCH(QString, sql);
        QFETCH(bool, multi);
        f->parametrosPesquisa.Sql = sql;
        f->parametrosPesquisa.utilizaMultiplasSelecao = multi;
        QVERIFY_THROWS_EXCEPTION(Exception, f->Open());
        QVERIFY(!f->isVisible());
        QVERIFY(!f->Query->Active());
        QVERIFY(IsReset(f->parametrosPesquisa));
    }

    // An error in the search on show goes to the exception handling and the
    // window opens all the same (here the statement mentions ATIVO without
    // a column of that name).
    void searchOnShowFails()
    {
        ErrorLog errors;
        f->parametrosPesquisa.Sql = "select CODIGO, NOME from MARCA where ATIVO = 1";
        bool opened = false;
        ModalDriver dialogs;
        dialogs.Then(Active([&](QWidget *) {
            opened = true;
            QCOMPARE(f->cxGrid1->RowCount(), 0);
            Press(Qt::Key_Escape);
        }));
        QCOMPARE(f->Open(), std::nullopt);
        QVERIFY(opened);
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY2(errors.Messages().at(0).startsWith("ORA-00904"), qPrintable(errors.Messages().at(0)));
    }
};

QTEST_MAIN(tst_lookup_report)
#include "tst_lookup_report.moc"
