/*
 * Produces the demo's deterministic random numbers. The constructor expands one seed into four
 * state words, next() advances them, and below, range, real and chance all derive their values
 * from next().
 */
#include "server/demo/DemoRandom.h"

namespace orvex::demo {

namespace {

// Callers pass k = 7 and k = 45, which keeps k between 1 and 63, where both shifts are defined.
quint64 rotl(quint64 x, int k)
{
    return (x << k) | (x >> (64 - k));
}

quint64 splitmix(quint64 &x)
{
    quint64 z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

DemoRandom::DemoRandom(quint64 seed)
{
    // Each state word takes a successive splitmix output, and each call advances the local copy of
    // the seed.
    for (quint64 &s : m_state)
        s = splitmix(seed);
}

quint64 DemoRandom::next()
{
    const quint64 result = rotl(m_state[1] * 5, 7) * 9;
    const quint64 t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = rotl(m_state[3], 45);
    return result;
}

// The high 64 bits of the 128-bit product fall in [0, n). For example, n = 6 and next() = 2^63
// give (2^63 * 6) >> 64 = 3.
qint64 DemoRandom::below(qint64 n)
{
    // Multiply-shift maps 64 random bits onto [0, n) without a division.
    return qint64((unsigned __int128)next() * quint64(n) >> 64);
}

qint64 DemoRandom::range(qint64 low, qint64 high)
{
    // Both ends are included: range(1, 6) asks below(6) and returns a value from 1 to 6.
    return low + below(high - low + 1);
}

double DemoRandom::real(double low, double high)
{
    // The top 53 bits scaled by 2^-53 give at most 1 - 2^-53, so the result never reaches high.
    return low + (high - low) * double(next() >> 11) * 0x1.0p-53;
}

bool DemoRandom::chance(double probability)
{
    // Because real(0, 1) always stays below 1, chance(1.0) is always true and chance(0.0) never
    // is.
    return real(0.0, 1.0) < probability;
}

} // namespace orvex::demo
