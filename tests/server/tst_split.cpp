#include "ServerFixture.h"

#include "server/Connection.h"
#include "server/RawDatabase.h"

#include <QTest>

// A large grouped inline view is computed in parts on reader connections,
// one range of its first grouping column each. The rows are those of the
// view computed whole, in the same order and to the last bit of every sum;
// views the statement narrows, sessions inside a transaction and moments
// when another writer holds the database are computed whole.
class TstServerSplit : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerFixture> owner;

    // A session of its own on the fixture's database.
    struct Session
    {
        QString name;
        QSqlDatabase db;
        Session(const QString &dir, const QString &connection, int readers) : name(connection)
        {
            db = QSqlDatabase::addDatabase(QStringLiteral("QORVEX"), name);
            db.setDatabaseName(dir);
            db.setUserName(QStringLiteral("teste"));
            db.setConnectOptions(QStringLiteral("ORVEX_PARALLEL_READS=%1").arg(readers));
            db.open();
        }
        ~Session()
        {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
        qint64 splitRuns() const
        {
            return static_cast<orvex::server::OrvexDriver *>(db.driver())->connection()->stats().splitRuns;
        }
        // Every row, every digit of a number.
        QString rows(const QString &sql, const QVariantMap &binds = {}) const
        {
            return ServerFixture::rowsOf(db, sql, binds, 17);
        }
    };

private slots:
    // 12,000 items in 7 groups and 60,000 boxes of odd weights, a few of
    // them of no item; the statistics SQLite plans with. The keys are
    // 1..12,000, so that a group sits on the limit between two parts.
    void initTestCase()
    {
        owner = std::make_unique<ServerFixture>(QStringLiteral("owner"), QStringLiteral("dono"), true);
        QCOMPARE(owner->exec("CREATE TABLE ITENS (ID NUMBER(10) NOT NULL, GRUPO NUMBER(4), NOME VARCHAR2(20), "
                             "CONSTRAINT PK_ITENS PRIMARY KEY (ID))"),
                 QString());
        QCOMPARE(owner->exec("CREATE TABLE CAIXAS (ID NUMBER(12) NOT NULL, ITEM NUMBER(10), PESO NUMBER(12,3), "
                             "CONSTRAINT PK_CAIXAS PRIMARY KEY (ID))"),
                 QString());
        QCOMPARE(owner->exec("CREATE INDEX IX_CAIXAS_ITEM ON CAIXAS (ITEM, PESO)"), QString());
        orvex::server::RawDatabase raw(owner->dir());
        raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000) "
                 "INSERT INTO main.itens SELECT i, i % 7, 'item ' || i FROM n");
        raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 60000) "
                 "INSERT INTO main.caixas SELECT i, CASE WHEN i % 997 = 0 THEN NULL ELSE i % 12000 + 1 END, "
                 "round((i * 7919 % 100003) / 997.0, 3) FROM n");
        // 20,000 rows in 2,001 groups of keys just below 2^63 (none of the
        // table's indexes is read), a date and a number per row, and a
        // partial index, whose statistics hold only its own rows.
        QCOMPARE(owner->exec("CREATE TABLE GRANDES (K NUMBER NOT NULL, D DATE, M NUMBER)"), QString());
        QCOMPARE(owner->exec("CREATE INDEX IX_GRANDES_K ON GRANDES (K)"), QString());
        raw.exec("CREATE INDEX main.IX_GRANDES_PARCIAL ON GRANDES (D) WHERE M = 0");
        raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                 "INSERT INTO main.grandes SELECT 9223372036854775807 - i % 2001, "
                 "datetime('2024-01-01', '+' || (i % 300) || ' days'), i % 50 FROM n");
        raw.exec("ANALYZE");
        // The partial index's row first, as ANALYZE may write it.
        raw.exec("CREATE TEMP TABLE s AS SELECT * FROM main.sqlite_stat1 WHERE tbl = 'GRANDES' "
                 "ORDER BY idx = 'IX_GRANDES_PARCIAL' DESC");
        raw.exec("DELETE FROM main.sqlite_stat1 WHERE tbl = 'GRANDES'");
        raw.exec("INSERT INTO main.sqlite_stat1 SELECT * FROM temp.s");
    }
    void cleanupTestCase() { owner.reset(); }

    void rowsEqualTheWholeView_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantMap>("binds");
        QTest::addColumn<bool>("split");
        const QString perItem = "SELECT V.* FROM (SELECT I.ID, COUNT(*) QTDE, SUM(C.PESO) PESO, SUM(C.PESO + 1) BRUTO "
                                "FROM ITENS I JOIN CAIXAS C ON C.ITEM = I.ID WHERE I.GRUPO = :g "
                                "AND NVL(:etiqueta, 'T') = 'T' GROUP BY I.ID) V";
        QTest::newRow("sums per item, in the view's order")
            << perItem << QVariantMap{{"g", 3}, {"etiqueta", QVariant()}} << true;
        QTest::newRow("a parameter that empties the view")
            << perItem << QVariantMap{{"g", 3}, {"etiqueta", "X"}} << true;
        QTest::newRow("null keys, joined and sorted outside")
            << "SELECT I.NOME, V.ITEM, V.N, V.PESO FROM (SELECT C.ITEM, COUNT(*) N, MAX(C.PESO) PESO FROM CAIXAS C "
               "GROUP BY C.ITEM) V LEFT JOIN ITENS I ON I.ID = V.ITEM ORDER BY V.N DESC, V.ITEM"
            << QVariantMap() << true;
        QTest::newRow("null key first, two grouping columns, having")
            << "SELECT V.* FROM (SELECT C.ITEM, C.PESO, COUNT(*) N FROM CAIXAS C GROUP BY C.ITEM, C.PESO "
               "HAVING COUNT(*) > 1) V"
            << QVariantMap() << true;
        // SQLite computes each view before it reads the other: the writers
        // would be held while the first one runs.
        QTest::newRow("two grouped views: whole")
            << "SELECT A.GRUPO, A.N, SUM(V.N) FROM (SELECT I.GRUPO, I.ID, COUNT(*) N FROM ITENS I GROUP BY I.GRUPO, "
               "I.ID) A JOIN (SELECT C.ITEM, COUNT(*) N FROM CAIXAS C GROUP BY C.ITEM) V ON V.ITEM = A.ID "
               "GROUP BY A.GRUPO, A.N ORDER BY A.GRUPO, A.N"
            << QVariantMap() << false;
        QTest::newRow("narrowed by the statement: whole")
            << "SELECT V.* FROM (SELECT C.ITEM, COUNT(*) N FROM CAIXAS C GROUP BY C.ITEM) V WHERE V.ITEM = :i"
            << QVariantMap{{"i", 30}} << false;
        QTest::newRow("keys near the 64-bit limit, a partial index")
            << "SELECT COUNT(*), SUM(V.N), MIN(V.K), MAX(V.K) FROM (SELECT G.K, COUNT(*) N FROM GRANDES G "
               "GROUP BY G.K) V"
            << QVariantMap() << true;
        // Oracle's conversions read the session's clock (a date's default
        // month and year): the readers must not wait for the session.
        QTest::newRow("a date compared with text, to_date")
            << "SELECT V.* FROM (SELECT G.K, COUNT(*) N, MAX(TO_DATE('05/2024', 'MM/YYYY')) P FROM GRANDES G "
               "WHERE TRUNC(G.D) >= '01-JAN-00' GROUP BY G.K) V"
            << QVariantMap() << true;
        QTest::newRow("real keys: whole")
            << "SELECT COUNT(*), SUM(V.N) FROM (SELECT C.PESO, COUNT(*) N FROM CAIXAS C GROUP BY C.PESO) V"
            << QVariantMap() << false;
        // SQLite pushes a condition on the view alone into it: its
        // expressions then see only the rows kept (here the one group whose
        // text is a number). Computed in parts every group would be.
        const QString typed = "(SELECT G.M, COUNT(*) N, SUM(TO_NUMBER(DECODE(G.M, 7, '1', 'x'))) S "
                              "FROM GRANDES G GROUP BY G.M) V";
        QTest::newRow("narrowed from outside, no index: whole")
            << "SELECT V.* FROM " + typed + " WHERE V.M = 7" << QVariantMap() << false;
        QTest::newRow("narrowed by a view outside it: whole")
            << "SELECT W.* FROM (SELECT V.M, V.N, V.S FROM " + typed + ") W WHERE W.M = :m"
            << QVariantMap{{"m", 7}} << false;
        QTest::newRow("narrowed in a join's condition: whole")
            << "SELECT I.NOME, V.N FROM ITENS I JOIN " + typed + " ON V.M = 7 AND I.ID = V.N" << QVariantMap() << false;
        QTest::newRow("small table: whole")
            << "SELECT V.* FROM (SELECT I.GRUPO, COUNT(*) N FROM ITENS I WHERE I.ID < 100 GROUP BY I.GRUPO) V"
            << QVariantMap() << false;
    }
    void rowsEqualTheWholeView()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantMap, binds);
        QFETCH(bool, split);
        const Session whole(owner->dir(), "whole", 1);
        const Session parts(owner->dir(), "parts", 2);
        const QString expected = whole.rows(sql, binds);
        QVERIFY2(!expected.startsWith("ERROR"), qPrintable(expected));
        for (int run = 0; run < 2; ++run) { // a kept statement computes it again
            QCOMPARE(parts.rows(sql, binds), expected);
            QCOMPARE(parts.splitRuns(), split ? run + 1 : 0);
        }
        QCOMPARE(whole.splitRuns(), 0);
    }

    // Readers see committed rows only: a session with rows of its own not
    // yet committed computes the view itself, and sees them.
    void transactionComputesWhole()
    {
        const Session parts(owner->dir(), "parts", 2);
        const QString sql = "SELECT SUM(CASE WHEN V.ITEM = 3 THEN V.N END) FROM (SELECT C.ITEM, COUNT(*) N "
                            "FROM CAIXAS C GROUP BY C.ITEM) V";
        const QString before = parts.rows(sql);
        QCOMPARE(parts.splitRuns(), 1);
        QSqlDatabase db = parts.db;
        QVERIFY(db.transaction());
        QSqlQuery insert(db);
        QVERIFY(insert.exec("INSERT INTO CAIXAS (ID, ITEM, PESO) VALUES (900001, 3, 1)"));
        QCOMPARE(parts.rows(sql), QString::number(before.toInt() + 1));
        QCOMPARE(parts.splitRuns(), 1);
        QVERIFY(db.rollback());
        QCOMPARE(parts.rows(sql), before);
        QCOMPARE(parts.splitRuns(), 2);
    }

    // While another connection holds the write lock, the view is computed
    // whole (the readers could not be sure to read the session's state).
    void busyWriterComputesWhole()
    {
        const Session parts(owner->dir(), "parts", 2);
        const QString sql = "SELECT COUNT(*), SUM(V.N) FROM (SELECT C.ITEM, COUNT(*) N FROM CAIXAS C GROUP BY C.ITEM) V";
        const QString expected = QStringLiteral("%1|60000").arg(12001);
        {
            orvex::server::RawDatabase writer(owner->dir());
            writer.exec("BEGIN IMMEDIATE");
            QCOMPARE(parts.rows(sql), expected);
            QCOMPARE(parts.splitRuns(), 0);
            writer.exec("ROLLBACK");
        }
        QCOMPARE(parts.rows(sql), expected);
        QCOMPARE(parts.splitRuns(), 1);
    }

    // The scan that stands for a kept view is not a table statements name.
    void scanIsNotATable_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("plain") << "SELECT * FROM ORVEX_SPLIT WHERE N = 1";
        QTest::newRow("schema") << "SELECT C0 FROM MAIN.orvex_split";
        QTest::newRow("quoted") << "SELECT * FROM \"orvex_split\"";
    }
    void scanIsNotATable()
    {
        QFETCH(QString, sql);
        const Session parts(owner->dir(), "parts", 2);
        QCOMPARE(parts.rows(sql), QString("ERROR ORA-00942"));
    }
};

QTEST_MAIN(TstServerSplit)
#include "tst_split.moc"
