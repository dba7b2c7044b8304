#include "platform/core/Exception.h"
#include "platform/report/TppDocument.h"
#include "platform/report/TppPageStore.h"

#include <QTest>

// The compact store of finished pages: every field of every kind of item
// comes back as it went in, whether the pages stay in memory or go to the
// temporary file, in any order they are read.
class TstReportPageStore : public QObject
{
    Q_OBJECT

    // A page unlike its neighbours: texts (accented, not Latin, empty),
    // lines, filled and open boxes, a picture; values that do not round.
    static TppPage MakePage(int number)
    {
        TppPage page;
        page.number = number;
        page.width = 210.0 + number / 3.0;
        page.height = 297.0 - number / 7.0;
        for (int i = 0; i < 40 + number % 5; ++i) {
            TppItem item;
            item.kind = TppItemKind(i % 4);
            item.x = i * 1.1 + number / 9.0;
            item.y = 0.1 * i * number;
            item.w = 30.0 / (i + 1);
            item.h = 4.2333333333;
            item.color = 0xff000000u | quint32(i * 7919 + number);
            item.fill = 0x80000000u | quint32(i);
            item.weight = 0.75f + float(i) / 8;
            item.scale = i % 3 == 0 ? 1.0f : 0.7f + float(i) / 100;
            item.resource = i % 4 == 3 ? i % 2 : i % 3;
            item.align = TppAlignment(i % 3);
            item.hasFill = i % 2 == 0;
            item.hasPen = i % 3 == 0;
            if (item.kind == TppItemKind::Text)
                item.text = i % 5 == 0 ? QString() : QString("Situação %1 — 日本 %2").arg(i).arg(number);
            page.items.push_back(item);
        }
        return page;
    }

    static void Compare(const TppPage &got, const TppPage &want)
    {
        QCOMPARE(got.number, want.number);
        QCOMPARE(got.width, want.width);
        QCOMPARE(got.height, want.height);
        QCOMPARE(got.items.size(), want.items.size());
        for (size_t i = 0; i < want.items.size(); ++i) {
            const TppItem &a = got.items[i], &b = want.items[i];
            QCOMPARE(int(a.kind), int(b.kind));
            QCOMPARE(a.x, b.x);
            QCOMPARE(a.y, b.y);
            QCOMPARE(a.w, b.w);
            QCOMPARE(a.h, b.h);
            QCOMPARE(a.text, b.text);
            QCOMPARE(a.color, b.color);
            QCOMPARE(a.fill, b.fill);
            QCOMPARE(a.weight, b.weight);
            QCOMPARE(a.scale, b.scale);
            QCOMPARE(a.resource, b.resource);
            QCOMPARE(int(a.align), int(b.align));
            QCOMPARE(a.hasFill, b.hasFill);
            QCOMPARE(a.hasPen, b.hasPen);
        }
    }

private slots:
    void pagesComeBackAsTheyWentIn_data()
    {
        QTest::addColumn<qint64>("memoryLimit");
        QTest::addColumn<bool>("onFile");
        QTest::newRow("in memory") << qint64(TppPageStore::DefaultMemoryLimit) << false;
        QTest::newRow("on the temporary file from the first page") << qint64(1) << true;
        QTest::newRow("moved to the file midway") << qint64(20000) << true;
    }
    void pagesComeBackAsTheyWentIn()
    {
        QFETCH(qint64, memoryLimit);
        QFETCH(bool, onFile);
        TppPageStore store(memoryLimit);
        constexpr int Count = 30;
        for (int n = 1; n <= Count; ++n) {
            store.Add(MakePage(n));
            // Read while pages are still added: the next one goes to the end.
            if (n % 7 == 0)
                Compare(store.Read(n / 2), MakePage(n / 2 + 1));
        }
        QCOMPARE(store.Count(), Count);
        QCOMPARE(store.FileBytes() > 0, onFile);
        for (int i : {29, 0, 14, 15, 1, 28, 7})
            Compare(store.Read(i), MakePage(i + 1));
        store.Add(MakePage(Count + 1));
        Compare(store.Read(Count), MakePage(Count + 1));
        Compare(store.Read(Count - 1), MakePage(Count));
    }

    // A damaged piece is an error, never a page made up of what is left.
    void aTruncatedPageIsAnError()
    {
        const QByteArray bytes = TppPageStore::Encode(MakePage(3));
        Compare(TppPageStore::Decode(bytes), MakePage(3));
        for (qsizetype cut : {qsizetype(0), qsizetype(10), bytes.size() / 2, bytes.size() - 1})
            QVERIFY_THROWS_EXCEPTION(Exception, TppPageStore::Decode(bytes.left(cut)));
    }

    // The document: open pages change until they are sealed; sealed ones are
    // read back from the store (or went to the sink and are gone); the sizes
    // of all stay.
    void documentSealsPagesIntoTheStoreOrTheSink()
    {
        TppDocument document;
        for (int n = 1; n <= 5; ++n)
            document.AddPage(MakePage(n));
        document.OpenPage(4).items.clear();
        document.TruncatePages(4);
        document.SealPages(2);
        QCOMPARE(document.PageCount(), 4);
        QCOMPARE(document.SealedPages(), 2);
        QVERIFY_THROWS_EXCEPTION(Exception, document.OpenPage(1));
        QVERIFY_THROWS_EXCEPTION(Exception, document.TruncatePages(1));
        document.OpenPage(3).items.resize(1);
        document.SealPages(10);
        QCOMPARE(document.SealedPages(), 4);
        Compare(*document.Page(0), MakePage(1));
        Compare(*document.Page(2), MakePage(3));
        QCOMPARE(document.Page(3)->items.size(), size_t(1));
        QCOMPARE(document.PageSize(1), QSizeF(MakePage(2).width, MakePage(2).height));
        QVERIFY_THROWS_EXCEPTION(Exception, document.Page(4));

        TppDocument streamed;
        std::vector<int> sunk;
        streamed.SetPageSink([&](TppPage &&page) { sunk.push_back(page.number); });
        for (int n = 1; n <= 3; ++n)
            streamed.AddPage(MakePage(n));
        streamed.SealPages(2);
        QCOMPARE(sunk, (std::vector<int>{1, 2}));
        QCOMPARE(streamed.Page(2)->number, 3);   // still open
        QVERIFY_THROWS_EXCEPTION(Exception, streamed.Page(0));
        QCOMPARE(streamed.PageSize(0).width(), MakePage(1).width);
    }
};

QTEST_GUILESS_MAIN(TstReportPageStore)
#include "tst_report_pagestore.moc"
