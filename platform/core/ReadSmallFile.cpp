/*
 * Reads a small file through a raw descriptor. It opens without blocking, then fstats the opened
 * descriptor itself and refuses anything but a regular file within maxSize. It then reads in 64
 * KiB chunks while counting against maxSize. Every failure goes through Refuse, which throws, and
 * the Descriptor guard closes the descriptor as the exception unwinds.
 */
#include "platform/core/ReadSmallFile.h"

#include "platform/core/Exception.h"
#include "platform/core/SystemError.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Never returns: the throw leaves the caller, and Descriptor closes the file on the way.
[[noreturn]] void Refuse(const QString &what, const QString &fileName, const QString &reason)
{
    throw Exception(QStringLiteral("Não foi possível ler %1 \"%2\": %3").arg(what, fileName, reason));
}

// Closes the descriptor on every path.
struct Descriptor
{
    int fd;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

} // namespace

QByteArray ReadSmallFile(const QString &fileName, qint64 maxSize, const QString &what)
{
    // O_NONBLOCK: opening a named pipe does not wait for a writer.
    const Descriptor file{::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (file.fd < 0)
        Refuse(what, fileName, SystemErrorText(errno));
    struct stat st;
    if (::fstat(file.fd, &st) != 0)
        Refuse(what, fileName, SystemErrorText(errno));
    // Tested before S_ISREG, so a folder gets its own errno text rather than the generic one.
    if (S_ISDIR(st.st_mode))
        Refuse(what, fileName, SystemErrorText(EISDIR));
    if (!S_ISREG(st.st_mode))
        Refuse(what, fileName, QStringLiteral("não é um arquivo comum"));
    const auto tooLarge = [&] {
        Refuse(what, fileName, QStringLiteral("maior que %1 KiB").arg(maxSize / 1024));
    };
    if (st.st_size > maxSize)
        tooLarge();
    // Counted again while reading: the file may grow meanwhile.
    QByteArray bytes;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(file.fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            Refuse(what, fileName, SystemErrorText(errno));
        if (n == 0)
            return bytes;
        // Checked before appending. With maxSize 1024, 1000 bytes held and a 100-byte chunk, the
        // total of 1100 exceeds the limit and reading stops.
        if (bytes.size() + n > maxSize)
            tooLarge();
        bytes.append(chunk, n);
    }
}
