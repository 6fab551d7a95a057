/*
 * Keeps the simulated taxi orders by id and answers the booking routes for placing, listing,
 * fetching, cancelling and tracking a car. Each order holds its owner (the lower-cased "u" query
 * value, empty for orders given to add), the JSON that is answered, the time it last changed and,
 * once a car is assigned, the car's route. place checks the body, returns the earlier order for a
 * collision token repeated within half an hour, picks the payment method, prices the trip through
 * m_city and stores a pending order. advance and advanceAll move orders from pending through
 * underway and withCustomer to completed; answerOf adds the car's current position to each answer;
 * state and restore turn the orders into JSON and back.
 */
#include "sim/OrderRoutes.h"

#include "sim/BookingService.h"
#include "sim/PhoneVerification.h"
#include "sim/UserAccounts.h"
#include "sim/http/HttpDate.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// Half an hour: the same collision token from the same owner within it returns the first order's
// id instead of placing another.
constexpr qint64 TokenLifetimeSeconds = 1800;

const QString kPending = QStringLiteral("pending");
const QString kUnderway = QStringLiteral("underway");
const QString kWithCustomer = QStringLiteral("withCustomer");
const QString kCompleted = QStringLiteral("completed");
const QString kDeleted = QStringLiteral("deleted");

Reply notSigned() {
    return Reply::empty(401).withHeader(WarningHeader, "invalidcredentials");
}

Reply noSuchOrder() {
    return Reply::message(404, QStringLiteral("There is no such order."));
}

// Lower-cased so the owner matches whatever case the e-mail is sent in.
QString ownerOf(const Request& request) {
    return request.query.value("u").toLower();
}

/// The address as the order keeps it: always with a "Type".
QJsonObject typedAddress(QJsonObject address) {
    // A missing, non-string or empty "Type" becomes "address".
    if (!address.value("Type").isString() || address.value("Type").toString().isEmpty()) {
        address.insert("Type", QStringLiteral("address"));
    }
    return address;
}

// change() writes this into "CanCancel", so the flag follows each status change.
bool cancellable(const QString& status) {
    return status != kWithCustomer && status != kCompleted && status != QStringLiteral("noShow") &&
           status != kDeleted;
}

/// The digits of a car's name ("V101" gives "101").
QString vehicleNumber(const QString& carId) {
    QString digits;
    for (const QChar c : carId) {
        if (c.isDigit()) {
            digits.append(c);
        }
    }
    // No digits gives "0", so vehicleEvent's toLongLong yields 0 for a name like "Car".
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

/// What an order keeps of its body exactly as it was sent, and answers back under the same keys:
/// the message to the driver, the extras, the passengers, the traveller's name and mobile number
/// and the values of the account's custom fields by field id.
const char* const kKeptAsSent[] = {"Comment",  "OrderAttributes",   "PassengersOption", "FirstName",
                                   "LastName", "MobilePhoneNumber", "FieldList"};

bool isOptionalText(const QJsonObject& body, const char* key) {
    // Absent, or present as a string; a JSON null under the key fails.
    return !body.contains(QLatin1String(key)) || body.value(QLatin1String(key)).isString();
}

/// Whether the body's keys besides the trip and the token are of the right form, when given.
bool hasRightForm(const QJsonObject& body) {
    for (const char* key : {"Comment", "PriceType", "FirstName", "LastName", "MobilePhoneNumber"}) {
        if (!isOptionalText(body, key)) {
            return false;
        }
    }
    // PaymentId must be a JSON number, OrderAttributes an array and FieldList an object, each only
    // when present.
    return (!body.contains("PaymentId") || body.value("PaymentId").isDouble()) &&
           (!body.contains("OrderAttributes") || body.value("OrderAttributes").isArray()) &&
           (!body.contains("FieldList") || body.value("FieldList").isObject());
}

} // namespace

void OrderRoutes::install(BookingService& service) {
    // The handlers capture this, so this object must outlive the routes that call them.
    service.route("POST", QStringLiteral("booking"), [this](const Request& r) { return place(r); });
    service.route("GET", QStringLiteral("booking"), [this](const Request& r) { return list(r); });
    service.route("GET", QStringLiteral("booking/<id>"), [this](const Request& r) { return order(r); });
    service.route("DELETE", QStringLiteral("booking/<id>"), [this](const Request& r) { return cancel(r); });
    service.route("GET", QStringLiteral("vehicleevent/<id>"),
                  [this](const Request& r) { return vehicleEvent(r); });
}

