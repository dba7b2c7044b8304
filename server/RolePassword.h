#pragma once

#include <QByteArray>
#include <QString>

namespace orvex::server {

// The database role's password is kept only as an Argon2id hash made by
// libsodium's crypto_pwhash_str, a text that carries its own salt and
// parameters ("$argon2id$v=19$m=65536,t=2,p=1$..."). A database made before
// holds the former scheme (SHA-256 repeated over a salt, as hex texts with
// an iteration count); such a hash is still checked, and needsRehash() says
// that it is to be replaced by a new one once the password is known right.
class RolePassword
{
public:
    // More iterations than this in a hash of the former scheme are a
    // tampered setting, never checked.
    static constexpr qint64 MaxIterations = 1'000'000;
    // An Argon2id hash asking for more memory (KiB) or passes than these is
    // a tampered setting too: refused before any work.
    static constexpr qint64 MaxMemoryKiB = 256 * 1024;
    static constexpr qint64 MaxPasses = 16;
    // The longest password: what the suite's SET ROLE can quote.
    static constexpr int MaxLength = 128;

    // Why a password cannot be the role's (empty, longer than MaxLength,
    // a double quote or a control character: SET ROLE writes it as a quoted
    // identifier), or empty text when it can.
    static QString problem(const QString &password);

    // A new Argon2id hash of the password (libsodium's interactive limits).
    // Throws std::runtime_error when libsodium cannot make it (no memory).
    static RolePassword make(const QString &password);
    // A stored hash as kept in the settings table: the hash text and, for
    // the former scheme, its salt (hex) and iteration count.
    static RolePassword fromStored(const QString &hash, const QString &saltHex = QString(), qint64 iterations = 0);
    // A hash of the former scheme, for tests and for the upgrade path.
    static RolePassword makeFormer(const QString &password, int iterations);

    bool isValid() const;
    // Compares in time that does not depend on where the hashes differ.
    bool matches(const QString &password) const;
    // The former scheme, or Argon2id with weaker limits than make() uses.
    bool needsRehash() const;

    // The text kept in the settings table as the hash.
    QString hash() const { return m_hash; }
    // The former scheme's salt and iterations (empty, 0 for Argon2id).
    QString saltHex() const { return QString::fromLatin1(m_salt.toHex()); }
    qint64 iterations() const { return m_iterations; }

private:
    static QByteArray digest(const QByteArray &salt, const QString &password, qint64 iterations);
    bool former() const { return !m_salt.isEmpty(); }

    QString m_hash;     // Argon2id text, or the former scheme's hex digest
    QByteArray m_salt;  // former scheme only
    qint64 m_iterations = 0;
};

} // namespace orvex::server
