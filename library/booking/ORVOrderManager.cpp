/*
 * Places, reads, cancels and stores the signed-in passenger's taxi orders, and keeps the count of
 * active orders broadcast. Placing runs in steps: optional device data from the payment manager, a
 * POST of the order body, a read of the new order id, analytics hits, then a GET of the order that
 * is handed to the caller with its owner's name. Reads and list refreshes store orders in the
 * shared managed-object context under the user name taken when the request was made. Throttled
 * refreshes share one stamp, `m_lastCheckDate`, and one flag, `m_refreshWaitsForAccount`. Sign-in,
 * sign-out and user-update notifications reset or restart those refreshes.
 */
#include "booking/ORVOrderManager.h"

#include "addresses/DbAddress.h"
#include "addresses/DbAddress_OrvantaLibrary.h"
#include "booking/DbOrder.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderStore.h"
#include "core/NSDate_Helper.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVLenientJson.h"
#include "core/ORVPaymentType.h"
#include "core/ORVSignOutController.h"
#include "core/ORVTexts.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "orders/DbOrder_OrvantaLibrary.h"
#include "payments/ORVPaymentManager.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/SharedRegistry.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/net/HTTPRequestOperation.h"
#include "kit/net/PassengerChanges.h"
#include "kit/services/UsageAnalytics.h"
#include "kit/services/WebAnalytics.h"

#include <QJsonDocument>
#include <algorithm>

using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

namespace Status = DbOrder_OrvantaLibrary::Status;

const QString kGet = QStringLiteral("GET");
const QString kBookingPath = QStringLiteral("booking");
const QString kOrderIdKey = QStringLiteral("OrderId");
// Key under which user defaults hold the device identifier sent with the usage-analytics order
// event.
const QString kDeviceIdentifierKey = QStringLiteral("OV-DEVICEID");
// Currency code given to analytics hits when an order carries no currency.
const QString kDefaultCurrencyCode = QStringLiteral("SEK");
// Affiliation and SKU shared by every transaction and item hit, whether for a placed order or a
// refund.
const QString kAffiliation = QStringLiteral("Booking");
const QString kSku = QStringLiteral("B_1");
const QString kYes = QStringLiteral("YES");
const QString kNo = QStringLiteral("NO");
/// The list refresh asks from a day before the newest completed order.
constexpr qint64 kSinceLastOrderMarginSeconds = 86400;
/// Without a completed order, the history asks a year back.
constexpr qint64 kHistorySeconds = 31536000;
/// The tax share of a refunded price.
constexpr double kVatFactor = 1.06;
/// A trip under way counts as completed once its pickup lies this far back.
constexpr qint64 kUnderwayCompletedAfterSeconds = 3600;

// The signed-in user's name. It is a null, empty string when no one is signed in, which callers
// treat as "no account".
QString currentUsername() {
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    return user ? user->username() : QString();
}

// Wraps a code of the manager's error domain with a description stored as the localized
// description.
kit::Error orderError(int code, const QString& description) {
    return kit::Error{
        ORVOrderManager::ErrorDomain, code, {{kit::Error::LocalizedDescriptionKey, description}}};
}

kit::Error notAListError() {
    return orderError(ORVOrderManager::InvalidOrderReplyError,
                      QStringLiteral("The booking service answered without a list."));
}

/// The reply's head, or none when no reply arrived.
std::optional<kit::HTTPURLResponse> responseOf(const kit::HTTPRequestOperation& operation) {
    // A status code of 0 is taken to mean no reply arrived, so no head is handed on.
    return operation.response().statusCode() == 0 ? std::nullopt
                                                  : std::optional<kit::HTTPURLResponse>(operation.response());
}

/// A failed request's body as JSON (an object or an array); null when it is none.
QJsonValue decodedBody(const kit::HTTPRequestOperation& operation) {
    // An empty or non-JSON body gives a null document, so the caller receives a null value.
    const QJsonDocument document = QJsonDocument::fromJson(operation.responseData());
    if (document.isObject()) {
        return document.object();
    }
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue();
}

bool isOrderObject(const QJsonValue& value) {
    // Counts as an order only when `OrderId` passes the same parsing that placing and storing use.
    return value.isObject() && ORVOrderManager::orderIdFromJSONValue(value.toObject().value(kOrderIdKey));
}

QString orderPath(qint64 orderId) {
    return QStringLiteral("booking/%1").arg(orderId);
}

QString yesNo(bool yes) {
    // Values of the usage-analytics parameters.
    return yes ? kYes : kNo;
}

/// "Push1 ", "Push2 " and "SMS " for each wish that is on.
QString notificationTypes(const ORVOrderInformation& orderInformation) {
    // Each wish that is on adds its word and a space. Push1 and SMS give "Push1 SMS ", and the
    // category string trims the trailing space.
    QString types;
    if (orderInformation.wantPush1()) {
        types += QStringLiteral("Push1 ");
    }
    if (orderInformation.wantPush2()) {
        types += QStringLiteral("Push2 ");
    }
    if (orderInformation.wantSMSNotification()) {
        types += QStringLiteral("SMS ");
    }
    return types;
}

