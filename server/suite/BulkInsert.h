#pragma once

#include "server/SqliteUtil.h"
#include "server/suite/SqlDate.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace orvex::suite {

// A prepared SQLite statement for bulk inserts, run many times with typed
// values bound by position, as the server stores them: empty text binds NULL
// (the server never stores empty text); std::nullopt and nullptr bind NULL;
// dates as "YYYY-MM-DD HH:MM:SS".
class BulkInsert : public server::SqliteStatement
{
public:
    BulkInsert(sqlite3 *db, const QString &sql) : SqliteStatement(db, sql, true) {}

    void bind(int index, std::nullptr_t);
    void bind(int index, int value);
    void bind(int index, qint64 value);
    void bind(int index, double value);
    void bind(int index, std::string_view text);
    void bind(int index, const char *text) { bind(index, std::string_view(text ? text : "")); }
    void bind(int index, const std::string &text) { bind(index, std::string_view(text)); }
    void bind(int index, const QString &text);
    void bind(int index, const QByteArray &blob);
    void bind(int index, SqlDate value);
    template <typename T>
    void bind(int index, const std::optional<T> &value)
    {
        if (value)
            bind(index, *value);
        else
            bind(index, nullptr);
    }

    // Binds the arguments to positions 1, 2, ... and runs the statement once.
    template <typename... Args>
    void insert(const Args &...args)
    {
        int index = 1;
        (bind(index++, args), ...);
        execute();
    }
};

} // namespace orvex::suite
