#pragma once

#include <QtGlobal>

/// A small xorshift generator: the same seed draws the same pictures on every machine.
class DeterministicRandom {
public:
    explicit DeterministicRandom(quint64 seed) : m_state(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}

    quint64 next() {
        m_state ^= m_state >> 12;
        m_state ^= m_state << 25;
        m_state ^= m_state >> 27;
        return m_state * 2685821657736338717ull;
    }

    /// A number in [0, 1).
    double uniform() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

    double between(double low, double high) { return low + (high - low) * uniform(); }

    bool chance(double probability) { return uniform() < probability; }

private:
    quint64 m_state;
};