void OrderRoutes::add(const QJsonObject& order) {
    // The empty owner makes the order visible to every signed-in user in list and find.
    m_orders.insert(order.value("OrderId").toInteger(), Order{QString(), order, m_now(), std::nullopt});
}

QJsonArray OrderRoutes::state() const {
    QJsonArray orders;
    for (const Order& order : m_orders) {
        orders.append(QJsonObject{{"Owner", order.owner},
                                  {"Order", order.object},
                                  {"Modified", order.modified.toUTC().toString(Qt::ISODateWithMs)}});
    }
    return orders;
}

void OrderRoutes::restore(const QJsonArray& state) {
    m_orders.clear();
    for (const QJsonValue& value : state) {
        const QJsonObject kept = value.toObject();
        const QJsonObject object = kept.value("Order").toObject();
        const qint64 id = object.value("OrderId").toInteger();
        if (id <= 0) {
            continue;
        }
        // A missing or unreadable "Modified" falls back to now, so such an order counts as changed
        // for If-Modified-Since.
        QDateTime modified = QDateTime::fromString(kept.value("Modified").toString(), Qt::ISODateWithMs);
        m_orders.insert(id, Order{kept.value("Owner").toString(), object,
                                  modified.isValid() ? modified : m_now(), std::nullopt});
        // Restoring ids 7 and 12 leaves m_nextId at least 13, so new orders never reuse a restored
        // id.
        m_nextId = std::max(m_nextId, id + 1);
    }
}

std::optional<QJsonObject> OrderRoutes::order(qint64 id) const {
    const auto found = m_orders.constFind(id);
    return found == m_orders.constEnd() ? std::nullopt : std::optional<QJsonObject>(answerOf(*found));
}

bool OrderRoutes::advance(qint64 id) {
    const auto found = m_orders.find(id);
    if (found == m_orders.end()) {
        return false;
    }
    Order& order = *found;
    const QString status = order.object.value("Status").toString();
    // searchingNewCab is handled like pending: a car is chosen anew.
    if (status == kPending || status == QStringLiteral("searchingNewCab")) {
        const QJsonObject pickupAddress = order.object.value("From").toObject();
        const std::optional<Position> pickup = m_city.locate(pickupAddress);
        const std::optional<QJsonObject> closest = m_city.closestVehicle(pickupAddress);
        Car car;
        // With no vehicle found, car "V100" starts at the pickup with an ETA of 0, so it is
        // already there; an unlocatable pickup gives a default Position.
        car.id = closest ? closest->value("VehicleId").toString() : QStringLiteral("V100");
        car.pickup = pickup.value_or(Position{});
        car.start = closest ? Position{closest->value("VehicleLatitude").toDouble(),
                                       closest->value("VehicleLongitude").toDouble()}
                            : car.pickup;
        car.etaSeconds = closest ? closest->value("EstimatedPickupInSeconds").toInteger() : 0;
        car.since = m_now();
        order.car = car;
        change(order, kUnderway);
        return true;
    }
    if (status == kUnderway) {
        if (order.car) {
            // Arrived: the ETA drops to 0 and the start moves to the pickup, so carNow reports the
            // pickup position.
            order.car->etaSeconds = 0;
            order.car->start = order.car->pickup;
        }
        change(order, kWithCustomer);
        return true;
    }
    if (status == kWithCustomer) {
        change(order, kCompleted);
        return true;
    }
    // Completed, deleted, noShow or unknown statuses stay as they are.
    return false;
}

void OrderRoutes::advanceAll() {
    const QList<qint64> ids = m_orders.keys();
    for (const qint64 id : ids) {
        const Order& order = *m_orders.constFind(id);
        // Every order not pending steps on at each call; a pending one only once carMustSetOff.
        if (order.object.value("Status").toString() != kPending || carMustSetOff(order)) {
            advance(id);
        }
    }
}

