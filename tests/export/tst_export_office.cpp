// The xlsx writer and the office bridge on their own: files read back with
// unzip, the target left alone when a workbook fails, the format's limits,
// and the programs the bridge starts (stand-ins that record their arguments).
#include "FakeOffice.h"
#include "XlsxReader.h"
#include "platform/core/Exception.h"
#include "platform/office/TOfficeBridge.h"
#include "platform/office/TXlsxWorkbook.h"
#include "platform/office/TXlsxWriter.h"
#include "support/OutputFileChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString Message(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

QByteArray Contents(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

int OpenFiles()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
}

void WriteFile(const QString &file, const QByteArray &bytes)
{
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class tst_export_office : public QObject
{
    Q_OBJECT
    QTemporaryDir tmp;

private slots:
    void writerCellsAndSheets()
    {
        const QString file = tmp.filePath("celulas.xlsx");
        TXlsxWriter writer(file);
        const int data = writer.AddSheet("Relatório");
        writer.WriteString(data, 0, 0, "Descrição");
        writer.WriteNumber(data, 1, 0, 12.5);
        writer.WriteDateTime(data, 1, 1, 45413.5, TXlsxWriter::FormatDateTime);
        writer.SetColumnWidth(data, 1, 20);
        writer.AddSheet();
        writer.AddSheet();
        QVERIFY(!QFile::exists(file)); // nothing in place before Save
        writer.Save();

        XlsxReader xlsx(file);
        QCOMPARE(xlsx.SheetNames(), QStringList({"Relatório", "Sheet2", "Sheet3"}));
        const auto cells = xlsx.Cells();
        QCOMPARE(cells["A1"].type, QString("inlineStr"));
        QCOMPARE(cells["A1"].value, QString("Descrição"));
        QCOMPARE(cells["A2"].value.toDouble(), 12.5);
        QCOMPARE(cells["B2"].value.toDouble(), 45413.5);
        QCOMPARE(cells["B2"].numFmt, 22);
        QCOMPARE(xlsx.ColumnWidths().value(2), 20.0);
    }

    // A workbook that fails, or is dropped unsaved, leaves the target as it
    // was and nothing behind.
    void failedWorkbookLeavesTargetAlone()
    {
        const QString file = tmp.filePath("existente.xlsx");
        WriteFile(file, "conteúdo anterior");
        {
            TXlsxWriter writer(file);
            writer.WriteString(writer.AddSheet(), 0, 0, "nunca gravado");
        }
        QCOMPARE(Contents(file), QByteArray("conteúdo anterior"));

        const QString missing = tmp.filePath("nao-existe/planilha.xlsx");
        TXlsxWriter writer(missing);
        writer.AddSheet();
        QVERIFY(Message([&] { writer.Save(); }).startsWith("Não foi possível gravar o arquivo"));
        QVERIFY(!QFile::exists(missing));
    }

    // The workbook as libxlsxwriter writes it and as the suite converts it,
    // each to a full disk (the system's reason, the existing file kept,
    // nothing left) and to a symbolic link (replaced, its target untouched).
    void outputs_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("xlsx writer") << "planilha.xlsx";
        QTest::newRow("through the suite") << "planilha.ods";
    }
    void outputs()
    {
        QFETCH(QString, name);
        FakeOffice office;
        office.InstallSuite();
        const QString source = tmp.filePath("fonte-" + name);
        const auto save = [&](const QString &target) {
            if (target.endsWith(".xlsx")) {
                TXlsxWriter writer(target);
                const int sheet = writer.AddSheet();
                for (int row = 0; row < 2000; ++row)
                    writer.WriteString(sheet, row, 0, QString("linha %1 da planilha").arg(row));
                writer.Save();
            } else {
                WriteFile(source, QByteArray(64 * 1024, 'p'));
                OfficeBridge().SaveWorkbookAs(source, target);
            }
        };
        {
            SmallDisk disk;
            SMALL_DISK_OR_SKIP(disk);
            const QString target = disk.FilePath(name);
            QVERIFY(disk.Put(name, "conteúdo anterior"));
            QVERIFY(disk.Fill());
            QCOMPARE(Message([&] { save(target); }),
                     QString("Não foi possível gravar o arquivo %1: sem espaço no dispositivo").arg(target));
            QCOMPARE(Contents(target), QByteArray("conteúdo anterior"));
            QCOMPARE(disk.Files(), QStringList{name});
        }
        LinkedOutput link(name);
        QVERIFY(link.Ready());
        save(link.Path());
        QVERIFY2(link.Problem().isEmpty(), qPrintable(link.Problem()));
    }

    void formatLimits_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("message");
        QTest::newRow("last row") << 1048575 << 0 << QString();
        QTest::newRow("row past the format") << 1048576 << 0 << "A planilha comporta no máximo 1048576 linhas.";
        // 65,536 + 1 would wrap round to column B in the library's 16-bit type.
        QTest::newRow("column past the format") << 0 << 65537 << "A planilha comporta no máximo 16384 colunas.";
        QTest::newRow("negative row") << -1 << 0 << "A planilha comporta no máximo 1048576 linhas.";
    }
    void formatLimits()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, message);
        TXlsxWriter writer(tmp.filePath("limites.xlsx"));
        const int sheet = writer.AddSheet();
        const QString got = Message([&] { writer.WriteNumber(sheet, row, column, 1); });
        QCOMPARE(got, message.isEmpty() ? QString("<no exception>") : message);
    }

    // The form's workbook keeps the sheets appended by earlier saves.
    void workbookKeepsAppendedSheets()
    {
        TXlsxWorkbook xls;
        xls.SetFileName(tmp.filePath("mantida.xlsx"));
        for (int save = 1; save <= 2; ++save) {
            xls.AppendSheet();
            xls.SetSheetName(0, "Relatório");
            xls.Save([&](TXlsxWriter &w, int sheet) { w.WriteNumber(sheet, 0, 0, save); });
        }
        XlsxReader xlsx(xls.FileName());
        QCOMPARE(xlsx.SheetNames(), QStringList({"Relatório", "Sheet2", "Sheet3"}));
        QCOMPARE(xlsx.Cells(1)["A1"].value, QString("2"));
        QVERIFY(xlsx.Cells(2).isEmpty());
        QVERIFY(xlsx.Cells(3).isEmpty());
    }

    // Each sheet's rows go through a temporary file; neither the empty
    // sheets the exports append nor a workbook dropped unsaved may leave one
    // open (a form that exports many times would run out of files).
    void noFileLeftOpen()
    {
        const int before = OpenFiles();
        TXlsxWorkbook xls;
        xls.SetFileName(tmp.filePath("muitas.xlsx"));
        for (int save = 0; save < 20; ++save) {
            xls.AppendSheet();
            xls.Save([](TXlsxWriter &w, int sheet) { w.WriteNumber(sheet, 0, 0, 1); });
        }
        for (int dropped = 0; dropped < 20; ++dropped) {
            TXlsxWriter writer(tmp.filePath("descartada.xlsx"));
            writer.WriteNumber(writer.AddSheet(), 0, 0, 1);
            writer.AddSheet();
        }
        QCOMPARE(OpenFiles(), before);
        QCOMPARE(XlsxReader(xls.FileName()).SheetNames().size(), 21);
    }

    void formatOfTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("format");
        QTest::newRow("xlsx") << "/d/rel.xlsx" << "xlsx";
        QTest::newRow("upper case") << "/d/rel.ODS" << "ods";
        QTest::newRow("no extension") << "/d/relatorio" << "xlsx";
        // A suffix that would pass a filter name or options to the suite.
        QTest::newRow("filter in suffix") << "/d/rel.xlsx:calc8" << "xlsx";
        QTest::newRow("spaces") << "/d/rel.x ls" << "xlsx";
    }
    void formatOfTarget()
    {
        QFETCH(QString, target);
        QFETCH(QString, format);
        QCOMPARE(TOfficeBridge::FormatOf(target), format);
    }

    // The suite gets the arguments as a list: a target whose name a shell
    // would expand reaches the file system unchanged, and nothing runs.
    void saveThroughSuite()
    {
        FakeOffice office;
        office.InstallSuite();
        const QString source = tmp.filePath("fonte.xlsx");
        WriteFile(source, "planilha de origem");
        const QString target = tmp.filePath("saída $(touch invadido) 'x'.ods");
        OfficeBridge().SaveWorkbookAs(source, target);

        QCOMPARE(Contents(target), QByteArray("planilha de origem"));
        QVERIFY(!QFile::exists(QDir::current().filePath("invadido")));
        QVERIFY(!QFile::exists(tmp.filePath("invadido")));
        const QStringList args = office.Arguments("soffice");
        QVERIFY2(args.value(0).startsWith("-env:UserInstallation=file:///"), qPrintable(args.join(' ')));
        QCOMPARE(args.mid(1, 5), QStringList({"--headless", "--nologo", "--norestore", "--convert-to", "ods"}));
        QCOMPARE(args.constLast(), source);
    }

    void suiteFailures_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("message");
        QTest::newRow("not installed") << false << ""
                                       << "Não foi possível iniciar o programa de planilhas: o LibreOffice (soffice) não está instalado.";
        QTest::newRow("fails") << true << "fail"
                               << "O programa de planilhas falhou ao gravar a planilha: Error: source file could not be loaded";
        QTest::newRow("writes nothing") << true << "nothing"
                                        << "O programa de planilhas não gravou a planilha no formato \"xlsx\". ";
    }
    void suiteFailures()
    {
        QFETCH(bool, installed);
        QFETCH(QString, mode);
        QFETCH(QString, message);
        FakeOffice office;
        if (installed)
            office.InstallSuite(mode);
        const QString source = tmp.filePath("fonte2.xlsx");
        WriteFile(source, "x");
        const QString target = tmp.filePath("anterior.xlsx");
        WriteFile(target, "anterior");
        QCOMPARE(Message([&] { OfficeBridge().SaveWorkbookAs(source, target); }), message);
        QCOMPARE(Contents(target), QByteArray("anterior"));
    }

    void viewing()
    {
        const QString file = tmp.filePath("ver planilha#1.xlsx");
        WriteFile(file, "x");
        {
            FakeOffice none;
            QCOMPARE(OfficeBridge().OpenWithDesktop(file), QString());
            QCOMPARE(OfficeBridge().OpenWithOfficeSuite(file), qint64(0));
        }
        {
            // Desktop tools present but no application for the type.
            FakeOffice office;
            office.InstallDesktop("");
            QCOMPARE(OfficeBridge().OpenWithDesktop(file), QString());
            QVERIFY(!office.Started("xdg-open"));
        }
        {
            FakeOffice office;
            office.InstallDesktop("libreoffice-calc.desktop");
            office.InstallSuite();
            QCOMPARE(OfficeBridge().OpenWithDesktop(file), QString("libreoffice-calc.desktop"));
            QTRY_COMPARE(office.Arguments("xdg-open"), QStringList({file}));
            QVERIFY(OfficeBridge().OpenWithOfficeSuite(file) > 0);
            // The document goes as a file URL, so no name is read as an option.
            QTRY_COMPARE(office.Arguments("soffice"),
                         QStringList({"--nologo", "file://" + tmp.path() + "/ver%20planilha%231.xlsx"}));
        }
    }
};

QTEST_GUILESS_MAIN(tst_export_office)
#include "tst_export_office.moc"
