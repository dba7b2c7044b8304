/*
 * Runs TDatabase, TQuery and TQueryModel against the QORVEX driver on a server database created in
 * a temporary directory. initTestCase registers the driver, creates the database with its role
 * password, fills ITEM with two rows and MUITOS with ManyRows numbers through RawDatabase, then
 * opens a host connection. The tests either adopt that connection or bypass it with their own
 * log-in. They cover sharing the host's session, the log-in hook, type and parameter round trips,
 * parameter parsing, server error texts, a connection closing under an open result, statement
 * reuse across reopens and streaming a large result into a model.
 */
#include "DbFixture.h"

#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/db/TQueryModel.h"
#include "server/Connection.h"
#include "server/OrvexDriver.h"
#include "server/RawDatabase.h"
#include "server/Storage.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// The access layer against the embedded Oracle-dialect server (QORVEX): the
// host's session shared by adoption, the module's own log-in with its
// session set-up, parameters, Oracle types and Oracle's error texts.
class TstDbOrvex : public QObject
{
    Q_OBJECT

    static constexpr const char *RolePassword = "Papel-Do-Teste-42";
    // Number of rows in MUITOS, large enough that reading them all differs clearly from the
    // batched fetches checked below.
    static constexpr int ManyRows = 20000;

    QTemporaryDir tmp;
    QString dir;
    QSqlDatabase host;

    // The session set-up the module runs after its own log-in.
    static void SessionSetUp(TDatabase &db)
    {
        // Runs through a TQuery on db's name, so it uses the connection just logged in. The steps
        // run in order: enable the role with the password bound as a parameter, set the NLS
        // parameters, then set the company from the DEFAULT COMPANY param.
        TQuery q;
        q.SetDatabaseName(db.DatabaseName());
        q.SQL().Add("SET ROLE ORVEX_USER IDENTIFIED BY :senha");
        q.ParamByName("senha").SetAsString(QString::fromLatin1(RolePassword));
        q.ExecSQL();
        q.SQL().SetText("BEGIN ORVEX.SET_NLS_PARAMETERS; END;");
        q.ExecSQL();
        q.SQL().SetText("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;");
        // The company is read from the database's Params as text and bound as a float.
        q.ParamByName("empresa").SetAsFloat(db.Params().Values("DEFAULT COMPANY").toDouble());
        q.ExecSQL();
    }

private slots:
    void initTestCase()
    {
        DefaultFormatSettings() = FormatSettings();
        RegisterOrvexDriver();
        dir = tmp.filePath("db");
        // Each run starts from a fresh database in the temporary directory.
        orvex::server::createDatabase(dir, QString::fromLatin1(RolePassword));
        {
            orvex::server::RawDatabase raw(dir);
            raw.exec("CREATE TABLE ITEM (ID NUMBER, NOME VARCHAR2(60), PESO NUMBER(10,3), "
                     "FEITO DATE, FOTO BLOB)");
            raw.exec("INSERT INTO ITEM VALUES (1, 'Alcatra', 12.5, '2024-05-01 10:20:30', x'0102')");
            raw.exec("INSERT INTO ITEM VALUES (2, NULL, NULL, NULL, NULL)");
            raw.exec("CREATE TABLE MUITOS (N NUMBER)");
            // A single transaction wraps all the ManyRows inserts, so they are committed once
            // instead of row by row.
            raw.exec("BEGIN");
            for (int i = 1; i <= ManyRows; ++i)
                raw.exec("INSERT INTO MUITOS VALUES (?)", {i});
            raw.exec("COMMIT");
        }
        // The "host" connection name is removed again in cleanupTestCase.
        host = QSqlDatabase::addDatabase("QORVEX", "host");
        host.setDatabaseName(dir);
        host.setUserName("anfitriao");
        QVERIFY(host.open());
    }

