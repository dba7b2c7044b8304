#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// A file that is written whole or not at all; every file the module writes
// for the user (PDF, JSON, PNG, CSV, xlsx) goes through it.
//
// The bytes go, in blocks of at least 256 KiB, to a temporary file beside the target;
// every write of a block is checked, and Commit() flushes the file to the disk and renames it into the
// target's place only when every write succeeded. A failed write, a failed
// flush or a device dropped before its commit removes the temporary file, so
// a failure never leaves a partial file and an existing file of that name
// stays as it was. Failures throw EWriteError with one line that names the
// file and the reason the system gave ("Não foi possível gravar o arquivo
// X: sem espaço no dispositivo").
//
// The target's name is replaced, never written through: a symbolic link
// there is replaced by the new file (its target is not touched), and the
// new file gets the mode the process's umask gives a new file. An existing
// regular file keeps its permissions. A folder, a device or any other
// special file in the target's place is refused.
class TOutputFile : public QIODevice
{
    Q_OBJECT
public:
    explicit TOutputFile(const QString &fileName, QObject *parent = nullptr);
    ~TOutputFile() override;

    const QString &FileName() const { return m_fileName; }

    // Creates the temporary file; throws when it cannot.
    void Open();
    // Writes all of data; throws at the first failed write.
    void Write(const QByteArray &data);
    // Puts the written file in place; throws when any write failed or the
    // file cannot be completed.
    void Commit();

    bool isSequential() const override { return true; }
    // errno of the first failed write, 0 when none failed.
    int Error() const { return m_error; }
    // Bytes written so far.
    qint64 Written() const { return m_written; }
    // Reads back size bytes written from offset (fewer at the end), for a
    // file finished by adding to its end (a PDF's update); throws when it
    // cannot.
    QByteArray ReadBack(qint64 offset, qint64 size);

    // Writes data as the whole of fileName (Open, Write, Commit).
    static void WriteAll(const QString &fileName, const QByteArray &data);

    // The message of a failed write of fileName, with the system's reason
    // for errno value error.
    static QString WriteError(const QString &fileName, int error);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    // The permissions the new file keeps from the file it replaces, -1 for
    // a new file; throws when the target's place holds no regular file.
    int TargetMode();
    // Writes the buffered bytes; false (and Error() set) when that fails.
    bool Flush();
    // Writes size bytes of data to the file; false (and Error() set) when
    // that fails.
    bool WriteOut(const char *data, qint64 size);
    void Discard();
    [[noreturn]] void Fail(int error);
    [[noreturn]] void Fail(const QString &reason);

    QString m_fileName;
    QByteArray m_tempPath;
    static constexpr qsizetype kBufferSize = 256 * 1024;
    QByteArray m_buffer;   // written to the file when it reaches kBufferSize
    int m_fd = -1;
    int m_error = 0;   // errno of the first failed write
    qint64 m_written = 0;
};
