// The CSV export of the print form base, byte by byte: titles and values
// each followed by ";", ";" removed from values, CR LF, UTF-8 with a byte
// order mark, from the data set's current record; and its errors, wrapped as
// "Erro ao Gerar Arquivo!" + CR + the cause, with nothing written.
#include "framework/TF_Print_Form5.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/db/TQuery.h"
#include "platform/ui/TApplication.h"
#include "support/MemoryDatabase.h"
#include "support/ModalDriver.h"
#include "support/OutputFileChecks.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every expected file starts with these three bytes, before the title line, so each expected value
// below is built as kBom plus the text.
const QByteArray kBom("\xEF\xBB\xBF");

// The column list as a JSON array of objects: "campo" is matched against the query's field names
// and "descricao" becomes that column's title. The tests show the columns come out in the list's
// order.
const QString kColumns = R"J([{"campo":"CODIGO","descricao":"Código"},
                             {"campo":"NOME","descricao":"Nome"},
                             {"campo":"PESO","descricao":"Peso (kg)"}])J";

// Gives "<missing>" for a file that can't be opened, so a file that was never written fails the
// comparison and shows that text, instead of being read as empty bytes.
QByteArray Contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// One form is shared by every test function. It is created in initTestCase and freed in
// cleanupTestCase, and each output file is written into the temporary directory.
class tst_export_csv : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    std::unique_ptr<MemoryDatabase> db;
    TF_Print_Form5 *form = nullptr;

    // The order by CODIGO fixes the row order 1, 2, 3, 4 that every expected byte string relies
    // on. The tests show an opened query has fetched only the record it stands on.
    void OpenProducts(TQuery &q)
    {
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select CODIGO, NOME, PESO from P order by CODIGO");
        q.Open();
    }

