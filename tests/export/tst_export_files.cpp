// The export operations of the print form base on real queries (the embedded
// Oracle-dialect server, for its DATE columns; SQLite for integer columns),
// with the written files read back: cell types and formats of the direct
// workbook, the export through the office suite (a stand-in suite), PDF, the
// messages and questions, and viewing the workbook.
#include "FakeOffice.h"
#include "XlsxReader.h"
#include "framework/TF_Print_Form5.h"
#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppLabel.h"
#include "platform/report/TppMemPipeline.h"
#include "platform/report/TppReport.h"
#include "platform/ui/TApplication.h"
#include "server/OrvexDriver.h"
#include "server/RawDatabase.h"
#include "server/Storage.h"
#include "support/MemoryDatabase.h"
#include "support/ModalDriver.h"
#include "support/OutputFileChecks.h"

#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Texts as the message boxes show them (a CR LF in a message is a line break).
const QString kWorkbookFailed =
    "Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou OpenOffice.";
// The question asked after each direct workbook export. The tests answer "No" unless they check
// viewing.
const QString kViewQuestion = "Exportação concluída! \nDeseja visualizar a planilha?";
const QString kViewFailed =
    "Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\nVerifique se algum destes softwares estão instalado!";
const QString kOverwrite = "O Arquivo informado já existe. \nDeseja sobrescrever o arquivo existente?";
const QString kExported = "Relatório exportado com sucesso";

// Runs the action and returns the message of the Exception it throws. A call that throws nothing
// returns a marker text, so it fails the comparison visibly.
QString Message(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// Gives empty bytes for a file that can't be opened.
QByteArray Contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void WriteFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A cell as "type:value:format", e.g. "n:12.5:0", "s:Alcatra", "-" when absent.
QString CellText(const QMap<QString, XlsxCell> &cells, const QString &ref)
{
    // A missing cell reads "-", so empty rows and columns compare as "-" entries.
    if (!cells.contains(ref))
        return QStringLiteral("-");
    const XlsxCell &c = cells[ref];
    // Inline and shared strings both read as "s:". Any other type, including none, reads as a
    // number with its style's format, as in a value of 45413 with format 14 giving "n:45413:14".
    if (c.type == QLatin1String("inlineStr") || c.type == QLatin1String("s"))
        return QStringLiteral("s:") + c.value;
    return QStringLiteral("n:%1:%2").arg(c.value).arg(c.numFmt);
}

// Each character of columns is a column letter. For example, Row(cells, 2, "AB") gives the texts
// of cells A2 and B2.
QStringList Row(const QMap<QString, XlsxCell> &cells, int row, const QString &columns)
{
    QStringList out;
    for (QChar c : columns)
        out << CellText(cells, QString(c) + QString::number(row));
    return out;
}

} // namespace

// A new form is created for each test in init and freed in cleanup, so a workbook never carries
// over from one test to the next. The QORVEX connection is opened once, and a TDatabase named
// "Data_Base" wraps its driver, so queries using that name read the ITEM table.
class tst_export_files : public QObject
{
    Q_OBJECT

    QTemporaryDir tmp;
    QSqlDatabase host;
    std::unique_ptr<TDatabase> db;
    TF_Print_Form5 *form = nullptr;
    QStringList errors;

    // The where text goes before the order by. For example, "where 1 = 0" gives a query with its
    // fields and no rows.
    void OpenItems(TQuery &q, const QString &columns, const QString &where = QString())
    {
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select " + columns + " from ITEM " + where + " order by CODIGO");
        q.Open();
    }

