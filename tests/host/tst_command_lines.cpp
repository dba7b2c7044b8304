/*
 * Runs each built program from ORVEX_BUILD_DIR/bin as a child process and checks how it reads its
 * command line: help and version output, exit status and message on bad arguments, and that
 * "--name=value" acts as "--name value". Run is the single path to every child and hands each test
 * its exit status and both captured outputs. Most tests give the child a fresh temporary working
 * folder and then require it to be still empty, so a program that took an option word for a folder
 * name shows up as a stray entry. CommandLine supplies the expected version string and
 * bad-argument status.
 */
#include "platform/core/CommandLine.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Every program's command line, read by QCommandLineParser: --help and
// --version answer at once with status 0, bad arguments get status 2 and the
// help on standard error, "--name=value" is "--name value", and no program
// takes an option for a file or a folder (bench_datasets once built a demo
// database in a folder named "--help").
class TestCommandLines : public QObject
{
    Q_OBJECT

    struct Result
    {
        // Stays -1 when the child timed out or crashed, a value no test expects, so such a run
        // fails every status comparison.
        int status = -1;
        QString out;
        QString err;
    };

    // An empty workingDir leaves the child in the test's own current folder.
    static Result Run(const QString &program, const QStringList &args, const QString &workingDir = QString())
    {
        QProcess p;
        if (!workingDir.isEmpty())
            p.setWorkingDirectory(workingDir);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The child runs without this variable whatever the test's environment holds, so its
        // output cannot depend on it.
        env.remove(QStringLiteral("ORVEX_ROLE_PASSWORD"));
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("ORVEX_BUILD_DIR") + QStringLiteral("/bin/") + program, args);
        // After 30 seconds the child is killed and reaped before returning, so no process outlives
        // the test; the default Result with status -1 then fails the caller's checks.
        if (!p.waitForFinished(30000)) {
            p.kill();
            p.waitForFinished();
            return {};
        }
        // A crashed child's exitCode is not meaningful, so an abnormal exit is reported as -1
        // instead.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
    }

    // Fourteen programs, each becoming one row of helpAndVersion.
    static QStringList Programs()
    {
        return {"orvex-host",   "orvex-report", "orvex-db",     "bench_datasets", "bench_db",
                "bench_demo",   "bench_export", "bench_lookup", "bench_recall",   "report-bench",
                "bench_server", "bench_traceability", "bench_preview", "bench_workbench"};
    }
    // The help's headings in the program's one language.
    static bool Portuguese(const QString &program)
    {
        // Prefix matching: "orvex-h" takes orvex-host and "orvex-r" orvex-report, while orvex-db
        // and report-bench match nothing here and are expected in English.
        return program.startsWith(QLatin1String("orvex-h")) || program.startsWith(QLatin1String("orvex-r"))
               || program == QLatin1String("bench_traceability") || program == QLatin1String("bench_preview");
    }

