#include "platform/core/TWorkFolder.h"

#include "platform/core/SystemError.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString LockPath(const QString &folder)
{
    return folder + QLatin1Char('/') + QLatin1String(TWorkFolder::LockName);
}

// Whether the folder's lock file exists and nobody holds its lock; its owner
// is then gone. The lock is taken and kept (fd) while the folder is removed.
bool Abandoned(const QString &folder, int &fd)
{
    fd = ::open(QFile::encodeName(LockPath(folder)).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    ::close(fd);
    fd = -1;
    return false;
}

} // namespace

TWorkFolder::TWorkFolder()
{
    QByteArray name = QFile::encodeName(QDir::tempPath() + QLatin1Char('/') + QLatin1String(Prefix) + QStringLiteral("XXXXXX"));
    if (!::mkdtemp(name.data())) {
        m_error = SystemErrorText(errno);
        return;
    }
    const QString path = QFile::decodeName(name);
    // Locked under another name, then renamed: the lock file is never seen
    // unlocked while its owner lives.
    const QByteArray locking = QFile::encodeName(LockPath(path) + QStringLiteral(".novo"));
    m_lock = ::open(locking.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (m_lock < 0 || ::flock(m_lock, LOCK_EX | LOCK_NB) != 0
        || ::rename(locking.constData(), QFile::encodeName(LockPath(path)).constData()) != 0) {
        m_error = SystemErrorText(errno);
        QDir(path).removeRecursively();
        return;
    }
    m_path = path;
}

TWorkFolder::~TWorkFolder()
{
    if (!m_path.isEmpty())
        QDir(m_path).removeRecursively();
    if (m_lock >= 0)
        ::close(m_lock);
}

QString TWorkFolder::filePath(const QString &name) const
{
    return m_path + QLatin1Char('/') + name;
}

int TWorkFolder::RemoveAbandoned(const QString &parent)
{
    const QDir dir(parent.isEmpty() ? QDir::tempPath() : parent);
    const uid_t me = ::getuid();
    int removed = 0;
    const QStringList names = dir.entryList({QLatin1String(Prefix) + QStringLiteral("??????")},
                                            QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names) {
        const QString folder = dir.filePath(name);
        struct stat st;
        // Only our own folders, never through a link.
        if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != me)
            continue;
        int fd = -1;
        if (!Abandoned(folder, fd))
            continue;
        if (QDir(folder).removeRecursively())
            ++removed;
        ::close(fd);
    }
    return removed;
}
