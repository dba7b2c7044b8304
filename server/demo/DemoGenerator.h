#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

namespace orvex::suite {
class SqliteConnection;
}

namespace orvex::demo {

struct DemoOptions
{
    // Boxes produced by the bulk of the plant (the showcase adds its own).
    qint64 boxes = 100000;
    quint64 seed = 1;
};

// A company of the demo plant, for the server's company table.
struct DemoCompany
{
    int code = 0;
    QString name;
    QString cnpj;
    QByteArray logo; // BMP, or null for none
};

// What a demo run wrote, for the tool's summary line.
struct DemoSummary
{
    qint64 orders = 0;
    qint64 boxes = 0;      // rows of the box entry table
    qint64 weighings = 0;
    qint64 carcasses = 0;
};

// Writes a deterministic demo meat-packing plant into the suite's (empty)
// tables: reference data, a fixed showcase (see DemoShowcase.h) and a bulk
// of production orders, boxes, weighings, slaughter, receipts, sales and
// stock movements scaled by the number of boxes. The same options give the
// same rows.
class DemoGenerator
{
public:
    explicit DemoGenerator(DemoOptions options);
    ~DemoGenerator();

    // Writes every row on a connection with the suite's schema files
    // attached, in one transaction. Indexes are left to the caller (create
    // them after the load).
    void generate(suite::SqliteConnection &db);

    const DemoSummary &summary() const { return m_summary; }

    // The demo's companies (codes 1 to 3; 1 and 2 with a logo).
    static std::vector<DemoCompany> companies();

private:
    DemoOptions m_options;
    DemoSummary m_summary;
};

} // namespace orvex::demo
