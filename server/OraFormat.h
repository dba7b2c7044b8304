#pragma once

#include "server/SqlType.h"

#include <QDateTime>
#include <QString>

// Oracle's text forms of numbers and dates, as the server's functions and
// implicit conversions produce and read them. Failures throw SqlError with
// Oracle's code (ORA-01722, ORA-01858, ORA-01843...).
namespace orvex::server::OraFormat {

// DATE values are stored as this text.
QString canonicalDate(const QDateTime &value);
// Reads "YYYY-MM-DD HH:MM:SS" or "YYYY-MM-DD", or a TIMESTAMP's
// "YYYY-MM-DD HH:MM:SS.f" (one to nine digits; milliseconds are kept);
// false when the text is not one.
// A TIMESTAMP WITH [LOCAL] TIME ZONE value carries its zone after the text:
// the date-time is then the UTC instant, followed by " +HH:MM" (the value's
// own offset, WITH TIME ZONE) or "Z" (read in the session's time zone, WITH
// LOCAL TIME ZONE); such a value is read as a date-time at that offset.
bool parseCanonicalDate(const QString &text, QDateTime &value);
// The zoned text of a date-time (UTC instant and the value's own offset),
// as a value bound to a column WITH TIME ZONE is handed to the server.
QString zonedTimestamp(const QDateTime &value);
// A value stored into a TIMESTAMP(digits) column of the given zone kind: a
// value without a zone is a local wall-clock time. False when the text is
// no stored date.
bool roundZonedTimestamp(const QString &text, int digits, TimeZoneKind zone, QString &out);

// TIMESTAMP values are stored as the DATE text followed by the fraction of
// the second, without trailing zeros (".5", none for a whole second), so
// that DATE and TIMESTAMP values compare and sort as text.
// The stored form of a date-time with its milliseconds.
QString canonicalTimestamp(const QDateTime &value);
// The stored value rounded to `digits` digits of the second (0-9), as
// Oracle stores a value into TIMESTAMP(digits); digits -1: a DATE, whose
// whole seconds are kept and fraction dropped. False when the text is no
// stored date.
bool roundTimestamp(const QString &text, int digits, QString &out);
// The digits of the second's fraction in a stored value ("5" for ".5").
QString fractionDigits(const QString &text);

// A date as text with an Oracle format model (DD/MM/YYYY, DD-MON-RR,
// HH24:MI:SS, "literal", FM...).
QString formatDate(const QDateTime &value, const QString &format);
// The same with the second's fraction as stored (FF1-FF9 show its digits;
// FF shows six).
QString formatDate(const QDateTime &value, const QString &format, const QString &fraction);
// Reads a date with an Oracle format model (to_date). Punctuation in the
// text may differ from the model's, as Oracle allows.
QDateTime parseDate(const QString &text, const QString &format, const QDateTime &now);
// Throws ORA-01821 when the model holds an element the server does not know.
void checkDateFormat(const QString &format);

// A number as Oracle writes it without a format: 12, 12.5, .5, -.5.
QString numberText(double value);
QString numberText(qint64 value);
// A number with a format model of 9, 0, '.', 'D', ',', 'G', 'S', 'MI', FM.
QString formatNumber(double value, const QString &format);
// Reads a number as Oracle's implicit conversion does; throws ORA-01722.
double parseNumber(const QString &text);

} // namespace orvex::server::OraFormat