/// The text between the first and the second at-sign of the current user name; "Okänd" without
/// a user name or an at-sign.
QString mailDomainOfCurrentUser() {
    const QString username = currentUsername();
    // With exactly one at-sign the result is everything after it; with more, `section` stops at
    // the next one.
    const qsizetype at = username.indexOf(QLatin1Char('@'));
    if (at < 0) {
        return QStringLiteral("Okänd");
    }
    return username.mid(at + 1).section(QLatin1Char('@'), 0, 0);
}

QString currencyCode(const QString& currency) {
    // An empty currency falls back to the default code; any other text is passed on as it is.
    return currency.isEmpty() ? kDefaultCurrencyCode : currency;
}

void sendHits(const QList<kit::AnalyticsHit>& hits) {
    // Each hit goes to the default tracker only when one exists, but `dispatch` runs either way.
    kit::WebAnalytics& analytics = kit::WebAnalytics::sharedInstance();
    if (const auto tracker = analytics.defaultTracker()) {
        for (const kit::AnalyticsHit& hit : hits) {
            tracker->send(hit);
        }
    }
    analytics.dispatch();
}

/// "<display text>, <city>" of a stored address; empty parts for none.
QString routeStop(const std::shared_ptr<DbAddress>& address) {
    // A missing stop still gives the separator, so the route keeps its "a -> b" shape.
    if (!address) {
        return QStringLiteral(", ");
    }
    return DbAddress_OrvantaLibrary::addressDisplayString(*address) + QStringLiteral(", ") + address->city();
}

/// The refund of a cancelled order: a negative transaction and one item.
void sendRefundHits(const DbOrder& order) {
    // An order without an id is reported as transaction "0", and one without a price as 0.
    const QString transactionId = QString::number(order.orderId().value_or(0));
    const double price = order.price().value_or(0);
    const QString currency = currencyCode(order.currency());
    QString route = routeStop(order.fromAddress());
    if (order.viaAddress()) {
        route += QStringLiteral(" -> ") + routeStop(order.viaAddress());
    }
    route += QStringLiteral(" -> ") + routeStop(order.toAddress());
    // The revenue is the price clamped to the 32-bit range, cut to a whole number and negated. The
    // tax is the negated share above price/1.06. Example: price 106 gives revenue -106 and tax
    // -(106 - 100) = -6. The item has quantity -1 at the full price.
    sendHits({kit::AnalyticsHitBuilder::createTransactionWithId(
                  transactionId, kAffiliation,
                  -static_cast<double>(static_cast<qint32>(std::clamp(price, -2147483648.0, 2147483647.0))),
                  -(price - price / kVatFactor), 0, currency),
              kit::AnalyticsHitBuilder::createItemWithTransactionId(
                  transactionId,
                  QStringLiteral("Avbokning: %1")
                      .arg(ORVPaymentType::swedishTranslationOfPaymentTypeString(order.paymentType())),
                  kSku, route, price, -1, currency)});
}

} // namespace

// Both observers use `m_observer` as their context, so they end with the manager. Their handlers
// reach the manager through `sharedManager`, not through `this`.
ORVOrderManager::ORVOrderManager() : m_observer(std::make_unique<QObject>()) {
    kit::NotificationCenter& center = kit::NotificationCenter::defaultCenter();
    center.addObserver(m_observer.get(), ORVSignOutController::UserSignedInOrOutNotification,
                       [](const kit::Notification&) { ORVOrderManager::sharedManager().didChangeUser(); });
    // A first launch registers (or reads back) the account while its screens already ask for
    // the list: the refresh they asked for runs once the account is stored.
    center.addObserver(m_observer.get(), ORVUserManager::UserWasUpdatedNotification,
                       [](const kit::Notification&) {
                           ORVOrderManager& manager = ORVOrderManager::sharedManager();
                           // Only a refresh that was put off for lack of an account is restarted,
                           // and only once a user name exists.
                           if (manager.m_refreshWaitsForAccount && !currentUsername().isEmpty()) {
                               manager.startThrottledRefresh();
                           }
                       });
}

ORVOrderManager::~ORVOrderManager() = default;

ORVOrderManager& ORVOrderManager::sharedManager() {
    // One instance per process, kept by the shared registry.
    return kit::shared<ORVOrderManager>();
}

// ---- placing ----

