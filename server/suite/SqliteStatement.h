#pragma once

#include "server/suite/SqlDate.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace orvex::suite {

// A prepared SQLite statement for bulk inserts. Values are bound by
// position; empty text binds NULL (the server never stores empty text);
// std::nullopt and nullptr bind NULL.
class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, const QString &sql);
    ~SqliteStatement();

    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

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

    // Runs the statement once with the bound values and resets it.
    void execute();

    // Binds the arguments to positions 1, 2, ... and runs the statement.
    template <typename... Args>
    void insert(const Args &...args)
    {
        int index = 1;
        (bind(index++, args), ...);
        execute();
    }

private:
    [[noreturn]] void fail() const;

    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_sql;
};

} // namespace orvex::suite
