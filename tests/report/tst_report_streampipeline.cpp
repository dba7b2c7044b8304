#include "ReportFixture.h"

#include "platform/core/Formats.h"
#include "platform/report/TppStreamPipeline.h"

#include <QGuiApplication>
#include <QJsonDocument>
#include <QTest>

// A report over rows streamed from a source prints exactly what the same
// rows held in memory print, however little of them the pipeline keeps:
// the look at the next row stays in the window, and a kept-together group
// laid out again starts the source over.
class TstReportStreamPipeline : public QObject
{
    Q_OBJECT

    // Groups of 1, 3 and 9 rows of 10 mm on a 100 mm page: the last one
    // is laid out again when kept together.
    static QList<QVector<QVariant>> Data()
    {
        QList<QVector<QVariant>> rows;
        const QList<QPair<QString, int>> groups = {{"A", 1}, {"B", 3}, {"C", 9}};
        for (const auto &[g, n] : groups)
            for (int i = 1; i <= n; ++i)
                rows << QVector<QVariant>{g, i};
        return rows;
    }

    static QByteArray Generate(TppDataPipeline *pipeline, TppReport &report, bool keepTogether)
    {
        SmallPage(report);
        report.SetDataPipeline(pipeline);
        GroupsWithSums(report, keepTogether);
        const QJsonObject json = TppJsonDevice::ToJson(*report.Generate()).object();
        return QJsonDocument(json).toJson();
    }

private slots:
    void initTestCase() { DefaultFormatSettings() = FormatSettings(); }

    void printsWhatTheRowsInMemoryPrint_data()
    {
        QTest::addColumn<bool>("keepTogether");
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("startsOver");
        QTest::newRow("groups, one row kept") << false << 1 << false;
        QTest::newRow("kept together, window wider than a group") << true << 64 << false;
        QTest::newRow("kept together, one row kept") << true << 1 << true;
    }

    void printsWhatTheRowsInMemoryPrint()
    {
        QFETCH(bool, keepTogether);
        QFETCH(int, window);
        QFETCH(bool, startsOver);
        const QList<QVector<QVariant>> rows = Data();

        TppReport inMemory;
        const QByteArray expected = Generate(MakePipeline(&inMemory, {"G", "V"}, rows), inMemory, keepTogether);

        TppReport streamed;
        auto *pipeline = new TppStreamPipeline({"G", "V"}, &streamed);
        pipeline->SetWindow(window);
        qsizetype next = 0;
        int reads = 0;
        pipeline->SetSource([&] { next = 0; },
                            [&](QVector<QVariant> &row) {
                                if (next == rows.size())
                                    return false;
                                ++reads;
                                row = rows[next++];
                                return true;
                            });
        QCOMPARE(Generate(pipeline, streamed, keepTogether), expected);
        QCOMPARE(pipeline->Rewinds() > 1, startsOver);
        if (!startsOver)
            QCOMPARE(reads, rows.size());
    }

    void withoutSourceReadsAsEmpty()
    {
        TppStreamPipeline pipeline({"G"});
        QVERIFY(pipeline.IsEmpty());
        QVERIFY(pipeline.Eof());
        pipeline.SetSource([] {}, [](QVector<QVariant> &) { return false; });
        QVERIFY(pipeline.IsEmpty());
        QCOMPARE(pipeline.RecNo(), 0);
        QVERIFY(pipeline.FieldValue("G").isNull());
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstReportStreamPipeline test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_report_streampipeline.moc"
