// The multi-select dialog's grid on its own, over an in-memory database:
// lazy reading of a large result, the current row kept in step with the
// query, marks dropped when the query closes, read errors reaching the
// application's exception handling, custom cell colours on screen.
#include "LookupDriving.h"
#include "lookup/TMarkGrid.h"
#include "platform/db/TQuery.h"
#include "support/MemoryDatabase.h"

#include <QSignalSpy>

namespace {

// n rows: SEL (1 on row 2, else 0) and N from 1 to n.
QString Counting(int n)
{
    return QStringLiteral("with recursive c(n) as (select 1 union all select n + 1 from c where n < %1) "
                          "select case when n = 2 then 1 else 0 end as SEL, n as N from c")
        .arg(n);
}

void AddColumns(TMarkGrid &grid)
{
    TMarkGridColumn check;
    check.Name = "SEL";
    check.Field = 0;
    check.CheckBox = true;
    grid.AddColumn(check);
    TMarkGridColumn n;
    n.Name = "N";
    n.Caption = "Número";
    n.Field = 1;
    grid.AddColumn(n);
}

} // namespace

class tst_lookup_markgrid : public QObject
{
    Q_OBJECT

private slots:
    // A grid over 100,000 rows reads only what it shows, then one more batch
    // when scrolled to the end; the query and the grid move each other.
    void readsOnlyWhatItShowsAndFollowsTheQuery()
    {
        MemoryDatabase db;
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(Counting(100000));
        q.Open();
        TMarkGrid grid("grid");
        AddColumns(grid);
        grid.SetQuery(&q);
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCoreApplication::processEvents();
        const int shown = grid.RowCount();
        QVERIFY2(shown >= 5 && shown <= 2 * grid.Model()->BatchSize(), qPrintable(QString::number(shown)));
        QCOMPARE(q.FetchedCount(), shown);

        grid.scrollToBottom();
        QCoreApplication::processEvents();
        QVERIFY(grid.RowCount() > shown);
        QVERIFY(q.FetchedCount() <= shown + 3 * grid.Model()->BatchSize());
        QCOMPARE(grid.Model()->data(grid.Model()->index(shown, 1)).toString(), QString::number(shown + 1));

        QSignalSpy changed(grid.Model(), &TMarkGridModel::currentRowChanged);
        q.SetRecNo(4); // the query moves the grid
        QCOMPARE(grid.FocusedRow(), 3);
        grid.SetFocusedRow(7); // the grid moves the query
        QCOMPARE(q.RecNo(), 8);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).toInt(), 7);
    }

    // Marks changed in the grid are dropped when the query closes and are
    // the query's again when it opens.
    void marksLastUntilTheQueryCloses()
    {
        MemoryDatabase db;
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(Counting(5));
        q.Open();
        q.FetchAll();
        TMarkGrid grid("grid");
        AddColumns(grid);
        grid.SetQuery(&q);
        grid.Model()->SetMark(0, 1);
        grid.Model()->SetMark(1, 0);
        QCOMPARE(grid.Model()->Marked(0), true);
        QCOMPARE(grid.Model()->Marked(1), false);

        QSignalSpy changed(grid.Model(), &TMarkGridModel::currentRowChanged);
        q.Close();
        QCOMPARE(grid.RowCount(), 0);
        QCOMPARE(grid.Model()->Marked(0), false);
        QCOMPARE(grid.Model()->currentRow(), -1);
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toInt(), -1);

        q.Open();
        q.FetchAll();
        QCOMPARE(grid.RowCount(), 5);
        QCOMPARE(grid.Model()->Marked(0), false);
        QCOMPARE(grid.Model()->Marked(1), true);
    }

    // A database error while the grid reads rows goes to the application's
    // exception handling; the rows read before it stay.
    void aReadErrorReachesTheApplication()
    {
        MemoryDatabase db;
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText("select SEL, case when N = 30 then abs(-9223372036854775808) else N end as N from ("
                        + Counting(100) + ")");
        q.Open();
        TMarkGrid grid("grid");
        AddColumns(grid);
        grid.SetQuery(&q);
        ErrorLog errors;
        grid.Model()->fetchMore(QModelIndex());
        QCOMPARE(errors.Messages(), QStringList{"integer overflow"});
        QCOMPARE(grid.RowCount(), 29);
        QVERIFY(!grid.Model()->canFetchMore());
    }

    // The colours OnCustomDrawCell chooses are the ones painted, on a
    // selected row as on any other.
    void customColoursArePainted()
    {
        MemoryDatabase db;
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(Counting(3));
        q.Open();
        TMarkGrid grid("grid");
        AddColumns(grid);
        grid.SetQuery(&q);
        grid.OnCustomDrawCell = [](TMarkDrawCellArgs &args) {
            if (args.Row == 1)
                args.Background = QColor(200, 0, 0);
        };
        grid.resize(300, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        for (int row : {1, 2}) {
            grid.SetFocusedRow(row);
            QCoreApplication::processEvents();
            const QImage image = grid.viewport()->grab().toImage();
            const QRect cell = grid.visualRect(grid.Model()->index(1, 1));
            QCOMPARE(image.pixelColor(cell.left() + 2, cell.center().y()), QColor(200, 0, 0));
        }
    }
};

QTEST_MAIN(tst_lookup_markgrid)
#include "tst_lookup_markgrid.moc"
