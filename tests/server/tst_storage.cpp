#include "platform/core/Exception.h"
#include "server/RawDatabase.h"
#include "server/Storage.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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
    }
};

QTEST_GUILESS_MAIN(TstStorage)
#include "tst_storage.moc"
