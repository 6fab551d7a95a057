#pragma once

#include "sim/UserAccount.h"

namespace sim {

/// Accounts the stand-in holds from the start, so that a person running it can sign in to them.
namespace DemoAccounts {

/// A company traveller: a required cost centre and a locked department among the custom fields,
/// an invoice and an expired card (its notice is an error). Signs in as
/// "company@brisvane.test" with "brisvane1".
UserAccount companyTraveller();

} // namespace DemoAccounts

} // namespace sim