    void adoptionSharesTheHostsSession()
    {
        // The host enables the role and sets its company; the module, once it
        // adopts the handle, sees the same session.
        QSqlQuery setUp(host);
        // Role and company are set directly on the host's session before any adoption, so only a
        // shared session can show company 7 later.
        QVERIFY(setUp.exec(QString("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(RolePassword)));
        QVERIFY(setUp.exec("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(7); END;"));
        {
            TDatabase db;
            db.SetDatabaseName("Data_Base");
            int afterConnect = 0;
            db.OnAfterConnect = [&](TDatabase &) { ++afterConnect; };
            db.SetHandle(host.driver());
            TQuery q;
            q.SetDatabaseName("Data_Base");
            q.SQL().Add("select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA, user from dual");
            q.Open();
            QCOMPARE(q.FieldByName("empresa").AsInteger(), 7);
            // The user seen is the host's own, in upper case as the server returns it.
            QCOMPARE(q.Fields(1).AsString(), QString("ANFITRIAO"));
            // Adoption is not a log-in, so OnAfterConnect has not run.
            QCOMPARE(afterConnect, 0);
            // Forgetting the handle closes the module's query but leaves the host open with its
            // session state, as the checks after the block show.
            db.SetHandle(nullptr);
            QVERIFY(!q.Active());
        }
        QVERIFY(host.isOpen());
        QSqlQuery after(host);
        QVERIFY(after.exec("select ORVEX.PKG_ORVEX.GET_EMPRESA from dual"));
        QVERIFY(after.next());
        QCOMPARE(after.value(0).toInt(), 7);
    }

    void ownLogInRunsTheSessionSetUp()
    {
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        db.SetDriverName("ORACLE");
        db.SetQtDriver("QORVEX");
        // Params carry the server path, the user and the DEFAULT COMPANY that SessionSetUp reads.
        // With no handle set, the first Open logs in by itself and runs the hook.
        db.Params().SetText("SERVER NAME=" + dir + "\r\nUSER NAME=modulo\r\nDEFAULT COMPANY=3");
        db.OnAfterConnect = SessionSetUp;
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA, user USUARIO,");
        q.SQL().Add("       to_date('01/01/1889') SENTINELA from dual");
        q.Open();
        QVERIFY(!db.IsAdopted());
        QCOMPARE(q.FieldByName("EMPRESA").AsInteger(), 3);
        QCOMPARE(q.FieldByName("USUARIO").AsString(), QString("MODULO"));
        // A date before 1900 given as a date-only literal comes back as a date-time at midnight.
        QCOMPARE(q.FieldByName("SENTINELA").AsDateTime(), QDateTime(QDate(1889, 1, 1), QTime(0, 0)));
        // Closing the module's own connection leaves the separate host connection open.
        db.Close();
        QVERIFY(!db.Connected());
        QVERIFY(host.isOpen());
    }

    void oracleTypesRoundTrip()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().Add("select ID, NOME, PESO, FEITO, FOTO from ITEM where ID = :id order by ID");
        q.ParamByName("id").SetAsFloat(1);
        q.Open();
        // NUMBER columns come back as ftFloat even for whole values, and AsInteger still reads 1.
        QCOMPARE(q.FieldByName("ID").DataType(), ftFloat);
        QCOMPARE(q.FieldByName("ID").AsInteger(), 1);
        QCOMPARE(q.FieldByName("NOME").DataType(), ftString);
        QCOMPARE(q.FieldByName("NOME").AsString(), QString("Alcatra"));
        QCOMPARE(q.FieldByName("PESO").AsFloat(), 12.5);
        // The display text shows 12.5 with a comma decimal separator and no trailing zeros.
        QCOMPARE(q.FieldByName("PESO").DisplayText(), QString("12,5"));
        QCOMPARE(q.FieldByName("FEITO").DataType(), ftDateTime);
        QCOMPARE(q.FieldByName("FEITO").AsDateTime(), QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30)));
        // AsString of a date-time gives day, month, year and then the time with seconds.
        QCOMPARE(q.FieldByName("FEITO").AsString(), QString("01/05/2024 10:20:30"));
        QCOMPARE(q.FieldByName("FOTO").DataType(), ftBlob);
        QCOMPARE(q.FieldByName("FOTO").AsBytes(), QByteArray("\x01\x02", 2));

        q.Close();
        // The parameter is bound as an integer this time after being a float above. Row 2 is null
        // in every column but ID, so the loop starts at 1.
        q.ParamByName("id").SetAsInteger(2);
        q.Open();
        for (int i = 1; i < q.FieldCount(); ++i)
            QVERIFY2(q.Fields(i).IsNull(), qPrintable(q.Fields(i).FieldName()));

        // Parameters of every type come back as the server sees them.
        TQuery echo;
        echo.SetDatabaseName("Data_Base");
        // :1 is a numbered name handled like any other parameter. P checks that it was bound as a
        // number: 41 + 1 = 42.
        echo.SQL().Add("select :f F, :i I, :s S, :d D, :t T, :n N, :1 + 1 P from dual");
        echo.ParamByName("f").SetAsFloat(2.25);
        echo.ParamByName("i").SetAsInteger(-40);
        echo.ParamByName("s").SetAsString("Coxão");
        echo.ParamByName("d").SetAsDate(QDate(2024, 2, 29));
        echo.ParamByName("t").SetAsDateTime(QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
        // Setting only the type leaves the value null.
        echo.ParamByName("n").SetDataType(ftFloat); // bound as a typed null
        echo.ParamByName("1").SetAsFloat(41);
        echo.Open();
        QCOMPARE(echo.FieldByName("F").AsFloat(), 2.25);
        QCOMPARE(echo.FieldByName("I").AsInteger(), -40);
        QCOMPARE(echo.FieldByName("S").AsString(), QString("Coxão"));
        QCOMPARE(echo.FieldByName("D").AsDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
        QCOMPARE(echo.FieldByName("T").AsDateTime(), QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)));
        QVERIFY(echo.FieldByName("N").IsNull());
        QCOMPARE(echo.FieldByName("P").AsInteger(), 42);
    }