void ORVOrderManager::placeOrderWithOrderInformation(
    const std::shared_ptr<ORVOrderInformation>& orderInformation, PlaceSuccess success,
    PlaceFailure failure) {
    // The order is the passenger's who places it now: the booking is signed, read back and
    // handed on for storing as them, whoever signs in or out during the steps that follow.
    const std::optional<ORVRequestCredentials> placer =
        ORVUserManager::sharedManager().currentUserCredentials();
    // A missing order has no method, so it takes the plain path, where `placeOrder` reports
    // NoOrderInformationError.
    const std::shared_ptr<ORVPaymentType> method =
        orderInformation ? orderInformation->paymentType() : nullptr;
    // An external provider needs the processor's device data first. The credentials read above
    // travel along so the later steps still act for this placer.
    if (method && method->isTypeExternalPaymentProvider()) {
        getDeviceDataThenPlaceOrder(orderInformation, placer, std::move(success), std::move(failure));
        return;
    }
    placeOrder(orderInformation, std::nullopt, placer, std::move(success), std::move(failure));
}

// Always fetches device data, whatever the method, with the credentials of whoever is signed in at
// this call.
void ORVOrderManager::getDeviceDataThenPlaceOrderWithOrderInformation(
    const std::shared_ptr<ORVOrderInformation>& orderInformation, PlaceSuccess success,
    PlaceFailure failure) {
    getDeviceDataThenPlaceOrder(orderInformation, ORVUserManager::sharedManager().currentUserCredentials(),
                                std::move(success), std::move(failure));
}

// The caller supplies the device data (or none), so nothing is fetched first.
void ORVOrderManager::placeOrderWithOrderInformation(
    const std::shared_ptr<ORVOrderInformation>& orderInformation, const std::optional<QString>& antiFraudInfo,
    PlaceSuccess success, PlaceFailure failure) {
    placeOrder(orderInformation, antiFraudInfo, ORVUserManager::sharedManager().currentUserCredentials(),
               std::move(success), std::move(failure));
}

void ORVOrderManager::getDeviceDataThenPlaceOrder(
    const std::shared_ptr<ORVOrderInformation>& orderInformation,
    const std::optional<ORVRequestCredentials>& placer, PlaceSuccess success, PlaceFailure failure) {
    // The processor's key, fetched for the device data when this run has no client yet, comes
    // before the booking is sent: it is part of the passenger's booking.
    const kit::PassengerChanges::Scope booking;
    // A success with absent device data still places the order, just without `PaymentDeviceData`.
    // Only the failure handler stops it, passing the processor's error or else
    // DeviceDataUnavailableError.
    ORVPaymentManager::sharedInstance().getAntiFraudInfoWithSuccess(
        [orderInformation, placer, success, failure](const std::optional<QString>& deviceData) {
            ORVOrderManager::sharedManager().placeOrder(orderInformation, deviceData, placer, success,
                                                        failure);
        },
        [failure](const std::optional<kit::HTTPURLResponse>&, const std::optional<kit::Error>& error) {
            if (failure) {
                failure(std::nullopt, QJsonValue(),
                        error
                            ? error
                            : orderError(DeviceDataUnavailableError,
                                         QStringLiteral("The card processor's device data could not be had; "
                                                        "the order was not placed.")));
            }
        });
}

void ORVOrderManager::placeOrder(const std::shared_ptr<ORVOrderInformation>& orderInformation,
                                 const std::optional<QString>& antiFraudInfo,
                                 const std::optional<ORVRequestCredentials>& placer, PlaceSuccess success,
                                 PlaceFailure failure) {
    // Without an order nothing is sent, and the failure gets no reply head and a null body.
    if (!orderInformation) {
        if (failure) {
            failure(std::nullopt, QJsonValue(),
                    orderError(NoOrderInformationError, QStringLiteral("There is no order to place.")));
        }
        return;
    }
    // The body comes from the draft; reading it makes a collision token when the draft has none
    // yet.
    QJsonObject body = orderInformation->toJSONDictionary();
    // Device data is added only when present; an empty optional leaves the key out entirely.
    if (antiFraudInfo) {
        body.insert(QStringLiteral("PaymentDeviceData"), *antiFraudInfo);
    }
    // Sent with the placer's credentials, not those of whoever is signed in when the reply
    // arrives.
    OrvantaAPIClient::sharedClient().POSTAsUser(
        kBookingPath, placer, body,
        [orderInformation, placer, success, failure](kit::HTTPRequestOperation& operation,
                                                     const QJsonValue& reply) {
            // A successful POST does not finish placing: the reply must still yield an id and the
            // order must be read back.
            ORVOrderManager::sharedManager().fetchPlacedOrder(orderInformation, placer, reply, operation,
                                                              success, failure);
        },
        [failure](kit::HTTPRequestOperation& operation, const std::optional<kit::Error>& error) {
            if (failure) {
                failure(responseOf(operation), decodedBody(operation), error);
            }
        },
        OrvantaAPIClient::Carries::PassengerChange);
}

