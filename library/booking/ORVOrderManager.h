#pragma once

#include <QString>

/// The order service: places, reads, lists, cancels and stores the passenger's orders.
class ORVOrderManager {
public:
    static ORVOrderManager& sharedManager();

    /// Deletes every stored order whose owner is `username`, then saves the local store. A
    /// failure is not reported.
    static void clearDatabaseFromOrdersWithOwnerEmail(const QString& username);
};
