#pragma once

#include "sim/City.h"
#include "sim/Reply.h"
#include "sim/Request.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QMap>
#include <algorithm>
#include <functional>
#include <optional>

namespace sim {

class BookingService;
class PhoneVerification;
struct UserAccount;
class UserAccounts;

/// The passengers' orders and their life cycle. Every endpoint is for a signed passenger
/// (401 "invalidcredentials" otherwise); another passenger's order is 404, as an unknown id is.
///
/// - POST "booking" places an order: "From" (and "To", "Via" when given) must be addresses the
///   city can locate, "CollisionToken" a text, "PaymentId" (absent means 0) one of the
///   passenger's payment methods, or 0 when the passenger may pay in the car. The answer is
///   {"OrderId"}, counting from 1001. The same token from the same passenger within 1800 s
///   answers the first order's id and places nothing. A "fixed" order whose "ExpectedPrice"
///   is not the city's price for its payment method (a card promotion's price when the
///   promotion takes the method) is 409 with "Warning" "PriceHasChanged" and the new price
///   answer. The order's "Price" is that price; its "DestinationTime" is the body's, as asked
///   for, else the price's arrival time. What the body gives of "Comment", "OrderAttributes",
///   "PassengersOption", the traveller ("FirstName", "LastName", "MobilePhoneNumber", texts) and
///   the custom fields ("FieldList", an object of values by field id) the order keeps as sent and
///   answers back under the same keys; what the body leaves out the order does not hold. A
///   passenger who has not proved their number (`UserAccount::phoneNumberProved`) is refused
///   with 403 and "Warning" "requiresuserverification", but for an order paid in the car while
///   the SMS verification says that paying in the car needs no proof.
/// - GET "booking": the passenger's orders changed after "If-Modified-Since" (all of them
///   without a readable header); GET "booking/<id>": one order.
/// - DELETE "booking/<id>": 200 while the order can be cancelled (it then reads "deleted"),
///   406 with a "Message" once the car is with the customer or the trip has ended.
/// - GET "vehicleevent/<id>": the assigned car ("VehicleETA", "VehicleId", "Latitude",
///   "Longitude"), or {} before a car is assigned.
///
/// Life cycle: "pending", "underway" (one company; the car drives to the pickup and its
/// estimate falls with the clock), "withCustomer", "completed". An order for now (its pickup
/// no further ahead of its placing than the city's usual wait for a car) moves on at once; an
/// order for later stays "pending" until its car must set off to reach the pickup at its
/// pickup time. A body of the wrong form is 400 with a "Message".
class OrderRoutes {
public:
    using Now = std::function<QDateTime()>;

    OrderRoutes(UserAccounts& accounts, const City& city, const PhoneVerification& verification, Now now)
        : m_accounts(accounts), m_city(city), m_verification(verification), m_now(std::move(now)) {}

    void install(BookingService& service);

    /// Adds or replaces the order with the object's "OrderId"; such an order belongs to every
    /// signed passenger.
    void add(const QJsonObject& order);
    int count() const { return static_cast<int>(m_orders.size()); }
    /// The order as GET "booking/<id>" answers it; nothing for an unknown id.
    std::optional<QJsonObject> order(qint64 id) const;

    /// Moves the order one step on its life cycle ("pending" → "underway" → "withCustomer" →
    /// "completed"), whatever its pickup time. Returns false for an unknown id or an order that
    /// cannot move on.
    bool advance(qint64 id);
    /// Moves every order that can move on by one step, as the clock does: an order for later
    /// stays "pending" until its car must set off.
    void advanceAll();
    /// Sets any status ("noShow", "searchingNewCab", ...). Returns false for an unknown id.
    bool setStatus(qint64 id, const QString& status);
    /// Gives the orders of the passenger `formerEmail` to `email` (any letter case): the
    /// account's e-mail changed, the account and its orders stay.
    void changeOwner(const QString& formerEmail, const QString& email);

    /// The orders with their owners, to be kept between runs (the cars on their way are not).
    QJsonArray state() const;
    /// Takes the orders `state()` wrote in place of these; new orders count on from the highest id.
    void restore(const QJsonArray& state);
    /// The id the next order gets.
    qint64 nextId() const { return m_nextId; }
    /// New orders get `next` or a higher id (ids handed out before a restart stay taken).
    void countIdsFrom(qint64 next) { m_nextId = std::max(m_nextId, next); }

    Reply place(const Request& request);
    Reply list(const Request& request) const;
    Reply order(const Request& request) const;
    Reply cancel(const Request& request);
    Reply vehicleEvent(const Request& request) const;

private:
    struct Car {
        QString id;
        Position start;
        Position pickup;
        qint64 etaSeconds = 0;
        QDateTime since;
    };
    struct Order {
        /// The passenger's user name in lower case; empty for an order added by hand.
        QString owner;
        QJsonObject object;
        QDateTime modified;
        std::optional<Car> car;
    };
    struct Token {
        qint64 orderId = 0;
        QDateTime placed;
    };

    Order* find(const Request& request);
    const Order* find(const Request& request) const;
    QJsonObject answerOf(const Order& order) const;
    /// Whether a "pending" order's car must set off by now: at once for an order for now, else
    /// when the closest car's estimate no longer fits before the pickup time.
    bool carMustSetOff(const Order& order) const;
    /// The car's estimate now and where it is.
    std::pair<qint64, Position> carNow(const Car& car) const;
    void change(Order& order, const QString& status);
    /// Whether `account` must prove its number before an order paid with `paymentId` (0: in the car).
    bool awaitsProof(const UserAccount& account, qint64 paymentId) const;

    UserAccounts& m_accounts;
    const City& m_city;
    const PhoneVerification& m_verification;
    Now m_now;
    QMap<qint64, Order> m_orders;
    QHash<QString, Token> m_tokens;
    qint64 m_nextId = 1001;
};

} // namespace sim
