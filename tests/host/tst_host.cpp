// The module as the suite's host uses it: the shared library loaded with
// dlopen, its entry points called by name, LibExit and the unload; and the
// stand-in host program's options, session and failures.
#include "session/OrvexFixture.h"

#include "host/HostDatabase.h"
#include "host/HostError.h"
#include "host/HostMainWindow.h"
#include "host/HostOptions.h"
#include "host/ModuleLibrary.h"
#include "support/ModalDriver.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QProcess>
#include <QSqlDriver>
#include <QtTest>
#include <dlfcn.h>
#include <unistd.h>

namespace {

QString BuildPath(const QString &relative)
{
    return qEnvironmentVariable("ORVEX_BUILD_DIR") + QLatin1Char('/') + relative;
}

QString ModulePath()
{
    return BuildPath(QStringLiteral("lib/librastreabilidade.so"));
}

bool ModuleMapped()
{
    // RTLD_NOLOAD makes dlopen only look the library up and never map it, so asking does not
    // change the answer. A successful lookup still takes a reference, and the dlclose gives it
    // back so the module's own unload can still unmap it.
    void *h = dlopen(QFile::encodeName(ModulePath()).constData(), RTLD_NOW | RTLD_NOLOAD);
    if (h)
        dlclose(h);
    // Only the pointer value is compared here, after the reference has been released.
    return h != nullptr;
}

QList<QWidget *> ReportWindows()
{
    QList<QWidget *> windows;
    // Windows are matched by exact title and hidden ones count too, so an empty result means the
    // module's forms were destroyed and not merely hidden.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->windowTitle() == QLatin1String("Rastreabilidade Item Produzido"))
            windows << w;
    return windows;
}

// Collects what is written to standard error while alive.
class StderrCapture
{
public:
    // Flushing first keeps text buffered before the capture out of the temporary file.
    StderrCapture()
    {
        std::fflush(stderr);
        m_file.open();
        // The original stderr is kept as a duplicate descriptor so that Finish can put it back
        // onto descriptor 2.
        m_saved = dup(2);
        dup2(m_file.handle(), 2);
    }
    // Finish is the only place descriptor 2 is restored, so each capture has to end with one call
    // to it. It flushes, restores stderr, rewinds the file and returns everything written while
    // the capture was active.
    QString Finish()
    {
        std::fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
        m_file.seek(0);
        return QString::fromUtf8(m_file.readAll());
    }

private:
    QTemporaryFile m_file;
    int m_saved = -1;
};

} // namespace

class TestHost : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void options_data();
    void options();
    void hostSessionRows();

    void moduleLifecycle();
    void windowOpensReport();
    void reloadAfterUnload();
    void unloadWithoutLibExit();
    void missingModuleOrExport();
    void hostWithoutQApplication_data();
    void hostWithoutQApplication();
    void hostProgramStartFailures_data();
    void hostProgramStartFailures();
    void hostHelpWithoutDisplay();

private:
    // Opens a named connection on the fixture's database, sets up the session with the fixture's
    // role password and the options' default company, then writes the session parameters for the
    // given language.
    QSqlDatabase OpenHost(const QString &name, int language);

    // m_fixture owns the database directory that every test and every spawned host process points
    // at.
    OrvexFixture m_fixture;
    // m_db is the host connection named "host", shared by all tests; initTestCase opens it and
    // cleanupTestCase removes it.
    QSqlDatabase m_db;
};

QSqlDatabase TestHost::OpenHost(const QString &name, int language)
{
    HostOptions o;
    o.databaseDir = m_fixture.Dir();
    o.language = language;
    QSqlDatabase db = HostDatabase::Open(o, name);
    HostDatabase::SetUpSession(db, OrvexFixture::RolePassword(), o.company);
    HostDatabase::WriteSessionParameters(db, HostDatabase::SessionParameters(o));
    return db;
}

void TestHost::initTestCase()
{
    // The built module must exist before the fixture is created, because every test loads it.
    QVERIFY(QFile::exists(ModulePath()));
    QVERIFY(m_fixture.Create());
    m_db = OpenHost(QStringLiteral("host"), 1);
    QVERIFY(m_db.isOpen());
}

