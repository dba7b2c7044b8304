/*
 * Checks the report's output devices against the display list that TppReport::Generate builds for
 * the same layout. BuildReport supplies one three-page A4 layout, and each test prints it through
 * one device. PDF output is read back with the poppler tools through Run, which returns a null
 * string when a tool fails, so PdfPages gives -1 and any page-count comparison fails. Page text is
 * compared as sorted word lists, positions through pdftotext's word boxes and bookmarks through
 * the raw file. The printer device is driven by the PrintDialog callback and writes to
 * PrintToFileName, and JSON output is compared byte for byte with TppJsonDevice::ToJson of the
 * whole document.
 */
#include "ReportFixture.h"

#include "platform/core/Exception.h"
#include "platform/core/Formats.h"
#include "platform/report/TppDBMemo.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppFooterBand.h"
#include "platform/report/TppGroup.h"
#include "platform/report/TppGroupHeaderBand.h"
#include "platform/report/TppPdfDevice.h"
#include "platform/report/TppJsonDevice.h"
#include "platform/report/TppMemPipeline.h"
#include "platform/report/TppHeaderBand.h"
#include "platform/report/TppSystemVariable.h"
#include "platform/report/TppUnits.h"
#include "support/OutputFileChecks.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>
#include <csignal>
#include <sys/resource.h>

// The output devices: PDF file, printer (with its dialog and page range) and
// JSON, checked against the display list they were given.
class TstReportDevices : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Three A4 pages: a header with accented captions, left- and right-aligned
    // numbers, a memo, and the page number in the footer.
    static void BuildReport(TppReport &report, int rowCount = 120)
    {
        // Row i gets a name with an accented word and a weight of i * 1234.5, so row 1 prints
        // "1.234,50", the word the bounding-box check looks for. Every tenth row gets a memo with
        // an empty line, and GRUPO is "nº (i / 50 + 1)": with 120 rows, rows 1-49, 50-99 and
        // 100-120 form three groups.
        QList<QVector<QVariant>> rows;
        for (int i = 1; i <= rowCount; ++i)
            rows << QVector<QVariant>{QString("Produto %1 Situação").arg(i), i * 1234.5,
                                      i % 10 == 0 ? QVariant("linha um\n\nlinha três do endereço") : QVariant(),
                                      QString("nº %1").arg(i / 50 + 1)};
        // The column order here must match the positions inside each row vector built above.
        report.SetDataPipeline(MakePipeline(&report, {"NOME", "PESO", "OBS", "GRUPO"}, rows));
        report.HeaderBand()->SetHeight(12);
        // Right-aligned in a box from 90 to 197 mm, so the last word ends at 197 mm plus the left
        // margin, the edge pdfTextMatchesTheDisplayList measures.
        auto *title = AddLabel(report.HeaderBand(), "Rastreabilidade por Produção", 90, 2, 107, 7);
        title->SetFont(TppFont("Arial", 14, true));
        title->SetAlignment(TppAlignment::Right);
        report.DetailBand()->SetHeight(5);
        // Dynamic height lets the detail band grow with the stretching memo, so a multi-line memo
        // pushes the next row down instead of running into it.
        report.DetailBand()->SetPrintHeight(TppPrintHeight::Dynamic);
        AddDBText(report.DetailBand(), "NOME", 2, 0, 80, 4);
        auto *weight = AddDBText(report.DetailBand(), "PESO", 150, 0, 40, 4, "#,0.00;-#,0.00");
        weight->SetAlignment(TppAlignment::Right);
        TppGroup *group = report.AddGroup("GRUPO");
        // Reads the pipeline when the outline node is made, so the label follows the row the group
        // starts on: row 50 gives "Grupo nº 2", which pdfInfoAndBookmarks expects among the
        // bookmarks. Because it calls report.DataPipeline(), it also follows a pipeline set later
        // with SetDataPipeline.
        group->OutlineText = [&report]() -> QString {
            return "Grupo " + report.DataPipeline()->FieldText("GRUPO", "");
        };
        // The memo occupies 85 to 145 mm, clear of the name column (2 to 82) and the weight column
        // (150 to 190).
        auto *memo = new TppDBMemo(report.DetailBand());
        memo->SetDataField("OBS");
        memo->SetBounds(85, 0, 60, 4);
        memo->SetStretch(true);
        report.FooterBand()->SetHeight(6);
        AddLabel(report.FooterBand(), "Página:", 150, 1, 20, 4);
        // With no type set, the system variable prints the page number, right-aligned so it ends
        // at 197 mm like the title.
        auto *page = new TppSystemVariable(report.FooterBand());
        page->SetBounds(170, 1, 27, 4);
        page->SetAlignment(TppAlignment::Right);
    }

    // Waits up to 60 s. A tool that cannot start, times out or exits non-zero yields a null
    // QString, which callers tell apart from real output with isNull or by a failed match.
    static QString Run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.start(program, args);
        if (!p.waitForFinished(60000) || p.exitCode() != 0)
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // Reads the "Pages:" line of pdfinfo. The -1 returned on any failure never equals a real page
    // count, so a comparison against it fails.
    static int PdfPages(const QString &file)
    {
        const QString info = Run("pdfinfo", {file});
        const QRegularExpressionMatch m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // Joins all texts, splits on any whitespace and sorts, so the comparison ignores reading order
    // and line breaks, which differ between pdftotext and the display list. For example {"b a",
    // "c"} becomes ["a", "b", "c"], and a repeated word is kept once per occurrence.
    static QStringList SortedWords(const QStringList &texts)
    {
        QStringList words = texts.join(' ').split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
        words.sort();
        return words;
    }

    // Extracts a single page (-f and -l equal) as UTF-8 to standard output ("-"), so accented
    // words compare equal to the display list's.
    static QStringList PdfWords(const QString &file, int page)
    {
        return SortedWords({Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page), "-enc",
                                              "UTF-8", file, "-"})});
    }

