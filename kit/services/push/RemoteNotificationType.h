#pragma once

#include <QFlags>

namespace kit {

/// The ways a remote notification may show itself to the passenger.
enum class RemoteNotificationType {
    None = 0,
    Badge = 1 << 0,
    Sound = 1 << 1,
    Alert = 1 << 2,
};
Q_DECLARE_FLAGS(RemoteNotificationTypes, RemoteNotificationType)
Q_DECLARE_OPERATORS_FOR_FLAGS(RemoteNotificationTypes)

} // namespace kit