void TestHost::cleanup()
{
    // cleanup runs after each test function. A test that stops midway with the clock offset set
    // does not leak into the next test. Each test must also leave the library unmapped.
    orvex::server::setClockOffset(m_fixture.Dir(), 0);
    QVERIFY(!ModuleMapped());
}

void TestHost::cleanupTestCase()
{
    // removeDatabase expects no QSqlDatabase handle to the connection to remain, so m_db is
    // emptied first.
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("host"));
}

void TestHost::options_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected"); // "db|driver|user|company|language|module|open", or "error: part"
    // With no arguments, the module path is empty and openAtOnce prints as 0.
    QTest::newRow("defaults") << QStringList{} << "var/demo|QORVEX|ORVEX|1|1||0";
    QTest::newRow("everything")
        << QStringList{"--db", "/d", "--user", "gerente", "--company", "2", "--language", "3",
                       "--module", "/m.so", "--open"}
        << "/d|QORVEX|gerente|2|3|/m.so|1";
    // For the QOCI driver the database name column shows the server, here PROD.
    QTest::newRow("oracle") << QStringList{"--driver", "QOCI", "--server", "PROD", "--port", "1521"}
                            << "PROD|QOCI|ORVEX|1|1||0";
    QTest::newRow("oracle without server") << QStringList{"--driver", "QOCI"} << "error: --server";
    QTest::newRow("db with another driver") << QStringList{"--driver", "QOCI", "--server", "X", "--db", "d"}
                                            << "error: --db";
    QTest::newRow("language 4") << QStringList{"--language", "4"} << "error: --language";
    QTest::newRow("company 0") << QStringList{"--company", "0"} << "error: --company";
    QTest::newRow("company nan") << QStringList{"--company", "nan"} << "error: --company";
    QTest::newRow("company inf") << QStringList{"--company", "inf"} << "error: --company";
    QTest::newRow("company 1e308") << QStringList{"--company", "1e308"} << "error: --company";
    // A line break inside the user name is refused instead of being passed on.
    QTest::newRow("user with a line break") << QStringList{"--user", "orvex\nLANGUAGE=2"} << "error: --user";
    QTest::newRow("missing value") << QStringList{"--db"} << "error: --db";
    // A password on the command line is refused, and the message names the environment variable
    // instead.
    QTest::newRow("password refused") << QStringList{"--password", "x"} << "error: ORVEX_PASSWORD";
    QTest::newRow("unknown") << QStringList{"--bogus"} << "error: --bogus";
}

void TestHost::options()
{
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    // Parse either returns options, which are joined with '|' in the same order as the expected
    // column, or throws. A row that expects an error but parses cleanly fails the QCOMPARE,
    // because its expected text starts with "error: ".
    try {
        const HostOptions o = HostOptions::Parse(args);
        QCOMPARE(QStringList({o.DatabaseName(), o.driver, o.user, QString::number(o.company),
                              QString::number(o.language), o.modulePath, QString::number(o.openAtOnce)})
                     .join('|'),
                 expected);
    } catch (const HostError &e) {
        QVERIFY2(expected.startsWith("error: "), e.what());
        // The text after the 7-character "error: " prefix must appear in the message; for "error:
        // --db" that is "--db".
        QVERIFY2(QString::fromUtf8(e.what()).contains(expected.mid(7)), e.what());
    }
}

