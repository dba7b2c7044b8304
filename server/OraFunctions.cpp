/*
 * Implements Oracle's built-in functions as SQLite scalar functions, each working on the Session
 * that registerOraFunctions attaches as user data. Arguments are read through text, number and
 * date, which turn SQLite's storage classes into Oracle's text, numeric and date forms by way of
 * OraFormat. Results are written through setText, setNumber and setDate, which turn empty text
 * into NULL and enforce size and range limits. Every error is thrown as SqlError, and guarded
 * turns it into a SQLite error result. The Functions table drives registration: its Use sets the
 * SQLite flags and its schema names the grant that oraFunctionSchema reports.
 */
#include "server/OraFunctions.h"

#include "server/OraFormat.h"
#include "server/Session.h"
#include "server/SqlError.h"
#include "server/SqliteUtil.h"

#include <QRegularExpression>
#include <cmath>
#include <sqlite3.h>

namespace orvex::server {

namespace {

using Args = sqlite3_value **;

// The Session pointer given as user data in registerOraFunctions. Every function that reaches the
// session dereferences it, so registration must pass a Session that stays alive while the
// connection can call these functions.
Session &session(sqlite3_context *c)
{
    return *static_cast<Session *>(sqlite3_user_data(c));
}

// All function errors travel as SqlError exceptions. guarded catches them and turns them into
// SQLite error results before they leave the callback.
[[noreturn]] void error(const char *code, const char *message, const QString &detail = QString())
{
    throw SqlError(QString::fromLatin1(code), QString::fromLatin1(message), detail);
}

bool isNull(sqlite3_value *v)
{
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// True when any of the first n arguments is SQL NULL. Callers use it to return NULL for a NULL
// argument, as Oracle does.
bool anyNull(int n, Args v)
{
    for (int i = 0; i < n; ++i) {
        if (isNull(v[i]))
            return true;
    }
    return false;
}

// Renders any argument as Oracle would show it as text. Numbers go through numberText, blobs
// become upper-case hex and NULL becomes an empty string. Because setText turns empty text into
// NULL, a NULL passed through text() still comes back as NULL. The default case covers
// SQLITE_TEXT, read as UTF-8 with its byte length.
QString text(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return OraFormat::numberText(qint64(sqlite3_value_int64(v)));
    case SQLITE_FLOAT:
        return OraFormat::numberText(sqlite3_value_double(v));
    case SQLITE_BLOB:
        return QString::fromLatin1(QByteArray(static_cast<const char *>(sqlite3_value_blob(v)), sqlite3_value_bytes(v))
                                       .toHex()
                                       .toUpper());
    case SQLITE_NULL:
        return {};
    default:
        return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

// Numbers pass straight through. Text is parsed the way Oracle's implicit conversion parses it, so
// 'abc' throws ORA-01722. A blob is also an invalid number. Because error() never returns, no
// return is needed after the switch.
double number(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        return double(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_TEXT:
        return OraFormat::parseNumber(text(v));
    default:
        error("ORA-01722", "invalid number");
    }
}

// True only for SQLite's numeric storage classes; text that looks numeric does not count. This is
// what lets date() and oraAnyToChar tell numbers apart from stored date text.
bool isNumber(sqlite3_value *v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// A DATE argument: the stored form, or text in the session's date format.
QDateTime date(sqlite3_context *c, sqlite3_value *v)
{
    // An Oracle NUMBER is never a DATE, so a number is refused with the type error instead of
    // being formatted as text and parsed.
    if (isNumber(v))
        error("ORA-00932", "inconsistent datatypes: expected DATE got NUMBER");
    const QString t = text(v);
    QDateTime d;
    // The stored form is tried first. Only text not in that form goes through the session's format
    // model, using the session clock for any parts the model leaves out.
    if (OraFormat::parseCanonicalDate(t, d))
        return d;
    Session &s = session(c);
    return OraFormat::parseDate(t, s.dateFormat, s.now());
}

// The longest text a function gives, in bytes: Oracle's VARCHAR2 with
// extended sizes (MAX_STRING_SIZE = EXTENDED). Every text a function builds
// is held to it, so that no call of a statement runs long or takes much
// memory: nested replace() would otherwise grow a string without end.
constexpr qsizetype MaxTextBytes = 32767;

// Used for any text that grows past MaxTextBytes, not only for concatenation.
[[noreturn]] void textTooLong()
{
    error("ORA-01489", "result of string concatenation is too long");
}

void setText(sqlite3_context *c, const QString &s)
{
    if (s.isEmpty()) {
        sqlite3_result_null(c); // Oracle has no empty text
        return;
    }
    // Each UTF-16 unit is at least one byte of UTF-8.
    if (s.size() > MaxTextBytes)
        textTooLong();
    // The cheap UTF-16 check above rejects most oversized text before the conversion. The exact
    // UTF-8 size is checked here because a non-ASCII character takes two to four bytes.
    const QByteArray u = s.toUtf8();
    if (u.size() > MaxTextBytes)
        textTooLong();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because u is destroyed when
    // this returns.
    sqlite3_result_text64(c, u.constData(), sqlite3_uint64(u.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void setNumber(sqlite3_context *c, double v)
{
    // NaN and infinity, for example from power(10, 400), cannot be stored and become ORA-01426.
    if (std::isnan(v) || std::isinf(v))
        error("ORA-01426", "numeric overflow");
    // Whole values under 9e15 lie below 2^53, where every integer is exact as a double, so they
    // are returned as SQLite integers: floor(3.7) gives integer 3, not 3.0. Other values stay
    // doubles.
    if (v == std::floor(v) && std::fabs(v) < 9.0e15)
        sqlite3_result_int64(c, sqlite3_int64(v));
    else
        sqlite3_result_double(c, v);
}

// The longest VARCHAR2 a SQL function returns (Oracle's standard limit).
constexpr qint64 MaxTextLength = 4000;
// The furthest a date may move: more days than the whole range of DATE.
constexpr double MaxDateDays = 10000.0 * 366.0;

// Raised both for dates outside what setDate can store and for date arithmetic beyond MaxDateDays.
[[noreturn]] void dateOutOfRange()
{
    error("ORA-01841", "(full) year must be between -4713 and +9999, and not be 0");
}

void setDate(sqlite3_context *c, const QDateTime &d)
{
    // Stored dates are text YYYY-MM-DD: years 1 to 9999.
    if (!d.isValid() || d.date().year() < 1 || d.date().year() > 9999)
        dateOutOfRange();
    // The result is the stored text form, so it compares and sorts with stored DATE values.
    setText(c, OraFormat::canonicalDate(d));
}

// A whole-number argument; one out of the range of 64-bit integers is a
// numeric overflow (converting it would be undefined).
qint64 intArg(sqlite3_value *v)
{
    // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2. The 9e18 bound stays under 2^63
    // (about 9.22e18), so the cast below is defined.
    const double x = std::trunc(number(v));
    if (!std::isfinite(x) || std::fabs(x) >= 9.0e18)
        error("ORA-01426", "numeric overflow");
    return qint64(x);
}

void argCount(int n, int lo, int hi)
{
    // Every function is registered with a variable argument count (-1), so each one checks its own
    // count here.
    if (n < lo || n > hi)
        error("ORA-00909", "invalid number of arguments");
}

// ------------------------------------------------------------- conversions

void oraConcat(sqlite3_context *c, int n, Args v)
{
    // Joins the text of every argument. NULL adds nothing, so 'a' || NULL gives 'a', and all-NULL
    // input gives NULL through setText. Checking inside the loop stops growth before many large
    // arguments pile up.
    QString out;
    for (int i = 0; i < n; ++i) {
        out += text(v[i]);
        if (out.size() > MaxTextBytes)
            textTooLong();
    }
    setText(c, out);
}

void oraToText(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    // A number becomes its Oracle text (.5 rather than 0.5, per numberText), and a blob becomes
    // its hex.
    setText(c, text(v[0]));
}

void oraDateToChar(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 2);
    if (isNull(v[0]) || (n > 1 && isNull(v[1])))
        return sqlite3_result_null(c);
    const QDateTime d = date(c, v[0]);
    // The fraction digits come from the stored text, so FF elements can show a TIMESTAMP's
    // fraction. date() itself has already refused a number argument with ORA-00932.
    const QString fraction = OraFormat::fractionDigits(text(v[0]));
    setText(c, OraFormat::formatDate(d, n > 1 ? text(v[1]) : session(c).dateFormat, fraction));
}

// A value stored into a TIMESTAMP(digits) column: the second's fraction
// rounded to the column's precision; into a DATE (digits -1): cut off. A
// third argument, the column's time zone kind (1 WITH TIME ZONE, 2 WITH
// LOCAL TIME ZONE), keeps the instant and its zone.
void oraTimestamp(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 3);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    // Any kind other than 1 or 2, including an absent third argument, means the column has no time
    // zone.
    const qint64 kind = n > 2 ? intArg(v[2]) : 0;
    const TimeZoneKind zone = kind == 1 ? TimeZoneKind::Own : kind == 2 ? TimeZoneKind::Local : TimeZoneKind::None;
    QString out;
    // Because || short-circuits, the precision is read only once the value is known not to be a
    // number. intArg then throws for a precision that is not numeric.
    if (isNumber(v[0]) || !OraFormat::roundZonedTimestamp(text(v[0]), int(intArg(v[1])), zone, out))
        return sqlite3_result_value(c, v[0]); // no stored date: left for the column to refuse
    setText(c, out);
}

void oraNumToChar(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 2);
    if (isNull(v[0]) || (n > 1 && isNull(v[1])))
        return sqlite3_result_null(c);
    // number() runs even in the one-argument case, so text that is no number fails with ORA-01722
    // before any formatting.
    const double x = number(v[0]);
    if (n == 1)
        return setText(c, sqlite3_value_type(v[0]) == SQLITE_INTEGER ? OraFormat::numberText(qint64(sqlite3_value_int64(v[0])))
                                                                      : OraFormat::numberText(x));
    setText(c, OraFormat::formatNumber(x, text(v[1])));
}

// Handles to_char when the argument's type is unknown. Numbers take the number path and stored
// date text takes the date path. Any other text is returned as it is without a format, but with a
// format it is treated as a failed number conversion, ORA-01722.
void oraAnyToChar(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 2);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    if (isNumber(v[0]))
        return oraNumToChar(c, n, v);
    QDateTime d;
    if (OraFormat::parseCanonicalDate(text(v[0]), d))
        return oraDateToChar(c, n, v);
    if (n > 1)
        error("ORA-01722", "invalid number");
    setText(c, text(v[0]));
}

void oraToDate(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 2);
    if (isNull(v[0]) || (n > 1 && isNull(v[1])))
        return sqlite3_result_null(c);
    // With one argument the rules of date() apply: the stored form, or text in the session's
    // format. setDate then refuses years outside 1 to 9999.
    if (n == 1)
        return setDate(c, date(c, v[0]));
    Session &s = session(c);
    setDate(c, OraFormat::parseDate(text(v[0]), text(v[1]), s.now()));
}

void oraToNumber(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    // Integers are returned untouched, because going through number() and setNumber would turn
    // them into doubles and lose digits above 2^53.
    if (sqlite3_value_type(v[0]) == SQLITE_INTEGER)
        return sqlite3_result_int64(c, sqlite3_value_int64(v[0]));
    setNumber(c, number(v[0]));
}

// ------------------------------------------------------------- dates

QDateTime truncDate(const QDateTime &d, const QString &format)
{
    // Format models match without regard to case, and an empty model means the day. Every branch
    // sets the seconds to zero; the MI branch keeps only hours and minutes.
    const QString f = format.toUpper();
    const QDate day = d.date();
    if (f.isEmpty() || f == QLatin1String("DD") || f == QLatin1String("DDD") || f == QLatin1String("J"))
        return QDateTime(day, QTime(0, 0));
    if (f == QLatin1String("MM") || f == QLatin1String("MON") || f == QLatin1String("MONTH") || f == QLatin1String("RM"))
        return QDateTime(QDate(day.year(), day.month(), 1), QTime(0, 0));
    if (f == QLatin1String("YYYY") || f == QLatin1String("YEAR") || f == QLatin1String("YY") || f == QLatin1String("Y")
        || f == QLatin1String("RRRR") || f == QLatin1String("RR") || f == QLatin1String("SYYYY"))
        return QDateTime(QDate(day.year(), 1, 1), QTime(0, 0));
    if (f == QLatin1String("Q"))
        return QDateTime(QDate(day.year(), ((day.month() - 1) / 3) * 3 + 1, 1), QTime(0, 0));
    if (f == QLatin1String("D") || f == QLatin1String("DY") || f == QLatin1String("DAY"))
        return QDateTime(day.addDays(-(day.dayOfWeek() % 7)), QTime(0, 0)); // weeks start on Sunday
    if (f == QLatin1String("HH") || f == QLatin1String("HH24") || f == QLatin1String("HH12"))
        return QDateTime(day, QTime(d.time().hour(), 0));
    if (f == QLatin1String("MI"))
        return QDateTime(day, QTime(d.time().hour(), d.time().minute()));
    // An unknown model raises ORA-01898 with the model itself as the detail.
    error("ORA-01898", "too many precision specifiers", format);
}

void oraTruncDate(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 2);
    if (isNull(v[0]) || (n > 1 && isNull(v[1])))
        return sqlite3_result_null(c);
    setDate(c, truncDate(date(c, v[0]), n > 1 ? text(v[1]) : QString()));
}

void oraRoundDate(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 2);
    if (isNull(v[0]) || (n > 1 && isNull(v[1])))
        return sqlite3_result_null(c);
    const QDateTime d = date(c, v[0]);
    const QString f = n > 1 ? text(v[1]).toUpper() : QString();
    // Rounds to the nearest unit. From noon onward the result is the next day, so 14:00 becomes
    // the following midnight. From the 16th it is the next month, and from July the next year. Any
    // other model is truncated as in truncDate. A result in year 10000 fails in setDate.
    if (f.isEmpty() || f == QLatin1String("DD")) {
        const QDateTime t = truncDate(d, QString());
        return setDate(c, d.time().hour() >= 12 ? t.addDays(1) : t);
    }
    if (f == QLatin1String("MM") || f == QLatin1String("MON")) {
        const QDateTime t = truncDate(d, f);
        return setDate(c, d.date().day() >= 16 ? t.addMonths(1) : t);
    }
    if (f == QLatin1String("YYYY") || f == QLatin1String("YEAR")) {
        const QDateTime t = truncDate(d, f);
        return setDate(c, d.date().month() >= 7 ? t.addYears(1) : t);
    }
    setDate(c, truncDate(d, f));
}

void oraDateAdd(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 2);
    if (anyNull(2, v))
        return sqlite3_result_null(c);
    const QDateTime d = date(c, v[0]);
    // Adds a number of days, fraction included: 1.5 days is 129600 seconds. A move larger than
    // MaxDateDays could only leave DATE's range, so it fails before the multiplication.
    const double days = number(v[1]);
    if (!std::isfinite(days) || std::fabs(days) > MaxDateDays)
        dateOutOfRange();
    setDate(c, d.addSecs(qint64(std::llround(days * 86400.0))));
}

