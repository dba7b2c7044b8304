/*
 * Writes a file by way of a hidden temporary beside it, so the target is replaced whole or not at
 * all. Open creates the temporary and copies the target's permission bits. writeData gathers small
 * writes in m_buffer and sends them out through WriteOut. Commit flushes, syncs, closes and
 * renames the temporary over the target. The first write error stays in m_error and refuses later
 * writes; any failure, and destruction before Commit, goes through Discard, which closes and
 * removes the temporary.
 */
#include "platform/core/TOutputFile.h"

#include "platform/core/Exception.h"
#include "platform/core/OrvexLog.h"
#include "platform/core/SystemError.h"

#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TOutputFile::TOutputFile(const QString &fileName, QObject *parent) : QIODevice(parent), m_fileName(fileName) {}

TOutputFile::~TOutputFile()
{
    // An uncommitted file has its temporary closed and removed, and the target is left as it was.
    Discard();
}

QString TOutputFile::WriteError(const QString &fileName, int error)
{
    return QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(fileName, SystemErrorText(error));
}

void TOutputFile::Fail(int error)
{
    Fail(SystemErrorText(error));
}

// Discard runs before the throw, so the temporary is gone whichever step failed; the message is
// logged at info level under orvex.export.
void TOutputFile::Fail(const QString &reason)
{
    Discard();
    const QString message = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(m_fileName, reason);
    qCInfo(orvexExport).noquote() << message;
    throw EWriteError(message);
}

// Returns the target's permission bits with the special bits included (0640 for a file of mode
// 0640). It returns -1 when lstat fails, as for a missing path, or when the name is a symbolic
// link; the temporary then keeps its umask mode.
int TOutputFile::TargetMode()
{
    // lstat: a symbolic link is looked at itself, not followed.
    struct stat existing;
    const QByteArray targetPath = QFile::encodeName(m_fileName);
    if (::lstat(targetPath.constData(), &existing) != 0)
        return -1;
    if (S_ISLNK(existing.st_mode))
        return -1;
    if (S_ISDIR(existing.st_mode))
        Fail(EISDIR);
    if (!S_ISREG(existing.st_mode))
        Fail(QStringLiteral("não é um arquivo comum"));
    return int(existing.st_mode & 07777);
}

void TOutputFile::Open()
{
    m_written = 0;
    const int keepMode = TargetMode();
    const QFileInfo target(m_fileName);
    // For /data/out.csv the temporary is /data/.out.csv. followed by a random base-36 number, in
    // the same folder as the target so that rename works within it.
    const QString stem = target.absolutePath() + QStringLiteral("/.") + target.fileName() + QLatin1Char('.');
    // Created with O_EXCL and mode 0666, so the kernel applies the process's
    // umask itself (mkstemp would give 0600).
    for (int attempt = 0; m_fd < 0; ++attempt) {
        m_tempPath = QFile::encodeName(stem + QString::number(QRandomGenerator::global()->generate64(), 36));
        m_fd = ::open(m_tempPath.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            const int error = errno;
            m_tempPath.clear();
            // Only a name clash is retried, up to 101 tries in all; any other error fails at once.
            if (error != EEXIST || attempt >= 100)
                Fail(error);
        }
    }
    if (keepMode >= 0 && ::fchmod(m_fd, mode_t(keepMode)) != 0)
        Fail(errno);
    m_error = 0;
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

void TOutputFile::Write(const QByteArray &data)
{
    if (write(data) != data.size())
        Fail(m_error ? m_error : EBADF);
}

void TOutputFile::WriteAll(const QString &fileName, const QByteArray &data)
{
    TOutputFile file(fileName);
    file.Open();
    file.Write(data);
    file.Commit();
}

qint64 TOutputFile::readData(char *, qint64)
{
    return -1;
}

qint64 TOutputFile::writeData(const char *data, qint64 size)
{
    if (m_fd < 0 || m_error)
        return -1;
    // Whatever is buffered goes out first, so bytes reach the file in the order they were written.
    if (m_buffer.size() + size > kBufferSize && !Flush())
        return -1;
    if (size >= kBufferSize) {
        if (!WriteOut(data, size))
            return -1;
    } else {
        m_buffer.append(data, size);
    }
    // Counts every accepted byte, buffered or not; ReadBack bounds its reads by this count.
    m_written += size;
    return size;
}

QByteArray TOutputFile::ReadBack(qint64 offset, qint64 size)
{
    // Buffered bytes are flushed first, so pread sees everything counted in m_written.
    if (m_fd >= 0 && !m_error && !m_buffer.isEmpty())
        Flush();
    if (m_error)
        Fail(m_error);
    // With 100 bytes written, offset 90 and size 50 give the 10 bytes from 90 on; a negative
    // offset becomes 0.
    offset = std::clamp<qint64>(offset, 0, m_written);
    size = std::clamp<qint64>(size, 0, m_written - offset);
    QByteArray bytes(size, Qt::Uninitialized);
    qint64 done = 0;
    int error = m_fd >= 0 ? 0 : EBADF;
    while (!error && done < size) {
        // pread leaves the file position alone, so later writes still append at the end.
        const ssize_t n = ::pread(m_fd, bytes.data() + done, size_t(size - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            error = n < 0 ? errno : EIO;
        else
            done += n;
    }
    if (error)
        throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(m_fileName, SystemErrorText(error)));
    return bytes;
}

bool TOutputFile::Flush()
{
    const bool written = WriteOut(m_buffer.constData(), m_buffer.size());
    // The buffer is emptied even on failure; m_error then makes writeData refuse any later write.
    m_buffer.clear();
    return written;
}

bool TOutputFile::WriteOut(const char *data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(m_fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A short write is retried for the rest; a write that takes
            // nothing means the device is full.
            m_error = n < 0 ? errno : ENOSPC;
            setErrorString(SystemErrorText(m_error));
            return false;
        }
        done += n;
    }
    return true;
}

void TOutputFile::Commit()
{
    if (m_fd < 0)
        Fail(EBADF);
    if (!m_error)
        Flush();
    if (m_error)
        Fail(m_error);
    // The data reach the disk before the rename can make them the target.
    if (::fsync(m_fd) != 0)
        Fail(errno);
    const int fd = m_fd;
    // m_fd is cleared before close, so a failing close does not make Discard close it again, while
    // the temporary is still unlinked.
    m_fd = -1;
    if (::close(fd) != 0)
        Fail(errno);
    // rename replaces the name itself: a symbolic link there goes, its
    // target stays as it was.
    const QByteArray targetPath = QFile::encodeName(m_fileName);
    if (::rename(m_tempPath.constData(), targetPath.constData()) != 0)
        Fail(errno);
    // Once the path is cleared, a later Discard, as in the destructor, leaves the renamed file
    // alone.
    m_tempPath.clear();
    QIODevice::close();
}

void TOutputFile::Discard()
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