void TestHost::hostSessionRows()
{
    // A stale *BDE* row with n_value 9 and an unrelated row are planted first. Afterwards the
    // stale *BDE* row is gone and OTHER is untouched. Ordering by n_value and then name puts
    // "*BDE*SERVER NAME" before "OTHER", because '*' sorts before 'O'.
    QVERIFY(OrvexFixture::AddSessionRow(m_db, "*BDE*OLD", 9, "stale"));
    QVERIFY(OrvexFixture::AddSessionRow(m_db, "OTHER", 1, "kept"));
    HostOptions o;
    o.databaseDir = m_fixture.Dir();
    o.company = 2;
    o.language = 3;
    HostDatabase::WriteSessionParameters(m_db, HostDatabase::SessionParameters(o));
    QSqlQuery q(m_db);
    QVERIFY(q.exec("select name, n_value, c_value from orvex.orvex_session order by n_value, name"));
    QStringList rows;
    while (q.next())
        rows << QStringLiteral("%1|%2|%3").arg(q.value(0).toString()).arg(q.value(1).toInt()).arg(q.value(2).toString());
    QCOMPARE(rows, (QStringList{"*BDE*SERVER NAME|1|" + m_fixture.Dir(), "OTHER|1|kept",
                                "*BDE*USER NAME|2|ORVEX", "*BDE*LANGUAGE|3|3", "*BDE*DEFAULT COMPANY|4|2"}));
    // The table is emptied and rewritten so that later tests start with only the parameters for
    // company 2 and language 3.
    QVERIFY(OrvexFixture::Exec(m_db, "delete orvex.orvex_session"));
    HostDatabase::WriteSessionParameters(m_db, HostDatabase::SessionParameters(o));
}

void TestHost::moduleLifecycle()
{
    HostOptions o;
    o.databaseDir = m_fixture.Dir();
    o.language = 3;
    // Language 3 is written before loading, because the module reads these parameters when DBSync
    // attaches it.
    HostDatabase::WriteSessionParameters(m_db, HostDatabase::SessionParameters(o));
    // Constructing ModuleLibrary maps the library, and its scope ends with the test, which cleanup
    // checks.
    ModuleLibrary module(ModulePath());
    QVERIFY(ModuleMapped());

    module.DBSync(m_db.driver());
    // The test expects DBSync to leave orvex_session empty. reloadAfterUnload depends on this.
    QCOMPARE(OrvexFixture::Scalar(m_db, "select count(*) from orvex.orvex_session").toInt(), 0);

    // Modal: the form, in the host's language, freed when it closes.
    {
        ModalDriver dialogs;
        QString exitCaption;
        dialogs.Then([&](QWidget *w) {
            if (auto *b = w->findChild<QAbstractButton *>("B_Sair"))
                exitCaption = b->text();
            ModalDriver::CloseWindow(w);
        });
        module.Show(true);
        QCOMPARE(dialogs.Seen().size(), 1);
        QCOMPARE(dialogs.Seen().at(0).title, QString("Rastreabilidade Item Produzido"));
        QCOMPARE(exitCaption, QString("E&xit"));
        // The closed form is only queued for deletion, so deferred deletes are run before counting
        // windows.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(ReportWindows().isEmpty());
    }
    // Modal with the server's clock 4 hours ahead: the warning instead.
    {
        // 4 * 3600 = 14400 seconds ahead, which makes the form show the clock warning instead.
        // "OK" is queued before Show because the modal call blocks.
        orvex::server::setClockOffset(m_fixture.Dir(), 4 * 3600);
        ModalDriver dialogs;
        dialogs.Press("OK");
        module.Show(true);
        QCOMPARE(dialogs.Seen().size(), 1);
        QCOMPARE(dialogs.Seen().at(0).text,
                 QString("Data/hora do servidor é muito diferente do computador local."));
        orvex::server::setClockOffset(m_fixture.Dir(), 0);
    }

    // A handle that is no connection: an error the host can read, no crash.
    int dummy = 0;
    try {
        // A pointer to an int stands in for a connection handle. The call must come back as a
        // HostError and must not reach the database.
        module.DBSyncRaw(&dummy);
        QFAIL("a foreign handle must be refused");
    } catch (const HostError &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains("não pertence a nenhuma conexão"), e.what());
    }
    // DBSync again, twice: attached again to the same connection.
    module.DBSync(m_db.driver());
    module.DBSync(m_db.driver());

    // Non-modal: the call returns with the form open.
    module.Show(false);
    QCOMPARE(ReportWindows().size(), 1);
    QVERIFY(ReportWindows().at(0)->isVisible());

    // LibExit comes before Unload here; unloadWithoutLibExit covers the other order.
    module.LibExit();
    module.Unload();
    QVERIFY(!ModuleMapped());
    // Nothing of the module is left; the host's connection works on.
    QVERIFY(ReportWindows().isEmpty());
    // Pending events are processed after the unload, so queued events cannot touch the unmapped
    // code before the connection is checked.
    QCoreApplication::processEvents();
    QVERIFY(m_db.isOpen());
    // The module's unload must not end the host's session; the package still answers with company
    // 1.
    QCOMPARE(OrvexFixture::Scalar(m_db, "select ORVEX.PKG_ORVEX.GET_EMPRESA from dual").toInt(), 1);
}