private slots:
    void initTestCase()
    {
        // Resets the shared default format settings, so the real 12.5 is written with the default
        // settings' decimal comma, "12,5", as the expected bytes require.
        DefaultFormatSettings() = FormatSettings();
        db = std::make_unique<MemoryDatabase>();
        db->Exec("create table P (CODIGO text, NOME text, PESO real)");
        db->Exec("insert into P values ('1', 'Alcatra', 12.5)");
        // The ';' inside the name is removed, giving "Picanha". The null PESO becomes an empty
        // value, so the line reads "2;Picanha;;".
        db->Exec("insert into P values ('2', 'Pica;nha;', null)");
        db->Exec("insert into P values ('3', 'Maminha', 3)");
        // The embedded line feed is written as it stands, without quoting. Record lines end in CR
        // LF, so the expected line is "4;linha\nquebrada;1;\r\n".
        db->Exec("insert into P values ('4', 'linha' || char(10) || 'quebrada', 1)");
        form = Application()->CreateForm<TF_Print_Form5>();
    }

    void cleanupTestCase()
    {
        // The form is freed before the database is released, the reverse of the order in which
        // they were created.
        form->Free();
        db.reset();
    }

    // Each row gives the JSON column list, the record the query is moved to before the export, and
    // the exact bytes of the file.
    void lines_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<int>("startRecord");
        QTest::addColumn<QByteArray>("expected");
        // The real 3 is written as "3" with no decimals. The null weight of record 2 leaves an
        // empty value between two separators.
        QTest::newRow("every column")
            << kColumns << 1
            << kBom + QByteArray("Código;Nome;Peso (kg);\r\n1;Alcatra;12,5;\r\n2;Picanha;;\r\n3;Maminha;3;\r\n"
                                 "4;linha\nquebrada;1;\r\n");
        // Matching is exact and case-sensitive. "nome" and "XX" match no field and are dropped
        // from both the titles and the values, so only NOME remains.
        QTest::newRow("names that match no field, exactly")
            << R"J([{"campo":"nome","descricao":"minúsculo"},{"campo":"NOME","descricao":"Nome"},
                  {"campo":"XX","descricao":"nenhum"}])J"
            << 1 << kBom + QByteArray("Nome;\r\nAlcatra;\r\nPicanha;\r\nMaminha;\r\nlinha\nquebrada;\r\n");
        // Only values lose their ';'. The title "a;b" is written as given. PESO comes first
        // because it is first in the list, so the null weight gives the leading empty value in
        // ";2;".
        QTest::newRow("column order of the list, titles as given")
            << R"J([{"campo":"PESO","descricao":"a;b"},{"campo":"CODIGO","descricao":"Código"}])J" << 1
            << kBom + QByteArray("a;b;Código;\r\n12,5;1;\r\n;2;\r\n3;3;\r\n1;4;\r\n");
        // With the query on record 3, the title line is still written, followed only by records 3
        // and 4.
        QTest::newRow("from the current record") << kColumns << 3
                                                 << kBom + QByteArray("Código;Nome;Peso (kg);\r\n3;Maminha;3;\r\n"
                                                                      "4;linha\nquebrada;1;\r\n");
    }
    // The same export runs twice on one query: first while rows are still unread, then after
    // FetchAll. Both runs must give the same bytes.
    void lines()
    {
        QFETCH(QString, columns);
        QFETCH(int, startRecord);
        QFETCH(QByteArray, expected);
        TQuery q;
        OpenProducts(q);
        // Moving to the record fetches up to it, so FetchedCount equals startRecord. The check
        // after the export shows it fetched nothing more.
        q.SetRecNo(startRecord);
        const QString file = tmp.filePath("saida.csv");
        // Removed before each export, so the comparison sees this run's output and not the file
        // left by the previous data row, which uses the same name.
        QFile::remove(file);
        // Not read to its end: written from a forward-only copy from the
        // same record; the data set stays there and reads nothing more.
        form->exportar_csv_filtro_fields(&q, file, columns);
        QCOMPARE(Contents(file), expected);
        QCOMPARE(q.RecNo(), startRecord);
        QCOMPARE(q.FetchedCount(), startRecord);
        // Read to its end: walked in place from the same record, to its end.
        q.FetchAll();
        // Removed again, so the second comparison can't pass on the first run's file.
        QFile::remove(file);
        form->exportar_csv_filtro_fields(&q, file, columns);
        QCOMPARE(Contents(file), expected);
        // Unlike the first run, the walk in place leaves the query at its end rather than back on
        // startRecord.
        QVERIFY(q.Eof());
    }

    // The old 500 bytes are longer than the new output, so the exact comparison shows the file is
    // replaced whole, not overwritten from its start.
    void replacesExistingFile()
    {
        const QString file = tmp.filePath("existente.csv");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(500, 'x'));
        f.close();
        TQuery q;
        OpenProducts(q);
        form->exportar_csv_filtro_fields(&q, file, R"J([{"campo":"CODIGO","descricao":"C"}])J");
        QCOMPARE(Contents(file), kBom + QByteArray("C;\r\n1;\r\n2;\r\n3;\r\n4;\r\n"));
    }

    // cause is checked only as the start of the message, after the prefix. Details that follow it,
    // such as the parser's error or the path and reason, do not affect the check.
    void errors_data()
    {
        QTest::addColumn<QString>("columns");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("dataSet");
        QTest::addColumn<QString>("cause");
        // "[{" is not valid JSON. The parser's own explanation follows the colon.
        QTest::newRow("not JSON") << "[{" << "existente.csv" << true << "A lista de colunas não é um JSON válido: ";
        QTest::newRow("not an array") << R"J({"campo":"NOME","descricao":"Nome"})J" << "existente.csv" << true
                                      << "A lista de colunas não é um array JSON.";
        // Elements are counted from 1, so the first element is "elemento 1". In "no descricao" the
        // valid first element passes and the second is reported.
        QTest::newRow("element not an object") << "[1]" << "existente.csv" << true
                                               << "O elemento 1 da lista de colunas não é um objeto.";
        QTest::newRow("no campo") << R"J([{"descricao":"Nome"}])J" << "existente.csv" << true
                                  << "O elemento 1 da lista de colunas não tem o texto \"campo\".";
        QTest::newRow("no descricao") << R"J([{"campo":"NOME","descricao":"Nome"},{"campo":"PESO"}])J"
                                      << "existente.csv" << true
                                      << "O elemento 2 da lista de colunas não tem o texto \"descricao\".";
        // false passes a null data set to the export.
        QTest::newRow("no data set") << kColumns << "existente.csv" << false
                                     << "Nenhum conjunto de dados foi informado.";
        // The target's folder does not exist. The last check in errors() shows the export does not
        // create it.
        QTest::newRow("folder missing") << kColumns << "nao-existe/saida.csv" << true
                                        << "Não foi possível gravar o arquivo ";
    }
    // existente.csv is rewritten with "anterior" before each case. Every case but "folder missing"
    // targets it, so the later check shows a failed export leaves it untouched. If nothing is
    // thrown, message stays empty and the startsWith check fails, printing it.
    void errors()
    {
        QFETCH(QString, columns);
        QFETCH(QString, target);
        QFETCH(bool, dataSet);
        QFETCH(QString, cause);
        const QString existing = tmp.filePath("existente.csv");
        QFile f(existing);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("anterior");
        f.close();
        TQuery q;
        OpenProducts(q);
        QString message;
        try {
            form->exportar_csv_filtro_fields(dataSet ? &q : nullptr, tmp.filePath(target), columns);
        } catch (const Exception &e) {
            message = e.Message();
        }
        // The fixed text is followed by a lone CR (character 13), not CR LF.
        const QString prefix = QStringLiteral("Erro ao Gerar Arquivo!") + QChar(13);
        QVERIFY2(message.startsWith(prefix + cause), qPrintable(message));
        QCOMPARE(Contents(existing), QByteArray("anterior"));
        QVERIFY(!QFile::exists(tmp.filePath("nao-existe")));
    }

    // A full disk: the system's reason after the fixed prefix, the existing
    // file kept, nothing left beside it.
    void fullDiskKeepsTheExistingFile()
    {
        SmallDisk disk;
        SMALL_DISK_OR_SKIP(disk);
        const QString file = disk.FilePath("produtos.csv");
        // The existing file is put in place before the disk is filled, so writing the new contents
        // is what fails.
        QVERIFY(disk.Put("produtos.csv", "anterior"));
        QVERIFY(disk.Fill());
        TQuery q;
        OpenProducts(q);
        QString message;
        try {
            form->exportar_csv_filtro_fields(&q, file, kColumns);
        } catch (const Exception &e) {
            message = e.Message();
        }
        // The whole message is compared: prefix, CR, the path, then the system's reason after a
        // colon.
        QCOMPARE(message, QStringLiteral("Erro ao Gerar Arquivo!") + QChar(13)
                              + QString("Não foi possível gravar o arquivo %1: sem espaço no dispositivo").arg(file));
        QCOMPARE(Contents(file), QByteArray("anterior"));
        // Only the original file remains. The failed export leaves no other file on the disk.
        QCOMPARE(disk.Files(), QStringList{"produtos.csv"});
    }

    // A symbolic link in the file's place is replaced, its target untouched.
    void linkIsReplacedNotWrittenThrough()
    {
        LinkedOutput link("produtos.csv");
        QVERIFY(link.Ready());
        TQuery q;
        OpenProducts(q);
        form->exportar_csv_filtro_fields(&q, link.Path(), kColumns);
        // The helper's problem text is printed when the check fails.
        QVERIFY2(link.Problem().isEmpty(), qPrintable(link.Problem()));
        // Only the byte order mark and the title line are checked in the file now at the link's
        // path.
        QVERIFY(Contents(link.Path()).startsWith(kBom + "Código;Nome;Peso (kg);"));
    }
};

// Creates the application the form needs and runs every private slot in order.
QTEST_MAIN(tst_export_csv)
#include "tst_export_csv.moc"
