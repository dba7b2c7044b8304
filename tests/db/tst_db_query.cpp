/*
 * Tests TDatabase and TQuery on an in-memory host connection and on connections the database opens
 * by itself, plus the TRowValues store. initTestCase opens the host and registers FAKEDB and
 * FAKEDB_SILENT, drivers whose log-in fails: the first with a server error, the second with no
 * text. The tests cover adopting and forgetting a handle, Params locked while adopted, self log-in
 * with OnAfterConnect, and server error texts passed through or filled in when Qt gives none. They
 * also cover parameter parsing, type round trips, field settings kept by name, streaming and
 * forward-only navigation, copying a statement and any teardown order of queries and databases.
 */
#include "DbFixture.h"

#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/db/TRowValues.h"

#include <QSignalSpy>
#include <QSqlDriverCreator>
#include <QTemporaryDir>
#include <QTest>

// TDatabase and TQuery against an in-memory SQLite connection that plays the
// host's: adopting and forgetting it, connecting by itself, parameters,
// fields, streaming and errors.
class TstDbQuery : public QObject
{
    Q_OBJECT

    QSqlDatabase host;

    // Counts the item rows directly through Qt, bypassing TDatabase, and returns -1 when the
    // statement fails. It shows that the host connection is still usable.
    static int HostCount(QSqlDatabase db)
    {
        QSqlQuery q(db);
        if (!q.exec("select count(*) from item") || !q.next())
            return -1;
        return q.value(0).toInt();
    }

private slots:
    void initTestCase()
    {
        DefaultFormatSettings() = FormatSettings();
        host = OpenHostConnection("host");
        // QSqlDriverCreator lets Qt build these drivers by name when a connection asks for them.
        QSqlDatabase::registerSqlDriver("FAKEDB", new QSqlDriverCreator<FakeDriver>);
        QSqlDatabase::registerSqlDriver("FAKEDB_SILENT", new QSqlDriverCreator<SilentFakeDriver>);
    }

    void adoptedHandleIsSharedAndForgottenWithoutClosing()
    {
        int afterConnect = 0;
        {
            TDatabase db;
            db.SetDatabaseName("Data_Base");
            db.OnAfterConnect = [&](TDatabase &) { ++afterConnect; };
            // Adoption connects at once, without running OnAfterConnect.
            db.SetHandle(host.driver());
            QVERIFY(db.Connected());
            QCOMPARE(db.Handle(), host.driver());

            TQuery q;
            // The database is found by name regardless of case.
            q.SetDatabaseName("DATA_BASE"); // found case-insensitively
            q.SQL().Add("select name from item where id = 2");
            q.Open();
            QCOMPARE(q.Database(), &db);
            QCOMPARE(q.FieldByName("NAME").AsString(), QString("Picanha"));
            // The open query is registered with db, which lets db close it when the handle goes.
            QCOMPARE(db.DataSetCount(), 1);

            db.SetHandle(nullptr); // forgets: closes the data sets, not the host
            QVERIFY(!db.Connected());
            QVERIFY(!q.Active());
            QCOMPARE(db.DataSetCount(), 0);
            QVERIFY(host.isOpen());
            // The host still holds its 3 rows and can still be queried.
            QCOMPARE(HostCount(host), 3);

            // Setting the same handle twice in a row must be accepted.
            db.SetHandle(host.driver()); // and again, as a second attach does
            db.SetHandle(host.driver());
            q.Open();
            QVERIFY(q.Active());
        } // destroying an adopting database leaves the host's connection alone
        // No log-in took place, so the hook never ran.
        QCOMPARE(afterConnect, 0);
        QVERIFY(host.isOpen());
        QCOMPARE(HostCount(host), 3);
    }

