#pragma once

/// What the book-again dialog tells its owner.
class ORVBookTripModalViewControllerDelegate {
public:
    virtual ~ORVBookTripModalViewControllerDelegate() = default;
    /// The passenger confirmed: 0 the same trip again, 1 the return trip.
    virtual void didConfirmBookingWantedWithType(int type) = 0;
};
