#include "booking/ORVOrderManager.h"

#include "booking/DbOrder.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "kit/foundation/SharedRegistry.h"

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
