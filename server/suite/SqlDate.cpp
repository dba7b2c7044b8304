/*
 * Converts between calendar dates and a count of seconds since 1970-01-01 using integer arithmetic
 * only, with no time zone and no Qt date objects on the hot path. fromDate turns the day into a
 * day number and adds the time of day. format and toQDateTime split the count back into a day and
 * seconds with floor division, then into year, month and day.
 */
#include "server/suite/SqlDate.h"

namespace orvex::suite {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (the
// classic civil-calendar arithmetic on 400-year eras).
qint64 daysFromCivil(int y, int m, int d)
{
    // Counting years from March puts any leap day at the end of a year. For example, 1970-03-01
    // gives yoe 370, doy 0 and doe 135139, and the function returns day 59.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * unsigned(m > 2 ? m - 3 : m + 9) + 2) / 5 + unsigned(d) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

void civilFromDays(qint64 z, int &y, int &m, int &d)
{
    z += 719468;
    // Floors the era for negative day numbers, where plain division would round toward zero.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(qint64(yoe) + era * 400 + (m <= 2));
}

// Rounds toward minus infinity: floorDiv(-1, 86400) is -1, so one second before 1970 formats as
// 1969-12-31 23:59:59.
qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Writes exactly the given number of digits, right to left, with leading zeros; for example,
// put(out, 7, 2) writes "07".
void put(char *out, int value, int digits)
{
    for (int i = digits - 1; i >= 0; --i) {
        out[i] = char('0' + value % 10);
        value /= 10;
    }
}

} // namespace

SqlDate SqlDate::fromDate(int year, int month, int day, int hour, int minute, int second)
{
    // Out-of-range parts are not checked; they simply add up, so hour 24 lands on the next day's
    // 00:00:00.
    return SqlDate(daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second);
}

SqlDate SqlDate::fromQDateTime(const QDateTime &value)
{
    const QDate d = value.date();
    const QTime t = value.time();
    return fromDate(d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

SqlDate SqlDate::dayStart() const
{
    // Floor division keeps a time before 1970 on its own day's midnight rather than the following
    // one.
    return SqlDate(floorDiv(m_seconds, 86400) * 86400);
}

void SqlDate::format(char out[20]) const
{
    // For example, 59 * 86400 + 3661 seconds give day 59 and 3661 seconds, written as "1970-03-01
    // 01:01:01".
    const qint64 days = floorDiv(m_seconds, 86400);
    const int secs = int(m_seconds - days * 86400);
    int y = 0, m = 0, d = 0;
    civilFromDays(days, y, m, d);
    put(out, y, 4);
    out[4] = '-';
    put(out + 5, m, 2);
    out[7] = '-';
    put(out + 8, d, 2);
    out[10] = ' ';
    put(out + 11, secs / 3600, 2);
    out[13] = ':';
    put(out + 14, secs / 60 % 60, 2);
    out[16] = ':';
    put(out + 17, secs % 60, 2);
    out[19] = '\0';
}

QString SqlDate::toString() const
{
    char buffer[20];
    format(buffer);
    return QString::fromLatin1(buffer);
}

QDateTime SqlDate::toQDateTime() const
{
    const qint64 days = floorDiv(m_seconds, 86400);
    const int secs = int(m_seconds - days * 86400);
    int y = 0, m = 0, d = 0;
    civilFromDays(days, y, m, d);
    // The time of day is rebuilt by adding the leftover seconds to midnight.
    return QDateTime(QDate(y, m, d), QTime(0, 0).addSecs(secs));
}

} // namespace orvex::suite
