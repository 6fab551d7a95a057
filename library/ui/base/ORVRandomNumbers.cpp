/*
 * Wraps a Mersenne Twister in a single shared instance from the kit's registry. The engine is
 * seeded once from the system generator when the instance is built, and `seed` restarts the
 * sequence so it can be repeated.
 */
#include "ui/base/ORVRandomNumbers.h"

#include "kit/foundation/SharedRegistry.h"

#include <QRandomGenerator>

ORVRandomNumbers& ORVRandomNumbers::sharedGenerator() {
    return kit::shared<ORVRandomNumbers>();
}

ORVRandomNumbers::ORVRandomNumbers() : m_engine(QRandomGenerator::system()->generate()) {}

quint32 ORVRandomNumbers::next() {
    // `std::mt19937` yields 32-bit values, so the cast loses nothing.
    return static_cast<quint32>(m_engine());
}

void ORVRandomNumbers::seed(quint32 seed) {
    m_engine.seed(seed);
}
