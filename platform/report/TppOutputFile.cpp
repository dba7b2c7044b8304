/*
 * Writes a file through a temporary file beside the target and, on Commit, fsyncs, closes and
 * renames it over the target. Open must come before any write. writeData loops over short and
 * interrupted writes and keeps the first errno, after which every write returns -1 and Commit
 * throws. Each failure goes through Fail, which removes the temporary file before throwing, and
 * the destructor removes it for a device that was never committed. ReadBack reads written bytes
 * with pread, which leaves the write position where it was.
 */
#include "platform/report/TppOutputFile.h"

#include "platform/core/Exception.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Mode of a new file: what the process's umask lets a newly created file have.
mode_t NewFileMode()
{
    // The umask can only be read by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // With a mask of 022 this gives 0644.
    return 0666 & ~mask;
}

} // namespace

TppOutputFile::TppOutputFile(const QString &fileName, QObject *parent) : QIODevice(parent), m_fileName(fileName) {}

TppOutputFile::~TppOutputFile()
{
    Discard();
}

QString TppOutputFile::Reason(int error)
{
    switch (error) {
    case ENOSPC: return QStringLiteral("sem espaço no dispositivo");
    case EDQUOT: return QStringLiteral("cota de disco excedida");
    case EFBIG: return QStringLiteral("arquivo grande demais");
    case EACCES:
    case EPERM: return QStringLiteral("permissão negada");
    case EROFS: return QStringLiteral("sistema de arquivos somente para leitura");
    case ENOENT: return QStringLiteral("diretório não encontrado");
    case ENOTDIR: return QStringLiteral("o caminho não é um diretório");
    case EISDIR: return QStringLiteral("é um diretório");
    case ENAMETOOLONG: return QStringLiteral("nome de arquivo longo demais");
    case EIO: return QStringLiteral("erro de entrada/saída");
    default: break;
    }
    char buffer[256];
    // The GNU strerror_r returns the message (maybe not in buffer).
    const char *text = ::strerror_r(error, buffer, sizeof buffer);
    return QString::fromLocal8Bit(text);
}

QString TppOutputFile::WriteError(const QString &fileName, int error)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, Reason(error));
}

void TppOutputFile::Fail(int error)
{
    Discard();
    throw Exception(WriteError(m_fileName, error));
}

void TppOutputFile::Open()
{
    const QFileInfo target(m_fileName);
    if (target.isDir())
        Fail(EISDIR);
    const QString dir = target.absolutePath();
    // The temporary name is the target's with a leading dot and six X that mkstemp replaces; being
    // in the same directory keeps the final rename on one file system.
    m_tempPath = QFile::encodeName(dir + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    m_fd = ::mkstemp(m_tempPath.data());
    if (m_fd < 0) {
        const int error = errno;
        m_tempPath.clear();
        Fail(error);
    }
    // An existing file keeps its permissions; a new one gets the usual ones.
    struct stat existing;
    const QByteArray targetPath = QFile::encodeName(m_fileName);
    // Only the permission bits of st_mode are kept, dropping the file type.
    const mode_t mode = ::stat(targetPath.constData(), &existing) == 0 ? (existing.st_mode & 07777) : NewFileMode();
    ::fchmod(m_fd, mode);
    m_error = 0;
    m_written = 0;
    QIODevice::open(QIODevice::WriteOnly);
}

qint64 TppOutputFile::readData(char *, qint64)
{
    return -1;
}

qint64 TppOutputFile::writeData(const char *data, qint64 size)
{
    if (m_fd < 0 || m_error)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A write that returns 0 with no error is counted as a full device.
            m_error = n < 0 ? errno : ENOSPC;
            setErrorString(Reason(m_error));
            return -1;
        }
        done += n;
    }
    m_written += done;
    return done;
}

QByteArray TppOutputFile::ReadBack(qint64 offset, qint64 size) const
{
    // Both values are clamped to what was written: 10 bytes asked at offset 95 of 100 written
    // gives 5 bytes.
    offset = std::clamp<qint64>(offset, 0, m_written);
    size = std::clamp<qint64>(size, 0, m_written - offset);
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    int error = m_fd >= 0 ? 0 : EBADF;
    while (!error && done < size) {
        const ssize_t n = ::pread(m_fd, bytes.data() + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += n;
    }
    if (error)
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_fileName, Reason(error)));
    return bytes;
}

void TppOutputFile::Commit()
{
    if (m_fd < 0)
        Fail(EBADF);
    if (m_error)
        Fail(m_error);
    if (::fsync(m_fd) != 0)
        Fail(errno);
    // m_fd is cleared before close, so when close fails, Fail and Discard do not close the
    // descriptor a second time.
    const int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0)
        Fail(errno);
    const QByteArray targetPath = QFile::encodeName(m_fileName);
    if (::rename(m_tempPath.constData(), targetPath.constData()) != 0)
        Fail(errno);
    // After the rename the temporary path names the target, so it is cleared to keep Discard from
    // unlinking the finished file.
    m_tempPath.clear();
    QIODevice::close();
}

void TppOutputFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_tempPath.isEmpty()) {
        ::unlink(m_tempPath.constData());
        m_tempPath.clear();
    }
    if (isOpen())
        QIODevice::close();
}
