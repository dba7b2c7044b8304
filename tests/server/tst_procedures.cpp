/*
 * Tests stored procedures through the QORVEX driver on one fixture database opened in
 * initTestCase, where six procedures are created for the later tests. The call helper prepares a
 * statement, binds one in-out value at position 0 and reads it back as text, or returns the first
 * line of the server's error. errors() relies on p_out still answering 42 after each failure.
 * replaceAndDropTakeEffect works on its own p_tmp, so the shared procedures stay as they were. A
 * second connection as another user checks that its create and drop fail with ORA-01031 while its
 * call succeeds.
 */
#include "ServerFixture.h"

#include <QSqlDriver>
#include <QTest>

// Stored procedures: parameters IN, OUT and IN OUT, a body of assignments
// evaluated by the server, called by CALL or as the only statement of a
// block; made and dropped in the owner's session only.
class TstProcedures : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerFixture> f;

    // Runs a call with one value bound to :v (or ?) as in-out; returns the
    // value it holds afterwards as text, or the first line of the error.
    QString call(const QString &sql, const QVariant &in)
    {
        QSqlQuery q(f->db());
        if (!q.prepare(sql))
            return q.lastError().databaseText().section('\n', 0, 0);
        // Position 0 addresses the first placeholder whether it is written :v or ?. InOut sends
        // the input and lets boundValue report what the procedure assigned.
        q.bindValue(0, in, QSql::InOut);
        if (!q.exec())
            return q.lastError().databaseText().section('\n', 0, 0);
        // ServerFixture::text renders the value. The expected strings show its form: NULL for a
        // null value and yyyy-MM-dd hh:mm:ss for a date.
        return ServerFixture::text(q.boundValue(0));
    }
    // Error texts may run to further lines, and comparisons use only the first, so added detail
    // does not break them.
    QString firstLine(const QString &error) const { return error.section('\n', 0, 0); }

