#pragma once

#include <QByteArray>
#include <QString>

namespace orvex::server {

// The database role's password is kept only as an iterated, salted SHA-256
// hash. RolePassword makes a new hash from a password and checks a password
// against a stored hash.
class RolePassword
{
public:
    static constexpr int DefaultIterations = 20000;
    // More iterations than this are a tampered setting, never checked.
    static constexpr qint64 MaxIterations = 1'000'000;
    // The longest password: what the suite's SET ROLE can quote.
    static constexpr int MaxLength = 128;

    // Why a password cannot be the role's (empty, longer than MaxLength,
    // a double quote or a control character: SET ROLE writes it as a quoted
    // identifier), or empty text when it can.
    static QString problem(const QString &password);

    // A new random salt and the hash of the password with it.
    static RolePassword make(const QString &password, int iterations = DefaultIterations);
    // A stored hash (hex texts), as kept in the settings table.
    static RolePassword fromStored(const QString &saltHex, const QString &hashHex, qint64 iterations);

    bool isValid() const
    {
        return !m_salt.isEmpty() && !m_hash.isEmpty() && m_iterations > 0 && m_iterations <= MaxIterations;
    }
    // Compares in time that does not depend on where the hashes differ.
    bool matches(const QString &password) const;

    QString saltHex() const { return QString::fromLatin1(m_salt.toHex()); }
    QString hashHex() const { return QString::fromLatin1(m_hash.toHex()); }
    qint64 iterations() const { return m_iterations; }

private:
    static QByteArray digest(const QByteArray &salt, const QString &password, qint64 iterations);

    QByteArray m_salt;
    QByteArray m_hash;
    qint64 m_iterations = 0;
};

} // namespace orvex::server
