/*
 * Converts numbers and dates to and from text, using a FormatSettings that holds the separators
 * and the date and time formats. FormatFloat splits a picture into sections, parses the chosen
 * section into a Picture, and builds the text from rounded digits; FormatFixed uses the same
 * rounding. FormatDateTime renders dates token by token. TryStrToDate reads them in the field
 * order found in ShortDateFormat. Day counts start at 1899-12-30, with the time of day as the
 * fraction.
 */
#include "platform/core/Formats.h"
#include "platform/core/Exception.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <limits>

FormatSettings FormatSettings::fromLocale(const QLocale &locale)
{
    QLocale loc = locale;
    if (loc.language() == QLocale::C)
        loc = QLocale(QLocale::Portuguese, QLocale::Brazil);
    FormatSettings fs;
    const QString dp = loc.decimalPoint();
    const QString gs = loc.groupSeparator();
    // Only single-character separators are taken; a longer one leaves the struct's own default in
    // place.
    if (dp.size() == 1)
        fs.DecimalSeparator = dp.at(0);
    if (gs.size() == 1)
        fs.ThousandSeparator = gs.at(0);
    return fs;
}

FormatSettings &DefaultFormatSettings()
{
    // Built once from the system locale on the first call; callers get a reference, so a change
    // made through it is seen by every later formatter that uses the default.
    static FormatSettings settings = FormatSettings::fromLocale(QLocale::system());
    return settings;
}

namespace {

// Splits a picture into its sections at ';' outside quotes.
QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    // Quotes are kept in the section text, and a ';' between them is not a split point:
    // '#,##0.00;(#,##0.00);"zero"' gives three sections, and an unclosed quote runs to the end.
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// minInt counts the '0's before the point, maxDec the placeholders after it, and minDec the
// position of the last '0' after it; thousands is set by a ',' before the point.
struct Picture
{
    QString prefix, suffix;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
    bool thousands = false;
    bool hasDigits = false;
};

Picture parsePicture(const QString &section)
{
    Picture p;
    // Text before the number goes to prefix and text after it to suffix; once the number has
    // ended, any later '0', '#', '.' or ',' is suffix text too.
    bool inNumber = false, afterPoint = false, numberDone = false;
    QChar quote;
    for (QChar c : section) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                (inNumber || numberDone ? p.suffix : p.prefix) += c;
            continue;
        }
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            quote = c;
            if (inNumber) { inNumber = false; numberDone = true; }
            continue;
        }
        const bool placeholder = c == QLatin1Char('0') || c == QLatin1Char('#');
        const bool numberChar = placeholder || c == QLatin1Char('.') || c == QLatin1Char(',');
        // Example "#,##0.0#": thousands true, minInt 1, maxDec 2, minDec 1.
        if (numberChar && !numberDone) {
            inNumber = true;
            p.hasDigits = p.hasDigits || placeholder;
            if (c == QLatin1Char('.')) afterPoint = true;
            else if (c == QLatin1Char(',')) { if (!afterPoint) p.thousands = true; }
            else if (afterPoint) { ++p.maxDec; if (c == QLatin1Char('0')) p.minDec = p.maxDec; }
            else if (c == QLatin1Char('0')) ++p.minInt;
            continue;
        }
        if (inNumber) { inNumber = false; numberDone = true; }
        (numberDone ? p.suffix : p.prefix) += c;
    }
    return p;
}

QString groupThousands(const QString &digits, QChar sep)
{
    QString out;
    const int n = digits.size();
    // A separator goes before each digit that starts a group of three counted from the right:
    // "1234567" gets one at i 1 and at i 4, giving 1.234.567 with '.'.
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += sep;
        out += digits.at(i);
    }
    return out;
}

// Digits of |value| rounded half away from zero to `decimals` places.
void roundedDigits(double value, int decimals, QString &intPart, QString &decPart)
{
    double a = std::fabs(value);
    // A tiny nudge so that values such as 2.675 stored as 2.67499999... round
    // the way a person reading the decimal text expects.
    const double scale = std::pow(10.0, decimals);
    double scaled = std::round(a * scale * (1.0 + 4 * std::numeric_limits<double>::epsilon()));
    QString text = QString::number(scaled, 'f', 0);
    if (decimals > 0) {
        // Padded so there is always an integer digit: 0.05 at 2 decimals scales to 5, becomes
        // "005", and splits into "0" and "05".
        while (text.size() <= decimals)
            text.prepend(QLatin1Char('0'));
        intPart = text.left(text.size() - decimals);
        decPart = text.right(decimals);
    } else {
        intPart = text;
        decPart.clear();
    }
}

} // namespace

