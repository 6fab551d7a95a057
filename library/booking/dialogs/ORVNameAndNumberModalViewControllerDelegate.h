#pragma once

#include <QString>

/// Told the traveller's name and number from the name and number dialog, in this order, and
/// asked to book when the dialog was opened for booking.
class ORVNameAndNumberModalViewControllerDelegate {
public:
    virtual ~ORVNameAndNumberModalViewControllerDelegate() = default;
    virtual void didUpdateFirstName(const QString& firstName, const QString& lastName) = 0;
    /// The number in E.164 form.
    virtual void didUpdateNumber(const QString& number) = 0;
    virtual void didConfirmBooking() = 0;
};
