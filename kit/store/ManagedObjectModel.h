#pragma once

#include "kit/foundation/Error.h"
#include "kit/store/EntityDescription.h"

#include <QHash>
#include <QString>
#include <vector>

namespace kit {

/// The object model: the entities a store holds and the model's version. The version is kept
/// in the store file; opening an older file adds what the model has and the file lacks
/// (tables, columns, indexes) and then records the new version.
class ManagedObjectModel {
public:
    explicit ManagedObjectModel(int version = 1);

    int version() const { return m_version; }

    ManagedObjectModel& addEntity(EntityDescription entity);

    const std::vector<EntityDescription>& entities() const { return m_entities; }
    /// The entity named `name`; null when the model has none.
    const EntityDescription* entity(const QString& name) const;
    /// Its position in `entities()`; -1 when the model has none.
    int entityIndex(const QString& name) const { return m_entityIndex.value(name, -1); }

    /// True when every name is a plain identifier used once, every relationship's destination
    /// and inverse exist and agree, and every default value fits its attribute.
    bool isValid(Error* error = nullptr) const;

private:
    int m_version;
    std::vector<EntityDescription> m_entities;
    QHash<QString, int> m_entityIndex;
};

} // namespace kit
