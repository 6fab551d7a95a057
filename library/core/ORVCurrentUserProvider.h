#pragma once

#include "core/ORVRequestCredentials.h"

#include <optional>

/// Where the request pipeline finds the current user when it signs a request. The owner of the
/// current user implements it and installs itself on the shared client.
class ORVCurrentUserProvider {
public:
    virtual ~ORVCurrentUserProvider() = default;

    /// The current user's credentials, asked for each time a request is built; nothing when
    /// there is no current user.
    virtual std::optional<ORVRequestCredentials> currentUserCredentials() const = 0;
};
