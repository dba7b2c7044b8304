/*
 * Implements Oracle-style conversions between dates, timestamps, numbers and text. Stored dates
 * use a canonical "YYYY-MM-DD HH:MM:SS" text with an optional fraction and an optional time-zone
 * suffix: splitZone removes the suffix, parsePlainDate reads the rest by hand, and canonicalDate
 * and canonicalTimestamp write it back. Date format models are cut by modelParts into literal,
 * punctuation and element parts; formatDate walks these parts to write a date and parseDate walks
 * them to read one. Numbers are written in numberText's default display or through a 9/0/,/G/./D
 * model in formatNumber, and parsed strictly in C locale by parseNumber; every error is thrown as
 * SqlError with an Oracle code.
 */
#include "server/OraFormat.h"

#include "server/SqlError.h"

#include <QLocale>
#include <cmath>
#include <cstdio>
#include <vector>

namespace orvex::server::OraFormat {

namespace {

const char *const MonthAbbr[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
const char *const MonthName[] = {"JANUARY", "FEBRUARY", "MARCH",     "APRIL",   "MAY",      "JUNE",
                                 "JULY",    "AUGUST",   "SEPTEMBER", "OCTOBER", "NOVEMBER", "DECEMBER"};
// The day tables start at Monday, matching QDate::dayOfWeek(), which returns 1 for Monday; they
// are indexed with dayOfWeek() - 1.
const char *const DayAbbr[] = {"MON", "TUE", "WED", "THU", "FRI", "SAT", "SUN"};
const char *const DayName[] = {"MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY"};

// Throws SqlError with the Oracle code and message, and the offending text as detail; it never
// returns.
[[noreturn]] void error(const char *code, const char *message, const QString &detail = QString())
{
    throw SqlError(QString::fromLatin1(code), QString::fromLatin1(message), detail);
}

// The elements of a date format model, longest first so that HH24 wins over HH.
const char *const Elements[] = {"FF1", "FF2", "FF3", "FF4", "FF5", "FF6", "FF7", "FF8", "FF9", "FF",
                                "YYYY", "RRRR", "SYYYY", "MONTH", "HH24", "HH12", "YYY", "MON", "DDD", "DAY",
                                "YY",   "RR",   "MM",    "DD",    "DY",   "HH",   "MI",  "SS",  "AM",  "PM",
                                "A.M.", "P.M.", "Q",     "D",     "J",    "Y",    "FM"};

// Returns the first entry of Elements that the text at pos starts with, or an empty string. The
// order of Elements settles overlaps, such as MONTH before MON and DDD before DD before D.
QString matchElement(const QString &upper, int pos)
{
    for (const char *e : Elements) {
        if (upper.mid(pos).startsWith(QLatin1String(e)))
            return QString::fromLatin1(e);
    }
    return {};
}

// Case of a word element follows the model: MON -> JAN, Mon -> Jan, mon -> jan.
QString withCase(const QString &word, const QString &modelText)
{
    // Capitalized only when the model's first letter is upper case and its second lower case:
    // "Mon" gives "Jan", "mON" gives "jan" and "MOn" gives "JAN". For "A.m." the second character
    // is a dot, so the word is kept in upper case.
    if (modelText.size() >= 2 && modelText.at(0).isUpper() && modelText.at(1).isLower())
        return word.left(1) + word.mid(1).toLower();
    if (modelText.at(0).isLower())
        return word.toLower();
    return word;
}

QString pad(qint64 v, int width, bool fill)
{
    // With fill off (FM in effect) the zero padding is dropped: pad(7, 2, true) gives "07", and
    // pad(7, 2, false) gives "7".
    return fill ? QString::number(v).rightJustified(width, QLatin1Char('0')) : QString::number(v);
}

bool isPunct(QChar c)
{
    // Anything that is not a letter or digit counts as punctuation, spaces included, and is copied
    // through or matched loosely.
    return !c.isLetterOrNumber();
}

// One part of a date format model: "quoted" text (its text), a punctuation
// character, or an element (its upper-case name, and the model's own
// letters, whose case decides the case of words).
struct ModelPart
{
    enum Kind { Text, Punct, Element } kind;
    QString text;
    QString model;
};

// The parts of a date format model, in order; ORA-01821 when it is not one.
std::vector<ModelPart> modelParts(const QString &format)
{
    // Matching runs on an upper-cased copy, while quoted text and element letters are taken from
    // the original format, so their case survives.
    const QString upper = format.toUpper();
    std::vector<ModelPart> parts;
    int i = 0;
    while (i < upper.size()) {
        const QChar c = upper.at(i);
        if (c == QLatin1Char('"')) {
            const int close = int(upper.indexOf(QLatin1Char('"'), i + 1));
            // A quote without a closing quote makes the whole model invalid. Empty quotes give an
            // empty Text part.
            if (close < 0)
                error("ORA-01821", "date format not recognized", format);
            parts.push_back({ModelPart::Text, format.mid(i + 1, close - i - 1), {}});
            i = close + 1;
        } else if (isPunct(c)) {
            parts.push_back({ModelPart::Punct, QString(c), {}});
            ++i;
        } else {
            const QString e = matchElement(upper, i);
            // Letters that start no known element, such as X, reject the model. A digit also lands
            // here, because it is not punctuation.
            if (e.isEmpty())
                error("ORA-01821", "date format not recognized", format);
            parts.push_back({ModelPart::Element, e, format.mid(i, e.size())});
            i += int(e.size());
        }
    }
    return parts;
}

} // namespace

// Writes the wall-clock fields of value as they stand, ignoring its time zone and milliseconds.
// The year is zero-padded to four digits, so year 5 gives "0005-...".
QString canonicalDate(const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                  t.second());
    return QString::fromLatin1(buf);
}

namespace {

// The stored text of a value without its time zone (local wall-clock time).
bool parsePlainDate(const QString &t, QDateTime &value)
{
    // Read by hand: this runs for every DATE value of every row fetched.
    int n = int(t.size());
    int ms = 0;
    // A fraction is 1 to 9 digits after a dot at position 19. Only the first three digits count,
    // so ".1234" gives 123 ms, but every later character must still be a digit.
    if (n > 20 && n <= 29 && t.at(19) == QLatin1Char('.')) {
        // A TIMESTAMP's fraction: milliseconds are what QDateTime holds.
        for (int i = 20; i < n; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            if (i < 23)
                ms += (c - u'0') * (i == 20 ? 100 : i == 21 ? 10 : 1);
        }
        // The date-time is then read from the first 19 characters only.
        n = 19;
    }
    // Only "YYYY-MM-DD" (10 characters) or "YYYY-MM-DD HH:MM:SS" (19 characters) is accepted; a
    // date alone gets midnight.
    if (n != 10 && n != 19)
        return false;
    // Reads count ASCII digits from position from into out; any other character fails the whole
    // parse.
    auto digits = [&t](int from, int count, int &out) {
        out = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = t.at(i).unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int y, mo, d, h = 0, mi = 0, s = 0;
    if (!digits(0, 4, y) || t.at(4) != QLatin1Char('-') || !digits(5, 2, mo) || t.at(7) != QLatin1Char('-')
        || !digits(8, 2, d))
        return false;
    if (n == 19
        && (t.at(10) != QLatin1Char(' ') || !digits(11, 2, h) || t.at(13) != QLatin1Char(':') || !digits(14, 2, mi)
            || t.at(16) != QLatin1Char(':') || !digits(17, 2, s)))
        return false;
    const QDate date(y, mo, d);
    const QTime time(h, mi, s, ms);
    // QDate and QTime reject impossible fields such as 2023-02-30 or 24:00:00, so such texts count
    // as no date.
    if (!date.isValid() || !time.isValid())
        return false;
    // Built as local wall-clock time, without a time spec given.
    value = QDateTime(date, time);
    return true;
}

// Splits a stored value into its date-time text and its time zone: " +HH:MM"
// or " -HH:MM" (the date-time is then UTC, shown at that offset), "Z" (UTC,
// shown in the session's time zone) or none (local wall-clock time).
struct ZonePart
{
    QString base;
    bool zoned = false;
    bool local = false;
    int offset = 0; // seconds east of UTC
};

ZonePart splitZone(const QString &text)
{
    ZonePart z;
    const QString t = text.trimmed();
    z.base = t;
    // A trailing Z on a text longer than a bare date marks a UTC value to be shown in the local
    // zone; the Z is removed from base.
    if (t.endsWith(QLatin1Char('Z')) && t.size() > 10) {
        z.base = t.left(t.size() - 1);
        z.zoned = z.local = true;
        return z;
    }
    const qsizetype n = t.size();
    // The " +HH:MM" suffix is the last 7 characters. For example, "2024-03-01 10:00:00 -05:30"
    // gives base "2024-03-01 10:00:00" and an offset of -(5*3600 + 30*60) = -19800.
    if (n > 16 && t.at(n - 7) == QLatin1Char(' ') && (t.at(n - 6) == QLatin1Char('+') || t.at(n - 6) == QLatin1Char('-'))
        && t.at(n - 3) == QLatin1Char(':')) {
        bool okH = false, okM = false;
        const int h = t.mid(n - 5, 2).toInt(&okH);
        const int m = t.mid(n - 2, 2).toInt(&okM);
        // An hour above 14, or minutes of 60 or more, leaves the text unsplit, so the plain parse
        // that follows fails on it.
        if (okH && okM && h <= 14 && m < 60) {
            z.base = t.left(n - 7);
            z.zoned = true;
            z.offset = (h * 3600 + m * 60) * (t.at(n - 6) == QLatin1Char('-') ? -1 : 1);
        }
    }
    return z;
}

// Formats seconds east of UTC as +HH:MM or -HH:MM, dropping any leftover seconds: -19800 gives
// "-05:30", and 0 gives "+00:00".
QString offsetText(int seconds)
{
    const int a = seconds < 0 ? -seconds : seconds;
    return QStringLiteral("%1%2:%3")
        .arg(seconds < 0 ? QLatin1Char('-') : QLatin1Char('+'))
        .arg(a / 3600, 2, 10, QLatin1Char('0'))
        .arg(a / 60 % 60, 2, 10, QLatin1Char('0'));
}

// The text of a stored date-time moved by `seconds`, its fraction kept.
QString shifted(const QString &plain, qint64 seconds)
{
    QDateTime whole;
    parsePlainDate(plain, whole);
    // The shift is counted on whole seconds in UTC, so no daylight-saving rule of the local zone
    // alters it. The fraction digits are then taken unchanged from the original text and appended
    // again.
    const QDateTime utc(whole.date(), QTime(whole.time().hour(), whole.time().minute(), whole.time().second()), Qt::UTC);
    const QDateTime moved = utc.addSecs(seconds);
    const QString fraction = fractionDigits(plain);
    return canonicalDate(QDateTime(moved.date(), moved.time())) + (fraction.isEmpty() ? QString() : QLatin1Char('.') + fraction);
}

} // namespace

bool parseCanonicalDate(const QString &text, QDateTime &value)
{
    // Accepts the plain forms that parsePlainDate reads, plus the zone suffixes that splitZone
    // recognizes.
    const ZonePart z = splitZone(text);
    if (!parsePlainDate(z.base, value))
        return false;
    if (!z.zoned)
        return true;
    // The date-time of a zoned value is stored as UTC. With Z it is converted to the local zone;
    // with an offset it is shown at that fixed offset, so "2024-03-01 10:00:00 +02:00" becomes
    // 12:00 at +02:00.
    const QDateTime utc(value.date(), value.time(), Qt::UTC);
    value = z.local ? utc.toLocalTime() : utc.toOffsetFromUtc(z.offset);
    return true;
}

QString zonedTimestamp(const QDateTime &value)
{
    // Writes the value's UTC instant followed by the offset it carries, the stored form that
    // splitZone reads back: 12:00 at +02:00 gives "... 10:00:00 +02:00".
    return canonicalTimestamp(value.toUTC()) + QLatin1Char(' ') + offsetText(value.offsetFromUtc());
}

bool roundZonedTimestamp(const QString &text, int digits, TimeZoneKind zone, QString &out)
{
    // A type without a time zone rounds the plain text as it is.
    if (zone == TimeZoneKind::None)
        return roundTimestamp(text, digits, out);
    const ZonePart z = splitZone(text);
    QDateTime wall;
    QString rounded;
    // The base is rounded on its own. The offset comes from the stored suffix, or is worked out
    // below when there is none or it is Z.
    if (!parsePlainDate(z.base, wall) || !roundTimestamp(z.base, digits, rounded))
        return false;
    QString utc = rounded;
    int offset = z.offset;
    // Unzoned text is local time. The offset in force at the rounded moment comes from the local
    // zone, and subtracting it moves the text to UTC.
    if (!z.zoned) {
        // Local wall-clock time: its offset is the session's at that moment.
        parsePlainDate(rounded, wall);
        offset = wall.offsetFromUtc();
        utc = shifted(rounded, -offset);
    } else if (z.local) {
        parsePlainDate(rounded, wall);
        offset = QDateTime(wall.date(), wall.time(), Qt::UTC).toLocalTime().offsetFromUtc();
    }
    // TimeZoneKind::Local stores the result with Z; any other zone kind stores it with the
    // explicit offset, for example "... 10:00:00.5 +02:00".
    out = utc + (zone == TimeZoneKind::Local ? QStringLiteral("Z") : QLatin1Char(' ') + offsetText(offset));
    return true;
}

QString canonicalTimestamp(const QDateTime &value)
{
    const int ms = value.time().msec();
    // Milliseconds are written with trailing zeros dropped: 120 ms gives ".12", 5 ms gives ".005",
    // and 0 ms gives no fraction at all.
    if (ms == 0)
        return canonicalDate(value);
    QString fraction = QString::number(ms).rightJustified(3, QLatin1Char('0'));
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    return canonicalDate(value) + QLatin1Char('.') + fraction;
}

QString fractionDigits(const QString &text)
{
    const QString t = text.trimmed();
    // Returns the run of digits after a dot at position 19 of the trimmed text, stopping at the
    // first non-digit, such as the blank before a zone. It is empty when the text has no fraction.
    if (t.size() <= 20 || t.at(19) != QLatin1Char('.'))
        return QString();
    qsizetype end = 20;
    while (end < t.size() && t.at(end).isDigit())
        ++end;
    return t.mid(20, end - 20);
}

bool roundTimestamp(const QString &text, int digits, QString &out)
{
    QDateTime whole;
    // The text must parse as a canonical date; otherwise the result is false and out is left
    // untouched.
    if (!parseCanonicalDate(text, whole))
        return false;
    const QString fraction = fractionDigits(text);
    // With digits 0 no fraction is kept; a negative digits value drops the fraction without any
    // rounding.
    QString kept = digits > 0 ? fraction.left(digits) : QString();
    // Oracle rounds to the declared precision; a carry reaches the second.
    if (digits >= 0 && fraction.size() > digits && fraction.at(digits) >= QLatin1Char('5')) {
        // Example with digits 2: fraction "995" keeps "99", and its third digit 5 lifts that to
        // 100, which equals limit 10^2. The fraction becomes "00" and the second advances;
        // trimming then leaves no fraction. With digits 0, a first fraction digit of 5 or more
        // always carries into the second.
        qint64 v = kept.isEmpty() ? 0 : kept.toLongLong();
        qint64 limit = 1;
        for (int i = 0; i < digits; ++i)
            limit *= 10;
        if (++v == limit) {
            v = 0;
            // Counted in UTC: a carry never meets a daylight-saving gap.
            const QDateTime utc(whole.date(), QTime(whole.time().hour(), whole.time().minute(), whole.time().second()),
                                Qt::UTC);
            const QDateTime next = utc.addSecs(1);
            whole = QDateTime(next.date(), next.time());
        }
        kept = digits > 0 ? QString::number(v).rightJustified(digits, QLatin1Char('0')) : QString();
    }
    while (kept.endsWith(QLatin1Char('0')))
        kept.chop(1);
    // Milliseconds are cleared because the fraction is written from kept, not from the QDateTime.
    whole.setTime(QTime(whole.time().hour(), whole.time().minute(), whole.time().second()));
    out = canonicalDate(whole);
    if (!kept.isEmpty())
        out += QLatin1Char('.') + kept;
    return true;
}

void checkDateFormat(const QString &format)
{
    // Only validates: modelParts throws ORA-01821 on a bad model, and the parts it returns are
    // discarded.
    modelParts(format);
}

QString formatDate(const QDateTime &dt, const QString &format)
{
    // The fraction defaults to the three millisecond digits, so FF6 on 12:00:00.045 writes
    // "045000".
    return formatDate(dt, format, QString::number(dt.time().msec()).rightJustified(3, QLatin1Char('0')));
}

QString formatDate(const QDateTime &dt, const QString &format, const QString &fraction)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    // Fill starts on, and each FM toggles it, so a second FM restores padding. It governs the
    // zero-padded numbers and the 9-wide MONTH and DAY names.
    bool fill = true;
    for (const ModelPart &part : modelParts(format)) {
        // Quoted text and punctuation are copied as they stand.
        if (part.kind != ModelPart::Element) {
            out += part.text;
            continue;
        }
        const QString &e = part.text;
        const QString &model = part.model;
        if (e == QLatin1String("FM")) {
            fill = !fill;
        } else if (e == QLatin1String("YYYY") || e == QLatin1String("RRRR") || e == QLatin1String("SYYYY")) {
            out += pad(d.year(), 4, fill);
        } else if (e == QLatin1String("YYY")) {
            // YYY and YY keep their leading zeros even under FM: year 2005 gives "005" and "05".
            out += pad(d.year() % 1000, 3, true);
        } else if (e == QLatin1String("YY") || e == QLatin1String("RR")) {
            out += pad(d.year() % 100, 2, true);
        } else if (e == QLatin1String("Y")) {
            out += QString::number(d.year() % 10);
        } else if (e == QLatin1String("MM")) {
            out += pad(d.month(), 2, fill);
        } else if (e == QLatin1String("MON")) {
            out += withCase(QString::fromLatin1(MonthAbbr[d.month() - 1]), model);
        } else if (e == QLatin1String("MONTH")) {
            QString m = withCase(QString::fromLatin1(MonthName[d.month() - 1]), model);
            // Names are padded with blanks to 9, the length of the longest name (SEPTEMBER,
            // WEDNESDAY), unless FM is in effect.
            out += fill ? m.leftJustified(9) : m;
        } else if (e == QLatin1String("DD")) {
            out += pad(d.day(), 2, fill);
        } else if (e == QLatin1String("DDD")) {
            out += pad(d.dayOfYear(), 3, fill);
        } else if (e == QLatin1String("D")) {
            // QDate counts Monday as 1 and Sunday as 7; dayOfWeek % 7 + 1 maps Sunday to 1 and
            // Saturday to 7.
            out += QString::number(d.dayOfWeek() % 7 + 1); // Sunday is 1
        } else if (e == QLatin1String("DY")) {
            out += withCase(QString::fromLatin1(DayAbbr[d.dayOfWeek() - 1]), model);
        } else if (e == QLatin1String("DAY")) {
            QString n = withCase(QString::fromLatin1(DayName[d.dayOfWeek() - 1]), model);
            out += fill ? n.leftJustified(9) : n;
        } else if (e == QLatin1String("HH24")) {
            out += pad(t.hour(), 2, fill);
        } else if (e == QLatin1String("HH") || e == QLatin1String("HH12")) {
            // On the 12-hour clock, hours 0 and 12 both show as 12, and 13 shows as 01.
            const int h = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
            out += pad(h, 2, fill);
        } else if (e == QLatin1String("MI")) {
            out += pad(t.minute(), 2, fill);
        } else if (e == QLatin1String("SS")) {
            out += pad(t.second(), 2, fill);
        } else if (e == QLatin1String("AM") || e == QLatin1String("PM")) {
            // The marker follows the time, not the element written: AM in the model still shows PM
            // in the afternoon.
            out += withCase(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"), model);
        } else if (e == QLatin1String("A.M.") || e == QLatin1String("P.M.")) {
            out += withCase(t.hour() < 12 ? QStringLiteral("A.M.") : QStringLiteral("P.M."), model);
        } else if (e == QLatin1String("Q")) {
            out += QString::number((d.month() - 1) / 3 + 1);
        } else if (e == QLatin1String("J")) {
            // The Julian day number of the date; 2000-01-01 gives 2451545.
            out += QString::number(d.toJulianDay());
        } else if (e.startsWith(QLatin1String("FF"))) {
            // FF alone means six digits, while FF1 to FF9 take the digit after FF. The fraction is
            // cut to that width or filled on the right with zeros.
            const int digits = e.size() > 2 ? e.at(2).digitValue() : 6;
            out += fraction.left(digits).leftJustified(digits, QLatin1Char('0'));
        }
    }
    return out;
}

QDateTime parseDate(const QString &text, const QString &format, const QDateTime &now)
{
    const QString in = text;
    // Fields the text leaves out default to now's year and month, day 1 and midnight.
    int year = now.date().year();
    int month = now.date().month();
    int day = 1;
    int hour = 0, minute = 0, second = 0;
    bool pm = false, ampm = false, hour12 = false;
    int p = 0; // in the text
    auto skipBlanks = [&] {
        while (p < in.size() && in.at(p).isSpace())
            ++p;
    };
    // Reads up to maxDigits digits, after skipping blanks and, when allowed, reading a sign. If no
    // digit is found, the error is ORA-01840 at the end of the input and ORA-01858 anywhere else.
    auto readNumber = [&](int maxDigits, bool allowSign = false) -> qint64 {
        skipBlanks();
        bool negative = false;
        if (allowSign && p < in.size() && (in.at(p) == QLatin1Char('-') || in.at(p) == QLatin1Char('+'))) {
            negative = in.at(p) == QLatin1Char('-');
            ++p;
        }
        const int start = p;
        while (p < in.size() && p - start < maxDigits && in.at(p).isDigit())
            ++p;
        if (p == start) {
            if (p >= in.size())
                error("ORA-01840", "input value not long enough for date format", text);
            error("ORA-01858", "a non-numeric character was found where a numeric was expected", text);
        }
        const qint64 v = in.mid(start, p - start).toLongLong();
        return negative ? -v : v;
    };
    // Returns the index of the first word that the rest of the input starts with, ignoring case,
    // and moves past it. With minLen it also accepts each word's first minLen letters. It returns
    // -1 when nothing matches, having moved only past blanks.
    auto readWord = [&](const char *const *words, int count, int minLen) -> int {
        skipBlanks();
        const QString rest = in.mid(p).toUpper();
        for (int k = 0; k < count; ++k) {
            const QString w = QString::fromLatin1(words[k]);
            if (rest.startsWith(w)) {
                p += int(w.size());
                return k;
            }
        }
        if (minLen > 0) {
            for (int k = 0; k < count; ++k) {
                const QString w = QString::fromLatin1(words[k]).left(minLen);
                if (rest.startsWith(w)) {
                    p += minLen;
                    return k;
                }
            }
        }
        return -1;
    };
    for (const ModelPart &part : modelParts(format)) {
        // Quoted text must appear next in the input, compared without regard to case.
        if (part.kind == ModelPart::Text) {
            const QString &lit = part.text;
            if (in.mid(p, lit.size()).compare(lit, Qt::CaseInsensitive) != 0)
                error("ORA-01861", "literal does not match format string", text);
            p += int(lit.size());
            continue;
        }
        // Under YYYY-MM-DD, "2024/03/01" parses because the slashes are consumed in place of the
        // dashes. "20240301" parses too, because no punctuation is consumed and each number stops
        // at its maximum width.
        if (part.kind == ModelPart::Punct) {
            // Oracle lets any punctuation (or none) stand for the model's.
            if (p < in.size() && isPunct(in.at(p)) && !in.at(p).isSpace())
                ++p;
            else if (part.text.at(0).isSpace())
                skipBlanks();
            continue;
        }
        const QString &e = part.text;
        // Once the input is used up, the remaining elements keep their defaults, so "2024" under
        // YYYY-MM-DD gives the first of the current month in 2024.
        if (p >= in.size() && e != QLatin1String("FM"))
            break; // the elements left keep their defaults
        if (e == QLatin1String("FM")) {
            continue;
        } else if (e == QLatin1String("YYYY") || e == QLatin1String("SYYYY") || e == QLatin1String("RRRR")) {
            const int start = p;
            year = int(readNumber(4, true));
            // RRRR read with at most two characters acts like RR: 24 gives 2024, and 75 gives
            // 1975.
            if (e == QLatin1String("RRRR") && p - start <= 2)
                year = year < 50 ? 2000 + year : 1900 + year;
        } else if (e == QLatin1String("YYY")) {
            // YYY and Y take their missing leading digits from now's year: YYY "024" in the 2000s
            // gives 2024.
            year = (now.date().year() / 1000) * 1000 + int(readNumber(3));
        } else if (e == QLatin1String("YY")) {
            const int start = p;
            year = int(readNumber(4));
            // YY accepts up to four digits. Two or fewer take now's century, so 99 read in 2024
            // gives 2099, unlike RR.
            if (p - start <= 2)
                year += (now.date().year() / 100) * 100;
        } else if (e == QLatin1String("RR")) {
            const int start = p;
            year = int(readNumber(4));
            // RR maps 00-49 to 2000-2049 and 50-99 to 1950-1999, whatever the current year.
            if (p - start <= 2)
                year = year < 50 ? 2000 + year : 1900 + year;
        } else if (e == QLatin1String("Y")) {
            year = (now.date().year() / 10) * 10 + int(readNumber(1));
        } else if (e == QLatin1String("MM")) {
            month = int(readNumber(2));
            if (month < 1 || month > 12)
                error("ORA-01843", "not a valid month", text);
        } else if (e == QLatin1String("MON") || e == QLatin1String("MONTH")) {
            // Full names are tried before abbreviations, so MARCH is consumed whole; MON and MONTH
            // each accept either form.
            int k = readWord(MonthName, 12, 0);
            if (k < 0)
                k = readWord(MonthAbbr, 12, 0);
            if (k < 0)
                error("ORA-01843", "not a valid month", text);
            month = k + 1;
        } else if (e == QLatin1String("DD")) {
            day = int(readNumber(2));
            // Day 31 passes here whatever the month; the month's real length is checked at the
            // end, once month and year are known.
            if (day < 1 || day > 31)
                error("ORA-01847", "day of month must be between 1 and last day of month", text);
        } else if (e == QLatin1String("DDD")) {
            const int doy = int(readNumber(3));
            // Counted from January 1 of the year read so far (now's year if DDD comes first): 60
            // in 2024 gives February 29.
            const QDate d = QDate(year, 1, 1).addDays(doy - 1);
            month = d.month();
            day = d.day();
        } else if (e == QLatin1String("DY") || e == QLatin1String("DAY")) {
            // A day name is read and checked as a word, but it is not compared with the date.
            if (readWord(DayName, 7, 0) < 0 && readWord(DayAbbr, 7, 0) < 0)
                error("ORA-01846", "not a valid day of the week", text);
        } else if (e == QLatin1String("D")) {
            // D, like Q below, is read and then discarded.
            readNumber(1);
        } else if (e == QLatin1String("HH24")) {
            hour = int(readNumber(2));
            if (hour > 23)
                error("ORA-01850", "hour must be between 0 and 23", text);
        } else if (e == QLatin1String("HH") || e == QLatin1String("HH12")) {
            hour = int(readNumber(2));
            hour12 = true;
            if (hour < 1 || hour > 12)
                error("ORA-01849", "hour must be between 1 and 12", text);
        } else if (e == QLatin1String("MI")) {
            minute = int(readNumber(2));
            if (minute > 59)
                error("ORA-01851", "minutes must be between 0 and 59", text);
        } else if (e == QLatin1String("SS")) {
            second = int(readNumber(2));
            if (second > 59)
                error("ORA-01852", "seconds must be between 0 and 59", text);
        } else if (e == QLatin1String("AM") || e == QLatin1String("PM") || e == QLatin1String("A.M.")
                   || e == QLatin1String("P.M.")) {
            // Odd indexes are the PM forms. Any of the four is accepted, whichever marker the
            // model names.
            static const char *const marks[] = {"A.M.", "P.M.", "AM", "PM"};
            const int k = readWord(marks, 4, 0);
            if (k < 0)
                error("ORA-01855", "AM/A.M. or PM/P.M. required", text);
            ampm = true;
            pm = k % 2 == 1;
        } else if (e == QLatin1String("J")) {
            // A Julian day number sets the whole date; elements later in the model may still
            // override parts of it.
            const QDate d = QDate::fromJulianDay(readNumber(7));
            year = d.year();
            month = d.month();
            day = d.day();
        } else if (e == QLatin1String("Q")) {
            readNumber(1);
        } else if (e.startsWith(QLatin1String("FF"))) {
            error("ORA-01821", "date format not recognized", format); // a DATE has no fraction
        }
    }
    skipBlanks();
    // Anything but trailing blanks left in the input is an error.
    if (p < in.size())
        error("ORA-01830", "date format picture ends before converting entire input string", text);
    if (hour12 || ampm) {
        // For 12-hour input, 12 AM becomes 0, 12 PM stays 12, and 3 PM becomes 15.
        hour %= 12;
        if (pm)
            hour += 12;
    }
    // A year of 0, or outside -4712 to 9999, gives ORA-01841.
    if (year == 0 || year < -4712 || year > 9999)
        error("ORA-01841", "(full) year must be between -4713 and +9999, and not be 0", text);
    const QDate date(year, month, 1);
    // The day is checked against the month's real length, so April 31, or February 29 in a common
    // year, gives ORA-01839.
    if (day > date.daysInMonth())
        error("ORA-01839", "date not valid for month specified", text);
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

QString numberText(qint64 value)
{
    return QString::number(value);
}

QString numberText(double v)
{
    // NaN and the infinities are written as "~" or "-~"; NaN never compares below 0, so it always
    // gives "~".
    if (std::isnan(v) || std::isinf(v))
        return v < 0 ? QStringLiteral("-~") : QStringLiteral("~");
    // Whole values below 10^15 in magnitude are written as integers: 3.0 gives "3", and -0.0 gives
    // "0".
    if (v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    // Every other value starts from 15 significant digits.
    QString s = QString::number(v, 'g', 15);
    if (s.contains(QLatin1Char('e'))) {
        const int exponent = s.section(QLatin1Char('e'), 1).toInt();
        // Exponents from -20 to 30 are written out in full: 1.5e20 gives "150000000000000000000",
        // and 2.5e-5 gives ".000025".
        if (exponent < -20 || exponent > 30) {
            // Oracle writes very large and very small numbers in scientific form.
            QString mant = s.section(QLatin1Char('e'), 0, 0);
            if (!mant.contains(QLatin1Char('.')))
                mant += QStringLiteral(".0");
            // For example, 1.5e40 gives "1.5E+40", and 2e-25 gives "2.0E-25".
            return mant + QStringLiteral("E") + (exponent < 0 ? QStringLiteral("-") : QStringLiteral("+"))
                   + QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
        }
        // Using 15 - exponent decimals keeps the 15 significant digits of the g form.
        s = QString::number(v, 'f', std::max(0, 15 - exponent));
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0')))
                s.chop(1);
            if (s.endsWith(QLatin1Char('.')))
                s.chop(1);
        }
    }
    // A zero before the point is dropped: 0.5 becomes ".5", and -0.5 becomes "-.5".
    if (s.startsWith(QLatin1String("0.")))
        s.remove(0, 1);
    else if (s.startsWith(QLatin1String("-0.")))
        s.remove(1, 1);
    return s;
}

QString formatNumber(double value, const QString &format)
{
    QString f = format.toUpper();
    bool fm = false;
    // A leading FM trims the blanks from the finished result.
    if (f.startsWith(QLatin1String("FM"))) {
        fm = true;
        f = f.mid(2);
    }
    bool signLead = false, signTrail = false, minusTrail = false;
    // A leading or trailing S writes "+" or "-" there, and a trailing MI writes "-" or a blank
    // after the number. With neither, one position before the first non-blank holds "-" or a
    // blank.
    if (f.startsWith(QLatin1Char('S'))) {
        signLead = true;
        f = f.mid(1);
    } else if (f.endsWith(QLatin1String("MI"))) {
        minusTrail = true;
        f.chop(2);
    } else if (f.endsWith(QLatin1Char('S'))) {
        signTrail = true;
        f.chop(1);
    }
    bool dollar = false;
    // The $ is looked for only after any leading FM and S, and is placed later right before the
    // first non-blank character.
    if (f.startsWith(QLatin1Char('$'))) {
        dollar = true;
        f = f.mid(1);
    }
    // Either "." or D splits the integer and decimal patterns. What remains may hold only 9, 0,
    // "," and G, otherwise the error is ORA-01481.
    int dot = int(f.indexOf(QLatin1Char('.')));
    if (dot < 0)
        dot = int(f.indexOf(QLatin1Char('D')));
    const QString intPattern = dot < 0 ? f : f.left(dot);
    const QString decPattern = dot < 0 ? QString() : f.mid(dot + 1);
    for (QChar c : intPattern + decPattern) {
        if (c != QLatin1Char('9') && c != QLatin1Char('0') && c != QLatin1Char(',') && c != QLatin1Char('G'))
            error("ORA-01481", "invalid number format model", format);
    }
    const int decimals = int(decPattern.size());
    const double scale = std::pow(10.0, decimals);
    // The absolute value is rounded at the pattern's decimals, with halves away from zero: 1.5
    // under "9" gives 2. A value that rounds to zero loses its minus sign.
    const double rounded = std::round(std::fabs(value) * scale) / scale;
    const bool negative = value < 0 && rounded != 0;
    const QString fixed = QString::number(rounded, 'f', decimals);
    QString intDigits = decimals ? fixed.section(QLatin1Char('.'), 0, 0) : fixed;
    const QString decDigits = decimals ? fixed.section(QLatin1Char('.'), 1) : QString();
    // A zero integer part counts as no digits, so 0.5 under "9.99" gives "  .50" (two blanks: one
    // digit place, one sign place) unless a 0 place forces a zero.
    if (intDigits == QLatin1String("0"))
        intDigits.clear();
    int positions = 0;
    int firstZero = -1;
    // positions counts the digit places (9 or 0); firstZero is the place of the first 0, from
    // which every place left of the number's digits is filled with zeros.
    for (int k = 0; k < intPattern.size(); ++k) {
        if (intPattern.at(k) == QLatin1Char('9') || intPattern.at(k) == QLatin1Char('0')) {
            if (intPattern.at(k) == QLatin1Char('0') && firstZero < 0)
                firstZero = positions;
            ++positions;
        }
    }
    const int width = int(format.size()) + 1;
    // Too many integer digits for the model fill the result with #, one more than the model's
    // length to cover the sign: 1234 under "999" gives "####".
    if (intDigits.size() > positions)
        return QString(width, QLatin1Char('#'));
    // Fill the integer positions from the right.
    QString intOut;
    int digitIndex = int(intDigits.size()) - 1;
    int pos = positions - 1;
    bool anyDigit = false;
    // Digits are laid in from the right. A group separator (, or G) prints "," while digits remain
    // or inside the zero-filled span, and a blank otherwise: 1234 under "9,999" gives "1,234".
    for (int k = int(intPattern.size()) - 1; k >= 0; --k) {
        const QChar pc = intPattern.at(k);
        if (pc == QLatin1Char(',') || pc == QLatin1Char('G')) {
            intOut.prepend(digitIndex >= 0 || (firstZero >= 0 && pos >= firstZero) ? QLatin1Char(',') : QLatin1Char(' '));
            continue;
        }
        if (digitIndex >= 0) {
            intOut.prepend(intDigits.at(digitIndex--));
            anyDigit = true;
        } else if (firstZero >= 0 && pos >= firstZero) {
            intOut.prepend(QLatin1Char('0'));
            anyDigit = true;
        } else {
            intOut.prepend(QLatin1Char(' '));
        }
        --pos;
    }
    // A model of only 9s and no decimals shows 0 for zero: 0 under "999" gives three blanks and
    // then 0, the sign place included.
    if (!anyDigit && decimals == 0 && !intOut.isEmpty())
        intOut[intOut.size() - 1] = QLatin1Char('0');
    QString body = intOut;
    if (dollar) {
        const int firstNonBlank = int(body.size() - QString(body).trimmed().size());
        body.insert(firstNonBlank, QLatin1Char('$'));
    }
    if (decimals)
        body += QLatin1Char('.') + decDigits;
    QString out;
    if (signLead || signTrail) {
        const QChar sign = negative ? QLatin1Char('-') : QLatin1Char('+');
        if (signLead) {
            const int firstNonBlank = int(body.size() - QString(body).trimmed().size() + (body.endsWith(' ') ? 0 : 0));
            out = body;
            out.insert(firstNonBlank, sign);
        } else {
            out = body + sign;
        }
    } else if (minusTrail) {
        out = body + (negative ? QLatin1Char('-') : QLatin1Char(' '));
    } else {
        // One position for the sign, right before the first digit.
        int firstNonBlank = 0;
        while (firstNonBlank < body.size() && body.at(firstNonBlank) == QLatin1Char(' '))
            ++firstNonBlank;
        out = body;
        out.insert(firstNonBlank, negative ? QLatin1Char('-') : QLatin1Char(' '));
    }
    return fm ? out.trimmed() : out;
}

double parseNumber(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    double v = 0;
    // Commas, a 0x prefix, inf and nan are refused before QLocale::c() parses, so "1,000", "0x1A",
    // "NaN" and empty or blank text all give ORA-01722.
    if (!t.isEmpty() && !t.contains(QLatin1Char(',')) && !t.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
        && !t.contains(QLatin1String("inf"), Qt::CaseInsensitive) && !t.contains(QLatin1String("nan"), Qt::CaseInsensitive))
        v = QLocale::c().toDouble(t, &ok);
    if (!ok)
        error("ORA-01722", "invalid number", QStringLiteral("'%1' is not a number").arg(text));
    return v;
}

} // namespace orvex::server::OraFormat
