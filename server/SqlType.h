#pragma once

namespace orvex::server {

// The Oracle data types the server knows. Unknown: not known before the
// statement runs (a NULL, or a parameter whose value is not bound yet).
enum class SqlType { Unknown, Number, Text, Date, Blob };

// The time zone a TIMESTAMP column keeps: none (a plain TIMESTAMP or DATE),
// the value's own offset (WITH TIME ZONE), or the instant alone, read in the
// session's time zone (WITH LOCAL TIME ZONE).
enum class TimeZoneKind { None = 0, Own = 1, Local = 2 };

} // namespace orvex::server
