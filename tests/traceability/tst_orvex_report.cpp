// orvex-report: its command line, and the program itself run on a small
// demo plant without a display, as a batch job would run it.
#include "TraceabilityFixture.h"

#include "host/HostError.h"
#include "host/ReportOptions.h"
#include "server/Storage.h"
#include "server/demo/DemoShowcase.h"
#include "support/OutputFileChecks.h"

#include <QImage>
#include <QProcess>

namespace showcase = orvex::demo::showcase;

// Lets the QTest data columns below hold these enums.
Q_DECLARE_METATYPE(ReportOptions::Mode)
Q_DECLARE_METATYPE(ReportOptions::Format)

class TstOrvexReport : public QObject
{
    Q_OBJECT

    QTemporaryDir out;
    // Folder of the demo database built once in initTestCase; Run passes it with --db to every
    // run.
    QString dbDir;
    QTemporaryDir dbHolder;

    struct Result
    {
        // Stays -1 when the program did not finish within the wait or did not exit normally, which
        // fails every status check.
        int status = -1;
        QString errors;
    };

    // The program is looked up under the build folder given by the ORVEX_BUILD_DIR environment
    // variable.
    static QString Program() { return qEnvironmentVariable("ORVEX_BUILD_DIR") + "/bin/orvex-report"; }

    Result Run(const QStringList &arguments, const QString &program = Program())
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The role password reaches the program through the environment, because the parse tests
        // refuse a --password option.
        env.insert("ORVEX_ROLE_PASSWORD", TraceabilityFixture::RolePassword());
        env.remove("QT_QPA_PLATFORM");   // the program chooses the offscreen platform itself
        // With no display variables left, the program runs as a batch job on a machine without a
        // display.
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        p.setProcessEnvironment(env);
        // The caller's arguments come after "--db dbDir", so a test giving its own --db puts it
        // second.
        p.start(program, QStringList{"--db", dbDir} + arguments);
        if (!p.waitForFinished(120000))
            return {};
        // Standard error is decoded as UTF-8 because the expected messages contain accented
        // Portuguese text.
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }

