#pragma once

#include <QString>

/// The passenger's own number as the next booking's traveller number.
namespace ORVTravellerNumber {

/// After a booking by `passenger` (a user name) with the whole number `booked`: when the
/// passenger is still the current user and the number stored for them is not a whole mobile
/// number (one kept from before numbers were checked), `booked` takes its place, so the next
/// booking starts with it instead of asking for the number again. An anonymous passenger's
/// number is kept on this device; a signed-in passenger's is changed on the account, and when
/// the service refuses, the stored number stays as it was.
void keepInPlaceOfANumberNotWhole(const QString& passenger, const QString& booked);

} // namespace ORVTravellerNumber
