/*
 * Builds the demo plant's product list in a fixed order, and derives names and Brazilian tax
 * numbers from an index using modular arithmetic over constant word tables. The constructor
 * numbers products from 1 in loop order (raw materials, hindquarter cuts × cut variants,
 * forequarter cuts × cut variants, processed items × their variants, offal × its variants). It
 * also records each product's position in m_byLine under its line. Reordering any table or loop
 * therefore renumbers every later product. The static name functions keep no state, so one index
 * always gives the same text.
 */
#include "server/demo/DemoCatalog.h"

#include "platform/core/Exception.h"

#include <QStringList>

namespace orvex::demo {

namespace {

// One packing of a cut or item: text is appended to the item's name after " - ", group becomes the
// product's group and shelfDays its days to expiry.
struct Variant
{
    const char *text;
    int group;      // 1 chilled cuts, 2 frozen cuts
    int shelfDays;
};

// Cuts of the hindquarter (line 1) and of the forequarter (line 2).
const char *const kHindCuts[] = {
    "PICANHA", "ALCATRA", "CONTRAFILÉ", "FILÉ MIGNON", "MAMINHA", "FRALDINHA",
    "PATINHO", "COXÃO MOLE", "COXÃO DURO", "LAGARTO", "MÚSCULO TRASEIRO", "CAPA DE FILÉ",
    "BABY BEEF", "ENTRECOT", "BISTECA", "CORAÇÃO DA ALCATRA",
};
const char *const kForeCuts[] = {
    "ACÉM", "PALETA", "CUPIM", "PEITO", "COSTELA", "MÚSCULO DIANTEIRO",
    "PESCOÇO", "MIOLO DA PALETA", "RAQUETE", "PEIXINHO", "COSTELA JANELA", "ASSADO DE TIRAS",
};
const Variant kCutVariants[] = {
    {"RESFRIADO A VÁCUO", 1, 75},
    {"CONGELADO A VÁCUO", 2, 540},
    {"RESFRIADO CX 20KG", 1, 60},
    {"CONGELADO CX 25KG", 2, 720},
    {"EXPORTAÇÃO CONGELADO", 2, 720},
    {"PORCIONADO 1KG", 1, 45},
    {"RESFRIADO IN NATURA", 1, 30},
    {"HALAL CONGELADO", 2, 720},
};
// Made-up items of the processing line (line 3) and offal (line 4).
const char *const kProcessed[] = {
    "CARNE MOÍDA", "HAMBÚRGUER BOVINO", "ALMÔNDEGA BOVINA", "CHARQUE", "CARNE TEMPERADA P/ CHURRASCO",
    "ESPETINHO DE ALCATRA", "CUBOS DE ACÉM", "ISCAS DE PATINHO", "KAFTA BOVINA", "CARNE DE SOL",
};
const Variant kProcessedVariants[] = {
    {"RESFRIADO BANDEJA 500G", 4, 15},
    {"CONGELADO CX 10KG", 4, 365},
    {"CONGELADO IQF", 4, 365},
    {"RESFRIADO CX 12KG", 4, 20},
};
const char *const kOffal[] = {
    "FÍGADO", "CORAÇÃO", "LÍNGUA", "RABADA", "BUCHO", "RIM", "MOCOTÓ", "TENDÃO", "SEBO",
};
const Variant kOffalVariants[] = {
    {"RESFRIADO", 3, 10},
    {"CONGELADO CX 20KG", 3, 365},
    {"CONGELADO EXPORTAÇÃO", 3, 720},
    {"CONGELADO IQF", 3, 365},
};
// What the lines weigh in: quarters from slaughter, trimmings, leftovers.
const char *const kRawMaterial[] = {
    "QUARTO TRASEIRO BOVINO", "QUARTO DIANTEIRO BOVINO", "MEIA CARCAÇA BOVINA",
    "PONTA DE AGULHA BOVINA", "RETALHO BOVINO", "APARAS BOVINAS 80/20",
};

const char *const kFirstNames[] = {
    "JOÃO", "JOSÉ", "ANTÔNIO", "FRANCISCO", "CARLOS", "PAULO", "PEDRO", "LUCAS", "MARIA", "ANA",
    "FRANCISCA", "ANTÔNIA", "ADRIANA", "JULIANA", "MÁRCIA", "FERNANDA", "SEBASTIÃO", "GERALDO",
    "LUIZ", "MARCOS", "RAIMUNDO", "ALDA", "TEREZINHA", "VALDIR", "OSVALDO", "CLEUSA",
};
const char *const kSurnames[] = {
    "DA SILVA", "DOS SANTOS", "OLIVEIRA", "SOUZA", "RODRIGUES", "FERREIRA", "ALVES", "PEREIRA",
    "LIMA", "GOMES", "RIBEIRO", "CARVALHO", "MARTINS", "ROCHA", "BARBOSA", "MENDES", "CAVALCANTE",
    "MOREIRA", "ARAÚJO", "NOGUEIRA", "BRANDÃO", "FALCÃO", "GUIMARÃES", "CONCEIÇÃO",
};
const char *const kFarms[] = {
    "SANTA RITA", "BOA VISTA", "SÃO JOÃO", "ESPERANÇA", "PRIMAVERA", "TRÊS IRMÃOS", "SANTA FÉ",
    "BOM JARDIM", "ÁGUA LIMPA", "RECANTO", "SERRA DOURADA", "PALMEIRAS", "LAGOA BONITA",
    "SANTO ANTÔNIO", "ITAPUÃ", "MORRO ALTO", "CAPÃO BONITO", "RIO VERDE", "BURITI", "JATOBÁ",
    "SÃO FRANCISCO", "ARAPONGAS", "CAMPO ALEGRE",
};
const char *const kTowns[][2] = {
    {"ARAGUAÍNA", "TO"}, {"CAMPO GRANDE", "MS"}, {"CÁCERES", "MT"}, {"RIO VERDE", "GO"},
    {"BARRETOS", "SP"}, {"BAGÉ", "RS"}, {"MARABÁ", "PA"}, {"ARAÇATUBA", "SP"}, {"UBERABA", "MG"},
    {"JI-PARANÁ", "RO"}, {"PARANAÍBA", "MS"}, {"XINGUARA", "PA"}, {"ALTA FLORESTA", "MT"},
};
const char *const kSupplierStems[] = {
    "FRIGORÍFICO SÃO MIGUEL", "DISTRIBUIDORA DE CARNES PAMPA", "FRIGORÍFICO MINUANO",
    "CARNES NOBRES DO CERRADO", "FRIGORÍFICO ARAGUAIA", "ENTREPOSTO BOM CORTE",
    "FRIGORÍFICO PANTANAL", "COOPERATIVA DOS PECUARISTAS DO VALE",
};
const char *const kCustomerStems[] = {
    "SUPERMERCADOS PRIMAVERA", "CHURRASCARIA FOGO DE CHÃO DO SUL", "ATACADÃO DAS CARNES",
    "REDE BOM PREÇO", "AÇOUGUE E MERCEARIA SÃO JORGE", "HOTEL E RESTAURANTE BEIRA-RIO",
    "ORIENT MEAT TRADING", "EURO BEEF IMPORTS", "CASA DE CARNES MODELO", "MERCADO CENTRAL",
    "GULF HALAL FOODS", "EMPÓRIO DO CHURRASCO",
};
const char *const kCompanySuffixes[] = {"LTDA", "S.A.", "EIRELI", "LTDA - ME"};

} // namespace

// Five slots: index 0 for the raw materials and 1 to 4 for the production lines.
DemoCatalog::DemoCatalog()
    : m_byLine(5)
{
    // Keys start at 1, so a product's position in m_products is always sequencial - 1. The code is
    // 10000 + sequencial, e.g. 10001 for the first product.
    qint64 sequencial = 1;
    auto add = [&](const QString &description, int group, int line, int shelf, double minKg, double maxKg) {
        DemoProduct p;
        p.sequencial = sequencial;
        p.code = QString::number(10000 + sequencial);
        p.description = description;
        p.group = group;
        p.line = line;
        p.shelfDays = shelf;
        p.minKg = minKg;
        p.maxKg = maxKg;
        m_byLine[size_t(line)].push_back(int(m_products.size()));
        m_products.push_back(p);
        ++sequencial;
    };
    // Raw materials come first and take sequencials 1 to 6 (positions 0 to 5); the generator draws
    // raw materials by these positions.
    for (const char *raw : kRawMaterial)
        add(QString::fromUtf8(raw), 5, 0, 5, 18.0, 30.0);
    // Each cut is crossed with every variant: 16 hindquarter cuts × 8 variants give 128 products
    // named like "PICANHA - RESFRIADO A VÁCUO", each with its variant's group and shelf life.
    for (const char *cut : kHindCuts)
        for (const Variant &v : kCutVariants)
            add(QStringLiteral("%1 - %2").arg(QString::fromUtf8(cut), QString::fromUtf8(v.text)), v.group, 1,
                v.shelfDays, 16.0, 28.0);
    for (const char *cut : kForeCuts)
        for (const Variant &v : kCutVariants)
            add(QStringLiteral("%1 - %2").arg(QString::fromUtf8(cut), QString::fromUtf8(v.text)), v.group, 2,
                v.shelfDays, 18.0, 30.0);
    // Processed items and offal use their own variant tables, whose fixed groups are 4 and 3.
    for (const char *item : kProcessed)
        for (const Variant &v : kProcessedVariants)
            add(QStringLiteral("%1 - %2").arg(QString::fromUtf8(item), QString::fromUtf8(v.text)), v.group, 3,
                v.shelfDays, 8.0, 14.0);
    for (const char *item : kOffal)
        for (const Variant &v : kOffalVariants)
            add(QStringLiteral("%1 - %2").arg(QString::fromUtf8(item), QString::fromUtf8(v.text)), v.group, 4,
                v.shelfDays, 10.0, 22.0);
}

// Linear, case-sensitive search over all products; the first exact match wins.
const DemoProduct &DemoCatalog::product(const QString &description) const
{
    for (const DemoProduct &p : m_products)
        if (p.description == description)
            return p;
    throw Exception(QStringLiteral("demo product not found: %1").arg(description));
}

// The three parts use different strides, so neighbouring indexes rarely repeat a whole name. For i
// = 0: first name 0, surname (0·7+3) % 24 = 3 and surname 0, giving "JOÃO SOUZA DA SILVA".
QString DemoCatalog::personName(int i)
{
    constexpr int nf = int(std::size(kFirstNames));
    constexpr int ns = int(std::size(kSurnames));
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromUtf8(kFirstNames[i % nf]), QString::fromUtf8(kSurnames[(i * 7 + 3) % ns]),
             QString::fromUtf8(kSurnames[(i * 11 + i / ns) % ns]));
}