void TestHost::windowOpensReport()
{
    ModuleLibrary module(ModulePath());
    module.DBSync(m_db.driver());
    {
        // The window lives in an inner scope so it is destroyed before LibExit and Unload. Each
        // Dismiss is queued before the click or trigger that opens a modal dialog.
        HostMainWindow window(module, QStringLiteral("teste"));
        window.show();
        // The button: modal.
        ModalDriver dialogs;
        dialogs.Dismiss();
        window.findChild<QPushButton *>("btnRastreabilidade")->click();
        QCOMPARE(dialogs.Seen().size(), 1);
        QCOMPARE(dialogs.Seen().at(0).title, QString("Rastreabilidade Item Produzido"));
        // The recall report's menu entry, through the library's own export.
        dialogs.Dismiss();
        window.findChild<QAction *>("actionRecolhimento")->trigger();
        QCOMPARE(dialogs.Seen().size(), 2);
        QCOMPARE(dialogs.Seen().at(1).title, QString("Recolhimento - Rastreabilidade Direta"));
        // The menu entry for the non-modal window: it stays open.
        window.findChild<QAction *>("actionRastreabilidadeNaoModal")->trigger();
        // The non-modal report outlives this check and is only removed by the unload below.
        QCOMPARE(ReportWindows().size(), 1);
        QVERIFY(ReportWindows().at(0)->isVisible());
    }
    module.LibExit();
    module.Unload();
    QVERIFY(ReportWindows().isEmpty());
}

void TestHost::reloadAfterUnload()
{
    HostOptions o;
    o.databaseDir = m_fixture.Dir();
    // The parameters are written once, before the loop. Round 0 reads them and shows the language
    // 2 caption. Because DBSync empties the table, round 1 finds nothing and shows another
    // caption.
    o.language = 2;
    HostDatabase::WriteSessionParameters(m_db, HostDatabase::SessionParameters(o));
    for (int round = 0; round < 2; ++round) {
        ModuleLibrary module(ModulePath());
        module.DBSync(m_db.driver());
        ModalDriver dialogs;
        QString exitCaption;
        dialogs.Then([&](QWidget *w) {
            if (auto *b = w->findChild<QAbstractButton *>("B_Sair"))
                exitCaption = b->text();
            ModalDriver::CloseWindow(w);
        });
        module.Show(true);
        QCOMPARE(dialogs.Seen().size(), 1);
        // Each load reads the parameters afresh (the second round finds none).
        QCOMPARE(exitCaption, round == 0 ? QString("&Salir") : QString("&Sair"));
        module.LibExit();
        module.Unload();
        QVERIFY(!ModuleMapped());
    }
}

