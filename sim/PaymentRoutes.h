#pragma once

#include "sim/Reply.h"
#include "sim/Request.h"

namespace sim {

class BookingService;
class City;
class UserAccounts;

/// The passenger's payment methods and discounts; every endpoint is for a signed passenger
/// (401 "invalidcredentials" otherwise) and changes that passenger's account.
///
/// - GET "paymentclienttoken": {"ClientToken", "ExternalProvider"}.
/// - POST "paymentmethod" ("Token", "Type" required; "ExternalProvider", "DeviceData", "Name",
///   "IsDefault", "ReplacesId"): adds a card and answers {"Id"}; the replaced one goes.
/// - PUT "paymentmethod" ("Id", "Name", "IsDefault"); DELETE "paymentmethod/<id>".
/// - PUT "discount" ("Code"): stores the code's card, 400 with "Warning" "invalidcode" for an
///   unknown code; GET "discount": the card, or 204 when there is none.
/// An unknown method id is 404; a body of the wrong form is 400 with a "Message".
class PaymentRoutes {
public:
    PaymentRoutes(UserAccounts& accounts, const City& city) : m_accounts(accounts), m_city(city) {}

    void install(BookingService& service);

    Reply clientToken(const Request& request);
    Reply addMethod(const Request& request);
    Reply updateMethod(const Request& request);
    Reply deleteMethod(const Request& request);
    Reply redeem(const Request& request);
    Reply discount(const Request& request);

private:
    UserAccounts& m_accounts;
    const City& m_city;
    qint64 m_nextId = 501;
    int m_nextToken = 1;
};

} // namespace sim
