// The module's life cycle and entry points, run in this process (the shared
// library's own load/unload is covered by the host tests): the module-wide
// objects, DBSync with the session parameters, the clock check of the report
// form, LibExit.
#include "session/OrvexFixture.h"

#include "errors/TF_Erro.h"
#include "lookup/TF_PesquisaGlobal.h"
#include "lookup/TF_PesquisaGlobal2.h"
#include "lookup/TF_PesquisaGlobal5.h"
#include "lookup/TF_PesquisaGlobal5Report.h"
#include "module/ClockCheck.h"
#include "module/ModuleEntry.h"
#include "module/ModuleLifetime.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/db/TDatabase.h"
#include "platform/ui/TApplication.h"
#include "platform/ui/TsiLang.h"
#include "platform/ui/TsiLangDispatcher.h"
#include "reports/traceability/TF_RRastreabilidadeItemProduzido.h"
#include "session/TDataModule_Library.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QSqlDriver>
#include <QThread>
#include <QTimer>
#include <QtTest>

namespace mod = orvex::module;

namespace {

// A driver that belongs to no connection of this process.
class StrayDriver : public QSqlDriver
{
public:
    // Every override does nothing, so the object serves only as a driver address that no
    // connection of this process owns, which DBSync has to refuse as a handle.
    bool hasFeature(DriverFeature) const override { return false; }
    bool open(const QString &, const QString &, const QString &, const QString &, int,
              const QString &) override { return false; }
    void close() override {}
    QSqlResult *createResult() const override { return nullptr; }
};

// Reads through DataModule_Library, so it may only be called between Load and LibExit, while that
// module object exists.
TDatabase *Database1() { return DataModule_Library->Database1; }

// Starts right after the second turns, so that the server's clock (whole
// seconds) and the local clock read the same second.
void WaitForFreshSecond()
{
    // Returns once the current second is at most 300 ms old: at 10:20:30.750 it sleeps in 5 ms
    // steps until just after 10:20:31.000. The rest of the second leaves time to read both clocks
    // before either turns, so an exact 3 h offset is not read as 3 h 1 s.
    while (QTime::currentTime().msec() > 300)
        QThread::msleep(5);
}

QList<TF_RRastreabilidadeItemProduzido *> ReportForms()
{
    // Hidden forms count as well as shown ones; qobject_cast yields null for every other top-level
    // widget, so only report forms are collected.
    QList<TF_RRastreabilidadeItemProduzido *> forms;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = qobject_cast<TF_RRastreabilidadeItemProduzido *>(w))
            forms << f;
    return forms;
}

} // namespace

// Loads the module once for the whole run, so all tests share its module-wide objects, and cleanup
// resets the server clock, the session table and the report forms after each test.
// libExitFreesInCreationOrder is declared last so that it runs last, because it ends the loaded
// state the other tests need.
class TestModule : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void clockRange_data();
    void clockRange();

    void loadCreatesModuleObjects();
    void dbSyncLanguage_data();
    void dbSyncLanguage();
    void languageOutOfRangeLeavesTranslators();
    void dbSyncTwiceAndWithoutParameters();
    void dbSyncRefusesForeignHandle_data();
    void dbSyncRefusesForeignHandle();
    void dbSyncFailingReadKeepsHandleAndParams();
    void dbSyncInstallsErrorDialog();

    void showModalClockCheck_data();
    void showModalClockCheck();
    void showNonModalSkipsClockCheck();
    void closingNonModalFormKeepsEventLoop();
    void showFailsOnBrokenConnection();

    void libExitFreesInCreationOrder();

private:
    // Writes the rows into the host's session table, then calls DBSync with the host's driver, in
    // the same order the host uses.
    void SyncWith(const QStringList &rows);

    // m_fixture owns the server directory and opens sessions; m_host is the host's session, and
    // its driver is the handle passed to DBSync.
    OrvexFixture m_fixture;
    QSqlDatabase m_host;
};

void TestModule::initTestCase()
{
    // Every session is opened through this driver name, so the run stops here if the driver is not
    // registered.
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QORVEX")));
    QVERIFY(m_fixture.Create());
    m_host = m_fixture.OpenSession(QStringLiteral("host"));
    QVERIFY(m_host.isOpen());
    // This is the only Load before the tests. The objects it creates stay in place until the last
    // test calls LibExit.
    mod::Load();
    QCOMPARE(mod::State(), mod::ModuleState::Loaded);
}

