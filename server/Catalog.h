#pragma once

#include "server/SqlType.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvex::server {

struct CatalogColumn
{
    QString name; // as stored in the table definition
    SqlType type = SqlType::Unknown;
};

// What the translator asks about tables: the columns of schema.table (schema
// empty: the first schema that has it), or nothing when there is no such table.
class Catalog
{
public:
    virtual ~Catalog() = default;
    // foundIn, when given, receives the schema that holds the table.
    virtual std::optional<std::vector<CatalogColumn>> columns(const QString &schema, const QString &table,
                                                              QString *foundIn = nullptr) const = 0;

    // Whether the session may use the objects of a schema (tables, views,
    // packages). Objects out of reach are reported as if they did not exist.
    virtual bool schemaReachable(const QString &) const { return true; }

    // The type of a column from its declared type (NUMBER(10,2), VARCHAR2(30), DATE...).
    static SqlType typeFromDeclaration(const QString &declared);
};

} // namespace orvex::server
