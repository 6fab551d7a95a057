/*
 * Builds an entity's description through chained calls: each add appends an attribute or a
 * relationship to its vector and records its position by name in a hash, which the lookups in the
 * header read. A factory, plain or given, makes every new object of the entity.
 */
#include "kit/store/EntityDescription.h"

#include "kit/store/ManagedObject.h"

namespace kit {

EntityDescription::EntityDescription(QString name)
    : EntityDescription(std::move(name), [] { return std::make_shared<ManagedObject>(); }) {}

EntityDescription::EntityDescription(QString name, ObjectFactory factory)
    : m_name(std::move(name)), m_factory(std::move(factory)) {}

EntityDescription& EntityDescription::addAttribute(const QString& name, AttributeType type,
                                                   AttributeOptions options) {
    // The recorded index is the vector's size before the append, which is the new entry's
    // position. Adding a name twice appends a second entry, and the name then finds the later one.
    m_attributeIndex.insert(name, static_cast<int>(m_attributes.size()));
    m_attributes.push_back({name, type, std::move(options)});
    return *this;
}

EntityDescription& EntityDescription::addToOneRelationship(const QString& name,
                                                           const QString& destinationEntity,
                                                           const QString& inverseName, DeleteRule rule) {
    m_relationshipIndex.insert(name, static_cast<int>(m_relationships.size()));
    // The false marks a to-one relationship; the to-many adder passes true.
    m_relationships.push_back({name, destinationEntity, false, inverseName, rule});
    return *this;
}

EntityDescription& EntityDescription::addToManyRelationship(const QString& name,
                                                            const QString& destinationEntity,
                                                            const QString& inverseName, DeleteRule rule) {
    m_relationshipIndex.insert(name, static_cast<int>(m_relationships.size()));
    m_relationships.push_back({name, destinationEntity, true, inverseName, rule});
    return *this;
}

std::shared_ptr<ManagedObject> EntityDescription::makeObject() const {
    // Each call runs the factory once and answers a new object.
    return m_factory();
}

} // namespace kit