void ORVOrderManager::fetchPlacedOrder(const std::shared_ptr<ORVOrderInformation>& orderInformation,
                                       const std::optional<ORVRequestCredentials>& placer,
                                       const QJsonValue& reply, kit::HTTPRequestOperation& operation,
                                       PlaceSuccess success, PlaceFailure failure) {
    // A non-object reply or an `OrderId` that fails parsing ends here with InvalidOrderReplyError.
    // The reply goes along as the body, and no analytics are sent.
    const std::optional<qint64> orderId =
        reply.isObject() ? orderIdFromJSONValue(reply.toObject().value(kOrderIdKey)) : std::nullopt;
    if (!orderId) {
        if (failure) {
            failure(responseOf(operation), reply,
                    orderError(InvalidOrderReplyError,
                               QStringLiteral("The booking service answered without a valid order id.")));
        }
        return;
    }
    // Both analytics events go out as soon as the id is known, so they are sent even when the
    // read-back below fails.
    sendOrderInformationToFlurry(*orderInformation);
    sendOrderToGoogleAnalyticsWithOrderInformation(*orderInformation, *orderId);
    // The read-back uses the placer's credentials. The owner handed to success is the placer's
    // user name, or empty when there were no credentials.
    OrvantaAPIClient::sharedClient().GETAsUser(
        orderPath(*orderId), placer, QJsonValue(),
        [success, failure, owner = placer ? placer->username : QString()](kit::HTTPRequestOperation& fetch,
                                                                          const QJsonValue& order) {
            // The read-back must carry a parsable `OrderId` of its own before it counts as the
            // placed order.
            if (!isOrderObject(order)) {
                if (failure) {
                    failure(responseOf(fetch), order,
                            orderError(InvalidOrderReplyError,
                                       QStringLiteral("The booking service answered without an order.")));
                }
                return;
            }
            if (success) {
                // The count is broadcast before the caller stores the order, and only when a
                // success handler was given.
                ORVOrderManager::sharedManager().broadcastNumberOfActiveOrder();
                success(order.toObject(), owner);
            }
        },
        [failure](kit::HTTPRequestOperation& fetch, const std::optional<kit::Error>& error) {
            if (failure) {
                failure(responseOf(fetch), decodedBody(fetch), error);
            }
        });
}

// ---- analytics of a placed order ----

void ORVOrderManager::sendOrderInformationToFlurry(const ORVOrderInformation& orderInformation) {
    // The price is `totalPrice`, so a selected payment-type promotion is reflected, written with
    // two decimals.
    const std::shared_ptr<ORVPaymentType> method = orderInformation.paymentType();
    const QSet<QString> addons = orderInformation.addons();
    // With no method chosen, "Payment type" reports the pay-cash type.
    const kit::UsageAnalytics::Parameters parameters{
        {QStringLiteral("Price"), QString::asprintf("%.2f", orderInformation.totalPrice())},
        {QStringLiteral("Usertype"), ORVUserManager::sharedManager().currentUserIsAnonymous()
                                         ? QStringLiteral("Anonymous")
                                         : QStringLiteral("Registered")},
        {QStringLiteral("Notification types"), notificationTypes(orderInformation)},
        {QStringLiteral("Station wagon"), yesNo(addons.contains(ORVOrderInformation::StationWagon))},
        {QStringLiteral("Evironment friendly car"),
         yesNo(addons.contains(ORVOrderInformation::EnvironmentallyFriendlyCar))},
        {QStringLiteral("Message to driver"), yesNo(!orderInformation.messageToDriver().isEmpty())},
        {QStringLiteral("Phone number"), yesNo(!orderInformation.customerPhoneNumber().isEmpty())},
        {QStringLiteral("Customer name"), yesNo(!orderInformation.customerName().isEmpty())},
        {QStringLiteral("Device id"),
         kit::UserDefaults::standardUserDefaults().stringForKey(kDeviceIdentifierKey)},
        {QStringLiteral("Payment type"), method ? method->type() : ORVPaymentType::TypePayCash},
    };
    kit::UsageAnalytics::sharedInstance().logEvent(QStringLiteral("ORDER"), parameters);
}

void ORVOrderManager::sendOrderToGoogleAnalyticsWithOrderInformation(
    const ORVOrderInformation& orderInformation, qint64 orderId) {
    // The transaction carries the promotion-aware total as revenue, the draft's VAT amount as tax,
    // no shipping, and one item.
    const QString transactionId = QString::number(orderId);
    const QString currency = currencyCode(orderInformation.currency());
    const double price = orderInformation.totalPrice();
    sendHits({kit::AnalyticsHitBuilder::createTransactionWithId(transactionId, kAffiliation, price,
                                                                orderInformation.vatAmount(), 0, currency),
              kit::AnalyticsHitBuilder::createItemWithTransactionId(
                  transactionId, buildGoogleAnalyticsPaymentType(orderInformation.paymentType()), kSku,
                  buildGoogleAnalyticsCategoryString(orderInformation), price, 1, currency)});
}

QString ORVOrderManager::buildGoogleAnalyticsPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) {
    // No method chosen is reported as paying in the car.
    return paymentType ? paymentType->displayNameForAnalytics() : QStringLiteral("Betala i bil");
}

