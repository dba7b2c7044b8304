/*
 * Keeps the message both as a QString and as UTF-8 bytes, so what() returns a pointer that stays
 * valid while the exception lives.
 */
#include "platform/core/Exception.h"

Exception::Exception(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

Exception::~Exception() = default;

const char *Exception::what() const noexcept
{
    return m_utf8.constData();
}

EAbort::EAbort() : Exception(QStringLiteral("Operation aborted"))
{
}

void Abort()
{
    throw EAbort();
}
