/*
 * Builds fetch requests and runs fetches against the local store's shared managed-object context.
 * The overloads layer on one another: the bare entity request, then sort keys from a
 * comma-separated text, then a predicate. The fetch helpers run a request and return either the
 * first object or the whole optional list.
 */
#include "core/NSManagedObjectContext_OrvantaLibrary.h"

#include "core/ORVLocalStoreStack.h"

namespace NSManagedObjectContext_OrvantaLibrary {

kit::ManagedObjectContext& sharedContext() {
    // This returns a reference to the context owned by the shared store stack, not a copy.
    return ORVLocalStoreStack::sharedStack().managedObjectContext();
}

// The context is not used; the request depends only on the entity name.
kit::FetchRequest fetchRequestForEntityName(const kit::ManagedObjectContext&, const QString& entityName) {
    return kit::FetchRequest(entityName);
}

kit::FetchRequest fetchRequestForEntityName(const kit::ManagedObjectContext& context,
                                            const QString& entityName, const QString& sortBy) {
    kit::FetchRequest request = fetchRequestForEntityName(context, entityName);
    // A null sort text leaves the request without sort descriptors.
    if (!sortBy.isNull()) {
        QList<kit::SortDescriptor> descriptors;
        // Each comma-separated key sorts ascending, and earlier keys take precedence. Example:
        // "name,date" sorts by name, then by date within equal names.
        for (const QString& key : sortBy.split(QLatin1Char(','))) {
            descriptors << kit::SortDescriptor(key, true);
        }
        request.setSortDescriptors(descriptors);
    }
    return request;
}

kit::FetchRequest fetchRequestForEntityName(const kit::ManagedObjectContext& context,
                                            const QString& entityName, const QString& sortBy,
                                            const kit::Predicate& predicate) {
    kit::FetchRequest request = fetchRequestForEntityName(context, entityName, sortBy);
    request.setPredicate(predicate);
    return request;
}

kit::FetchRequest fetchRequestForEntitiesWithName(const kit::ManagedObjectContext& context,
                                                  const QString& entityName, const kit::Predicate& predicate,
                                                  const std::optional<kit::SortDescriptor>& sortDescriptor) {
    kit::FetchRequest request = fetchRequestForEntityName(context, entityName);
    request.setPredicate(predicate);
    // Without a descriptor, the request keeps the context's default order.
    if (sortDescriptor) {
        request.setSortDescriptors({*sortDescriptor});
    }
    return request;
}

kit::ManagedObjectPtr fetchOneEntityWithName(kit::ManagedObjectContext& context, const QString& entityName,
                                             const kit::Predicate& predicate,
                                             const std::optional<kit::SortDescriptor>& sortedBy) {
    kit::FetchRequest request = fetchRequestForEntitiesWithName(context, entityName, predicate, sortedBy);
    // Limiting the fetch to one object spares loading the rest when only the first is needed.
    request.setFetchLimit(1);
    const auto objects = context.executeFetchRequest(request);
    // A failed fetch, or one that finds no objects, gives null.
    return objects && !objects->isEmpty() ? objects->first() : nullptr;
}

std::optional<QList<kit::ManagedObjectPtr>> fetchAllEntitiesWithName(kit::ManagedObjectContext& context,
                                                                     const QString& entityName,
                                                                     const kit::Predicate& predicate) {
    // The result is the context's own, absent or present, and carries no sort order.
    return context.executeFetchRequest(
        fetchRequestForEntitiesWithName(context, entityName, predicate, std::nullopt));
}

} // namespace NSManagedObjectContext_OrvantaLibrary
