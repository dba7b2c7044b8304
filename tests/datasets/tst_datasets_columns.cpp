/*
 * Checks that the module's report statements name only columns and tables from a text list, and
 * that every listed column exists in the embedded schema. initTestCase loads the list into listed,
 * so it must run before the other slots, which all read it. Each data row pairs a statement from
 * the report SQL builders with the names it is expected to leave unlisted, which is none except
 * for a control row. Unlisted first maps aliases to tables from FROM and JOIN clauses, then looks
 * up each alias.column pair. listedColumnsExist builds the embedded database from the fixture
 * script and opens each listed table with an empty result to read its fields.
 */
#include "DataSetsFixture.h"

#include "reports/recall/PesquisaRecolhimento.h"
#include "reports/recall/RecolhimentoSql.h"
#include "reports/traceability/RastreabilidadeSql.h"

#include <QRegularExpression>
#include <map>
#include <set>

namespace sql = RastreabilidadeSql;

// The module's statements run on the suite's own server, whose tables have
// only the columns listed in server/suite/module-columns.txt. Every column a
// statement names through a table's alias must be on that list (a column
// that exists only in the embedded schema would fail there), and every
// listed column must exist in the embedded schema.
class TstDataSetsColumns : public QObject
{
    Q_OBJECT

    using Columns = std::map<QString, std::set<QString>>; // SCHEMA.TABLE -> COLUMNS
    // Filled once by initTestCase and read by Unlisted and by listedColumnsExist.
    Columns listed;

    // Each line other than blank lines and lines starting with '#' reads SCHEMA.TABLE: COL, COL.
    // Names are trimmed and upper-cased so they match the upper-cased statement text. If the file
    // is missing, the map comes back empty and the size check in initTestCase fails.
    static Columns ReadList()
    {
        Columns out;
        QFile file(QString::fromLocal8Bit(qgetenv("ORVEX_SOURCE_DIR")) + "/server/suite/module-columns.txt");
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return out;
        for (const QString &raw : QString::fromUtf8(file.readAll()).split('\n')) {
            const QString line = raw.trimmed();
            if (line.isEmpty() || line.startsWith('#'))
                continue;
            const qsizetype colon = line.indexOf(':');
            // operator[] creates the entry. A table repeated on several lines collects the columns
            // of all of them, and a line with no columns after the colon still lists the table.
            std::set<QString> &columns = out[line.left(colon).trimmed().toUpper()];
            for (const QString &c : line.mid(colon + 1).split(',', Qt::SkipEmptyParts))
                columns.insert(c.trimmed().toUpper());
        }
        return out;
    }