void TestModule::cleanup()
{
    // Undoes what tests change: it sets the server clock offset back to zero, deletes leftover
    // session rows so the next SyncWith starts from an empty table, and frees report forms that
    // non-modal shows left open.
    orvex::server::setClockOffset(m_fixture.Dir(), 0);
    OrvexFixture::Exec(m_host, QStringLiteral("delete orvex.orvex_session"));
    for (auto *f : ReportForms())
        f->Free();
}

// Rows "NAME=value" written as the host writes them, then DBSync.
void TestModule::SyncWith(const QStringList &rows)
{
    // n numbers the rows from 1 in list order, so an earlier row gets a lower number; the "first
    // of two wins" row depends on that order.
    int n = 0;
    for (const QString &row : rows) {
        // Splits at the first '=': "DEFAULT COMPANY=5" is stored under the name "*BDE*DEFAULT
        // COMPANY" with the value "5".
        const int eq = int(row.indexOf(QLatin1Char('=')));
        QVERIFY(OrvexFixture::AddSessionRow(m_host, "*BDE*" + row.left(eq), ++n, row.mid(eq + 1)));
    }
    // DBSync receives only the driver pointer of the host's connection, not the QSqlDatabase
    // itself.
    mod::DBSync(m_host.driver());
}

void TestModule::clockRange_data()
{
    QTest::addColumn<qint64>("serverAheadMs"); // server minus local
    QTest::addColumn<bool>("outOfRange");
    // 3 h is 10 800 000 ms, the edge of the allowed range.
    const qint64 h3 = 3 * 3600 * 1000;
    QTest::newRow("same time") << qint64(0) << false;
    QTest::newRow("exactly 3 h ahead") << h3 << false;
    QTest::newRow("exactly 3 h behind") << -h3 << false;
    QTest::newRow("3 h 1 min ahead") << h3 + 60000 << true;
    QTest::newRow("3 h 1 min behind") << -h3 - 60000 << true;
    // Here the server reads 13:20:31 and the local time is 10:20:30.999, only 3 h and 1 ms apart,
    // yet the row expects out of range. The rows only hold if the local time is also cut to whole
    // seconds, which gives 3 h 1 s.
    QTest::newRow("3 h 1 s ahead") << h3 + 1000 << true;
    QTest::newRow("3 h 1 s behind") << -h3 - 1000 << true;
    // The server has whole seconds: local milliseconds do not count.
    QTest::newRow("3 h behind, local 999 ms later") << -h3 - 999 << false;
    QTest::newRow("days apart") << qint64(-5) * 86400000 << true;
}

void TestModule::clockRange()
{
    QFETCH(qint64, serverAheadMs);
    QFETCH(bool, outOfRange);
    // The local time carries milliseconds, the server's does not.
    const QDateTime local(QDate(2024, 3, 15), QTime(10, 20, 30, 999));
    const QDateTime exact = local.addMSecs(serverAheadMs);
    // Drops the milliseconds of the exact time, as a server that keeps whole seconds would report
    // it.
    const QDateTime server = exact.addMSecs(-exact.time().msec());
    QCOMPARE(ServerClockOutOfRange(server, local), outOfRange);
}

void TestModule::loadCreatesModuleObjects()
{
    // This is the creation order. Components() must list these six first and in this order, which
    // is also the order LibExit is expected to free them in.
    QObject *expected[] = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                           F_PesquisaGlobal5Report, F_Erro, DataModule_Library};
    const QStringList names{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                            "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"};
    const QList<QObject *> owned = Application()->Components();
    // The list may hold more than six, since components added later, such as report forms, follow
    // these.
    QVERIFY(owned.size() >= 6);
    for (int i = 0; i < 6; ++i) {
        QVERIFY(expected[i]);
        QCOMPARE(owned[i], expected[i]);
        QCOMPARE(owned[i]->objectName(), names[i]);
        // Load creates the widgets among them but does not show them.
        if (auto *w = qobject_cast<QWidget *>(owned[i]))
            QVERIFY(!w->isVisible());
    }
    QCOMPARE(DefaultFormatSettings().ShortDateFormat, QString("dd/mm/yyyy"));
    // Load names the database component but does not connect it; it is only attached later,
    // through DBSync.
    QCOMPARE(Database1()->DatabaseName(), QString("Data_Base"));
    QVERIFY(!Database1()->Connected());
    // The dispatcher must be found by its name, since translators of later forms join this same
    // object.
    QCOMPARE(TsiLangDispatcher::Find("siLangDispatcher_Main"), DataModule_Library->siLangDispatcher_Main);
    // Qt's own texts in the module's language from the load on.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancelar"));
}

