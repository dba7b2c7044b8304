#pragma once

#include <QDateTime>
#include <QtGlobal>

namespace orvex::suite {

// A DATE value as the server stores it: whole seconds on the calendar, no
// time zone, written as "YYYY-MM-DD HH:MM:SS". Cheap to copy and to format,
// for bulk loads that write millions of dates.
class SqlDate
{
public:
    constexpr SqlDate() = default;

    static SqlDate fromDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    static SqlDate fromQDateTime(const QDateTime &value);

    // Seconds since 1970-01-01 00:00:00 on the calendar (not UTC-shifted).
    constexpr qint64 seconds() const { return m_seconds; }

    SqlDate addDays(int days) const { return SqlDate(m_seconds + qint64(days) * 86400); }
    SqlDate addSeconds(qint64 seconds) const { return SqlDate(m_seconds + seconds); }
    // The same day at 00:00:00 (the server's trunc).
    SqlDate dayStart() const;

    // Writes the 19 characters of the value and a terminating NUL to out.
    void format(char out[20]) const;
    QString toString() const;
    QDateTime toQDateTime() const;

    friend constexpr bool operator==(SqlDate a, SqlDate b) { return a.m_seconds == b.m_seconds; }
    friend constexpr bool operator<(SqlDate a, SqlDate b) { return a.m_seconds < b.m_seconds; }

private:
    constexpr explicit SqlDate(qint64 seconds) : m_seconds(seconds) {}

    qint64 m_seconds = 0;
};

} // namespace orvex::suite
