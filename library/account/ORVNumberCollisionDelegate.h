#pragma once

/// Told by the number-collision dialog, after it has closed.
class ORVNumberCollisionDelegate {
public:
    virtual ~ORVNumberCollisionDelegate() = default;

    /// The passenger claimed the number with a valid SMS code; the caller repeats its request.
    virtual void forgotPasswordAndNumberCollisionControllerDidResetPhoneNumber() = 0;
};
