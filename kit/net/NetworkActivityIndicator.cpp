/*
 * Gives the one shared activity counter, obtained from the shared registry.
 */
#include "kit/net/NetworkActivityIndicator.h"

#include "kit/foundation/SharedRegistry.h"

namespace kit {

NetworkActivityIndicator& NetworkActivityIndicator::sharedManager() {
    return shared<NetworkActivityIndicator>();
}

} // namespace kit
