/*
 * Tests the orvex-db command-line tool by launching it as a separate process from the build
 * directory, feeding it standard input and checking its exit status, standard output and standard
 * error. One helper runs the program with the role password put into or taken out of the
 * environment. Another opens a database folder directly through RawDatabase to read one value and
 * check what a command left behind. initTestCase builds a single demo database that the read-only
 * cases share, while cases that write or need a fresh folder make their own temporary directory.
 * Refusals are expected to exit with status 2 and leave the folder as it was; failing statements
 * exit with status 1.
 */
#include "server/RawDatabase.h"
#include "server/Storage.h"
#include "server/demo/DemoShowcase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace orvex;

namespace {

// Role password for every run unless a case passes another; several cases also check it never
// appears in clear in files or messages.
const QString kPassword = QStringLiteral("ROLEPW7Q2X9ZK4");

// Outcome of one run of the tool.
struct Run
{
    // Stays -1 when the process did not start or did not exit normally, so any comparison with 0,
    // 1 or 2 fails.
    int status = -1;
    QString out;
    QString err;
};

// Runs the built orvex-db with the given arguments and standard input; the
// role password is in the environment unless withPassword is false.
Run orvexDb(const QStringList &args, const QByteArray &input = QByteArray(), bool withPassword = true,
            const QString &password = kPassword)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removed first so a password inherited from the test's own environment cannot reach a case
    // run with withPassword false.
    env.remove(QStringLiteral("ORVEX_ROLE_PASSWORD"));
    if (withPassword)
        env.insert(QStringLiteral("ORVEX_ROLE_PASSWORD"), password);
    p.setProcessEnvironment(env);
    p.start(qEnvironmentVariable("ORVEX_BUILD_DIR") + QStringLiteral("/bin/orvex-db"), args);
    // A default Run, with status -1 and empty output, stands for a program that never started.
    if (!p.waitForStarted())
        return {};
    // All input is written at once and the channel closed, so the tool sees end of input after the
    // last statement.
    p.write(input);
    p.closeWriteChannel();
    // The limit is in milliseconds: two minutes.
    p.waitForFinished(120000);
    Run r;
    // An abnormal exit (crash or kill) maps to -1 so its exit code is never read as a real status.
    r.status = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Reads the folder without going through the tool and returns the first column of the first row as
// an integer; every caller passes a count query.
qint64 rows(const QString &dir, const QString &sql)
{
    server::RawDatabase db(dir);
    return db.scalar(sql).toLongLong();
}

} // namespace

// The command-line tool, run as a program: its commands, exit statuses and
// messages.
class TstOrvexDb : public QObject
{
    Q_OBJECT