    QString File(const QString &name) const { return tmp.filePath(name); }

private slots:
    void initTestCase()
    {
        // Resets the shared default format settings, so the expected number and date texts do not
        // depend on another test.
        DefaultFormatSettings() = FormatSettings();
        RegisterOrvexDriver();
        const QString dir = tmp.filePath("db");
        orvex::server::createDatabase(dir, "Papel-De-Teste-1");
        {
            // The raw handle is destroyed at the end of its block, before the QORVEX connection
            // opens the same directory.
            orvex::server::RawDatabase raw(dir);
            raw.exec("CREATE TABLE ITEM (CODIGO VARCHAR2(10), PESO NUMBER, PRODUZIDO DATE, HORA DATE, "
                     "OBS VARCHAR2(60))");
            // In record A1, HORA lies on 1899-12-30, the day the serial numbers count from. It is
            // written as the time 0.25 with format 20, while the date 2024-05-01 becomes 45413
            // with format 14.
            raw.exec("INSERT INTO ITEM VALUES ('A1', 12.5, '2024-05-01 00:00:00', '1899-12-30 06:00:00', "
                     "'Alcatra; peça')");
            // In record A2 the nulls give PESO 0, PRODUZIDO 0 with the date format, and no OBS
            // cell at all. HORA is a full date and time: 45414 plus 10.5/24 gives 45414.4375, with
            // format 22.
            raw.exec("INSERT INTO ITEM VALUES ('A2', NULL, NULL, '2024-05-02 10:30:00', NULL)");
            // 1900-03-01 counts as day 61. OBS "12,5" stays text in the direct export but becomes
            // the number 12.5 through the suite.
            raw.exec("INSERT INTO ITEM VALUES ('A3', -3, '1900-03-01 00:00:00', NULL, '12,5')");
        }
        host = QSqlDatabase::addDatabase("QORVEX", "host");
        host.setDatabaseName(dir);
        QVERIFY(host.open());
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        // The TDatabase works through the driver of the open QORVEX connection.
        db->SetHandle(host.driver());
        Application()->OnException = [this](QObject *, const std::exception &e) { errors << e.what(); };
    }

    void init()
    {
        errors.clear();
        form = Application()->CreateForm<TF_Print_Form5>();
    }

    void cleanup() { form->Free(); }

    void cleanupTestCase()
    {
        db.reset();
        host.close();
    }

    // Cells typed by the field's data type: numbers, dates with the built-in
    // formats 14/20/22, texts from the display text, nulls as 0, the zero
    // date or nothing; the header from the display names.
    void directWorkbookCellTypes()
    {
        TQuery q;
        OpenItems(q, "CODIGO, PESO, PRODUZIDO, HORA, OBS");
        // Only CODIGO has a label, so the header reads "Código" in A1 and the field names in the
        // other columns.
        q.FieldByName("CODIGO").SetDisplayLabel("Código");
        ModalDriver dialogs;
        dialogs.Press("No");
        form->exportar_excel2(&q, File("tipos.xlsx"));
        // The view question is the only window shown; there is no separate success message.
        QCOMPARE(dialogs.Seen().size(), 1);
        QCOMPARE(dialogs.Seen().at(0).title, QString(".:: Processo Concluído ::."));
        QCOMPARE(dialogs.Seen().at(0).text, kViewQuestion);

        XlsxReader xlsx(File("tipos.xlsx"));
        QCOMPARE(xlsx.SheetNames(), QStringList({"Relatório", "Sheet2"}));
        const auto cells = xlsx.Cells();
        QCOMPARE(Row(cells, 1, "ABCDE"), QStringList({"s:Código", "s:PESO", "s:PRODUZIDO", "s:HORA", "s:OBS"}));
        QCOMPARE(Row(cells, 2, "ABCDE"), QStringList({"s:A1", "n:12.5:0", "n:45413:14", "n:0.25:20", "s:Alcatra; peça"}));
        QCOMPARE(Row(cells, 3, "ABCDE"), QStringList({"s:A2", "n:0:0", "n:0:14", "n:45414.4375:22", "-"}));
        // A number held as text stays text in the direct export.
        QCOMPARE(Row(cells, 4, "ABCDE"), QStringList({"s:A3", "n:-3:0", "n:61:14", "n:0:14", "s:12,5"}));
        // The header and one row for each of the three records.
        QCOMPARE(XlsxReader::RowsOf(cells), QStringList({"1", "2", "3", "4"}));
        // The direct export writes no column widths.
        QVERIFY(xlsx.ColumnWidths().isEmpty());
    }

