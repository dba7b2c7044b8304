#include "ReportFixture.h"

#include "platform/core/Formats.h"
#include "platform/db/TDatabase.h"
#include "platform/db/TQuery.h"
#include "platform/report/TppChildReport.h"
#include "platform/report/TppDBCalc.h"
#include "platform/report/TppDBPipeline.h"
#include "platform/report/TppDetailBand.h"
#include "platform/report/TppGroup.h"
#include "platform/report/TppGroupFooterBand.h"
#include "platform/report/TppGroupHeaderBand.h"
#include "platform/report/TppRegion.h"
#include "platform/report/TppSubReport.h"
#include "platform/report/TppTitleBand.h"
#include "platform/db/TField.h"
#include "platform/core/Exception.h"

#include <QGuiApplication>
#include <QSqlQuery>
#include <QTest>

// The report over TQuery data sets, the way the traceability report runs:
// each process footer closes, binds and opens the summary query of the
// process it ends, while the main query stays on that group's last row.
class TstReportDbPipeline : public QObject
{
    Q_OBJECT

    QSqlDatabase host;
    std::unique_ptr<TDatabase> db;

private slots:
    void initTestCase()
    {
        DefaultFormatSettings() = FormatSettings();
        host = QSqlDatabase::addDatabase("QSQLITE", "host");
        host.setDatabaseName(":memory:");
        QVERIFY(host.open());
        QSqlQuery q(host);
        QVERIFY(q.exec("create table producao (op integer, processo integer, produto text, peso real)"));
        QVERIFY(q.exec("insert into producao values (7, 1, 'Alcatra', 10.5), (7, 1, 'Picanha', 2.25),"
                       " (7, 2, 'Costela', 4), (8, 3, 'Cupim', 1)"));
        QVERIFY(q.exec("create table origem (op integer, processo integer, lote text)"));
        QVERIFY(q.exec("insert into origem values (7, 1, 'L-11'), (7, 1, 'L-12'), (7, 2, 'L-21')"));
        db = std::make_unique<TDatabase>();
        db->SetDatabaseName("Data_Base");
        db->SetHandle(host.driver());
    }

    void cleanupTestCase() { db.reset(); }

    void footersReopenTheirSubReportQueries()
    {
        TQuery main;
        main.SetDatabaseName("Data_Base");
        main.SQL().SetText("select op, processo, produto, peso from producao order by op, processo, produto");
        TQuery origin;
        origin.SetDatabaseName("Data_Base");
        origin.SQL().SetText("select lote from origem where op = :ID_TABELA_PCP and processo = :ID_PROCESSO");

        TppReport report;
        auto *mainPipeline = new TppDBPipeline(&main, &report);
        report.SetDataPipeline(mainPipeline);
        report.DetailBand()->SetHeight(5);
        AddDBText(report.DetailBand(), "PRODUTO", 0, 0);
        AddDBText(report.DetailBand(), "PESO", 50, 0, 30, 4, "#,0.00;-#,0.00");
        TppGroup *order = report.AddGroup("OP");
        order->HeaderBand()->SetHeight(5);
        AddDBText(order->HeaderBand(), "OP", 0, 0, 30, 4, "'OP '0");
        TppGroup *process = report.AddGroup("PROCESSO");
        TppBand *footer = process->FooterBand();
        footer->SetPrintHeight(TppPrintHeight::Dynamic);
        footer->SetHeight(10);
        auto *total = new TppDBCalc(footer);
        total->setObjectName("ppDBCalc2");
        total->SetDataField("PESO");
        total->SetResetGroup(process);
        total->SetDisplayFormat("#,0.00;-#,0.00");
        total->SetBounds(50, 0, 30, 4);
        auto *region = new TppRegion(footer);
        region->SetBounds(0, 5, 100, 5);
        region->SetStretch(true);
        auto *sub = new TppSubReport(region);
        sub->SetBounds(0, 0, 100, 5);
        sub->Report()->SetDataPipeline(new TppDBPipeline(&origin, sub->Report()));
        sub->Report()->TitleBand()->SetHeight(5);
        AddLabel(sub->Report()->TitleBand(), "Origem", 0, 0);
        sub->Report()->DetailBand()->SetHeight(5);
        AddDBText(sub->Report()->DetailBand(), "LOTE", 10, 0);

        QStringList footerRows;
        footer->BeforePrint = [&] {
            footerRows << main.FieldByName("PRODUTO").AsString();
            origin.Close();
            origin.ParamByName("ID_TABELA_PCP").SetAsFloat(main.FieldByName("OP").AsFloat());
            origin.ParamByName("ID_PROCESSO").SetAsFloat(main.FieldByName("PROCESSO").AsFloat());
            origin.Open();
        };

        main.Open();
        Pages out(report);
        // The footer ran on the last row of each process group.
        QCOMPARE(footerRows, (QStringList{"Picanha", "Costela", "Cupim"}));
        QStringList texts;
        for (const QJsonObject &o : out.Texts(1))
            texts << o["text"].toString();
        QCOMPARE(texts, (QStringList{"OP 7", "Alcatra", "10,50", "Picanha", "2,25", "12,75", "Origem", "L-11",
                                     "L-12", "Costela", "4,00", "4,00", "Origem", "L-21",
                                     "OP 8", "Cupim", "1,00", "1,00"}));
        // Process 3 has no origin: no title, and the next band follows at once.
        QCOMPARE(out.Find(1, "OP 8")["y"].toDouble(), out.Find(1, "4,00")["y"].toDouble() + 5 + 5 + 5 + 5);
        QCOMPARE(out.Find(1, "Cupim")["y"].toDouble(), out.Find(1, "OP 8")["y"].toDouble() + 5);

        // A closed data set reads as empty: the sub-report prints nothing.
        footer->BeforePrint = [&] { origin.Close(); };
        Pages closed(report);
        QVERIFY(closed.PagesWith("Origem").isEmpty());
    }

