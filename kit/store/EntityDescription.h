#pragma once

#include "kit/store/AttributeDescription.h"
#include "kit/store/RelationshipDescription.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

class ManagedObject;

/// An entity of the object model: its name (also its table's), its attributes and
/// relationships, and the class its objects are made of.
class EntityDescription {
public:
    using ObjectFactory = std::function<std::shared_ptr<ManagedObject>()>;

    /// An entity whose objects are plain `ManagedObject`s.
    explicit EntityDescription(QString name);
    /// An entity whose objects are made by `factory` (a subclass of `ManagedObject`).
    EntityDescription(QString name, ObjectFactory factory);

    /// An entity whose objects are of class T.
    template <class T> static EntityDescription forClass(QString name) {
        return EntityDescription(std::move(name), [] { return std::make_shared<T>(); });
    }

    EntityDescription& addAttribute(const QString& name, AttributeType type, AttributeOptions options = {});
    EntityDescription& addToOneRelationship(const QString& name, const QString& destinationEntity,
                                            const QString& inverseName,
                                            DeleteRule rule = DeleteRule::Nullify);
    EntityDescription& addToManyRelationship(const QString& name, const QString& destinationEntity,
                                             const QString& inverseName,
                                             DeleteRule rule = DeleteRule::Nullify);

    QString name() const { return m_name; }
    const std::vector<AttributeDescription>& attributes() const { return m_attributes; }
    const std::vector<RelationshipDescription>& relationships() const { return m_relationships; }

    /// The index of the attribute or relationship named `key`; -1 when there is none.
    int attributeIndex(const QString& key) const { return m_attributeIndex.value(key, -1); }
    int relationshipIndex(const QString& key) const { return m_relationshipIndex.value(key, -1); }

    std::shared_ptr<ManagedObject> makeObject() const;

private:
    QString m_name;
    ObjectFactory m_factory;
    std::vector<AttributeDescription> m_attributes;
    std::vector<RelationshipDescription> m_relationships;
    QHash<QString, int> m_attributeIndex;
    QHash<QString, int> m_relationshipIndex;
};

} // namespace kit