QString FormatFixed(double value, int decimals, bool thousands, const FormatSettings &fs)
{
    QString intPart, decPart;
    roundedDigits(value, decimals, intPart, decPart);
    // Zero is judged on the rounded digits, so -0.004 at 2 decimals prints 0, the separator and 00
    // with no minus.
    const bool zero = intPart.count(QLatin1Char('0')) == intPart.size()
        && decPart.count(QLatin1Char('0')) == decPart.size();
    QString out = thousands ? groupThousands(intPart, fs.ThousandSeparator) : intPart;
    if (decimals > 0)
        out += fs.DecimalSeparator + decPart;
    if (value < 0 && !zero)
        out.prepend(QLatin1Char('-'));
    return out;
}

QString FormatFloat(const QString &format, double value, const FormatSettings &fs)
{
    if (format.isEmpty())
        return FloatToStr(value, fs);
    const QStringList sections = splitSections(format);
    QString section = sections.value(0);
    bool addMinus = false;
    // A negative value uses the second section without adding a sign, or the first section with a
    // leading '-' when there is no non-empty second one.
    if (value < 0) {
        if (sections.size() > 1 && !sections.at(1).isEmpty())
            section = sections.at(1);
        else
            addMinus = true;
    }
    QString intPart, decPart;
    // This first rounding, at the chosen section's decimals, only decides whether the value shows
    // as zero.
    roundedDigits(value, parsePicture(section).maxDec, intPart, decPart);
    const bool zero = intPart.count(QLatin1Char('0')) == intPart.size()
        && decPart.count(QLatin1Char('0')) == decPart.size();
    // A value that rounds to zero uses the third section, or else the first: -0.001 under
    // "0.00;(0.00)" rounds to zero in the second section and prints as 0.00 from the first.
    if (zero) {
        addMinus = false;
        if (sections.size() > 2 && !sections.at(2).isEmpty())
            section = sections.at(2);
        else
            section = sections.at(0);
    }
    const Picture p = parsePicture(section);
    // A section with no '0' or '#' prints as its literal text alone.
    if (!p.hasDigits)
        return p.prefix + p.suffix;
    // Rounded again because the zero section may have a different number of decimals.
    roundedDigits(value, p.maxDec, intPart, decPart);
    // Integer digits: no leading zeros beyond the picture's minimum.
    while (intPart.size() > 1 && intPart.startsWith(QLatin1Char('0')))
        intPart.remove(0, 1);
    // With no required integer digit a lone zero vanishes: 0.5 under "#.##" gives digits "0" and
    // "50", then "" and "5", and prints as the separator followed by 5.
    if (intPart == QLatin1String("0") && p.minInt == 0)
        intPart.clear();
    while (intPart.size() < p.minInt)
        intPart.prepend(QLatin1Char('0'));
    while (decPart.size() > p.minDec && decPart.endsWith(QLatin1Char('0')))
        decPart.chop(1);
    QString number = p.thousands ? groupThousands(intPart, fs.ThousandSeparator) : intPart;
    if (!decPart.isEmpty())
        number += fs.DecimalSeparator + decPart;
    return (addMinus ? QStringLiteral("-") : QString()) + p.prefix + number + p.suffix;
}

QString FloatToStr(double value, const FormatSettings &fs)
{
    // Fifteen significant digits; an exponent form is redone in fixed notation with its trailing
    // zeros removed, so 1e-5 prints as 0.00001.
    QString text = QString::number(value, 'g', 15);
    if (text.contains(QLatin1Char('e'))) {
        // Plain digits for the magnitudes the suite deals with.
        text = QString::number(value, 'f', 15);
        if (text.contains(QLatin1Char('.'))) {
            while (text.endsWith(QLatin1Char('0'))) text.chop(1);
            if (text.endsWith(QLatin1Char('.'))) text.chop(1);
        }
    }
    text.replace(QLatin1Char('.'), fs.DecimalSeparator);
    return text;
}

bool TryStrToFloat(const QString &text, double &value, const FormatSettings &fs)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return false;
    // A decimal comma is turned into '.'. When no comma is present and '.' is the thousands
    // separator, any '.' is refused. Grouped input such as 1.234,5 becomes 1.234.5 and fails too.
    if (fs.DecimalSeparator != QLatin1Char('.')) {
        if (t.contains(fs.DecimalSeparator)) {
            t.replace(fs.DecimalSeparator, QLatin1Char('.'));
        } else if (fs.ThousandSeparator == QLatin1Char('.')) {
            // "1.5" under a comma locale is not a number of that locale.
            if (t.contains(QLatin1Char('.')))
                return false;
        }
    }
    bool ok = false;
    // Parsed in the C locale, so '.' is the only decimal point; value is left untouched on
    // failure.
    const double v = QLocale::c().toDouble(t, &ok);
    if (ok)
        value = v;
    return ok;
}

