// The DATE values of a result read through the memory of each column's last
// text: a repeated text gives its date again, any other text is read anew.
#include "server/DateTextCache.h"

#include <QTest>

using orvex::server::DateTextCache;

class TstDateCache : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
};

namespace {

struct Read
{
    int column;
    QByteArray text;
};

QDateTime at(int y, int m, int d, int h = 0, int min = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min, s, ms));
}

} // namespace

void TstDateCache::values_data()
{
    QTest::addColumn<QList<int>>("columns");
    QTest::addColumn<QList<QByteArray>>("texts");
    QTest::addColumn<QVariantList>("expected");

    // Texts of the same length that differ in one digit must not be taken
    // for the one before.
    QTest::newRow("same length, other day")
        << QList<int>{0, 0, 0}
        << QList<QByteArray>{"2024-03-13 00:00:00", "2024-03-13 00:00:00", "2024-03-14 00:00:00"}
        << QVariantList{at(2024, 3, 13), at(2024, 3, 13), at(2024, 3, 14)};
    // Each column keeps its own last text.
    QTest::newRow("columns apart")
        << QList<int>{0, 1, 0, 1}
        << QList<QByteArray>{"2024-03-13", "2025-01-02 10:11:12", "2024-03-13", "2025-01-02 10:11:12"}
        << QVariantList{at(2024, 3, 13), at(2025, 1, 2, 10, 11, 12), at(2024, 3, 13), at(2025, 1, 2, 10, 11, 12)};
    // A text that is no date stays text, and the next date is read anew.
    QTest::newRow("no date between")
        << QList<int>{2, 2, 2}
        << QList<QByteArray>{"2024-03-13 00:00:00", "13/03/2024", "2024-03-13 00:00:00"}
        << QVariantList{at(2024, 3, 13), QStringLiteral("13/03/2024"), at(2024, 3, 13)};
    QTest::newRow("fraction of a second")
        << QList<int>{0, 0}
        << QList<QByteArray>{"2024-03-13 04:26:30.500", "2024-03-13 04:26:30.000"}
        << QVariantList{at(2024, 3, 13, 4, 26, 30, 500), at(2024, 3, 13, 4, 26, 30)};
}

void TstDateCache::values()
{
    QFETCH(QList<int>, columns);
    QFETCH(QList<QByteArray>, texts);
    QFETCH(QVariantList, expected);
    DateTextCache cache;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QVariant v = cache.value(columns.at(i), texts.at(i).constData(), int(texts.at(i).size()));
        QCOMPARE(v.metaType(), expected.at(i).metaType());
        QCOMPARE(v, expected.at(i));
    }
}

QTEST_GUILESS_MAIN(TstDateCache)
#include "tst_date_cache.moc"
