#include "booking/ORVOrderManager.h"

#include "booking/DbOrder.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"

namespace {

const QString kDeletedStatus = QStringLiteral("deleted");

} // namespace

ORVOrderManager& ORVOrderManager::sharedManager() {
    return kit::shared<ORVOrderManager>();
}

void ORVOrderManager::clearDatabaseFromOrdersWithOwnerEmail(const QString& username) {
    kit::ManagedObjectContext& context = NSManagedObjectContext_OrvantaLibrary::sharedContext();
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        context, DbOrder::entityName(), kit::Predicate::equals(DbOrder::Key::ownerEmail, username));
    for (const kit::ManagedObjectPtr& order : orders.value_or(QList<kit::ManagedObjectPtr>())) {
        context.deleteObject(order);
    }
    context.save();
}

int ORVOrderManager::userActiveOrderCount() const {
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    if (!user) {
        return 0;
    }
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        NSManagedObjectContext_OrvantaLibrary::sharedContext(), DbOrder::entityName(),
        kit::Predicate::equals(DbOrder::Key::ownerEmail, user->username()));
    const QDateTime earliestPickup = kit::Clock::now().addSecs(-kActiveAfterPickupSeconds);
    int count = 0;
    for (const kit::ManagedObjectPtr& object : orders.value_or(QList<kit::ManagedObjectPtr>())) {
        const auto order = std::static_pointer_cast<DbOrder>(object);
        const QDateTime pickup = order->pickupTime();
        if (!order->isCompleted().value_or(false) && order->status() != kDeletedStatus && pickup.isValid() &&
            pickup >= earliestPickup) {
            ++count;
        }
    }
    return count;
}