// An order for now (pickup within the tariff's pickup delay of the order date, or times that
// cannot be read) sets off at once. A pre-booked one sets off when the time left is no more than
// the closest car's ETA: with 480 s ETA, at 600 s left it waits, at 480 s it goes.
bool OrderRoutes::carMustSetOff(const Order& order) const {
    const QDateTime placed = ServiceTime::readIso8601(order.object.value("OrderDate").toString());
    const QDateTime pickupTime = ServiceTime::readIso8601(order.object.value("PickupTime").toString());
    if (!placed.isValid() || !pickupTime.isValid() ||
        placed.secsTo(pickupTime) <= m_city.tariff().pickupDelaySeconds) {
        return true;
    }
    const std::optional<QJsonObject> car = m_city.closestVehicle(order.object.value("From").toObject());
    const qint64 etaSeconds = car ? car->value("EstimatedPickupInSeconds").toInteger() : 0;
    return m_now().secsTo(pickupTime) <= etaSeconds;
}

bool OrderRoutes::setStatus(qint64 id, const QString& status) {
    const auto found = m_orders.find(id);
    if (found == m_orders.end()) {
        return false;
    }
    change(*found, status);
    return true;
}

// Moves orders and collision tokens from one e-mail to another, both compared lower-cased.
void OrderRoutes::changeOwner(const QString& formerEmail, const QString& email) {
    const QString former = formerEmail.toLower();
    const QString owner = email.toLower();
    for (Order& order : m_orders) {
        if (order.owner == former) {
            order.owner = owner;
        }
    }
    const QString formerPrefix = former + QLatin1Char('\n');
    QHash<QString, Token> tokens;
    for (auto token = m_tokens.cbegin(); token != m_tokens.cend(); ++token) {
        const QString key =
            token.key().startsWith(formerPrefix) ? owner + token.key().mid(former.size()) : token.key();
        tokens.insert(key, token.value());
    }
    m_tokens = tokens;
}

bool OrderRoutes::awaitsProof(const UserAccount& account, qint64 paymentId) const {
    // An unproved phone number blocks every card payment, and paying in the car only when
    // verification demands it.
    return !account.phoneNumberProved && (paymentId != 0 || m_verification.payInCarRequiresVerification());
}

// Every status change passes here, keeping "CanCancel" and `modified` in step with "Status"; list
// relies on `modified` for If-Modified-Since.
void OrderRoutes::change(Order& order, const QString& status) {
    order.object.insert("Status", status);
    order.object.insert("CanCancel", cancellable(status));
    order.modified = m_now();
}

std::pair<qint64, Position> OrderRoutes::carNow(const Car& car) const {
    // With etaSeconds 300 and 120 s since, eta is 180 and travelled 0.4, so the car lies 40% of
    // the way from start to pickup; an ETA of 0 means travelled 1, at the pickup.
    const qint64 elapsed = std::max<qint64>(0, car.since.secsTo(m_now()));
    const qint64 eta = std::max<qint64>(0, car.etaSeconds - elapsed);
    const double travelled = car.etaSeconds > 0 ? double(car.etaSeconds - eta) / double(car.etaSeconds) : 1.0;
    return {eta, Position{car.start.latitude + travelled * (car.pickup.latitude - car.start.latitude),
                          car.start.longitude + travelled * (car.pickup.longitude - car.start.longitude)}};
}

// The stored order plus live car fields, worked out anew on each answer with the order's current
// status.
QJsonObject OrderRoutes::answerOf(const Order& order) const {
    QJsonObject answer = order.object;
    if (order.car) {
        const auto [eta, position] = carNow(*order.car);
        answer.insert("VehicleETA", eta);
        answer.insert("VehicleLatitude", position.latitude);
        answer.insert("VehicleLongitude", position.longitude);
        const QString status = answer.value("Status").toString();
        answer.insert("DeliveryCompanyInformation",
                      QJsonArray{QJsonObject{{"Name", QStringLiteral("Brisvane Taxi")},
                                             {"Identifier", QStringLiteral("1")},
                                             {"VehicleId", vehicleNumber(order.car->id)},
                                             {"Status", status},
                                             {"PhoneNr", QStringLiteral("+4618100100")},
                                             {"Color", QStringLiteral("#FFD200")},
                                             {"ShortName", QStringLiteral("BT")}}});
    }
    return answer;
}

