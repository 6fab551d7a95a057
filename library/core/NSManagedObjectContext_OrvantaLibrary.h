#pragma once

#include "kit/store/FetchRequest.h"
#include "kit/store/ManagedObjectContext.h"
#include "kit/store/Predicate.h"
#include "kit/store/SortDescriptor.h"

#include <QList>
#include <QString>
#include <optional>

/// The fetch toolkit through which the library reaches its one local-store context.
namespace NSManagedObjectContext_OrvantaLibrary {

/// The one context of the local store (the shared stack's).
kit::ManagedObjectContext& sharedContext();

/// A new fetch request for the named entity.
kit::FetchRequest fetchRequestForEntityName(const kit::ManagedObjectContext& context,
                                            const QString& entityName);
/// The same, sorted ascending by each key of `sortBy` split at "," in that order; the keys are
/// not trimmed. No sort when `sortBy` is absent (null). A key that is not an attribute makes
/// the fetch fail.
kit::FetchRequest fetchRequestForEntityName(const kit::ManagedObjectContext& context,
                                            const QString& entityName, const QString& sortBy);
/// The same with the predicate set.
kit::FetchRequest fetchRequestForEntityName(const kit::ManagedObjectContext& context,
                                            const QString& entityName, const QString& sortBy,
                                            const kit::Predicate& predicate);
/// A request with the predicate and, when one is given, that single sort descriptor.
kit::FetchRequest fetchRequestForEntitiesWithName(const kit::ManagedObjectContext& context,
                                                  const QString& entityName, const kit::Predicate& predicate,
                                                  const std::optional<kit::SortDescriptor>& sortDescriptor);
/// The first object matching the predicate (in the descriptor's order when one is given), or
/// null when none does or the fetch fails.
kit::ManagedObjectPtr fetchOneEntityWithName(kit::ManagedObjectContext& context, const QString& entityName,
                                             const kit::Predicate& predicate,
                                             const std::optional<kit::SortDescriptor>& sortedBy);
/// Every object matching the predicate; nothing when the fetch fails.
std::optional<QList<kit::ManagedObjectPtr>> fetchAllEntitiesWithName(kit::ManagedObjectContext& context,
                                                                     const QString& entityName,
                                                                     const kit::Predicate& predicate);

} // namespace NSManagedObjectContext_OrvantaLibrary
