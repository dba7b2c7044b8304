#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace orvex::suite {

class SqliteConnection;

// A table of the suite: its schema, name and CREATE TABLE text. The text is
// Oracle DDL (types NUMBER, NUMBER(p,s), VARCHAR2(n), DATE, BLOB; named
// primary-key constraints) that SQLite also accepts as it is.
struct SuiteTable
{
    QString schema;
    QString name;
    QString ddl;
};

// An index of the suite. Oracle names the indexed table with its schema;
// SQLite wants the schema on the index name only, so both texts are made.
struct SuiteIndex
{
    QString schema;
    QString name;
    QString table;
    QString columns; // "a, b"
    bool unique = false;
    // Only rows whose (single) column has a value are indexed. Oracle never
    // indexes a row whose key is all NULL; SQLite does, and its statistics
    // then take "column IS NULL" for a rare value although most rows have
    // no value: the planner would walk that index instead of a selective one.
    bool notNullOnly = false;

    QString oracleDdl() const;
    QString sqliteDdl() const;
};

// The suite's own tables, those the traceability report reads (the server
// objects, companies and session tables belong to the server itself), with
// the primary keys and an index for every join and filter of the report's
// statements.
class SuiteSchema
{
public:
    static const std::vector<SuiteTable> &tables();
    static const std::vector<SuiteIndex> &indexes();

    // Every schema that holds a table of the suite, in a fixed order.
    static QStringList schemas();

    // The whole schema as an Oracle script: tables, then indexes, each
    // statement ending with ";".
    static QString oracleScript();

    // Creates the tables (and, separately, the indexes, so that a bulk load
    // can run between the two) on a connection that has the schema files
    // attached.
    static void createTables(SqliteConnection &db);
    static void createIndexes(SqliteConnection &db);
};

} // namespace orvex::suite