OrderRoutes::Order* OrderRoutes::find(const Request& request) {
    // The cast only removes the const the call added, since this overload runs on a non-const
    // object.
    return const_cast<Order*>(std::as_const(*this).find(request));
}

const OrderRoutes::Order* OrderRoutes::find(const Request& request) const {
    bool isNumber = false;
    // A non-numeric id finds nothing.
    const qint64 id = request.arguments.value("id").toLongLong(&isNumber);
    const auto found = isNumber ? m_orders.constFind(id) : m_orders.constEnd();
    // An order with an empty owner matches any user; another owner's order is answered as missing,
    // not as forbidden.
    if (found == m_orders.constEnd() || (!found->owner.isEmpty() && found->owner != ownerOf(request))) {
        return nullptr;
    }
    return &*found;
}

Reply OrderRoutes::place(const Request& request) {
    // No "u" means not signed in.
    if (request.query.value("u").isEmpty()) {
        return notSigned();
    }
    const QJsonObject body = request.jsonObject();
    const QString token = body.value("CollisionToken").toString();
    if (!body.value("CollisionToken").isString() || token.isEmpty()) {
        return Reply::message(400, QStringLiteral("An order needs a \"CollisionToken\"."));
    }
    if (!body.value("From").isObject() || !m_city.locate(body.value("From").toObject())) {
        return Reply::message(400, QStringLiteral("The pickup address is unknown."));
    }
    // "To" and "Via" are optional, but when present each must be an address the city can locate.
    for (const char* key : {"To", "Via"}) {
        if (body.contains(QLatin1String(key)) &&
            (!body.value(QLatin1String(key)).isObject() ||
             !m_city.locate(body.value(QLatin1String(key)).toObject()))) {
            return Reply::message(400,
                                  QStringLiteral("The address \"%1\" is unknown.").arg(QLatin1String(key)));
        }
    }
    if (!hasRightForm(body)) {
        return Reply::message(400, QStringLiteral("The order body is not of the right form."));
    }

    const QString owner = ownerOf(request);
    const QString tokenKey = owner + QLatin1Char('\n') + token;
    const QDateTime now = m_now();
    const auto previous = m_tokens.constFind(tokenKey);
    // A repeat within the lifetime places nothing; an older entry is overwritten once this order
    // is stored.
    if (previous != m_tokens.constEnd() && previous->placed.secsTo(now) < TokenLifetimeSeconds) {
        return Reply::json(QJsonObject{{"OrderId", previous->orderId}});
    }

    // With no signer account, paying in the car is allowed and any PaymentId fails, since the
    // payment list is empty.
    const UserAccount* account = m_accounts.signer(request);
    const qint64 paymentId = body.value("PaymentId").toInteger(0);
    QJsonObject paymentType{{"Id", 0}, {"Type", QStringLiteral("paycash")}};
    if (paymentId == 0) {
        if (account && !account->canPayInCar) {
            return Reply::message(400, QStringLiteral("Paying in the car is not allowed."));
        }
    } else {
        bool known = false;
        // The last method with a matching "Id" wins.
        for (const QJsonValue& method : account ? account->paymentList : QJsonArray()) {
            if (method.toObject().value("Id").toInteger() == paymentId) {
                paymentType = method.toObject();
                known = true;
            }
        }
        if (!known) {
            return Reply::message(400, QStringLiteral("There is no such payment method."));
        }
    }
    // Refused before pricing, so no id is used.
    if (account && awaitsProof(*account, paymentId)) {
        return Reply::empty(403).withHeader(WarningHeader, "requiresuserverification");
    }

    // Pricing needs a locatable pickup, hence the same message as above.
    const std::optional<QJsonObject> price = m_city.price(body, now);
    if (!price) {
        return Reply::message(400, QStringLiteral("The pickup address is unknown."));
    }
    // The price a fixed-price order expects is the one its payment method pays, promotion included.
    const double total = City::priceFor(*price, paymentType);
    // The expected price must equal the total exactly; a missing ExpectedPrice reads as -1. The
    // 409 carries the fresh price.
    if (body.value("PriceType").toString() == QStringLiteral("fixed") &&
        body.value("ExpectedPrice").toDouble(-1) != total) {
        return Reply::json(*price, 409).withHeader(WarningHeader, "PriceHasChanged");
    }

    // An id is taken only after every check, so refused orders leave no gap in the numbering.
    const qint64 id = m_nextId++;
    QJsonObject order{{"OrderId", id},
                      {"OrderDate", m_city.time().iso8601(now)},
                      {"PickupTime", price->value("PickupTime")},
                      {"Price", total},
                      {"Currency", price->value("Currency")},
                      {"CanModify", false},
                      {"From", typedAddress(body.value("From").toObject())},
                      {"PaymentType", paymentType}};
    // The arrival the passenger asked for stays as asked: worked back out from the pickup, sent
    // to the minute, it would lose the seconds the price took off it ("08:00" would be "07:59").
    const QDateTime askedArrival = m_city.time().readLocalTime(body.value("DestinationTime").toString());
    // Without a readable asked arrival the price's "ArrivalTime" is used, and with neither the
    // order has no "DestinationTime".
    if (askedArrival.isValid()) {
        order.insert("DestinationTime", m_city.time().iso8601(askedArrival));
    } else if (price->contains("ArrivalTime")) {
        order.insert("DestinationTime", price->value("ArrivalTime"));
    }
    for (const char* key : {"To", "Via"}) {
        if (body.contains(QLatin1String(key))) {
            order.insert(QLatin1String(key), typedAddress(body.value(QLatin1String(key)).toObject()));
        }
    }
    // Copied verbatim, after hasRightForm has checked their form.
    for (const char* key : kKeptAsSent) {
        if (body.contains(QLatin1String(key))) {
            order.insert(QLatin1String(key), body.value(QLatin1String(key)));
        }
    }
    Order placed{owner, order, now, std::nullopt};
    // Sets "Status" to pending, "CanCancel" to true and `modified` to now before the order is
    // stored.
    change(placed, kPending);
    m_orders.insert(id, placed);
    m_tokens.insert(tokenKey, Token{id, now});
    return Reply::json(QJsonObject{{"OrderId", id}});
}