private slots:
    void initTestCase()
    {
        // Resets number and date formatting to the defaults, on which every expected string such
        // as "1.234,50" depends.
        DefaultFormatSettings() = FormatSettings();
        QVERIFY(dir.isValid());
        // Passes if either probe succeeds. QProcess::execute returns the exit code, or a negative
        // value when the program cannot be started.
        QVERIFY2(!Run("pdftotext", {"-v"}).isNull() || QProcess::execute("pdftotext", {"-v"}) == 0,
                 "poppler-utils (pdftotext) is needed");
    }

    // The PDF holds exactly the display list's text, page by page, and puts
    // every text run where the display list says (aligned by the engine's
    // own measurement, not the PDF's).
    void pdfTextMatchesTheDisplayList()
    {
        TppReport report;
        BuildReport(report);
        // Generated apart from Print, which lays the report out again; the checks below rely on
        // both runs giving the same pages.
        const std::unique_ptr<TppDocument> document = report.Generate();
        QVERIFY(document->PageCount() >= 3);
        const QString file = dir.filePath("report.pdf");
        report.SetDeviceType("PDFFile");
        report.SetTextFileName(file);
        QVERIFY(report.Print());
        QCOMPARE(PdfPages(file), document->PageCount());
        // PDF pages are 1-based and PageTexts is 0-based, hence p - 1.
        for (int p = 1; p <= document->PageCount(); ++p)
            QCOMPARE(PdfWords(file, p), SortedWords(document->PageTexts(p - 1)));

        // Word boxes of page 1: the title ends at its right edge, a weight ends
        // at the right edge of its column, a name starts at its left edge.
        QProcess::execute("pdftotext", {"-f", "1", "-l", "1", "-bbox", file, dir.filePath("bbox.html")});
        // pdftotext -bbox writes XHTML with one word element per word, carrying xMin, yMin, xMax
        // and yMax in points. The exit code of the call above is not checked, but a missing output
        // file fails this open.
        QFile html(dir.filePath("bbox.html"));
        QVERIFY(html.open(QIODevice::ReadOnly));
        QHash<QString, QRectF> boxes;
        QXmlStreamReader xml(&html);
        while (!xml.atEnd()) {
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("word")) {
                const auto a = xml.attributes();
                const QRectF box(QPointF(a.value("xMin").toDouble(), a.value("yMin").toDouble()),
                                 QPointF(a.value("xMax").toDouble(), a.value("yMax").toDouble()));
                // Keyed by text, so a later occurrence replaces an earlier one. This is harmless
                // here: every "Produto" starts at the same x, and the title word and row 1's
                // weight occur once on the page.
                boxes.insert(xml.readElementText(), box);
            }
        }
        // Converts millimetres to PDF points through the engine's unit constants, so expected
        // edges use the same conversion as the device.
        auto pt = [](double mm) { return mm * PointsPerInch / MillimetresPerInch; };
        QVERIFY(boxes.contains("Produção"));
        // The title's last word must end within 1 pt of margin 6.35 + left 90 + width 107 = 203.35
        // mm, which holds only if right alignment used the engine's own text width.
        QVERIFY(qAbs(boxes["Produção"].right() - pt(6.35 + 90 + 107)) < 1.0);
        QVERIFY(boxes.contains("1.234,50"));
        // Row 1's weight ends at the right edge of its column: 6.35 + 150 + 40 mm.
        QVERIFY(qAbs(boxes["1.234,50"].right() - pt(6.35 + 150 + 40)) < 1.0);
        QVERIFY(boxes.contains("Produto"));
        // Left-aligned names start at the margin plus 2 mm.
        QVERIFY(qAbs(boxes["Produto"].left() - pt(6.35 + 2)) < 1.0);
    }

    // The PDF knows what it is: its title, the suite as author and creator,
    // and the outline as bookmarks with the outline's labels.
    void pdfInfoAndBookmarks()
    {
        TppReport report;
        BuildReport(report);
        // DocumentName becomes the PDF's Title entry, which is checked against pdfinfo's output
        // below.
        report.PrinterSetup().DocumentName = "Rastreabilidade por Produção";
        const std::unique_ptr<TppDocument> document = report.Generate();
        const QString file = dir.filePath("bookmarks.pdf");
        report.SetDeviceType("PDFFile");
        report.SetTextFileName(file);
        QVERIFY(report.Print());

        QProcess info;
        info.start("pdfinfo", {"-enc", "UTF-8", file});
        QVERIFY(info.waitForFinished());
        QCOMPARE(info.exitCode(), 0);
        // Empty standard error means pdfinfo met no syntax error while reading the file.
        QCOMPARE(info.readAllStandardError(), QByteArray());   // no syntax error in the update
        const QString text = QString::fromUtf8(info.readAllStandardOutput());
        QVERIFY2(text.contains(QRegularExpression("Title:\\s+Rastreabilidade por Produção\n")), qPrintable(text));
        QVERIFY(text.contains(QRegularExpression("Author:\\s+" + QRegularExpression::escape(TppPdfDevice::Author()) + "\n")));
        QVERIFY(text.contains(QRegularExpression("Creator:\\s+" + QRegularExpression::escape(TppPdfDevice::Creator()))));
        QCOMPARE(PdfPages(file), document->PageCount());

        // The bookmarks' titles, in the file's order, are the outline's.
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        // Latin-1 maps each byte to one character, so the regular expression can scan the raw,
        // partly binary file.
        const QString raw = QString::fromLatin1(pdf.readAll());
        QStringList titles;
        // Bookmark titles are written as hex strings of UTF-16 big-endian text after the feff
        // byte-order mark; the capture is the hex after that mark.
        auto it = QRegularExpression("/Title <feff([0-9a-f]*)>").globalMatch(raw);
        while (it.hasNext()) {
            const QByteArray utf16 = QByteArray::fromHex(it.next().captured(1).toLatin1());
            QString title;
            // Each pair of bytes forms one UTF-16 code unit, high byte first, and a trailing odd
            // byte is dropped. Surrogate pairs arrive as two units and join into one character
            // inside the QString.
            for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
                title += QChar(char16_t((uchar(utf16[i]) << 8) | uchar(utf16[i + 1])));
            titles << title;
        }
        QStringList expected;
        // The outline as the document holds it, page nodes and group nodes alike, in order. The
        // file must list the same titles in the same order.
        for (const TppOutlineNode &node : document->Outline)
            expected << node.text;
        QCOMPARE(titles, expected);
        QVERIFY(expected.contains("Grupo nº 2"));
        // Makes viewers open the file with the bookmarks panel shown.
        QVERIFY(raw.contains("/PageMode /UseOutlines"));
    }

    // A device whose writes fail (a full disk, or a file-size limit) leaves no
    // file, not even a partial one, keeps an existing file as it was, and
    // says why in one line.
    void failedWritesLeaveNoFile_data()
    {
        // Each device is tried under both failures: a file-size limit set with setrlimit, and a
        // nearly full disk from SmallDisk.
        QTest::addColumn<QString>("device");
        QTest::addColumn<bool>("tmpfs");
        QTest::newRow("PDF, file-size limit") << "PDFFile" << false;
        QTest::newRow("JSON, file-size limit") << "JSONFile" << false;
        QTest::newRow("PDF, full disk") << "PDFFile" << true;
        QTest::newRow("JSON, full disk") << "JSONFile" << true;
    }
    void failedWritesLeaveNoFile()
    {
        QFETCH(QString, device);
        QFETCH(bool, tmpfs);
        // A fresh directory, so the check for leftover files at the end sees only what this run
        // wrote.
        QTemporaryDir target;
        SmallDisk disk;
        QString file = target.filePath("relatorio.out");
        QString reason = "arquivo grande demais";
        // The full-disk rows move the file onto the small disk and expect the other reason;
        // SMALL_DISK_OR_SKIP handles a disk that cannot be set up.
        if (tmpfs) {
            SMALL_DISK_OR_SKIP(disk);
            file = disk.FilePath("relatorio.out");
            reason = "sem espaço no dispositivo";
        }
        {
            // An existing file with known contents. The enclosing block closes it before the
            // report runs, and the end of the test checks that the failed write left it byte for
            // byte as it was.
            QFile old(file);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old contents");
        }
        // Filled only after the old file is written, so that file still fits and it is the
        // report's write that runs out of space.
        if (tmpfs)
            QVERIFY(disk.Fill());
        TppReport report;
        BuildReport(report);
        report.SetDeviceType(device);
        report.SetTextFileName(file);

        QString message;
        {
            // Writes past 4 KiB fail with EFBIG (the signal is ignored).
            rlimit saved;
            // SIGXFSZ would end the process by default. Only the soft limit is lowered, so the
            // saved limits can be set again afterwards, and both the limit and the handler are
            // restored after Print whether it returns or throws Exception.
            getrlimit(RLIMIT_FSIZE, &saved);
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            if (!tmpfs) {
                rlimit limit = saved;
                limit.rlim_cur = 4096;
                setrlimit(RLIMIT_FSIZE, &limit);
            }
            try {
                report.Print();
            } catch (const Exception &e) {
                message = e.Message();
            }
            setrlimit(RLIMIT_FSIZE, &saved);
            std::signal(SIGXFSZ, previous);
        }
        // The whole message is fixed: the file's path and this row's reason, in a single line.
        QCOMPARE(message, QString("Não foi possível gravar o arquivo %1: %2").arg(file, reason));
        QVERIFY(!message.contains('\n'));
        QFile old(file);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old contents"));
        // Hidden files count too, so a temporary file left by a partial write would show up next
        // to relatorio.out.
        const QStringList left = tmpfs ? disk.Files() : QDir(target.path()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left, QStringList{"relatorio.out"});
    }

    // An output path that is a symbolic link: the link is replaced by a new
    // file with the umask's mode, its target stays as it was.
    void linkIsReplacedNotWrittenThrough_data()
    {
        QTest::addColumn<QString>("device");
        QTest::newRow("PDF") << "PDFFile";
        QTest::newRow("JSON") << "JSONFile";
    }
    void linkIsReplacedNotWrittenThrough()
    {
        QFETCH(QString, device);
        // LinkedOutput prepares the link at the output path; an empty Problem() after printing is
        // the pass condition.
        LinkedOutput out("relatorio.out");
        QVERIFY(out.Ready());
        TppReport report;
        BuildReport(report);
        report.SetDeviceType(device);
        report.SetTextFileName(out.Path());
        QVERIFY(report.Print());
        QVERIFY2(out.Problem().isEmpty(), qPrintable(out.Problem()));
    }

    // The printer device: the print dialog chooses a page range or cancels.
    void printerPrintsTheChosenPages_data()
    {
        QTest::addColumn<bool>("dialog");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("pages");
        // from 0 leaves the printer's range untouched. pages is how many pages the PDF must have,
        // three being the whole report.
        QTest::newRow("no dialog: all pages") << false << 0 << 0 << false << 3;
        QTest::newRow("pages 2 to 3") << true << 2 << 3 << false << 2;
        QTest::newRow("page 3 only") << true << 3 << 3 << false << 1;
        QTest::newRow("cancelled") << true << 0 << 0 << true << 0;
    }
    void printerPrintsTheChosenPages()
    {
        QFETCH(bool, dialog);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(bool, cancel);
        QFETCH(int, pages);
        TppReport report;
        BuildReport(report);
        // One file per data row, named from the tag with spaces turned into underscores, e.g.
        // "printer-pages_2_to_3.pdf".
        const QString file = dir.filePath(QString("printer-%1.pdf").arg(QTest::currentDataTag()).replace(' ', '_'));
        // The printer device writes to this PDF file, so the page checks below can read it with
        // poppler.
        report.PrinterSetup().PrintToFileName = file;
        report.SetDeviceType("printer");
        report.SetShowPrintDialog(dialog);
        // -1 marks that the dialog never ran; generated counts runs through report.BeforePrint.
        int dialogs = 0, generated = 0, generatedBeforeDialog = -1;
        report.BeforePrint = [&] { ++generated; };
        // Returning false cancels the print; the range set on the QPrinter here is what the
        // printer device must honour.
        report.PrintDialog = [&](QPrinter &printer, int) {
            ++dialogs;
            generatedBeforeDialog = generated;
            if (from > 0) {
                printer.setPrintRange(QPrinter::PageRange);
                printer.setFromTo(from, to);
            }
            return !cancel;
        };
        QCOMPARE(report.Print(), !cancel);
        QCOMPARE(dialogs, dialog ? 1 : 0);
        // A value of 0 shows no run had started when the dialog opened.
        QCOMPARE(generatedBeforeDialog, dialog ? 0 : -1);   // the dialog comes before the run
        if (cancel) {
            QCOMPARE(generated, 0);
            QVERIFY(!QFile::exists(file));
            return;
        }
        QCOMPARE(PdfPages(file), pages);
        // PDF page p + 1 holds document page first + p. PageTexts is 0-based, so for "pages 2 to
        // 3" PDF page 1 is compared with PageTexts(1).
        const std::unique_ptr<TppDocument> document = report.Generate();
        const int first = from > 0 ? from : 1;
        for (int p = 0; p < pages; ++p)
            QCOMPARE(PdfWords(file, p + 1), SortedWords(document->PageTexts(first + p - 1)));
    }

    // The JSON file is written page by page, yet holds the very bytes the
    // whole document's JSON has: the outline first, the pages in order.
    void jsonFileHasTheWholeDocumentsBytes_data()
    {
        // With BuildReport's page, more than 60 rows give at least three pages and fewer give one,
        // as the PageCount check below asserts; zero rows still produce a document.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("keepTogether");
        QTest::newRow("three pages, memo, outline") << 120 << false;
        QTest::newRow("one page") << 3 << false;
        QTest::newRow("no rows") << 0 << false;
        QTest::newRow("groups kept together") << 120 << true;
    }
    void jsonFileHasTheWholeDocumentsBytes()
    {
        QFETCH(int, rows);
        QFETCH(bool, keepTogether);
        TppReport report;
        BuildReport(report, rows);
        // front() is the GRUPO group, the only group BuildReport adds.
        report.Groups().front()->SetKeepTogether(keepTogether);
        const std::unique_ptr<TppDocument> document = report.Generate();
        // The reference bytes: the whole in-memory document serialised indented, which the
        // streamed file must reproduce exactly.
        const QByteArray whole = TppJsonDevice::ToJson(*document).toJson(QJsonDocument::Indented);
        const QString file = dir.filePath("streamed.json");
        // PrintToFile returns the number of pages it wrote, which must match the separately
        // generated document.
        QCOMPARE(report.PrintToFile(TppReport::FileFormat::Json, file), document->PageCount());
        QCOMPARE(document->PageCount() >= 3, rows > 60);
        QFile json(file);
        QVERIFY(json.open(QIODevice::ReadOnly));
        QCOMPARE(json.readAll(), whole);
    }

    // A file device receives every page once it is final, while the report
    // is still being laid out: the document never holds more than the page
    // being filled and the one before it (a group kept together holds its
    // pages until it is placed).
    void pagesLeaveTheDocumentAsTheyAreDone_data()
    {
        QTest::addColumn<bool>("keepTogether");
        QTest::addColumn<int>("mostOpen");
        QTest::newRow("plain groups") << false << 2;
        QTest::newRow("groups kept together") << true << 3;
    }
    void pagesLeaveTheDocumentAsTheyAreDone()
    {
        QFETCH(bool, keepTogether);
        QFETCH(int, mostOpen);
        TppReport report;
        BuildReport(report);
        // A larger pipeline replaces BuildReport's: 2000 rows grouped by i / 30 (29 rows in g0, 30
        // in most groups, 21 in g66) with no memo text, giving more than 30 pages. The outline
        // lambda reads report.DataPipeline(), so it follows the new pipeline.
        QList<QVector<QVariant>> rows;
        for (int i = 1; i <= 2000; ++i)
            rows << QVector<QVariant>{QString("Produto %1").arg(i), i * 1.5, QVariant(), QString("g%1").arg(i / 30)};
        report.SetDataPipeline(MakePipeline(&report, {"NOME", "PESO", "OBS", "GRUPO"}, rows));
        report.Groups().front()->SetKeepTogether(keepTogether);
        // A caller-owned document with a page sink, so pages leave it as they are finished rather
        // than at the end of the run.
        TppDocument document;
        QList<int> numbers;
        int open = 0;
        // The sink takes each page as an rvalue. open records the peak of pages not yet sealed,
        // counting the one being handed over, and must stay within mostOpen.
        document.SetPageSink([&](TppPage &&page) {
            numbers << page.number;
            open = std::max(open, document.PageCount() - document.SealedPages() + 1);
        });
        report.Generate(document);
        QVERIFY(document.PageCount() > 30);
        // Every page reaches the sink exactly once, in number order from 1.
        QCOMPARE(numbers.size(), document.PageCount());
        for (int i = 0; i < numbers.size(); ++i)
            QCOMPARE(numbers[i], i + 1);
        QVERIFY2(open <= mostOpen, qPrintable(QString::number(open)));
    }

    void jsonFileAndDeviceErrors()
    {
        TppReport report;
        BuildReport(report);
        const QString file = dir.filePath("report.json");
        report.SetDeviceType("JSONFile");
        report.SetTextFileName(file);
        QVERIFY(report.Print());
        QFile json(file);
        QVERIFY(json.open(QIODevice::ReadOnly));
        const QJsonDocument doc = QJsonDocument::fromJson(json.readAll());
        // BuildReport's layout makes three pages, and the last one carries number 3.
        QCOMPARE(doc["pages"].toArray().size(), 3);
        QCOMPARE(doc["pages"][2]["number"].toInt(), 3);

        // Each of these must throw: an unknown device name, a PDF device with no file name, a path
        // in a folder that does not exist, and the screen device with no viewer.
        report.SetDeviceType("Plotter");
        QVERIFY_THROWS_EXCEPTION(Exception, report.Print());
        report.SetDeviceType("PDFFile");
        report.SetTextFileName(QString());
        QVERIFY_THROWS_EXCEPTION(Exception, report.Print());
        report.SetTextFileName(dir.filePath("no/such/folder/x.pdf"));
        QVERIFY_THROWS_EXCEPTION(Exception, report.Print());
        report.SetDeviceType("Screen");   // no viewer shows this report
        QVERIFY_THROWS_EXCEPTION(Exception, report.Print());
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    TstReportDevices test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_devices.moc"