void TestModule::dbSyncLanguage_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("language");
    // If LANGUAGE is missing, empty or not a number, the active language stays at 1.
    QTest::newRow("absent") << QStringList{"DEFAULT COMPANY=1"} << 1;
    QTest::newRow("empty") << QStringList{"LANGUAGE="} << 1;
    QTest::newRow("not a number") << QStringList{"LANGUAGE=abc"} << 1;
    QTest::newRow("spanish") << QStringList{"LANGUAGE=2"} << 2;
    QTest::newRow("english") << QStringList{"DEFAULT COMPANY=5", "LANGUAGE=3"} << 3;
    QTest::newRow("first of two wins") << QStringList{"LANGUAGE=2", "LANGUAGE=3"} << 2;
    // 0 and 4 are stored as the active language, but languageOutOfRangeLeavesTranslators shows
    // that neither reaches any translator.
    QTest::newRow("0 is kept by the dispatcher") << QStringList{"LANGUAGE=0"} << 0;
    QTest::newRow("4 is kept by the dispatcher") << QStringList{"LANGUAGE=4"} << 4;
}

void TestModule::dbSyncLanguage()
{
    QFETCH(QStringList, rows);
    QFETCH(int, language);
    SyncWith(rows);
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), language);
    // The parameter list is exactly the host's rows, and the rows are consumed.
    QCOMPARE(Database1()->Params().Lines(), rows);
    // DBSync has deleted every session row.
    QCOMPARE(OrvexFixture::Scalar(m_host, "select count(*) from orvex.orvex_session").toInt(), 0);
    // The module's database is attached to the host's driver instead of opening a connection of
    // its own.
    QVERIFY(Database1()->IsAdopted());
    QCOMPARE(Database1()->Handle(), m_host.driver());
}

void TestModule::languageOutOfRangeLeavesTranslators()
{
    SyncWith({"LANGUAGE=2"});
    // A translator that joins after language 2 is active takes that language at once.
    TsiLang existing;
    existing.SetDispatcher(DataModule_Library->siLangDispatcher_Main);
    QCOMPARE(existing.Language(), 2);

    // For both values outside the range, the existing translator keeps 2 and a new one gets 1, not
    // the stored value.
    for (const QString &outside : {QStringLiteral("0"), QStringLiteral("4")}) {
        SyncWith({"LANGUAGE=" + outside});
        QCOMPARE(existing.Language(), 2);
        TsiLang later; // a report form created afterwards stays in Portuguese
        later.SetDispatcher(DataModule_Library->siLangDispatcher_Main);
        QCOMPARE(later.Language(), 1);
    }
}

void TestModule::dbSyncTwiceAndWithoutParameters()
{
    SyncWith({"LANGUAGE=3", "DEFAULT COMPANY=2"});
    // A sync without rows empties Params instead of keeping the two previous entries, and the
    // host's handle stays attached.
    SyncWith({});
    QCOMPARE(Database1()->Params().Count(), 0);
    QVERIFY(Database1()->IsAdopted());
    QCOMPARE(Database1()->Handle(), m_host.driver());
    // Still attached and usable.
    SyncWith({"LANGUAGE=2"});
    QCOMPARE(Database1()->Params().Lines(), QStringList{"LANGUAGE=2"});
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 2);
}

void TestModule::dbSyncRefusesForeignHandle_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("driver of no connection") << 0;
    QTest::newRow("no handle") << 1;
    QTest::newRow("closed connection") << 2;
}

void TestModule::dbSyncRefusesForeignHandle()
{
    QFETCH(int, kind);
    // The host is attached first, so the test also shows that a refused handle detaches what was
    // attached before.
    SyncWith({"LANGUAGE=1"});
    StrayDriver stray;
    // This connection is added under its own name and never opened, so its driver belongs to a
    // connection that is not open.
    QSqlDatabase closed = QSqlDatabase::addDatabase("QORVEX", "closed");
    // kind 0 passes the stray driver, kind 1 a null handle and kind 2 the closed connection's
    // driver; each must throw EDatabaseError.
    void *handle = kind == 0 ? static_cast<void *>(&stray) : kind == 1 ? nullptr : closed.driver();
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, mod::DBSync(handle));
    // The last copy of the connection must be released before removeDatabase, or Qt reports the
    // connection as still in use.
    closed = QSqlDatabase();
    QSqlDatabase::removeDatabase("closed");
    // Not attached to anything; the host's connection is untouched.
    QCOMPARE(Database1()->IsAdopted(), false);
    // Refusing a handle must neither close the host's session nor make it unusable.
    QVERIFY(m_host.isOpen());
    QCOMPARE(OrvexFixture::Scalar(m_host, "select 1 from dual").toInt(), 1);
}