void oraDateDiff(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 2);
    if (anyNull(2, v))
        return sqlite3_result_null(c);
    // The first argument minus the second, in days. Thirty-six hours apart gives 1.5, and
    // reversing the arguments gives -1.5.
    setNumber(c, double(date(c, v[1]).secsTo(date(c, v[0]))) / 86400.0);
}

void oraAddMonths(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 2);
    if (anyNull(2, v))
        return sqlite3_result_null(c);
    const QDateTime d = date(c, v[0]);
    // A date on the last day of its month maps to the last day of the target month. Other dates
    // rely on QDate::addMonths, which clamps the day to the target month's length, so the 31st
    // plus one month lands on the 30th of a 30-day month.
    const bool lastDay = d.date().day() == d.date().daysInMonth();
    const double months = std::trunc(number(v[1]));
    // MaxDateDays / 28 is about 130714 months. That keeps the int cast defined and already reaches
    // beyond DATE's range.
    if (!std::isfinite(months) || std::fabs(months) > MaxDateDays / 28)
        dateOutOfRange();
    QDate r = d.date().addMonths(int(months));
    if (lastDay)
        r = QDate(r.year(), r.month(), r.daysInMonth());
    setDate(c, QDateTime(r, d.time()));
}

void oraLastDay(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    const QDateTime d = date(c, v[0]);
    // Only the day moves; the time of day is kept.
    setDate(c, QDateTime(QDate(d.date().year(), d.date().month(), d.date().daysInMonth()), d.time()));
}

