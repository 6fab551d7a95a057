#pragma once

#include "sim/UserAccount.h"

#include <optional>

namespace sim {

class UserAccounts;

/// Accounts the stand-in holds from the start, so that a person running it can sign in to them.
namespace DemoAccounts {

/// A company traveller: a required cost centre and a locked department among the custom fields,
/// an invoice and an expired card (its notice is an error). Signs in as
/// "company@brisvane.test" with "brisvane1".
UserAccount companyTraveller();

/// A passenger holding every kind of method: a card that expires within 30 days (a warning), an
/// expired card (an error), an online-wallet account, an invoice, a travel account and pay in
/// car; the travel account is the default. Signs in as "wallet@brisvane.test" with "brisvane1".
UserAccount everyMethodHolder();

/// A passenger whose mobile number is not yet proved: the service refuses to book for them (but
/// in the car) until an SMS code has been checked in a request they signed, which the account
/// then keeps. Books with an invoice by default. Signs in as "unverified@brisvane.test" with
/// "brisvane1"; the code is `PhoneVerification::code()` ("1234").
UserAccount unprovedNumberHolder();

/// The account above with that id; nothing for any other id.
std::optional<UserAccount> withId(qint64 id);

/// Adds each of the accounts above whose e-mail and id no account holds: one kept from an
/// earlier run (under a new e-mail, perhaps) stays as it was changed.
void addUntaken(UserAccounts& accounts);

} // namespace DemoAccounts

} // namespace sim
