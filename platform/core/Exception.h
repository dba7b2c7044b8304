#pragma once

#include <QString>
#include <QByteArray>
#include <exception>

// The module's failures are exceptions. Every exception the module raises
// derives from Exception and carries a user-readable message.
class Exception : public std::exception
{
public:
    explicit Exception(QString message);
    ~Exception() override;

    const QString &Message() const noexcept { return m_message; }
    const char *what() const noexcept override;

private:
    QString m_message;
    QByteArray m_utf8;
};

// A silent abort: ends the current action without any message. Handlers and
// the application object's guard drop it.
class EAbort : public Exception
{
public:
    EAbort();
};

// An error reported by the database server or the access layer. The message
// is the server's text, unchanged.
class EDatabaseError : public Exception
{
public:
    using Exception::Exception;
};

// A conversion between text and a number or a date that failed.
class EConvertError : public Exception
{
public:
    using Exception::Exception;
};

// A file that could not be written (TOutputFile): the message names the
// file and the system's reason.
class EWriteError : public Exception
{
public:
    using Exception::Exception;
};

// Raises a silent abort.
[[noreturn]] void Abort();
