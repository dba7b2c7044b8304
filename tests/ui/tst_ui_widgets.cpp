// The data-aware controls (TDBGrid, TDBLookupComboBox, TcxGrid), the date
// edit and the localizer of the controls' built-in texts.
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TDBGrid.h"
#include "platform/ui/TDBLookupComboBox.h"
#include "platform/ui/TEdit.h"
#include "platform/ui/TForm.h"
#include "platform/ui/TcxDateEdit.h"
#include "platform/ui/TcxGrid.h"
#include "platform/ui/TcxGridColumn.h"
#include "platform/ui/TcxGridSite.h"
#include "platform/ui/TcxLocalizer.h"
#include "platform/ui/TcxResources.h"
#include "support/MemoryDatabase.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Three companies, queried in code order.
struct Companies
{
    Companies()
    {
        db.Exec("create table empresa (codigo_empresa real, razao_social text, cidade text)");
        db.Exec("insert into empresa values (1, 'Frigorífico Um', 'Goiânia')");
        db.Exec("insert into empresa values (2, 'Frigorífico Dois', 'Anápolis')");
        db.Exec("insert into empresa values (5, 'Frigorífico Cinco', 'Rio Verde')");
        query.SetDatabaseName("Data_Base");
        query.SQL().Add("select codigo_empresa CODIGO_EMPRESA, razao_social RAZAO_SOCIAL, "
                        "cidade CIDADE from empresa order by 1");
    }
    MemoryDatabase db;
    TQuery query;
};

// A shown window holding one control and an edit to move the focus to.
template <class Control>
struct Window
{
    explicit Window(Control *c) : control(c)
    {
        auto *layout = new QVBoxLayout(&form);
        c->setParent(&form);
        layout->addWidget(c);
        other = new TEdit("edtOutro", &form);
        layout->addWidget(other);
        form.resize(500, 300);
        form.Show();
        QVERIFY(QTest::qWaitForWindowActive(&form));
    }
    TForm form;
    Control *control;
    TEdit *other;
};

} // namespace