    // Integers of 32 bits are numbers; a larger one goes as text, whole.
    void directWorkbookIntegers()
    {
        MemoryDatabase lite("Data_Lite");
        lite.Exec("create table T (ID integer, GRANDE integer)");
        // 3000000000 exceeds the 32-bit maximum of 2147483647, so it is written whole, as text.
        lite.Exec("insert into T values (7, 3000000000)");
        TQuery q;
        q.SetDatabaseName("Data_Lite");
        q.SQL().Add("select ID, GRANDE from T");
        q.Open();
        ModalDriver dialogs;
        dialogs.Press("No");
        form->exportar_excel2(&q, File("inteiros.xlsx"));
        QCOMPARE(Row(XlsxReader(File("inteiros.xlsx")).Cells(), 2, "AB"), QStringList({"n:7:0", "s:3000000000"}));
    }

    void directWorkbookEmptyQuery()
    {
        TQuery q;
        OpenItems(q, "CODIGO, PESO", "where 1 = 0");
        ModalDriver dialogs;
        dialogs.Press("No");
        form->exportar_excel2(&q, File("vazia.xlsx"));
        const auto cells = XlsxReader(File("vazia.xlsx")).Cells();
        // An empty query still produces the header row, built from the field names.
        QCOMPARE(XlsxReader::RowsOf(cells), QStringList({"1"}));
        QCOMPARE(Row(cells, 1, "AB"), QStringList({"s:CODIGO", "s:PESO"}));
    }

