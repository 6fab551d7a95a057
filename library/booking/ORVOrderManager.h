#pragma once

#include "core/ORVHTTPRequestOperationManager.h"
#include "kit/net/HTTPURLResponse.h"

#include <QDateTime>
#include <QGeoCoordinate>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class DbOrder;
class ORVOrderInformation;
class ORVPaymentType;

/// The order service: places, reads, lists, cancels and stores the passenger's orders. It is
/// the one writer of stored orders, knows which of them are still active and broadcasts their
/// number ("userHasActiveBookingsChanged"), throttling the list refresh that keeps it right.
///
/// Order ids are positive 64-bit integers. An answer that names no such id (a placing reply, a
/// re-read, an element of a list) is refused: nothing is asked for it and nothing is stored.
class ORVOrderManager {
public:
    using OrderSuccess = std::function<void(const std::shared_ptr<DbOrder>& order)>;
    using Failure = ORVHTTPRequestOperationManager::Failure;
    /// The order object the booking service answers for the new order.
    using PlaceSuccess = std::function<void(const QJsonObject& order)>;
    /// The reply's head and decoded body of the request that failed (none when no request
    /// failed, as when the device data could not be had), and the error.
    using PlaceFailure =
        std::function<void(const std::optional<kit::HTTPURLResponse>& response,
                           const QJsonValue& responseObject, const std::optional<kit::Error>& error)>;
    /// The car's arrival estimate in seconds (-1 when unknown), its id and its position.
    using VehicleSuccess =
        std::function<void(qint32 estimatedArrival, qint32 vehicleId, double latitude, double longitude)>;
    using Done = std::function<void()>;

    /// Posted after list refreshes, the order fetched after placing and cancels; its object is a
    /// `QVariantMap` with the number of active orders under the same key.
    static inline const QString UserHasActiveBookingsChangedNotification =
        QStringLiteral("userHasActiveBookingsChanged");

    /// The errors of this service (domain "ORVOrderManager").
    static inline const QString ErrorDomain = QStringLiteral("ORVOrderManager");
    enum ErrorCode {
        /// The booking service answered without a usable order id or order object.
        InvalidOrderReplyError = 1,
        /// The card processor's device data could not be had.
        DeviceDataUnavailableError = 2,
        /// A stored order without an id cannot be asked about.
        MissingOrderIdError = 3,
        /// There was no draft to place.
        NoOrderInformationError = 4,
        /// There is no passenger yet to ask for or store orders for; nothing was sent.
        NoPassengerError = 5,
    };

    /// A stored order stays active this long after its pickup time.
    static constexpr qint64 kActiveAfterPickupSeconds = 10800;
    /// The list refresh of the throttled check runs at most this often.
    static constexpr qint64 kCheckIntervalSeconds = 180;
    /// The list refresh for a passenger with active orders runs at most this often.
    static constexpr qint64 kActiveRefreshIntervalSeconds = 60;

    /// Starts observing sign-ins and sign-outs.
    ORVOrderManager();
    ~ORVOrderManager();
    ORVOrderManager(const ORVOrderManager&) = delete;
    ORVOrderManager& operator=(const ORVOrderManager&) = delete;

    static ORVOrderManager& sharedManager();

    // ---- placing ----

    /// Places the draft: for a method of an external payment provider, asks the card processor
    /// for device data first (a failure there stops before any request). Then POST "booking",
    /// the "ORDER" usage event and the purchase hits, and GET "booking/<id>" of the new order,
    /// signed as the passenger the POST was signed as (also when that passenger signed out
    /// meanwhile); `success` gets that order object (after the broadcast); the caller stores it
    /// for that passenger.
    void placeOrderWithOrderInformation(const std::shared_ptr<ORVOrderInformation>& orderInformation,
                                        PlaceSuccess success, PlaceFailure failure);
    /// The first step for an external payment method: the device data, then the request step.
    void getDeviceDataThenPlaceOrderWithOrderInformation(
        const std::shared_ptr<ORVOrderInformation>& orderInformation, PlaceSuccess success,
        PlaceFailure failure);
    /// The request step; the device data goes as "PaymentDeviceData" when there is any.
    void placeOrderWithOrderInformation(const std::shared_ptr<ORVOrderInformation>& orderInformation,
                                        const std::optional<QString>& antiFraudInfo, PlaceSuccess success,
                                        PlaceFailure failure);

    // ---- analytics of a placed order ----

