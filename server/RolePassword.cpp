/*
 * Hashes and checks the role's password in two schemes: Argon2id through libsodium for new hashes,
 * and the former salted, repeated SHA-256 for stored ones. fromStored tells them apart by the
 * leading '$' of an Argon2id text and keeps a salt only for the former scheme. former() then picks
 * the path in isValid, matches and needsRehash. Right Argon2id checks are remembered in a
 * process-wide, mutex-guarded set of keyed digests, so a repeated check skips the costly hash.
 */
#include "server/RolePassword.h"

#include "platform/core/InputChecks.h"

#include <QCryptographicHash>
#include <QMutex>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <sodium.h>
#include <stdexcept>

namespace orvex::server {

namespace {

void RequireSodium()
{
    // The static runs sodium_init once, in a thread-safe way; a failure is remembered, and every
    // later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium could not be initialised");
}

// The password's bytes, wiped when they go.
struct Secret
{
    QByteArray bytes;
    explicit Secret(const QString &password) : bytes(password.toUtf8()) {}
    // Runs even when a caller throws after the Secret was made, so the UTF-8 copy of the password
    // is zeroed on every way out.
    ~Secret() { sodium_memzero(bytes.data(), size_t(bytes.size())); }
    Secret(const Secret &) = delete;
    Secret &operator=(const Secret &) = delete;
};

// The pairs of stored hash and password this process has already checked
// right, so that a session's next SET ROLE does not pay for Argon2id again
// (each check costs 64 MiB and tens of milliseconds). Only a digest of the
// pair is kept, keyed by a random key of this process: never the password.
class CheckedPairs
{
public:
    static CheckedPairs &Instance()
    {
        static CheckedPairs pairs;
        return pairs;
    }
    bool Contains(const QString &hash, const QByteArray &secret)
    {
        const QByteArray digest = Digest(hash, secret);
        const QMutexLocker lock(&m_mutex);
        return m_digests.contains(digest);
    }
    void Insert(const QString &hash, const QByteArray &secret)
    {
        const QByteArray digest = Digest(hash, secret);
        const QMutexLocker lock(&m_mutex);
        // The set is emptied whole at 64 entries, so it never holds more than 64 digests; a
        // dropped pair only costs one more full check.
        if (m_digests.size() >= 64)
            m_digests.clear();
        m_digests.insert(digest);
    }

private:
    // The key is random for each process, so the digests mean nothing outside it and differ from
    // run to run.
    CheckedPairs() { crypto_generichash_keygen(m_key); }
    QByteArray Digest(const QString &hash, const QByteArray &secret) const
    {
        crypto_generichash_state state;
        crypto_generichash_init(&state, m_key, sizeof m_key, crypto_generichash_BYTES);
        const QByteArray stored = hash.toLatin1();
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(stored.constData()),
                                  quint64(stored.size() + 1)); // with its terminating zero as a separator
        crypto_generichash_update(&state, reinterpret_cast<const unsigned char *>(secret.constData()),
                                  quint64(secret.size()));
        QByteArray digest(crypto_generichash_BYTES, Qt::Uninitialized);
        crypto_generichash_final(&state, reinterpret_cast<unsigned char *>(digest.data()), size_t(digest.size()));
        return digest;
    }

    unsigned char m_key[crypto_generichash_KEYBYTES];
    QMutex m_mutex;
    QSet<QByteArray> m_digests;
};

// An Argon2id text whose memory and passes are within the limits; anything
// else (another algorithm, a tampered or broken text) is not checked.
bool WithinLimits(const QString &hash)
{
    // Example: "$argon2id$v=19$m=65536,t=2,p=1$..." gives 65536 KiB and 2 passes, both within the
    // limits. The digit counts cap the captures, so toLongLong cannot overflow.
    static const QRegularExpression argon2id(QStringLiteral(R"(^\$argon2id\$v=19\$m=(\d{1,10}),t=(\d{1,10}),p=(\d{1,3})\$)"));
    const QRegularExpressionMatch m = argon2id.match(hash);
    if (!m.hasMatch())
        return false;
    const qint64 memory = m.captured(1).toLongLong();
    const qint64 passes = m.captured(2).toLongLong();
    // The length bound leaves room in libsodium's string buffer for the text and its terminating
    // zero.
    return memory > 0 && memory <= RolePassword::MaxMemoryKiB && passes > 0 && passes <= RolePassword::MaxPasses
           && hash.size() < crypto_pwhash_STRBYTES;
}

} // namespace