QString ORVOrderManager::buildGoogleAnalyticsCategoryString(const ORVOrderInformation& orderInformation) {
    const QSet<QString> addons = orderInformation.addons();
    const auto jaNej = [](bool yes) { return yes ? QStringLiteral("Ja") : QStringLiteral("Nej"); };
    // Example: Push1 and SMS on, station wagon only, no message, a ride now, a registered user
    // gives "Push1 SMS|Miljöbil: Nej|Kombi: Ja|Kommentar: Nej|Åka nu|Registrerad användare|Suf: "
    // followed by the mail domain.
    return QStringLiteral("%1|Miljöbil: %2|Kombi: %3|Kommentar: %4|%5|%6|Suf: %7")
        .arg(notificationTypes(orderInformation).trimmed(),
             jaNej(addons.contains(ORVOrderInformation::EnvironmentallyFriendlyCar)),
             jaNej(addons.contains(ORVOrderInformation::StationWagon)),
             jaNej(!orderInformation.messageToDriver().isEmpty()),
             orderInformation.isTravelLater() ? QStringLiteral("Åka senare") : QStringLiteral("Åka nu"),
             ORVUserManager::sharedManager().currentUserIsAnonymous()
                 ? QStringLiteral("Anonym användare")
                 : QStringLiteral("Registrerad användare"),
             mailDomainOfCurrentUser());
}

// ---- reading ----

void ORVOrderManager::updateOrder(qint64 orderId, OrderSuccess success, Failure failure) {
    const QString path = orderPath(orderId);
    // The owner is fixed when the request is made, so a sign-out meanwhile cannot store the answer
    // under someone else.
    const QString owner = currentUsername();
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    // Any GET of this same order still running is cancelled, so only the newest read reaches its
    // handler.
    client.cancelHTTPOperationsWithMethod(kGet, path);
    client.GET(
        path, QJsonValue(),
        [owner, success = std::move(success), failure](kit::HTTPRequestOperation& operation,
                                                       const QJsonValue& responseObject) {
            if (!isOrderObject(responseObject)) {
                if (failure) {
                    failure(operation,
                            orderError(InvalidOrderReplyError,
                                       QStringLiteral("The booking service answered without an order.")));
                }
                return;
            }
            // The order is stored and saved under the owner. With no user name at asking, nothing
            // is stored and success receives null.
            const auto order = ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(
                responseObject.toObject(), owner, true);
            if (success) {
                success(order);
            }
        },
        failure);
}

// The coordinate is ignored; only the order id picks the vehicle event.
void ORVOrderManager::updateOrderForMap(qint64 orderId, const QGeoCoordinate&, VehicleSuccess success,
                                        Failure failure) {
    OrvantaAPIClient::sharedClient().GET(
        QStringLiteral("vehicleevent/%1").arg(orderId), QJsonValue(),
        [success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue& responseObject) {
            if (success) {
                // Success gets the arrival estimate, vehicle id and position, each read leniently
                // from the reply.
                const VehicleEvent event = vehicleEventFromReply(responseObject);
                success(event.estimatedArrival, event.vehicleId, event.latitude, event.longitude);
            }
        },
        std::move(failure));
}

ORVOrderManager::VehicleEvent ORVOrderManager::vehicleEventFromReply(const QJsonValue& reply) {
    const QJsonObject vehicle = reply.toObject();
    const QJsonValue eta = vehicle.value(QLatin1String("VehicleETA"));
    // An absent `VehicleETA` key gives -1. A present key is read like the other fields.
    return {eta.isUndefined() ? -1 : ORVLenientJson::int32Value(eta),
            ORVLenientJson::int32Value(vehicle.value(QLatin1String("VehicleId"))),
            ORVLenientJson::doubleValue(vehicle.value(QLatin1String("Latitude"))),
            ORVLenientJson::doubleValue(vehicle.value(QLatin1String("Longitude")))};
}

