#pragma once

// Fixtures for the tests of files the module writes: a small disk that can
// be filled (a tmpfs mounted for the test; mounting needs root, so a test
// skips where it is impossible) and an output path that is a symbolic link
// to a file that must stay as it was.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A tmpfs of `size` bytes mounted on a temporary folder for the life of the
// object.
class SmallDisk
{
public:
    explicit SmallDisk(qint64 size = 256 * 1024)
    {
        const QByteArray options = "size=" + QByteArray::number(size);
        m_mounted = m_dir.isValid()
                    && ::mount("tmpfs", QFile::encodeName(m_dir.path()).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_dir.path()).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool Mounted() const { return m_mounted; }
    QString FilePath(const QString &name) const { return m_dir.filePath(name); }

    // Writes a file `name` on the disk holding `contents` (the file a failed
    // write must keep), before the disk is filled.
    bool Put(const QString &name, const QByteArray &contents)
    {
        QFile file(FilePath(name));
        return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() && file.flush();
    }

    // Fills the disk with a file of its own, then gives back about `free`
    // bytes, so that the first writes of a test succeed and a later one
    // comes up short.
    bool Fill(qint64 free = 0)
    {
        const int fd = ::open(QFile::encodeName(FilePath(kFiller)).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return false;
        const QByteArray block(64 * 1024, 'x');
        qint64 size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, block.constData(), size_t(block.size()));
            if (n <= 0)
                break;
            size += n;
        }
        const bool full = errno == ENOSPC;
        const bool ok = full && ::ftruncate(fd, std::max<qint64>(0, size - free)) == 0;
        ::close(fd);
        return ok;
    }

    // The names in the folder, hidden ones included, except the filler.
    QStringList Files() const
    {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        names.removeAll(kFiller);
        return names;
    }

private:
    static constexpr const char *kFiller = "enchimento";
    QTemporaryDir m_dir;
    bool m_mounted = false;
};

// Skips the test where the small disk could not be mounted.
#define SMALL_DISK_OR_SKIP(disk)                                                                                      \
    do {                                                                                                              \
        if (!(disk).Mounted())                                                                                        \
            QSKIP("a small tmpfs cannot be mounted here (needs root)");                                              \
    } while (false)

// Sets the process's umask for the life of the object.
class UmaskScope
{
public:
    explicit UmaskScope(mode_t mask) : m_saved(::umask(mask)) {}
    ~UmaskScope() { ::umask(m_saved); }
    UmaskScope(const UmaskScope &) = delete;
    UmaskScope &operator=(const UmaskScope &) = delete;

private:
    mode_t m_saved;
};

// An output path `name` in a folder of its own that is a symbolic link to a
// file anyone may write ("alvo.cfg", mode 0666). A sound writer replaces the
// link by a new file with the mode the umask gives (0600 under umask 077,
// which the object sets for its life) and never touches the link's target.
class LinkedOutput
{
public:
    static constexpr const char *kTargetText = "configuração que não pode mudar\n";

    explicit LinkedOutput(const QString &name) : m_umask(077)
    {
        m_target = m_dir.filePath(QStringLiteral("alvo.cfg"));
        m_link = m_dir.filePath(name);
        QFile target(m_target);
        m_ready = target.open(QIODevice::WriteOnly) && target.write(kTargetText) > 0;
        target.close();
        m_ready = m_ready && ::chmod(QFile::encodeName(m_target).constData(), 0666) == 0
                  && QFile::link(m_target, m_link);
    }

    bool Ready() const { return m_ready; }
    // The output path (the link).
    const QString &Path() const { return m_link; }

    // What went wrong after the write, empty when the link was replaced by
    // a regular file of mode 0600 that holds something and the target is
    // as it was.
    QString Problem() const
    {
        struct stat link;
        if (::lstat(QFile::encodeName(m_link).constData(), &link) != 0)
            return QStringLiteral("no file in the link's place");
        if (S_ISLNK(link.st_mode))
            return QStringLiteral("the link is still there (written through)");
        if (!S_ISREG(link.st_mode))
            return QStringLiteral("not a regular file in the link's place");
        if ((link.st_mode & 07777) != 0600)
            return QStringLiteral("mode %1, not 0600").arg(link.st_mode & 07777, 4, 8, QLatin1Char('0'));
        if (link.st_size == 0)
            return QStringLiteral("the new file is empty");
        QFile target(m_target);
        if (!target.open(QIODevice::ReadOnly) || target.readAll() != kTargetText)
            return QStringLiteral("the link's target changed");
        struct stat st;
        if (::stat(QFile::encodeName(m_target).constData(), &st) != 0 || (st.st_mode & 07777) != 0666)
            return QStringLiteral("the link's target changed its mode");
        return QString();
    }

private:
    UmaskScope m_umask;
    QTemporaryDir m_dir;
    QString m_target;
    QString m_link;
    bool m_ready = false;
};