// ------------------------------------------------------------- numbers

void oraTruncNum(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 2);
    if (anyNull(n, v))
        return sqlite3_result_null(c);
    const double x = number(v[0]);
    // Scale is 10^digits, so negative digits cut to the left of the point: trunc(1234, -2) gives
    // 1200. The 1e-9 nudge absorbs binary error: 0.29 * 100 is 28.999999999999996 and would
    // otherwise truncate to 28.
    const double scale = std::pow(10.0, n > 1 ? double(intArg(v[1])) : 0.0);
    setNumber(c, std::trunc(x * scale + (x >= 0 ? 1e-9 : -1e-9)) / scale);
}

void oraRoundNum(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 2);
    if (anyNull(n, v))
        return sqlite3_result_null(c);
    const double x = number(v[0]);
    const double scale = std::pow(10.0, n > 1 ? double(intArg(v[1])) : 0.0);
    // std::round rounds half away from zero, so round(-2.5) gives -3. 2.675 * 100 is
    // 267.49999999999997 in binary; the nudge lifts it past 267.5, giving 2.68.
    const double scaled = x * scale;
    // Half away from zero, with a nudge for binary fractions such as 2.675.
    const double r = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
    setNumber(c, r / scale);
}

void oraTruncAny(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 2);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    QDateTime d;
    // Text in the stored date form is truncated as a date. Everything else goes to the numeric
    // path, including numeric text; text that is neither fails there with ORA-01722.
    if (!isNumber(v[0]) && OraFormat::parseCanonicalDate(text(v[0]), d))
        return setDate(c, truncDate(d, n > 1 ? text(v[1]) : QString()));
    oraTruncNum(c, n, v);
}

