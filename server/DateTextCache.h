#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QVariant>
#include <vector>

namespace orvex::server {

// Reads the DATE values of a result's columns, remembering the last text
// seen in each column with the date it gave. A date in local time costs the
// C library a look at the time zone file; the rows of a report repeat the
// same dates over and over (an order's programming and closing dates on
// every row of the order), so most values come from the memory.
class DateTextCache
{
public:
    // The value of the text of a DATE column: a QDateTime, or the text
    // itself when it is no date.
    QVariant value(int column, const char *text, int size);
    void clear() { m_last.clear(); }

private:
    struct Last
    {
        QByteArray text;
        QVariant value;
        bool known = false;
    };
    std::vector<Last> m_last;
};

} // namespace orvex::server
