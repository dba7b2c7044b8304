#pragma once

#include <QString>

#include <vector>

namespace orvex::demo {

// A product the demo plant makes or consumes.
struct DemoProduct
{
    qint64 sequencial = 0;  // internal key (sequencial_produto)
    QString code;           // codigo_produto
    QString description;
    int group = 0;          // id_grupo
    int line = 0;           // production line that makes it (0: raw material)
    int shelfDays = 0;      // days from production to expiry
    double minKg = 0;       // net weight range of one box
    double maxKg = 0;
};

// The fixed reference data of the demo plant: cuts and products, processes,
// lines, farms, people and the plant's vocabulary. Nothing here depends on
// the seed, so products, processes and lines keep their keys in every demo.
class DemoCatalog
{
public:
    DemoCatalog();

    const std::vector<DemoProduct> &products() const { return m_products; }
    // The products a production line makes (1 to 4).
    const std::vector<int> &productsOfLine(int line) const { return m_byLine.at(size_t(line)); }
    // The product whose description is exactly the given text; throws if none.
    const DemoProduct &product(const QString &description) const;

    // Name of the i-th producer (a person), farm and its town, supplier,
    // customer; any i gives a name, the lists repeat with other combinations.
    static QString personName(int i);
    static QString farmName(int i);
    static QString farmTown(int i, QString *state);
    static QString supplierName(int i);
    static QString customerName(int i);
    static QString userName(int i);

    // Brazilian tax numbers with valid check digits, formatted.
    static QString cnpj(qint64 base8, int branch);
    static QString cpf(qint64 base9);

private:
    std::vector<DemoProduct> m_products;
    std::vector<std::vector<int>> m_byLine;
};

} // namespace orvex::demo