    void repeatedParametersAndColonsThatAreNotParameters()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().Add("select ID, 'a:b' LIT from ITEM /* Clausula WHERE */");
        q.SQL().Add("where (ID = :Cod or :COD = 0) -- :comentario");
        q.SQL().Add("  and nvl(NOME, ':x') <> :nome order by ID");
        // Colons inside string literals and comments are not parameters, and :Cod and :COD are one
        // parameter regardless of case. That leaves cod and nome, 2 in all.
        QCOMPARE(q.Params().Count(), 2);
        q.ParamByName("cod").SetAsFloat(0);
        q.ParamByName("NOME").SetAsString("Alcatra");
        // cod = 0 makes the OR true for every row, and nvl turns row 2's null NOME into ':x'. Only
        // row 2 therefore differs from 'Alcatra'.
        q.Open();
        QCOMPARE(q.RecordCount(), 1);
        QCOMPARE(q.FieldByName("ID").AsInteger(), 2);
        QCOMPARE(q.FieldByName("LIT").AsString(), QString("a:b"));

        // An anonymous block with an assignment and a repeated parameter.
        TQuery block;
        block.SetDatabaseName("Data_Base");
        block.SQL().Add("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:e); END;");
        // The block sets the session's company to 9, which the next statement on the same session
        // sees.
        block.ParamByName("e").SetAsFloat(9);
        block.ExecSQL();
        // :e and :E are one parameter, so the result is 9 + 5 - 5 = 9.
        q.SQL().SetText("select ORVEX.PKG_ORVEX.GET_EMPRESA + :e - :E EMPRESA from dual");
        q.ParamByName("e").SetAsInteger(5);
        q.Open();
        QCOMPARE(q.Fields(0).AsInteger(), 9);
    }

    void serverErrorTextUnchanged()
    {
        const QString sql = "select * from NAO_EXISTE";
        QSqlQuery raw(host);
        QVERIFY(!raw.exec(sql));
        // The expected text is taken from Qt's own error for the same statement, so the check is
        // that TQuery passes it through unwrapped.
        const QString expected = raw.lastError().databaseText();
        QVERIFY2(expected.startsWith("ORA-00942"), qPrintable(expected));

        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().Add(sql);
        QCOMPARE(ErrorMessage([&] { q.Open(); }), expected);
        q.SQL().SetText("BEGIN raise_application_error(-20001, 'Empresa bloqueada'); END;");
        const QString appError = ErrorMessage([&] { q.ExecSQL(); });
        // An application error raised in a block keeps its code and text as well.
        QVERIFY2(appError.startsWith("ORA-20001: Empresa bloqueada"), qPrintable(appError));
    }

    // The server ends an open result without an error when its connection
    // closes; the query must not take that for the end of the rows.
    void hostClosingUnderAStreamingQuery()
    {
        QSqlDatabase closing = QSqlDatabase::addDatabase("QORVEX", "closing");
        closing.setDatabaseName(dir);
        QVERIFY(closing.open());
        // The role is enabled on this second connection in the same way as on the host.
        QSqlQuery(closing).exec(QString("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(RolePassword));
        QString message;
        {
            Adopted a(closing);
            TQuery &q = a.q;
            q.SQL().Add("select N from MUITOS");
            q.Open();
            // The connection closes after Open has read one row. Last must then fail instead of
            // treating the ended result as the last row.
            closing.close();
            message = ErrorMessage([&] { q.Last(); });
            // Still one fetched row: the failed read added none.
            QCOMPARE(q.FetchedCount(), 1);
        }
        // The handle is dropped before removeDatabase, so Qt does not find the connection still in
        // use.
        closing = QSqlDatabase();
        QSqlDatabase::removeDatabase("closing");
        QCOMPARE(message, QString("A conexão do banco de dados 'Data_Base' está fechada"));
    }

    // Opening again with new values binds and runs the statement kept from
    // the last Open: neither Qt nor the server prepares it again. A new text
    // is prepared once; closing the database lets go of every kept statement.
    void reopeningKeepsTheStatementPrepared()
    {
        // Reads the server connection's preparation counter by casting Qt's driver to the
        // OrvexDriver registered for QORVEX.
        const auto preparations = [](const QSqlDatabase &c) {
            return static_cast<orvex::server::OrvexDriver *>(c.driver())->connection()->stats().preparations;
        };
        TDatabase db;
        db.SetDatabaseName("Data_Base");
        db.SetQtDriver("QORVEX");
        db.Params().SetText("SERVER NAME=" + dir + "\r\nUSER NAME=modulo");
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select N, N * 2 DOBRO from MUITOS where N between :de and :ate order by N");
        const auto run = [&](int from, int to) {
            // Each run closes, rebinds both bounds and reopens. This is the pattern whose
            // statement reuse is counted.
            q.Close();
            q.ParamByName("de").SetAsInteger(from);
            q.ParamByName("ate").SetAsInteger(to);
            q.Open();
            QStringList rows;
            for (; !q.Eof(); q.Next())
                rows << q.Fields(0).AsString() + ":" + q.Fields(1).AsString();
            return rows.join(',');
        };
        QCOMPARE(run(1, 3), QString("1:2,2:4,3:6"));
        // Baseline taken after the first Open has prepared the statement.
        const qint64 first = preparations(db.Connection());
        QCOMPARE(run(10, 11), QString("10:20,11:22"));
        QCOMPARE(run(ManyRows, ManyRows + 5), QString("%1:%2").arg(ManyRows).arg(2 * ManyRows));
        // Closed half-way through the rows, then opened again.
        q.Close();
        q.ParamByName("de").SetAsInteger(1);
        q.ParamByName("ate").SetAsInteger(ManyRows);
        // Leaves a result open and partly read, and the run below must still reuse the statement.
        q.Open();
        q.Next();
        QCOMPARE(run(5, 5), QString("5:10"));
        // Three reopens and a partly read result later, no new preparation has been counted.
        QCOMPARE(preparations(db.Connection()), first);

        q.SQL().SetText("select count(*) from MUITOS where N <= :ate");
        q.ParamByName("ate").SetAsInteger(7);
        q.Open();
        QCOMPARE(q.Fields(0).AsInteger(), 7);
        // A new statement text costs exactly one preparation.
        QCOMPARE(preparations(db.Connection()), first + 1);
        q.Close();
        QCOMPARE(db.DataSetCount(), 0);
        // The connection goes while the query keeps its statement: no
        // statement may stay behind on it (Qt would warn that it is in use).
        QTest::failOnWarning(QRegularExpression("still in use"));
        // The database closes while q still holds its statement. The next Open reconnects and
        // prepares again.
        db.Close();
        q.ParamByName("ate").SetAsInteger(9);
        q.Open();
        QCOMPARE(q.Fields(0).AsInteger(), 9);
        db.Close();
    }

    void largeResultStreams()
    {
        Adopted a(host);
        TQuery &q = a.q;
        q.SQL().Add("select N from MUITOS order by N");
        q.Open();
        // Open reads only one row.
        QCOMPARE(q.FetchedCount(), 1);
        TQueryModel model(&q);
        model.SetBatchSize(100);
        model.fetchMore(QModelIndex());
        // A batch of 100 is added to the one row already read, 1 + 100 = 101, and it is read
        // through the query.
        QCOMPARE(model.rowCount(), 101);
        QCOMPARE(q.FetchedCount(), 101);
        // Model row 99 is record 100, whose N is 100.
        model.setCurrentRow(99);
        QCOMPARE(q.Fields(0).AsInteger(), 100);
        // RecordCount reads the rest of the result.
        QCOMPARE(q.RecordCount(), ManyRows);
        q.Last();
        QCOMPARE(q.Fields(0).AsInteger(), ManyRows);
        // Last moves the query, and the model's current row follows to the zero-based ManyRows -
        // 1.
        QCOMPARE(model.currentRow(), ManyRows - 1);
    }

    void cleanupTestCase()
    {
        host.close();
        // The handle is dropped before removeDatabase, as Qt needs for a removal without warnings.
        host = QSqlDatabase();
        QSqlDatabase::removeDatabase("host");
    }
};

QTEST_MAIN(TstDbOrvex)
#include "tst_db_orvex.moc"
