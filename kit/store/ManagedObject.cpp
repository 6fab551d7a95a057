/*
 * Holds an object's attribute values and to-one keys in vectors indexed by the entity's attribute
 * and relationship positions. Every write goes through the context's `objectWillChange` before the
 * stored value is replaced. To-many relationships keep nothing on this side: they are read through
 * the context, and adding or removing an object sets the other object's to-one inverse instead.
 * When both sides of a relationship are to-one, `setRelatedKey` unpairs the old partners so the
 * pairs stay matched.
 */
#include "kit/store/ManagedObject.h"

#include "kit/store/FetchedBatch.h"
#include "kit/store/ManagedObjectContext.h"
#include "kit/store/StoreValues.h"

#include <QtDebug>

namespace kit {

ManagedObject::~ManagedObject() {
    // The context keeps one object per row; this tells it to drop the entry for this entity and
    // key. `QPointer` is null once the context is destroyed, so nothing is called then.
    if (m_context) {
        m_context->forgetObject(m_entityIndex, m_key);
    }
}

ManagedObjectContext* ManagedObject::managedObjectContext() const {
    return m_context;
}

QVariant ManagedObject::value(const QString& key) const {
    const int index = m_entity ? m_entity->attributeIndex(key) : -1;
    if (index < 0) {
        qWarning() << "kit store:" << entityName() << "has no attribute" << key;
        return {};
    }
    return m_values[index];
}

// Unknown keys only warn, and the value is converted to the attribute's type before it is
// compared.
void ManagedObject::setValue(const QVariant& value, const QString& key) {
    const int index = m_entity ? m_entity->attributeIndex(key) : -1;
    if (index < 0) {
        qWarning() << "kit store:" << entityName() << "has no attribute" << key;
        return;
    }
    const QVariant normalized =
        StoreValues::normalized(m_entity->attributes()[static_cast<size_t>(index)].type, value);
    // The `isNull` test is needed because QVariant equality treats a null text and an empty one as
    // equal; with it, clearing "" to nothing still counts as a change. Unchanged values return
    // before the context is told, so the object is not marked as changed.
    if (normalized == m_values[index] && normalized.isNull() == m_values[index].isNull()) {
        return;
    }
    if (m_context) {
        m_context->objectWillChange(*this);
    }
    m_values[index] = normalized;
}

std::optional<qint64> ManagedObject::integerValue(const QString& key) const {
    const QVariant stored = value(key);
    // A null value gives nullopt, so an absent attribute is kept apart from 0; the double and
    // boolean readers below work the same way.
    return stored.isNull() ? std::nullopt : std::optional<qint64>(stored.toLongLong());
}

std::optional<double> ManagedObject::doubleValue(const QString& key) const {
    const QVariant stored = value(key);
    return stored.isNull() ? std::nullopt : std::optional<double>(stored.toDouble());
}

std::optional<bool> ManagedObject::booleanValue(const QString& key) const {
    const QVariant stored = value(key);
    return stored.isNull() ? std::nullopt : std::optional<bool>(stored.toBool());
}

// The index is written even on failure (-1 for an unknown name), and a to-many name is rejected
// with the same warning.
const RelationshipDescription* ManagedObject::toOneRelationship(const QString& key, int* index) const {
    *index = m_entity ? m_entity->relationshipIndex(key) : -1;
    if (*index < 0 || m_entity->relationships()[static_cast<size_t>(*index)].toMany) {
        qWarning() << "kit store:" << entityName() << "has no to-one relationship" << key;
        return nullptr;
    }
    return &m_entity->relationships()[static_cast<size_t>(*index)];
}

std::shared_ptr<ManagedObject> ManagedObject::relatedObject(const QString& key) const {
    int index = -1;
    const RelationshipDescription* relationship = toOneRelationship(key, &index);
    // Key 0 means the relationship leads nowhere; without a context there is no way to look the
    // key up.
    if (!relationship || !m_context || m_related[index] == 0) {
        return nullptr;
    }
    ManagedObjectPtr object = m_context->objectWithKey(relationship->destinationEntity, m_related[index]);
    // A related object that is marked deleted is answered as null.
    return object && !object->isDeleted() ? object : nullptr;
}

void ManagedObject::setRelatedObject(const std::shared_ptr<ManagedObject>& object, const QString& key) {
    int index = -1;
    const RelationshipDescription* relationship = toOneRelationship(key, &index);
    if (!relationship) {
        return;
    }
    // A null object is allowed and clears the relationship; otherwise it must be of the
    // destination entity, live in the same context and not be deleted.
    if (object && (object->entityName() != relationship->destinationEntity ||
                   object->m_context != m_context || object->isDeleted())) {
        qWarning() << "kit store:" << entityName() << key << "cannot lead to that object";
        return;
    }
    setRelatedKey(index, object ? object->m_key : 0);
}

// With A1↔B1 and A2↔B2, pointing A1 at B2 clears B1 (it led to A1), clears A2 (it led to B2),
// points B2 at A1, then A1 at B2. When the inverse is to-many, only this side changes.
void ManagedObject::setRelatedKey(int index, qint64 key) {
    const qint64 previous = m_related[index];
    if (previous == key) {
        return;
    }
    if (m_context) {
        const RelationshipDescription& relationship = m_entity->relationships()[static_cast<size_t>(index)];
        const EntityDescription* destination =
            m_context->managedObjectModel().entity(relationship.destinationEntity);
        const int inverseIndex = destination->relationshipIndex(relationship.inverseName);
        if (!destination->relationships()[static_cast<size_t>(inverseIndex)].toMany) {
            // One to one: the old partner lets go, and the new partner's old partner too.
            if (auto old =
                    previous ? m_context->objectWithKey(relationship.destinationEntity, previous) : nullptr) {
                if (old->m_related[inverseIndex] == m_key) {
                    old->changeRelatedKey(inverseIndex, 0);
                }
            }
            if (auto partner =
                    key ? m_context->objectWithKey(relationship.destinationEntity, key) : nullptr) {
                const qint64 partnersPrevious = partner->m_related[inverseIndex];
                if (partnersPrevious != 0 && partnersPrevious != m_key) {
                    if (auto other = m_context->objectWithKey(m_entity->name(), partnersPrevious)) {
                        if (other->m_related[index] == key) {
                            other->changeRelatedKey(index, 0);
                        }
                    }
                }
                partner->changeRelatedKey(inverseIndex, m_key);
            }
        }
    }
    changeRelatedKey(index, key);
}

// Both context calls come before the write, while `m_related` still holds the old key; the new key
// is handed to `relatedKeyWillChange`.
void ManagedObject::changeRelatedKey(int index, qint64 key) {
    if (m_related[index] == key) {
        return;
    }
    if (m_context) {
        m_context->objectWillChange(*this);
        m_context->relatedKeyWillChange(*this, index, key);
    }
    m_related[index] = key;
}

QList<std::shared_ptr<ManagedObject>> ManagedObject::relatedObjects(const QString& key) const {
    const int index = m_entity ? m_entity->relationshipIndex(key) : -1;
    if (index < 0 || !m_entity->relationships()[static_cast<size_t>(index)].toMany) {
        qWarning() << "kit store:" << entityName() << "has no to-many relationship" << key;
        return {};
    }
    if (!m_context) {
        return {};
    }
    // The list is read from the context, which builds it from the inverse to-one keys.
    return m_context->relatedObjectsOf(*this, index);
}

void ManagedObject::addRelatedObject(const std::shared_ptr<ManagedObject>& object, const QString& key) {
    const int index = m_entity ? m_entity->relationshipIndex(key) : -1;
    if (index < 0 || !m_entity->relationships()[static_cast<size_t>(index)].toMany) {
        qWarning() << "kit store:" << entityName() << "has no to-many relationship" << key;
        return;
    }
    if (object) {
        // The entity, context and deleted checks are left to `setRelatedObject`;
        // `shared_from_this` needs this object to be owned by a `shared_ptr`.
        object->setRelatedObject(shared_from_this(),
                                 m_entity->relationships()[static_cast<size_t>(index)].inverseName);
    }
}

void ManagedObject::removeRelatedObject(const std::shared_ptr<ManagedObject>& object, const QString& key) {
    const int index = m_entity ? m_entity->relationshipIndex(key) : -1;
    if (index < 0 || !m_entity->relationships()[static_cast<size_t>(index)].toMany) {
        qWarning() << "kit store:" << entityName() << "has no to-many relationship" << key;
        return;
    }
    const QString inverse = m_entity->relationships()[static_cast<size_t>(index)].inverseName;
    if (object && object->m_context == m_context &&
        object->entityName() == m_entity->relationships()[static_cast<size_t>(index)].destinationEntity) {
        const int inverseIndex = object->m_entity->relationshipIndex(inverse);
        // An object whose inverse leads elsewhere is left alone. Its inverse is to-one with a
        // to-many inverse here, so `setRelatedKey` only clears its key.
        if (object->m_related[inverseIndex] == m_key) {
            object->setRelatedKey(inverseIndex, 0);
        }
    }
}

} // namespace kit
