/*
 * Implements BulkInsert's typed binds, each of which passes SQLite's result code to check. The
 * text, blob and date overloads convert their value first and let SQLite copy the bytes.
 */
#include "server/suite/BulkInsert.h"

#include <sqlite3.h>

namespace orvex::suite {

void BulkInsert::bind(int index, std::nullptr_t)
{
    check(sqlite3_bind_null(handle(), index));
}

// The int is widened to a 64-bit integer, so both integer overloads store values the same way.
void BulkInsert::bind(int index, int value)
{
    check(sqlite3_bind_int64(handle(), index, value));
}

void BulkInsert::bind(int index, qint64 value)
{
    check(sqlite3_bind_int64(handle(), index, value));
}

void BulkInsert::bind(int index, double value)
{
    check(sqlite3_bind_double(handle(), index, value));
}

void BulkInsert::bind(int index, std::string_view text)
{
    if (text.empty())
        check(sqlite3_bind_null(handle(), index));
    else
        check(sqlite3_bind_text(handle(), index, text.data(), int(text.size()), SQLITE_TRANSIENT));
}

// The UTF-8 bytes live only as long as this call, and SQLITE_TRANSIENT makes SQLite take its own
// copy before they are freed. An empty QString binds NULL through the string_view overload.
void BulkInsert::bind(int index, const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    bind(index, std::string_view(utf8.constData(), size_t(utf8.size())));
}

void BulkInsert::bind(int index, const QByteArray &blob)
{
    // Only a null QByteArray binds NULL; an empty but non-null one stores a zero-length blob.
    if (blob.isNull())
        check(sqlite3_bind_null(handle(), index));
    else
        check(sqlite3_bind_blob(handle(), index, blob.constData(), int(blob.size()), SQLITE_TRANSIENT));
}

void BulkInsert::bind(int index, SqlDate value)
{
    char buffer[20];
    value.format(buffer);
    // Binds the 19 formatted characters, leaving out the terminating NUL.
    check(sqlite3_bind_text(handle(), index, buffer, 19, SQLITE_TRANSIENT));
}

} // namespace orvex::suite