    QTemporaryDir m_tmp;
    QString m_demo; // a small demo database shared by the read-only cases

private slots:
    // Builds the shared demo with 2000 boxes and a fixed seed, so the generated data that
    // sqlOutput compares byte for byte is the same on each run.
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_demo = m_tmp.filePath(QStringLiteral("demo"));
        const Run r = orvexDb({QStringLiteral("demo"), m_demo, QStringLiteral("--boxes"), QStringLiteral("2000"),
                               QStringLiteral("--seed=5")});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        // Success is also judged by the summary line mentioning the boxes made.
        QVERIFY(r.out.contains(QLatin1String(" boxes")));
    }

    // Bad arguments, a missing folder, a folder that is not a database and a
    // missing role password: a message and status 2, nothing made.
    void refusals_data()
    {
        // Each row gives the arguments, whether the password is set, and a piece of text that
        // standard error must contain.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("withPassword");
        QTest::addColumn<QString>("message");
        // Placeholders: "@/" becomes the row's own temporary folder and "@demo" the shared demo.
        // "missing" is never created there, "empty" is an empty folder, and "file" is a plain
        // file.
        const QString missing = QStringLiteral("@/missing");
        const QString empty = QStringLiteral("@/empty");
        const QString file = QStringLiteral("@/file");
        QTest::newRow("no command") << QStringList{} << true << "no command";
        QTest::newRow("unknown command") << QStringList{"drop", "x"} << true << "unknown command";
        QTest::newRow("init without folder") << QStringList{"init"} << true << "one folder";
        QTest::newRow("init with two folders") << QStringList{"init", missing, missing} << true << "one folder";
        QTest::newRow("init unknown option") << QStringList{"init", missing, "--force"} << true << "unknown option --force";
        QTest::newRow("init without password") << QStringList{"init", missing} << false << "ORVEX_ROLE_PASSWORD";
        QTest::newRow("init over a database") << QStringList{"init", "@demo"} << true << "already holds a database";
        QTest::newRow("init on a file") << QStringList{"init", file} << true << "not a folder";
        QTest::newRow("demo boxes not a number") << QStringList{"demo", missing, "--boxes", "many"} << true << "--boxes";
        QTest::newRow("demo negative boxes") << QStringList{"demo", missing, "--boxes=-1"} << true << "--boxes";
        QTest::newRow("demo seed not a number") << QStringList{"demo", missing, "--seed", "x1"} << true << "--seed";
        // "--boxes" is the last argument, so no value follows it.
        QTest::newRow("demo option without value") << QStringList{"demo", missing, "--boxes"} << true << "Missing value after '--boxes'";
        QTest::newRow("demo over a database") << QStringList{"demo", "@demo"} << true << "already holds a database";
        QTest::newRow("sql missing folder") << QStringList{"sql", missing} << true << "no such folder";
        QTest::newRow("sql not a database") << QStringList{"sql", empty} << true << "not a database";
        QTest::newRow("sql without password") << QStringList{"sql", "@demo"} << false << "ORVEX_ROLE_PASSWORD";
        // Besides plain text, values such as nan, inf and 1e308, which a floating-point parse
        // might accept, must be refused as a company too.
        QTest::newRow("sql bad company") << QStringList{"sql", "@demo", "--company", "um"} << true << "--company";
        QTest::newRow("sql company nan") << QStringList{"sql", "@demo", "--company", "nan"} << true << "--company";
        QTest::newRow("sql company inf") << QStringList{"sql", "@demo", "--company", "inf"} << true << "--company";
        QTest::newRow("sql company 1e308") << QStringList{"sql", "@demo", "--company", "1e308"} << true << "--company";
        // A user name holding a line break is refused, whatever follows it.
        QTest::newRow("sql user with a line break")
            << QStringList{"sql", "@demo", "--user", "orvex\nLANGUAGE=2"} << true << "--user";
        // "incomplete" is prepared in refusals as an unfinished database; both sql and clock must
        // refuse it with the same message.
        QTest::newRow("sql incomplete database") << QStringList{"sql", "@/incomplete"} << true
                                                 << "banco incompleto: gere novamente";
        QTest::newRow("clock incomplete database") << QStringList{"clock", "@/incomplete", "60"} << true
                                                   << "banco incompleto: gere novamente";
        // An empty string as the folder is its own error, not "no such folder".
        QTest::newRow("init empty folder name") << QStringList{"init", ""} << true << "must not be empty";
        QTest::newRow("clock missing folder") << QStringList{"clock", missing, "60"} << true << "no such folder";
        QTest::newRow("clock not a database") << QStringList{"clock", empty, "60"} << true << "not a database";
        QTest::newRow("clock not a number") << QStringList{"clock", "@demo", "1h"} << true << "whole number";
        QTest::newRow("clock without seconds") << QStringList{"clock", "@demo"} << true << "clock takes";
        // 9200000000000000000 still fits in a signed 64-bit integer, whose maximum is about
        // 9.22e18, yet it must be refused as a whole number with either sign.
        QTest::newRow("clock 9.2e18 ahead") << QStringList{"clock", "@demo", "9200000000000000000"} << true << "whole number";
        QTest::newRow("clock 9.2e18 behind") << QStringList{"clock", "@demo", "-9200000000000000000"} << true << "whole number";
        // schema takes no arguments at all.
        QTest::newRow("schema with argument") << QStringList{"schema", "x"} << true << "no argument";
    }
    // Each row gets a fresh temporary folder holding "empty", "file" and "incomplete", so rows
    // cannot affect one another.
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, withPassword);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        QDir(tmp.path()).mkdir(QStringLiteral("empty"));
        QFile f(tmp.filePath(QStringLiteral("file")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        // What a killed "orvex-db demo" leaves: files, never marked complete.
        server::createDatabase(tmp.filePath(QStringLiteral("incomplete")), kPassword, false);
        for (QString &a : args) {
            a.replace(QLatin1String("@demo"), m_demo);
            a.replace(QLatin1String("@/"), tmp.path() + QLatin1Char('/'));
        }
        // Snapshot of the top-level names; comparing it after the run shows a refused command
        // created nothing, for example no "missing" folder from init.
        const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const Run r = orvexDb(args, QByteArray(), withPassword);
        // Refusals are status 2, unlike statement errors, which are 1.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        // The shared demo must still be a database after rows that point init or demo at it.
        QVERIFY(server::isDatabase(m_demo));
    }

    // init makes the folder (and its parents) when missing, and accepts an
    // existing folder that holds other files; the suite's tables are there,
    // empty; the password is nowhere in clear.
    void initMakesAnEmptyDatabase_data()
    {
        // The path is relative to the case's temporary folder; prepare creates that folder with an
        // unrelated file in it first.
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("prepare");
        QTest::newRow("missing nested folder") << "a/b/db" << false;
        QTest::newRow("existing folder with other files") << "db" << true;
    }
    void initMakesAnEmptyDatabase()
    {
        QFETCH(QString, path);
        QFETCH(bool, prepare);
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(path);
        if (prepare) {
            QVERIFY(QDir().mkpath(dir));
            QFile notes(QDir(dir).filePath(QStringLiteral("LEIAME.txt")));
            QVERIFY(notes.open(QIODevice::WriteOnly));
            notes.write("notas");
        }
        const Run r = orvexDb({QStringLiteral("init"), dir});
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QVERIFY(server::isDatabase(dir));
        // Counts only the tables of the orvex_pcp schema, which must be exactly 20.
        QCOMPARE(rows(dir, QStringLiteral("SELECT count(*) FROM orvex_pcp.sqlite_master WHERE type = 'table'")), qint64(20));
        // One table from each of three schemas is summed; 0 means all three are empty.
        QCOMPARE(rows(dir, QStringLiteral("SELECT (SELECT count(*) FROM orvex_pcp.lote_entrada) + "
                                          "(SELECT count(*) FROM orvex_ven.produto) + (SELECT count(*) FROM orvex_fis.EMPRESA)")),
                 qint64(0));
        // The unrelated file must survive init.
        if (prepare)
            QVERIFY(QFile::exists(QDir(dir).filePath(QStringLiteral("LEIAME.txt"))));
        // Every regular file directly in the folder is read whole and searched for the password's
        // UTF-8 bytes; subfolders are not searched.
        for (const QString &file : QDir(dir).entryList(QDir::Files)) {
            QFile f(QDir(dir).filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains(kPassword.toUtf8()), qPrintable(file));
        }
    }

    // The demo's companies and users, and its showcase keys.
    void demoCompaniesAndShowcase()
    {
        // Two companies have a logo whose first two bytes match the given hex signature.
        QCOMPARE(rows(m_demo, QStringLiteral("SELECT count(*) FROM orvex_fis.EMPRESA WHERE LOGOTIPO IS NOT NULL "
                                             "AND hex(substr(LOGOTIPO, 1, 2)) = '424D'")),
                 qint64(2));
        // Company 3 exists and has no logo; sqlOutput's blob row expects it as an empty field.
        QCOMPARE(rows(m_demo, QStringLiteral("SELECT count(*) FROM orvex_fis.EMPRESA WHERE CODIGO_EMPRESA = 3 "
                                             "AND LOGOTIPO IS NULL")),
                 qint64(1));
        // User ORVEX is linked to three companies.
        QCOMPARE(rows(m_demo, QStringLiteral("SELECT count(*) FROM orvex.USUARIO_EMPRESA WHERE USUARIO = 'ORVEX'")),
                 qint64(3));
        // The showcase label is inserted into the SQL between quotes and must name exactly two
        // boxes.
        QCOMPARE(rows(m_demo, QStringLiteral("SELECT count(*) FROM orvex_pcp.lote_entrada WHERE numero_caixa = '%1'")
                                  .arg(QLatin1String(demo::showcase::kRichLabel))),
                 qint64(2));
        // Indexes exist and the planner has statistics for them.
        QVERIFY(rows(m_demo, QStringLiteral("SELECT count(*) FROM orvex_pcp.sqlite_stat1")) > 0);
    }

    // clock sets the offset the server adds to its clock, and 0 resets it.
    void clockOffset()
    {
        // A fresh database, so the offset written here cannot disturb the shared demo.
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        QCOMPARE(orvexDb({QStringLiteral("init"), dir}).status, 0);
        // -10860 seconds is 3 hours and 1 minute behind.
        QCOMPARE(orvexDb({QStringLiteral("clock"), dir, QStringLiteral("-10860")}).status, 0);
        // The offset is read back through the server library, not through the tool.
        QCOMPARE(server::clockOffset(dir), qint64(-10860));
        QCOMPARE(orvexDb({QStringLiteral("clock"), dir, QStringLiteral("0")}).status, 0);
        QCOMPARE(server::clockOffset(dir), qint64(0));
    }

    // The sql command: the suite's session set-up, then the statements of
    // standard input, results as tab-separated rows under a header line.
    void sqlOutput_data()
    {
        // Options are appended after the folder, the script goes to standard input, and expected
        // is the whole standard output.
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        // With no options the session user is ORVEX and the company is 1; column headers come out
        // upper-case even when the alias is written in lower case.
        QTest::newRow("session defaults")
            << QStringList{} << "select user, ORVEX.PKG_ORVEX.GET_EMPRESA empresa from dual;"
            << "USER\tEMPRESA\nORVEX\t1\n";
        // The user given in lower case is reported in upper case; results of successive statements
        // are separated by one empty line; this user may use companies 1 and 2.
        QTest::newRow("user and company")
            << QStringList{"--user", "gerente", "--company", "2"}
            << "select user, ORVEX.PKG_ORVEX.GET_EMPRESA empresa from dual;\n"
               "select codigo_empresa from orvex.empresas_permitidas order by 1;"
            << "USER\tEMPRESA\nGERENTE\t2\n\nCODIGO_EMPRESA\n1\n2\n";
        // to_date without a format reads '05/03/2024' as day/month/year, giving 2024-03-05, so the
        // session's date format is DD/MM/YYYY.
        QTest::newRow("date format of the session")
            << QStringList{} << "select to_char(to_date('05/03/2024'), 'YYYY-MM-DD') d from dual;"
            << "D\n2024-03-05\n";
        // Shows a date printed as DD/MM/YYYY and a date with time adding HH:MI:SS. A null is an
        // empty field, as for box 100000000011's label date. A blob prints as its size, and a null
        // blob is empty. A trailing "--" comment inside a statement is allowed.
        QTest::newRow("nulls, dates, text and blobs")
            << QStringList{}
            << "select le.numero_caixa, le.data_producao, le.data_etiqueta, pr.descricao\n"
               "  from orvex_pcp.lote_entrada le, orvex_ven.produto pr -- the label's product\n"
               " where pr.sequencial_produto = le.sequencial_produto\n"
               "   and le.numero_caixa in ('100000000001', '100000000011')\n"
               " order by le.numero_caixa, le.data_etiqueta;\n"
               "select codigo_empresa, logotipo from orvex_fis.empresa where codigo_empresa >= 2 order by 1;"
            << "NUMERO_CAIXA\tDATA_PRODUCAO\tDATA_ETIQUETA\tDESCRICAO\n"
               "100000000001\t14/03/2024\t14/03/2024 09:12:00\tPICANHA - RESFRIADO A VÁCUO\n"
               "100000000001\t14/03/2024\t14/03/2024 09:40:00\tPICANHA - RESFRIADO A VÁCUO\n"
               "100000000011\t15/03/2024\t\tCHARQUE - RESFRIADO CX 12KG\n"
               "\nCODIGO_EMPRESA\tLOGOTIPO\n2\t<BLOB 86454 bytes>\n3\t\n";
        // A PL/SQL block ends at a line holding only a slash. SET_EMPRESA inside it carries over
        // to the next statement in the same session, and the final statement runs at end of input
        // without a semicolon.
        QTest::newRow("block ended by a slash")
            << QStringList{}
            << "BEGIN\n  ORVEX.PKG_ORVEX.SET_EMPRESA(3);\nEND;\n/\nselect ORVEX.PKG_ORVEX.GET_EMPRESA e from dual"
            << "E\n3\n";
    }
    void sqlOutput()
    {
        QFETCH(QStringList, options);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        const Run r = orvexDb(QStringList{QStringLiteral("sql"), m_demo} + options, script.toUtf8());
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(r.out, expected);
        // A successful run writes nothing to standard error.
        QVERIFY(r.err.isEmpty());
    }

    // Statements that succeed stay; an error prints the server's message on
    // standard error, stops, exits 1 and undoes what the input did before.
    void sqlChangesAndErrors()
    {
        // A fresh empty database, so row counts start at 0.
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        QCOMPARE(orvexDb({QStringLiteral("init"), dir}).status, 0);
        const QByteArray insert = "insert into orvex_pcp.processo (id_processo, descricao) values (1, 'DESOSSA');\n";
        const QString count = QStringLiteral("SELECT count(*) FROM orvex_pcp.processo");

        // The insert, a count in the same session, a failing third statement, then one that must
        // never run.
        Run r = orvexDb({QStringLiteral("sql"), dir}, insert + "select count(*) n from orvex_pcp.processo;\n"
                                                         "select * from orvex_pcp.nao_existe;\nselect 1 from dual;\n");
        QCOMPARE(r.status, 1);
        // Only the count's result is printed; "select 1" after the error did not run.
        QCOMPARE(r.out, QStringLiteral("N\n1\n"));
        // The first line of standard error is exactly the server's message.
        QCOMPARE(r.err.section(QLatin1Char('\n'), 0, 0), QStringLiteral("ORA-00942: table or view does not exist"));
        QVERIFY(r.err.contains(QLatin1String("line 3")));
        // The uncommitted insert was undone when the run failed.
        QCOMPARE(rows(dir, count), qint64(0));

        // A run ending without error keeps its changes with no explicit COMMIT.
        r = orvexDb({QStringLiteral("sql"), dir}, insert);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(rows(dir, count), qint64(1));

        // An error undoes what came after the last COMMIT of the input, not before.
        r = orvexDb({QStringLiteral("sql"), dir},
                    "insert into orvex_pcp.processo (id_processo, descricao) values (2, 'REFILE');\ncommit;\n"
                    "insert into orvex_pcp.processo (id_processo, descricao) values (3, 'TEMPERO');\n"
                    "select * from orvex_pcp.nao_existe;\n");
        // Row 2 was committed before the error; row 3 came after the COMMIT and is undone, so 1 +
        // 1 = 2 rows remain.
        QCOMPARE(r.status, 1);
        QCOMPARE(rows(dir, count), qint64(2));
        // An explicit ROLLBACK is not an error: status 0, and the delete of row 2 is undone,
        // leaving 2 rows.
        r = orvexDb({QStringLiteral("sql"), dir}, "delete orvex_pcp.processo where id_processo = 2;\nrollback;\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
        QCOMPARE(rows(dir, count), qint64(2));

        // A failing block changes nothing either.
        r = orvexDb({QStringLiteral("sql"), dir},
                    "BEGIN\n  delete orvex_pcp.processo;\n  raise_application_error(-20001, 'parou');\nEND;\n/\n");
        // The block's delete is undone, and the raised code and text lead standard error.
        QCOMPARE(r.status, 1);
        QVERIFY(r.err.startsWith(QLatin1String("ORA-20001: parou")));
        QCOMPARE(rows(dir, count), qint64(2));
    }

    // A wrong role password fails the session set-up; no password ever
    // reaches the output.
    void sqlRolePassword()
    {
        // Launched directly with a wrong password in the environment; the set-up fails after
        // start, so the status is 1, not the refusal status 2.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        const QString wrong = QStringLiteral("ERRADA123456");
        env.insert(QStringLiteral("ORVEX_ROLE_PASSWORD"), wrong);
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("ORVEX_BUILD_DIR") + QStringLiteral("/bin/orvex-db"),
                {QStringLiteral("sql"), m_demo});
        p.write("select 1 from dual;\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        const QByteArray err = p.readAllStandardError();
        // The set-up error is the first thing on standard error.
        QVERIFY2(err.startsWith("ORA-01979"), err.constData());
        QVERIFY(!err.contains(wrong.toUtf8()));
        // Nothing reaches standard output because no statement ran.
        QVERIFY(p.readAllStandardOutput().isEmpty());
    }

    // Output that cannot be written (a full disk, a closed standard output)
    // fails the run with the system's reason: the rows are lost.
    void outputThatCannotBeWrittenFails_data()
    {
        // redirect is shell syntax added to the tool's command line; reason is the system's error
        // text expected on standard error.
        QTest::addColumn<QString>("redirect");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        const QStringList sql{QStringLiteral("sql"), m_demo};
        // Every write to /dev/full fails with "No space left on device".
        QTest::newRow("sql into a full device") << ">/dev/full" << sql << "No space left on device";
        // schema needs no database, so it is run without a folder.
        QTest::newRow("schema into a full device") << ">/dev/full" << QStringList{"schema"} << "No space left on device";
        // ">&-" closes standard output, so writes fail with "Bad file descriptor".
        QTest::newRow("sql with output closed") << ">&-" << sql << "Bad file descriptor";
    }
    void outputThatCannotBeWrittenFails()
    {
        QFETCH(QString, redirect);
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEX_ROLE_PASSWORD"), kPassword);
        // The C.UTF-8 locale keeps the system's error text in the untranslated English the rows
        // expect.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        // The tool's path becomes $0 and the arguments $@, so they pass without shell quoting;
        // exec replaces the shell, so the exit code is the tool's own.
        p.start(QStringLiteral("/bin/sh"), QStringList{"-c", "exec \"$0\" \"$@\" " + redirect,
                                                       qEnvironmentVariable("ORVEX_BUILD_DIR") + "/bin/orvex-db"}
                                               + args);
        p.write("select descricao from orvex_pcp.processo;\n");
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        const QByteArray err = p.readAllStandardError();
        // A failed write is status 1, the same as a failing statement.
        QCOMPARE(p.exitCode(), 1);
        QVERIFY2(err.contains(reason.toUtf8()), err.constData());
    }

    // Schema changes need the owner's session (--owner); an ordinary
    // session with the role gets ORA-01031.
    void sqlOwnerMode()
    {
        // The order matters: the role cannot create the table, the owner can, the role cannot drop
        // it, and the owner's drop leaves the shared demo as it was.
        const QByteArray create = "create table orvex_pcp.tabela_do_dono (a number);\n";
        Run r = orvexDb({QStringLiteral("sql"), m_demo}, create);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith(QLatin1String("ORA-01031")), qPrintable(r.err));
        r = orvexDb({QStringLiteral("sql"), m_demo, QStringLiteral("--owner")}, create);
        QVERIFY2(r.status == 0, qPrintable(r.err));
        r = orvexDb({QStringLiteral("sql"), m_demo}, "drop table orvex_pcp.tabela_do_dono;\n");
        QCOMPARE(r.status, 1);
        r = orvexDb({QStringLiteral("sql"), m_demo, QStringLiteral("--owner")}, "drop table orvex_pcp.tabela_do_dono;\n");
        QVERIFY2(r.status == 0, qPrintable(r.err));
    }

    // A statement nested far too deep is an error, not a crash.
    void sqlDeepNestingFails()
    {
        // 9000 nested parentheses around 1; the run must end with status 1 and ORA-03095, not a
        // crash, which would give -1.
        const QByteArray deep = "select " + QByteArray(9000, '(') + "1" + QByteArray(9000, ')') + " x from dual;\n";
        const Run r = orvexDb({QStringLiteral("sql"), m_demo}, deep);
        QCOMPARE(r.status, 1);
        QVERIFY2(r.err.startsWith(QLatin1String("ORA-03095")), qPrintable(r.err));
    }

    // Role passwords the module could not use are refused by init and demo.
    void initRefusesPasswordsTheSuiteCannotUse_data()
    {
        // A double quote, a tab, or a length over 128 characters makes a password unusable; 129 is
        // the first length refused.
        QTest::addColumn<QString>("password");
        QTest::newRow("double quote") << QStringLiteral("ab\"cd");
        QTest::newRow("tab") << QStringLiteral("ab\tcd");
        QTest::newRow("129 characters") << QString(129, QLatin1Char('A'));
    }
    void initRefusesPasswordsTheSuiteCannotUse()
    {
        QFETCH(QString, password);
        QTemporaryDir tmp;
        // Both commands use the same folder; since a refusal creates nothing, the second starts
        // from the same state as the first.
        for (const char *command : {"init", "demo"}) {
            const Run r = orvexDb({QLatin1String(command), tmp.filePath(QStringLiteral("db"))}, QByteArray(), true, password);
            QCOMPARE(r.status, 2);
            QVERIFY2(r.err.contains(QLatin1String("role password")), qPrintable(r.err));
            // The refused command did not create the folder.
            QVERIFY(!QFileInfo::exists(tmp.filePath(QStringLiteral("db"))));
        }
    }

    // What "orvex-db demo" leaves when it is killed half-way is refused by
    // sql with status 2, never read as a database without products.
    void killedDemoIsRefused()
    {
        // 300000 boxes make generation run long enough to be killed part-way.
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ORVEX_ROLE_PASSWORD"), kPassword);
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("ORVEX_BUILD_DIR") + QStringLiteral("/bin/orvex-db"),
                {QStringLiteral("demo"), dir, QStringLiteral("--boxes"), QStringLiteral("300000")});
        QVERIFY(p.waitForStarted());
        // Polls for up to 30 seconds until the database's files appear, then kills the tool; on
        // Unix the kill cannot be caught, so the tool cannot finish or clean up.
        QTRY_VERIFY_WITH_TIMEOUT(server::databaseState(dir) != server::DatabaseState::Missing, 30000);
        p.kill();
        p.waitForFinished();
        // The files exist but were never marked complete.
        QCOMPARE(server::databaseState(dir), server::DatabaseState::Incomplete);
        const Run r = orvexDb({QStringLiteral("sql"), dir}, "select count(*) from orvex_fis.empresa;\n");
        // sql refuses the folder with status 2 rather than reading it as an empty database.
        QCOMPARE(r.status, 2);
        QVERIFY2(r.err.contains(QLatin1String("banco incompleto: gere novamente")), qPrintable(r.err));
    }

    // schema needs neither a folder nor a password and prints Oracle-style DDL with
    // schema-qualified names for tables and indexes.
    void schemaPrintsOracleDdl()
    {
        const Run r = orvexDb({QStringLiteral("schema")}, QByteArray(), false);
        QCOMPARE(r.status, 0);
        QVERIFY(r.out.contains(QLatin1String("CREATE TABLE orvex_pcp.lote_entrada (")));
        QVERIFY(r.out.contains(QLatin1String("CREATE INDEX orvex_pcp.ix_lote_entrada_caixa ON orvex_pcp.lote_entrada (numero_caixa);")));
    }
};

// A test main built on QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TstOrvexDb)
#include "tst_orvexdb.moc"