void ORVOrderManager::refreshOrdersSinceLastOrderOnly(bool sinceLastOrderOnly, Done success,
                                                      Failure failure) {
    const QString owner = currentUsername();
    if (owner.isEmpty()) {
        // Before there is an account the service can only refuse the list, and what it sent
        // would belong to no one.
        if (failure) {
            // No request is sent, but the failure handler still needs an operation, so one is
            // built for the list URL.
            kit::HTTPRequestOperation unsent(
                kit::URLRequest(QUrl(OrvantaAPIClient::sharedClient().URLStringForPath(kBookingPath))));
            failure(unsent,
                    orderError(NoPassengerError, QStringLiteral("There is no passenger; nothing was sent.")));
        }
        return;
    }
    kit::HTTPHeaderFields headers;
    std::shared_ptr<DbOrder> newest;
    if (!owner.isNull()) {
        // Finds the owner's newest completed order by order date. An order without a valid date is
        // kept only as the first one found, and any later order with a valid date replaces it.
        const auto completed = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
            sharedContext(), DbOrder::entityName(),
            kit::Predicate::andPredicate({kit::Predicate::equals(DbOrder::Key::ownerEmail, owner),
                                          kit::Predicate::equals(DbOrder::Key::isCompleted, true)}));
        for (const kit::ManagedObjectPtr& object : completed.value_or(QList<kit::ManagedObjectPtr>())) {
            const auto order = std::static_pointer_cast<DbOrder>(object);
            if (!newest || (order->orderDate().isValid() &&
                            (!newest->orderDate().isValid() || order->orderDate() > newest->orderDate()))) {
                newest = order;
            }
        }
    }
    const QString ifModifiedSince = QStringLiteral("If-Modified-Since");
    // Four cases. A newest order with a valid date asks from a day before it. A newest order
    // without one asks for everything. No completed order asks a year back, unless only changes
    // since the last order were wanted, and then it asks for everything.
    if (newest) {
        if (newest->orderDate().isValid()) {
            headers.append({ifModifiedSince, NSDate_Helper::rfc822String(newest->orderDate().addSecs(
                                                 -kSinceLastOrderMarginSeconds))});
        }
    } else if (!sinceLastOrderOnly) {
        headers.append(
            {ifModifiedSince, NSDate_Helper::rfc822String(kit::Clock::now().addSecs(-kHistorySeconds))});
    }
    OrvantaAPIClient::sharedClient().GET(
        kBookingPath, headers, QJsonValue(),
        [owner, success = std::move(success), failure](kit::HTTPRequestOperation& operation,
                                                       const QJsonValue& responseObject) {
            // A null reply, as from an empty body, counts as an empty list; an object or scalar is
            // refused.
            if (!responseObject.isArray() && !responseObject.isNull()) {
                if (failure) {
                    failure(operation, notAListError());
                }
                return;
            }
            // A long history is stored a slice at a time, so the passenger's screen keeps
            // answering; the store is saved once, after the last slice. A list that cannot be
            // stored or saved fails: the service answered, the failure is the store's.
            ORVOrderManager& manager = ORVOrderManager::sharedManager();
            // A null reply's `toArray` is empty, so an empty list still runs the save and the
            // broadcast.
            ORVOrderStore::storeInSlices(
                ORVOrderStore::ordersOfList(responseObject.toArray()), owner, manager.m_observer.get(),
                [success, failure, request = operation.request()](const std::optional<kit::Error>& error) {
                    std::optional<kit::Error> failed = error;
                    if (!failed) {
                        kit::Error saveError;
                        // Saving runs only when every slice was stored; a slice error skips it.
                        if (!sharedContext().save(&saveError)) {
                            failed = saveError;
                        }
                    }
                    if (failed) {
                        if (failure) {
                            kit::HTTPRequestOperation stored(request);
                            failure(stored, failed);
                        }
                        return;
                    }
                    // The count is broadcast before success runs, so listeners see the stored
                    // list.
                    ORVOrderManager::sharedManager().broadcastNumberOfActiveOrder();
                    if (success) {
                        success();
                    }
                });
        },
        failure);
}

void ORVOrderManager::cancelOrder(const std::shared_ptr<DbOrder>& order, Done success, Failure failure) {
    // A missing order or id sends nothing. The failure still gets an unsent DELETE operation for
    // the list URL.
    const std::optional<qint64> orderId = order ? order->orderId() : std::nullopt;
    if (!orderId) {
        if (failure) {
            OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
            kit::URLRequest request(QUrl(client.URLStringForPath(kBookingPath)));
            request.setHTTPMethod(QStringLiteral("DELETE"));
            kit::HTTPRequestOperation unsent(request);
            failure(unsent, orderError(MissingOrderIdError,
                                       QStringLiteral("The order has no id; nothing was sent.")));
        }
        return;
    }
    OrvantaAPIClient::sharedClient().DELETE(
        orderPath(*orderId), QJsonValue(),
        [order, success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue&) {
            // The status becomes deleted on any successful reply, even with no success handler.
            order->setStatus(Status::deleted);
            // Refund analytics and the count broadcast happen only when a success handler was
            // given.
            if (success) {
                sendRefundHits(*order);
                ORVOrderManager::sharedManager().broadcastNumberOfActiveOrder();
                success();
            }
        },
        std::move(failure), OrvantaAPIClient::Carries::PassengerChange);
}

// ---- the store ----

std::optional<qint64> ORVOrderManager::orderIdFromJSONValue(const QJsonValue& value) {
    // Accepts a positive whole number, given as a number or as a text of digits, below 2^63 so
    // that it fits a qint64. Anything else yields none.
    return ORVLenientJson::wholeNumber(value, {.text = ORVLenientJson::NumberText::Digits,
                                               .cutsFractions = false,
                                               .positiveOnly = true,
                                               .limit = 0x1p63});
}