Reply OrderRoutes::list(const Request& request) const {
    if (request.query.value("u").isEmpty()) {
        return notSigned();
    }
    // Without a date HttpDate::parse can read, every visible order is listed; with one, only
    // orders modified strictly later.
    const std::optional<QDateTime> since = HttpDate::parse(request.header("If-Modified-Since"));
    const QString owner = ownerOf(request);
    QJsonArray answer;
    for (const Order& order : m_orders) {
        if ((order.owner.isEmpty() || order.owner == owner) && (!since || order.modified > *since)) {
            answer.append(answerOf(order));
        }
    }
    return Reply::json(answer);
}

Reply OrderRoutes::order(const Request& request) const {
    if (request.query.value("u").isEmpty()) {
        return notSigned();
    }
    const Order* found = find(request);
    return found ? Reply::json(answerOf(*found)) : noSuchOrder();
}

// A cancelled order stays stored with status deleted and is still listed; cancelling it again
// gives 406.
Reply OrderRoutes::cancel(const Request& request) {
    if (request.query.value("u").isEmpty()) {
        return notSigned();
    }
    Order* found = find(request);
    if (!found) {
        return noSuchOrder();
    }
    if (!cancellable(found->object.value("Status").toString())) {
        return Reply::message(406, QStringLiteral("The order can no longer be cancelled."));
    }
    change(*found, kDeleted);
    return Reply::json(QJsonObject{});
}

Reply OrderRoutes::vehicleEvent(const Request& request) const {
    if (request.query.value("u").isEmpty()) {
        return notSigned();
    }
    const Order* found = find(request);
    if (!found) {
        return noSuchOrder();
    }
    // No car assigned yet answers an empty object.
    if (!found->car) {
        return Reply::json(QJsonObject{});
    }
    const auto [eta, position] = carNow(*found->car);
    // "VehicleId" here is the number from the car's digits, unlike the text form in answerOf.
    return Reply::json(QJsonObject{{"VehicleETA", eta},
                                   {"VehicleId", vehicleNumber(found->car->id).toLongLong()},
                                   {"Latitude", position.latitude},
                                   {"Longitude", position.longitude}});
}

} // namespace sim
