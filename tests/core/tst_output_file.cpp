// The file every output of the module goes through: written whole or not at
// all, an existing file kept when anything fails, the name replaced (never
// written through a link), the system's reason in the message.

#include "platform/core/Exception.h"
#include "platform/core/TOutputFile.h"
#include "support/OutputFileChecks.h"

#include <QtTest>
#include <sys/stat.h>

namespace {

QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QCOMPARE(f.write(bytes), bytes.size());
}

// Writes data in pieces of `piece` bytes and commits; the message of the
// failure, empty when it succeeded.
QString WriteInPieces(const QString &path, const QByteArray &data, qsizetype piece)
{
    try {
        TOutputFile file(path);
        file.Open();
        for (qsizetype at = 0; at < data.size(); at += piece)
            file.Write(data.mid(at, piece));
        file.Commit();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QString();
}

mode_t ModeOf(const QString &path)
{
    struct stat st{};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

} // namespace

class TestOutputFile : public QObject
{
    Q_OBJECT

private slots:
    // A full disk at any point of the writing, down to the last short write
    // that only the commit's flush sees, fails with the system's reason,
    // keeps the existing file and leaves no temporary file.
    void fullDiskKeepsTheExistingFile_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("piece");
        QTest::newRow("disk already full") << qint64(0) << 10000 << 100;
        QTest::newRow("only the last flush comes up short") << qint64(8192) << 37265 << 37;
        QTest::newRow("a full block fails half-way") << qint64(64 * 1024) << 1024 * 1024 << 4096;
        QTest::newRow("one large write") << qint64(16 * 1024) << 600 * 1024 << 600 * 1024;
    }
    void fullDiskKeepsTheExistingFile()
    {
        QFETCH(qint64, free);
        QFETCH(int, size);
        QFETCH(int, piece);
        SmallDisk disk;
        SMALL_DISK_OR_SKIP(disk);
        const QString path = disk.FilePath("lista.csv");
        QVERIFY(disk.Put("lista.csv", "conteúdo anterior"));
        QVERIFY(disk.Fill(free));
        const QString message = WriteInPieces(path, QByteArray(size, 'r'), piece);
        QCOMPARE(message, QString("Não foi possível gravar o arquivo %1: sem espaço no dispositivo").arg(path));
        QCOMPARE(Contents(path), QByteArray("conteúdo anterior"));
        QCOMPARE(disk.Files(), QStringList{"lista.csv"});
    }

    // The same writes on a disk with room make the whole file.
    void roomyDiskGetsEveryByte()
    {
        SmallDisk disk(4 * 1024 * 1024);
        SMALL_DISK_OR_SKIP(disk);
        const QString path = disk.FilePath("lista.csv");
        QByteArray data;
        for (int i = 0; i < 100000; ++i)
            data += QByteArray::number(i) + ';';
        QCOMPARE(WriteInPieces(path, data, 7), QString());
        QCOMPARE(Contents(path), data);
        QCOMPARE(disk.Files(), QStringList{"lista.csv"});
    }

    // A link in the output's place is replaced by a new file with the
    // umask's mode; its target is not touched.
    void linkIsReplacedNotWrittenThrough()
    {
        LinkedOutput out("saida.json");
        QVERIFY(out.Ready());
        TOutputFile::WriteAll(out.Path(), "{}\n");
        QVERIFY2(out.Problem().isEmpty(), qPrintable(out.Problem()));
        QCOMPARE(Contents(out.Path()), QByteArray("{}\n"));
    }

    // A new file gets the umask's mode; a regular file replaced keeps its own.
    void modeOfTheNewFile_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("expected");
        QTest::newRow("new, umask 022") << false << 0022 << 0644;
        QTest::newRow("new, umask 077") << false << 0077 << 0600;
        QTest::newRow("existing 0640 kept under umask 022") << true << 0022 << 0640;
    }
    void modeOfTheNewFile()
    {
        QFETCH(bool, existing);
        QFETCH(int, mask);
        QFETCH(int, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("relatorio.pdf");
        if (existing) {
            WriteFile(path, "old");
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0640), 0);
        }
        const UmaskScope scope{mode_t(mask)};
        TOutputFile::WriteAll(path, "new");
        QCOMPARE(int(ModeOf(path)), expected);
        QCOMPARE(Contents(path), QByteArray("new"));
    }

    // A folder or a special file in the target's place is refused and left
    // as it was.
    void specialTargetsAreRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder") << "folder" << "é um diretório";
        QTest::newRow("named pipe") << "fifo" << "não é um arquivo comum";
        QTest::newRow("missing folder") << "missing" << "diretório não encontrado";
    }
    void specialTargetsAreRefused()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QString path = dir.filePath("saida");
        if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            path = dir.filePath("nao-existe/saida");
        QString message;
        try {
            TOutputFile::WriteAll(path, "x");
        } catch (const Exception &e) {
            message = e.Message();
        }
        QCOMPARE(message, QString("Não foi possível gravar o arquivo %1: %2").arg(path, reason));
        QStringList left = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QCOMPARE(left, kind == "missing" ? QStringList() : QStringList{"saida"});
    }

    // A file dropped before its commit (an exception on the way) leaves
    // nothing and keeps the existing file.
    void droppedBeforeCommitLeavesNothing()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("arvore.json");
        WriteFile(path, "old");
        {
            TOutputFile file(path);
            file.Open();
            file.Write(QByteArray(300 * 1024, 'n'));
        }
        QCOMPARE(Contents(path), QByteArray("old"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"arvore.json"});
    }
};

QTEST_GUILESS_MAIN(TestOutputFile)
#include "tst_output_file.moc"
