/*
 * Tests the QORVEX driver through Qt's public SQL classes: name resolution in record() and
 * primaryIndex(), numeric precision policies, bind checking, cursor seeking, date and time
 * storage, and statements Oracle rejects. initTestCase opens the ServerFixture connection once and
 * creates every table the later tests share. Each test that fills a table deletes its rows first,
 * so the tests do not depend on the order they run in. The fixture's exec returns an empty string
 * on success and error text otherwise, and rows returns a query's rows as text. Data-driven tests
 * pair a _data method of rows with a method that reads each column through QFETCH.
 */
#include "ServerFixture.h"

#include "server/BoundValues.h"
#include "server/SqlError.h"

#include <QSqlDriver>
#include <QSqlField>
#include <QSqlIndex>
#include <QSqlTableModel>
#include <QTest>
#include <QTimeZone>
#include <limits>

using orvex::server::BoundValues;
using orvex::server::SqlError;

// QTest::addColumn and QFETCH only accept types known to the meta-type system, so the precision
// policy enum must be registered before the precision tests can use it as a column.
Q_DECLARE_METATYPE(QSql::NumericalPrecisionPolicy)

// QORVEX as a Qt SQL driver: what any Qt program (Qt's own models among
// them) relies on, answered the way Qt's Oracle driver answers.
class TstDriver : public QObject
{
    Q_OBJECT

    std::unique_ptr<ServerFixture> f;

    // Joins a record's field names with commas, so an empty record gives an empty string. That is
    // what the data rows for unknown or wrongly quoted names expect, and primaryIndex results,
    // being QSqlIndex records, pass through here too.
    static QString fieldNames(const QSqlRecord &rec)
    {
        QStringList names;
        for (int i = 0; i < rec.count(); ++i)
            names << rec.fieldName(i);
        return names.join(',');
    }

    // The rows of table B as "a|b|c;..." (see ServerFixture::rows).
    QString rowsOfB() { return f->rows("select a, b, c from b order by a"); }

private slots:
    // Runs once before every test and builds the shared schema. Table n holds the 64-bit extremes,
    // 2^53+1 and ±2.75 for the precision tests. Each statement must come back with no error text.
    void initTestCase()
    {
        f = std::make_unique<ServerFixture>(QStringLiteral("fixture"), QStringLiteral("teste"), true);
        QVERIFY2(f->db().isOpen(), qPrintable(f->db().lastError().text()));
        const char *const setup[] = {
            "create table bi (id int primary key, nome varchar2(20), valor number)",
            "create table \"MixedCase\" (\"Id\" number, texto varchar2(10), primary key (\"Id\", texto))",
            "create table \"tab le\" (\"a b\" number primary key)",
            "create table n (id number, v number)",
            "insert into n values (1, 9223372036854775807)",
            "insert into n values (2, 9007199254740993)",
            "insert into n values (3, 2.75)",
            "insert into n values (4, -2.75)",
            "insert into n values (5, -9223372036854775808)",
            "create table b (a number, b varchar2(10), c number)",
            "create table ts (id number, t3 timestamp(3), t6 timestamp, t0 timestamp(0), d date)",
"create table tz (id number, w timestamp with time zone, l timestamp with local time zone, w0 timestamp(0) with time zone)",
        };
        for (const char *s : setup)
            QCOMPARE(f->exec(QString::fromUtf8(s)), QString());
    }

    // Only with Qt's private driver API (the build's ORVEX_QT_PRIVATE_API).
    void reportsItselfAsAnOracleDriver()
    {
#if ORVEX_QT_PRIVATE_API
        // dbmsType only reports Oracle when the driver is built against Qt's private driver API;
        // otherwise it reports UnknownDbms.
        QCOMPARE(f->db().driver()->dbmsType(), QSqlDriver::Oracle);
#else
        QCOMPARE(f->db().driver()->dbmsType(), QSqlDriver::UnknownDbms);
#endif
    }