    /// The "ORDER" usage event of the draft.
    static void sendOrderInformationToFlurry(const ORVOrderInformation& orderInformation);
    /// The web-analytics transaction and item of the new order, dispatched at once.
    static void sendOrderToGoogleAnalyticsWithOrderInformation(const ORVOrderInformation& orderInformation,
                                                               qint64 orderId);
    /// The item name of a method ("Betala i bil" without one).
    static QString buildGoogleAnalyticsPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType);
    /// The item category: wishes, extras, message, when, kind of passenger and mail domain.
    static QString buildGoogleAnalyticsCategoryString(const ORVOrderInformation& orderInformation);

    // ---- reading ----

    /// Reads the order again: cancels a running GET "booking/<id>", asks again, stores the answer
    /// as an order of the passenger who was current when asked and saves the store; `success`
    /// gets the stored order. A cancelled request calls neither callback; an answer that is not
    /// an order object with an id fails and stores nothing.
    void updateOrder(qint64 orderId, OrderSuccess success, Failure failure);
    /// GET "vehicleevent/<id>": the car of the order (the coordinate is not sent).
    void updateOrderForMap(qint64 orderId, const QGeoCoordinate& userCoordinate, VehicleSuccess success,
                           Failure failure);
    /// GET "booking" (since the newest completed order's date less a day; with
    /// `sinceLastOrderOnly` NO and no such order, since a year ago): stores every order of the
    /// answer for the passenger current when asked, saves once, broadcasts. Without a current
    /// passenger nothing is sent and `failure` gets `NoPassengerError`.
    void refreshOrdersSinceLastOrderOnly(bool sinceLastOrderOnly, Done success, Failure failure);
    /// DELETE "booking/<id>": the order then reads "deleted" (not saved here). With `success`,
    /// also the refund hits and the broadcast.
    void cancelOrder(const std::shared_ptr<DbOrder>& order, Done success, Failure failure);

    // ---- the store ----

    /// Stores an order object of the booking service for `ownerEmail` (a new row for an id not
    /// stored yet, else the stored one updated) and, with `persist`, saves the store. An object
    /// without a positive integer "OrderId", or without an owner, is not stored (null).
    std::shared_ptr<DbOrder> saveOrderUsingJSONDictionary(const QJsonObject& dictionary,
                                                          const QString& ownerEmail, bool persist);
    /// Stores the orders of a list answer for `ownerEmail`, in order and without saving each,
    /// then saves the store once: what the list refresh does with its answer. Elements that are
    /// no order object with an id are skipped; an answer that is neither a list nor empty (null)
    /// stores nothing and gives the error, and so does a list without an owner; a store that
    /// cannot be read or saved gives its error (a slice that cannot read stores nothing).
    std::optional<kit::Error> saveOrdersUsingJSONList(const QJsonValue& list, const QString& ownerEmail);
    /// Deletes every stored order whose owner is `username`, then saves the local store. A
    /// failure is not reported.
    static void clearDatabaseFromOrdersWithOwnerEmail(const QString& username);
    /// Deletes every stored order without an owner (stored by earlier versions from a list asked
    /// for before there was an account; no one's list shows them), then saves when there were any.
    static void clearOrdersWithoutOwner();
    /// The current passenger's active orders: not completed, not "deleted" and picked up at most
    /// three hours ago (an order without a pickup time never is), earliest pickup first. None
    /// without a current passenger.
    QList<std::shared_ptr<DbOrder>> activeOrdersForCurrentUserSortedAscending() const;
    /// The stored order with that id (a number or its decimal text), or null.
    std::shared_ptr<DbOrder> orderWithId(const QVariant& orderId) const;

    /// How many active orders the passenger has, as stored now; first runs the throttled check,
    /// whose answer comes later through the broadcast.
    int userActiveOrderCount();
    bool userHasActiveBookings();

    // ---- throttled refreshes ----
    // One asked for before there is an account runs once the account is known.

    /// A list refresh, unless one was started less than 180 s ago.
    void checkIfUserHasActiveBookingsAndBroadcastIfStateHasChanged();
    /// A list refresh when the passenger has active orders or 180 s passed.
    void refreshFromRemoteIfTimeoutOrHasActiveBooking();
    /// A list refresh only when the passenger has active orders and 60 s passed.
    void refreshFromRemoteIfHasActiveBookingAndTimeoutIsReached();
    /// Posts "userHasActiveBookingsChanged" with the number of active orders.
    void broadcastNumberOfActiveOrder();
    /// A sign-in or sign-out: forgets the stamp and checks at once.
    void didChangeUser();

    /// When the throttles last started a refresh; none at start, after a sign-in or sign-out
    /// and after a throttled refresh failed.
    std::optional<QDateTime> lastUserHasActiveOrderCheckDate() const { return m_lastCheckDate; }
    void setLastUserHasActiveOrderCheckDate(const std::optional<QDateTime>& date) { m_lastCheckDate = date; }

    /// The localized name of an order attribute ("StationWagon", ...); empty for any other.
    static QString localizedNameForAddon(const QString& addon);

    /// The completion rule: "pending" never; "external", "withCustomer" and "underway" once the
    /// pickup lies more than an hour back; any other status always.
    static bool isCompletedWithStatus(const QString& status, const QDateTime& pickupTime);

    /// A positive integer order id: a JSON number without fraction, or a text of digits only;
    /// none for anything else.
    static std::optional<qint64> orderIdFromJSONValue(const QJsonValue& value);
    /// A vehicle event read leniently, as `VehicleSuccess` receives it.
    struct VehicleEvent {
        qint32 estimatedArrival = -1;
        qint32 vehicleId = 0;
        double latitude = 0;
        double longitude = 0;
    };
    static VehicleEvent vehicleEventFromReply(const QJsonValue& reply);

private:
    /// The seconds since the stamp; none when there is no stamp or it lies ahead of now.
    std::optional<qint64> secondsSinceLastCheck() const;
    /// Stamps now and starts the list refresh whose failure clears the stamp.
    void startThrottledRefresh();
    int activeOrderCount() const;
    /// Reads the placed order back, signed as the passenger who placed it (`placer`).
    void fetchPlacedOrder(const std::shared_ptr<ORVOrderInformation>& orderInformation,
                          const std::optional<ORVRequestCredentials>& placer, const QJsonValue& reply,
                          kit::HTTPRequestOperation& operation, PlaceSuccess success, PlaceFailure failure);

    std::optional<QDateTime> m_lastCheckDate;
    /// A throttled refresh was asked for before there was an account: it runs once the user
    /// manager has stored one ("ORVUserWasUpdatedNotification").
    bool m_refreshWaitsForAccount = false;
    /// What the notification observers are tied to.
    std::unique_ptr<QObject> m_observer;
};
