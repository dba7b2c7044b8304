/*
 * Checks TQueryModel, the Qt item model over a TQuery. One shared TDatabase adopts the host
 * connection's driver in initTestCase, and each test opens its own query on "Data_Base" and wraps
 * it in a model. The model starts with the rows the query has already read and grows in batches
 * through canFetchMore and fetchMore, so a view pulls only what it paints. Labels, formats and
 * visibility set on the query's fields appear as headers, cell text and columns, and the current
 * row follows navigation in both directions.
 */
#include "DbFixture.h"

#include "platform/core/Formats.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/db/TQueryModel.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

// The grid model over a query: lazy reading as a view scrolls, titles and
// hidden fields, the current row kept in step with the query.
class TstDbModel : public QObject
{
    Q_OBJECT

    QSqlDatabase host;
    std::unique_ptr<TDatabase> db;

private slots:
    void initTestCase()
    {
        // Resets the shared format settings so the display texts compared below do not depend on
        // settings left by an earlier test.
        DefaultFormatSettings() = FormatSettings();
        host = OpenHostConnection("host");
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->SetHandle(host.driver());
    }

    void cleanupTestCase() { db.reset(); }

    void aViewReadsOnlyWhatItShows()
    {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(CountingStatement(1000000));
        q.Open();
        TQueryModel model(&q);
        model.SetBatchSize(100);
        // Right after Open the query has read one row, so before any fetch the model reports only
        // that one.
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.columnCount(), 1);

        QTableView view;
        view.resize(300, 200);
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCoreApplication::processEvents();
        // Painting makes the view ask for more rows. A ceiling of 300 with a batch of 100 shows
        // that it stopped after a few batches instead of reading the million rows.
        QVERIFY2(model.rowCount() >= 5 && model.rowCount() <= 300,
                 qPrintable(QString::number(model.rowCount())));
        QCOMPARE(q.FetchedCount(), model.rowCount());

        // Scrolling to the bottom reads one more batch, not the rest.
        const int before = model.rowCount();
        view.scrollToBottom();
        QCoreApplication::processEvents();
        QVERIFY(model.rowCount() > before);
        // The slack of three batches allows the scroll to trigger several fetches, which is still
        // far fewer than the rows left.
        QVERIFY(q.FetchedCount() <= before + 3 * model.BatchSize());
        // Model row before holds before + 1 because the counting statement starts at 1.
        QCOMPARE(model.data(model.index(before, 0)).toString(), QString::number(before + 1));
        QVERIFY(model.canFetchMore());
    }

    void rowsReadByTheQueryReachTheModel()
    {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(CountingStatement(1000));
        q.Open();
        TQueryModel model(&q);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        // Moving the query to record 40 reads 40 rows through the query itself. The model learns
        // of them through rowsInserted, and its current row is the zero-based 39.
        q.SetRecNo(40);
        QCOMPARE(model.rowCount(), 40);
        QCOMPARE(model.currentRow(), 39);
        // RecordCount must read every row, so the model grows to all 1000 and has nothing left to
        // fetch. The two or more insert signals show that it grew in steps.
        QCOMPARE(q.RecordCount(), 1000);
        QCOMPARE(model.rowCount(), 1000);
        QVERIFY(!model.canFetchMore());
        QVERIFY(inserted.count() >= 2);
    }

    void titlesFormatsAndHiddenFields()
    {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText("select id, name, weight from item order by id");
        q.Open();
        TQueryModel model(&q);
        QCOMPARE(model.columnCount(), 3);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("name"));

        QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
        // The label and format are set on the field, not on the model, and still reach the header
        // (with headerDataChanged) and the cell text.
        q.FieldByName("name").SetDisplayLabel("Produto");
        q.FieldByName("weight").SetDisplayFormat("#,0.000");
        QVERIFY(headers.count() >= 1);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Produto"));
        QCOMPARE(model.data(model.index(0, 2)).toString(), QString("12,500"));
        // EditRole gives the raw value, and DisplayRole gives the formatted text.
        QCOMPARE(model.data(model.index(0, 2), Qt::EditRole), QVariant(12.5));
        QCOMPARE(model.data(model.index(2, 2)).toString(), QString()); // null

        // Hiding a field removes its column and shifts the others: name becomes column 0 and
        // weight column 1. The hidden id maps to -1, and field names match regardless of case.
        q.FieldByName("id").SetVisible(false);
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.FieldOfColumn(0)->FieldName(), QString("name"));
        QCOMPARE(model.ColumnOfField("ID"), -1);
        QCOMPARE(model.ColumnOfField("WEIGHT"), 1);

        q.Close();
        // Closing empties the model of both rows and columns.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        q.Open(); // the settings come back with the fields
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QString("Produto"));
    }

    void currentRowInStepBothWays()
    {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText(CountingStatement(50));
        q.Open();
        TQueryModel model(&q);
        QSignalSpy changed(&model, &TQueryModel::currentRowChanged);
        QCOMPARE(model.currentRow(), 0);

        // One batch is fetched first, so that row 20 exists in the model before the grid moves to
        // it.
        model.fetchMore(QModelIndex());
        model.setCurrentRow(20); // the grid moves the query
        // Model rows are zero-based and RecNo is one-based, so row 20 is record 21, whose counting
        // value is 21.
        QCOMPARE(q.RecNo(), 21);
        QCOMPARE(q.Fields(0).AsInteger(), 21);
        QCOMPARE(changed.count(), 1);

        q.Next(); // the query moves the grid
        QCOMPARE(model.currentRow(), 21);
        QCOMPARE(changed.count(), 2);
        QCOMPARE(changed.last().at(0).toInt(), 21);

        q.Close();
        // A closed query leaves no current row, reported as -1.
        QCOMPARE(model.currentRow(), -1);
    }

    void aReadErrorNeverLeavesTheModel()
    {
        TQuery q;
        q.SetDatabaseName("Data_Base");
        // Row 30 fails while it is being read, because abs of the smallest 64-bit integer
        // overflows. The error therefore arrives in the middle of a fetch.
        q.SQL().SetText("select case when n = 30 then abs(-9223372036854775808) else n end as v from ("
                        + CountingStatement(100) + ")");
        q.Open();
        TQueryModel model(&q);
        model.SetBatchSize(100);
        QStringList errors;
        // A fetch error is handed to OnFetchError instead of propagating out of fetchMore.
        model.OnFetchError = [&](const std::exception &e) { errors << QString::fromUtf8(e.what()); };
        model.fetchMore(QModelIndex());
        QCOMPARE(errors, QStringList{"integer overflow"});
        // The 29 rows before the failing one stay, and no further fetch is offered.
        QCOMPARE(model.rowCount(), 29); // the rows read before the error
        QVERIFY(!model.canFetchMore());
    }
};

// With QApplication included, QTEST_MAIN creates a widget application, which the QTableView test
// needs.
QTEST_MAIN(TstDbModel)
#include "tst_db_model.moc"
