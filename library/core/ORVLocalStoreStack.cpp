/*
 * Builds the local store lazily as a chain: `managedObjectContext` needs
 * `persistentStoreCoordinator`, which needs `managedObjectModel`, and each object is made once and
 * cached in its member. The store file's name depends on the running brand. Steps passed to
 * `whenContextExists` wait in a queue until the context is first created, then run in the order
 * they were added.
 */
#include "core/ORVLocalStoreStack.h"

#include "addresses/DbAddress.h"
#include "addresses/DbFavorite.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "booking/DbOrderPaymentType.h"
#include "core/ORVAppUtil.h"
#include "kit/foundation/Paths.h"
#include "kit/foundation/SharedRegistry.h"
#include "orders/DbFeedback.h"

#include <QtDebug>
#include <utility>

ORVLocalStoreStack& ORVLocalStoreStack::sharedStack() {
    return kit::shared<ORVLocalStoreStack>();
}

QString ORVLocalStoreStack::storeFileName() {
    // The brand checks run in this order and the first one that matches wins.
    if (ORVAppUtil::isVelmoraApp()) {
        return QStringLiteral("VelmoraModel.sqlite");
    }
    if (ORVAppUtil::isDunstaveApp()) {
        return QStringLiteral("Dunstave.sqlite");
    }
    return QStringLiteral("OrvantaModel.sqlite");
}

QString ORVLocalStoreStack::storeFilePath() {
    return kit::Paths::inDocuments(storeFileName());
}

std::shared_ptr<const kit::ManagedObjectModel> ORVLocalStoreStack::newManagedObjectModel() {
    // A fresh model on each call; `managedObjectModel` keeps the single one the coordinator uses.
    auto model = std::make_shared<kit::ManagedObjectModel>(modelVersion);
    model->addEntity(DbAddress::entityDescription())
        .addEntity(DbFavorite::entityDescription())
        .addEntity(DbOrder::entityDescription())
        .addEntity(DbDeliveryStatus::entityDescription())
        .addEntity(DbOrderPaymentType::entityDescription())
        .addEntity(DbFeedback::entityDescription());
    return model;
}

std::shared_ptr<const kit::ManagedObjectModel> ORVLocalStoreStack::managedObjectModel() {
    if (!m_model) {
        m_model = newManagedObjectModel();
    }
    return m_model;
}

std::shared_ptr<kit::PersistentStoreCoordinator> ORVLocalStoreStack::persistentStoreCoordinator() {
    if (!m_coordinator) {
        m_coordinator = std::make_shared<kit::PersistentStoreCoordinator>(managedObjectModel());
        kit::Error error;
        // A failure is only logged; the coordinator is cached anyway, so later calls do not try
        // the file again.
        if (!m_coordinator->addSQLiteStore(storeFilePath(), &error)) {
            qWarning() << "local store: no store could be opened:" << error.localizedDescription();
        }
    }
    return m_coordinator;
}

kit::ManagedObjectContext& ORVLocalStoreStack::managedObjectContext() {
    if (!m_context) {
        m_context = std::make_unique<kit::ManagedObjectContext>(persistentStoreCoordinator());
        // The queue is emptied before the steps run, and the context is already set, so a step
        // that calls `whenContextExists` runs at once instead of adding to the vector being
        // walked; each queued step runs exactly once.
        for (const auto& step : std::exchange(m_pendingSteps, {})) {
            step(*m_context);
        }
    }
    return *m_context;
}

void ORVLocalStoreStack::whenContextExists(std::function<void(kit::ManagedObjectContext&)> step) {
    if (m_context) {
        step(*m_context);
    } else {
        m_pendingSteps.push_back(std::move(step));
    }
}
