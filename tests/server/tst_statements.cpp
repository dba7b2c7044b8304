#include "ServerFixture.h"

#include "server/Connection.h"
#include "server/SqlError.h"
#include "server/StatementCache.h"

#include <QTest>
#include <sqlite3.h>

// Prepared SQLite statements are kept per connection and reused: a statement
// run again with new values is not prepared again, two results of one text
// at once each have their own, and a schema or role change drops what was
// kept.
class TstServerStatements : public QObject
{
    Q_OBJECT

    static qint64 preparations(ServerFixture &f)
    {
        return static_cast<orvex::server::OrvexDriver *>(f.db().driver())->connection()->stats().preparations;
    }

    static QString readAll(QSqlQuery &q)
    {
        QStringList out;
        while (q.next())
            out << q.value(0).toString() + "=" + q.value(1).toString();
        return out.join(',');
    }

private slots:
    void runAgainWithNewValues()
    {
        ServerFixture f(QStringLiteral("fixture"), QStringLiteral("teste"), true);
        QCOMPARE(f.exec("CREATE TABLE T (N NUMBER, NOME VARCHAR2(20))"), QString());
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(f.exec("INSERT INTO T VALUES (:n, :nome)", {{"n", i}, {"nome", QString("n%1").arg(i)}}), QString());
        const QString text = "select N, NOME from T where N >= :de order by N";
        const qint64 before = preparations(f);

        QSqlQuery q(f.db());
        q.setForwardOnly(true);
        QVERIFY(q.prepare(text));
        for (int from : {4, 2, 5, 6}) {
            q.bindValue(":de", from);
            QVERIFY(q.exec());
            QStringList expected;
            for (int i = from; i <= 5; ++i)
                expected << QString("%1=n%1").arg(i);
            QCOMPARE(readAll(q), expected.join(','));
        }
        // Once its rows are read, another query object with the same text
        // takes the kept statement.
        q.finish();
        QCOMPARE(f.rows(text, {{"de", 5}}), QString("5|n5"));
        QCOMPARE(preparations(f), before + 1);
        // A value of another type is another translation, prepared once.
        QCOMPARE(f.rows(text, {{"de", "3"}}), QString("3|n3;4|n4;5|n5"));
        QCOMPARE(f.rows(text, {{"de", "4"}}), QString("4|n4;5|n5"));
        QCOMPARE(preparations(f), before + 2);
    }

    // Every cache of a session is bounded: statements naming thousands of
    // tables that do not exist (or thousands of texts) leave no more than
    // a few hundred entries behind, and the session still finds its tables.
    void cachesStayBounded()
    {
        ServerFixture f(QStringLiteral("fixture"), QStringLiteral("teste"), true);
        QCOMPARE(f.exec("CREATE TABLE T (N NUMBER)"), QString());
        QCOMPARE(f.exec("INSERT INTO T VALUES (7)"), QString());
        auto *c = static_cast<orvex::server::OrvexDriver *>(f.db().driver())->connection();
        for (int i = 0; i < 2000; ++i) {
            QVERIFY(f.exec(QStringLiteral("select * from NAO_EXISTE_%1").arg(i)).contains("ORA-00942"));
            QCOMPARE(f.rows(QStringLiteral("select N + %1 from T").arg(i)), QString::number(7 + i));
        }
        QVERIFY2(c->stats().tablesKnown <= 512, qPrintable(QString::number(c->stats().tablesKnown)));
        QCOMPARE(f.rows("select N from T"), QString("7"));
    }

