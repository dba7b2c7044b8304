#pragma once

#include <QIODevice>
#include <QString>

// A file that is written whole or not at all. The bytes go to a temporary
// file beside the target; Commit() flushes it to the disk and puts it in the
// target's place only when every write succeeded. A failed write, a failed
// commit or a device dropped before its commit removes the temporary file,
// so a failure never leaves a partial file and an existing file of that
// name stays as it was. Failures throw Exception with one line that names
// the file and the reason the system gave ("Não foi possível gravar o
// arquivo X: sem espaço no dispositivo").
class TppOutputFile : public QIODevice
{
    Q_OBJECT
public:
    explicit TppOutputFile(const QString &fileName, QObject *parent = nullptr);
    ~TppOutputFile() override;

    // Creates the temporary file; throws when it cannot.
    void Open();
    // Puts the written file in place; throws when any write failed or the
    // file cannot be completed.
    void Commit();

    bool isSequential() const override { return true; }
    // Bytes written so far.
    qint64 Written() const { return m_written; }
    // Reads back what was written (a file finished by adding to its end);
    // throws when it cannot.
    QByteArray ReadBack(qint64 offset, qint64 size) const;
    // errno of the first failed write, 0 when none failed.
    int Error() const { return m_error; }

    // The message of a failed write of fileName, with the system's reason
    // for errno value error.
    static QString WriteError(const QString &fileName, int error);
    // The system's reason for an errno value, in Portuguese.
    static QString Reason(int error);

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    void Discard();
    [[noreturn]] void Fail(int error);

    QString m_fileName;
    QByteArray m_tempPath;
    int m_fd = -1;
    int m_error = 0;   // errno of the first failed write
    qint64 m_written = 0;
};
