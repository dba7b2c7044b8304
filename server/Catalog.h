#pragma once

#include "server/SqlType.h"

#include <QString>
#include <optional>
#include <vector>

namespace orvex::server {

struct CatalogColumn
{
    QString name; // as Oracle names it: upper case unless the definition quotes it
    SqlType type = SqlType::Unknown;
    QString stored; // as SQLite stores it, when that differs from name
    int fraction = -1; // digits of the second a TIMESTAMP(n) keeps (-1: no TIMESTAMP)
    TimeZoneKind zone = TimeZoneKind::None;

    const QString &sqliteName() const { return stored.isEmpty() ? name : stored; }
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
    // Whether the session may use a table of a schema (schema empty: the
    // table is found nowhere), by the same rule.
    virtual bool tableReachable(const QString &schema, const QString &) const { return schemaReachable(schema); }

    // Whether the session may change schemas (CREATE, DROP, TRUNCATE).
    virtual bool schemaChangeAllowed() const { return true; }

    // The text of the stored procedure of that name (as Oracle keeps it),
    // or nothing.
    virtual std::optional<QString> procedureSource(const QString &) const { return std::nullopt; }

    // The type of a column from its declared type (NUMBER(10,2), VARCHAR2(30), DATE...).
    static SqlType typeFromDeclaration(const QString &declared);
    // The digits of the second a declared type keeps: n for TIMESTAMP(n),
    // 6 for TIMESTAMP (Oracle's default), -1 for any other type.
    static int fractionFromDeclaration(const QString &declared);
    // TIMESTAMP [(n)] WITH TIME ZONE: Own; WITH LOCAL TIME ZONE: Local.
    static TimeZoneKind zoneFromDeclaration(const QString &declared);

    // The name Oracle gives a stored column, from the CREATE statement that
    // made its table or view: a name that statement writes in double quotes
    // is exact, any other is upper case (SQLite keeps unquoted names as
    // written, so the suite's tables hold them in lower case).
    static QString oracleName(const QString &stored, const QString &definition);
};

} // namespace orvex::server