void oraAbs(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    setNumber(c, std::fabs(number(v[0])));
}

void oraSign(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    const double x = number(v[0]);
    // The result is integer 1, -1 or 0, because setNumber stores whole values as integers.
    setNumber(c, x > 0 ? 1 : (x < 0 ? -1 : 0));
}

void oraFloor(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    setNumber(c, std::floor(number(v[0])));
}

void oraCeil(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    setNumber(c, std::ceil(number(v[0])));
}

void oraMod(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 2);
    if (anyNull(2, v))
        return sqlite3_result_null(c);
    const double m = number(v[0]);
    const double d = number(v[1]);
    // The sign follows the dividend, as in Oracle's MOD: mod(-7, 3) = -7 - 3 * trunc(-2.33) = -1.
    // A zero divisor returns the dividend unchanged.
    setNumber(c, d == 0 ? m : m - d * std::trunc(m / d));
}

void oraPower(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 2);
    if (anyNull(2, v))
        return sqlite3_result_null(c);
    // A result that overflows to infinity, or is NaN (a negative base with a fractional power),
    // becomes ORA-01426 in setNumber.
    setNumber(c, std::pow(number(v[0]), number(v[1])));
}

void oraDiv(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 2);
    if (anyNull(2, v))
        return sqlite3_result_null(c);
    // The divisor is read and checked first, so a zero divisor reports ORA-01476 before the
    // dividend is converted.
    const double d = number(v[1]);
    if (d == 0)
        error("ORA-01476", "divisor is equal to zero");
    setNumber(c, number(v[0]) / d);
}