    // The names a statement uses that are not on the list: tables as
    // SCHEMA.TABLE, columns as ALIAS.COLUMN. Literals are left out first;
    // aliases of inline views and select-list names are not checked.
    QStringList Unlisted(const QString &statement) const
    {
        QString text = statement.toUpper();
        // Literals are emptied so that text inside quotes is not read as an alias and column. The
        // control row's 'A.B' checks this.
        text.replace(QRegularExpression("'[^']*'"), "''");
        // These words can follow a table name without being its alias. When one is captured as the
        // alias, the table is keyed by its bare name.
        static const QSet<QString> keywords{"ON", "WHERE", "JOIN", "LEFT", "INNER", "GROUP", "ORDER", "UNION"};
        std::map<QString, std::set<QString>> tablesOf; // alias -> tables
        QStringList out;
        // Only tables whose schema matches the prefix in the pattern are seen. The optional second
        // word is the candidate alias.
        static const QRegularExpression table(R"(\b(?:FROM|JOIN)\s+(ORVEX\w*\.\w+)(?:\s+(\w+))?)");
        for (auto it = table.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const QString name = m.captured(1);
            // A table missing from the list is reported by its full SCHEMA.TABLE name, once for
            // each FROM or JOIN that names it.
            if (!listed.count(name))
                out << name;
            const QString alias = m.captured(2);
            // For example, "ORVEX_PCP.NADA N" is keyed by N, while "ORVEX_PCP.NADA ON" is keyed by
            // NADA, so TABLE.COLUMN references also resolve. The value is a set because one alias
            // can name different tables in separate branches of a statement.
            tablesOf[alias.isEmpty() || keywords.contains(alias) ? name.section('.', 1) : alias].insert(name);
        }
        // Every word.word pair is a candidate. Pairs whose first part is no known alias, such as
        // SCHEMA.TABLE, are skipped below.
        static const QRegularExpression column(R"(\b(\w+)\.(\w+)\b)");
        for (auto it = column.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            const auto alias = tablesOf.find(m.captured(1));
            if (alias == tablesOf.end())
                continue;
            bool found = false;
            // The column passes if any table under that alias lists it.
            for (const QString &t : alias->second)
                found = found || (listed.count(t) && listed.at(t).count(m.captured(2)));
            // Each unlisted ALIAS.COLUMN is reported once, as written. In the control row, N.ID
            // fails because NADA is not listed, and H.ID_HISTORICO_ANOMALIA fails because the list
            // lacks it.
            if (!found && !out.contains(m.captured(0)))
                out << m.captured(0);
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        listed = ReadList();
        // This guards against a missing or cut-short list. With an empty map, listedColumnsExist
        // would have nothing to check.
        QVERIFY(listed.size() > 40);
    }

    void statementsNameOnlyListedColumns_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QStringList>("unlisted");
        QTest::newRow("Q_Empresa") << sql::Empresa() << QStringList();
        QTest::newRow("Q_Relatorio") << sql::Relatorio() << QStringList();
        // The four filters of Relatorio each take the value form or the sentinel form, so the
        // loops below add all 2^4 = 16 built statements.
        const sql::Filtro forms[] = {sql::Filtro::ComValor, sql::Filtro::SemValor};
        const auto name = [](sql::Filtro f) { return f == sql::Filtro::ComValor ? "value" : "sentinel"; };
        for (sql::Filtro o : forms)
            for (sql::Filtro p : forms)
                for (sql::Filtro d : forms)
                    for (sql::Filtro e : forms)
                        QTest::addRow("Q_Relatorio order %s, product %s, date %s, label %s", name(o), name(p),
                                      name(d), name(e))
                            << sql::Relatorio(o, p, d, e) << QStringList();
        QTest::newRow("Q_ResumoAbate") << sql::ResumoAbate() << QStringList();
        QTest::newRow("Q_ResumoOrdemRecebimento") << sql::ResumoOrdemRecebimento() << QStringList();
        QTest::newRow("Q_ResumoSobras") << sql::ResumoSobras() << QStringList();
        QTest::newRow("Q_MovimentoEtiqueta") << sql::MovimentoEtiqueta() << QStringList();
        QTest::newRow("Q_Status") << sql::Status() << QStringList();
        // The recall: its walk, mass balance, the start's identity, and the
        // lookups of its key.
        namespace r = RecolhimentoSql;
        const std::pair<const char *, const QString &> recall[] = {
            {"SementesLoteAbate", r::SementesLoteAbate()}, {"SementesGta", r::SementesGta()},
            {"SementesPropriedade", r::SementesPropriedade()}, {"SementesProdutor", r::SementesProdutor()},
            {"SementesRecepcao", r::SementesRecepcao()}, {"RecepcoesDaNota", r::RecepcoesDaNota()},
            {"RecepcoesDaNotaSerie", r::RecepcoesDaNotaSerie()}, {"SementesOrdem", r::SementesOrdem()},
            {"CaixasDoGrupo", r::CaixasDoGrupo()}, {"CaixasDaEtiqueta", r::CaixasDaEtiqueta()},
            {"CaixasDaRecepcao", r::CaixasDaRecepcao()}, {"BalancoEntrada", r::BalancoEntrada()},
            {"BalancoSaida", r::BalancoSaida()}, {"OrigemPesagens", r::OrigemPesagens()},
            {"OrigemRecepcoes", r::OrigemRecepcoes()}, {"OrigemEtiqueta", r::OrigemEtiqueta()},
            {"LotesLoteAbate", r::LotesLoteAbate()}, {"LotesGta", r::LotesGta()},
            {"LotesPropriedade", r::LotesPropriedade()}, {"LotesProdutor", r::LotesProdutor()},
            {"GtasDoLote", r::GtasDoLote()}, {"IdentidadeRecepcao", r::IdentidadeRecepcao()},
            {"IdentidadeOrdem", r::IdentidadeOrdem()}, {"IdentidadeEtiqueta", r::IdentidadeEtiqueta()},
            {"ContatoCliente", r::ContatoCliente()}, {"DescricaoOrdem", r::DescricaoOrdem()}};
        for (const auto &[nome, texto] : recall)
            QTest::addRow("recall %s", nome) << texto << QStringList();
        using T = InicioRecolhimento::Tipo;
        // Adds the lookup statement for each start type, built with 1 as its second argument.
        for (T tipo : {T::LoteAbate, T::Gta, T::Propriedade, T::Produtor, T::Recepcao, T::Ordem, T::NotaFornecedor})
            QTest::addRow("recall lookup %d", int(tipo)) << PesquisaRecolhimento::Sql(tipo, 1) << QStringList();
        // The check itself finds a key of the embedded schema and a table
        // the suite does not have.
        QTest::newRow("control") << QString("SELECT H.DATA_DESCLASSIFICACAO, 'A.B' X FROM "
                                            "ORVEX_PCP.HISTORICO_ANOMALIA_QUARTOS H JOIN ORVEX_PCP.NADA N "
                                            "ON N.ID = H.ID_LOTE_ENTRADA ORDER BY H.ID_HISTORICO_ANOMALIA")
                                 << QStringList{"ORVEX_PCP.NADA", "N.ID", "H.ID_HISTORICO_ANOMALIA"};
    }
    void statementsNameOnlyListedColumns()
    {
        QFETCH(QString, statement);
        QFETCH(QStringList, unlisted);
        // The comparison is order-sensitive: unlisted tables come first, in text order, then
        // unlisted columns in text order.
        QCOMPARE(Unlisted(statement), unlisted);
    }

    // The list is no wish list: the embedded schema has every column on it.
    void listedColumnsExist()
    {
        // The fixture builds the embedded database from main.sql and opens the connection named
        // Data_Base, which the bare queries below reach by that name.
        DataSetsFixture fixture;
        QVERIFY(fixture.CreateWithScript(QStringLiteral("main.sql")));
        for (const auto &[table, columns] : listed) {
            TQuery q;
            q.SetDatabaseName(QStringLiteral("Data_Base"));
            // WHERE 1 = 0 returns no rows but still gives the table's fields, so FindField can
            // check each listed column.
            q.SQL().SetText(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table));
            q.Open();
            for (const QString &c : columns)
                QVERIFY2(q.FindField(c), qPrintable(table + "." + c));
        }
    }
};

QTEST_MAIN(TstDataSetsColumns)
#include "tst_datasets_columns.moc"