    void foreignHandleIsRefused()
    {
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        db.SetHandle(host.driver());
        FakeDriver stranger;
        // A driver other than the adopted one is refused. The message names the handle, and
        // afterwards the database has no handle at all, not even the previous one.
        const QString message = ErrorMessage([&] { db.SetHandle(&stranger); });
        QVERIFY2(message.contains("handle"), qPrintable(message));
        QVERIFY(!db.Connected());
        QCOMPARE(db.Handle(), nullptr);
        QVERIFY(host.isOpen());

        // A driver whose connection is closed cannot be adopted either.
        QSqlDatabase closed = QSqlDatabase::addDatabase("QSQLITE", "closed");
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, db.SetHandle(closed.driver()));
        QVERIFY(!db.Connected());
    }

    void paramsLockedWhileAHandleIsSet_data()
    {
        // Each row tries a different way of changing Params.
        QTest::addColumn<int>("operation");
        QTest::newRow("add") << 0;
        QTest::newRow("set text") << 1;
        QTest::newRow("clear") << 2;
        QTest::newRow("delete") << 3;
        QTest::newRow("set value") << 4;
    }
    void paramsLockedWhileAHandleIsSet()
    {
        QFETCH(int, operation);
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        db.Params().SetText("SERVER NAME=x\r\nLANGUAGE=2");
        const QStringList before = db.Params().Lines();
        const auto change = [&] {
            switch (operation) {
            case 0: db.Params().Add("A=1"); break;
            case 1: db.Params().SetText("LANGUAGE=3"); break;
            case 2: db.Params().Clear(); break;
            case 3: db.Params().Delete(0); break;
            default: db.Params().SetValues("LANGUAGE", "1"); break;
            }
        };
        db.SetHandle(host.driver());
        // While a handle is set, every change throws and the lines stay as they were.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, change());
        QCOMPARE(db.Params().Lines(), before);
        db.SetHandle(nullptr);
        // Once the handle is forgotten, the same change goes through.
        change();
        QVERIFY(db.Params().Lines() != before);
    }

    void selfConnectRunsAfterConnectAndClosesOnTheServer()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath("own.db");
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        db.SetQtDriver("QSQLITE");
        // With a Qt driver and SERVER NAME set and no handle, the database opens its own SQLite
        // file.
        db.Params().SetText("SERVER NAME=" + file + "\r\nUSER NAME=orvex\r\nPASSWORD=segredo");
        QStringList seen;
        // The hook receives the database and can run queries on it. Here it creates and fills t,
        // so the first select already sees 7.
        db.OnAfterConnect = [&](TDatabase &d) {
            seen << d.Params().Values("user name");
            TQuery setup;
            setup.SetDatabaseName("Data_Base");
            setup.SQL().Add("create table if not exists t (a integer)");
            setup.ExecSQL();
            setup.SQL().SetText("insert into t values (7)");
            setup.ExecSQL();
        };

        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select a from t");
        // Open finds no connection, logs in and runs the hook before the select.
        q.Open(); // connects by itself
        QCOMPARE(seen, QStringList{"orvex"});
        QCOMPARE(q.Fields(0).AsInteger(), 7);
        QVERIFY(!db.IsAdopted());
        // The database's own connection is registered with Qt under a name, and Close must remove
        // it.
        const QString name = db.Connection().connectionName();
        QVERIFY(QSqlDatabase::connectionNames().contains(name));

        db.Close();
        QVERIFY(!q.Active());
        QVERIFY(!QSqlDatabase::connectionNames().contains(name));
        q.Open(); // opens and sets up again
        // A second log-in runs the hook a second time.
        QCOMPARE(seen.size(), 2);
    }

    void failingAfterConnectLeavesTheConnectionUp()
    {
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        db.SetQtDriver("QSQLITE");
        db.Params().SetText("SERVER NAME=:memory:");
        db.OnAfterConnect = [](TDatabase &) { throw EDatabaseError("ORA-01924: role not granted"); };
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select 1");
        // A throwing hook fails the Open with its own message but leaves the connection up, so the
        // next Open succeeds.
        QCOMPARE(ErrorMessage([&] { q.Open(); }), QString("ORA-01924: role not granted"));
        QVERIFY(db.Connected());
        q.Open();
        QVERIFY(q.Active());
    }

    void passwordNeverInAConnectError()
    {
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        db.SetQtDriver("FAKEDB");
        db.Params().SetText("SERVER NAME=orcl\r\nUSER NAME=orvex\r\nPASSWORD=Xy9#segredo");
        // The fake driver refuses the log-in. The error must carry the server's code but never the
        // password from Params.
        const QString message = ErrorMessage([&] { db.Open(); });
        QVERIFY2(message.startsWith("ORA-01017"), qPrintable(message));
        QVERIFY2(!message.contains("Xy9#segredo"), qPrintable(message));
        QVERIFY(!db.Connected());
        // The failed connection was not left behind.
        for (const QString &name : QSqlDatabase::connectionNames())
            QVERIFY(!name.startsWith("TDatabase:"));
    }

    void serverErrorTextUnchanged_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<bool>("open");
        QTest::addColumn<QString>("message");
        // The rows cover an error at prepare, at exec and while reading rows. The overflow hits
        // row 3 only once Last reads that far.
        QTest::newRow("prepare") << "select * from no_such_table" << true
                                 << "no such table: no_such_table";
        QTest::newRow("exec") << "insert into item (id) values ('a', 'b')" << false
                              << "2 values for 1 columns";
        QTest::newRow("while reading rows")
            << "select case when n = 3 then abs(-9223372036854775808) else n end from ("
               + CountingStatement(5) + ")"
            << true << "integer overflow";
    }
    void serverErrorTextUnchanged()
    {
        QFETCH(QString, sql);
        QFETCH(bool, open);
        QFETCH(QString, message);
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().SetText(sql);
        const QString got = ErrorMessage([&] {
            // Rows with open false run ExecSQL. The others Open and then call Last to force every
            // row to be read.
            if (!open)
                return q.ExecSQL();
            q.Open();
            q.Last();
        });
        QCOMPARE(got, message);
    }

    // Qt reports some failures without any text (a statement on a connection
    // the host has closed, a log-in refused without a reason): the error
    // still says what happened.
    void errorTextNeverEmpty_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("message");
        // Text expected when Qt reports a closed connection without any message.
        const QString closed = "A conexão do banco de dados 'Data_Base' está fechada";
        QTest::newRow("open after the host closed") << 0 << closed;
        QTest::newRow("exec after the host closed") << 1 << closed;
        QTest::newRow("reading rows after the host closed") << 2 << closed;
        QTest::newRow("log-in refused without a reason")
            << 3 << "O banco de dados informou um erro sem descrição";
    }
    void errorTextNeverEmpty()
    {
        QFETCH(int, operation);
        QFETCH(QString, message);
        QString got;
        {
            TDatabase db;
            db.SetDatabaseName("Data_Base");
            TQuery q;
            q.SetDatabaseName("Data_Base");
            // Operation 1 runs a delete, and the others run a counting select.
            q.SQL().SetText(operation == 1 ? "delete from item" : CountingStatement(1000));
            if (operation == 3) {
                // FAKEDB_SILENT refuses the log-in without any text.
                db.SetQtDriver("FAKEDB_SILENT");
                db.Params().SetText("SERVER NAME=orcl\r\nUSER NAME=orvex\r\nPASSWORD=x");
                got = ErrorMessage([&] { q.Open(); });
            } else {
                QSqlDatabase closing = OpenHostConnection("closing");
                db.SetHandle(closing.driver());
                // Operation 2 opens before the host closes, so its failure comes while reading
                // rows.
                if (operation == 2)
                    q.Open();
                closing.close();
                got = ErrorMessage([&] {
                    if (operation == 1)
                        q.ExecSQL();
                    else if (operation == 2)
                        q.Last();
                    else
                        q.Open();
                });
            }
        }
        // Removed only after db and q are gone, so nothing still uses the connection.
        QSqlDatabase::removeDatabase("closing");
        QCOMPARE(got, message);
    }

    void repeatedNamedParametersTakeOneValue()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().Add("select id, ':x' as lit from item -- :notaparam");
        q.SQL().Add("where (id = :Id or id = :ID + 10 or :id = 0) and name <> :1");
        q.SQL().Add("order by id");
        // ':x' and the commented name are not parameters, and the three spellings of id are one.
        // That leaves id and 1.
        QCOMPARE(q.Params().Count(), 2);
        q.ParamByName("iD").SetAsInteger(2);
        // An unbound parameter is named in the error.
        QCOMPARE(ErrorMessage([&] { q.Open(); }), QString("Nenhum valor para o parâmetro '1'"));
        q.ParamByName("1").SetAsString("x");
        // id = 2 or id = 12 or 2 = 0 leaves row 2, whose name is not 'x'.
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.Fields(0).AsInteger(), 2);
        QCOMPARE(q.FieldByName("lit").AsString(), QString(":x"));

        q.Close();
        q.ParamByName("ID").SetAsInteger(0); // matches every row with a name
        q.Open();
        QCOMPARE(q.RecordCount(), 2);
        // ParamByName throws for a name that does not exist.
        QCOMPARE(ErrorMessage([&] { q.ParamByName("nope"); }),
                 QString("Parâmetro 'nope' não encontrado"));
    }

    void changingTheStatementClosesAndKeepsValues()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().Add("select id from item where id >= :k");
        q.ParamByName("k").SetAsInteger(2);
        q.Open();
        QSignalSpy closed(&q, &TQuery::AfterClose);
        // Adding a line to SQL closes the open query, firing AfterClose once. k keeps its value,
        // and top becomes a new parameter.
        q.SQL().Add("and id < :top");
        QVERIFY(!q.Active());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(q.ParamByName("k").AsInteger(), 2);
        q.ParamByName("top").SetAsFloat(3);
        q.Open();
        // 2 <= id < 3 leaves one row.
        QCOMPARE(q.RecordCount(), 1);
    }

    void fieldTypesRoundTrip()
    {
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        db.SetHandle(host.driver());
        TQuery ins;
        ins.SetDatabaseName("Data_Base");
        ins.SQL().SetText("insert into item values (:i, :s, :f, :d, :b)");
        // A value near the int limit and a string with both quote kinds, bound as parameters so no
        // escaping is needed.
        ins.ParamByName("i").SetAsInteger(-2147483647);
        ins.ParamByName("s").SetAsString("Coxão mole ' \"");
        ins.ParamByName("f").SetAsFloat(1234567.125);
        ins.ParamByName("d").SetAsDateTime(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
        // The bytes include 0x00 and 0xff, and must come back neither cut short nor changed.
        ins.ParamByName("b").SetValue(QByteArray("\x00\xff\x10", 3));
        ins.ExecSQL();
        QCOMPARE(ins.RowsAffected(), 1);

        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText("select id, name, weight, made, photo from item where id = :i");
        // Bound as a float, the parameter still matches the integer id.
        q.ParamByName("i").SetAsFloat(-2147483647);
        q.Open();
        QCOMPARE(q.FieldByName("ID").DataType(), ftInteger);
        QCOMPARE(q.FieldByName("id").AsInteger(), -2147483647);
        QCOMPARE(q.FieldByName("name").DataType(), ftString);
        QCOMPARE(q.FieldByName("name").AsString(), QString("Coxão mole ' \""));
        QCOMPARE(q.FieldByName("weight").DataType(), ftFloat);
        QCOMPARE(q.FieldByName("weight").AsFloat(), 1234567.125);
        // AsString of a float uses a comma decimal separator and no grouping.
        QCOMPARE(q.FieldByName("weight").AsString(), QString("1234567,125"));
        QCOMPARE(q.FieldByName("made").AsDateTime(),
                 QDateTime(QDate(1999, 12, 31), QTime(23, 59, 58)));
        QCOMPARE(q.FieldByName("photo").DataType(), ftBlob);
        QCOMPARE(q.FieldByName("photo").AsBytes(), QByteArray("\x00\xff\x10", 3));
        // The row is deleted again, so HostCount and later tests still see 3 rows.
        ins.SQL().SetText("delete from item where id = :i");
        ins.ExecSQL();

        // Nulls of every type.
        q.Close();
        q.ParamByName("i").SetAsInteger(3);
        q.Open();
        // Row 3 is null in every column but id. A null reads as empty text, 0.0 and an invalid
        // date-time.
        for (int i = 1; i < q.FieldCount(); ++i) {
            QVERIFY(q.Fields(i).IsNull());
            QCOMPARE(q.Fields(i).AsString(), QString());
            QCOMPARE(q.Fields(i).AsFloat(), 0.0);
            QVERIFY(!q.Fields(i).AsDateTime().isValid());
        }
        // A null parameter matches nothing, and an empty result reads as nulls.
        q.Close();
        q.ParamByName("i").Clear();
        q.Open();
        QVERIFY(q.IsEmpty());
        QVERIFY(q.Eof() && q.Bof());
        // On an empty result RecNo is 0.
        QCOMPARE(q.RecNo(), 0);
        QVERIFY(q.FieldByName("name").IsNull());
    }

    void fieldLookupAndSettings()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().Add("select id as Codigo, weight as PESO from item order by id");
        q.Open();
        // FindField returns null for an unknown name, whereas FieldByName throws.
        QCOMPARE(q.FindField("codigo"), &q.Fields(0));
        QCOMPARE(q.FindField("nothing"), nullptr);
        QCOMPARE(ErrorMessage([&] { q.FieldByName("nothing"); }),
                 QString("Campo 'nothing' não encontrado"));
        TField &peso = q.FieldByName("peso");
        // DisplayName defaults to the alias as written in the select.
        QCOMPARE(peso.DisplayName(), QString("PESO"));
        peso.SetDisplayLabel("Peso (kg)");
        peso.SetDisplayFormat("#,0.000");
        // 12.5 is formatted with three decimals.
        QCOMPARE(peso.DisplayText(), QString("12,500"));
        // Settings are remembered by name across a reopen and a new statement.
        q.SQL().SetText("select weight as peso from item order by id desc");
        q.Open();
        QCOMPARE(q.Fields(0).DisplayName(), QString("Peso (kg)"));
        QCOMPARE(q.Fields(0).DisplayText(), QString());   // the null row comes first
    }

    void streamingReadsOnlyWhatIsNeeded()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().SetText(CountingStatement(1000000));
        q.Open();
        QCOMPARE(q.FetchedCount(), 1); // IsEmpty needs one row
        QVERIFY(!q.IsEmpty());
        QVERIFY(q.Bof() && !q.Eof());
        QCOMPARE(q.RecNo(), 1);

        // SetRecNo reads forward only as far as record 500.
        q.SetRecNo(500);
        QCOMPARE(q.RecNo(), 500);
        QCOMPARE(q.Fields(0).AsInteger(), 500);
        QCOMPARE(q.FetchedCount(), 500);
        // MoveBy returns how far it actually moved.
        QCOMPARE(q.MoveBy(-10), -10);
        QCOMPARE(q.Fields(0).AsInteger(), 490);
        q.First();
        QVERIFY(q.Bof());
        QCOMPARE(q.Fields(0).AsInteger(), 1);
        // Going back uses rows already read, so FetchedCount stays at 500.
        QCOMPARE(q.FetchedCount(), 500);
    }

    void navigationAtTheEnds()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().SetText(CountingStatement(3));
        q.Open();
        // AfterScroll fires twice for three rows: the Next that lands on Eof does not count.
        QSignalSpy scrolled(&q, &TQuery::AfterScroll);
        QList<int> seen;
        while (!q.Eof()) {
            seen << q.Fields(0).AsInteger();
            q.Next();
        }
        QCOMPARE(seen, (QList<int>{1, 2, 3}));
        QCOMPARE(q.RecNo(), 3); // Eof stays on the last row
        QCOMPARE(scrolled.count(), 2);
        q.Prior();
        QVERIFY(!q.Eof() && !q.Bof());
        QCOMPARE(q.RecNo(), 2);
        // From record 2 only one step back exists, so MoveBy(-5) returns -1 and sets Bof.
        QCOMPARE(q.MoveBy(-5), -1);
        QVERIFY(q.Bof());
        // From record 1 two steps forward reach the end, so it returns 2 and sets Eof.
        QCOMPARE(q.MoveBy(5), 2);
        QVERIFY(q.Eof());
        // An out-of-range SetRecNo stops on the last record, 3.
        q.SetRecNo(99);
        QCOMPARE(q.RecNo(), 3);
        q.First();
        q.Last();
        QVERIFY(q.Eof());
        QCOMPARE(q.RecNo(), 3);
        QCOMPARE(q.RecordCount(), 3);
    }

    // Forward-only: one row held whatever was read; moving forward works as
    // in the cached mode, going back or reading ahead without moving is
    // refused.
    // The values a query has read are kept in blocks: every value stays where
    // it was put across the blocks' edges, a cleared store takes new values,
    // and a copy out and back in gives the same values.
    void rowValuesAcrossBlocks_data()
    {
        QTest::addColumn<int>("count");
        for (int n : {0, 1, 2047, 2048, 2049, 6145})
            QTest::addRow("%d values", n) << n;
    }
    void rowValuesAcrossBlocks()
    {
        QFETCH(int, count);
        // Every third value is a string and the rest are integers, so each value must keep its
        // type.
        auto value = [](int i) { return i % 3 ? QVariant(i) : QVariant(QString::number(i)); };
        TRowValues rows;
        for (int i = 0; i < count; ++i)
            rows.Append(value(i));
        QCOMPARE(rows.Size(), std::size_t(count));
        for (int i = 0; i < count; ++i)
            QCOMPARE(rows[std::size_t(i)], value(i));
        const std::vector<QVariant> copy = rows.ToVector();
        QCOMPARE(copy.size(), std::size_t(count));
        rows.Clear();
        QCOMPARE(rows.Size(), std::size_t(0));
        // A cleared store takes new values again from index 0.
        rows.Append(QVariant(-1));
        QCOMPARE(rows[0], QVariant(-1));
        // Assign replaces the -1 with the copied values.
        rows.Assign(copy);
        QCOMPARE(rows.Size(), std::size_t(count));
        if (count > 0)
            QCOMPARE(rows[std::size_t(count - 1)], value(count - 1));
        // Release also leaves the store empty.
        rows.Release();
        QCOMPARE(rows.Size(), std::size_t(0));
    }

    void uniDirectionalHoldsOneRow()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().SetText(CountingStatement(100000));
        // The mode is set before Open, because it cannot change while the query is open.
        q.SetUniDirectional(true);
        q.Open();
        QCOMPARE(ErrorMessage([&] { q.SetUniDirectional(false); }),
                 QString("Não é possível realizar esta operação em um conjunto de dados aberto"));
        // First is accepted on record 1 because it does not move back.
        q.First(); // on row 1: nothing to go back to
        qint64 sum = 0;
        int rows = 0;
        while (!q.Eof()) {
            sum += q.Fields(0).AsInteger();
            ++rows;
            q.Next();
        }
        QCOMPARE(rows, 100000);
        // The sum of 1 to 100000 is 100000 * 100001 / 2 = 5000050000, which needs 64 bits.
        QCOMPARE(sum, qint64(100000) * 100001 / 2);
        QCOMPARE(q.RecNo(), 100000); // Eof stays on the last row, which is held
        QCOMPARE(q.Fields(0).AsInteger(), 100000);
        QCOMPARE(q.FetchedCount(), 100000);
        // Value takes zero-based rows: index 99999 is the held last row, and 99998 has been
        // dropped and reads as null.
        QVERIFY(q.Value(99998, 0).isNull()); // rows behind are gone
        QCOMPARE(q.Value(99999, 0).toInt(), 100000);
        q.Close();
        QVERIFY(q.UniDirectional()); // the mode outlives the result
        // Once closed, the mode can be switched both ways.
        q.SetUniDirectional(false);
        q.SetUniDirectional(true);

        // Forward moves, Last, and the refusals.
        q.SQL().SetText(CountingStatement(10));
        q.Open();
        q.SetRecNo(3);
        QCOMPARE(q.Fields(0).AsInteger(), 3);
        // From record 3, MoveBy(4) reaches record 7.
        QCOMPARE(q.MoveBy(4), 4);
        QCOMPARE(q.Fields(0).AsInteger(), 7);
        q.SetRecNo(7);
        const QString refused = "Operação não permitida em um conjunto de dados unidirecional";
        // Each action either moves back or reads ahead without moving. Each must throw and leave
        // the query on record 7.
        const QList<std::function<void()>> backwards = {
            [&] { q.First(); }, [&] { q.Prior(); }, [&] { q.MoveBy(-2); }, [&] { q.SetRecNo(2); },
            [&] { q.FetchMore(1); }, [&] { q.FetchAll(); }, [&] { q.RecordCount(); }};
        for (const auto &action : backwards) {
            QCOMPARE(ErrorMessage(action), refused);
            QCOMPARE(q.RecNo(), 7);
            QCOMPARE(q.Fields(0).AsInteger(), 7);
        }
        q.Last();
        QVERIFY(q.Eof());
        QCOMPARE(q.RecNo(), 10);
        QCOMPARE(q.Fields(0).AsInteger(), 10);

        q.SQL().SetText("select id from item where id > 5");
        q.Open();
        // No row has id > 5, so the result is empty and Last leaves RecNo at 0.
        QVERIFY(q.IsEmpty() && q.Eof());
        q.Last();
        QCOMPARE(q.RecNo(), 0);
    }

    // The copy reruns what the query shows: its statement with the values it
    // was opened with (not those set since), and its field settings.
    void copyStatementRunsTheSameResult()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().SetText("select id, name, weight from item where id >= :from and (name = :name or :name is null) "
                        "order by id");
        q.ParamByName("from").SetAsInteger(2);
        // A null QString makes :name null, so the OR clause holds for every row.
        q.ParamByName("name").SetValue(QVariant(QMetaType(QMetaType::QString)));
        q.Open();
        q.FieldByName("NAME").SetDisplayLabel("Nome");
        q.FieldByName("WEIGHT").SetDisplayFormat("#,0.000");
        q.FieldByName("ID").SetVisible(false);
        q.ParamByName("from").SetAsInteger(1); // after the open: not what q shows

        // The copy uses from = 2, the value q was opened with, not the 1 set after the open.
        std::unique_ptr<TQuery> copy = q.CopyStatement();
        QVERIFY(!copy->Active());
        QVERIFY(!copy->UniDirectional());
        QCOMPARE(copy->DatabaseName(), q.DatabaseName());
        copy->Open();
        QStringList rows;
        while (!copy->Eof()) {
            rows << copy->Fields(0).AsString() + "|" + copy->Fields(2).DisplayText();
            copy->Next();
        }
        // Rows 2 and 3. Column 2 uses the copied format, and row 3's null weight shows as empty
        // text.
        QCOMPARE(rows, (QStringList{"2|8,250", "3|"}));
        QCOMPARE(copy->FieldByName("NAME").DisplayName(), QString("Nome"));
        QVERIFY(!copy->FieldByName("ID").Visible());

        // A closed query is copied with its current values.
        q.Close();
        // q is closed, so the copy takes the current from = 1, and its first row is id 1.
        std::unique_ptr<TQuery> second = q.CopyStatement();
        second->Open();
        QCOMPARE(second->Fields(0).AsInteger(), 1);
    }

    void queriesAndDatabasesGoAwayInAnyOrder()
    {
        auto db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->SetHandle(host.driver());
        // Find matches the name regardless of case.
        QCOMPARE(TDatabase::Find("data_base"), db.get());
        {
            TQuery a, b;
            a.SetDatabaseName("Data_Base");
            b.SetDatabaseName("Data_Base");
            a.SQL().Add("select id from item");
            b.SQL().Add("select name from item");
            a.Open();
            b.Open();
            QCOMPARE(db->DataSetCount(), 2);
            // CloseDataSets closes every query but keeps the connection.
            db->CloseDataSets();
            QVERIFY(!a.Active() && !b.Active());
            QVERIFY(db->Connected());
            // a is left open so that its destructor has to detach it.
            a.Open();
        } // a query destroyed while open detaches itself
        QCOMPARE(db->DataSetCount(), 0);

        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select id from item");
        q.Open();
        db.reset(); // the database closes the query before it goes
        QVERIFY(!q.Active());
        // Destroying the database also removes its name, so the query can no longer find it.
        QCOMPARE(TDatabase::Find("Data_Base"), nullptr);
        QCOMPARE(ErrorMessage([&] { q.Open(); }), QString("Banco de dados 'Data_Base' não encontrado"));
        QVERIFY(host.isOpen());
    }

    void openNeedsRows()
    {
        Adopted a(host);
        TDatabase &db = a.db;
        TQuery &q = a.q;
        // An update returns no rows, so Open refuses it and the query is not left registered with
        // the database.
        q.SQL().Add("update item set weight = weight where id = 1");
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, q.Open());
        QVERIFY(!q.Active());
        QCOMPARE(db.DataSetCount(), 0);
    }
};

// No widgets are used here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstDbQuery)
#include "tst_db_query.moc"