void TestModule::dbSyncFailingReadKeepsHandleAndParams()
{
    SyncWith({"LANGUAGE=3"});
    // A session without the role cannot read the parameters table.
    QSqlDatabase norole = QSqlDatabase::addDatabase("QORVEX", "norole");
    norole.setDatabaseName(m_fixture.Dir());
    QVERIFY(norole.open());
    // Unlike a refused handle, the driver of an open connection is attached before the read. When
    // the read fails, that handle stays attached and Params keep the rows of the last successful
    // sync.
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, mod::DBSync(norole.driver()));
    QCOMPARE(Database1()->Handle(), norole.driver());
    QCOMPARE(Database1()->Params().Lines(), QStringList{"LANGUAGE=3"});
    // The host is attached again so that later tests and cleanup do not run against a session that
    // is about to be removed.
    mod::DBSync(m_host.driver());
    // The connection is closed and released before removeDatabase, for the same reason as in
    // dbSyncRefusesForeignHandle.
    norole.close();
    norole = QSqlDatabase();
    QSqlDatabase::removeDatabase("norole");
}

void TestModule::dbSyncInstallsErrorDialog()
{
    // An empty sync is enough, because the error dialog is expected to be in place after any
    // DBSync.
    SyncWith({});
    ModalDriver dialogs;
    // The driver presses OK when the dialog comes up, so the modal call returns and Guarded can
    // finish.
    dialogs.Press("OK");
    // The exception escapes a guarded call with no sender; exactly one dialog is expected, named
    // F_Erro.
    Guarded(nullptr, [] { throw EDatabaseError("ORA-20001: falha de teste"); });
    QCOMPARE(dialogs.Seen().size(), 1);
    QCOMPARE(dialogs.Seen().at(0).objectName, QString("F_Erro"));
    // The memo shows only the text after "ORA-20001: ", while sMensagemTecnica keeps the whole
    // message.
    QCOMPARE(F_Erro->MemoText(), QString("falha de teste"));
    QCOMPARE(F_Erro->sMensagemTecnica, QString("ORA-20001: falha de teste"));
}

void TestModule::showModalClockCheck_data()
{
    // Offsets are in seconds here, unlike the milliseconds in clockRange: 10800 is 3 h and 10860
    // is 3 h 1 min.
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<bool>("shown");
    QTest::newRow("same clock") << qint64(0) << true;
    QTest::newRow("exactly 3 h ahead") << qint64(10800) << true;
    QTest::newRow("exactly 3 h behind") << qint64(-10800) << true;
    QTest::newRow("3 h 1 min ahead") << qint64(10860) << false;
    QTest::newRow("3 h 1 min behind") << qint64(-10860) << false;
}

void TestModule::showModalClockCheck()
{
    QFETCH(qint64, offset);
    QFETCH(bool, shown);
    SyncWith({});
    orvex::server::setClockOffset(m_fixture.Dir(), offset);
    ModalDriver dialogs;
    // Exactly one modal window appears either way. When the clocks agree it is the report form,
    // which is dismissed; otherwise it is the warning box, closed with OK.
    if (shown)
        dialogs.Dismiss();
    else
        dialogs.Press("OK");
    // Without this wait, a call that crosses a second boundary could read an exact 3 h offset as 3
    // h 1 s and refuse the form.
    WaitForFreshSecond();
    mod::ShowTraceabilityReport(true);

    QCOMPARE(dialogs.Seen().size(), 1);
    const DialogSeen seen = dialogs.Seen().at(0);
    if (shown) {
        QCOMPARE(seen.className, QString("TF_RRastreabilidadeItemProduzido"));
        QCOMPARE(seen.title, QString("Rastreabilidade Item Produzido"));
    } else {
        // The warning must match ClockWarning exactly and have OK as its only button.
        QCOMPARE(seen.text, QString::fromUtf16(ClockWarning));
        QCOMPARE(seen.buttons, QStringList{"OK"});
    }
    // Freed before the call returned, either way.
    QVERIFY(!F_RRastreabilidadeItemProduzido);
    QVERIFY(ReportForms().isEmpty());
}

void TestModule::showNonModalSkipsClockCheck()
{
    SyncWith({});
    // Three days ahead would fail the modal check at once, so any warning here would mean the
    // non-modal path read the clock.
    orvex::server::setClockOffset(m_fixture.Dir(), 3 * 86400);
    mod::ShowTraceabilityReport(false); // no message: the watch would fail the test
    QPointer<TF_RRastreabilidadeItemProduzido> first = F_RRastreabilidadeItemProduzido;
    QVERIFY(first && first->isVisible());
    // The second call creates a new form and points the global at it, without closing the first.
    mod::ShowTraceabilityReport(false);
    QVERIFY(F_RRastreabilidadeItemProduzido != first);
    QVERIFY(first); // the older one is left alive
    QCOMPARE(ReportForms().size(), 2);
    // The older form stays in the application's component list, so it still has an owner after the
    // global moves on.
    QVERIFY(Application()->Components().contains(first.data()));
}

