#pragma once

#include "sim/CardProcessors.h"
#include "sim/Reply.h"
#include "sim/Request.h"

#include <algorithm>

namespace sim {

class BookingService;
class City;
class UserAccounts;

/// The passenger's payment methods and discounts; every endpoint is for a signed passenger
/// (401 "invalidcredentials" otherwise) and changes that passenger's account.
///
/// - GET "paymentclienttoken" ("ExternalProvider" "braintree", the default, or "stripe"):
///   {"Token"}, the processor's client token or publishable key (`CardProcessors`).
/// - POST "paymentmethod" ("Token", "Type" required; "ExternalProvider", "DeviceData", "Name",
///   "IsDefault", "ReplacesId"): resolves the processor's single-use nonce or token (unknown:
///   400 with a "Message"; a card vaulted with the rejected test code: 400 with "Warning"
///   "paymentinvalidcvvcode"), lists it as "Type" "external" with its brand, last four digits
///   and wallet e-mail, and answers {"Id"}; the replaced one goes. A card's expiry gives it
///   a notice once it is 30 days or less away (`UserAccount::record`).
/// - PUT "paymentmethod" ("Id", "Name", "IsDefault"); DELETE "paymentmethod/<id>".
/// - PUT "discount" ("Code"): stores the code's card; 406 for an unknown code, 400 with
///   "Warning" "not-eligible-for-discount" for a code the passenger may not use; GET
///   "discount": the card, or 204 when there is none.
/// An unknown method id is 404; a body of the wrong form is 400 with a "Message".
class PaymentRoutes {
public:
    PaymentRoutes(UserAccounts& accounts, const City& city, CardProcessors& processors)
        : m_accounts(accounts), m_city(city), m_processors(processors) {}

    void install(BookingService& service);

    Reply clientToken(const Request& request);
    Reply addMethod(const Request& request);
    Reply updateMethod(const Request& request);
    Reply deleteMethod(const Request& request);
    Reply redeem(const Request& request);
    Reply discount(const Request& request);

    /// The id the next payment method gets.
    qint64 nextId() const { return m_nextId; }
    /// New methods get `next` or a higher id (ids handed out before a restart stay taken).
    void countIdsFrom(qint64 next) { m_nextId = std::max(m_nextId, next); }

private:
    UserAccounts& m_accounts;
    const City& m_city;
    CardProcessors& m_processors;
    const BookingService* m_service = nullptr;
    qint64 m_nextId = 501;
};

} // namespace sim
