#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>

// How the module writes numbers and dates as text. One module-wide instance
// (DefaultFormatSettings) is taken from the system locale at start-up; when
// the system locale is C or POSIX the suite's home locale, pt_BR, is used.
struct FormatSettings
{
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");

    // Settings of a Qt locale; C and POSIX give pt_BR.
    static FormatSettings fromLocale(const QLocale &locale);
};

FormatSettings &DefaultFormatSettings();

// Formats a number with a picture such as "#,0.00;-#,0.00": sections for
// positive;negative;zero values, '0' a digit always shown, '#' a digit shown
// when significant, '.' the decimal separator, ',' anywhere in the integer
// part switches thousands separators on, quoted text is copied. An empty
// format gives FloatToStr.
QString FormatFloat(const QString &format, double value,
                    const FormatSettings &fs = DefaultFormatSettings());

// Fixed-point text with the given decimals, rounded half away from zero,
// optionally with thousands separators ("1234,50" or "1.234,50").
QString FormatFixed(double value, int decimals, bool thousands,
                    const FormatSettings &fs = DefaultFormatSettings());

// Shortest text that reads back as the same number, decimal separator of fs,
// no thousands separators ("1234,5", "12").
QString FloatToStr(double value, const FormatSettings &fs = DefaultFormatSettings());

// Reads a number written with the decimal separator of fs (a '.' is accepted
// too when it is not the thousands separator). Blanks around are ignored.
bool TryStrToFloat(const QString &text, double &value,
                   const FormatSettings &fs = DefaultFormatSettings());

// Formats a date-time with a picture such as "dd/mm/yyyy hh:nn": d dd ddd dddd,
// m mm mmm mmmm (minutes right after an hour), yy yyyy, h hh, n nn, s ss,
// z zzz, am/pm, '/' and ':' become the separators of fs, quoted text is copied.
QString FormatDateTime(const QString &format, const QDateTime &value,
                       const FormatSettings &fs = DefaultFormatSettings());

QString DateToStr(const QDate &date, const FormatSettings &fs = DefaultFormatSettings());
QString DateTimeToStr(const QDateTime &value, const FormatSettings &fs = DefaultFormatSettings());

// Reads a date in the short date format (day, month, year in the order the
// format gives; two-digit years are taken as 19xx/20xx around 1950).
bool TryStrToDate(const QString &text, QDate &date,
                  const FormatSettings &fs = DefaultFormatSettings());
QDate StrToDate(const QString &text, const FormatSettings &fs = DefaultFormatSettings()); // throws EConvertError

// Reads a date as a hand types it into a date field: the short date format
// ("14/03/2024", "14/3/24"), its bare digits ("14032024", "140324"), or the
// day and month alone, with or without the separator ("14/3", "14/03",
// "1403"), which mean that day in the year of Today. False for anything
// else, a day that does not exist included ("29/2" in 2025).
bool TryStrToTypedDate(const QString &text, QDate &date, const QDate &today,
                       const FormatSettings &fs = DefaultFormatSettings());

// Date-time values counted in days since 30 December 1899, the time of day
// as the fraction (the suite's date-time representation).
double DateTimeToDays(const QDateTime &value);
QDateTime DaysToDateTime(double days);
