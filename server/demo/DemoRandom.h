#pragma once

#include <QtGlobal>

namespace orvex::demo {

// The demo's source of chance: xoshiro256** seeded through splitmix64. Its
// sequence depends on the seed only (not on the compiler's standard library),
// so a seed gives the same plant on every machine.
class DemoRandom
{
public:
    explicit DemoRandom(quint64 seed);

    quint64 next();
    // A whole number in [0, n) (n > 0).
    qint64 below(qint64 n);
    // A whole number in [low, high].
    qint64 range(qint64 low, qint64 high);
    // A real number in [low, high).
    double real(double low, double high);
    // True with the given probability.
    bool chance(double probability);

private:
    quint64 m_state[4];
};

} // namespace orvex::demo
