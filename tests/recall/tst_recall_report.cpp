// orvex-report's recall modes: the command line, and the program run on a
// small demo plant (report, list, warning, company check).
#include "host/HostError.h"
#include "host/ReportOptions.h"
#include "server/demo/DemoShowcase.h"
#include "server/demo/SuiteDatabase.h"
#include "support/OutputFileChecks.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

// Registering the two option enums lets them be QTest data columns and QFETCH targets.
Q_DECLARE_METATYPE(ReportOptions::ForwardStart)
Q_DECLARE_METATYPE(ReportOptions::Format)

class TstRecallReport : public QObject
{
    Q_OBJECT

    QTemporaryDir dbHolder;
    // Shared output folder; each test writes files under its own names and reads them back in the
    // same test.
    QTemporaryDir out;
    // Set once in initTestCase and passed as --db on every run.
    QString dbDir;
    // The same password creates the demo database and reaches the child as ORVEX_ROLE_PASSWORD, so
    // the two must match.
    static QString Password() { return QStringLiteral("Papel-Do-Recolhimento-5"); }

    // Status stays -1 when the program timed out or did not exit normally; errors holds its
    // standard error.
    struct Result
    {
        int status = -1;
        QString errors;
    };

    // Runs the built orvex-report from ORVEX_BUILD_DIR/bin with --db first, after removing
    // QT_QPA_PLATFORM and DISPLAY so it renders with no display set. It waits up to 120 s; a
    // timeout returns the default Result and a crash gives status -1.
    Result Run(const QStringList &arguments)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ORVEX_ROLE_PASSWORD", Password());
        env.remove("QT_QPA_PLATFORM");
        env.remove("DISPLAY");
        p.setProcessEnvironment(env);
        p.start(qEnvironmentVariable("ORVEX_BUILD_DIR") + "/bin/orvex-report", QStringList{"--db", dbDir} + arguments);
        if (!p.waitForFinished(120000))
            return {};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardError())};
    }

    // A missing or unreadable file reads as empty, so a later startsWith or JSON check fails
    // instead of the test stopping.
    QByteArray Read(const QString &name)
    {
        QFile f(out.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        dbDir = dbHolder.path() + "/db";
        orvex::demo::DemoOptions options;
        // One demo plant of 3000 boxes is built before any test and shared by all; lot 1302 and
        // order 1001 used below must exist in it.
        options.boxes = 3000;
        orvex::demo::SuiteDatabase::createDemo(dbDir, Password(), options);
    }

    void parses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<ReportOptions::ForwardStart>("start");
        QTest::addColumn<ReportOptions::Format>("format");
        using S = ReportOptions::ForwardStart;
        using F = ReportOptions::Format;
        const QStringList c{"--company", "1"};
        QTest::newRow("lot") << c + QStringList{"--forward-lot", "1302", "--out", "a.pdf"} << S::Lot << F::Pdf;
        // The guide's surrounding spaces and the uppercase .XLSX still parse, so the format is
        // taken from the extension in any case.
        QTest::newRow("guide") << c + QStringList{"--forward-gta", " MS-1 ", "--out", "a.XLSX"} << S::Gta << F::Xlsx;
        QTest::newRow("receipt") << c + QStringList{"--forward-receipt", "3", "--out", "a.csv"} << S::Receipt << F::Csv;
        QTest::newRow("order") << c + QStringList{"--forward-order", "1001", "--out", "a.json"} << S::Order << F::Json;
        QTest::newRow("label") << c + QStringList{"--forward-label", "100000000005", "--out", "a.png"} << S::Label
                               << F::Png;
        QTest::newRow("supplier and invoice")
            << c + QStringList{"--forward-supplier", "12", "--invoice", "8001", "--series", "1", "--out", "a.csv"}
            << S::SupplierInvoice << F::Csv;
    }

    void parses()
    {
        QFETCH(QStringList, arguments);
        QFETCH(ReportOptions::ForwardStart, start);
        QFETCH(ReportOptions::Format, format);
        const ReportOptions o = ReportOptions::Parse(arguments);
        QCOMPARE(int(o.mode), int(ReportOptions::Mode::Forward));
        QCOMPARE(int(o.forwardStart), int(start));
        QCOMPARE(int(o.format), int(format));
        // A start is either a positive number or text kept trimmed; for the guide row the spaces
        // around MS-1 must be gone.
        QVERIFY(o.forwardNumber > 0 || o.forwardText == o.forwardText.trimmed());
    }

    void refuses_data()
    {
        QTest::addColumn<QStringList>("arguments");
        const QStringList c{"--company", "1"};
        // Each row must make Parse throw HostError: two starts, a start with --label, a lot like
        // 13,5, a guide of only spaces, a list option of the other report, an extension with no
        // format, a supplier or invoice without its pair, a series alone, and --dossier or
        // --diagram where they do not apply.
        QTest::newRow("two starts") << c + QStringList{"--forward-lot", "1", "--forward-order", "2", "--out", "a.pdf"};
        QTest::newRow("with a label") << c + QStringList{"--forward-lot", "1", "--label", "x", "--out", "a.pdf"};
        QTest::newRow("lot not a number") << c + QStringList{"--forward-lot", "13,5", "--out", "a.pdf"};
        QTest::newRow("empty guide") << c + QStringList{"--forward-gta", " ", "--out", "a.pdf"};
        QTest::newRow("a list from the other report") << c + QStringList{"--order", "1001", "--out", "a.xlsx"};
        QTest::newRow("unknown format") << c + QStringList{"--forward-lot", "1302", "--out", "a.txt"};
        QTest::newRow("supplier without invoice") << c + QStringList{"--forward-supplier", "12", "--out", "a.pdf"};
        QTest::newRow("invoice without supplier")
            << c + QStringList{"--forward-lot", "1302", "--invoice", "8001", "--out", "a.pdf"};
        QTest::newRow("series alone") << c + QStringList{"--all", "--series", "1", "--out", "a.pdf"};
        QTest::newRow("dossier to a list") << c + QStringList{"--forward-lot", "1302", "--dossier", "--out", "a.xlsx"};
        QTest::newRow("dossier of the other report") << c + QStringList{"--order", "1001", "--dossier", "--out", "a.pdf"};
        QTest::newRow("diagram without a recall") << c + QStringList{"--order", "1001", "--diagram", "--out", "a.pdf"};
        QTest::newRow("diagram of origins") << c + QStringList{"--origins-order", "1001", "--diagram", "--out", "a.pdf"};
        QTest::newRow("diagram as a list") << c + QStringList{"--forward-lot", "1302", "--diagram", "--out", "a.xlsx"};
    }

    void refuses()
    {
        QFETCH(QStringList, arguments);
        QVERIFY_THROWS_EXCEPTION(HostError, ReportOptions::Parse(arguments));
    }

    // The report and the list of the README's lot.
    void writes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("starts");
        // Each format is recognised by its first bytes: the PDF header, a JSON object, the PNG
        // signature, the zip header of an xlsx, and for CSV the UTF-8 byte order mark followed by
        // the first titles.
        QTest::newRow("pdf") << "r.pdf" << QByteArray("%PDF");
        QTest::newRow("json") << "r.json" << QByteArray("{");
        QTest::newRow("png") << "r.png" << QByteArray("\x89PNG");
        QTest::newRow("xlsx") << "r.xlsx" << QByteArray("PK");
        QTest::newRow("csv") << "r.csv" << QByteArray("\xEF\xBB\xBFStatus;Cliente;Etiqueta;");
    }

    void writes()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, starts);
        const Result r = Run({"--company", "1", "--forward-lot", "1302", "--out", out.filePath(file)});
        QVERIFY2(r.status == 0, qPrintable(r.errors));
        QVERIFY(Read(file).startsWith(starts));
    }

    // The JSON pages carry the header, the totals and the boxes; the CSV one
    // line per box, as many as the report counts.
    void contents()
    {
        QVERIFY(Run({"--company", "1", "--forward-lot", "1302", "--out", out.filePath("c.json")}).status == 0);
        const QString json = QString::fromUtf8(Read("c.json"));
        for (const char *text : {"Início: Lote 1302", "Caixas por status", "Expedidas por cliente",
                                 "Balanço de massa", "Consumida Produção", "Lote 1302 → OP 1001 → OP 1005"})
            QVERIFY2(json.contains(QString::fromUtf8(text)), text);
        // In the other languages the start is named in them too.
        QVERIFY(Run({"--company", "1", "--forward-lot", "1302", "--language", "3", "--out", out.filePath("e.json")})
                    .status == 0);
        const QString english = QString::fromUtf8(Read("e.json"));
        QVERIFY2(english.contains("Start: Lot 1302 — company 1"), qPrintable(english.left(2000)));
        // The start's own name must be translated too, not only the label before it.
        QVERIFY(!english.contains("Start: Lote"));
        QVERIFY(Run({"--company", "1", "--forward-lot", "1302", "--out", out.filePath("c.csv")}).status == 0);
        // Rows end in CR LF; empty pieces, such as the one after the last line end, are dropped.
        const QStringList lines = QString::fromUtf8(Read("c.csv")).split("\r\n", Qt::SkipEmptyParts);
        // The count after "Caixas encontradas: " runs to the next space and its dots are removed
        // before comparing; e.g. 1.234 becomes 1234, which must equal the CSV lines minus the
        // header.
        QString found = json.section(QStringLiteral("Caixas encontradas: "), 1).section(' ', 0, 0);
        QCOMPARE(QString::number(lines.size() - 1), found.remove('.'));
    }

    // The workbook read back by an independent reader (openpyxl): the four
    // sheets, each with a bold frozen header and an auto-filter over all its
    // rows, widths fitted; labels text, weights numbers with three decimals,
    // dates as dates without a time when they have none.
    void workbookReadsBack()
    {
        const QString xlsx = out.filePath("w.xlsx");
        const Result r = Run({"--company", "1", "--forward-lot", "1302", "--out", xlsx});
        QVERIFY2(r.status == 0, qPrintable(r.errors));
        QProcess py;
        // Debian's python3, where python3-openpyxl is installed (scripts/deps.sh).
        py.start(QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3", {QFINDTESTDATA("ler_planilha.py"), xlsx});
        QVERIFY(py.waitForFinished(60000));
        QVERIFY2(py.exitCode() == 0, py.readAllStandardError().constData());
        const QJsonObject livro = QJsonDocument::fromJson(py.readAllStandardOutput()).object();
        QCOMPARE(livro["abas"].toVariant().toStringList(),
                 (QStringList{"Resumo", "Balanço de Massa", "Em Estoque", "Caixas"}));
        const QJsonObject planilhas = livro["planilhas"].toObject();
        for (const QString &aba : planilhas.keys()) {
            const QJsonObject p = planilhas[aba].toObject();
            const int colunas = int(p["cabecalho"].toArray().size());
            // Every sheet needs at least five header columns, all bold, and a freeze at A2 so row
            // 1 stays in view.
            QVERIFY2(colunas >= 5, qPrintable(aba));
            for (const QJsonValue &b : p["negrito"].toArray())
                QVERIFY2(b.toBool(), qPrintable(aba));
            QCOMPARE(p["congelado"].toString(), QStringLiteral("A2"));
            // Data rows run from 2 to total + 1 under the header, so the filter range must end on
            // that row; e.g. a sheet of 150 rows has a filter ending in 151.
            QVERIFY2(p["filtro"].toString().endsWith(QString::number(p["total"].toInt() + 1)),
                     qPrintable(aba + ": " + p["filtro"].toString()));
            for (const QJsonValue &w : p["larguras"].toArray())
                QVERIFY2(w.toDouble() >= 6, qPrintable(aba));
        }

        const QJsonObject caixas = planilhas["Caixas"].toObject();
        const QStringList titulos = caixas["cabecalho"].toVariant().toStringList();
        const int etiqueta = int(titulos.indexOf("Etiqueta"));
        const int peso = int(titulos.indexOf("Peso Líquido"));
        const int producao = int(titulos.indexOf("Data Produção"));
        QVERIFY(etiqueta >= 0 && peso >= 0 && producao >= 0);
        // The label column must be at least 12 wide and the sheet must hold more than 100 boxes.
        QVERIFY(caixas["larguras"].toArray()[etiqueta].toDouble() >= 12);
        QVERIFY(caixas["total"].toInt() > 100);
        for (const QJsonValue &v : caixas["linhas"].toArray()) {
            const QJsonArray linha = v.toArray();
            // Every Caixas row: label stored as a string with text format @, weight as a float
            // with three decimals, production date as a datetime whose format has no hour code.
            QCOMPARE(linha[etiqueta]["tipo"].toString(), QStringLiteral("str"));
            QCOMPARE(linha[etiqueta]["formato"].toString(), QStringLiteral("@"));
            QCOMPARE(linha[peso]["tipo"].toString(), QStringLiteral("float"));
            QCOMPARE(linha[peso]["formato"].toString(), QStringLiteral("#,##0.000"));
            QCOMPARE(linha[producao]["tipo"].toString(), QStringLiteral("datetime"));
            QVERIFY2(!linha[producao]["formato"].toString().contains('h'), qPrintable(linha[producao]["formato"].toString()));
        }
        // The showcase's yields of 27,99 % and 499,67 % are to check.
        const QJsonObject balanco = planilhas[QStringLiteral("Balanço de Massa")].toObject();
        const int conferir = int(balanco["cabecalho"].toVariant().toStringList().indexOf("Conferir"));
        int verificar = 0;
        for (const QJsonValue &v : balanco["linhas"].toArray())
            verificar += v.toArray().at(conferir).toObject()["valor"].toString() == QLatin1String("verificar");
        QVERIFY(verificar >= 2);
    }

    // The CSV in its Brazilian form: a byte order mark, ";" and decimal
    // commas; labels as text for a spreadsheet; no line ends with an empty
    // value; a date without a time of day has none.
    void csvForm()
    {
        QVERIFY(Run({"--company", "1", "--forward-lot", "1302", "--out", out.filePath("f.csv")}).status == 0);
        const QByteArray bytes = Read("f.csv");
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // The three byte order mark bytes are cut off first so the first title compares without
        // them.
        const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
        const QStringList titulos = lines.front().split(';');
        const int etiqueta = int(titulos.indexOf("Etiqueta"));
        const int peso = int(titulos.indexOf("Peso Líquido"));
        const int producao = int(titulos.indexOf("Data Produção"));
        const QRegularExpression rotulo(R"(^="\d+"$)"), kg(R"(^\d+,\d{3}$)"), dia(R"(^\d\d/\d\d/\d{4}$)");
        for (const QString &line : lines) {
            // The header is checked too: no line may end with ';', which an empty last value would
            // leave.
            QVERIFY2(!line.endsWith(';'), qPrintable(line));
            // Skips the header by address, since the loop's reference is the very element
            // lines.front() returns.
            if (&line == &lines.front())
                continue;
            const QStringList v = line.split(';');
            // The same count as the header means no value holds an extra ';'.
            QCOMPARE(v.size(), titulos.size());
            // Labels as ="digits", weights as digits, a comma and exactly three decimals with no
            // thousands separator, and dates as dd/mm/yyyy with no time.
            QVERIFY2(rotulo.match(v[etiqueta]).hasMatch(), qPrintable(v[etiqueta]));
            QVERIFY2(kg.match(v[peso]).hasMatch(), qPrintable(v[peso]));
            QVERIFY2(dia.match(v[producao]).hasMatch(), qPrintable(v[producao]));
        }
    }

    // The dossier: one PDF with a bookmark per section, and on every page
    // when it was made, by whom and how long the trace took.
    void dossier()
    {
        const QString pdf = out.filePath("d.pdf");
        const Result r = Run({"--company", "1", "--forward-lot", "1302", "--dossier", "--out", pdf});
        QVERIFY2(r.status == 0, qPrintable(r.errors));
        const QByteArray bytes = Read("d.pdf");
        QStringList marcadores;
        // Bookmark titles are hex strings starting with the FEFF mark, that is UTF-16 big-endian;
        // the capture holds the hex after it.
        static const QRegularExpression titulo(R"(/Title\s*<feff([0-9a-fA-F]*)>)");
        for (auto it = titulo.globalMatch(QString::fromLatin1(bytes)); it.hasNext();) {
            const QByteArray utf16 = QByteArray::fromHex(it.next().captured(1).toLatin1());
            QString t;
            // Each byte pair is one UTF-16 unit, high byte first; the i + 1 < size bound drops a
            // trailing odd byte.
            for (qsizetype i = 0; i + 1 < utf16.size(); i += 2)
                t += QChar(char16_t((uchar(utf16[i]) << 8) | uchar(utf16[i + 1])));
            marcadores << t;
        }
        for (const char *secao : {"Identificação do início", "Caixas por status", "Expedidas por cliente (quem avisar)",
                                  "Balanço de massa das ordens de produção no caminho (peso líquido)",
                                  "Clientes a avisar (o que o cadastro tem para contatá-los)",
                                  "Em estoque: caixas a bloquear por câmara, endereço e pallet",
                                  "Caixas encontradas, por status e cliente"})
            QVERIFY2(marcadores.contains(QString::fromUtf8(secao)), secao);
        // No bookmark may name a page, so the outline holds the sections only.
        QVERIFY2(!marcadores.join(' ').contains("Página"), qPrintable(marcadores.join('|')));

        QProcess text;
        text.start("pdftotext", {"-layout", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        // pdftotext writes a form feed between pages, so splitting on it gives one string per
        // page.
        const QStringList paginas = QString::fromUtf8(text.readAllStandardOutput()).split('\f', Qt::SkipEmptyParts);
        QVERIFY(paginas.size() >= 2);
        // Footer: issue date and time, the user, and the trace time with a decimal comma and two
        // decimals, e.g. Rastreio em 1,25 s.
        static const QRegularExpression rodape(R"(Emissão:\s+\d\d/\d\d/\d{4} \d\d:\d\d:\d\d\s+Usuário:\s+\S+\s+Rastreio em \d+,\d\d s)");
        for (const QString &pagina : paginas)
            QVERIFY2(rodape.match(pagina).hasMatch(), qPrintable(pagina.right(300)));
        QVERIFY(paginas.front().contains("Dossiê de Recolhimento"));
    }

    // Origins to .json are the tree itself, not the pages; .pdf the report.
    void originsAsATree()
    {
        const Result r = Run({"--company", "1", "--origins-order", "1001", "--out", out.filePath("o.json")});
        QVERIFY2(r.status == 0, qPrintable(r.errors));
        const QJsonObject json = QJsonDocument::fromJson(Read("o.json")).object();
        // The origins JSON is the tree itself: root order 1001 with at least one origin, and no
        // pages array as the forward report's JSON has.
        QCOMPARE(json["inicio"].toString(), QStringLiteral("OP 1001"));
        const QJsonObject raiz = json["arvore"].toObject();
        QCOMPARE(raiz["tipo"].toString(), QStringLiteral("ordem"));
        QCOMPARE(raiz["chave"].toInteger(), 1001);
        QVERIFY(!raiz["origens"].toArray().isEmpty());
        QVERIFY(!json.contains("pages"));
        QVERIFY(Run({"--company", "1", "--origins-order", "1001", "--out", out.filePath("o.pdf")}).status == 0);
        QVERIFY(Read("o.pdf").startsWith("%PDF"));
    }

    // The list and the origins tree on a full disk: status 1, one line with
    // the system's reason, no file left and the existing one kept; to a
    // symbolic link: the link replaced by a new file, its target untouched.
    void outputs_data()
    {
        QTest::addColumn<QStringList>("start");
        QTest::addColumn<QString>("name");
        const QStringList lot{"--forward-lot", "1302"};
        QTest::newRow("list as CSV") << lot << "lista.csv";
        QTest::newRow("list as xlsx") << lot << "lista.xlsx";
        QTest::newRow("origins as JSON") << QStringList{"--origins-order", "1001"} << "origens.json";
    }
    void outputs()
    {
        QFETCH(QStringList, start);
        QFETCH(QString, name);
        {
            // The small disk lives only in this block and is gone before the symbolic link part
            // below.
            SmallDisk disk;
            SMALL_DISK_OR_SKIP(disk);
            const QString path = disk.FilePath(name);
            // A file with known contents is put there first, then the disk is filled so the
            // report's write fails.
            QVERIFY(disk.Put(name, "old contents"));
            QVERIFY(disk.Fill());
            const Result r = Run(QStringList{"--company", "1"} + start + QStringList{"--out", path});
            // Status 1 with the system's no-space reason, the old file still whole and no other
            // file left beside it.
            QCOMPARE(r.status, 1);
            QVERIFY2(r.errors.contains(QString("Não foi possível gravar o arquivo %1: sem espaço no dispositivo\n").arg(path)),
                     qPrintable(r.errors));
            QFile old(path);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("old contents"));
            QCOMPARE(disk.Files(), QStringList{name});
        }
        // Output through a symbolic link; Problem is empty when the link became a new file and its
        // target kept its contents.
        LinkedOutput link(name);
        QVERIFY(link.Ready());
        const Result r = Run(QStringList{"--company", "1"} + start + QStringList{"--out", link.Path()});
        QVERIFY2(r.status == 0, qPrintable(r.errors));
        QVERIFY2(link.Problem().isEmpty(), qPrintable(link.Problem()));
    }

    // --diagram writes the flow diagram alone: its JSON lists the nodes and
    // links, whose box kg add up to the recall's total, beside the page's
    // items; the PDF and PNG are that page.
    void diagramAlone()
    {
        const Result r = Run({"--company", "1", "--forward-lot", "1302", "--diagram", "--out", out.filePath("d.json")});
        QVERIFY2(r.status == 0, qPrintable(r.errors));
        const QJsonObject json = QJsonDocument::fromJson(Read("d.json")).object();
        QCOMPARE(json["inicio"].toString(), QStringLiteral("Lote 1302"));
        const QJsonArray nos = json["nos"].toArray();
        // The first node is the start itself.
        QCOMPARE(nos.at(0).toObject()["tipo"].toString(), QStringLiteral("inicio"));
        QStringList tipos;
        for (const QJsonValue &n : nos)
            tipos << n.toObject()["tipo"].toString();
        QVERIFY(tipos.contains(QStringLiteral("ordem")));
        QVERIFY(tipos.contains(QStringLiteral("cliente")));
        double kg = 0;
        int caixas = 0;
        // Only links carrying boxes count; their boxes and kg are summed.
        for (const QJsonValue &l : json["ligacoes"].toArray())
            if (l.toObject()["caixas"].toInt() > 0) {
                kg += l.toObject()["kg"].toDouble();
                caixas += l.toObject()["caixas"].toInt();
            }
        // Every box of the lot's list is on one link: one row a box, under a header.
        QVERIFY(Run({"--company", "1", "--forward-lot", "1302", "--out", out.filePath("r.csv")}).status == 0);
        // trimmed drops the final CR LF, so the newline count is the number of rows below the
        // header; e.g. a header and three rows leave three newlines.
        QCOMPARE(caixas, int(Read("r.csv").trimmed().count('\n')));
        QVERIFY(kg > 0);
        const QJsonArray paginas = json["desenho"].toObject()["pages"].toArray();
        QCOMPARE(paginas.size(), 1);
        // The single page draws more items than there are nodes.
        QVERIFY(paginas.at(0).toObject()["items"].toArray().size() > nos.size());

        // The same diagram as PDF and PNG is checked only by its first bytes.
        QVERIFY(Run({"--company", "1", "--forward-lot", "1302", "--diagram", "--out", out.filePath("d.pdf")}).status == 0);
        QVERIFY(Read("d.pdf").startsWith("%PDF"));
        QVERIFY(Run({"--company", "1", "--forward-lot", "1302", "--diagram", "--out", out.filePath("d.png")}).status == 0);
        QVERIFY(Read("d.png").startsWith("\x89PNG"));
    }

    void warnsAndRefuses()
    {
        // Lot 999999 finds no boxes: status 3, the warning on standard error and no file written.
        const Result none = Run({"--company", "1", "--forward-lot", "999999", "--out", out.filePath("n.pdf")});
        QCOMPARE(none.status, 3);
        QVERIFY2(none.errors.contains(QStringLiteral("Atenção! Nenhuma caixa encontrada a partir de Lote 999999")),
                 qPrintable(none.errors));
        QVERIFY(!QFile::exists(out.filePath("n.pdf")));
        // Company 9 fails the company check with status 2.
        const Result company = Run({"--company", "9", "--forward-lot", "1302", "--out", out.filePath("x.pdf")});
        QCOMPARE(company.status, 2);
    }
};

// Gives a QCoreApplication without a GUI; the report itself runs as a child process.
QTEST_GUILESS_MAIN(TstRecallReport)
#include "tst_recall_report.moc"
