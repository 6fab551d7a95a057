#pragma once

#include "core/ORVHTTPRequestOperationManager.h"
#include <QString>
#include <QtGlobal>

#include <QJsonObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class DbOrder;

/// The order service: places, reads, lists, cancels and stores the passenger's orders. It is
/// the one writer of stored orders.
class ORVOrderManager {
public:
    using OrderSuccess = std::function<void(const std::shared_ptr<DbOrder>& order)>;
    using Failure = ORVHTTPRequestOperationManager::Failure;

    static ORVOrderManager& sharedManager();

    /// Deletes every stored order whose owner is `username`, then saves the local store. A
    /// failure is not reported.
    static void clearDatabaseFromOrdersWithOwnerEmail(const QString& username);

    /// A stored order stays active this long after its pickup time.
    static constexpr qint64 kActiveAfterPickupSeconds = 10800;

    /// How many of the current passenger's stored orders are active: not completed, not
    /// "deleted" and picked up at most three hours ago (an order without a pickup time never
    /// is). None without a current passenger. The re-check of the orders at the booking
    /// service comes with the order service.
    int userActiveOrderCount() const;

    /// The stored order with that id (a number or its decimal text), or null.
    std::shared_ptr<DbOrder> orderWithId(const QVariant& orderId) const;

    /// Reads the order again: cancels a running GET "booking/<id>", asks again, stores the answer
    /// as an order of the passenger who was current when asked and saves the store; `success`
    /// gets the stored order. A cancelled request calls neither callback.
    void updateOrder(qint64 orderId, OrderSuccess success, Failure failure);

    /// Stores an order object of the booking service for `ownerEmail` (a new row for an id not
    /// stored yet, else the stored one updated) and, with `persist`, saves the store.
    std::shared_ptr<DbOrder> saveOrderUsingJSONDictionary(const QJsonObject& dictionary,
                                                          const QString& ownerEmail, bool persist);

    /// The localized name of an order attribute ("StationWagon", ...); empty for any other.
    static QString localizedNameForAddon(const QString& addon);

    /// The completion rule: "pending" never; "external", "withCustomer" and "underway" once the
    /// pickup lies more than an hour back; any other status always.
    static bool isCompletedWithStatus(const QString& status, const QDateTime& pickupTime);
};
