#pragma once

#include <QString>

class ORVUser;

/// The passenger's own number as the next booking's traveller number, when the number the
/// passenger holds is not a whole mobile number (one kept from before numbers were checked).
///
/// A number typed for a trip is the trip's: the account's number changes only where the
/// passenger changes it (personal details, with its SMS check). What stays of a number the
/// passenger typed for themselves is kept on this device for them: in the anonymous user's
/// record for a passenger without an account, beside the account for a signed-in one. A booking
/// for someone else (a traveller named other than the passenger) keeps nothing.
namespace ORVTravellerNumber {

/// The number a booking by `user` starts with: the user's own, unless it is not whole and this
/// device keeps one the passenger typed for themselves.
QString numberForBooking(const ORVUser& user);

/// After a booking by `passenger` (a user name) for `travellerName` with the whole number
/// `booked`: when the passenger is still the current user, travelled themselves, and the number
/// they hold is not whole, `booked` is kept on this device for their next booking.
void keepAfterBooking(const QString& passenger, const QString& travellerName, const QString& booked);

/// Forgets the number kept on this device for the signed-in passenger `username`; it goes with
/// the account's other local data when the passenger signs out.
void forgetKeptNumber(const QString& username);

} // namespace ORVTravellerNumber
