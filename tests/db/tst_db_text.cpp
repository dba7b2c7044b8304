/*
 * Checks the text layer of the data-access code with Qt Test. TStrings splits and rejoins lines,
 * looks up name=value pairs and lets an OnChanging hook veto edits. SqlStatement turns named
 * parameters into positional '?' marks outside literals and comments. The Var* helpers convert and
 * format QVariant values, and TParam keeps its type across nulls. Each data-driven slot pairs a
 * _data function, which declares columns and rows, with a test that fetches them by the same
 * names; every expected number and date text assumes the defaults that initTestCase restores
 * first.
 */
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/core/TStrings.h"
#include "platform/db/SqlStatement.h"
#include "platform/db/TParam.h"
#include "platform/db/Variants.h"

#include <QTest>

// The text-level pieces of the access layer: line lists, parameter
// discovery in statements and value conversions.
class TstDbText : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Every expected text in this class, such as "1234,5" or "29/02/2024", assumes the
        // defaults this assignment restores before any row runs.
        DefaultFormatSettings() = FormatSettings(); // pt_BR separators
    }

    void setTextSplitsEveryLineBreak_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // An empty text gives no lines, while a lone break gives one empty line: a final break
        // only closes a line and does not open another.
        QTest::newRow("empty") << "" << QStringList();
        QTest::newRow("crlf") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("lf, no final break") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("cr") << "a\rb\r" << QStringList{"a", "b"};
        // CR LF counts as one break, but a bare LF right after it starts a new empty line, so
        // "a\r\n\nb" yields "a", "" and then "b".
        QTest::newRow("mixed with empty line") << "a\r\n\nb\rc" << QStringList{"a", "", "b", "c"};
        QTest::newRow("only a break") << "\r\n" << QStringList{""};
    }
    void setTextSplitsEveryLineBreak()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        TStrings s;
        s.SetText(text);
        QCOMPARE(s.Lines(), lines);
        // Text() ends every line with CR LF, so it reads back the same.
        TStrings back;
        // The "only a break" row makes this round trip cover a list ending in an empty line:
        // Text() gives "\r\n", which splits back to one empty line.
        back.SetText(s.Text());
        QCOMPARE(back.Lines(), lines);
    }

    void valuesTakeTheFirstLineOfAName()
    {
        TStrings s;
        // Lookups ignore case and the first matching line wins, so LANGUAGE=3 shadows language=1.
        // Only the first '=' splits a line, so A=b=c gives "b=c". A line with no '=' has no value,
        // while EMPTY= is still found by IndexOfName, at index 4.
        s.SetText("LANGUAGE=3\r\nDEFAULT COMPANY=5\r\nlanguage=1\r\nNOEQUALS\r\nEMPTY=\r\nA=b=c");
        QCOMPARE(s.Values("Language"), QString("3"));
        QCOMPARE(s.Values("default company"), QString("5"));
        QCOMPARE(s.Values("NOEQUALS"), QString());
        QCOMPARE(s.Values("MISSING"), QString());
        QCOMPARE(s.Values("A"), QString("b=c"));
        QCOMPARE(s.Names(1), QString("DEFAULT COMPANY"));
        QCOMPARE(s.IndexOfName("empty"), 4);
    }

    void refusedChangeLeavesTheListAsItWas()
    {
        TStrings s;
        s.SetText("X=1\r\nY=2");
        int changes = 0;
        s.OnChange = [&] { ++changes; };
        // The hook throws before any edit is applied, so each mutator below must leave both the
        // lines and the change counter untouched.
        s.OnChanging = [] { throw EDatabaseError("locked"); };
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, s.Add("Z=3"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, s.SetText("W=0"));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, s.Delete(0));
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, s.Clear());
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, s.Insert(0, "V"));
        // The extra parentheses keep the comma of the braced list from splitting the macro's
        // arguments.
        QCOMPARE(s.Lines(), (QStringList{"X=1", "Y=2"}));
        QCOMPARE(changes, 0);

        // Clearing the hook lets edits through again.
        s.OnChanging = nullptr;
        s.SetText("A\r\nB");
        QCOMPARE(changes, 1); // a bulk change is one change
    }

    void lineSearch()
    {
        TStrings s;
        s.SetText("select a\r\n/* Clausula WHERE */\r\nwhere x = 1\r\n/* Clausula ORDER BY */");
        QCOMPARE(s.IndexOf("/* clausula where */"), 1);
        QCOMPARE(s.IndexOf("where"), -1);
        QCOMPARE(s.IndexOfContaining("CLAUSULA"), 1);
        QCOMPARE(s.IndexOfContaining("Clausula", 2), 3);
        // Index 4 is one past the last of the four lines, so Strings throws instead of returning
        // an empty string.
        QVERIFY_THROWS_EXCEPTION(Exception, s.Strings(4));
    }

    void parametersOfAStatement_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("positional");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("occurrences");
        // Each occurrence becomes '?' in order. Names lists each parameter once, matched without
        // case and spelled as first seen. Occurrences has one entry per '?' with that first
        // spelling, which is what binding by position needs.
        QTest::newRow("repeated, any case")
            << "select * from t where a = :Emp or b = :EMP or c = :x and d = :emp"
            << "select * from t where a = ? or b = ? or c = ? and d = ?"
            << QStringList{"Emp", "x"} << QStringList{"Emp", "Emp", "x", "Emp"};
        QTest::newRow("digits as name") << "SELECT A FROM T WHERE K = :1"
                                        << "SELECT A FROM T WHERE K = ?" << QStringList{"1"}
                                        << QStringList{"1"};
        // Colons inside single-quoted literals, including the doubled '' escape, are not
        // parameters.
        QTest::newRow("string literal")
            << "select to_char(d, 'hh24:mi:ss'), 'it''s :not' from t where a=:a"
            << "select to_char(d, 'hh24:mi:ss'), 'it''s :not' from t where a=?"
            << QStringList{"a"} << QStringList{"a"};
        QTest::newRow("quoted identifier") << "select x \":Data\" from t where y=:y"
                                           << "select x \":Data\" from t where y=?"
                                           << QStringList{"y"} << QStringList{"y"};
        // In plain comments, colons, quotes and question marks are blanked to spaces with the
        // length kept. The line comment ends at the newline, so :z after the block comment is
        // still a parameter.
        QTest::newRow("comments") << "select 1 -- it's :a?\nfrom t /* :b\n\":c\" */ where z = :z"
                                  << "select 1 -- it s  a \nfrom t /*  b\n  c  */ where z = ?"
                                  << QStringList{"z"} << QStringList{"z"};
        QTest::newRow("hint kept") << "select /*+ index(t \"I:X\") */ a from t where b = :b"
                                   << "select /*+ index(t \"I:X\") */ a from t where b = ?"
                                   << QStringList{"b"} << QStringList{"b"};
        // ':=' and '::' are not parameter markers, so the statement comes back unchanged and has
        // no names.
        QTest::newRow("assignment and cast") << "begin x := 1; y := a::int; end;"
                                             << "begin x := 1; y := a::int; end;"
                                             << QStringList() << QStringList();
        // Parameter names may contain '_', '$', '#' and digits.
        QTest::newRow("oracle name chars") << "where a = :cod_emp$1#" << "where a = ?"
                                           << QStringList{"cod_emp$1#"}
                                           << QStringList{"cod_emp$1#"};
        // An unclosed literal runs to the end of the text, so ':a' stays as text.
        QTest::newRow("unterminated literal") << "select ':a" << "select ':a" << QStringList()
                                              << QStringList();
    }
    void parametersOfAStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, positional);
        QFETCH(QStringList, names);
        QFETCH(QStringList, occurrences);
        const SqlStatement st(sql);
        QCOMPARE(st.PositionalSql(), positional);
        QCOMPARE(st.Names(), names);
        QCOMPARE(st.Occurrences(), occurrences);
    }

    void nullReads()
    {
        // A default QVariant reads as the zero value of each target type instead of throwing.
        const QVariant null;
        QCOMPARE(VarAsString(null), QString());
        QCOMPARE(VarAsFloat(null), 0.0);
        QCOMPARE(VarAsInteger(null), 0);
        QVERIFY(!VarAsDateTime(null).isValid());
        // A QVariant that has a type but no value also counts as null.
        QVERIFY(VarIsNull(QVariant(QMetaType::fromType<double>()))); // typed null
        // A null formats to empty text even with a numeric format, not to "0,00".
        QCOMPARE(VarDisplayText(null, ftFloat, "#,0.00"), QString());
    }

    void conversions_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("asString");
        QTest::addColumn<double>("asFloat");
        // Native numbers print with a decimal comma, and text values print as they are. Read as
        // floats, both "12.25" and "1234,5" parse, so text may use either separator.
        QTest::newRow("double") << QVariant(1234.5) << "1234,5" << 1234.5;
        QTest::newRow("integer") << QVariant(qlonglong(42)) << "42" << 42.0;
        QTest::newRow("server text number") << QVariant("12.25") << "12.25" << 12.25;
        QTest::newRow("user text number") << QVariant("1234,5") << "1234,5" << 1234.5;
        // A date-time with a time part prints both date and time; at midnight only the date is
        // printed. DateTimeToDays computes the expected float, so the test does not fix the origin
        // of the day count.
        QTest::newRow("date-time") << QVariant(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7)))
                                   << "29/02/2024 13:05:07"
                                   << DateTimeToDays(QDateTime(QDate(2024, 2, 29), QTime(13, 5, 7)));
        QTest::newRow("midnight date-time")
            << QVariant(QDateTime(QDate(2024, 2, 29), QTime(0, 0))) << "29/02/2024"
            << DateTimeToDays(QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    }
    void conversions()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, asString);
        QFETCH(double, asFloat);
        QCOMPARE(VarAsString(value), asString);
        QCOMPARE(VarAsFloat(value), asFloat);
    }

    void badConversionsThrow()
    {
        // Non-numeric text, decimal text read as an integer, a double beyond the int range (5e12)
        // and an impossible date (31 February) each raise EConvertError instead of yielding a
        // partial value.
        QVERIFY_THROWS_EXCEPTION(EConvertError, VarAsFloat(QVariant("abc")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, VarAsInteger(QVariant("1,5")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, VarAsInteger(QVariant(5e12)));
        QVERIFY_THROWS_EXCEPTION(EConvertError, VarAsDateTime(QVariant("31/02/2024")));
        QCOMPARE(VarAsInteger(QVariant(2.5)), 3); // rounds half away from zero
        // Both ISO-style text and dd/mm/yyyy text are accepted, and a date with no time part
        // becomes midnight.
        QCOMPARE(VarAsDateTime(QVariant("2024-05-01 10:20:30")),
                 QDateTime(QDate(2024, 5, 1), QTime(10, 20, 30)));
        QCOMPARE(VarAsDateTime(QVariant("01/05/2024")), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    }

    void displayFormats_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        // The part after ';' applies to negatives. With the positive part, 1234.5 gives
        // "1.234,50": '.' groups thousands and ',' marks decimals.
        QTest::newRow("float") << QVariant(1234.5) << int(ftFloat) << "#,0.00;-#,0.00"
                               << "1.234,50";
        // Numeric text in a float field is parsed, here with '.' as its decimal point, before it
        // is formatted.
        QTest::newRow("number held as text") << QVariant("1234.5") << int(ftFloat) << "#,0.000"
                                             << "1.234,500";
        QTest::newRow("integer") << QVariant(qlonglong(1500)) << int(ftInteger) << "#,0"
                                 << "1.500";
        // Going by the expected text, 'nn' gives minutes and the 'mm' after dd gives the month: 2
        // January at 03:04 prints as "02/01/2024 03:04".
        QTest::newRow("date") << QVariant(QDateTime(QDate(2024, 1, 2), QTime(3, 4)))
                              << int(ftDateTime) << "dd/mm/yyyy hh:nn" << "02/01/2024 03:04";
        QTest::newRow("text ignores format") << QVariant("abc") << int(ftString) << "0.00"
                                             << "abc";
        // With an empty format, the value prints as VarAsString would print it.
        QTest::newRow("no format") << QVariant(0.1) << int(ftFloat) << "" << "0,1";
    }
    void displayFormats()
    {
        QFETCH(QVariant, value);
        QFETCH(int, type);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(VarDisplayText(value, TFieldType(type), format), text);
    }

    void paramBindValues()
    {
        TParam p("d");
        // A new parameter has no value bound at all, which is a different state from a bound null.
        QVERIFY(!p.Bound());
        p.SetAsDate(QDate(2024, 3, 1));
        // SetAsDate binds a QDateTime at midnight.
        QCOMPARE(p.BindValue(), QVariant(QDateTime(QDate(2024, 3, 1), QTime(0, 0))));
        p.Clear(); // a typed null, still bound
        QVERIFY(p.Bound());
        QVERIFY(p.IsNull());
        // Clear keeps the date-time metatype, so the bound null still carries the date type.
        QCOMPARE(p.BindValue().metaType(), QMetaType::fromType<QDateTime>());

        TParam f("f");
        f.SetAsFloat(2.5);
        // AsString uses the decimal comma.
        QCOMPARE(f.AsString(), QString("2,5"));
        // An untyped null keeps the float type set before it.
        f.SetValue(QVariant());
        QVERIFY(f.IsNull());
        QCOMPARE(f.DataType(), ftFloat); // a null keeps the type
        QCOMPARE(f.BindValue().metaType(), QMetaType::fromType<double>());
    }
};

// QTEST_GUILESS_MAIN builds a main on QCoreApplication, since these tests create no widgets.
QTEST_GUILESS_MAIN(TstDbText)
#include "tst_db_text.moc"