// ------------------------------------------------------------- text

void oraSubstr(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 3);
    if (anyNull(n, v))
        return sqlite3_result_null(c);
    const QString s = text(v[0]);
    // Positions count QString units. A negative position counts from the end: substr('abcdef', -2)
    // gives p = 6 - 2 + 1 = 5, which is 'ef'. A position past either end gives NULL.
    const qint64 len = s.size();
    qint64 p = intArg(v[1]);
    if (p == 0)
        p = 1; // Oracle counts position 0 as 1
    if (p < 0)
        p = len + p + 1;
    if (p < 1 || p > len)
        return sqlite3_result_null(c);
    qint64 count = len - p + 1;
    if (n > 2) {
        const qint64 want = intArg(v[2]);
        if (want < 1)
            return sqlite3_result_null(c);
        // The count is capped at what remains: substr('abc', 2, 5) takes 2 characters, 'bc'. A
        // length below 1 gives NULL.
        count = std::min(count, want);
    }
    setText(c, s.mid(p - 1, count));
}

void oraInstr(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 4);
    if (anyNull(n, v))
        return sqlite3_result_null(c);
    const QString s = text(v[0]);
    const QString sub = text(v[1]);
    const qint64 pos = n > 2 ? intArg(v[2]) : 1;
    const qint64 occ = n > 3 ? intArg(v[3]) : 1;
    // Position 0 gives 0, as in Oracle, while an occurrence below 1 raises ORA-01428.
    if (pos == 0)
        return setNumber(c, 0);
    if (occ < 1)
        error("ORA-01428", "argument is out of range");
    qint64 found = -1;
    if (pos > 0) {
        // Each later search starts one past the previous match's start, so overlapping matches
        // count: instr('aaa', 'aa', 1, 2) is 2.
        qint64 from = pos - 1;
        for (qint64 k = 0; k < occ; ++k) {
            found = s.indexOf(sub, from);
            if (found < 0)
                break;
            from = found + 1;
        }
    } else {
        // A negative position searches backward from len + pos. For instr('abcabc', 'bc', -1),
        // from is 5, lastIndexOf finds index 4, and the result is 5.
        qint64 from = s.size() + pos;
        for (qint64 k = 0; k < occ; ++k) {
            found = from < 0 ? -1 : s.lastIndexOf(sub, from);
            if (found < 0)
                break;
            from = found - 1;
        }
    }
    // A failed search leaves found at -1, so the result is 0.
    setNumber(c, double(found + 1));
}

void oraLength(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    // No NULL check is needed here, because text(NULL) is empty and empty text gives NULL. toUcs4
    // counts code points, and a number counts the length of its Oracle text.
    const QString s = text(v[0]);
    if (s.isEmpty())
        return sqlite3_result_null(c);
    setNumber(c, double(s.toUcs4().size()));
}

void pad(sqlite3_context *c, int n, Args v, bool left)
{
    argCount(n, 2, 3);
    if (anyNull(n, v))
        return sqlite3_result_null(c);
    const QString s = text(v[0]);
    // Oracle's result is a VARCHAR2: never longer than its limit.
    const qint64 width = std::min(intArg(v[1]), MaxTextLength);
    const QString with = n > 2 ? text(v[2]) : QStringLiteral(" ");
    if (width <= 0)
        return sqlite3_result_null(c);
    if (s.size() >= width)
        return setText(c, s.left(width));
    QString fill;
    // The fill repeats and is then cut to size: lpad('7', 4, 'xy') builds 'xyxy', trims it to
    // 'xyx' and gives 'xyx7'.
    while (fill.size() < width - s.size())
        fill += with;
    fill.truncate(width - s.size());
    setText(c, left ? fill + s : s + fill);
}

void oraLpad(sqlite3_context *c, int n, Args v)
{
    pad(c, n, v, true);
}

void oraRpad(sqlite3_context *c, int n, Args v)
{
    pad(c, n, v, false);
}

void oraUpper(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    setText(c, text(v[0]).toUpper());
}