    // A report walking a long result holds only the rows it may still go
    // back to (the row before, the rows of a group kept together), not all
    // it has read; the footers still stand on each group's last row, and a
    // second run over the same open query reads it from the start again.
    void aLongResultIsHeldOnlyAsFarAsTheReportGoesBack_data()
    {
        QTest::addColumn<bool>("keepTogether");
        QTest::newRow("groups") << false;
        QTest::newRow("groups kept together") << true;
    }
    void aLongResultIsHeldOnlyAsFarAsTheReportGoesBack()
    {
        QFETCH(bool, keepTogether);
        constexpr int Rows = 20000, GroupRows = 25;
        QSqlQuery q(host);
        QVERIFY(q.exec("create table if not exists longa (n integer, g integer)"));
        QVERIFY(q.exec("delete from longa"));
        QVERIFY(q.exec(QString("with recursive c(n) as (select 1 union all select n + 1 from c where n < %1)"
                               " insert into longa select n, (n - 1) / %2 from c").arg(Rows).arg(GroupRows)));
        TQuery main;
        main.SetDatabaseName("Data_Base");
        main.SQL().SetText("select n, g from longa order by n");

        TppReport report;
        SmallPage(report);
        report.SetDataPipeline(new TppDBPipeline(&main, &report));
        report.DetailBand()->SetHeight(3);
        AddDBText(report.DetailBand(), "N", 0, 0);
        TppGroup *group = report.AddGroup("G");
        group->SetKeepTogether(keepTogether);
        group->HeaderBand()->SetHeight(4);
        AddDBText(group->HeaderBand(), "G", 0, 0, 30, 4, "'grupo '0");
        int held = 0;
        QList<int> lastRows;
        group->FooterBand()->BeforePrint = [&] {
            held = std::max(held, main.HeldRows());
            lastRows << main.FieldByName("N").AsInteger();
        };

        main.Open();
        const QByteArray first = TppJsonDevice::ToJson(*report.Generate()).toJson();
        QVERIFY(main.RowsReleased());
        QVERIFY2(held < 3 * 4096, qPrintable(QString::number(held)));
        // A group laid out again on a new page runs its footer again, on
        // the same row.
        auto footers = [&] {
            QList<int> rows = lastRows;
            rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
            lastRows.clear();
            return rows;
        };
        QList<int> expected;
        for (int i = 1; i <= Rows / GroupRows; ++i)
            expected << i * GroupRows;
        QCOMPARE(footers(), expected);
        QCOMPARE(TppJsonDevice::ToJson(*report.Generate()).toJson(), first);
        QCOMPARE(footers(), expected);
        QVERIFY(first.contains("\"grupo 799\""));
        // Going back to a row let go is an error, never another row's values.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, main.SetRecNo(1));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TstReportDbPipeline test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_report_dbpipeline.moc"
