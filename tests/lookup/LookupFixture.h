#pragma once

// A database of the embedded server for the lookup tests: the suite's tables
// (orders and products as the report form looks them up, with many orders
// for the lazy-reading cases) and small tables of our own, and the module's
// "Data_Base" sharing the host's session. Header only.

#include "platform/db/TDatabase.h"
#include "server/OrvexDriver.h"
#include "server/RawDatabase.h"
#include "server/demo/SuiteDatabase.h"
#include "tests/support/HostSession.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

class LookupFixture
{
public:
    // Orders of company 1 besides the named ones: enough for a lookup that
    // must open without reading them all.
    static constexpr int BulkOrders = 100000;

    static QString RolePassword() { return QStringLiteral("LOOKUP5FIXTURE9ROLE"); }

    // The production-order lookup as the report form writes it.
    static QString OrdersOfCompany(int company)
    {
        return QStringLiteral("select t.id_tabela_pcp \"Código\", t.descricao \"Descrição\", "
                              "t.data_programacao \"Data Programação\" "
                              "from orvex_pcp.tabela_pcp t, orvex_pcp.linha_producao l "
                              "where l.id_linha_producao = t.id_linha_producao and t.codigo_empresa = %1 "
                              "order by \"Data Programação\" desc")
            .arg(company);
    }

    // Builds the database and the shared session; false when it cannot.
    bool Create(int bulkOrders = BulkOrders)
    {
        RegisterOrvexDriver();
        const QString dir = m_dir.path() + QStringLiteral("/db");
        try {
            orvex::demo::SuiteDatabase::create(dir, RolePassword());
            orvex::server::RawDatabase raw(dir);
            raw.exec("BEGIN");
            FillOwnTables(raw);
            FillSuiteTables(raw, bulkOrders);
            raw.exec("COMMIT");
        } catch (const std::exception &e) {
            qWarning("fixture: %s", e.what());
            return false;
        }
        bool ready = false;
        m_host = HostSession::Open(QStringLiteral("lookup-host"), dir, RolePassword(), 0,
                                   QStringLiteral("ORVEX"), &ready);
        if (!ready)
            return false;
        m_database = std::make_unique<TDatabase>();
        m_database->SetDatabaseName(QStringLiteral("Data_Base"));
        m_database->SetHandle(m_host.driver());
        return true;
    }

    QSqlDatabase Host() const { return m_host; }

    // First column of the first row of a statement on the host's session.
    QVariant Scalar(const QString &sql, const QVariantList &values = {}) const
    {
        return HostSession::Scalar(m_host, sql, values);
    }

private:
    static void FillOwnTables(orvex::server::RawDatabase &raw)
    {
        // Words with accents, a quote, a percent sign, an underscore, mixed
        // case and a null; codes 1 to 10 so that text and number orders differ.
        raw.exec("CREATE TABLE CORTE (CODIGO NUMBER, DESCRICAO VARCHAR2(60), PRECO NUMBER(10,2))");
        const QVariantList rows[] = {
            {1, "PICANHA BOVINA", 89.9},  {2, "PICANHA SUÍNA", 39.5}, {3, "AÇÉM EM CUBOS", 32.0},
            {4, "PEITO D'ANGOLA", 25.0},  {5, "DESCONTO 50%", 10.0},  {6, "CARNE_MOIDA", 28.0},
            {7, "CARNEXMOIDA", 27.0},     {8, "Fraldinha", 45.0},     {9, QVariant(), 1.0},
            {10, "ÓRGÃOS", 12.0},
        };
        for (const QVariantList &row : rows)
            raw.exec("INSERT INTO CORTE VALUES (?, ?, ?)", row);

        // Rows with a mark and an active flag.
        raw.exec("CREATE TABLE MARCA (SEL NUMBER, CODIGO NUMBER, NOME VARCHAR2(60), ATIVO NUMBER)");
        const QVariantList marks[] = {
            {0, 1, "ALCATRA", 1}, {1, 2, "PICANHA", 1}, {1, 3, "CUPIM", 0},
            {0, 4, "MAMINHA", 0}, {0, 5, "PICANHA SUÍNA", 1},
        };
        for (const QVariantList &row : marks)
            raw.exec("INSERT INTO MARCA VALUES (?, ?, ?, ?)", row);
    }

    static void FillSuiteTables(orvex::server::RawDatabase &raw, int bulkOrders)
    {
        raw.exec("INSERT INTO orvex_pcp.linha_producao VALUES (1, 'DESOSSA TRASEIRO')");
        raw.exec("INSERT INTO orvex_pcp.tabela_pcp (id_tabela_pcp, descricao, data_programacao, "
                 "codigo_empresa, id_linha_producao) VALUES "
                 "(1001, 'INDUSTRIALIZADOS MARÇO', '2024-03-15 00:00:00', 1, 1), "
                 "(1002, 'DESOSSA TRASEIRO 14/03', '2024-03-14 00:00:00', 1, 1), "
                 "(1003, 'DESOSSA DIANTEIRO 13/03', '2024-03-13 00:00:00', 1, 1), "
                 "(1004, 'DESOSSA TRASEIRO EMPRESA 2', '2024-03-15 00:00:00', 2, 1)");
        if (bulkOrders > 0)
            raw.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ")
                     + QString::number(bulkOrders - 1)
                     + QStringLiteral(") INSERT INTO orvex_pcp.tabela_pcp (id_tabela_pcp, descricao, "
                                      "data_programacao, codigo_empresa, id_linha_producao) "
                                      "SELECT 2001 + i, 'ORDEM EM LOTE ' || (2001 + i), "
                                      "printf('2023-%02d-%02d 00:00:00', 1 + i % 12, 1 + i % 28), 1, 1 "
                                      "FROM n"));
        raw.exec("INSERT INTO orvex_ven.produto (sequencial_produto, codigo_produto, descricao, "
                 "codigo_material) VALUES "
                 "(1, '10007', 'PICANHA - RESFRIADO A VÁCUO', 1), "
                 "(2, '10008', 'PICANHA - CONGELADO', 1), "
                 "(3, '20001', 'ACÉM - CONGELADO', 1)");
    }

    QTemporaryDir m_dir;
    QSqlDatabase m_host;
    std::unique_ptr<TDatabase> m_database;
};
