#pragma once

#include "kit/foundation/Error.h"
#include "kit/services/location/Location.h"
#include "kit/services/location/LocationAuthorization.h"

#include <QList>

namespace kit {

class LocationManager;

/// Told of what a location manager learns. Every method is optional.
class LocationManagerDelegate {
public:
    virtual ~LocationManagerDelegate() = default;

    /// New positions, oldest first (the last is the newest).
    virtual void locationManagerDidUpdateLocations(LocationManager& manager,
                                                   const QList<Location>& locations) {
        (void)manager;
        (void)locations;
    }
    /// A failure: `LocationManager::ErrorDomain` with a `LocationManager::ErrorCode`.
    virtual void locationManagerDidFailWithError(LocationManager& manager, const Error& error) {
        (void)manager;
        (void)error;
    }
    virtual void locationManagerDidChangeAuthorizationStatus(LocationManager& manager,
                                                             LocationAuthorization::Status status) {
        (void)manager;
        (void)status;
    }
};

} // namespace kit
