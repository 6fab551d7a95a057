/*
 * Holds the process-wide location permission and services switch, and emits `changed` only when a
 * value actually changes.
 */
#include "kit/services/location/LocationAuthorization.h"

#include "kit/foundation/Scheduler.h"
#include "kit/foundation/SharedRegistry.h"

namespace kit {

LocationAuthorization& LocationAuthorization::shared() {
    return kit::shared<LocationAuthorization>();
}

void LocationAuthorization::setStatus(Status status) {
    if (m_status != status) {
        m_status = status;
        Q_EMIT changed();
    }
}

void LocationAuthorization::requestWhenInUseAuthorization() {
    // A request is ignored while one is pending or once a status is set.
    if (m_status != Status::NotDetermined || m_asking) {
        return;
    }
    m_asking = true;
    Scheduler::shared().after(0, this, [this] {
        m_asking = false;
        // Rechecks the status, which may have been set meanwhile. A NotDetermined answer changes
        // nothing, and clearing `m_asking` lets a later request ask again.
        if (m_status == Status::NotDetermined) {
            setStatus(m_promptAnswer);
        }
    });
}

void LocationAuthorization::setLocationServicesEnabled(bool enabled) {
    if (m_servicesEnabled != enabled) {
        m_servicesEnabled = enabled;
        Q_EMIT changed();
    }
}

} // namespace kit