private slots:
    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("program");
        for (const QString &program : Programs())
            QTest::newRow(qPrintable(program)) << program;
    }
    void helpAndVersion()
    {
        QFETCH(QString, program);
        QTemporaryDir cwd;
        // The long and short help forms must answer the same way.
        for (const QString &help : {QStringLiteral("--help"), QStringLiteral("-h")}) {
            const Result r = Run(program, {help}, cwd.path());
            QCOMPARE(r.status, 0);
            // For orvex-host the output must hold "uso: orvex-host" and "Opções:"; for bench_db it
            // must hold "Usage: bench_db" and "Options:".
            const QString usage = Portuguese(program) ? QStringLiteral("uso: ") : QStringLiteral("Usage: ");
            const QString options = Portuguese(program) ? QStringLiteral("Opções:") : QStringLiteral("Options:");
            QVERIFY2(r.out.contains(usage + program) && r.out.contains(options), qPrintable(r.out));
            QVERIFY2(r.out.contains("--version"), qPrintable(r.out));
            // The other language's headings do not show up.
            QVERIFY2(!r.out.contains(Portuguese(program) ? "Options:" : "Opções:"), qPrintable(r.out));
        }
        const Result v = Run(program, {"--version"}, cwd.path());
        QCOMPARE(v.status, 0);
        // The whole output is exactly one line: for bench_db it is "bench_db", a space,
        // CommandLine::Version() and a newline.
        QCOMPARE(v.out, program + QLatin1Char(' ') + CommandLine::Version() + QLatin1Char('\n'));
        // Nothing was made in the working folder (no database named --help).
        QCOMPARE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    void badArguments_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        // Each message only needs to appear somewhere in standard error, so several rows give just
        // the option name and not the full wording.
        QTest::newRow("host, unknown") << "orvex-host" << QStringList{"--bogus"} << "opção desconhecida: --bogus";
        QTest::newRow("host, value missing") << "orvex-host" << QStringList{"--db"} << "falta o valor de --db";
        QTest::newRow("host, flag with a value") << "orvex-host" << QStringList{"--open=yes"} << "--open não leva valor";
        QTest::newRow("host, bad value as --name=value") << "orvex-host" << QStringList{"--language=9"} << "--language";
        QTest::newRow("host, an argument too many") << "orvex-host" << QStringList{"extra"} << "argumento a mais: extra";
        QTest::newRow("report, unknown") << "orvex-report" << QStringList{"--company=1", "--bogus"} << "--bogus";
        QTest::newRow("db, unknown") << "orvex-db" << QStringList{"--bogus"} << "unknown option --bogus";
        QTest::newRow("datasets, no folder") << "bench_datasets" << QStringList{} << "DIR is missing";
        QTest::newRow("datasets, unknown") << "bench_datasets" << QStringList{"dir", "--bogus"} << "--bogus";
        QTest::newRow("datasets, boxes not a number") << "bench_datasets" << QStringList{"dir", "--boxes=many"}
                                                      << "--boxes takes a whole number";
        QTest::newRow("export, unknown source") << "bench_export" << QStringList{"--source", "oracle"} << "--source";
        QTest::newRow("export, rows 0") << "bench_export" << QStringList{"--rows=0"} << "--rows";
        QTest::newRow("db bench, rows not a number") << "bench_db" << QStringList{"many"} << "ROWS";
        QTest::newRow("server bench, two arguments") << "bench_server" << QStringList{"5", "6"} << "unexpected argument: 6";
        QTest::newRow("report bench, unknown") << "report-bench" << QStringList{"--bogus"} << "--bogus";
        QTest::newRow("traceability, repeat 0") << "bench_traceability" << QStringList{"dir", "--repeat=0"} << "--repeat";
        QTest::newRow("preview, no company") << "bench_preview" << QStringList{"--all", "--out=x.pdf"} << "falta --company";
    }
    void badArguments()
    {
        QFETCH(QString, program);
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        QTemporaryDir cwd;
        const Result r = Run(program, args, cwd.path());
        // Every bad-argument case ends with the shared CommandLine::BadArguments status, whatever
        // the program.
        QCOMPARE(r.status, CommandLine::BadArguments);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // The help follows the problem.
        QVERIFY2(r.err.contains("--help"), qPrintable(r.err));
        // All of the problem report and the help go to standard error, leaving standard output
        // empty.
        QCOMPARE(r.out, QString());
        // A rejected command line must not have created anything in the working folder.
        QCOMPARE(QDir(cwd.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }

    // "--name=value" reaches the program as "--name value" does: both fail
    // alike on a database folder that does not exist.
    void equalsFormIsTheSameOption()
    {
        // The "missing" path lies inside a folder that exists but is never created itself, so both
        // runs fail on the same absent database folder.
        QTemporaryDir cwd;
        const QString missing = cwd.filePath("missing");
        const Result spaced = Run("orvex-report", {"--db", missing, "--company", "1", "--all", "--out", "x.pdf"});
        const Result joined = Run("orvex-report", {"--db=" + missing, "--company=1", "--all", "--out=x.pdf"});
        // Status 2 is expected as a literal here, not through CommandLine::BadArguments.
        QCOMPARE(spaced.status, 2);
        QCOMPARE(joined.status, spaced.status);
        // Identical standard error shows both spellings were parsed to the same values and reached
        // the same failure.
        QCOMPARE(joined.err, spaced.err);
        QVERIFY2(joined.err.contains(missing), qPrintable(joined.err));
    }
};

// A QCoreApplication is enough because these tests only start processes and read their output.
QTEST_GUILESS_MAIN(TestCommandLines)
#include "tst_command_lines.moc"
