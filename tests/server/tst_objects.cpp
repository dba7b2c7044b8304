/*
 * Tests the server's Oracle-style objects through the QORVEX Qt SQL driver: role gating of the
 * suite schemas, the session packages and tables, NLS date formats, user-facing error messages,
 * the accounting inconsistency package, block atomicity, prepared statements and the clock offset.
 * Most tests build a fresh ServerFixture. Its exec returns the error text, or an empty string on
 * success. Its rows returns fields joined by '|' and rows joined by ';', shows NULL, dates and hex
 * blobs as text, and reports failures as "ERROR <code>". After login() the suite schemas can be
 * reached.
 */
#include "ServerFixture.h"

#include <QDir>
#include <QTest>

using namespace orvex::server;

// The server's own objects: the role, the session's packages, the session
// tables, the error messages, the accounting inconsistencies, blocks.
class TstObjects : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerFixture> m_messages;

private slots:
    void cleanupTestCase() { m_messages.reset(); }

    void roleGatesTheSuiteSchemas()
    {
        ServerFixture f;
        // Without the role, suite tables report ORA-00942 whether or not the schema is named,
        // while dual, user and sysdate still work for user TESTE.
        QCOMPARE(f.rows("select count(*) from orvex_fis.empresa"), "ERROR ORA-00942");
        QCOMPARE(f.rows("select count(*) from empresa"), "ERROR ORA-00942");
        QCOMPARE(f.rows("select user, count(*) from dual where sysdate is not null"), "TESTE|1");
        QCOMPARE(f.exec("insert into orvex.clausula_in (chave, valor) values (1, 'x')").left(9), "ORA-00942");

        // A wrong password (ORA-01979) and an unknown role (ORA-01919) both fail and leave the
        // role off, as the next query confirms.
        QCOMPARE(f.exec("SET ROLE ORVEX_USER IDENTIFIED BY errada").left(9), "ORA-01979");
        QCOMPARE(f.exec("SET ROLE OUTRO_PAPEL IDENTIFIED BY x").left(9), "ORA-01919");
        QCOMPARE(f.rows("select count(*) from orvex_fis.empresa"), "ERROR ORA-00942");

        // The password can also come as a bind value; success shows as an empty string.
        QCOMPARE(f.exec("SET ROLE ORVEX_USER IDENTIFIED BY :senha", {{"senha", QString(ServerFixture::RolePassword)}}), QString());
        QCOMPARE(f.rows("select count(*) from orvex_fis.empresa"), "0");
        // The server's settings (the password hash among them) stay out of reach.
        QCOMPARE(f.rows("select count(*) from orvex_settings"), "ERROR ORA-00942");
        // The settings table stays hidden even with the role on, whether it is named with or
        // without the main schema.
        QCOMPARE(f.rows("select count(*) from main.orvex_settings"), "ERROR ORA-00942");
        QCOMPARE(f.rows("select value from main.orvex_settings where name = 'role_hash'"), "ERROR ORA-00942");

        QCOMPARE(f.exec("SET ROLE NONE"), QString());
        QCOMPARE(f.rows("select count(*) from orvex_fis.empresa"), "ERROR ORA-00942");
    }

    // Without the role the suite's tables and views look as if they did not
    // exist (ORA-00942), however the statement reaches them, and its
    // packages as if they were not declared; the NLS set-up and the
    // built-ins work for everyone. A statement that ran with the role fails
    // again once the role is off.
    void withoutTheRole_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("withoutRole");
        QTest::addColumn<QString>("withRole");
        // Rows whose third column is empty succeed with no rows or no output.
        const QString noTable = "ERROR ORA-00942";
        QTest::newRow("t.* of a suite table") << "select i.* from ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO i" << noTable << "";
        QTest::newRow("session parameters")
            << "select * from orvex.orvex_session where name like '*BDE*%' order by n_value" << noTable << "";
        QTest::newRow("unqualified name") << "select count(*) from empresa" << noTable << "0";
        // Without the role the missing table is reported before the unknown column; with it, the
        // column error ORA-00904 shows.
        QTest::newRow("unknown column of a suite table")
            << "select nao_existe from orvex_fis.empresa" << noTable << "ERROR ORA-00904";
        QTest::newRow("view") << "select codigo_empresa from orvex.empresas_permitidas" << noTable << "";
        QTest::newRow("subquery") << "select count(*) from dual where exists (select 1 from orvex.clausula_in)"
                                  << noTable << "0";
        QTest::newRow("delete without from") << "delete orvex.orvex_session where name like '*BDE*%'" << noTable << "";
        QTest::newRow("update") << "update orvex.clausula_in set valor = 'x' where chave = 1" << noTable << "";
        QTest::newRow("block") << "BEGIN delete orvex.clausula_in where chave = 1; END;" << noTable << "";
        // Package calls without the role fail as unknown identifiers inside a select (ORA-00904)
        // and as ORA-06550 inside a block.
        QTest::newRow("user message function")
            << "select orvex.pkg_erro.mensagem_erro('x') from dual" << "ERROR ORA-00904" << "x";
        QTest::newRow("current company") << "select ORVEX.PKG_ORVEX.GET_EMPRESA from dual" << "ERROR ORA-00904" << "NULL";
        QTest::newRow("set company") << "BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(1); END;" << "ERROR ORA-06550" << "";
        QTest::newRow("accounting package")
            << "BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;" << "ERROR ORA-06550" << "";
        QTest::newRow("NLS set-up") << "BEGIN ORVEX.SET_NLS_PARAMETERS; END;" << "" << "";
        QTest::newRow("application error")
            << "BEGIN raise_application_error(-20001, 'x'); END;" << "ERROR ORA-20001" << "ERROR ORA-20001";
        QTest::newRow("dual and user") << "select user from dual" << "TESTE" << "TESTE";
        // The session's copy of orvex.ORVEX_SESSION, however it is named.
        QTest::newRow("session table in temp") << "select count(*) from temp.orvex_session" << noTable << "0";
        QTest::newRow("session table unqualified") << "select count(*) from orvex_session" << noTable << "0";
        QTest::newRow("insert into the session table")
            << "insert into orvex_session (name, n_value) values ('x', 1)" << noTable << "";
        QTest::newRow("update the session table") << "update temp.orvex_session set c_value = 'y'" << noTable << "";
        QTest::newRow("delete from the session table") << "delete from temp.orvex_session" << noTable << "";
        // SQLite's own tables hold the settings' definition: no statement reads them.
        QTest::newRow("SQLite's schema") << "select count(*) from sqlite_master" << noTable << noTable;
        QTest::newRow("SQLite's schema of main") << "select sql from main.sqlite_schema" << noTable << noTable;
        QTest::newRow("SQLite's schema of a suite schema")
            << "select count(*) from orvex.sqlite_master" << noTable << noTable;
        QTest::newRow("SQLite's temporary schema") << "select count(*) from sqlite_temp_master" << noTable << noTable;
        QTest::newRow("SQLite's statistics") << "select count(*) from orvex_pcp.sqlite_stat1" << noTable << noTable;
    }
    void withoutTheRole()
    {
        QFETCH(QString, sql);
        QFETCH(QString, withoutRole);
        QFETCH(QString, withRole);
        ServerFixture f;
        QCOMPARE(f.rows(sql), withoutRole);
        // One fixture walks both transitions (off, on, off again), so the role state is checked on
        // the same connection.
        f.login();
        QCOMPARE(f.rows(sql), withRole);
        QCOMPARE(f.exec("SET ROLE NONE"), QString());
        QCOMPARE(f.rows(sql), withoutRole);
    }

    void passwordNeverShowsInErrors()
    {
        ServerFixture f;
        const QString secret = QStringLiteral("SegredoMuitoGrande");
        // Each variant is malformed: trailing text, an unquoted secret, or an unterminated quote.
        // None of the resulting error texts may contain the secret.
        for (const QString &sql : {QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY %1 extra"),
                                   QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY %1"),
                                   QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY '%1")}) {
            QSqlQuery q(f.db());
            QVERIFY(!q.exec(sql.arg(secret)));
            QVERIFY2(!q.lastError().text().contains(secret), qPrintable(q.lastError().text()));
        }
    }

    void openingRefusesFoldersThatAreNoDatabase()
    {
        RegisterOrvexDriver();
        QTemporaryDir tmp;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QORVEX", "nodb");
            db.setDatabaseName(tmp.path());
            QVERIFY(!db.open());
            QCOMPARE(db.lastError().nativeErrorCode(), "ORA-12154");
            QVERIFY(db.lastError().databaseText().contains("not an initialised ORVEX database"));
        }
        QSqlDatabase::removeDatabase("nodb");
        // A failed open must not leave any file behind in the folder.
        QVERIFY(QDir(tmp.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    }

    void nlsParametersSetTheDateFormat()
    {
        ServerFixture f;
        // Before the set-up, the default format takes DD-MON-YY and rejects '01/01/1889' with
        // ORA-01843.
        QCOMPARE(f.rows("select to_char(to_date('05-JAN-24')) from dual"), "05-JAN-24");
        QCOMPARE(f.rows("select to_date('01/01/1889') from dual"), "ERROR ORA-01843");
        QCOMPARE(f.exec("BEGIN ORVEX.SET_NLS_PARAMETERS; END;"), QString());
        // After SET_NLS_PARAMETERS the same text is read day first; '05/01/2024' converts back to
        // the same text.
        QCOMPARE(f.rows("select to_date('01/01/1889'), to_char(to_date('05/01/2024')) from dual"),
                 "1889-01-01 00:00:00|05/01/2024");
        // ALTER SESSION replaces the format that SET_NLS_PARAMETERS set.
        QCOMPARE(f.exec("ALTER SESSION SET NLS_DATE_FORMAT = 'YYYY-MM-DD'"), QString());
        QCOMPARE(f.rows("select to_char(to_date('2024-03-09')) from dual"), "2024-03-09");
    }

    void currentCompanyBelongsToTheSession()
    {
        ServerFixture f;
        // A second fixture under another name gives a second connection with its own session.
        ServerFixture other(QStringLiteral("other"));
        f.login();
        other.login();
        QCOMPARE(f.rows("select ORVEX.PKG_ORVEX.Get_Empresa EMPRESA from dual"), "NULL");
        // The company is bound as the double 5.0 and is read back as the integer 5.
        QCOMPARE(f.exec("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(:empresa); END;", {{"empresa", 5.0}}), QString());
        QSqlQuery h(f.db());
        // GET_EMPRESA answers both with and without parentheses.
        QVERIFY(h.exec("select ORVEX.PKG_ORVEX.GET_EMPRESA, orvex.pkg_orvex.get_empresa() from dual") && h.next());
        QCOMPARE(h.value(0).toInt(), 5);
        QCOMPARE(h.value(1).toInt(), 5);
        // An unaliased call takes the expression text as its column name.
        QCOMPARE(h.record().fieldName(0), "ORVEX.PKG_ORVEX.GET_EMPRESA");
        // Another connection has a session of its own.
        QSqlQuery q(other.db());
        QVERIFY(q.exec("select ORVEX.PKG_ORVEX.GET_EMPRESA from dual") && q.next());
        QVERIFY(q.value(0).isNull());
    }

    void companyLogoAndAllowedCompanies()
    {
        ServerFixture f(QStringLiteral("f1"), QStringLiteral("teste"));
        f.login();
        // Four bytes, one of them zero, which rows shows as lowercase hex.
        const QByteArray bmp("BM\x00\x01", 4);
        QCOMPARE(f.exec("insert into orvex_fis.empresa (codigo_empresa, razao_social, logotipo) values (:c, :r, :l)",
                        {{"c", 1}, {"r", QString("Frigorífico Um")}, {"l", bmp}}), QString());
        QCOMPARE(f.exec("insert into orvex_fis.empresa (codigo_empresa, razao_social) values (2, 'Dois')"), QString());
        QCOMPARE(f.exec("insert into orvex.usuario_empresa values ('TESTE', 1)"), QString());
        QCOMPARE(f.exec("insert into orvex.usuario_empresa values ('TESTE', 2)"), QString());
        // OUTRO is granted only company 2, while TESTE is granted 1 and 2.
        QCOMPARE(f.exec("insert into orvex.usuario_empresa values ('OUTRO', 2)"), QString());
        QCOMPARE(f.exec("BEGIN ORVEX.PKG_ORVEX.SET_EMPRESA(1); END;"), QString());
        QCOMPARE(f.rows("SELECT LOGOTIPO FROM ORVEX_FIS.EMPRESA WHERE CODIGO_EMPRESA = ORVEX.PKG_ORVEX.GET_EMPRESA"), "424d0001");
        // The '09' format leaves a sign position, hence the leading space before 01 and 02.
        QCOMPARE(f.rows("select concat(to_char(codigo_empresa, '09'), ' - ' || razao_social) from orvex_fis.empresa e "
                        "where codigo_empresa in (select ep.codigo_empresa from orvex.empresas_permitidas ep) order by 1"),
                 " 01 - Frigorífico Um; 02 - Dois");

        ServerFixture g(QStringLiteral("f2"), QStringLiteral("outro"));
        // The result is ignored; the check runs on the separate connection below.
        g.exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(QLatin1String(ServerFixture::RolePassword)));
        // A third connection opens f's database directory as user outro, so empresas_permitidas is
        // filtered by the session user and shows only company 2.
        QSqlDatabase other = QSqlDatabase::addDatabase("QORVEX", "f3");
        other.setDatabaseName(f.dir());
        other.setUserName("outro");
        QVERIFY(other.open());
        QSqlQuery q(other);
        QVERIFY(q.exec(QStringLiteral("SET ROLE ORVEX_USER IDENTIFIED BY \"%1\"").arg(QLatin1String(ServerFixture::RolePassword))));
        QVERIFY(q.exec("select codigo_empresa from orvex.empresas_permitidas"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 2);
        QVERIFY(!q.next());
        // The query is dropped, the connection closed and the handle emptied before
        // removeDatabase, so no copy of f3 is still alive.
        q = QSqlQuery();
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("f3");
    }

    void sessionParametersAndInClause()
    {
        ServerFixture f;
        f.login();
        const char *const setup[] = {
            "insert into orvex.orvex_session values ('*BDE*LANGUAGE', 2, '3')",
            "insert into orvex.orvex_session values ('*BDE*DEFAULT COMPANY', 1, '5')",
            "insert into orvex.orvex_session values ('*bde*LOWER', 3, 'x')",
            "insert into orvex.orvex_session values ('OUTRO', 4, 'y')",
            "insert into orvex.clausula_in values (1, 'a')",
            "insert into orvex.clausula_in values (2, 'b')",
        };
        for (const char *s : setup)
            QCOMPARE(f.exec(s), QString());
        // '*bde*LOWER' is not matched, so LIKE compares case-sensitively here.
        QCOMPARE(f.rows("select name, c_value from orvex.orvex_session where name like '*BDE*%' order by n_value"),
                 "*BDE*DEFAULT COMPANY|5;*BDE*LANGUAGE|3");
        // Oracle's delete without FROM is accepted, and it removes only the two upper-case *BDE*
        // rows.
        QCOMPARE(f.exec("delete orvex.orvex_session where name like '*BDE*%'"), QString());
        QCOMPARE(f.rows("select name from orvex.orvex_session order by n_value"), "*bde*LOWER;OUTRO");
        // The placeholder is written in mixed case and still binds.
        QCOMPARE(f.exec("DELETE ORVEX.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", 1}}), QString());
        QCOMPARE(f.rows("select chave from orvex.clausula_in"), "2");
    }

    void errorMessagesForTheUser_data()
    {
        QTest::addColumn<QVariant>("error");
        QTest::addColumn<QVariant>("expected");
        // The ORA-20001 prefix and the ORA-06512 trace line are stripped, leaving only the
        // application text.
        QTest::newRow("application error") << QVariant("ORA-20001: Saldo insuficiente\nORA-06512: at line 1")
                                           << QVariant("Saldo insuficiente");
        // Known codes are replaced by a fixed message for the user.
        QTest::newRow("known code") << QVariant("ORA-00942: table or view does not exist\nno such table: x")
                                    << QVariant("Tabela ou visão inexistente, ou o usuário não tem acesso a ela.");
        QTest::newRow("invalid number") << QVariant("ORA-01722: invalid number") << QVariant("Número inválido.");
        QTest::newRow("anything else") << QVariant("Erro de conversão: 'abc'") << QVariant("Erro de conversão: 'abc'");
        // Only an upper-case ORA- prefix counts as a code; anything else comes back unchanged.
        QTest::newRow("code in lower case is not a code") << QVariant("ora-00942: x") << QVariant("ora-00942: x");
        // A null input stays null rather than becoming an empty string.
        QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << QVariant(QMetaType(QMetaType::QString));
    }

    void errorMessagesForTheUser()
    {
        QFETCH(QVariant, error);
        QFETCH(QVariant, expected);
        if (!m_messages) {
            m_messages = std::make_unique<ServerFixture>(QStringLiteral("messages"));
            m_messages->login();
        }
        QSqlQuery q(m_messages->db());
        QVERIFY(q.prepare("select orvex.pkg_erro.mensagem_erro(:1) mensagem from dual"));
        q.bindValue(":1", error);
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        QVERIFY(q.next());
        // The unquoted lower-case alias is reported in upper case.
        QCOMPARE(q.record().fieldName(0), "MENSAGEM");
        QCOMPARE(q.value(0).isNull(), expected.isNull());
        QCOMPARE(q.value(0).toString(), expected.toString());
    }

    // The error path of the online accounting, end to end.
    void accountingInconsistencies()
    {
        ServerFixture f;
        f.login();
        QCOMPARE(f.exec("BEGIN "
                        "ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, '10/03/2024', 7, 'NF', '123', 'Conta sem rateio');"
                        "ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, '10/03/2024', 8, 'NF', '124', 'Centro de custo inativo');"
                        "END;"),
                 QString());
        // simula_falha raises ORA-20100 with a CTB_ONLINE prefix.
        const QString failure = f.exec("BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.simula_falha('lote 55'); END;");
        QVERIFY2(failure.startsWith("ORA-20100: CTB_ONLINE"), qPrintable(failure));

        // The inconsistencies recorded before the failure are still written. Extra blanks and a
        // missing space before END are tolerated.
        QCOMPARE(f.exec("BEGIN  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;"), QString());
        // '10/03/2024' is stored as 10 March 2024.
        QCOMPARE(f.rows("select i.codigo_empresa, i.data, i.chave, i.especie, substr(i.descricao_erro, 1, 250) descricao "
                        "from orvex_fis.inconsistencia_contabilizacao i order by i.data, i.especie, i.chave"),
                 "1|2024-03-10 00:00:00|7|NF|Conta sem rateio;1|2024-03-10 00:00:00|8|NF|Centro de custo inativo");
        QCOMPARE(f.exec("BEGIN  ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ORVEX_FIS.INCONSISTENCIA_CONTABILIZACAO;END;"),
                 QString());
        QCOMPARE(f.rows("select count(*) from orvex_fis.inconsistencia_contabilizacao"), "0");
        // After zera_inconsistencia nothing is pending, so writing again adds no rows.
        QCOMPARE(f.exec("BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"), QString());
        QCOMPARE(f.rows("select count(*) from orvex_fis.inconsistencia_contabilizacao"), "0");
    }

    void blocksRunAsOneUnit()
    {
        ServerFixture f;
        f.login();
        // The bind :chave is used twice and takes the same value both times.
        QCOMPARE(f.exec("BEGIN insert into orvex.clausula_in values (:chave, :valor); "
                        "update orvex.clausula_in set valor = valor || '!' where chave = :chave; END;",
                        {{"chave", 3}, {"valor", QString("v")}}),
                 QString());
        QCOMPARE(f.rows("select valor from orvex.clausula_in"), "v!");
        QSqlQuery count(f.db());
        QVERIFY(count.exec("BEGIN update orvex.clausula_in set valor = 'w'; ORVEX.PKG_ORVEX.SET_EMPRESA(1); END;"));
        // The block's one updated row is counted; the procedure call adds nothing.
        QCOMPARE(count.numRowsAffected(), 1);

        // A failing statement anywhere in the block undoes the whole block.
        const QString e1 = f.exec("BEGIN delete orvex.clausula_in; insert into orvex.clausula_in values (null, 'x'); END;");
        QVERIFY2(e1.startsWith("ORA-01400"), qPrintable(e1));
        const QString e2 = f.exec("BEGIN delete orvex.clausula_in; raise_application_error(-20001, 'Parou'); END;");
        QVERIFY2(e2.startsWith("ORA-20001: Parou"), qPrintable(e2));
        // Both failed blocks were undone, so the earlier update's 'w' row survives.
        QCOMPARE(f.rows("select valor from orvex.clausula_in"), "w");
        // A failing single statement changes nothing either.
        QVERIFY(!f.exec("insert into orvex.clausula_in select 4, 'a' from dual union all select null, 'b' from dual").isEmpty());
        // The first selected row (key 4) is not kept when the second violates NOT NULL.
        QCOMPARE(f.rows("select count(*) from orvex.clausula_in"), "1");
        // A block that fails on a missing table runs once: its procedure
        // calls are not repeated.
        QVERIFY(f.exec("BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.registra_inconsistencia(1, null, 1, 'A', 'B', 'C'); "
                       "delete orvex.nao_existe; END;").startsWith("ORA-00942"));
        QCOMPARE(f.exec("BEGIN ORVEX_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia; END;"), QString());
        // One row means registra_inconsistencia ran once, and its entry survived the block's
        // failure.
        QCOMPARE(f.rows("select count(*) from orvex_fis.inconsistencia_contabilizacao"), "1");
        // Unknown procedures are reported as Oracle does.
        QVERIFY(f.exec("BEGIN ORVEX.NAO_EXISTE; END;").contains("PLS-00201"));
    }

    // A prepared statement runs again with new values; closing the
    // connection under an open query ends the query, it does not crash.
    void preparedStatementsAndClosing()
    {
        ServerFixture f;
        QSqlQuery q(f.db());
        // One prepare serves all three executions; only the bound value changes.
        QVERIFY(q.prepare("select :n * 2 from dual"));
        for (int n : {1, 5, 7}) {
            q.bindValue(":n", n);
            QVERIFY(q.exec() && q.next());
            QCOMPARE(q.value(0).toInt(), n * 2);
        }
        QSqlQuery open(f.db());
        QVERIFY(open.exec("select 1 from dual union all select 2 from dual"));
        QVERIFY(open.next());
        // open has already read its first row when the connection closes.
        f.db().close();
        QVERIFY(!open.next());
        // The prepared query cannot run once its connection is closed.
        QVERIFY(!q.exec());
    }

    void clockOffsetMovesSysdate()
    {
        ServerFixture f;
        // An offset of 86400 seconds puts SYSDATE one day ahead. The ±10 s window allows for the
        // time the test takes.
        setClockOffset(f.dir(), 86400);
        QSqlQuery q(f.db());
        QVERIFY(q.exec("SELECT SYSDATE \"Data\" FROM DUAL") && q.next());
        // A quoted alias keeps its case, unlike the unquoted alias in errorMessagesForTheUser.
        QCOMPARE(q.record().fieldName(0), "Data");
        const qint64 ahead = QDateTime::currentDateTime().secsTo(q.value(0).toDateTime());
        QVERIFY2(ahead > 86390 && ahead < 86410, qPrintable(QString::number(ahead)));
        // Resetting to 0 takes effect on the next execution of the same query, without reopening
        // the connection.
        setClockOffset(f.dir(), 0);
        QVERIFY(q.exec("SELECT SYSDATE FROM DUAL") && q.next());
        QVERIFY(qAbs(QDateTime::currentDateTime().secsTo(q.value(0).toDateTime())) < 10);
    }
};

QTEST_GUILESS_MAIN(TstObjects)
#include "tst_objects.moc"