    void listedFields_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("firstRow");
        // Names sit between commas and are matched against display labels, so "Código" selects
        // CODIGO. The columns follow the query's order.
        QTest::newRow("two names") << ",Código,OBS," << QStringList{"s:Código", "s:OBS", "-"}
                                   << QStringList{"s:A1", "s:Alcatra; peça", "-"};
        QTest::newRow("query order, not list order") << ",OBS,PESO," << QStringList{"s:PESO", "s:OBS", "-"}
                                                     << QStringList{"n:12.5:0", "s:Alcatra; peça", "-"};
        // Without a comma on each side, neither name matches, and no cell is written at all.
        QTest::newRow("no outer commas") << "Código,OBS" << QStringList{"-", "-", "-"} << QStringList{"-", "-", "-"};
        QTest::newRow("case counts") << ",código,obs," << QStringList{"-", "-", "-"} << QStringList{"-", "-", "-"};
        // CODIGO's label is "Código", so its field name no longer matches. PESO has no label, so
        // its field name matches.
        QTest::newRow("field name hidden by its label") << ",CODIGO,PESO," << QStringList{"s:PESO", "-", "-"}
                                                        << QStringList{"n:12.5:0", "-", "-"};
    }
    void listedFields()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, header);
        QFETCH(QStringList, firstRow);
        TQuery q;
        OpenItems(q, "CODIGO, PESO, OBS");
        q.FieldByName("CODIGO").SetDisplayLabel("Código");
        ModalDriver dialogs;
        dialogs.Press("No");
        // The field list comes before the file here, the opposite order from the CSV export.
        form->exportar_excel_filtro_fields(&q, list, File("filtro.xlsx"));
        const auto cells = XlsxReader(File("filtro.xlsx")).Cells();
        QCOMPARE(Row(cells, 1, "ABC"), header);
        QCOMPARE(Row(cells, 2, "ABC"), firstRow);
    }

    // Every failure of the direct export ends in the one message, raises
    // nothing, and leaves an existing target as it was; when the file itself
    // cannot be written, the system's reason follows the message.
    void directWorkbookErrors_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("query"); // "open", "closed", "none"
        QTest::addColumn<QString>("reason");
        // Only a failure to write the file itself adds a reason. An unusable query shows the fixed
        // message alone.
        QTest::newRow("folder missing") << "nao-existe/planilha.xlsx" << "open" << "diretório não encontrado";
        QTest::newRow("closed query") << "existente.xlsx" << "closed" << "";
        QTest::newRow("no query") << "existente.xlsx" << "none" << "";
    }
    void directWorkbookErrors()
    {
        QFETCH(QString, target);
        QFETCH(QString, query);
        QFETCH(QString, reason);
        // Rewritten before each case, so the final check shows a failed export keeps it.
        WriteFile(File("existente.xlsx"), "anterior");
        TQuery q;
        OpenItems(q, "CODIGO");
        if (query == "closed")
            q.Close();
        ModalDriver dialogs;
        dialogs.Press("OK");
        form->exportar_excel2(query == "none" ? nullptr : &q, File(target));
        QCOMPARE(dialogs.Seen().size(), 1);
        // The system's reason is appended after a line feed, with the path and reason after a
        // colon.
        QCOMPARE(dialogs.Seen().at(0).text,
                 reason.isEmpty() ? kWorkbookFailed
                                  : kWorkbookFailed + "\n"
                                        + QString("Não foi possível gravar o arquivo %1: %2").arg(File(target), reason));
        QCOMPARE(dialogs.Seen().at(0).title, QString("Information"));
        QCOMPARE(Contents(File("existente.xlsx")), QByteArray("anterior"));
        // The failed export does not create the missing folder.
        QVERIFY(!QFile::exists(File("nao-existe")));
        // The failure is reported only in the message box. Nothing reaches the application's
        // exception handler.
        QVERIFY(errors.isEmpty());
    }

    // The files of the export dialog, the direct workbook and the PDF: on a
    // full disk the system's reason, the existing file kept and nothing left
    // beside it; to a symbolic link, the link replaced and its target
    // untouched.
    void dialogFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("workbook") << "relatorio.xlsx";
        QTest::newRow("PDF") << "relatorio.pdf";
    }
    void dialogFiles()
    {
        QFETCH(QString, name);
        TppReport report;
        auto *pipeline = new TppMemPipeline({"N"}, &report);
        pipeline->AddRow({1});
        report.SetDataPipeline(pipeline);
        auto *label = new TppLabel(report.DetailBand());
        label->SetCaption("Linha");
        label->SetBounds(0, 0, 40, 5);
        TQuery q;
        OpenItems(q, "CODIGO, PESO, OBS");
        ModalDriver dialogs;
        // A workbook name goes to the direct export and a PDF name to exportar_pdf, both writing
        // to the same path.
        const auto save = [&](const QString &path) {
            if (name.endsWith(".xlsx"))
                form->exportar_excel2(&q, path);
            else
                form->exportar_pdf(&report, path);
        };
        const QString reason = "sem espaço no dispositivo";
        {
            SmallDisk disk;
            SMALL_DISK_OR_SKIP(disk);
            const QString path = disk.FilePath(name);
            QVERIFY(disk.Put(name, "anterior"));
            QVERIFY(disk.Fill());
            const QString failed = QString("Não foi possível gravar o arquivo %1: %2").arg(path, reason);
            if (name.endsWith(".xlsx")) {
                // The workbook's failure is a message box, answered here, and the export returns
                // normally.
                dialogs.Press("OK");
                save(path);
                QCOMPARE(dialogs.Seen().constLast().text, kWorkbookFailed + "\n" + failed);
            } else {
                dialogs.Press("Yes");   // overwrite the existing file
                // The PDF's failure is thrown to the caller, without the workbook's fixed prefix.
                QCOMPARE(Message([&] { save(path); }), failed);
            }
            QCOMPARE(Contents(path), QByteArray("anterior"));
            // Only the original file remains on the disk, with nothing left beside it.
            QCOMPARE(disk.Files(), QStringList{name});
        }
        LinkedOutput link(name);
        QVERIFY(link.Ready());
        // The link's target exists: the PDF asks before overwriting; the
        // workbook asks whether to view it.
        if (name.endsWith(".xlsx"))
            dialogs.Press("No");
        else
            dialogs.Press("Yes").Press("OK");
        // The answers queued above cover the question the chosen export asks after writing through
        // the link.
        save(link.Path());
        QVERIFY2(link.Problem().isEmpty(), qPrintable(link.Problem()));
        QVERIFY(errors.isEmpty());
    }

    // "Yes" to the question: the desktop's application, else the office
    // suite, else the warning.
    void viewingTheWorkbook_data()
    {
        // "-" installs no desktop tools. An empty name installs them with no application for the
        // file type.
        QTest::addColumn<QString>("desktopApplication"); // "-": no desktop tools
        QTest::addColumn<bool>("suite");
        QTest::addColumn<QString>("opened");             // program that got the file, or "warning"
        QTest::newRow("nothing installed") << "-" << false << "warning";
        QTest::newRow("no application for the type") << "" << false << "warning";
        QTest::newRow("office suite") << "-" << true << "soffice";
        QTest::newRow("desktop has none, suite next") << "" << true << "soffice";
        QTest::newRow("desktop application") << "calc.desktop" << true << "xdg-open";
    }
    void viewingTheWorkbook()
    {
        QFETCH(QString, desktopApplication);
        QFETCH(bool, suite);
        QFETCH(QString, opened);
        FakeOffice office;
        if (desktopApplication != "-")
            office.InstallDesktop(desktopApplication);
        if (suite)
            office.InstallSuite();
        TQuery q;
        OpenItems(q, "CODIGO");
        const QString file = File("ver.xlsx");
        ModalDriver dialogs;
        // "Yes" asks to view the workbook. The warning case queues an "OK" for the warning box.
        dialogs.Press("Yes");
        if (opened == "warning")
            dialogs.Press("OK");
        form->exportar_excel2(&q, file);
        // Waits until every queued answer has been used.
        QVERIFY(dialogs.WaitAllDone());
        if (opened == "warning") {
            QCOMPARE(dialogs.Seen().at(1).title, QString(".:: Advertência ::."));
            QCOMPARE(dialogs.Seen().at(1).text, kViewFailed);
            QVERIFY(!office.Started("soffice"));
        } else {
            QCOMPARE(dialogs.Seen().size(), 1);
            // The suite receives a file URL as its second argument, while xdg-open receives the
            // plain path as its first.
            const QString expected = opened == "soffice" ? TOfficeBridge::FileUrl(file) : file;
            // Polled until the fake program has recorded the arguments it was started with.
            QTRY_COMPARE(office.Arguments(opened).value(opened == "soffice" ? 1 : 0), expected);
            if (opened == "xdg-open")
                QVERIFY(!office.Started("soffice"));
        }
        QVERIFY(errors.isEmpty());
    }

    // Through the office suite: cells typed by what their text reads as,
    // the header written with the first record, columns widened.
    void suiteWorkbook()
    {
        FakeOffice office;
        office.InstallSuite();
        TQuery q;
        OpenItems(q, "CODIGO, PESO, PRODUZIDO, OBS");
        ModalDriver dialogs;
        dialogs.Press("OK");
        form->exportar_excel(&q, File("suite.xlsx"), 0);
        QCOMPARE(dialogs.Seen().at(0).text, kExported);
        // Arguments 4 and 5 ask the suite to convert to the target's format. The ".ods" export
        // below passes "ods".
        QCOMPARE(office.Arguments("soffice").mid(4, 2), QStringList({"--convert-to", "xlsx"}));

        XlsxReader xlsx(File("suite.xlsx"));
        const auto cells = xlsx.Cells();
        QCOMPARE(Row(cells, 1, "ABCD"), QStringList({"s:CODIGO", "s:PESO", "s:PRODUZIDO", "s:OBS"}));
        QCOMPARE(Row(cells, 2, "ABCD"), QStringList({"s:A1", "n:12.5:0", "n:45413:14", "s:Alcatra; peça"}));
        // Record A2's empty values produce no cells through the suite.
        QCOMPARE(Row(cells, 3, "ABCD"), QStringList({"s:A2", "-", "-", "-"}));
        // Twelve and a half written with the local decimal separator becomes a number.
        QCOMPARE(Row(cells, 4, "ABCD"), QStringList({"s:A3", "n:-3:0", "n:61:14", "n:12.5:0"}));
        // PRODUZIDO: header of 9 > 8.43 gives 12; OBS: value of 13 gives 23.
        QCOMPARE(xlsx.ColumnWidths(), (QMap<int, double>{{3, 12.0}, {4, 23.0}}));
        QVERIFY(errors.isEmpty());
    }

    void suiteWorkbookColumnsAndEmptyQuery()
    {
        FakeOffice office;
        office.InstallSuite();
        ModalDriver dialogs;
        // One "OK" for each of the two successful exports. The third call throws before any window
        // appears.
        dialogs.Press("OK").Press("OK");
        {
            TQuery q;
            OpenItems(q, "CODIGO, PESO, OBS");
            // The column count 2 keeps only the first two fields: CODIGO and PESO.
            form->exportar_excel(&q, File("duas.ods"), 2);
            const auto cells = XlsxReader(File("duas.ods")).Cells();
            QCOMPARE(Row(cells, 1, "ABC"), QStringList({"s:CODIGO", "s:PESO", "-"}));
            QCOMPARE(office.Arguments("soffice").value(5), QString("ods"));
        }
        {
            TQuery q;
            OpenItems(q, "CODIGO", "where 1 = 0");
            form->exportar_excel(&q, File("vazia-suite.xlsx"), 0);
            // With no records, not even the header is written, since it goes out with the first
            // record.
            QVERIFY(XlsxReader(File("vazia-suite.xlsx")).Cells().isEmpty());
        }
        TQuery q;
        OpenItems(q, "CODIGO");
        // Asking for 3 columns from a query with 1 field is an error thrown to the caller.
        QCOMPARE(Message([&] { form->exportar_excel(&q, File("demais.xlsx"), 3); }),
                 QString("A consulta tem 1 campos; foram pedidas 3 colunas."));
    }

    // A query not read to its end is written from a forward-only copy of it:
    // the same cells as the query itself gives once read to its end, with
    // the parameter values it was opened with and its labels and formats;
    // the caller's query stays on its record and reads no further rows.
    void copyWritesWhatTheQueryShows_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("direct") << "excel2";
        QTest::newRow("direct, listed fields") << "filtro";
        QTest::newRow("office suite") << "suite";
    }
    void copyWritesWhatTheQueryShows()
    {
        QFETCH(QString, operation);
        FakeOffice office;
        office.InstallSuite();
        TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("select CODIGO, PESO, PRODUZIDO, OBS from ITEM where CODIGO >= :de order by CODIGO");
        // The query is opened with "A2", so it shows only A2 and A3.
        q.ParamByName("de").SetAsString("A2");
        q.Open();
        q.FieldByName("CODIGO").SetDisplayLabel("Código");
        // This display format and CODIGO's label must be carried over, for the copy to match the
        // in-place export.
        q.FieldByName("PESO").SetDisplayFormat("0.000");
        q.ParamByName("de").SetAsString("A1"); // set after the open: not what q shows
        auto exported = [&](const QString &file) {
            ModalDriver dialogs;
            // The suite ends with a success message and the direct exports with the view question,
            // each answered once.
            dialogs.Press(operation == "suite" ? "OK" : "No");
            if (operation == "excel2")
                form->exportar_excel2(&q, file);
            else if (operation == "filtro")
                form->exportar_excel_filtro_fields(&q, ",Código,PESO,OBS,", file);
            else
                form->exportar_excel(&q, file, 0);
            const auto cells = XlsxReader(file).Cells();
            QStringList rows;
            // Row 4 must be empty in both files, since the query shows only two records.
            for (int r = 1; r <= 4; ++r)
                rows << Row(cells, r, "ABCD").join(' ');
            return rows;
        };
        const QStringList fromCopy = exported(File(operation + "-copia.xlsx"));
        // The first export went through the copy. The query is still on record 1 and has fetched
        // only that record.
        QCOMPARE(q.RecNo(), 1);
        QCOMPARE(q.FetchedCount(), 1);
        q.FetchAll();
        const QStringList inPlace = exported(File(operation + "-propria.xlsx"));
        QVERIFY(q.Eof());
        // The copy and the walk in place give the same cells.
        QCOMPARE(fromCopy, inPlace);
        QVERIFY(fromCopy.at(0).startsWith("s:Código "));
        QVERIFY(fromCopy.at(1).startsWith("s:A2 "));
        QVERIFY(fromCopy.at(2).startsWith("s:A3 "));
        QCOMPARE(fromCopy.at(3), QString("- - - -"));
        QVERIFY(errors.isEmpty());
    }

    // An existing target: "No" ends silently; "Yes" replaces it. With no
    // office suite the error reaches the caller and nothing is written.
    void suiteWorkbookTargetAndErrors()
    {
        FakeOffice office;
        TQuery q;
        OpenItems(q, "CODIGO");
        const QString target = File("pergunta.xlsx");
        WriteFile(target, "anterior");

        ModalDriver dialogs;
        // Declines to overwrite the existing target. The export ends without writing or raising
        // anything.
        dialogs.Press("No");
        form->exportar_excel(&q, target, 0);
        QCOMPARE(dialogs.Seen().at(0).text, kOverwrite);
        QCOMPARE(dialogs.Seen().at(0).title, QString("Warning"));
        QCOMPARE(Contents(target), QByteArray("anterior"));

        dialogs.Press("Yes");
        // Overwriting is accepted, but with no suite installed the error reaches the caller, and
        // the file keeps its old contents.
        QCOMPARE(Message([&] { form->exportar_excel(&q, target, 0); }),
                 QString("Não foi possível iniciar o programa de planilhas: o LibreOffice (soffice) não está instalado."));
        QCOMPARE(Contents(target), QByteArray("anterior"));

        office.InstallSuite();
        // "Yes" to the overwrite question, then "OK" to the success message.
        dialogs.Press("Yes").Press("OK");
        form->exportar_excel(&q, target, 0);
        QVERIFY(XlsxReader(target).IsPackage());
        // Four windows in all: the first overwrite question, the second, the third, and the
        // success message.
        QCOMPARE(dialogs.Seen().size(), 4);
    }

    void pdf()
    {
        TppReport report;
        auto *pipeline = new TppMemPipeline({"N"}, &report);
        pipeline->AddRow({1});
        report.SetDataPipeline(pipeline);
        auto *label = new TppLabel(report.DetailBand());
        label->SetCaption("Linha do relatório");
        label->SetBounds(0, 0, 60, 5);
        report.DetailBand()->SetHeight(6);

        const QString file = File("relatorio.pdf");
        ModalDriver dialogs;
        dialogs.Press("OK");
        form->exportar_pdf(&report, file);
        QCOMPARE(dialogs.Seen().at(0).text, kExported);
        QVERIFY(Contents(file).startsWith("%PDF"));
        // The export leaves the report set to print to a PDF file, with no print dialog.
        QCOMPARE(report.DeviceType(), QString("PDFFile"));
        QVERIFY(!report.ShowPrintDialog());

        WriteFile(file, "anterior");
        dialogs.Press("No");
        form->exportar_pdf(&report, file);
        QCOMPARE(Contents(file), QByteArray("anterior"));
        // Only the overwrite question was added; declining it shows no success message.
        QCOMPARE(dialogs.Seen().size(), 2);

        dialogs.Press("Yes").Press("OK");
        form->exportar_pdf(&report, file);
        QVERIFY(Contents(file).startsWith("%PDF"));
        // The third overwrite question was index 2, so the success message is at index 3.
        QCOMPARE(dialogs.Seen().at(3).text, kExported);

        // Errors go to the caller, with no success message.
        QVERIFY(Message([&] { form->exportar_pdf(&report, File("nao-existe/r.pdf")); })
                    .startsWith("Não foi possível gravar o arquivo"));
        // The missing folder means there is no existing file, so there is no overwrite question,
        // and the count stays at 4.
        QCOMPARE(dialogs.Seen().size(), 4);
    }
};

QTEST_MAIN(tst_export_files)
#include "tst_export_files.moc"
