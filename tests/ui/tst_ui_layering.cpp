// The event handling files of the UI library form a one-way chain: each file
// includes only files below it, so that no part of the chain needs one above
// it (a form never needs the application object, the key handling never
// needs forms).
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Position in the chain of each file (both its header and its source); a
// file may include its own header and the files of lower positions only.
int rankOf(const QString &file)
{
    static const QHash<QString, int> ranks = {
        {QStringLiteral("TEvents"), 0},        {QStringLiteral("TEventGuard"), 0},
        {QStringLiteral("TKeyPreview"), 0},    {QStringLiteral("TPopupMenu"), 1},
        {QStringLiteral("TMessageDialog"), 1}, {QStringLiteral("TKeyDispatcher"), 2},
        {QStringLiteral("TForm"), 3},          {QStringLiteral("TApplication"), 4},
    };
    return ranks.value(QFileInfo(file).completeBaseName(), -1);
}

QStringList uiIncludes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression include(QStringLiteral(R"(^#include "platform/ui/(\w+)\.h")"),
                                            QRegularExpression::MultilineOption);
    QStringList names;
    auto it = include.globalMatch(QString::fromUtf8(file.readAll()));
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

} // namespace

class tst_ui_layering : public QObject
{
    Q_OBJECT
private slots:
    void includesPointDownTheChain_data()
    {
        QTest::addColumn<QString>("path");
        const QDir ui(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../../platform/ui"));
        const QStringList files = ui.entryList({"*.h", "*.cpp"}, QDir::Files, QDir::Name);
        int ranked = 0;
        for (const QString &name : files)
            if (rankOf(name) >= 0) {
                QTest::newRow(qPrintable(name)) << ui.filePath(name);
                ++ranked;
            }
        QVERIFY2(ranked >= 14, "the UI library's sources were not found");
    }
    void includesPointDownTheChain()
    {
        QFETCH(QString, path);
        const int own = rankOf(path);
        const QString base = QFileInfo(path).completeBaseName();
        for (const QString &included : uiIncludes(path)) {
            const int rank = rankOf(included);
            if (rank < 0 || included == base)
                continue;
            QVERIFY2(rank < own || (rank == 0 && own == 0),
                     qPrintable(QStringLiteral("includes %1, which is not below it").arg(included)));
        }
    }
};

QTEST_GUILESS_MAIN(tst_ui_layering)
#include "tst_ui_layering.moc"