private slots:
    void initTestCase()
    {
        f = std::make_unique<ServerFixture>(QStringLiteral("procedures"), QStringLiteral("teste"), true);
        QVERIFY2(f->db().isOpen(), qPrintable(f->db().lastError().text()));
        // The fixtures cover OR REPLACE, IS and AS, a name after END, a multi-line body and a
        // quoted mixed-case name. p_out is also the check run after each error.
        const char *const setup[] = {
            "create or replace procedure p_out(x out int) is\nbegin\n    x := 42;\nend;\n",
            "create procedure p_inout(x in out number) as begin x := x + 10; end p_inout;",
            "create procedure p_text(a in number, b out varchar2) is begin b := 'n=' || to_char(a * 2); b := b || '!'; end;",
            "create procedure p_date(d out date) is begin d := to_date('06/05/2024', 'DD/MM/YYYY'); end;",
            "create procedure p_null(x in out number) is begin null; x := null; end;",
            "create procedure \"Quoted\"(x out number) is begin x := nvl(null, 7); end;",
        };
        // An empty string from exec is what each create must return to count as success.
        for (const char *s : setup)
            QCOMPARE(f->exec(QString::fromUtf8(s)), QString());
    }

    void callsGiveBackOutValues_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariant>("in");
        QTest::addColumn<QString>("out");
        // An OUT parameter ignores the bound 0 and receives 42.
        QTest::newRow("out from a constant, by CALL") << "call p_out(?)" << QVariant(0) << "42";
        QTest::newRow("in out, in a block") << "begin p_inout(:v); end;" << QVariant(10) << "20";
        // IN OUT keeps fractions: -2.5 + 10 gives 7.5.
        QTest::newRow("in out, by EXEC") << "exec p_inout(:v)" << QVariant(-2.5) << "7.5";
        // a is 20 + 1 = 21, so b becomes 'n=' || '42' and then 'n=42!', and the bound 'x' is
        // overwritten.
        QTest::newRow("in value an expression, assignments in order") << "call p_text(20 + 1, :v)" << QVariant("x")
                                                                        << "n=42!";
        // to_date reads 06/05 as day 6 of May, rendered as 2024-05-06 00:00:00.
        QTest::newRow("a server function") << "call p_date(:v)" << QVariant(QDateTime()) << "2024-05-06 00:00:00";
        // NULL; does nothing, then x := null replaces the bound 5.
        QTest::newRow("NULL statement, NULL value") << "call p_null(:v)" << QVariant(5) << "NULL";
        QTest::newRow("quoted name, exact case") << "call \"Quoted\"(:v)" << QVariant(0) << "7";
        // Unquoted names fold to upper case, so P_OUT finds p_out, while the quoted "QUOTED" in
        // errors() does not find "Quoted".
        QTest::newRow("unquoted name in any case") << "CALL P_OUT(?)" << QVariant(0) << "42";
    }
    void callsGiveBackOutValues()
    {
        QFETCH(QString, sql);
        QFETCH(QVariant, in);
        QFETCH(QString, out);
        QCOMPARE(call(sql, in), out);
    }

    // Oracle's errors for what a procedure or its call cannot do; what the
    // server does not support is said plainly.
    void errors_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        QTest::newRow("DML in a body") << "create procedure bad(x out number) is begin insert into dual values ('Y'); end;"
                                       << "ORA-00900: INSERT in a procedure body is not supported";
        QTest::newRow("a call in a body") << "create procedure bad(x out number) is begin p_out(x); end;"
                                          << "ORA-00900: P_OUT in a procedure body is not supported";
        QTest::newRow("declarations") << "create procedure bad(x out number) is y number; begin x := 1; end;"
                                      << "ORA-00900: a declaration section in a procedure is not supported";
        QTest::newRow("default value") << "create procedure bad(x in number default 1) is begin null; end;"
                                       << "ORA-00900: a parameter's DEFAULT is not supported";
        QTest::newRow("assignment to an IN parameter")
            << "create procedure bad(x in number) is begin x := 1; end;"
            << "ORA-06550: PLS-00363: expression 'X' cannot be used as an assignment target";
        QTest::newRow("assignment to an undeclared name") << "create procedure bad(x out number) is begin y := 1; end;"
                                                          << "ORA-06550: PLS-00201: identifier 'Y' must be declared";
        QTest::newRow("bind variable in a body") << "create procedure bad(x out number) is begin x := :y; end;"
                                                 << "ORA-06550: PLS-00049: bad bind variable 'y'";
        QTest::newRow("the expression stays one expression")
            << "create procedure bad(x out number) is begin x := 1) union (select 2 from dual; end;"
            << "ORA-06550: PLS-00103: unbalanced ')' in an assignment";
        // p_out has one parameter, so two arguments fail the count check.
        QTest::newRow("wrong number of arguments") << "call p_out(:a, :b)"
                                                   << "ORA-06550: PLS-00306: wrong number or types of arguments in call to 'P_OUT'";
        QTest::newRow("a literal for an OUT parameter") << "call p_out(1)"
                                                        << "ORA-06550: PLS-00363: expression '1' cannot be used as an assignment target";
        QTest::newRow("with other statements in a block") << "begin p_out(:a); null; end;"
                                                          << "ORA-00900: a stored procedure called with other statements is not supported";
        QTest::newRow("unknown procedure") << "call nope(:a)" << "ORA-06550: PLS-00201: identifier 'NOPE' must be declared";
        QTest::newRow("quoted name in another case") << "call \"QUOTED\"(:a)"
                                                     << "ORA-06550: PLS-00201: identifier 'QUOTED' must be declared";
        QTest::newRow("drop of none") << "drop procedure nope" << "ORA-04043: object NOPE does not exist";
        // orvex_procedures cannot be reached by DML, and the server answers as for a table that
        // does not exist.
        QTest::newRow("the catalogue is out of reach") << "delete from orvex_procedures" << "ORA-00942: table or view does not exist";
    }
    void errors()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        QSqlQuery q(f->db());
        // Errors may surface at prepare or at exec, and both paths end in the same checks.
        bool ok = q.prepare(sql);
        if (ok) {
            // Every placeholder gets 0 as in-out, so a failure comes from the server's rule and
            // not from a missing bind.
            for (int i = 0; i < q.boundValues().size(); ++i)
                q.bindValue(i, 0, QSql::InOut);
            ok = q.exec();
        }
        QVERIFY(!ok);
        QCOMPARE(firstLine(q.lastError().databaseText()), error);
        // A rejected create leaves no object named BAD, and the next line shows that the session
        // and p_out still work.
        QVERIFY(!f->db().tables().contains("BAD"));
        QCOMPARE(call("call p_out(?)", 0), "42");
    }

    void replaceAndDropTakeEffect()
    {
        // The steps run as create, replace, duplicate create, drop, then call, and each outcome
        // depends on the one before, so the order matters.
        QCOMPARE(f->exec("create procedure p_tmp(x out number) is begin x := 1; end;"), QString());
        QCOMPARE(call("call p_tmp(?)", 0), "1");
        QCOMPARE(f->exec("create or replace procedure p_tmp(x out number) is begin x := 2; end;"), QString());
        QCOMPARE(call("call p_tmp(?)", 0), "2");
        // Without OR REPLACE, the name already taken by p_tmp is refused.
        QCOMPARE(firstLine(f->exec("create procedure p_tmp(x out number) is begin x := 3; end;")),
                 "ORA-00955: name is already used by an existing object");
        QCOMPARE(f->exec("drop procedure p_tmp"), QString());
        QCOMPARE(call("call p_tmp(?)", 0), "ORA-06550: PLS-00201: identifier 'P_TMP' must be declared");
        // No table whose name contains PROCEDURES is listed, so tables() does not show the
        // catalogue.
        QVERIFY(!f->db().tables().join(',').contains("PROCEDURES", Qt::CaseInsensitive));
    }

    // Procedures are schema objects: only the owner's session makes or
    // drops them; any session calls them.
    void onlyTheOwnerChangesProcedures()
    {
        // A second connection to the fixture's directory as user outro.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), QStringLiteral("other"));
        other.setDatabaseName(f->dir());
        other.setUserName(QStringLiteral("outro"));
        QVERIFY(other.open());
        {
            QSqlQuery q(other);
            QVERIFY(!q.exec("create procedure p_x(x out number) is begin x := 1; end;"));
            QCOMPARE(q.lastError().nativeErrorCode(), "ORA-01031");
            QVERIFY(!q.exec("drop procedure p_out"));
            QCOMPARE(q.lastError().nativeErrorCode(), "ORA-01031");
            QVERIFY(q.prepare("call p_out(?)"));
            q.bindValue(0, 0, QSql::Out);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QCOMPARE(q.boundValue(0).toInt(), 42);
        }
        other.close();
        // Releasing the last handle before removeDatabase keeps Qt from warning that the
        // connection is still in use.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
};

QTEST_GUILESS_MAIN(TstProcedures)
#include "tst_procedures.moc"
