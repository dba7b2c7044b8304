#pragma once

#include <QString>
#include <QVariant>
#include <QVariantList>

struct sqlite3;

namespace orvex::server {

// A plain SQLite connection to a database folder: main.db opened read-write
// and every schema file attached under its schema name. No dialect, no role:
// it is meant for the server's own set-up and for bulk loading (the schema
// and demo tools). Never creates a file unless asked to (createFiles).
class RawDatabase
{
public:
    explicit RawDatabase(const QString &dir, bool createFiles = false);
    ~RawDatabase();
    RawDatabase(const RawDatabase &) = delete;
    RawDatabase &operator=(const RawDatabase &) = delete;

    sqlite3 *handle() const { return m_db; }

    // Runs one or more statements without results; throws EDatabaseError.
    void exec(const QString &sql);
    // Runs one statement with positional values (?), without results.
    void exec(const QString &sql, const QVariantList &values);
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString &sql, const QVariantList &values = {});

private:
    sqlite3 *m_db = nullptr;
};

} // namespace orvex::server
