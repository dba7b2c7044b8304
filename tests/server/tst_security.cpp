#include "ServerFixture.h"

#include "server/RawDatabase.h"
#include "server/RolePassword.h"
#include "server/SqlNesting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTest>

// The server under attack: statements nested deep enough to exhaust a
// stack, schema changes and server functions out of a session's reach,
// writes to dual, session parameters of other sessions, numbers far out of
// range and a tampered role setting. Each answer is an Oracle error or the
// session's own data, never a crash or a change it may not make.
class TstSecurity : public QObject
{
    Q_OBJECT

    static QString repeat(const QString &piece, int times) { return piece.repeated(times); }
    static QString chain(const QString &term, const QString &op, int terms)
    {
        QStringList parts;
        for (int i = 0; i < terms; ++i)
            parts << term;
        return parts.join(op);
    }

private slots:
    // Each row once crashed the parser or the translator (a stack overflow);
    // the fuzzer's finds are kept here too.
    void deepNestingIsRefused_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("9000 parentheses") << "select " + repeat("(", 9000) + "1" + repeat(")", 9000) + " x from dual";
        QTest::newRow("20000 NOTs") << "select 1 from dual where " + repeat("not ", 20000) + "1 = 1";
        QTest::newRow("100000-term OR") << "select 1 from dual where " + chain("1 = 1", " or ", 100000);
        QTest::newRow("100000-term +") << "select " + chain("1", " + ", 100000) + " from dual";
        QTest::newRow("signs") << "select " + repeat("- ", 20000) + "1 from dual";
        QTest::newRow("subqueries") << "select " + repeat("(select ", 3000) + "1" + repeat(" from dual)", 3000) + " from dual";
        QTest::newRow("function calls") << "select " + repeat("abs(", 5000) + "1" + repeat(")", 5000) + " from dual";
        QTest::newRow("joins") << "select 1 from dual d0" + repeat(" join dual on 1 = 1", 5000);
        QTest::newRow("nested table references") << "select 1 from " + repeat("(", 5000) + "dual" + repeat(")", 5000);
        QTest::newRow("nested blocks") << repeat("begin ", 5000) + "null;" + repeat(" end;", 5000);
    }
    void deepNestingIsRefused()
    {
        QFETCH(QString, sql);
        ServerFixture f;
        QCOMPARE(f.rows(sql), "ERROR ORA-03095");
        // The connection goes on working.
        QCOMPARE(f.rows("select count(*) from dual"), "1");
    }

    // The deepest statements within the limit: an answer or an Oracle
    // error, never a crash. They also run on a small stack (below).
    void deepestWithinTheLimit_data()
    {
        QTest::addColumn<QString>("sql");
        const int n = orvex::server::SqlNesting::MaxDepth - 2;
        QTest::newRow("parentheses") << "select " + repeat("(", n) + "1" + repeat(")", n) + " x from dual";
        QTest::newRow("division chain") << "select " + chain("1", "/", n) + " from dual";
        QTest::newRow("concatenation chain") << "select " + chain("'a'", " || ", n) + " from dual";
        QTest::newRow("OR chain") << "select 1 from dual where " + chain("1 = 1", " or ", n);
        QTest::newRow("NOTs") << "select 1 from dual where " + repeat("not ", n) + "1 = 1";
        QTest::newRow("signs") << "select " + repeat("- ", n) + "1 from dual";
        QTest::newRow("function calls") << "select " + repeat("abs(", n / 2) + "1" + repeat(")", n / 2) + " from dual";
        QTest::newRow("subqueries")
            << "select " + repeat("(select ", n / 3) + "1" + repeat(" from dual)", n / 3) + " from dual";
        QTest::newRow("nested blocks") << repeat("begin ", n) + "null;" + repeat(" end;", n);
    }
    void deepestWithinTheLimit()
    {
        QFETCH(QString, sql);
        ServerFixture f;
        const QString answer = f.rows(sql);
        QVERIFY2(!answer.startsWith("ERROR ORA-00600"), qPrintable(answer));
        QCOMPARE(f.rows("select count(*) from dual"), "1");
    }
    // A host may run the server on a thread with a small stack: the same
    // statements in a process of 512 KiB of stack.
    void deepestWithinTheLimitOnASmallStack()
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ulimit -s 512 && exec \"$0\" deepestWithinTheLimit"),
                                            QCoreApplication::applicationFilePath()});
        QVERIFY(p.waitForFinished(240000));
        QVERIFY2(p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0, p.readAll().right(2000).constData());
    }

    void ordinaryNestingStillWorks()
    {
        ServerFixture f;
        QCOMPARE(f.rows("select " + repeat("(", 200) + "1" + repeat(")", 200) + " x from dual"), "1");
        QCOMPARE(f.rows("select count(*) from dual where " + chain("1 = 1", " or ", 900)), "1");
        QCOMPARE(f.rows("select count(*) from dual where " + chain("1 = 1", " and ", 900)), "1");
        // Deeper than SQLite's own parser goes (its parentheses nest about
        // 100 deep): the same error as the server's limit.
        QCOMPARE(f.rows("select " + repeat("abs(", 300) + "1" + repeat(")", 300) + " from dual"), "ERROR ORA-03095");
    }

    // Schema changes belong to the database's owner: an ordinary session,
    // with the role or without it, gets ORA-01031 and nothing changes.
    void onlyTheOwnerChangesSchemas_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("drop view") << "DROP VIEW orvex.empresas_permitidas";
        QTest::newRow("truncate") << "TRUNCATE TABLE orvex.erro_mensagem";
        QTest::newRow("drop table") << "DROP TABLE orvex_fis.empresa";
        QTest::newRow("create table") << "CREATE TABLE orvex_pcp.nova (a NUMBER)";
        QTest::newRow("create index") << "CREATE INDEX orvex_fis.empresa_uf ON orvex_fis.empresa (uf)";
        QTest::newRow("truncate dual") << "TRUNCATE TABLE dual";
        QTest::newRow("drop dual") << "DROP TABLE main.dual";
    }
    void onlyTheOwnerChangesSchemas()
    {
        QFETCH(QString, sql);
        ServerFixture f;
        QCOMPARE(f.exec(sql).left(9), "ORA-01031");
        f.login();
        QCOMPARE(f.exec(sql).left(9), "ORA-01031");
        QCOMPARE(f.rows("select count(*) from orvex.empresas_permitidas"), "0");
        QVERIFY(f.rows("select count(*) from orvex.erro_mensagem") != "0");
        QCOMPARE(f.rows("select count(*) from orvex_fis.empresa"), "0");
        QCOMPARE(f.rows("select dummy from dual"), "X");
    }

    void theOwnerChangesSchemasWithoutCallingFunctions()
    {
        ServerFixture f(QStringLiteral("owner"), QStringLiteral("teste"), true);
        f.login();
        QCOMPARE(f.exec("CREATE TABLE orvex_pcp.nova (a NUMBER(10,2) DEFAULT -1 NOT NULL, b VARCHAR2(10) DEFAULT 'x', "
                        "CONSTRAINT nova_pk PRIMARY KEY (a))"),
                 QString());
        QCOMPARE(f.exec("INSERT INTO orvex_pcp.nova (b) VALUES ('y')"), QString());
        QCOMPARE(f.rows("select a, b from orvex_pcp.nova"), "-1|y");
        QCOMPARE(f.exec("TRUNCATE TABLE orvex_pcp.nova"), QString());
        QCOMPARE(f.exec("DROP TABLE orvex_pcp.nova"), QString());
        // A DEFAULT or CHECK would run its function in whatever session
        // writes the table later: the column list calls nothing.
        QCOMPARE(f.exec("CREATE TABLE main.t (a NUMBER DEFAULT ora_grava_inconsistencia())").left(9), "ORA-00900");
        QCOMPARE(f.exec("CREATE TABLE main.t (a VARCHAR2(30) DEFAULT ORVEX.PKG_ORVEX.GET_EMPRESA)").left(9), "ORA-00900");
        QCOMPARE(f.exec("CREATE TABLE main.t (a NUMBER CHECK (ora_mensagem_erro(a) IS NULL))").left(9), "ORA-00902");
        QCOMPARE(f.exec("CREATE TABLE main.t (a NUMBER CHECK ((a > 0) AND a IN (1, 2)))"), QString());
        QCOMPARE(f.exec("DROP TABLE main.t"), QString());
    }

    // Functions with side effects or reads of guarded tables run only from a
    // statement: a view made with plain SQLite cannot call them for a session.
    void serverFunctionsRunOnlyFromStatements_data()
    {
        QTest::addColumn<QString>("function");
        QTest::newRow("write inconsistencies") << "ora_grava_inconsistencia()";
        QTest::newRow("record inconsistency") << "ora_registra_inconsistencia(1, NULL, 1, 'a', 'b', 'c')";
        QTest::newRow("current company") << "ora_get_empresa()";
        QTest::newRow("user message") << "ora_mensagem_erro('x')";
        QTest::newRow("set company") << "ora_set_empresa(2)";
    }
    void serverFunctionsRunOnlyFromStatements()
    {
        QFETCH(QString, function);
        ServerFixture f;
        {
            orvex::server::RawDatabase raw(f.dir());
            raw.exec("CREATE VIEW main.v_fn AS SELECT " + function + " AS x");
        }
        QVERIFY(f.rows("select x from main.v_fn").startsWith("ERROR"));
        f.login();
        QVERIFY(f.rows("select x from main.v_fn").startsWith("ERROR"));
        QCOMPARE(f.rows("select count(*) from orvex_fis.inconsistencia_contabilizacao"), "0");
        QCOMPARE(f.rows("select ORVEX.PKG_ORVEX.GET_EMPRESA from dual"), "NULL");
    }

    // dual is the server's: no session writes it.
    void dualIsReadOnly_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("delete") << "delete from dual";
        QTest::newRow("insert") << "insert into dual values ('Y')";
        QTest::newRow("update") << "update dual set dummy = 'Y'";
        QTest::newRow("delete in a block") << "BEGIN delete from main.dual; END;";
    }
    void dualIsReadOnly()
    {
        QFETCH(QString, sql);
        ServerFixture f;
        QCOMPARE(f.exec(sql).left(9), "ORA-01031");
        f.login();
        QCOMPARE(f.exec(sql).left(9), "ORA-01031");
        QCOMPARE(f.rows("select user, dummy from dual"), "TESTE|X");
    }

    // orvex.orvex_session is private to each session: rows written by one
    // connection are seen by it alone and go when it closes.
    void sessionParametersArePerSession()
    {
        ServerFixture a(QStringLiteral("a"));
        a.login();
        RegisterOrvexDriver();
        const auto open = [&](const QString &name) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), name);
            db.setDatabaseName(a.dir());
            db.setUserName(QStringLiteral("teste"));
            if (!db.open())
                return db;
            QSqlQuery q(db);
            q.exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(QLatin1String(ServerFixture::RolePassword)));
            return db;
        };
        const auto count = [](QSqlDatabase db) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("select count(*) from orvex.orvex_session"));
            return q.next() ? q.value(0).toInt() : -1;
        };
        {
            QSqlDatabase b = open(QStringLiteral("b"));
            QVERIFY(b.isOpen());
            QCOMPARE(a.exec("insert into orvex.orvex_session values ('*BDE*LANGUAGE', 1, '3')"), QString());
            QSqlQuery q(b);
            QVERIFY(q.exec("insert into orvex.orvex_session values ('*BDE*LANGUAGE', 1, '2')"));
            QVERIFY(q.exec("delete orvex.orvex_session where name like '*BDE*%'"));
            QCOMPARE(count(b), 0);
            QCOMPARE(a.rows("select c_value from orvex.orvex_session"), "3");
            // Unqualified, and after a commit, it is the same private table.
            QCOMPARE(a.rows("select c_value from orvex_session"), "3");
            b.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("b"));
        {
            QSqlDatabase c = open(QStringLiteral("c"));
            QCOMPARE(count(c), 0);
            c.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("c"));
        a.db().close();
        QVERIFY(a.db().open());
        a.login();
        QCOMPARE(a.rows("select count(*) from orvex.orvex_session"), "0");
        QCOMPARE(a.exec("SET ROLE NONE"), QString());
        QCOMPARE(a.rows("select count(*) from orvex.orvex_session"), "ERROR ORA-00942");
    }

    // Numbers out of range give Oracle's errors, never a wrong date or an
    // undefined conversion; pads stop at the longest VARCHAR2.
    void numbersOutOfRange_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expected");
        QTest::newRow("add_months 1e30") << "select add_months(sysdate, 1e30) from dual" << "ERROR ORA-01841";
        QTest::newRow("add_months 1e15") << "select add_months(sysdate, 1e15) from dual" << "ERROR ORA-01841";
        QTest::newRow("add_months past 9999") << "select add_months(date '9999-12-01', 1) from dual" << "ERROR ORA-01841";
        QTest::newRow("add_months in range")
            << "select to_char(add_months(date '2024-01-31', 1), 'YYYY-MM-DD') from dual" << "2024-02-29";
        QTest::newRow("sysdate + 1e30") << "select sysdate + 1e30 from dual" << "ERROR ORA-01841";
        QTest::newRow("sysdate - 1e7") << "select sysdate - 1e7 from dual" << "ERROR ORA-01841";
        QTest::newRow("substr at 1e30") << "select substr('abc', 1e30) from dual" << "ERROR ORA-01426";
        QTest::newRow("round to 1e30 places") << "select round(1.5, 1e30) from dual" << "ERROR ORA-01426";
        QTest::newRow("lpad 6e8") << "select length(lpad('x', 6e8)) from dual" << "4000";
        QTest::newRow("rpad 5000") << "select length(rpad('x', 5000, 'ab')) from dual" << "4000";
        // Text is at most 32,767 bytes, whatever builds it.
        const QString x10 = "'xxxxxxxxxx'";
        QTest::newRow("replace nested five deep")
            << "select length(" + repeat("replace(", 5) + "rpad('x', 4000, 'x')"
                   + repeat(", 'x', " + x10 + ")", 5) + ") from dual"
            << "ERROR ORA-01489";
        QTest::newRow("concatenation past the limit")
            << "select length(" + chain("rpad('x', 4000)", " || ", 9) + ") from dual" << "ERROR ORA-01489";
        QTest::newRow("concatenation at the limit")
            << "select length(" + chain("rpad('x', 4000)", " || ", 8) + " || rpad('x', 767)) from dual" << "32767";
        QTest::newRow("concat past the limit")
            << "select length(concat(rpad('x', 4000), " + chain("rpad('x', 4000)", " || ", 8) + ")) from dual"
            << "ERROR ORA-01489";
        QTest::newRow("bytes, not characters")
            << "select length(replace(rpad('x', 4000, 'x'), 'x', 'ééééé')) from dual" << "ERROR ORA-01489";
        QTest::newRow("replace within the limit")
            << "select length(replace(rpad('x', 4000, 'x'), 'x', 'éé')) from dual" << "8000";
        QTest::newRow("rownum up to 1e30") << "select count(*) from (select 1 from dual where rownum <= 1e30)" << "1";
    }
    void numbersOutOfRange()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expected);
        ServerFixture f;
        QCOMPARE(f.rows(sql), expected);
    }

    // A tampered iteration count in a database of the former hashing
    // scheme is refused at once instead of hashing for hours (Argon2id
    // texts: tst_role_password).
    void tamperedRoleIterationsAreRefused()
    {
        ServerFixture f;
        const QString password = QLatin1String(ServerFixture::RolePassword);
        const orvex::server::RolePassword former = orvex::server::RolePassword::makeFormer(password, 20000);
        {
            orvex::server::RawDatabase raw(f.dir());
            const QString set = QStringLiteral("INSERT OR REPLACE INTO main.orvex_settings (NAME, VALUE) VALUES (?, ?)");
            raw.exec(set, {QStringLiteral("role_hash"), former.hash()});
            raw.exec(set, {QStringLiteral("role_salt"), former.saltHex()});
            raw.exec(set, {QStringLiteral("role_iterations"), QStringLiteral("99999999999")});
        }
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(f.exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(password)).left(9),
                 "ORA-01979");
        {
            orvex::server::RawDatabase raw(f.dir());
            raw.exec("UPDATE main.orvex_settings SET VALUE = '2000000000' WHERE NAME = 'role_iterations'");
        }
        QCOMPARE(f.exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(password)).left(9),
                 "ORA-01979");
        QVERIFY(timer.elapsed() < 10000);
    }
};

QTEST_GUILESS_MAIN(TstSecurity)
#include "tst_security.moc"