private slots:
    void initTestCase()
    {
        dbDir = dbHolder.path() + "/db";
        orvex::demo::DemoOptions options;
        options.boxes = 3000;
        // One demo plant with 3000 boxes is shared by every run of this test; the tests only read
        // from it.
        orvex::demo::SuiteDatabase::createDemo(dbDir, TraceabilityFixture::RolePassword(), options);
    }

    void parses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<ReportOptions::Mode>("mode");
        QTest::addColumn<ReportOptions::Format>("format");
        using M = ReportOptions::Mode;
        using F = ReportOptions::Format;
        // The label is given with surrounding spaces; parses expects it trimmed.
        QTest::newRow("label") << QStringList{"--company", "1", "--label", " 100000000001 ", "--out", "a.pdf"}
                               << M::Label << F::Pdf;
        // The format comes from the output's extension regardless of case: "a.JSON" gives Json.
        QTest::newRow("order") << QStringList{"--company", "1", "--order", "1001", "--out", "a.JSON"} << M::Order
                               << F::Json;
        // An order with a product is still Order mode, and the company may come after the filter
        // options.
        QTest::newRow("order and product")
            << QStringList{"--order", "1001", "--product", "10231", "--company", "2", "--out", "a.png"} << M::Order
            << F::Png;
        QTest::newRow("product and date")
            << QStringList{"--company", "1", "--product", "10007", "--date", "14/03/2024", "--out", "a.pdf"}
            << M::ProductDate << F::Pdf;
        QTest::newRow("date") << QStringList{"--company", "1", "--date", "14/03/2024", "--out", "a.pdf", "--language",
                                             "3"}
                              << M::Date << F::Pdf;
        QTest::newRow("all") << QStringList{"--all", "--company", "1", "--out", "a.pdf"} << M::All << F::Pdf;
    }

    // Parse is checked without running the program or opening the database.
    void parses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(ReportOptions::Mode, mode);
        QFETCH(ReportOptions::Format, format);
        const ReportOptions o = ReportOptions::Parse(arguments);
        QCOMPARE(o.mode, mode);
        QCOMPARE(o.format, format);
        if (mode == ReportOptions::Mode::Label)
            QCOMPARE(o.label, QStringLiteral("100000000001"));
        if (arguments.contains("--date"))
            QCOMPARE(o.date, QDate(2024, 3, 14));
        if (arguments.contains("--language"))
            QCOMPARE(o.host.language, 3);
        // Company 2 is expected only where "2" is among the arguments, which holds only for the
        // "order and product" row.
        QCOMPARE(o.host.company, arguments.contains("2") ? 2.0 : 1.0);
    }

    void refusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Each row must make Parse throw HostError; these cover missing, conflicting and malformed
        // options.
        QTest::newRow("no filter") << QStringList{"--company", "1", "--out", "a.pdf"};
        QTest::newRow("no company") << QStringList{"--label", "1", "--out", "a.pdf"};
        QTest::newRow("no output") << QStringList{"--company", "1", "--all"};
        QTest::newRow("label and order") << QStringList{"--company", "1", "--label", "1", "--order", "1", "--out",
                                                        "a.pdf"};
        QTest::newRow("product alone") << QStringList{"--company", "1", "--product", "10007", "--out", "a.pdf"};
        QTest::newRow("order and date") << QStringList{"--company", "1", "--order", "1", "--date", "14/03/2024",
                                                       "--out", "a.pdf"};
        QTest::newRow("all and a date") << QStringList{"--company", "1", "--all", "--date", "14/03/2024", "--out",
                                                       "a.pdf"};
        // A day that does not exist in that month has to be refused rather than rolled over.
        QTest::newRow("not a date") << QStringList{"--company", "1", "--date", "31/02/2024", "--out", "a.pdf"};
        // The program reserves this date to mean "no date", so it cannot be given as a filter.
        QTest::newRow("the no-date sentinel") << QStringList{"--company", "1", "--date", "01/01/1889", "--out", "a.pdf"};
        // Non-finite or out-of-range company numbers must not be accepted as a company.
        QTest::newRow("company nan") << QStringList{"--company", "nan", "--all", "--out", "a.pdf"};
        QTest::newRow("company inf") << QStringList{"--company", "inf", "--all", "--out", "a.pdf"};
        QTest::newRow("company 1e308") << QStringList{"--company", "1e308", "--all", "--out", "a.pdf"};
        QTest::newRow("order not a whole number")
            << QStringList{"--company", "1", "--order", "10.5", "--out", "a.pdf"};
        QTest::newRow("unknown output") << QStringList{"--company", "1", "--all", "--out", "a.txt"};
        QTest::newRow("unknown option") << QStringList{"--company", "1", "--all", "--out", "a.pdf", "--open"};
        QTest::newRow("password") << QStringList{"--company", "1", "--all", "--out", "a.pdf", "--password", "x"};
        // "--out" as the last argument has no value after it.
        QTest::newRow("missing value") << QStringList{"--company", "1", "--all", "--out"};
    }

    void refusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        QVERIFY_THROWS_EXCEPTION(HostError, ReportOptions::Parse(arguments));
    }

    // The report written without a display, in each format.
    void writesTheReport_data()
    {
        QTest::addColumn<QStringList>("filter");
        QTest::addColumn<QString>("file");
        QTest::newRow("label to PDF") << QStringList{"--label", showcase::kRichLabel} << "label.pdf";
        QTest::newRow("order to JSON") << QStringList{"--order", "1001"} << "order.json";
        QTest::newRow("product and date to PNG") << QStringList{"--product", "10007", "--date", "14/03/2024"}
                                                 << "product.png";
        // The whole company: the screen's question before such a run is not
        // asked here (a message box would wait for ever without a display).
        QTest::newRow("whole company to JSON") << QStringList{"--all"} << "all.json";
    }

    void writesTheReport()
    {
        QFETCH(QStringList, filter);
        QFETCH(QString, file);
        const QString path = out.filePath(file);
        // Company and output come first and the row's filter is appended, so each row lists only
        // its filter.
        const Result r = Run(QStringList{"--company", "1", "--out", path} + filter);
        QVERIFY2(r.status == 0, qPrintable(r.errors));
        QVERIFY(QFileInfo(path).size() > 0);
        if (file.endsWith(".pdf")) {
            QFile pdf(path);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            // Every PDF file starts with the five bytes "%PDF-".
            QVERIFY(pdf.read(5) == "%PDF-");
        } else if (file.endsWith(".json")) {
            QFile json(path);
            QVERIFY(json.open(QIODevice::ReadOnly));
            const QJsonObject doc = QJsonDocument::fromJson(json.readAll()).object();
            // The JSON dump must have at least two pages, and its text runs must include the
            // process total caption and the company heading.
            QVERIFY(Dump::Pages(doc).size() >= 2);
            QVERIFY(Dump::AllTexts(doc).contains("Total Processo:"));
            QVERIFY(Dump::AllTexts(doc).contains("1 - FRIGORÍFICO BOI DOURADO LTDA"));
        } else {
            const QImage page(path);
            QVERIFY(!page.isNull());
            // The page's width-to-height ratio must match A4 portrait, 210 by 297 mm, to within
            // 0.01.
            QVERIFY(qAbs(double(page.width()) / page.height() - 210.0 / 297.0) < 0.01);
        }
    }

    // A write that fails on a full disk ends the run with status 1 and one
    // line naming the file and the reason; no file is left, not even a
    // partial one, and an existing file stays as it was. (The engine's tests
    // also fail the writes with a file-size limit, which needs no root; here
    // it would fail the database's writes first.)
    void failedWritesLeaveNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("PDF") << "order.pdf";
        QTest::newRow("JSON") << "order.json";
        QTest::newRow("PNG") << "order.png";
    }
    void failedWritesLeaveNoFile()
    {
        QFETCH(QString, name);
        SmallDisk disk;
        // Mounting the tmpfs needs root; without it this test is skipped rather than failed.
        SMALL_DISK_OR_SKIP(disk);
        const QString path = disk.FilePath(name);
        // The output path already holds known contents before the disk is filled, so the check
        // below shows whether a failed write left it untouched.
        QVERIFY(disk.Put(name, "old contents"));
        // With the default free of 0 the disk is left with no room, so the report's write fails.
        QVERIFY(disk.Fill());
        const Result r = Run({"--company", "1", "--order", "1001", "--out", path});
        QCOMPARE(r.status, 1);
        const QString reason = "sem espaço no dispositivo";
        // Only lines starting with the program's prefix are compared, so other output on standard
        // error does not matter, yet exactly one such line is required.
        const QStringList said = r.errors.split('\n').filter(QRegularExpression("^orvex-report: "));
        QCOMPARE(said, QStringList{QString("orvex-report: Não foi possível gravar o arquivo %1: %2").arg(path, reason)});
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old contents"));
        // Files leaves out the filler, so anything besides the original name would be a temporary
        // or partial file left behind.
        QCOMPARE(disk.Files(), QStringList{name});
    }

    // An output path that is a symbolic link: the link is replaced by a new
    // file with the umask's mode, its target stays as it was.
    void linkIsReplacedNotWrittenThrough_data() { failedWritesLeaveNoFile_data(); }
    // LinkedOutput sets umask 077 while it lives, and the child process inherits it, so the new
    // file is expected with mode 0600.
    void linkIsReplacedNotWrittenThrough()
    {
        QFETCH(QString, name);
        LinkedOutput link(name);
        QVERIFY(link.Ready());
        const Result r = Run({"--company", "1", "--order", "1001", "--out", link.Path()});
        QVERIFY2(r.status == 0, qPrintable(r.errors));
        QVERIFY2(link.Problem().isEmpty(), qPrintable(link.Problem()));
    }

    // A translation file beside the program that cannot be read as one (a
    // folder, a link to /dev/zero) ends the run at once with status 1 and
    // one line on standard error: no message box waits on the offscreen
    // platform, and the device is not read without end.
    void badTranslationFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder" << "é um diretório";
        QTest::newRow("link to /dev/zero") << "zero" << "não é um arquivo comum";
    }
    void badTranslationFile()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // A copy of the program in a folder of its own, with the plugins
        // where it looks for them.
        QTemporaryDir place;
        QVERIFY(QDir().mkdir(place.filePath("bin")));
        const QString program = place.filePath("bin/orvex-report");
        QVERIFY(QFile::copy(Program(), program));
        // The plugins folder is linked as a sibling of bin, where the copied program looks for it.
        QVERIFY(QFile::link(qEnvironmentVariable("ORVEX_BUILD_DIR") + "/plugins", place.filePath("plugins")));
        const QString ini = place.filePath("bin/traducaodevexpress.ini");
        // A folder and a link to an endless device are each a translation path that cannot be read
        // as a file.
        if (kind == "folder")
            QVERIFY(QDir().mkdir(ini));
        else
            QVERIFY(QFile::link("/dev/zero", ini));
        const QString path = out.filePath("traducao-" + kind + ".pdf");
        const Result r = Run({"--company", "1", "--order", "1001", "--out", path}, program);
        QCOMPARE(r.status, 1);
        const QStringList said = r.errors.split('\n').filter(QRegularExpression("^orvex-report: "));
        QCOMPARE(said, QStringList{QString("orvex-report: Não foi possível ler o arquivo de tradução \"%1\": %2").arg(ini, reason)});
        // The run ends before any output is written.
        QVERIFY(!QFile::exists(path));
    }

    // Warnings on standard error with status 3 and nothing written; a
    // database that cannot be used, status 2.
    void warningsAndFailures_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("message");
        // Warnings end with status 3, and refusals of the company or the arguments end with status
        // 2; the message is matched case-insensitively as a substring of standard error.
        QTest::newRow("no data") << QStringList{"--company", "1", "--order", "99999"} << 3
                                 << "Atenção! Não foi localizado dados para a impressão do Relatório!";
        QTest::newRow("unknown label") << QStringList{"--company", "1", "--label", "999"} << 3
                                       << "Atenção! Não foi localizado dados para a impressão do Relatório!";
        QTest::newRow("product not registered")
            << QStringList{"--company", "1", "--product", "99999999", "--date", "14/03/2024"} << 3
            << "Produto não cadastrado no Sistema!";
        QTest::newRow("product not of the order")
            << QStringList{"--company", "1", "--order", "1001", "--product", "10007"} << 3
            << "Produto não cadastrado no Sistema!";
        QTest::newRow("company not allowed") << QStringList{"--company", "9", "--all"} << 2 << "empresa";
        // "--out" is appended by the test, so this run has a company and an output but no filter,
        // which is a usage error.
        QTest::newRow("bad arguments") << QStringList{"--company", "1"} << 2 << "uso: orvex-report";
    }

    void warningsAndFailures()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, message);
        const QString path = out.filePath("warned.pdf");
        // Any file left by an earlier row is removed, so the absence check below reflects only
        // this run.
        QFile::remove(path);
        const Result r = Run(arguments + QStringList{"--out", path});
        QCOMPARE(r.status, status);
        QVERIFY2(r.errors.contains(message, Qt::CaseInsensitive), qPrintable(r.errors));
        QVERIFY(!QFileInfo::exists(path));
    }

    // The remains of a killed "orvex-db demo" are refused with status 2.
    void incompleteDatabaseIsRefused()
    {
        QTemporaryDir tmp;
        const QString incomplete = tmp.filePath("db");
        // A folder made by createDatabase with its last argument false, which the program must
        // refuse as incomplete.
        orvex::server::createDatabase(incomplete, TraceabilityFixture::RolePassword(), false);
        const QString path = out.filePath("incomplete.pdf");
        // This --db follows the one Run adds, so the test passes only if the program uses the
        // later value.
        const Result r = Run({"--db", incomplete, "--company", "1", "--all", "--out", path});
        QCOMPARE(r.status, 2);
        QVERIFY2(r.errors.contains("banco incompleto: gere novamente"), qPrintable(r.errors));
        QVERIFY(!QFileInfo::exists(path));
    }
};

QTEST_MAIN(TstOrvexReport)
#include "tst_orvex_report.moc"