// The same storing as the refresh, done at once instead of a slice at a time.
std::optional<kit::Error> ORVOrderManager::saveOrdersUsingJSONList(const QJsonValue& list,
                                                                   const QString& ownerEmail) {
    // As in the refresh, a null list counts as empty and still ends in a save.
    if (!list.isArray() && !list.isNull()) {
        return notAListError();
    }
    if (ownerEmail.isEmpty()) {
        return orderError(NoPassengerError, QStringLiteral("Orders without a passenger are not stored."));
    }
    const ORVOrderStore::Orders orders = ORVOrderStore::ordersOfList(list.toArray());
    ORVOrderStore::ListState state;
    // Slices start at 0, `kOrdersPerSlice`, twice that and so on. `state` carries the list's
    // progress from slice to slice. The first failing slice stops storing, and nothing is saved.
    for (qsizetype first = 0; first < orders.size(); first += ORVOrderStore::kOrdersPerSlice) {
        if (std::optional<kit::Error> error =
                ORVOrderStore::storeSlice(orders, first, ORVOrderStore::kOrdersPerSlice, ownerEmail, state)) {
            return error;
        }
    }
    kit::Error saveError;
    if (!sharedContext().save(&saveError)) {
        return saveError;
    }
    return std::nullopt;
}

// Removes orders whose owner is missing or empty; when there are none, nothing is saved.
void ORVOrderManager::clearOrdersWithoutOwner() {
    kit::ManagedObjectContext& context = sharedContext();
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        context, DbOrder::entityName(),
        kit::Predicate::equals(DbOrder::Key::ownerEmail, QVariant()) ||
            kit::Predicate::equals(DbOrder::Key::ownerEmail, QStringLiteral("")));
    if (!orders || orders->isEmpty()) {
        return;
    }
    for (const kit::ManagedObjectPtr& order : *orders) {
        context.deleteObject(order);
    }
    context.save();
}

// Removes every order stored for `username`, and saves even when none were found.
void ORVOrderManager::clearDatabaseFromOrdersWithOwnerEmail(const QString& username) {
    kit::ManagedObjectContext& context = sharedContext();
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        context, DbOrder::entityName(), kit::Predicate::equals(DbOrder::Key::ownerEmail, username));
    for (const kit::ManagedObjectPtr& order : orders.value_or(QList<kit::ManagedObjectPtr>())) {
        context.deleteObject(order);
    }
    context.save();
}

std::shared_ptr<DbOrder> ORVOrderManager::orderWithId(const QVariant& orderId) const {
    // The id must convert to a number, so 12 and "12" both work. Anything else, or a stored object
    // that is not a DbOrder, gives null.
    bool isNumber = false;
    const qint64 id = orderId.toLongLong(&isNumber);
    if (!isNumber) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<DbOrder>(NSManagedObjectContext_OrvantaLibrary::fetchOneEntityWithName(
        sharedContext(), DbOrder::entityName(), kit::Predicate::equals(DbOrder::Key::orderId, id),
        std::nullopt));
}

std::shared_ptr<DbOrder> ORVOrderManager::saveOrderUsingJSONDictionary(const QJsonObject& dictionary,
                                                                       const QString& ownerEmail,
                                                                       bool persist) {
    // Nothing is stored without a parsable id or an owner; both cases return null.
    const std::optional<qint64> orderId = orderIdFromJSONValue(dictionary.value(kOrderIdKey));
    if (!orderId || ownerEmail.isEmpty()) {
        return nullptr;
    }
    const std::shared_ptr<DbOrder> order = ORVOrderStore::storeOrder(dictionary, *orderId, ownerEmail);
    // With `persist` false, saving the shared context is left to the caller.
    if (persist) {
        sharedContext().save();
    }
    return order;
}

QString ORVOrderManager::localizedNameForAddon(const QString& addon) {
    static const QMap<QString, QString> keys = {
        {QStringLiteral("StationWagon"), QStringLiteral("booking_option_station_wagon")},
        {QStringLiteral("EnvironmentallyFriendlyCar"), QStringLiteral("booking_option_environmental_car")},
        {QStringLiteral("FossilFree"), QStringLiteral("booking_option_fossil_free_car")},
    };
    // An unknown extra maps to no key and gives an empty text; a known one gives its localized
    // name.
    const QString key = keys.value(addon);
    return key.isEmpty() ? QString(QLatin1String("")) : ORVTexts::text(key);
}

// Pending is never completed. External, with-customer and underway count only once a valid pickup
// is more than 3600 s past, so 3601 s counts but an invalid pickup never does. Any other status
// counts as completed at once.
bool ORVOrderManager::isCompletedWithStatus(const QString& status, const QDateTime& pickupTime) {
    if (status == Status::pending) {
        return false;
    }
    if (status == Status::external || status == Status::withCustomer || status == Status::underway) {
        return pickupTime.isValid() && pickupTime.secsTo(kit::Clock::now()) > kUnderwayCompletedAfterSeconds;
    }
    return true;
}