namespace {

int countRun(const QString &f, int i, QChar c)
{
    int n = 0;
    while (i + n < f.size() && f.at(i + n).toLower() == c)
        ++n;
    return n;
}

} // namespace

QString FormatDateTime(const QString &format, const QDateTime &value, const FormatSettings &fs)
{
    const QDate d = value.date();
    const QTime t = value.time();
    // Day and month names are always Brazilian Portuguese, whatever fs holds.
    const QLocale pt(QLocale::Portuguese, QLocale::Brazil);
    QString out;
    bool lastWasHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const QChar lc = c.toLower();
        // Quoted text is copied without its quotes; an unclosed quote copies the rest of the
        // format.
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const int end = format.indexOf(c, i + 1);
            const int stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // Checked before the letters so that the m of am/pm is not read as a month; the hour
        // itself stays on the 24-hour clock.
        if (format.mid(i, 5).toLower() == QLatin1String("am/pm")) {
            out += t.hour() < 12 ? QStringLiteral("am") : QStringLiteral("pm");
            i += 5;
            continue;
        }
        if (lc == QLatin1Char('d')) {
            const int n = countRun(format, i, lc);
            // d gives the day, dd the day padded to two digits, ddd the short weekday name, and
            // four or more the long name.
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
            else if (n == 3) out += pt.dayName(d.dayOfWeek(), QLocale::ShortFormat);
            else out += pt.dayName(d.dayOfWeek(), QLocale::LongFormat);
            i += n;
            lastWasHour = false;
        } else if (lc == QLatin1Char('m')) {
            const int n = countRun(format, i, lc);
            // A run of one or two m right after an h run means minutes. In "hh:mm" the ':' does
            // not clear the flag, so mm prints the minute, while "dd/mm" prints the month.
            if (lastWasHour && n <= 2) {
                out += n == 1 ? QString::number(t.minute())
                              : QStringLiteral("%1").arg(t.minute(), 2, 10, QLatin1Char('0'));
            } else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
            else if (n == 3) out += pt.monthName(d.month(), QLocale::ShortFormat);
            else out += pt.monthName(d.month(), QLocale::LongFormat);
            i += n;
            lastWasHour = false;
        } else if (lc == QLatin1Char('y')) {
            const int n = countRun(format, i, lc);
            // One or two y give the year modulo 100 in two digits; three or more give the full
            // year padded to four.
            out += n <= 2 ? QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                          : QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            i += n;
            lastWasHour = false;
        } else if (lc == QLatin1Char('h') || lc == QLatin1Char('n') || lc == QLatin1Char('s')) {
            // Runs of h, n or s print at most two digits and the whole run is consumed; only an h
            // run lets a following m mean minutes.
            const int n = std::min(countRun(format, i, lc), 2);
            const int v = lc == QLatin1Char('h') ? t.hour() : lc == QLatin1Char('n') ? t.minute() : t.second();
            out += n == 1 ? QString::number(v) : QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
            i += countRun(format, i, lc);
            lastWasHour = lc == QLatin1Char('h');
        } else if (lc == QLatin1Char('z')) {
            const int n = countRun(format, i, lc);
            out += n >= 3 ? QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0')) : QString::number(t.msec());
            i += n;
        } else if (c == QLatin1Char('/')) {
            out += fs.DateSeparator;
            ++i;
        } else if (c == QLatin1Char(':')) {
            out += fs.TimeSeparator;
            ++i;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

QString DateToStr(const QDate &date, const FormatSettings &fs)
{
    return FormatDateTime(fs.ShortDateFormat, QDateTime(date, QTime(0, 0)), fs);
}

QString DateTimeToStr(const QDateTime &value, const FormatSettings &fs)
{
    if (value.time() == QTime(0, 0))
        return DateToStr(value.date(), fs);
    return FormatDateTime(fs.ShortDateFormat + QLatin1Char(' ') + fs.LongTimeFormat, value, fs);
}

bool TryStrToDate(const QString &text, QDate &date, const FormatSettings &fs)
{
    const QStringList parts = text.trimmed().split(fs.DateSeparator);
    if (parts.size() != 3)
        return false;
    // Order of day, month and year as the short date format gives it.
    const QString f = fs.ShortDateFormat.toLower();
    // Sorting the first positions of d, m and y gives the field order: "dd/mm/yyyy" yields day,
    // month, year.
    const int di = f.indexOf(QLatin1Char('d')), mi = f.indexOf(QLatin1Char('m')), yi = f.indexOf(QLatin1Char('y'));
    QList<QPair<int, char>> order{{di, 'd'}, {mi, 'm'}, {yi, 'y'}};
    std::sort(order.begin(), order.end());
    int day = 0, month = 0, year = 0;
    for (int k = 0; k < 3; ++k) {
        bool ok = false;
        const QString part = parts.at(k).trimmed();
        const int v = part.toInt(&ok);
        if (!ok || part.isEmpty())
            return false;
        switch (order.at(k).second) {
        case 'd': day = v; break;
        case 'm': month = v; break;
        default:
            year = v;
            // One- and two-digit years pivot at 50: "49" becomes 2049 and "50" becomes 1950.
            if (part.size() <= 2)
                year += year < 50 ? 2000 : 1900;
        }
    }
    const QDate d(year, month, day);
    // QDate rejects impossible dates such as 31/02, and date is then left unchanged.
    if (!d.isValid())
        return false;
    date = d;
    return true;
}

namespace {

// The order of day, month and year in the short date format.
QList<QPair<qsizetype, char>> DateFieldOrder(const FormatSettings &fs)
{
    const QString f = fs.ShortDateFormat.toLower();
    QList<QPair<qsizetype, char>> order{
        {f.indexOf(QLatin1Char('d')), 'd'}, {f.indexOf(QLatin1Char('m')), 'm'}, {f.indexOf(QLatin1Char('y')), 'y'}};
    std::sort(order.begin(), order.end());
    return order;
}

bool AllDigits(const QString &text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !text.isEmpty();
}

// Bare digits with the separators put in where the short date format has
// them: two digits for day and month, four or two for the year (none when
// only day and month are typed). Other text is returned as it is.
QString WithDateSeparators(const QString &typed, const FormatSettings &fs)
{
    const qsizetype n = typed.size();
    // Under "dd/mm/yyyy", "25122024" gives 25/12/2024, "251224" gives 25/12/24 and "2512" gives
    // 25/12; any other length, or any non-digit, passes through unchanged.
    if ((n != 4 && n != 6 && n != 8) || !AllDigits(typed))
        return typed;
    QString out;
    qsizetype at = 0;
    for (const auto &field : DateFieldOrder(fs)) {
        if (field.second == 'y' && n == 4)
            continue;
        const qsizetype width = field.second == 'y' ? n - 4 : 2;
        if (at > 0)
            out += fs.DateSeparator;
        out += typed.mid(at, width);
        at += width;
    }
    return out;
}

} // namespace

bool TryStrToTypedDate(const QString &text, QDate &date, const QDate &today, const FormatSettings &fs)
{
    const QString typed = WithDateSeparators(text.trimmed(), fs);
    const QStringList parts = typed.split(fs.DateSeparator);
    // Anything other than two parts is read as a full date.
    if (parts.size() != 2)
        return TryStrToDate(typed, date, fs);
    // Day and month in the order the format gives them, in today's year.
    int day = 0, month = 0;
    int k = 0;
    for (const auto &field : DateFieldOrder(fs)) {
        if (field.second == 'y')
            continue;
        const QString part = parts.at(k++).trimmed();
        if (!AllDigits(part) || part.size() > 2)
            return false;
        (field.second == 'd' ? day : month) = part.toInt();
    }
    // The year comes from today, so 29/02 fails in a year that is not a leap year.
    const QDate d(today.year(), month, day);
    if (!d.isValid())
        return false;
    date = d;
    return true;
}

QDate StrToDate(const QString &text, const FormatSettings &fs)
{
    QDate d;
    if (!TryStrToDate(text, d, fs))
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(text));
    return d;
}

double DateTimeToDays(const QDateTime &value)
{
    // Day 0 is 1899-12-30, and the time of day is the fraction.
    static const QDate epoch(1899, 12, 30);
    const qint64 days = epoch.daysTo(value.date());
    const double fraction = value.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction is subtracted: 1899-12-29 12:00 is -1 - 0.5 = -1.5.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime DaysToDateTime(double days)
{
    static const QDate epoch(1899, 12, 30);
    // The inverse: -1.5 truncates to -1, which is 1899-12-29, and the absolute fraction 0.5 adds
    // twelve hours, giving 12:00.
    const double whole = std::trunc(days);
    const double fraction = std::fabs(days - whole);
    const qint64 ms = qRound64(fraction * 86400000.0);
    QDateTime dt(epoch.addDays(static_cast<qint64>(whole)), QTime(0, 0));
    return dt.addMSecs(ms);
}