    // Two results of one text open at once: the second cannot share the
    // statement the first is still reading.
    void twoOpenResultsOfOneText()
    {
        ServerFixture f(QStringLiteral("fixture"), QStringLiteral("teste"), true);
        QCOMPARE(f.exec("CREATE TABLE T (N NUMBER, NOME VARCHAR2(20))"), QString());
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(f.exec("INSERT INTO T VALUES (:n, 'x')", {{"n", i}}), QString());
        const QString text = "select N, N * 10 from T where N >= :de order by N";
        QSqlQuery a(f.db()), b(f.db());
        a.setForwardOnly(true);
        b.setForwardOnly(true);
        QVERIFY(a.prepare(text));
        QVERIFY(b.prepare(text));
        a.bindValue(":de", 1);
        b.bindValue(":de", 3);
        QVERIFY(a.exec());
        QVERIFY(a.next());
        QVERIFY(b.exec());
        // Read in turns: each result goes on from where it was.
        QStringList fromA{a.value(0).toString()}, fromB;
        for (;;) {
            const bool moreB = b.next();
            if (moreB)
                fromB << b.value(1).toString();
            const bool moreA = a.next();
            if (moreA)
                fromA << a.value(0).toString();
            if (!moreA && !moreB)
                break;
        }
        QCOMPARE(fromA.join(','), QString("1,2,3,4"));
        QCOMPARE(fromB.join(','), QString("30,40"));
        const qint64 both = preparations(f);
        a.finish();
        b.finish();
        QCOMPARE(f.rows(text, {{"de", 4}}), QString("4|40"));
        QCOMPARE(preparations(f), both);
    }

    // After DDL a kept statement is prepared again (and sees the new column);
    // after the role goes, a statement kept from before fails as it must.
    void schemaAndRoleChanges()
    {
        ServerFixture f(QStringLiteral("fixture"), QStringLiteral("teste"), true);
        f.login();
        QCOMPARE(f.exec("CREATE TABLE T (N NUMBER)"), QString());
        QCOMPARE(f.exec("INSERT INTO T VALUES (1)"), QString());
        QCOMPARE(f.rows("select * from T"), QString("1"));
        qint64 count = preparations(f);
        QCOMPARE(f.exec("DROP TABLE T"), QString());
        QCOMPARE(f.exec("CREATE TABLE T (N NUMBER, NOME VARCHAR2(10))"), QString());
        QCOMPARE(f.exec("INSERT INTO T VALUES (1, 'um')"), QString());
        count = preparations(f);
        QCOMPARE(f.rows("select * from T"), QString("1|um"));
        QCOMPARE(preparations(f), count + 1);

        const QString suite = "select count(*) from orvex_fis.empresa";
        QCOMPARE(f.rows(suite), QString("0"));
        QCOMPARE(f.exec("SET ROLE NONE"), QString());
        QCOMPARE(f.rows(suite), QString("ERROR ORA-00942"));
        f.login();
        QCOMPARE(f.rows(suite), QString("0"));
    }

    // The cache itself: statements are lent out, given back reset, kept up
    // to the limit (least recently used go first), and never kept across a
    // clear.
    void cacheLendsAndBounds()
    {
        sqlite3 *db = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &db), SQLITE_OK);
        {
            orvex::server::StatementCache cache(2);
            sqlite3_stmt *a = cache.acquire(db, "select ?1 + 1");
            sqlite3_bind_int(a, 1, 41);
            QCOMPARE(sqlite3_step(a), SQLITE_ROW);
            cache.release(a);
            sqlite3_stmt *again = cache.acquire(db, "select ?1 + 1");
            QCOMPARE(again, a);
            QCOMPARE(sqlite3_step(again), SQLITE_ROW); // reset, values cleared
            QCOMPARE(sqlite3_column_type(again, 0), SQLITE_NULL);
            sqlite3_stmt *second = cache.acquire(db, "select ?1 + 1");
            QVERIFY(second != again);
            QCOMPARE(cache.preparations(), 2);
            cache.release(again);
            cache.release(second);
            cache.release(cache.acquire(db, "select 3"));
            QCOMPARE(cache.idleCount(), 2);
            QCOMPARE(cache.preparations(), 3);

            sqlite3_stmt *lent = cache.acquire(db, "select 3");
            cache.clear();
            QCOMPARE(cache.idleCount(), 0);
            cache.release(lent);
            QCOMPARE(cache.idleCount(), 0);
            bool refused = false;
            try {
                cache.acquire(db, "select from nowhere");
            } catch (const orvex::server::SqlError &) {
                refused = true;
            }
            QVERIFY(refused);
        }
        QCOMPARE(sqlite3_close(db), SQLITE_OK); // every statement was finalized
    }
};

QTEST_MAIN(TstServerStatements)
#include "tst_statements.moc"