void oraLower(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    setText(c, text(v[0]).toLower());
}

void oraInitcap(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    // Lowers everything, then raises each letter or digit that follows a character that is not
    // one: 'hELLO wORLD-x1y' becomes 'Hello World-X1y'.
    QString s = text(v[0]).toLower();
    bool start = true;
    for (QChar &ch : s) {
        if (ch.isLetterOrNumber()) {
            if (start)
                ch = ch.toUpper();
            start = false;
        } else {
            start = true;
        }
    }
    setText(c, s);
}

void oraReplace(sqlite3_context *c, int n, Args v)
{
    argCount(n, 2, 3);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    QString s = text(v[0]);
    const QString from = isNull(v[1]) ? QString() : text(v[1]);
    // A NULL or empty search string returns the text unchanged. A missing third argument deletes
    // every match: replace('abcb', 'b') gives 'ac'.
    if (from.isEmpty())
        return setText(c, s);
    const QString to = n > 2 ? text(v[2]) : QString();
    // The result's length first: it is refused before it is built.
    if (to.size() > from.size()) {
        qsizetype found = 0;
        // Counts non-overlapping matches as QString::replace would find them. For 'aaa' with 'a'
        // replaced by 'bb', that is 3 + 3 * 1 = 6 units.
        for (qsizetype at = s.indexOf(from); at >= 0; at = s.indexOf(from, at + from.size()))
            ++found;
        if (s.size() + found * (to.size() - from.size()) > MaxTextBytes)
            textTooLong();
    }
    s.replace(from, to);
    setText(c, s);
}

// ------------------------------------------------------------- session

void oraSysdate(sqlite3_context *c, int, Args)
{
    // Reads the session clock, which may differ from the system clock.
    setDate(c, session(c).now());
}

void oraUser(sqlite3_context *c, int, Args)
{
    // An empty user name comes back as NULL.
    setText(c, session(c).user);
}

void oraRownum(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    // One counter per key in the session's rownums. Each call increments it, so successive calls
    // with the same key give 1, 2, 3, and the counter persists in the session across calls.
    setNumber(c, double(++session(c).rownums[sqlite3_value_int64(v[0])]));
}

void oraGetEmpresa(sqlite3_context *c, int, Args)
{
    Session &s = session(c);
    // Unset gives NULL; otherwise the stored number is returned.
    if (!s.empresa)
        return sqlite3_result_null(c);
    setNumber(c, *s.empresa);
}

void oraSetEmpresa(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    Session &s = session(c);
    // A NULL argument clears the value. The call itself always returns NULL.
    if (isNull(v[0]))
        s.empresa.reset();
    else
        s.empresa = number(v[0]);
    sqlite3_result_null(c);
}

void oraSetNlsParameters(sqlite3_context *c, int, Args)
{
    // Only the date format changes, and any arguments are ignored.
    session(c).dateFormat = QStringLiteral("DD/MM/YYYY");
    sqlite3_result_null(c);
}

// The user's message for an error text: the first pattern of
// orvex.ERRO_MENSAGEM that the text matches; a NULL message there means the
// application error's own text; no match leaves the text as it is.
void oraMensagemErro(sqlite3_context *c, int n, Args v)
{
    argCount(n, 1, 1);
    if (isNull(v[0]))
        return sqlite3_result_null(c);
    const QString message = text(v[0]);
    Session &s = session(c);
    Session::Internal internal(s);
    // PADRAO is used as a LIKE pattern against the message, so % and _ act as wildcards, and the
    // row with the lowest ORDEM wins.
    SqliteStatement st(s.db, QStringLiteral("SELECT MENSAGEM, PADRAO FROM orvex.ERRO_MENSAGEM "
                                            "WHERE ?1 LIKE PADRAO ORDER BY ORDEM LIMIT 1"));
    st.bind(1, message);
    if (!st.step())
        return setText(c, message);
    const QVariant user = st.value(0);
    if (!user.isNull())
        return setText(c, user.toString());
    // Takes the text after an ORA-20nnn code, an optional space and up to the line's end:
    // 'ORA-20100: CTB_ONLINE: x' gives 'CTB_ONLINE: x'. The expression is static, so it is
    // compiled once.
    static const QRegularExpression app(QStringLiteral("ORA-20\\d{3}: ?([^\\n]*)"));
    const QRegularExpressionMatch m = app.match(message);
    setText(c, m.hasMatch() ? m.captured(1).trimmed() : message);
}

void oraRegistraInconsistencia(sqlite3_context *c, int n, Args v)
{
    argCount(n, 6, 6);
    Session::Inconsistency i;
    // Fields 0 and 2 are kept as numbers and the rest as text. NULL arguments leave null
    // QVariants, and nothing is written to a table until ora_grava_inconsistencia runs.
    QVariant *fields[] = {&i.codigoEmpresa, &i.data, &i.chave, &i.especie, &i.documento, &i.descricao};
    for (int k = 0; k < 6; ++k) {
        if (isNull(v[k]))
            continue;
        *fields[k] = (k == 0 || k == 2) ? QVariant(number(v[k])) : QVariant(text(v[k]));
    }
    session(c).pending.push_back(i);
    sqlite3_result_null(c);
}

