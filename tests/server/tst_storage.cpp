#include "platform/core/Exception.h"
#include "server/RawDatabase.h"
#include "server/RolePassword.h"
#include "server/Storage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace orvex::server;

// The database folder: creation, recognition, settings.
class TstStorage : public QObject
{
    Q_OBJECT

private slots:
    void createMakesEveryFileAndIsRecognised()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        QVERIFY(!isDatabase(dir));
        createDatabase(dir, QStringLiteral("segredo"));
        QVERIFY(isDatabase(dir));
        QVERIFY(QFile::exists(mainFilePath(dir)));
        for (const QString &s : schemaNames())
            QVERIFY2(QFile::exists(schemaFilePath(dir, s)), qPrintable(s));

        RawDatabase db(dir);
        QCOMPARE(db.scalar(QStringLiteral("SELECT DUMMY FROM dual")).toString(), QStringLiteral("X"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT count(*) FROM orvex_fis.INCONSISTENCIA_CONTABILIZACAO")).toInt(), 0);
        QVERIFY(db.scalar(QStringLiteral("SELECT count(*) FROM orvex.ERRO_MENSAGEM")).toInt() > 5);
    }

    void passwordIsNeverStoredInClear()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        createDatabase(dir, QStringLiteral("SenhaMuitoSecreta123"));
        for (const QString &file : QDir(dir).entryList(QDir::Files)) {
            QFile f(QDir(dir).filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY2(!f.readAll().contains("SenhaMuitoSecreta123"), qPrintable(file));
        }
    }

    void refusesToOverwriteOrOpenNonDatabases()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        createDatabase(dir, QStringLiteral("x"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, createDatabase(dir, QStringLiteral("y")));
        QVERIFY(isDatabase(dir));

        // An empty folder, or a folder with a stray main.db, is not a database
        // and opening it creates nothing.
        const QString empty = tmp.filePath(QStringLiteral("empty"));
        QDir().mkpath(empty);
        QVERIFY(!isDatabase(empty));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, RawDatabase raw(empty));
        QVERIFY(QDir(empty).entryList(QDir::Files).isEmpty());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, setClockOffset(empty, 10));
        QVERIFY(QDir(empty).entryList(QDir::Files).isEmpty());

        // A database whose schema file went missing is not one any more.
        QFile::remove(schemaFilePath(dir, QStringLiteral("orvex_pec")));
        QVERIFY(!isDatabase(dir));
    }

    void clockOffsetRoundTrips()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        createDatabase(dir, QStringLiteral("x"));
        QCOMPARE(clockOffset(dir), 0);
        setClockOffset(dir, -7200);
        QCOMPARE(clockOffset(dir), -7200);
        setClockOffset(dir, 0);
        QCOMPARE(clockOffset(dir), 0);
        setClockOffset(dir, MaxClockOffset);
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, setClockOffset(dir, MaxClockOffset + 1));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, setClockOffset(dir, std::numeric_limits<qint64>::min()));
        QCOMPARE(clockOffset(dir), MaxClockOffset);
    }

    // A database is complete only once whoever builds it says so: the
    // remains of a killed build are told apart from a database and from a
    // folder with no database at all.
    void incompleteUntilMarkedComplete()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        QCOMPARE(databaseState(dir), DatabaseState::Missing);
        createDatabase(dir, QStringLiteral("x"), false);
        QCOMPARE(databaseState(dir), DatabaseState::Incomplete);
        QVERIFY(!isDatabase(dir));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, setClockOffset(dir, 10));
        markComplete(dir);
        QCOMPARE(databaseState(dir), DatabaseState::Complete);

        // Files without the marker (a build killed before its first commit)
        // or with one schema file missing are incomplete too.
        const QString killed = tmp.filePath(QStringLiteral("killed"));
        QDir().mkpath(killed);
        QFile(mainFilePath(killed)).open(QIODevice::WriteOnly);
        QCOMPARE(databaseState(killed), DatabaseState::Incomplete);
        QFile::remove(schemaFilePath(dir, QStringLiteral("orvex_pec")));
        QCOMPARE(databaseState(dir), DatabaseState::Incomplete);
    }

    // Only the owner reads the files (they hold the role's hash and the
    // plant's data); a stricter umask is kept.
    void filesAreTheOwnersOnly_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("umask 022") << 0022;
        QTest::newRow("umask 077") << 0077;
        QTest::newRow("umask 027") << 0027;
    }
    void filesAreTheOwnersOnly()
    {
        QFETCH(int, mask);
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("novo/db"));
        const mode_t old = ::umask(mode_t(mask));
        createDatabase(dir, QStringLiteral("x"));
        ::umask(old);
        const auto mode = [](const QString &path) {
            struct stat st {};
            ::stat(QFile::encodeName(path).constData(), &st);
            return int(st.st_mode & 0777);
        };
        QCOMPARE(mode(dir), 0700 & ~mask);
        for (const QString &file : QDir(dir).entryList(QDir::Files))
            QVERIFY2(mode(QDir(dir).filePath(file)) == (0600 & ~mask), qPrintable(file));
    }

    // A creation that fails half-way (here: the disk is full) leaves
    // nothing behind, not even the folder it made.
    void failedCreationLeavesNothing()
    {
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("cheio"));
        rlimit old{};
        ::getrlimit(RLIMIT_FSIZE, &old);
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 2048; // writes past 2 KiB fail as on a full disk
        ::setrlimit(RLIMIT_FSIZE, &small);
        bool failed = false;
        try {
            createDatabase(dir, QStringLiteral("x"));
        } catch (const EDatabaseError &) {
            failed = true;
        }
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, previous);
        QVERIFY(failed);
        QVERIFY(!QFileInfo::exists(dir));
    }

    // Passwords the suite's SET ROLE cannot quote are refused when the
    // database is made, not at the module's first log-in.
    void rolePasswordsTheSuiteCannotUseAreRefused_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("empty") << QString();
        QTest::newRow("double quote") << QStringLiteral("abc\"def");
        QTest::newRow("line break") << QStringLiteral("abc\ndef");
        QTest::newRow("delete character") << QStringLiteral("abc\x7f");
        QTest::newRow("129 characters") << QString(129, QLatin1Char('a'));
    }
    void rolePasswordsTheSuiteCannotUseAreRefused()
    {
        QFETCH(QString, password);
        QTemporaryDir tmp;
        const QString dir = tmp.filePath(QStringLiteral("db"));
        QVERIFY(!RolePassword::problem(password).isEmpty());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, createDatabase(dir, password));
        QVERIFY(!QFileInfo::exists(dir));
        QVERIFY(RolePassword::problem(QString(128, QLatin1Char('a'))).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstStorage)
#include "tst_storage.moc"
