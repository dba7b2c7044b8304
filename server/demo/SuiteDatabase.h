#pragma once

#include "server/demo/DemoGenerator.h"

#include <QString>

namespace orvex::demo {

// Makes whole databases for the embedded server: the server's own files and
// objects, then the suite's tables and indexes, and optionally the demo plant.
// A failure removes the files that were made (and the folder when it was
// made here) and throws; nothing that was in the folder before is touched.
class SuiteDatabase
{
public:
    // An initialised database with the suite's tables and no rows in them.
    static void create(const QString &dir, const QString &rolePassword);

    // The same, filled with the demo plant: companies 1 to 3 (1 and 2 with a
    // logo, 3 without), the database users ORVEX, DEMO (every company),
    // GERENTE (1 and 2) and OPERADOR (1 only), and the plant's rows.
    static DemoSummary createDemo(const QString &dir, const QString &rolePassword, const DemoOptions &options);

private:
    static DemoSummary build(const QString &dir, const QString &rolePassword, const DemoOptions *options);
};

} // namespace orvex::demo