void oraGravaInconsistencia(sqlite3_context *c, int, Args)
{
    Session &s = session(c);
    Session::Internal internal(s);
    // Inserts each queued entry in order. The queue is not cleared here; ora_zera_inconsistencia
    // empties it.
    for (const Session::Inconsistency &i : s.pending) {
        SqliteStatement st(s.db, QStringLiteral("INSERT INTO orvex_fis.INCONSISTENCIA_CONTABILIZACAO "
                                                "(CODIGO_EMPRESA, DATA, CHAVE, ESPECIE, DOCUMENTO, DESCRICAO_ERRO) "
                                                "VALUES (?, ?, ?, ?, ?, ?)"));
        st.bindAll({i.codigoEmpresa, i.data, i.chave, i.especie, i.documento, i.descricao});
        st.step();
    }
    sqlite3_result_null(c);
}

void oraZeraInconsistencia(sqlite3_context *c, int, Args)
{
    session(c).pending.clear();
    sqlite3_result_null(c);
}

void oraSimulaFalha(sqlite3_context *c, int n, Args v)
{
    argCount(n, 0, 1);
    const QString detail = n > 0 && !isNull(v[0]) ? text(v[0]) : QStringLiteral("falha na contabilização on-line");
    Q_UNUSED(c);
    // Always throws, so the call never returns a value. The message uses the ORA-20nnn form that
    // oraMensagemErro strips back to its text.
    throw SqlError(QStringLiteral("ORA-20100"), QStringLiteral("CTB_ONLINE: ") + detail);
}

void oraRaiseApplicationError(sqlite3_context *, int n, Args v)
{
    argCount(n, 2, 3);
    const qint64 code = intArg(v[0]);
    // Only codes -20000 through -20999 are allowed; any other raises ORA-21000 with the code as
    // the detail.
    if (code > -20000 || code < -20999)
        error("ORA-21000", "error number argument to raise_application_error is out of range",
              QString::number(code));
    // The code is negated and padded to five digits, so -20100 becomes 'ORA-20100', with the
    // second argument as the message.
    throw SqlError(QStringLiteral("ORA-%1").arg(-code, 5, 10, QLatin1Char('0')), text(v[1]));
}

// Errors of the server's functions reach SQLite as their Oracle text.
template <void (*F)(sqlite3_context *, int, Args)>
void guarded(sqlite3_context *c, int n, Args v)
{
    try {
        F(c, n, v);
    } catch (const SqlError &e) {
        // SqlError keeps its Oracle code and text. Any other std::exception is wrapped through
        // SqlError::fromSqlite.
        const QByteArray msg = e.fullText().toUtf8();
        sqlite3_result_error(c, msg.constData(), int(msg.size()));
    } catch (const std::exception &e) {
        const QByteArray msg = SqlError::fromSqlite(QString::fromUtf8(e.what())).fullText().toUtf8();
        sqlite3_result_error(c, msg.constData(), int(msg.size()));
    }
}

// How a function may be called. Pure: deterministic and innocuous, usable
// anywhere (the view of the allowed companies calls ora_user). Session: reads
// or changes the session, only from a statement (never from a view, a
// trigger, a DEFAULT or a CHECK). Gated functions also need the grant of
// their package's schema (the role).
enum class Use { Pure, Session, Statement };

// One entry of the function table, used both to register the function and to look up its grant.
struct FunctionDef
{
    const char *name;
    void (*fn)(sqlite3_context *, int, Args);
    Use use;
    const char *schema; // the schema whose grant the function needs, or none
};

