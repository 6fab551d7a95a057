/*
 * Returns the registry's scanner, by default the base class, which cannot read cards.
 */
#include "kit/services/payments/CardScanner.h"

#include "kit/foundation/SharedRegistry.h"

namespace kit {

CardScanner& CardScanner::shared() {
    return SharedRegistry::instance().get<CardScanner>([] { return std::make_unique<CardScanner>(); });
}

} // namespace kit
