/*
 * Hands out the process-wide calendar settings through the shared registry.
 */
#include "kit/services/calendar/CalendarService.h"

#include "kit/foundation/SharedRegistry.h"

namespace kit {

CalendarService& CalendarService::shared() {
    return kit::shared<CalendarService>();
}

} // namespace kit