RolePassword RolePassword::make(const QString &password)
{
    RequireSodium();
    const Secret secret(password);
    char out[crypto_pwhash_STRBYTES];
    // These are the same limits needsRehash compares against, so a fresh hash does not ask to be
    // rehashed.
    if (crypto_pwhash_str(out, secret.bytes.constData(), quint64(secret.bytes.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("the role password could not be hashed (out of memory)");
    RolePassword p;
    p.m_hash = QString::fromLatin1(out);
    return p;
}

RolePassword RolePassword::makeFormer(const QString &password, int iterations)
{
    RolePassword p;
    p.m_salt.resize(16);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(p.m_salt.data()),
                                          p.m_salt.size() / int(sizeof(quint32)));
    p.m_iterations = iterations;
    p.m_hash = QString::fromLatin1(digest(p.m_salt, password, iterations).toHex());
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

RolePassword RolePassword::fromStored(const QString &hash, const QString &saltHex, qint64 iterations)
{
    RolePassword p;
    p.m_hash = hash;
    // Any text not starting with '$' is read as the former scheme and takes the salt and count. An
    // empty saltHex leaves former() false, and isValid then demands the Argon2id form.
    if (!hash.startsWith(QLatin1Char('$'))) {
        p.m_salt = QByteArray::fromHex(saltHex.toLatin1());
        p.m_iterations = iterations;
    }
    return p;
}

bool RolePassword::isValid() const
{
    if (former())
        return !m_hash.isEmpty() && m_iterations > 0 && m_iterations <= MaxIterations;
    return WithinLimits(m_hash);
}

bool RolePassword::matches(const QString &password) const
{
    // An invalid hash is refused before any hashing, so an out-of-range memory, pass or iteration
    // setting costs no work.
    if (!isValid())
        return false;
    const Secret secret(password);
    if (!former()) {
        RequireSodium();
        CheckedPairs &checked = CheckedPairs::Instance();
        // A pair already checked right returns at once; only right answers are stored, so a wrong
        // password always pays the full check.
        if (checked.Contains(m_hash, secret.bytes))
            return true;
        const bool right = crypto_pwhash_str_verify(m_hash.toLatin1().constData(), secret.bytes.constData(),
                                                    quint64(secret.bytes.size()))
                           == 0;
        if (right)
            checked.Insert(m_hash, secret.bytes);
        return right;
    }
    const QByteArray candidate = digest(m_salt, password, m_iterations);
    const QByteArray stored = QByteArray::fromHex(m_hash.toLatin1());
    // The sizes are compared first because sodium_memcmp needs equal lengths; a stored text of
    // another length simply fails.
    return candidate.size() == stored.size()
           && sodium_memcmp(candidate.constData(), stored.constData(), size_t(stored.size())) == 0;
}

bool RolePassword::needsRehash() const
{
    if (former())
        return true;
    RequireSodium();
    return crypto_pwhash_str_needs_rehash(m_hash.toLatin1().constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
           != 0;
}

QByteArray RolePassword::digest(const QByteArray &salt, const QString &password, qint64 iterations)
{
    const QByteArray secret = password.toUtf8();
    // Example with 3 iterations: h1 = SHA-256(salt+secret), h2 = SHA-256(h1+salt+secret), h3 =
    // SHA-256(h2+salt+secret). With 1 iteration or fewer, h1 is returned.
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