void TestModule::closingNonModalFormKeepsEventLoop()
{
    SyncWith({});
    mod::ShowTraceabilityReport(false);
    QPointer<TF_RRastreabilidadeItemProduzido> form = F_RRastreabilidadeItemProduzido;
    // Closing the form 50 ms in, while exec runs, must not end the event loop. Only the exit(7) at
    // 400 ms may end it, and the return value 7 shows that it did.
    QTimer::singleShot(50, form, [form] { form->Close(); });
    QTimer::singleShot(400, qApp, [] { QCoreApplication::exit(7); });
    QCOMPARE(QCoreApplication::exec(), 7);
    QVERIFY(form);
    QVERIFY(!form->isVisible());
}

void TestModule::showFailsOnBrokenConnection()
{
    // A separate session is used, so closing it under the module leaves m_host untouched.
    QSqlDatabase broken = m_fixture.OpenSession("broken");
    OrvexFixture::AddSessionRow(broken, "*BDE*LANGUAGE", 1, "1");
    // The session is attached while still open; closing it afterwards makes the report's next
    // database access fail.
    mod::DBSync(broken.driver());
    broken.close();
    QVERIFY_THROWS_EXCEPTION(EDatabaseError, mod::ShowTraceabilityReport(false));
    QVERIFY(!F_RRastreabilidadeItemProduzido);
    // Deferred deletions are run first, so a form released with deleteLater is no longer counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(ReportForms().isEmpty());
    // The host must be attached again before the broken connection is removed.
    mod::DBSync(m_host.driver());
    broken = QSqlDatabase();
    QSqlDatabase::removeDatabase("broken");
}

void TestModule::libExitFreesInCreationOrder()
{
    SyncWith({"LANGUAGE=1"});
    mod::ShowTraceabilityReport(false);
    QPointer<TF_RRastreabilidadeItemProduzido> leftOpen = F_RRastreabilidadeItemProduzido;

    // freed records the order in which the objects are destroyed. stillNamed collects any global
    // that still points at an object whose destroyed signal has fired.
    QStringList freed;
    QStringList stillNamed;
    QObject *objects[] = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                          F_PesquisaGlobal5Report, F_Erro, DataModule_Library};
    for (QObject *o : objects)
        connect(o, &QObject::destroyed, this, [&, name = o->objectName()] {
            freed << name;
            // No variable may still name an object being freed.
            const QObject *vars[] = {F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5,
                                     F_PesquisaGlobal5Report, F_Erro, DataModule_Library};
            for (const QObject *v : vars)
                if (v && v->objectName() == name)
                    stillNamed << name;
        });

    // The destroyed handlers above all run inside this call, one for each object.
    mod::LibExit();
    QCOMPARE(freed, (QStringList{"F_PesquisaGlobal", "F_PesquisaGlobal2", "F_PesquisaGlobal5",
                                 "F_PesquisaGlobal5Report", "F_Erro", "DataModule_Library"}));
    QVERIFY(stillNamed.isEmpty());
    QCOMPARE(mod::State(), mod::ModuleState::Exited);
    // Qt's translations are out of the host's application again.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    // The host's connection is only forgotten.
    QVERIFY(m_host.isOpen());
    QCOMPARE(OrvexFixture::Scalar(m_host, "select 1 from dual").toInt(), 1);
    // A non-modal report form is not the module-wide objects' business.
    QVERIFY(leftOpen);
    // After LibExit the entry points refuse to run instead of crashing.
    QVERIFY_THROWS_EXCEPTION(Exception, mod::DBSync(m_host.driver()));
    QVERIFY_THROWS_EXCEPTION(Exception, mod::ShowTraceabilityReport(true));
    mod::LibExit(); // twice: nothing

    // Loading again starts afresh.
    mod::Load();
    QCOMPARE(mod::State(), mod::ModuleState::Loaded);
    // The reload is synced and its language checked as after the first load. With language 3
    // active, Qt's "Cancel" stays untranslated.
    SyncWith({"LANGUAGE=3"});
    QCOMPARE(DataModule_Library->siLangDispatcher_Main->ActiveLanguage(), 3);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
    // The test ends with the module exited, so no module-wide objects remain at process exit.
    mod::LibExit();
}

QTEST_MAIN(TestModule)
#include "tst_module.moc"
