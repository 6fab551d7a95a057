#pragma once

#include <QtGlobal>
#include <random>

/// Fresh 32-bit random numbers for the screens' decorations (where the background lights
/// show next). Seeded from the system on first use; tests seed it to repeat a run.
class ORVRandomNumbers {
public:
    static ORVRandomNumbers& sharedGenerator();

    ORVRandomNumbers();

    quint32 next();
    void seed(quint32 seed);

private:
    std::mt19937 m_engine;
};
