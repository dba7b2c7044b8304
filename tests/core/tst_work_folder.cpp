// The work folder of the exports: removed with its object, and left behind
// by a killed process only until the next start removes it; a folder whose
// process still runs is never touched.

#include "platform/core/TWorkFolder.h"

#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QStringList Entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// A work folder made by a child process that is then killed; its path.
QString FolderOfAKilledProcess()
{
    int channel[2];
    if (::pipe(channel) != 0)
        return QString();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        TWorkFolder folder;
        const QByteArray path = QFile::encodeName(folder.path()) + '\n';
        if (::write(channel[1], path.constData(), size_t(path.size())) != path.size())
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    ::close(channel[1]);
    QByteArray path;
    char c;
    while (::read(channel[0], &c, 1) == 1 && c != '\n')
        path += c;
    ::close(channel[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return QFile::decodeName(path);
}

} // namespace

class TestWorkFolder : public QObject
{
    Q_OBJECT

    QTemporaryDir temp;   // the system's temporary folder for these tests
    QByteArray savedTemp;

private slots:
    void initTestCase()
    {
        savedTemp = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp.path()));
    }
    void cleanupTestCase() { qputenv("TMPDIR", savedTemp); }
    void init()
    {
        for (const QString &name : Entries(temp.path()))
            QDir(temp.filePath(name)).removeRecursively();
    }

    void removedWithItsObject()
    {
        QString path;
        {
            TWorkFolder folder;
            QVERIFY2(folder.isValid(), qPrintable(folder.errorString()));
            path = folder.path();
            QVERIFY(QFileInfo(path).fileName().startsWith(TWorkFolder::Prefix));
            QFile file(folder.filePath("planilha.xlsx"));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QVERIFY(!QFileInfo::exists(path));
        QCOMPARE(Entries(temp.path()), QStringList());
    }

    // Only the folder of the killed process goes; the live one (this
    // process's), one still being made (no lock file yet), other folders and
    // a link named like a work folder stay.
    void startRemovesOnlyAbandonedFolders()
    {
        const QString killed = FolderOfAKilledProcess();
        QVERIFY(!killed.isEmpty());
        QVERIFY(QFileInfo(killed).isDir());
        QFile left(killed + "/planilha.xlsx");
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.close();

        TWorkFolder live;
        QVERIFY(live.isValid());
        const QString beingMade = temp.filePath(QString(TWorkFolder::Prefix) + "abc123");
        QVERIFY(QDir().mkdir(beingMade));
        const QString other = temp.filePath("orvex-outra-abc123");
        QVERIFY(QDir().mkdir(other));
        QTemporaryDir elsewhere;
        QVERIFY(QFile(elsewhere.filePath(TWorkFolder::LockName)).open(QIODevice::WriteOnly));
        const QString link = temp.filePath(QString(TWorkFolder::Prefix) + "link00");
        QVERIFY(QFile::link(elsewhere.path(), link));

        QCOMPARE(TWorkFolder::RemoveAbandoned(), 1);
        QVERIFY(!QFileInfo::exists(killed));
        QVERIFY(QFileInfo(live.path()).isDir());
        QVERIFY(QFileInfo::exists(live.filePath(TWorkFolder::LockName)));
        QVERIFY(QFileInfo(beingMade).isDir());
        QVERIFY(QFileInfo(other).isDir());
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Entries(elsewhere.path()), QStringList{TWorkFolder::LockName});
        QCOMPARE(TWorkFolder::RemoveAbandoned(), 0);
    }
};

QTEST_GUILESS_MAIN(TestWorkFolder)
#include "tst_work_folder.moc"
