#include "export/XlsxReader.h"
#include "framework/TNumEdit.h"
#include "platform/core/Formats.h"
#include "platform/office/TXlsxWriter.h"

#include <QTemporaryDir>
#include <QTest>

#include <clocale>

// The C library's numeric locale is what the application takes from the
// environment (a ',' decimal point under pt_BR). Every test here runs once
// under C, pt_BR and en_US; numbers the module reads, shows and writes into
// files must come out the same under all three.
class tst_numeric_locale : public QObject
{
    Q_OBJECT

    QByteArray m_saved;

    static FormatSettings Settings(const QString &name)
    {
        FormatSettings fs;
        if (name == QLatin1String("en")) {
            fs.DecimalSeparator = QLatin1Char('.');
            fs.ThousandSeparator = QLatin1Char(',');
        }
        return fs;
    }

private slots:
    void initTestCase() { m_saved = std::setlocale(LC_NUMERIC, nullptr); }

    void initTestCase_data()
    {
        QTest::addColumn<QByteArray>("locale");
        QTest::newRow("C") << QByteArray("C");
        QTest::newRow("pt_BR") << QByteArray("pt_BR.UTF-8");
        QTest::newRow("en_US") << QByteArray("en_US.UTF-8");
    }

    void init()
    {
        QFETCH_GLOBAL(QByteArray, locale);
        if (!std::setlocale(LC_NUMERIC, locale.constData()))
            QSKIP(qPrintable(QStringLiteral("locale %1 not installed (scripts/deps.sh generates it)")
                                 .arg(QString::fromLatin1(locale))));
    }

    void cleanup() { std::setlocale(LC_NUMERIC, m_saved.constData()); }

    // The text an edit holds reads as its number, and the number written back
    // with the edit's decimals gives the same text: focusing an edit never
    // changes what it holds.
    void numEditReadsAndWritesBack_data()
    {
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("pt thousands") << "pt" << "1.234,56" << 2 << 1234.56 << "1234,56" << "1.234,56";
        QTest::newRow("pt fixed") << "pt" << "1234,56" << 2 << 1234.56 << "1234,56" << "1.234,56";
        QTest::newRow("pt negative fraction") << "pt" << "-0,5" << 1 << -0.5 << "-0,5" << "-0,5";
        QTest::newRow("pt whole") << "pt" << "987654" << 0 << 987654.0 << "987654" << "987.654";
        QTest::newRow("en thousands") << "en" << "1,234.56" << 2 << 1234.56 << "1234.56" << "1,234.56";
        QTest::newRow("en negative") << "en" << "-12.75" << 2 << -12.75 << "-12.75" << "-12.75";
    }
    void numEditReadsAndWritesBack()
    {
        QFETCH(QString, settings);
        QFETCH(QString, text);
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(QString, fixed);
        QFETCH(QString, grouped);
        const FormatSettings fs = Settings(settings);
        const double read = TNumEdit::TextToValue(text, fs);
        QCOMPARE(read, value);
        QCOMPARE(TNumEdit::FormatDisplay(read, decimals, false, fs), fixed);
        QCOMPARE(TNumEdit::FormatDisplay(read, decimals, true, fs), grouped);
    }

    // Numbers, date-times and column widths are written in the file format's
    // own notation, and the process's numeric locale is the same afterwards.
    void workbookHoldsNumbersInFileNotation()
    {
        const QByteArray before = std::setlocale(LC_NUMERIC, nullptr);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("numeros.xlsx"));
        {
            TXlsxWriter writer(file);
            const int sheet = writer.AddSheet(QStringLiteral("Dados"));
            writer.WriteString(sheet, 0, 0, QStringLiteral("Peso líquido"));
            writer.WriteNumber(sheet, 1, 0, 12.5);
            writer.WriteDateTime(sheet, 1, 1, 45414.4375, TXlsxWriter::FormatDateTime);
            writer.WriteNumber(sheet, 2, 0, -1234.0625);
            writer.SetColumnWidth(sheet, 0, 12.43);
            writer.Save();
        }
        QCOMPARE(QByteArray(std::setlocale(LC_NUMERIC, nullptr)), before);

        const XlsxReader xlsx(file);
        const auto cells = xlsx.Cells();
        QCOMPARE(cells.value(QStringLiteral("A1")).value, QStringLiteral("Peso líquido"));
        QCOMPARE(cells.value(QStringLiteral("A2")).value, QStringLiteral("12.5"));
        QCOMPARE(cells.value(QStringLiteral("A3")).value, QStringLiteral("-1234.0625"));
        QCOMPARE(cells.value(QStringLiteral("B2")).value, QStringLiteral("45414.4375"));
        QCOMPARE(cells.value(QStringLiteral("B2")).numFmt, int(TXlsxWriter::FormatDateTime));
        QCOMPARE(xlsx.ColumnWidths().value(1), 12.43);
    }
};

QTEST_GUILESS_MAIN(tst_numeric_locale)
#include "tst_numeric_locale.moc"