QList<std::shared_ptr<DbOrder>> ORVOrderManager::activeOrdersForCurrentUserSortedAscending() const {
    // Without a signed-in user there are no active orders.
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    if (!user) {
        return {};
    }
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        sharedContext(), DbOrder::entityName(),
        kit::Predicate::equals(DbOrder::Key::ownerEmail, user->username()));
    // An order is active when it is not completed (a missing flag counts as not), not deleted, and
    // has a valid pickup no earlier than now minus `kActiveAfterPickupSeconds`.
    const QDateTime earliestPickup = kit::Clock::now().addSecs(-kActiveAfterPickupSeconds);
    QList<std::shared_ptr<DbOrder>> active;
    for (const kit::ManagedObjectPtr& object : orders.value_or(QList<kit::ManagedObjectPtr>())) {
        const auto order = std::static_pointer_cast<DbOrder>(object);
        const QDateTime pickup = order->pickupTime();
        if (!order->isCompleted().value_or(false) && order->status() != Status::deleted && pickup.isValid() &&
            pickup >= earliestPickup) {
            active << order;
        }
    }
    // Ascending by pickup; the stable sort keeps the store's order for equal pickups.
    std::stable_sort(active.begin(), active.end(), [](const auto& left, const auto& right) {
        return left->pickupTime() < right->pickupTime();
    });
    return active;
}

int ORVOrderManager::activeOrderCount() const {
    return static_cast<int>(activeOrdersForCurrentUserSortedAscending().size());
}

int ORVOrderManager::userActiveOrderCount() {
    // This may start a refresh whose answer comes later; the count returned is the store's as it
    // is now.
    checkIfUserHasActiveBookingsAndBroadcastIfStateHasChanged();
    return activeOrderCount();
}

bool ORVOrderManager::userHasActiveBookings() {
    return userActiveOrderCount() != 0;
}

// ---- throttled refreshes ----

std::optional<qint64> ORVOrderManager::secondsSinceLastCheck() const {
    const QDateTime now = kit::Clock::now();
    // No stamp, an invalid one or one in the future gives none, which every caller treats as due.
    if (!m_lastCheckDate || !m_lastCheckDate->isValid() || *m_lastCheckDate > now) {
        return std::nullopt;
    }
    return m_lastCheckDate->secsTo(now);
}

void ORVOrderManager::startThrottledRefresh() {
    // Without an account the refresh waits for one (the next check also finds no stamp).
    m_refreshWaitsForAccount = currentUsername().isEmpty();
    if (m_refreshWaitsForAccount) {
        return;
    }
    // The stamp is set before the request. A failure clears it so the next check is due at once,
    // and a success leaves it in place.
    m_lastCheckDate = kit::Clock::now();
    refreshOrdersSinceLastOrderOnly(
        true, nullptr, [](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) {
            ORVOrderManager::sharedManager().setLastUserHasActiveOrderCheckDate(std::nullopt);
        });
}

void ORVOrderManager::checkIfUserHasActiveBookingsAndBroadcastIfStateHasChanged() {
    const std::optional<qint64> elapsed = secondsSinceLastCheck();
    // Skipped when the last check was less than `kCheckIntervalSeconds` ago.
    if (elapsed && *elapsed < kCheckIntervalSeconds) {
        return;
    }
    startThrottledRefresh();
}

void ORVOrderManager::refreshFromRemoteIfTimeoutOrHasActiveBooking() {
    const std::optional<qint64> elapsed = secondsSinceLastCheck();
    // Skipped only when a stamp exists, there are no active orders and the interval has not
    // passed. With active orders, every call refreshes.
    if (elapsed && activeOrderCount() == 0 && *elapsed <= kCheckIntervalSeconds) {
        return;
    }
    startThrottledRefresh();
}

void ORVOrderManager::refreshFromRemoteIfHasActiveBookingAndTimeoutIsReached() {
    const std::optional<qint64> elapsed = secondsSinceLastCheck();
    // Refreshes only with active orders, and then when there is no stamp or more than
    // `kActiveRefreshIntervalSeconds` have passed.
    if (activeOrderCount() > 0 && (!elapsed || *elapsed > kActiveRefreshIntervalSeconds)) {
        startThrottledRefresh();
    }
}

void ORVOrderManager::broadcastNumberOfActiveOrder() {
    // The count, as an unsigned number, is stored under the notification's own name. It is posted
    // on every call, whether the count changed or not.
    const QVariantMap object{{UserHasActiveBookingsChangedNotification,
                              QVariant::fromValue(static_cast<uint>(activeOrderCount()))}};
    kit::NotificationCenter::defaultCenter().postNotification(UserHasActiveBookingsChangedNotification,
                                                              object);
}

void ORVOrderManager::didChangeUser() {
    // Clearing the stamp makes the check below always refresh for the new user, or wait for an
    // account when there is none.
    m_lastCheckDate.reset();
    checkIfUserHasActiveBookingsAndBroadcastIfStateHasChanged();
}
