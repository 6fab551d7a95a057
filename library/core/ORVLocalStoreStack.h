#pragma once

#include "kit/store/ManagedObjectContext.h"
#include "kit/store/ManagedObjectModel.h"
#include "kit/store/PersistentStoreCoordinator.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

/// The local store's stack: the object model "OrvantaModel" of the six stored entities, the
/// coordinator with the brand's store file in the documents folder, and the one context on the
/// main thread. Each is made on first use and kept; the shared stack lives until the shared
/// instances are reset. When the file cannot be used, the coordinator keeps it aside or leaves
/// it alone and runs in memory, so there is always a context.
class ORVLocalStoreStack {
public:
    /// The model's version, kept in the store file. Raise it with every change of an entity:
    /// opening an older file adds the new tables and columns.
    static constexpr int modelVersion = 1;

    static ORVLocalStoreStack& sharedStack();

    /// The store file's name for the running brand: "VelmoraModel.sqlite" for "velmora",
    /// "Dunstave.sqlite" for "dunstave", "OrvantaModel.sqlite" for every other brand and for none.
    static QString storeFileName();
    /// The store file's name in the documents folder.
    static QString storeFilePath();
    /// A new object model of the six entities.
    static std::shared_ptr<const kit::ManagedObjectModel> newManagedObjectModel();

    std::shared_ptr<const kit::ManagedObjectModel> managedObjectModel();
    /// Opens the brand's store file on first use.
    std::shared_ptr<kit::PersistentStoreCoordinator> persistentStoreCoordinator();
    kit::ManagedObjectContext& managedObjectContext();
    /// Runs `step` on the context as its first work when something first asks for the context,
    /// or at once when it already exists: upkeep of stored rows that need not open the store
    /// before anything else uses it (a launch then loads no SQL at all).
    void whenContextExists(std::function<void(kit::ManagedObjectContext&)> step);

private:
    std::shared_ptr<const kit::ManagedObjectModel> m_model;
    std::shared_ptr<kit::PersistentStoreCoordinator> m_coordinator;
    std::unique_ptr<kit::ManagedObjectContext> m_context;
    std::vector<std::function<void(kit::ManagedObjectContext&)>> m_pendingSteps;
};