class tst_ui_widgets : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { DefaultFormatSettings() = FormatSettings(); }
    void cleanup() { TcxResources::Reset(); }

    // The selected column moves right and wraps to the first, skipping hidden
    // columns, without changing the row.
    void gridNextColumn_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("hidden");   // -1: none
        QTest::addColumn<int>("expected");
        QTest::newRow("first to second") << 0 << -1 << 1;
        QTest::newRow("last wraps") << 2 << -1 << 0;
        QTest::newRow("hidden skipped") << 0 << 1 << 2;
        QTest::newRow("wraps past hidden first") << 2 << 0 << 1;
    }
    void gridNextColumn()
    {
        QFETCH(int, start);
        QFETCH(int, hidden);
        QFETCH(int, expected);
        Companies c;
        Window<TDBGrid> w(new TDBGrid("DBGrid1"));
        w.control->SetQuery(&c.query);
        c.query.Open();
        if (hidden >= 0)
            w.control->SetColumnVisible(hidden, false);
        c.query.SetRecNo(2);
        w.control->SetSelectedIndex(start);
        w.control->SelectNextColumn();
        QCOMPARE(w.control->SelectedIndex(), expected);
        QCOMPARE(c.query.RecNo(), 2);
        QCOMPARE(w.control->currentIndex().row(), 1);
    }

    // A click on a title hands its column (field name, grid) to OnTitleClick;
    // clicking a row moves the query; moving the query moves the grid.
    void gridEvents()
    {
        Companies c;
        Window<TDBGrid> w(new TDBGrid("DBGrid1"));
        TDBGrid *grid = w.control;
        grid->SetQuery(&c.query);
        c.query.Open();
        QStringList titles;
        grid->OnTitleClick = [&](const TColumn &column) {
            QCOMPARE(column.Grid, grid);
            titles << column.FieldName();
        };
        int doubleClicks = 0;
        grid->OnDblClick = [&](QObject *) { ++doubleClicks; };

        QHeaderView *header = grid->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(1) + 5, 5));
        QCOMPARE(titles, QStringList({"RAZAO_SOCIAL"}));

        const QRect third = grid->visualRect(grid->model()->index(2, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(c.query.RecNo(), 3);
        QCOMPARE(c.query.FieldByName("CODIGO_EMPRESA").AsInteger(), 5);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, third.center());
        QCOMPARE(doubleClicks, 1);

        c.query.First();
        QCOMPARE(grid->currentIndex().row(), 0);
    }

    // The lookup combo shows the list field of the key's row and positions
    // the query on it; a key that is not in the list shows nothing and leaves
    // the query alone; choosing an item positions the query.
    void lookupCombo()
    {
        Companies c;
        Window<TDBLookupComboBox> w(new TDBLookupComboBox("cmbEmpresa"));
        TDBLookupComboBox *combo = w.control;
        combo->SetListSource(&c.query);
        combo->SetKeyField("CODIGO_EMPRESA");
        combo->SetListField("RAZAO_SOCIAL");
        c.query.Open();
        QCOMPARE(combo->count(), 3);

        combo->SetKeyValue(5);
        QCOMPARE(combo->Text(), QStringLiteral("Frigorífico Cinco"));
        QCOMPARE(c.query.FieldByName("CODIGO_EMPRESA").AsInteger(), 5);

        c.query.First();
        combo->SetKeyValue(9);
        QCOMPARE(combo->Text(), QString());
        QCOMPARE(c.query.RecNo(), 1);

        int changes = 0;
        combo->OnChange = [&](QObject *) { ++changes; };
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(changes, 1);
        QCOMPARE(combo->KeyValue().toInt(), 1);
        QCOMPARE(c.query.FieldByName("RAZAO_SOCIAL").AsString(), QStringLiteral("Frigorífico Um"));

        // Reopening reads the list again and shows the same key.
        c.query.Close();
        c.query.Open();
        QCOMPARE(combo->Text(), QStringLiteral("Frigorífico Um"));
    }

    // The pack grid: columns bound by field name, a footer count in its
    // display format, check-box marks kept in the grid (never in the query)
    // and dropped when the query opens again.
    void packGrid()
    {
        Companies c;
        Window<TcxGrid> w(new TcxGrid("cxGrid1"));
        TcxGrid *grid = w.control;
        TcxGridColumn *mark = grid->AddColumn("grdSel", QString(), "SEL");
        mark->SetCheckBox("1", "0");
        TcxGridColumn *name = grid->AddColumn("colNome", "Razão Social", "RAZAO_SOCIAL", 200);
        name->SetHeaderAlignment(Qt::AlignCenter);
        TcxGridColumn *code = grid->AddColumn("colCodigo", "Empresa", "CODIGO_EMPRESA", 80);
        grid->AddFooterCount(code, "Total:,0");
        grid->SetFooterVisible(true);
        grid->SetQuery(&c.query);
        c.query.SQL().Clear();
        c.query.SQL().Add("select 0 SEL, codigo_empresa CODIGO_EMPRESA, razao_social RAZAO_SOCIAL "
                          "from empresa order by 2");
        c.query.Open();

        QCOMPARE(grid->RowCount(), 3);
        QCOMPARE(grid->Value(2, name).toString(), QStringLiteral("Frigorífico Cinco"));
        QCOMPARE(grid->FooterText(code), QStringLiteral("Total:3"));
        QCOMPARE(grid->Site()->model()->headerData(1, Qt::Horizontal, Qt::TextAlignmentRole)
                     .value<Qt::Alignment>(), Qt::AlignCenter);

        // Space on the check box of row 2 marks it, in the grid only.
        QTableView *site = grid->Site();
        site->setFocus();
        site->setCurrentIndex(site->model()->index(1, 0));
        QTest::keyClick(site, Qt::Key_Space);
        QCOMPARE(grid->Value(1, mark).toString(), QStringLiteral("1"));
        QCOMPARE(c.query.Value(1, 0).toInt(), 0);
        QCOMPARE(c.query.RecNo(), 2);

        c.query.Close();
        c.query.Open();
        QCOMPARE(grid->Value(1, mark).toInt(), 0);

        c.query.Close();
        QCOMPARE(grid->FooterText(code), QStringLiteral("Total:0"));
    }

    // What the date edit reads from typed text: dates with separators, bare
    // digits of the short date format (dd mm yyyy or dd mm yy), day and month
    // alone as that day of this year, blank text as no date; anything else is
    // refused.
    void dateEditReadsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QDate>("date");
        QTest::newRow("separators") << "05/03/2024" << true << QDate(2024, 3, 5);
        QTest::newRow("short year") << "14/3/24" << true << QDate(2024, 3, 14);
        QTest::newRow("eight digits") << "14032024" << true << QDate(2024, 3, 14);
        QTest::newRow("six digits") << "140324" << true << QDate(2024, 3, 14);
        QTest::newRow("six digits, last century") << " 311299 " << true << QDate(1999, 12, 31);
        QTest::newRow("blank") << "   " << true << QDate();
        QTest::newRow("no such day") << "31/02/2024" << false << QDate();
        QTest::newRow("no such day, digits") << "31022024" << false << QDate();
        QTest::newRow("seven digits") << "1403202" << false << QDate();
        QTest::newRow("letters") << "amanhã" << false << QDate();
        const int year = QDate::currentDate().year();
        QTest::newRow("day and month") << "14/3" << true << QDate(year, 3, 14);
        QTest::newRow("day and month, two digits") << "14/03" << true << QDate(year, 3, 14);
        QTest::newRow("day and month, digits") << "1403" << true << QDate(year, 3, 14);
        QTest::newRow("no such month") << "14/13" << false << QDate();
    }
    void dateEditReadsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QDate, date);
        QDate read(1900, 1, 1);
        QCOMPARE(TcxDateEdit::ReadTyped(typed, read), accepted);
        if (accepted)
            QCOMPARE(read, date);
    }

    // Leaving the edit makes typed text the date (OnExit sees it); a date
    // that does not exist is refused with a message, the focus stays in the
    // edit with the text selected, no OnExit runs and the date is unchanged.
    void dateEditLeaving_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<QString>("message"); // empty: none
        QTest::newRow("digits") << "14032024" << QDate(2024, 3, 14) << "";
        QTest::newRow("blank") << "   " << QDate() << "";
        QTest::newRow("no such day") << "31/02/2024" << QDate(2024, 1, 10) << "Data inválida: 31/02/2024";
    }
    void dateEditLeaving()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, expected);
        QFETCH(QString, message);
        Window<TcxDateEdit> w(new TcxDateEdit("edtDataProducao"));
        TcxDateEdit *edit = w.control;
        edit->SetDate(QDate(2024, 1, 10));
        int exits = 0, enters = 0;
        edit->OnExit = [&](QObject *) { ++exits; };
        edit->setFocus();
        edit->OnEnter = [&](QObject *) { ++enters; };
        edit->selectAll();
        QTest::keyClicks(edit, typed);
        ModalDriver dialogs;
        if (!message.isEmpty())
            dialogs.Press("OK");
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(dialogs.WaitAllDone());
        QCOMPARE(edit->Date(), expected);
        if (message.isEmpty()) {
            QCOMPARE(dialogs.Seen().size(), 0);
            QCOMPARE(exits, 1);
            QCOMPARE(QApplication::focusWidget(), w.other);
            QCOMPARE(edit->Text(), expected.isValid() ? DateToStr(expected) : QString());
            return;
        }
        QCOMPARE(dialogs.Seen().size(), 1);
        QCOMPARE(dialogs.Seen().at(0).text, message);
        QCOMPARE(exits, 0);
        QCOMPARE(enters, 0);
        QTRY_COMPARE(QApplication::focusWidget(), edit);
        QCOMPARE(edit->Text(), typed);
        QCOMPARE(edit->selectedText(), typed);

        // Corrected, it is left as usual.
        QTest::keyClicks(edit, "29022024");
        QTest::keyClick(edit, Qt::Key_Tab);
        QCOMPARE(edit->Date(), QDate(2024, 2, 29));
        QCOMPARE(exits, 1);
        QCOMPARE(QApplication::focusWidget(), w.other);
    }

    // The drop-down calendar picks a date and clears it; opening it is no
    // exit from the edit.
    void dateEditDropDown()
    {
        Window<TcxDateEdit> w(new TcxDateEdit("edtDataProducao"));
        TcxDateEdit *edit = w.control;
        int exits = 0;
        edit->OnExit = [&](QObject *) { ++exits; };
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(edit->DroppedDown());
        edit->Calendar()->setSelectedDate(QDate(2024, 6, 1));
        QTest::keyClick(edit->Calendar()->focusWidget() ? edit->Calendar()->focusWidget() : edit->Calendar(),
                        Qt::Key_Return);
        QVERIFY(!edit->DroppedDown());
        QCOMPARE(edit->Date(), QDate(2024, 6, 1));

        edit->DropDown();
        auto *clear = edit->Calendar()->parentWidget()->findChild<QPushButton *>("Clear");
        QTest::mouseClick(clear, Qt::LeftButton);
        QCOMPARE(edit->Date(), QDate());
        QCOMPARE(edit->Text(), QString());
        QCOMPARE(exits, 0);
    }

    // The translation file: sections in order, comments and blank lines
    // skipped; the language index is clamped to the languages present; while
    // active the texts replace the built-in ones, texts left out keep theirs.
    void localizer_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("today");
        QTest::addColumn<QString>("clear");
        const QString two = QStringLiteral(
            "\xEF\xBB\xBF; controls\n[English]\nDateToday=Today!\n\n[Português]\n# datas\n"
            "DateToday = Hoje \nDateClear=Limpar\n");
        QTest::newRow("second language") << two << 1 << "Hoje" << "Limpar";
        QTest::newRow("first language, text left out") << two << 0 << "Today!" << "Clear";
        QTest::newRow("one language, index clamped")
            << QStringLiteral("[Português]\r\nDateToday=Hoje\r\n") << 1 << "Hoje" << "Clear";
    }
    void localizer()
    {
        QFETCH(QString, file);
        QFETCH(int, index);
        QFETCH(QString, today);
        QFETCH(QString, clear);
        QTemporaryDir dir;
        const QString path = dir.filePath("traducaodevexpress.ini");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.toUtf8());
        out.close();

        TcxDateEdit edit("edtData");
        auto *todayButton = edit.Calendar()->parentWidget()->findChild<QPushButton *>("Today");
        auto *clearButton = edit.Calendar()->parentWidget()->findChild<QPushButton *>("Clear");
        {
            TcxLocalizer localizer;
            localizer.LoadFromFile(path);
            localizer.SetLanguageIndex(index);
            localizer.SetActive(true);
            QCOMPARE(todayButton->text(), today);
            QCOMPARE(clearButton->text(), clear);
        }
        QCOMPARE(todayButton->text(), QStringLiteral("Today"));
    }

    void localizerUnreadableFileThrows()
    {
        TcxLocalizer localizer;
        QVERIFY_THROWS_EXCEPTION(Exception, localizer.LoadFromFile("/nonexistent/traducao.ini"));
        QTemporaryDir dir;
        QVERIFY_THROWS_EXCEPTION(Exception, localizer.LoadFromFile(dir.path()));
        QCOMPARE(localizer.LanguageCount(), 0);
    }
};

QTEST_MAIN(tst_ui_widgets)
#include "tst_ui_widgets.moc"
