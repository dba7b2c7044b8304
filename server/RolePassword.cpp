#include "server/RolePassword.h"

#include "platform/core/InputChecks.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace orvex::server {

RolePassword RolePassword::make(const QString &password, int iterations)
{
    RolePassword p;
    p.m_salt.resize(16);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(p.m_salt.data()),
                                          p.m_salt.size() / int(sizeof(quint32)));
    p.m_iterations = iterations;
    p.m_hash = digest(p.m_salt, password, iterations);
    return p;
}

QString RolePassword::problem(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("the role password must not be empty");
    if (password.size() > MaxLength)
        return QStringLiteral("the role password must not be longer than %1 characters").arg(MaxLength);
    if (password.contains(QLatin1Char('"')))
        return QStringLiteral("the role password must not hold a double quote");
    if (InputChecks::HasControlCharacter(password))
        return QStringLiteral("the role password must not hold control characters");
    return QString();
}

RolePassword RolePassword::fromStored(const QString &saltHex, const QString &hashHex, qint64 iterations)
{
    RolePassword p;
    p.m_salt = QByteArray::fromHex(saltHex.toLatin1());
    p.m_hash = QByteArray::fromHex(hashHex.toLatin1());
    p.m_iterations = iterations;
    return p;
}

bool RolePassword::matches(const QString &password) const
{
    if (!isValid())
        return false;
    const QByteArray candidate = digest(m_salt, password, m_iterations);
    if (candidate.size() != m_hash.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < candidate.size(); ++i)
        diff |= static_cast<unsigned char>(candidate[i] ^ m_hash[i]);
    return diff == 0;
}

QByteArray RolePassword::digest(const QByteArray &salt, const QString &password, qint64 iterations)
{
    const QByteArray secret = password.toUtf8();
    QByteArray h = QCryptographicHash::hash(salt + secret, QCryptographicHash::Sha256);
    for (qint64 i = 1; i < iterations; ++i) {
        QCryptographicHash step(QCryptographicHash::Sha256);
        step.addData(h);
        step.addData(salt);
        step.addData(secret);
        h = step.result();
    }
    return h;
}

} // namespace orvex::server
