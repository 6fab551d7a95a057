/*
 * Returns the one shared instance kept in the kit registry.
 */
#include "shell/forms/ORVPushAvailability.h"

#include "kit/foundation/SharedRegistry.h"

ORVPushAvailability& ORVPushAvailability::sharedAvailability() {
    return kit::shared<ORVPushAvailability>();
}
