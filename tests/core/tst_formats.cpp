/*
 * Checks the number and date helpers against the settings held in br: number patterns, fixed-point
 * output, date patterns, strict and typed date parsing, float parsing, and the day-count
 * conversion. Each data-driven check pairs a _data table with a slot that fetches and compares.
 * typedDate also sets the short date format for each row and passes its own today, so its results
 * never depend on the running date.
 */
#include "platform/core/Formats.h"
#include "platform/core/Exception.h"

#include <QTest>

// Number and date texts as the suite's users read them (pt_BR separators).
class TstFormats : public QObject
{
    Q_OBJECT

    FormatSettings br; // comma decimals, point thousands

private slots:
    void formatFloat_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("int thousands") << "#,0;-#,0" << 1234567.0 << "1.234.567";
        // -1234.4 rounds to -1234, and the second section supplies the minus sign.
        QTest::newRow("int negative") << "#,0;-#,0" << -1234.4 << "-1.234";
        QTest::newRow("int zero") << "#,0;-#,0" << 0.0 << "0";
        QTest::newRow("two decimals") << "#,0.00;-#,0.00" << 1234.5 << "1.234,50";
        // A double holds 2.675 as slightly less than 2.675, so a plain binary round would give
        // 2,67; the row expects 2,68.
        QTest::newRow("round half up") << "#,0.00;-#,0.00" << 2.675 << "2,68";
        // The value rounds to zero at two decimals, and the result carries no minus sign.
        QTest::newRow("negative rounds to zero") << "#,0.00;-#,0.00" << -0.001 << "0,00";
        QTest::newRow("three decimals") << "#,0.000;-#,0.000" << 25.1 << "25,100";
        QTest::newRow("optional decimals") << "0.##" << 3.1 << "3,1";
        // With only one section, a negative value gets a leading minus; -2.25 becomes -2,3,
        // rounded away from zero at the half.
        QTest::newRow("no section for negatives") << "0.0" << -2.25 << "-2,3";
        QTest::newRow("zero section") << "0.00;-0.00;'nada'" << 0.0 << "nada";
        QTest::newRow("literal suffix") << "0' kg'" << 12.0 << "12 kg";
        // 999.999 rounds up to 1000 first, so a thousands separator appears.
        QTest::newRow("small under thousand") << "#,0.00;-#,0.00" << 999.999 << "1.000,00";
        // An empty format still writes the decimal comma but no thousands separator.
        QTest::newRow("empty format") << "" << 1234.5 << "1234,5";
    }
    void formatFloat()
    {
        QFETCH(QString, format);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatFloat(format, value, br), expected);
    }

    void formatFixed()
    {
        QCOMPARE(FormatFixed(1234.5, 2, false, br), QStringLiteral("1234,50"));
        QCOMPARE(FormatFixed(1234.5, 2, true, br), QStringLiteral("1.234,50"));
        QCOMPARE(FormatFixed(-5, 0, true, br), QStringLiteral("-5"));
        QCOMPARE(FormatFixed(0, 0, true, br), QStringLiteral("0"));
    }

    void formatDateTime_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QDateTime>("value");
        QTest::addColumn<QString>("expected");
        const QDateTime dt(QDate(2026, 3, 7), QTime(9, 5, 4));
        QTest::newRow("short date") << "dd/mm/yyyy" << dt << "07/03/2026";
        QTest::newRow("minutes after hours") << "dd/mm/yyyy hh:nn" << dt << "07/03/2026 09:05";
        QTest::newRow("mm after hh is minutes") << "hh:mm" << dt << "09:05";
        QTest::newRow("short forms") << "d/m/yy" << dt << "7/3/26";
        QTest::newRow("quoted literal") << "'dia' dd" << dt << "dia 07";
    }
    void formatDateTime()
    {
        QFETCH(QString, format);
        QFETCH(QDateTime, value);
        QFETCH(QString, expected);
        QCOMPARE(FormatDateTime(format, value, br), expected);
    }

    void strToDate()
    {
        QCOMPARE(StrToDate(QStringLiteral("01/01/1889"), br), QDate(1889, 1, 1));
        // Surrounding spaces are accepted, and the two-digit year 26 reads as 2026.
        QCOMPARE(StrToDate(QStringLiteral(" 5/12/26 "), br), QDate(2026, 12, 5));
        // 31 February is refused with an exception rather than rolling over into March.
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToDate(QStringLiteral("31/02/2026"), br));
        QVERIFY_THROWS_EXCEPTION(EConvertError, StrToDate(QStringLiteral("abc"), br));
    }

    // A date as typed into a date field: day and month alone are that day of
    // today's year, in the order of the short date format; full dates and
    // their digits as the format reads them.
    void typedDate_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("expected");   // null: refused
        // Fixed todays make the year of day-and-month input predictable: 2024 is a leap year and
        // 2025 is not.
        const QDate y2026(2026, 7, 1), y2024(2024, 7, 1), y2025(2025, 7, 1);
        QTest::newRow("14/3") << "dd/mm/yyyy" << "14/3" << y2026 << QDate(2026, 3, 14);
        QTest::newRow("14/03") << "dd/mm/yyyy" << " 14/03 " << y2026 << QDate(2026, 3, 14);
        // Four digits are day then month here, so 1403 gives 14 March of today's year.
        QTest::newRow("1403") << "dd/mm/yyyy" << "1403" << y2026 << QDate(2026, 3, 14);
        QTest::newRow("29/2, leap year") << "dd/mm/yyyy" << "29/2" << y2024 << QDate(2024, 2, 29);
        QTest::newRow("29/2, no leap year") << "dd/mm/yyyy" << "2902" << y2025 << QDate();
        QTest::newRow("month first") << "mm/dd/yyyy" << "0314" << y2026 << QDate(2026, 3, 14);
        QTest::newRow("full date") << "dd/mm/yyyy" << "14/03/2024" << y2026 << QDate(2024, 3, 14);
        QTest::newRow("eight digits") << "dd/mm/yyyy" << "14032024" << y2026 << QDate(2024, 3, 14);
        // Six digits carry a two-digit year: 140324 gives 14/03/2024.
        QTest::newRow("six digits") << "dd/mm/yyyy" << "140324" << y2026 << QDate(2024, 3, 14);
        // Three digits are neither a day-month pair nor a full date, so the input is refused.
        QTest::newRow("three digits") << "dd/mm/yyyy" << "143" << y2026 << QDate();
        QTest::newRow("day alone") << "dd/mm/yyyy" << "14" << y2026 << QDate();
        QTest::newRow("long part") << "dd/mm/yyyy" << "014/3" << y2026 << QDate();
        QTest::newRow("empty part") << "dd/mm/yyyy" << "14/" << y2026 << QDate();
        QTest::newRow("sign") << "dd/mm/yyyy" << "+4/3" << y2026 << QDate();
    }
    void typedDate()
    {
        QFETCH(QString, format);
        QFETCH(QString, typed);
        QFETCH(QDate, today);
        QFETCH(QDate, expected);
        FormatSettings fs = br;
        fs.ShortDateFormat = format;
        // read starts at 1900-01-01, so the last compare shows that a refused input leaves it
        // untouched.
        QDate read(1900, 1, 1);
        QCOMPARE(TryStrToTypedDate(typed, read, today, fs), expected.isValid());
        QCOMPARE(read, expected.isValid() ? expected : QDate(1900, 1, 1));
    }

    void strToFloat()
    {
        double v = 0;
        QVERIFY(TryStrToFloat(QStringLiteral("1234,5"), v, br));
        QCOMPARE(v, 1234.5);
        // Under br, "1.5" is not read as a number.
        QVERIFY(!TryStrToFloat(QStringLiteral("1.5"), v, br));
        QVERIFY(!TryStrToFloat(QStringLiteral("x"), v, br));
    }

    void daysRoundTrip()
    {
        QCOMPARE(DateTimeToDays(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
        // Days count from 1899-12-30, so 1900-01-01 is day 2, and 18:00 adds 18/24 = 0.75.
        QCOMPARE(DateTimeToDays(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
        const QDateTime dt(QDate(2026, 12, 15), QTime(3, 0));
        QCOMPARE(DaysToDateTime(DateTimeToDays(dt)), dt);
    }

    void localeFallback()
    {
        // The C locale, whose own decimal separator is a point, falls back to comma and point; the
        // US locale keeps its point.
        const FormatSettings c = FormatSettings::fromLocale(QLocale::c());
        QCOMPARE(c.DecimalSeparator, QLatin1Char(','));
        QCOMPARE(c.ThousandSeparator, QLatin1Char('.'));
        const FormatSettings us = FormatSettings::fromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        QCOMPARE(us.DecimalSeparator, QLatin1Char('.'));
    }
};

QTEST_GUILESS_MAIN(TstFormats)
#include "tst_formats.moc"
