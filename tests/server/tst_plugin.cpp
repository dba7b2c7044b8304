/*
 * Checks that Qt's driver list offers QORVEX and that the driver works. A database directory made
 * by createDatabase is opened as user demo, and a query returns USER upper-cased and 1 + 1 as 2.
 */
#include "server/Storage.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

// A plain Qt program that never registers the driver itself finds QORVEX
// as a plugin in its plugin path.
class TstPlugin : public QObject
{
    Q_OBJECT

private slots:
    void driverLoadsFromThePluginPath()
    {
        QVERIFY2(QSqlDatabase::drivers().contains("QORVEX"), qPrintable(QSqlDatabase::drivers().join(' ')));
        QTemporaryDir tmp;
        const QString dir = tmp.filePath("db");
        orvex::server::createDatabase(dir, "x");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QORVEX", "plugin");
            db.setDatabaseName(dir);
            db.setUserName("demo");
            QVERIFY2(db.open(), qPrintable(db.lastError().text()));
            QSqlQuery q(db);
            QVERIFY(q.exec("select user, 1 + 1 from dual"));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), "DEMO");
            QCOMPARE(q.value(1).toDouble(), 2.0);
        }
        // This runs after the inner block so the connection and query objects are already gone,
        // since Qt warns when a connection still in use is removed.
        QSqlDatabase::removeDatabase("plugin");
    }
};

QTEST_GUILESS_MAIN(TstPlugin)
#include "tst_plugin.moc"