QString DemoCatalog::farmName(int i)
{
    constexpr int n = int(std::size(kFarms));
    const QString base = QStringLiteral("FAZENDA %1").arg(QString::fromUtf8(kFarms[i % n]));
    // The first 23 indexes give the plain farm names. Later rounds add a suffix by round parity:
    // 23 to 45 get " II", 46 to 68 get " III", and 69 is again " II".
    return i < n ? base : QStringLiteral("%1 %2").arg(base, QString::fromLatin1(i / n % 2 ? "II" : "III"));
}

QString DemoCatalog::farmTown(int i, QString *state)
{
    // Stride 5 is coprime with the 13 towns, so indexes 0 to 12 visit every town once.
    const auto &town = kTowns[(i * 5) % std::size(kTowns)];
    if (state)
        *state = QString::fromUtf8(town[1]);
    return QString::fromUtf8(town[0]);
}

QString DemoCatalog::supplierName(int i)
{
    constexpr int n = int(std::size(kSupplierStems));
    // Adding i / n moves the suffix one step per round of the 8 stems, so a stem gets a different
    // suffix on each round.
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(kSupplierStems[i % n]),
                                       QString::fromUtf8(kCompanySuffixes[(i + i / n) % std::size(kCompanySuffixes)]));
}

QString DemoCatalog::customerName(int i)
{
    constexpr int n = int(std::size(kCustomerStems));
    // Stems repeat every 12 indexes. Each later round changes the suffix and appends a zero-padded
    // branch number: i = 12 gives "SUPERMERCADOS PRIMAVERA S.A. - FILIAL 02".
    QString name = QStringLiteral("%1 %2").arg(QString::fromUtf8(kCustomerStems[i % n]),
                                               QString::fromUtf8(kCompanySuffixes[(i / n) % std::size(kCompanySuffixes)]));
    if (i >= n)
        name += QStringLiteral(" - FILIAL %1").arg(i / n + 1, 2, 10, QLatin1Char('0'));
    return name;
}

