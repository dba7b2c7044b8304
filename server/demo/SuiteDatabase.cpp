/*
 * Builds a complete database folder for the embedded server. The server first creates its own
 * files; then a raw SQLite connection over the schema files creates the suite's tables and
 * optionally loads companies, users and the demo plant. After that it adds indexes and statistics
 * and restores the server's journal settings, and only then is the folder marked complete. Any
 * failure after the server's step deletes the database files and rethrows.
 */
#include "server/demo/SuiteDatabase.h"

#include "platform/core/Exception.h"
#include "server/Storage.h"
#include "server/suite/SqliteConnection.h"
#include "server/suite/BulkInsert.h"
#include "server/suite/SuiteSchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvex::demo {

namespace {

// Removes the database files from dir (and dir itself when this run made
// it and it is left empty).
void removeDatabaseFiles(const QString &dir, bool dirWasMade)
{
    QStringList files{server::mainFilePath(dir)};
    for (const QString &schema : server::schemaNames())
        files << server::schemaFilePath(dir, schema);
    for (const QString &file : files)
        for (const char *suffix : {"", "-wal", "-shm", "-journal"})
            QFile::remove(file + QLatin1String(suffix));
    if (dirWasMade)
        QDir().rmdir(dir);
}

// Writes the company rows, taking name, CNPJ and logo from DemoGenerator::companies and address
// data from the local arrays by position, then writes the users' company grants. The local arrays
// have three entries each, one per company the generator lists.
void writeCompaniesAndUsers(suite::SqliteConnection &db)
{
    suite::BulkInsert company(
        db.handle(),
        QStringLiteral("INSERT INTO orvex_fis.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CNPJ, "
                       "INSCRICAO_ESTADUAL, ENDERECO, CIDADE, UF, LOGOTIPO) VALUES (?,?,?,?,?,?,?,?,?)"));
    static const char *const fantasy[] = {"BOI DOURADO", "VALE DO TAQUARI", "SERRA AZUL"};
    static const char *const streets[] = {"RODOVIA BR-163, KM 412", "AV. DAS INDÚSTRIAS, 2200",
                                          "RUA DO ENTREPOSTO, 85"};
    static const char *const towns[][2] = {{"CAMPO GRANDE", "MS"}, {"LAJEADO", "RS"}, {"ANÁPOLIS", "GO"}};
    int i = 0;
    for (const DemoCompany &c : DemoGenerator::companies()) {
        // The state registration is derived from the code: company 2 gets 283000000 + 2 * 1117 =
        // 283002234. A null logo binds NULL, so company 3 stores no picture.
        company.insert(c.code, c.name, fantasy[i], c.cnpj, QString::number(283000000 + c.code * 1117), streets[i],
                       towns[i][0], towns[i][1], c.logo);
        ++i;
    }
    suite::BulkInsert user(db.handle(),
                                QStringLiteral("INSERT INTO orvex.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES (?,?)"));
    // ORVEX and DEMO get all three companies; together with the three grants below this makes nine
    // rows.
    for (const char *name : {"ORVEX", "DEMO"})
        for (int code = 1; code <= 3; ++code)
            user.insert(name, code);
    user.insert("GERENTE", 1);
    user.insert("GERENTE", 2);
    user.insert("OPERADOR", 1);
}

} // namespace

void SuiteDatabase::create(const QString &dir, const QString &rolePassword)
{
    build(dir, rolePassword, nullptr);
}

DemoSummary SuiteDatabase::createDemo(const QString &dir, const QString &rolePassword, const DemoOptions &options)
{
    return build(dir, rolePassword, &options);
}

DemoSummary SuiteDatabase::build(const QString &dir, const QString &rolePassword, const DemoOptions *options)
{
    // This is checked before createDatabase, which can create the folder, so the cleanup removes
    // the folder only when it did not exist at the start.
    const bool dirWasMade = !QFileInfo::exists(dir);
    // The server refuses a folder that already holds database files and
    // cleans up after itself.
    server::createDatabase(dir, rolePassword, false);
    DemoSummary summary;
    try {
        // The connection is declared inside the try, so on failure it is destroyed before the
        // catch deletes the files.
        suite::SqliteConnection db(dir, server::schemaNames());
        db.beginBulkLoad();
        suite::SuiteSchema::createTables(db);
        if (options) {
            // Companies and users commit in their own transaction ahead of the generator, which
            // writes its rows in a transaction of its own.
            db.exec("BEGIN");
            writeCompaniesAndUsers(db);
            db.exec("COMMIT");
            DemoGenerator generator(*options);
            generator.generate(db);
            summary = generator.summary();
        }
        // Indexes come after the rows, so each is built once over the loaded data instead of being
        // updated on every insert.
        suite::SuiteSchema::createIndexes(db);
        if (options) {
            // Statistics let SQLite pick the label and order indexes in the
            // report's large joins.
            db.exec("PRAGMA analysis_limit = 1000");
            for (const QString &schema : suite::SuiteSchema::schemas())
                db.exec(QStringLiteral("ANALYZE \"%1\"").arg(schema));
        }
        // Switches the schema files back to WAL with full syncing. SQLite allows this journal-mode
        // change only outside a transaction, which is why it comes after the index COMMIT.
        db.endBulkLoad();
        // Last: only a database built to the end is ever opened.
        server::markComplete(dir);
    } catch (...) {
        // Removes the main file, every schema file and their WAL, shared-memory and journal
        // companions.
        removeDatabaseFiles(dir, dirWasMade);
        throw;
    }
    return summary;
}

} // namespace orvex::demo