// The single source for registration and grant lookup: an entry added here is registered on every
// connection. Only Pure entries are marked safe for views, triggers and CHECK constraints.
const FunctionDef Functions[] = {
    {"ora_concat", guarded<oraConcat>, Use::Pure, nullptr},
    {"ora_to_text", guarded<oraToText>, Use::Pure, nullptr},
    {"ora_date_to_char", guarded<oraDateToChar>, Use::Pure, nullptr},
    {"ora_num_to_char", guarded<oraNumToChar>, Use::Pure, nullptr},
    {"ora_any_to_char", guarded<oraAnyToChar>, Use::Pure, nullptr},
    {"ora_to_date", guarded<oraToDate>, Use::Pure, nullptr},
    {"ora_timestamp", guarded<oraTimestamp>, Use::Pure, nullptr},
    {"ora_to_number", guarded<oraToNumber>, Use::Pure, nullptr},
    {"ora_trunc_date", guarded<oraTruncDate>, Use::Pure, nullptr},
    {"ora_round_date", guarded<oraRoundDate>, Use::Pure, nullptr},
    {"ora_trunc_num", guarded<oraTruncNum>, Use::Pure, nullptr},
    {"ora_round_num", guarded<oraRoundNum>, Use::Pure, nullptr},
    {"ora_trunc_any", guarded<oraTruncAny>, Use::Pure, nullptr},
    {"ora_date_add", guarded<oraDateAdd>, Use::Pure, nullptr},
    {"ora_date_diff", guarded<oraDateDiff>, Use::Pure, nullptr},
    {"ora_add_months", guarded<oraAddMonths>, Use::Pure, nullptr},
    {"ora_last_day", guarded<oraLastDay>, Use::Pure, nullptr},
    {"ora_abs", guarded<oraAbs>, Use::Pure, nullptr},
    {"ora_sign", guarded<oraSign>, Use::Pure, nullptr},
    {"ora_floor", guarded<oraFloor>, Use::Pure, nullptr},
    {"ora_ceil", guarded<oraCeil>, Use::Pure, nullptr},
    {"ora_mod", guarded<oraMod>, Use::Pure, nullptr},
    {"ora_power", guarded<oraPower>, Use::Pure, nullptr},
    {"ora_div", guarded<oraDiv>, Use::Pure, nullptr},
    {"ora_substr", guarded<oraSubstr>, Use::Pure, nullptr},
    {"ora_instr", guarded<oraInstr>, Use::Pure, nullptr},
    {"ora_length", guarded<oraLength>, Use::Pure, nullptr},
    {"ora_lpad", guarded<oraLpad>, Use::Pure, nullptr},
    {"ora_rpad", guarded<oraRpad>, Use::Pure, nullptr},
    {"ora_upper", guarded<oraUpper>, Use::Pure, nullptr},
    {"ora_lower", guarded<oraLower>, Use::Pure, nullptr},
    {"ora_initcap", guarded<oraInitcap>, Use::Pure, nullptr},
    {"ora_replace", guarded<oraReplace>, Use::Pure, nullptr},
    {"ora_sysdate", guarded<oraSysdate>, Use::Pure, nullptr},
    {"ora_user", guarded<oraUser>, Use::Pure, nullptr},
    {"ora_rownum", guarded<oraRownum>, Use::Session, nullptr},
    {"ora_get_empresa", guarded<oraGetEmpresa>, Use::Statement, "orvex"},
    {"ora_set_empresa", guarded<oraSetEmpresa>, Use::Statement, "orvex"},
    {"ora_mensagem_erro", guarded<oraMensagemErro>, Use::Statement, "orvex"},
    {"ora_set_nls_parameters", guarded<oraSetNlsParameters>, Use::Statement, nullptr},
    {"ora_registra_inconsistencia", guarded<oraRegistraInconsistencia>, Use::Statement, "orvex_fis"},
    {"ora_grava_inconsistencia", guarded<oraGravaInconsistencia>, Use::Statement, "orvex_fis"},
    {"ora_zera_inconsistencia", guarded<oraZeraInconsistencia>, Use::Statement, "orvex_fis"},
    {"ora_simula_falha", guarded<oraSimulaFalha>, Use::Statement, "orvex_fis"},
    {"ora_raise_application_error", guarded<oraRaiseApplicationError>, Use::Statement, nullptr},
};

} // namespace

void registerOraFunctions(sqlite3 *db, Session *session)
{
    for (const FunctionDef &d : Functions) {
        // Pure adds DETERMINISTIC and INNOCUOUS, and Statement adds DIRECTONLY so SQLite refuses
        // the function outside top-level SQL. Session adds neither flag.
        int flags = SQLITE_UTF8;
        if (d.use == Use::Pure)
            flags |= SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
        else if (d.use == Use::Statement)
            flags |= SQLITE_DIRECTONLY;
        sqlite3_create_function_v2(db, d.name, -1, flags, session, d.fn, nullptr, nullptr, nullptr);
    }
}

// The name match ignores case. A null name, an unknown function or one without a schema all give
// an empty string.
QString oraFunctionSchema(const char *name)
{
    if (!name)
        return QString();
    for (const FunctionDef &d : Functions) {
        if (d.schema && qstricmp(name, d.name) == 0)
            return QString::fromLatin1(d.schema);
    }
    return QString();
}

// True only for Pure functions other than ora_sysdate, whose value follows the clock. Unknown
// names give false.
bool oraFunctionRunsAnywhere(const QString &name)
{
    for (const FunctionDef &d : Functions) {
        if (name.compare(QLatin1String(d.name), Qt::CaseInsensitive) == 0)
            return d.use == Use::Pure && name.compare(QLatin1String("ora_sysdate"), Qt::CaseInsensitive) != 0;
    }
    return false;
}

} // namespace orvex::server