QString DemoCatalog::userName(int i)
{
    static const char *const users[] = {"MARCIA.LIMA", "JOSE.ROCHA", "ANA.SOUZA", "PEDRO.ALVES",
                                        "CARLOS.MENDES", "JULIANA.RIBEIRO", "LUIZ.GOMES"};
    return QString::fromLatin1(users[i % int(std::size(users))]);
}

// Eight base digits (base8 mod 10^8) and four branch digits (branch mod 10^4) are followed by two
// check digits. For example, cnpj(12000000, 1) gives 12.000.000/0001-70.
QString DemoCatalog::cnpj(qint64 base8, int branch)
{
    int d[14];
    qint64 b = base8 % 100000000;
    for (int i = 7; i >= 0; --i) {
        d[i] = int(b % 10);
        b /= 10;
    }
    int br = branch % 10000;
    for (int i = 11; i >= 8; --i) {
        d[i] = br % 10;
        br /= 10;
    }
    // check(12) weighs the digits 5,4,3,2,9,…,2 (w[1..12]) and check(13) weighs them
    // 6,5,4,3,2,9,…,2 (w[0..12]). A remainder below 2 gives 0, otherwise 11 minus it. In the
    // example the sums are 15 (remainder 4, digit 7) and 33 (remainder 0, digit 0).
    auto check = [&](int n) {
        static const int w[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += d[i] * w[13 - n + i];
        const int r = sum % 11;
        return r < 2 ? 0 : 11 - r;
    };
    d[12] = check(12);
    d[13] = check(13);
    QString s;
    // Punctuation is placed before digits 2, 5, 8 and 12, giving XX.XXX.XXX/XXXX-XX.
    for (int i = 0; i < 14; ++i) {
        if (i == 2 || i == 5)
            s += QLatin1Char('.');
        else if (i == 8)
            s += QLatin1Char('/');
        else if (i == 12)
            s += QLatin1Char('-');
        s += QLatin1Char(char('0' + d[i]));
    }
    return s;
}

// Nine digits (base9 mod 10^9) get two check digits: the first weighted 10 down to 2, the second
// 11 down to 2, each as sum × 10 mod 11, with 10 becoming 0. cpf(123456789) has sums 210 and 255
// and gives 123.456.789-09.
QString DemoCatalog::cpf(qint64 base9)
{
    int d[11];
    qint64 b = base9 % 1000000000;
    for (int i = 8; i >= 0; --i) {
        d[i] = int(b % 10);
        b /= 10;
    }
    auto check = [&](int n) {
        int sum = 0;
        for (int i = 0; i < n; ++i)
            sum += d[i] * (n + 1 - i);
        const int r = sum * 10 % 11;
        return r == 10 ? 0 : r;
    };
    d[9] = check(9);
    d[10] = check(10);
    QString s;
    for (int i = 0; i < 11; ++i) {
        if (i == 3 || i == 6)
            s += QLatin1Char('.');
        else if (i == 9)
            s += QLatin1Char('-');
        s += QLatin1Char(char('0' + d[i]));
    }
    return s;
}

} // namespace orvex::demo
