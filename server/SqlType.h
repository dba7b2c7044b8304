#pragma once

namespace orvex::server {

// The Oracle data types the server knows. Unknown: not known before the
// statement runs (a NULL, or a parameter whose value is not bound yet).
enum class SqlType { Unknown, Number, Text, Date, Blob };

} // namespace orvex::server
