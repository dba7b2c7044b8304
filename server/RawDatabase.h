#pragma once

#include "server/SqliteUtil.h"

#include <QString>

namespace orvex::server {

// A plain SQLite connection to a database folder: main.db opened read-write
// and every schema file attached under its schema name. No dialect, no role:
// it is meant for the server's own set-up and for bulk loading (the schema
// and demo tools). Never creates a file unless asked to (createFiles).
// exec(), scalar() and handle() come from SqliteDatabase.
class RawDatabase : public SqliteDatabase
{
public:
    explicit RawDatabase(const QString &dir, bool createFiles = false);
};

} // namespace orvex::server