void TestHost::unloadWithoutLibExit()
{
    // The module is held through unique_ptr, while the test calls Unload directly without calling
    // LibExit first.
    auto module = std::make_unique<ModuleLibrary>(ModulePath());
    module->DBSync(m_db.driver());
    module->Show(false);
    QCOMPARE(ReportWindows().size(), 1);

    StderrCapture err;
    module->Unload();
    const QString said = err.Finish();
    // An unload without LibExit must still close the forms and unmap the library, and it must say
    // so on stderr.
    QVERIFY2(said.contains("sem LibExit"), qPrintable(said));
    QVERIFY(!ModuleMapped());
    QVERIFY(ReportWindows().isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(OrvexFixture::Scalar(m_db, "select 1 from dual").toInt(), 1);
}

void TestHost::missingModuleOrExport()
{
    // A path that does not exist makes the constructor throw.
    QVERIFY_THROWS_EXCEPTION(HostError, ModuleLibrary(BuildPath("lib/no-such-module.so")));
    try {
        // A library that loads but lacks the entry points is refused, and the message names the
        // missing export.
        ModuleLibrary stub(BuildPath("tests/libnoexports.so"));
        QFAIL("a library without the entry points must be refused");
    } catch (const HostError &e) {
        QVERIFY2(QString::fromUtf8(e.what()).contains("Ex_F_RRastreabilidadeItemProduzido"), e.what());
    }
}

void TestHost::hostWithoutQApplication_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("lines");
    // For "none", the expected lines show the module ran under a QApplication, its DBSync refused
    // the handle given to it, and no application remained after the unload. For "core", DBSync is
    // refused because the host's QCoreApplication has no windows.
    QTest::newRow("no Qt application")
        << "none"
        << QStringList{"app=QApplication", "dbsync=O handle informado ao banco de dados 'Data_Base' "
                                           "não pertence a nenhuma conexão",
                       "libexit=", "unloaded=yes", "app-after=none"};
    QTest::newRow("QCoreApplication")
        << "core"
        << QStringList{"app=QCoreApplication",
                       "dbsync=O módulo não foi carregado: O programa hospedeiro tem uma aplicação Qt "
                       "sem janelas (QCoreApplication); o módulo precisa de uma QApplication",
                       "libexit=", "unloaded=yes", "app-after=QCoreApplication"};
}

void TestHost::hostWithoutQApplication()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, lines);
    QProcess p;
    // A separate process is needed because this test process already has its own QApplication, and
    // a process holds only one application object.
    p.start(BuildPath("tests/standin-host"), {mode, ModulePath()});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    // SkipEmptyParts drops the empty piece after the final newline.
    QCOMPARE(out.split('\n', Qt::SkipEmptyParts), lines);
}

void TestHost::hostProgramStartFailures_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    // initTestCase has already run when this data function runs, so the fixture directory exists.
    const QString db = m_fixture.Dir();
    QTest::newRow("no module") << QStringList{"--db", db, "--module", BuildPath("lib/none.so")} << 2
                               << "Não foi possível carregar o módulo";
    QTest::newRow("no export") << QStringList{"--db", db, "--module", BuildPath("tests/libnoexports.so")} << 2
                               << "não exporta";
    // Appending "-missing" to the fixture directory gives a database path that does not exist.
    QTest::newRow("no database") << QStringList{"--db", db + "-missing"} << 2 << "não existe";
    QTest::newRow("not a database") << QStringList{"--db", BuildPath("tests")} << 2
                                    << "Não foi possível abrir o banco de dados";
    QTest::newRow("bad option") << QStringList{"--language", "9"} << 2 << "--language";
    // The empty message is contained in any text, so the help row checks only the exit status.
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
}

void TestHost::hostProgramStartFailures()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, message);
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The program reads the role password from the environment, not from its arguments.
    env.insert("ORVEX_ROLE_PASSWORD", OrvexFixture::RolePassword());
    p.setProcessEnvironment(env);
    p.start(BuildPath("bin/orvex-host"), args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString err = QString::fromUtf8(p.readAllStandardError());
    QCOMPARE(p.exitCode(), status);
    QVERIFY2(err.contains(message), qPrintable(err));
}

// --help answers on a terminal where no window system can start.
void TestHost::hostHelpWithoutDisplay()
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Forcing xcb with no DISPLAY or WAYLAND_DISPLAY makes any attempt to start the window system
    // fail. Help must therefore print its usage before any GUI application is created, with
    // nothing written to stderr.
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    p.setProcessEnvironment(env);
    p.start(BuildPath("bin/orvex-host"), {"--help"});
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(QString::fromUtf8(p.readAllStandardOutput()).contains("uso: orvex-host"));
    QCOMPARE(p.readAllStandardError(), QByteArray());
}

// QTEST_MAIN gives this process the QApplication that the module's forms need, as the "core" row
// shows.
QTEST_MAIN(TestHost)
#include "tst_host.moc"
