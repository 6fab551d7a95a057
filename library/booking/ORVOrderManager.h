#pragma once

#include <QString>
#include <QtGlobal>

/// The order service: places, reads, lists, cancels and stores the passenger's orders.
class ORVOrderManager {
public:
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
};