    // Unquoted names are upper case, quoted names exact, as Oracle resolves
    // them; an owner names the schema.
    void recordAndPrimaryIndexResolveNamesAsOracle_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fields"); // of EMPRESA only the first
        QTest::addColumn<QString>("primaryKey");
        QTest::addColumn<QString>("table"); // the fields' table name
        // Each row lists the expected field names, the primary key and the tableName() reported by
        // the first field; an empty string means no such table was found.
        QTest::newRow("unquoted lower case") << "bi" << "ID,NOME,VALOR" << "ID" << "BI";
        QTest::newRow("unquoted upper case") << "BI" << "ID,NOME,VALOR" << "ID" << "BI";
        QTest::newRow("quoted upper case") << "\"BI\"" << "ID,NOME,VALOR" << "ID" << "BI";
        // A quoted lower-case name keeps its case, so it names a table "bi" that was never
        // created, which is distinct from BI.
        QTest::newRow("quoted lower case is another table") << "\"bi\"" << "" << "" << "";
        QTest::newRow("quoted mixed case") << "\"MixedCase\"" << "Id,TEXTO" << "Id,TEXTO" << "MixedCase";
        QTest::newRow("quoted with a blank") << "\"tab le\"" << "a b" << "a b" << "tab le";
        QTest::newRow("unquoted with a blank") << "tab le" << "" << "" << "";
        QTest::newRow("mixed case unquoted is upper case") << "MixedCase" << "" << "" << "";
        // The owner part selects the ORVEX_FIS schema that the fixture supplies. Its table EMPRESA
        // is only checked through its first column.
        QTest::newRow("owner and table") << "orvex_fis.empresa" << "CODIGO_EMPRESA" << "CODIGO_EMPRESA" << "EMPRESA";
        QTest::newRow("quoted owner and table") << "\"ORVEX_FIS\".\"EMPRESA\"" << "CODIGO_EMPRESA" << "CODIGO_EMPRESA"
                                                << "EMPRESA";
        QTest::newRow("quoted owner in lower case") << "\"orvex_fis\".empresa" << "" << "" << "";
        // A name with an unclosed quote resolves to nothing, giving an empty record and index
        // rather than a failure the test would have to handle.
        QTest::newRow("unclosed quote") << "\"BI" << "" << "" << "";
        QTest::newRow("no such table") << "nada" << "" << "" << "";
    }
    void recordAndPrimaryIndexResolveNamesAsOracle()
    {
        QFETCH(QString, name);
        QFETCH(QString, fields);
        QFETCH(QString, primaryKey);
        QFETCH(QString, table);
        const QSqlRecord rec = f->db().record(name);
        // For EMPRESA only the first field name is compared, because this file does not create
        // that table and so does not fix its column list.
        QCOMPARE(name.contains("empresa", Qt::CaseInsensitive) ? rec.fieldName(0) : fieldNames(rec), fields);
        // The field's tableName carries the resolved name in its stored case, for example
        // MixedCase for a quoted name and BI for bi.
        QCOMPARE(rec.isEmpty() ? QString() : rec.field(0).tableName(), table);
        QCOMPARE(fieldNames(f->db().primaryIndex(name)), primaryKey);
    }

    void recordDescribesDefaultsAndNotNull()
    {
        QCOMPARE(f->exec("create table dflt (id number not null, nome varchar2(20) default 'sem ''nome''', "
                         "n number default 3)"),
                 QString());
        const QSqlRecord rec = f->db().record("dflt");
        QCOMPARE(rec.field("ID").requiredStatus(), QSqlField::Required);
        QCOMPARE(rec.field("NOME").requiredStatus(), QSqlField::Optional);
        QCOMPARE(rec.field("NOME").defaultValue().toString(), "sem 'nome'");
        QCOMPARE(rec.field("N").defaultValue().toString(), "3");
        QVERIFY(rec.field("ID").defaultValue().isNull());
    }

    void tablesListQuotedNamesInTheirOwnCase()
    {
        const QStringList tables = f->db().tables();
        QVERIFY(tables.contains("BI"));
        QVERIFY(tables.contains("MixedCase"));
        QVERIFY(!tables.contains("MIXEDCASE"));
        // Tables outside the connection's own schema are listed with their owner as a prefix, in
        // upper case.
        QVERIFY(tables.contains("ORVEX_FIS.EMPRESA"));
    }

    // Qt's table model quotes the table and field names it is given and
    // finds its rows by the primary key.
    void tableModelEditsATableWithAQuotedName()
    {
        QCOMPARE(f->exec("insert into \"MixedCase\" values (1, 'um')"), QString());
        {
            QSqlTableModel model(nullptr, f->db());
            model.setEditStrategy(QSqlTableModel::OnManualSubmit);
            // escapeIdentifier adds the quotes. Without them the model would look up MIXEDCASE,
            // which the resolution rows show does not exist.
            model.setTable(f->db().driver()->escapeIdentifier("MixedCase", QSqlDriver::TableName));
            QVERIFY2(model.select(), qPrintable(model.lastError().text()));
            QCOMPARE(model.rowCount(), 1);
            // Column 1 is TEXTO, part of the composite primary key. submitAll must therefore
            // locate the row by its old key values while writing the new one.
            QVERIFY(model.setData(model.index(0, 1), "dois"));
            QVERIFY2(model.submitAll(), qPrintable(model.lastError().text()));
        }
        // The inner scope destroys the model before the row is read back through the fixture.
        QCOMPARE(f->rows("select \"Id\", texto from \"MixedCase\""), "1|dois");
        // Empties the table again so that other tests see "MixedCase" without rows.
        QCOMPARE(f->exec("delete from \"MixedCase\""), QString());
    }

    void numbersFollowThePrecisionPolicy_data()
    {
        QTest::addColumn<QSql::NumericalPrecisionPolicy>("policy");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("value");
        // 2^53+1 is included because a double cannot hold it exactly, so it proves the value never
        // passes through floating point.
        QTest::newRow("int64: largest") << QSql::LowPrecisionInt64 << 1 << int(QMetaType::LongLong) << "9223372036854775807";
        QTest::newRow("int64: 2^53+1") << QSql::LowPrecisionInt64 << 2 << int(QMetaType::LongLong) << "9007199254740993";
        QTest::newRow("int64: smallest") << QSql::LowPrecisionInt64 << 5 << int(QMetaType::LongLong) << "-9223372036854775808";
        // Fractions are cut toward zero, so 2.75 gives 2 here and -2.75 gives -2 on the next row,
        // not -3.
        QTest::newRow("int64: fraction cut") << QSql::LowPrecisionInt64 << 3 << int(QMetaType::LongLong) << "2";
        QTest::newRow("int32: fraction cut") << QSql::LowPrecisionInt32 << 4 << int(QMetaType::Int) << "-2";
        QTest::newRow("int32: beyond int stays whole") << QSql::LowPrecisionInt32 << 2 << int(QMetaType::LongLong)
                                                       << "9007199254740993";
        // HighPrecision returns NUMBER values as their exact decimal text.
        QTest::newRow("high: integer as exact text") << QSql::HighPrecision << 1 << int(QMetaType::QString)
                                                     << "9223372036854775807";
        QTest::newRow("high: fraction as text") << QSql::HighPrecision << 3 << int(QMetaType::QString) << "2.75";
        QTest::newRow("double") << QSql::LowPrecisionDouble << 3 << int(QMetaType::Double) << "2.75";
    }
    void numbersFollowThePrecisionPolicy()
    {
        QFETCH(QSql::NumericalPrecisionPolicy, policy);
        QFETCH(int, id);
        QFETCH(int, type);
        QFETCH(QString, value);
        // Scrollable and forward-only cursors must convert each value the same way, so every row
        // runs twice.
        for (const bool forwardOnly : {true, false}) {
            QSqlQuery q(f->db());
            q.setForwardOnly(forwardOnly);
            q.setNumericalPrecisionPolicy(policy);
            QVERIFY(q.prepare("select v from n where id = :id"));
            q.bindValue(":id", id);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).typeId(), type);
            QCOMPARE(q.value(0).toString(), value);
            // The field's meta type in the record follows the policy. Only under LowPrecisionInt32
            // can it differ from the value's own type, as in the row for 2^53+1.
            QCOMPARE(q.record().field(0).metaType().id(), policy == QSql::LowPrecisionInt32 ? int(QMetaType::Int) : type);
        }
    }

    // Oracle's bind check: a value for every parameter, a parameter for every
    // value; nothing is written when it fails. An empty name binds by
    // position.
    void bindCountsAreChecked_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("rows");
        // A null QVariant that carries the Int type, as opposed to the untyped QVariant(); both
        // must be stored as NULL.
        const QVariant nullNumber(QMetaType(QMetaType::Int));
        // More values than placeholders fails with ORA-01036, and fewer values than placeholders
        // fails with ORA-01008.
        QTest::newRow("three values, two placeholders")
            << "insert into b (a, b) values (?, ?)" << QStringList{"", "", ""} << QVariantList{1, "x", 3} << "ORA-01036" << "";
        QTest::newRow("one value, three placeholders")
            << "insert into b values (?, ?, ?)" << QStringList{""} << QVariantList{21} << "ORA-01008" << "";
        QTest::newRow("no value") << "insert into b values (?, ?, ?)" << QStringList{} << QVariantList{} << "ORA-01008" << "";
        QTest::newRow("a name left out") << "insert into b values (:a, :b, :c)" << QStringList{":a", ":c"}
                                         << QVariantList{1, 3} << "ORA-01008" << "";
        QTest::newRow("no placeholder") << "insert into b values (1, 'x', 2)" << QStringList{""} << QVariantList{5}
                                        << "ORA-01036" << "";
        // One bound value serves every occurrence of the same name, so :a fills both a and c with
        // 7.
        QTest::newRow("a name twice") << "insert into b values (:a, 'x', :a)" << QStringList{":a"} << QVariantList{7}
                                      << "" << "7|x|7";
        // Numeric names such as :1 are bound by position, so positional addBindValue calls fill
        // them in order.
        QTest::newRow("numbered by position") << "insert into b values (:1, :2, :3)" << QStringList{"", "", ""}
                                              << QVariantList{1, "um", 2} << "" << "1|um|2";
        QTest::newRow("nulls are bound") << "insert into b values (:a, :b, :c)" << QStringList{":a", ":b", ":c"}
                                         << QVariantList{4, QVariant(), nullNumber} << "" << "4|NULL|NULL";
        QTest::newRow("a null by position") << "insert into b values (?, ?, ?)" << QStringList{"", "", ""}
                                            << QVariantList{5, "y", QVariant()} << "" << "5|y|NULL";
        // quint64 one past qint64's maximum, 9223372036854775808, cannot be taken as a signed
        // 64-bit value and must be refused with ORA-01426. The next row shows the maximum itself
        // is accepted.
        QTest::newRow("unsigned beyond the signed range")
            << "insert into b (a) values (?)" << QStringList{""}
            << QVariantList{QVariant::fromValue(quint64(std::numeric_limits<qint64>::max()) + 1)} << "ORA-01426" << "";
        QTest::newRow("unsigned at the signed limit")
            << "insert into b (a, b) values (?, 'max')" << QStringList{""}
            << QVariantList{QVariant::fromValue(quint64(std::numeric_limits<qint64>::max()))} << "" << "9223372036854775807|max|NULL";
    }
    void bindCountsAreChecked()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, names);
        QFETCH(QVariantList, values);
        QFETCH(QString, error);
        QFETCH(QString, rows);
        QCOMPARE(f->exec("delete from b"), QString());
        QSqlQuery q(f->db());
        QVERIFY(q.prepare(sql));
        // An empty name in the data means a positional bind, so the names list also decides how
        // many values are bound at all.
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (names[i].isEmpty())
                q.addBindValue(values[i]);
            else
                q.bindValue(names[i], values[i]);
        }
        // exec must succeed exactly when no error code is expected. The native code is then
        // compared, and it is empty on success.
        QVERIFY2(q.exec() == error.isEmpty(), qPrintable(q.lastError().text()));
        QCOMPARE(q.lastError().nativeErrorCode(), error);
        QSqlQuery read(f->db());
        // HighPrecision makes the signed 64-bit maximum read back as exact text instead of a
        // rounded double.
        read.setNumericalPrecisionPolicy(QSql::HighPrecision);
        QVERIFY(read.exec("select a, b, c from b order by a"));
        QStringList got;
        while (read.next())
            got << QStringList{ServerFixture::text(read.value(0)), ServerFixture::text(read.value(1)),
                               ServerFixture::text(read.value(2))}.join('|');
        // When exec fails, rows is empty, which shows that a rejected bind wrote nothing.
        QCOMPARE(got.join(';'), rows);
    }

    // The matching itself, without a database: Qt names the slots of '?'
    // after their position.
    void boundValuesMatchParameters_data()
    {
        QTest::addColumn<QStringList>("params");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<bool>>("bound");
        QTest::addColumn<QString>("expected"); // the slots, or the error code
        // match gives, for each parameter, the index of the bound slot that fills it. For params A
        // and b against slots :b and :a, A takes slot 1 and b takes slot 0, giving "1,0" with case
        // ignored.
        QTest::newRow("by name, any case") << QStringList{"A", "b"} << QStringList{":b", ":a"} << QList<bool>{true, true}
                                           << "1,0";
        // Numbered parameters take slots by position whatever the slots are named, so 1 and 2 map
        // to 0 and 1.
        QTest::newRow("numbers by position") << QStringList{"1", "2"} << QStringList{":x", ":y"}
                                             << QList<bool>{true, true} << "0,1";
        QTest::newRow("a slot never bound") << QStringList{"a"} << QStringList{":a"} << QList<bool>{false} << "ORA-01008";
        // A slot that is bound but matches no parameter fails with ORA-01036. The next row shows
        // the same slot is ignored when it is left unbound.
        QTest::newRow("a value without parameter") << QStringList{"a"} << QStringList{":a", ":z"}
                                                   << QList<bool>{true, true} << "ORA-01036";
        QTest::newRow("an unbound extra slot is ignored") << QStringList{"a"} << QStringList{":a", ":z"}
                                                          << QList<bool>{true, false} << "0";
    }
    void boundValuesMatchParameters()
    {
        QFETCH(QStringList, params);
        QFETCH(QStringList, names);
        QFETCH(QList<bool>, bound);
        QFETCH(QString, expected);
        QString got;
        try {
            QStringList out;
            // match takes the bound flags as a std::vector<bool>, copied here from the QList in
            // the data row.
            for (qsizetype s : BoundValues::match(params, names, std::vector<bool>(bound.cbegin(), bound.cend())))
                out << QString::number(s);
            got = out.join(',');
        } catch (const SqlError &e) {
            // A failed match throws SqlError, and its code becomes the string compared against the
            // expected result.
            got = e.code();
        }
        QCOMPARE(got, expected);
    }

    // seek() forward works on a forward-only query, past the end it stops
    // after the last row.
    void forwardOnlySeeksForward()
    {
        QCOMPARE(f->exec("delete from b"), QString());
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(f->exec("insert into b (a) values (:a)", {{"a", i}}), QString());
        QSqlQuery q(f->db());
        q.setForwardOnly(true);
        QVERIFY(q.exec("select a from b order by a"));
        // seek is zero-based, so position 2 is the third row, holding 3. A later forward seek to 3
        // must also work without scrolling back.
        QVERIFY(q.seek(2));
        QCOMPARE(q.value(0).toInt(), 3);
        QVERIFY(q.seek(3));
        QCOMPARE(q.value(0).toInt(), 4);
        // Only five rows exist, so seek(9) fails. The query is then after the last row and must
        // carry no error.
        QVERIFY(!q.seek(9));
        QCOMPARE(q.at(), int(QSql::AfterLastRow));
        QVERIFY(!q.lastError().isValid());
    }

    void timeIsTakenOnTheZeroDate()
    {
        QCOMPARE(f->exec("delete from ts"), QString());
        QCOMPARE(f->exec("insert into ts (id, d) values (1, :t)", {{"t", QTime(4, 26, 30)}}), QString());
        QSqlQuery q(f->db());
        QVERIFY(q.exec("select d from ts"));
        QVERIFY(q.next());
        // A bare QTime bound into a DATE column is stored on 1899-12-30 with its time kept.
        QCOMPARE(q.value(0).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(4, 26, 30)));
    }

    void invalidDatesAndTimesAreNull_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("date") << QVariant(QDate());
        QTest::newRow("time") << QVariant(QTime());
        QTest::newRow("date-time") << QVariant(QDateTime());
    }
    void invalidDatesAndTimesAreNull()
    {
        QFETCH(QVariant, value);
        QCOMPARE(f->exec("delete from ts"), QString());
        QCOMPARE(f->exec("insert into ts (id, d) values (1, :v)", {{"v", value}}), QString());
        // Invalid QDate, QTime and QDateTime values must bind as NULL rather than fail, so the
        // inserted row is found by "d is null".
        QCOMPARE(f->rows("select id from ts where d is null"), "1");
    }

    // A TIMESTAMP keeps the second's fraction to its declared precision
    // (rounded), a DATE whole seconds (the fraction dropped), as Oracle
    // stores them.
    void timestampsKeepTheirFraction_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("msec");
        const QString lit = "timestamp '2024-05-06 04:26:30.123456789'";
        // The literal has nine fractional digits, so timestamp(3) keeps .123 while a plain
        // TIMESTAMP rounds to six digits, .123457 on the next row. Either way Qt reads back 123
        // milliseconds.
        QTest::newRow("timestamp(3) literal") << "t3" << lit << "HH24:MI:SS.FF3" << "04:26:30.123" << 123;
        QTest::newRow("timestamp literal keeps six") << "t6" << lit << "HH24:MI:SS.FF6" << "04:26:30.123457" << 123;
        // FF9 shows nine digits, but only three were stored, so the rest are zeros.
        QTest::newRow("FF9 pads what is kept") << "t3" << lit << "FF9" << "123000000" << 123;
        QTest::newRow("FF1") << "t6" << lit << "SS.FF1" << "30.1" << 123;
        QTest::newRow("FF alone is six digits") << "t6" << lit << "FF" << "123457" << 123;
        // 59.9996 rounded to three digits is 60.000, which carries into the minute: 04:26 becomes
        // 04:27:00.000.
        QTest::newRow("rounding carries to the minute")
            << "t3" << "timestamp '2024-05-06 04:26:59.9996'" << "HH24:MI:SS.FF3" << "04:27:00.000" << 0;
        QTest::newRow("timestamp(0) rounds to the second") << "t0" << "timestamp '2024-05-06 04:26:30.5'"
                                                           << "HH24:MI:SS" << "04:26:31" << 0;
        // A DATE cuts the fraction instead of rounding it, so .9 leaves 30 seconds where
        // timestamp(0) would give 31.
        QTest::newRow("date drops the fraction") << "d" << "timestamp '2024-05-06 04:26:30.9'" << "HH24:MI:SS.FF3"
                                                 << "04:26:30.000" << 0;
        QTest::newRow("bound date-time into timestamp(3)") << "t3" << ":v" << "HH24:MI:SS.FF3" << "04:26:30.500" << 500;
        QTest::newRow("bound date-time into date") << "d" << ":v" << "HH24:MI:SS" << "04:26:30" << 0;
        // The bound value is 04:26:30.500 at +08:30. The column stores that wall-clock time
        // unchanged, without conversion to UTC or to local time.
        QTest::newRow("a zone is dropped, the wall clock kept") << "t3" << ":z" << "HH24:MI:SS.FF3" << "04:26:30.500"
                                                                << 500;
        QTest::newRow("literal without time") << "t6" << "timestamp '2024-05-06'" << "YYYY-MM-DD HH24:MI:SS.FF2"
                                              << "2024-05-06 00:00:00.00" << 0;
    }
    void timestampsKeepTheirFraction()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QFETCH(int, msec);
        QCOMPARE(f->exec("delete from ts"), QString());
        QVariantMap binds;
        // Only the :v and :z rows bind a QDateTime; every other row puts its literal straight into
        // the SQL through arg.
        if (value == ":v")
            binds.insert("v", QDateTime(QDate(2024, 5, 6), QTime(4, 26, 30, 500)));
        if (value == ":z") // 8.5 hours east of UTC, never the test machine's zone
            binds.insert("z", QDateTime(QDate(2024, 5, 6), QTime(4, 26, 30, 500), QTimeZone(30600)));
        QCOMPARE(f->exec(QString("insert into ts (id, %1) values (1, %2)").arg(column, value), binds), QString());
        QCOMPARE(f->rows(QString("select to_char(%1, '%2') from ts").arg(column, format)), text);
        QSqlQuery q(f->db());
        QVERIFY(q.exec(QString("select %1 from ts").arg(column)));
        QVERIFY(q.next());
        // The Qt value read back must agree with the stored precision: 500 or 123 milliseconds
        // where a fraction was kept, 0 where it was rounded away or dropped.
        QCOMPARE(q.value(0).toDateTime().time().msec(), msec);
    }

    // WITH TIME ZONE keeps the instant and the value's own offset; WITH
    // LOCAL TIME ZONE keeps the instant and reads it in the session's time
    // zone. Both sort by the instant.
    void timeZonesAreKept_data()
    {
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<int>("offset"); // what WITH TIME ZONE gives back
        // 8.5 hours east and 8 hours west of UTC: never the test machine's zone
        const QDateTime east(QDate(2015, 5, 18), QTime(4, 26, 30, 500), QTimeZone(30600));
        const QDateTime west(QDate(2015, 5, 18), QTime(4, 26, 30, 500), QTimeZone(-28800));
        const QDateTime local(QDate(2015, 5, 18), QTime(4, 26, 30));
        QTest::newRow("east of UTC") << east << 30600;
        QTest::newRow("west of UTC") << west << -28800;
        // The same instant as east but in UTC, so WITH TIME ZONE must give it back with offset 0.
        QTest::newRow("UTC") << east.toUTC() << 0;
        // A local QDateTime must come back with the machine's own offset on that date.
        QTest::newRow("local time") << local << local.offsetFromUtc();
    }
    void timeZonesAreKept()
    {
        QFETCH(QDateTime, value);
        QFETCH(int, offset);
        QCOMPARE(f->exec("delete from tz"), QString());
        QCOMPARE(f->exec("insert into tz (id, w, l) values (1, :w, :l)", {{"w", value}, {"l", value}}), QString());
        QSqlQuery q(f->db());
        QVERIFY(q.exec("select w, l from tz"));
        QVERIFY(q.next());
        const QDateTime own = q.value(0).toDateTime();
        const QDateTime session = q.value(1).toDateTime();
        // QDateTime equality compares instants. The offset and wall-clock time checks that follow
        // prove the zone itself was kept.
        QCOMPARE(own, value);
        QCOMPARE(own.offsetFromUtc(), offset);
        QCOMPARE(own.time(), value.time());
        QCOMPARE(session, value);
        // WITH LOCAL TIME ZONE gives back the same instant as a LocalTime value, whatever zone it
        // was bound with.
        QCOMPARE(session.timeSpec(), Qt::LocalTime);
        // to_char shows the wall clock of the value's own zone
        QCOMPARE(f->rows("select to_char(w, 'HH24:MI:SS.FF3') from tz"), value.time().toString("hh:mm:ss.zzz"));
        // a declared precision rounds the second, the zone stays
        QCOMPARE(f->exec("update tz set w0 = :w", {{"w", value}}), QString());
        // w0 is timestamp(0), so the 500 milliseconds are rounded away while the value keeps its
        // own offset.
        QVERIFY(q.exec("select w0 from tz"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toDateTime().offsetFromUtc(), offset);
        QCOMPARE(q.value(0).toDateTime().time().msec(), 0);
    }

    void timeZoneValuesSortByInstant()
    {
        QCOMPARE(f->exec("delete from tz"), QString());
        // 04:00 at +08:30 is 19:30 UTC the day before; 01:00 at -08:00 is 09:00 UTC
        const QDateTime early(QDate(2015, 5, 18), QTime(4, 0), QTimeZone(30600));
        const QDateTime late(QDate(2015, 5, 18), QTime(1, 0), QTimeZone(-28800));
        QCOMPARE(f->exec("insert into tz (id, w, l) values (1, :v, :v)", {{"v", late}}), QString());
        QCOMPARE(f->exec("insert into tz (id, w, l) values (2, :v, :v)", {{"v", early}}), QString());
        // Row 2's wall-clock time of 04:00 is later than row 1's 01:00, but its instant is
        // earlier. Ordering by wall-clock time would give "1;2".
        QCOMPARE(f->rows("select id from tz order by w"), "2;1");
        QCOMPARE(f->rows("select id from tz order by l"), "2;1");
        // a literal or a value without a zone is the session's local time
        QCOMPARE(f->exec("insert into tz (id, w) values (3, timestamp '2015-05-18 04:26:30.25')"), QString());
        QSqlQuery q(f->db());
        QVERIFY(q.exec("select w from tz where id = 3"));
        QVERIFY(q.next());
        // The literal has no zone, so it reads back equal to a local QDateTime with the same
        // wall-clock time, 250 milliseconds included.
        QCOMPARE(q.value(0).toDateTime(), QDateTime(QDate(2015, 5, 18), QTime(4, 26, 30, 250)));
    }

    void timestampLiteralsAreChecked()
    {
        // February 30 does not exist, so the literal must be refused. On failure the fixture's
        // rows returns "ERROR" followed by the code.
        QCOMPARE(f->rows("select timestamp '2024-02-30 00:00:00' from dual"), "ERROR ORA-01861");
        // FF is refused inside a to_date format, which yields ORA-01821 instead of a date.
        QCOMPARE(f->rows("select to_date('06/05/2024 04:26:30.5', 'DD/MM/YYYY HH24:MI:SS.FF') from dual"),
                 "ERROR ORA-01821");
    }

    // What Oracle refuses is refused: stored code, and SQLite's own
    // AUTOINCREMENT (no table is made).
    void oracleRefusals_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("error");
        QTest::newRow("create or replace package")
            << "create or replace package pk as procedure p; end;" << "ORA-00900: CREATE PACKAGE is not supported";
        QTest::newRow("create function") << "create function fn return number as begin return 1; end;"
                                         << "ORA-00900: CREATE FUNCTION is not supported";
        QTest::newRow("create sequence") << "create sequence s" << "ORA-00900: CREATE SEQUENCE is not supported";
        QTest::newRow("autoincrement") << "create table ai (id integer primary key autoincrement, x number)"
                                       << "ORA-00907: missing right parenthesis";
        QTest::newRow("without rowid") << "create table ai (id number primary key) without rowid"
                                       << "ORA-00922: missing or invalid option";
        QTest::newRow("strict") << "create table ai (id number) strict" << "ORA-00922: missing or invalid option";
        QTest::newRow("a schema that does not exist")
            << "create table nenhum.ai (id number)" << "ORA-01918: user 'NENHUM' does not exist";
    }
    void oracleRefusals()
    {
        QFETCH(QString, sql);
        QFETCH(QString, error);
        // Only the first line of the error text is compared, so anything the driver adds after it
        // does not matter.
        QCOMPARE(f->exec(sql).section('\n', 0, 0), error);
        // The unquoted name ai resolves to AI, so its absence shows the refused statement made no
        // table.
        QVERIFY(!f->db().tables().contains("AI"));
    }
};

// QTEST_GUILESS_MAIN builds main on a QCoreApplication. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TstDriver)
#include "tst_driver.moc"
