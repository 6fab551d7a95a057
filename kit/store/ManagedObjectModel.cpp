/*
 * Builds a model from entity descriptions appended in order, keeps a name-to-position hash for
 * lookups, and checks the whole model before a store uses it. addEntity records each entity's
 * position under its name before appending it, so entity() and entityIndex() resolve names through
 * the hash. isValid walks the entities in order and stops at the first fault, writing an
 * InvalidModel error through fail when the caller passed somewhere to put it. Relationship checks
 * look up destinations through entity(), so all entities must be added before validation.
 */
#include "kit/store/ManagedObjectModel.h"

#include "kit/store/StoreError.h"
#include "kit/store/StoreValues.h"

#include <QRegularExpression>
#include <QSet>

namespace kit {

namespace {

// Accepts a letter followed by letters, digits or underscores: "Note_2" passes, while "2Note" and
// "my-note" fail. The pattern is compiled once and shared by all calls.
bool isPlainIdentifier(const QString& name) {
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    return identifier.match(name).hasMatch();
}

// Always returns false so callers can write `return fail(...)`; a null `error` just drops the
// description.
bool fail(Error* error, const QString& description) {
    if (error) {
        *error = StoreError::make(StoreError::InvalidModel, description);
    }
    return false;
}

} // namespace

ManagedObjectModel::ManagedObjectModel(int version) : m_version(version) {}

ManagedObjectModel& ManagedObjectModel::addEntity(EntityDescription entity) {
    // A repeated name overwrites the hash entry, so lookups find the later entity while both stay
    // in m_entities; isValid reports the repeat.
    m_entityIndex.insert(entity.name(), static_cast<int>(m_entities.size()));
    m_entities.push_back(std::move(entity));
    return *this;
}

const EntityDescription* ManagedObjectModel::entity(const QString& name) const {
    const int index = entityIndex(name);
    return index < 0 ? nullptr : &m_entities[static_cast<size_t>(index)];
}

bool ManagedObjectModel::isValid(Error* error) const {
    if (m_version < 1) {
        return fail(error, QStringLiteral("the model version must be 1 or more"));
    }
    QSet<QString> entityNames;
    for (const EntityDescription& entity : m_entities) {
        // Entity names share one set across the model. Attribute and relationship names share a
        // set per entity, so one entity cannot use a name for both, but two entities may reuse a
        // name.
        if (!isPlainIdentifier(entity.name()) || entityNames.contains(entity.name())) {
            return fail(error, QStringLiteral("bad or repeated entity name: ") + entity.name());
        }
        entityNames.insert(entity.name());
        QSet<QString> keys;
        for (const AttributeDescription& attribute : entity.attributes()) {
            if (!isPlainIdentifier(attribute.name) || keys.contains(attribute.name)) {
                return fail(error, entity.name() + QStringLiteral(": bad or repeated key ") + attribute.name);
            }
            keys.insert(attribute.name);
            const QVariant& value = attribute.options.defaultValue();
            // A null default means there is none and is not checked. Any other default fails only
            // when normalizing it to the attribute's type yields null.
            if (!value.isNull() && StoreValues::normalized(attribute.type, value).isNull()) {
                return fail(error, entity.name() + QStringLiteral(": default of ") + attribute.name +
                                       QStringLiteral(" does not fit its type"));
            }
        }
        for (const RelationshipDescription& relationship : entity.relationships()) {
            if (!isPlainIdentifier(relationship.name) || keys.contains(relationship.name)) {
                return fail(error,
                            entity.name() + QStringLiteral(": bad or repeated key ") + relationship.name);
            }
            keys.insert(relationship.name);
            // A missing destination and a missing inverse both give -1, so they end in the same
            // failure.
            const EntityDescription* destination = this->entity(relationship.destinationEntity);
            const int inverseIndex =
                destination ? destination->relationshipIndex(relationship.inverseName) : -1;
            if (inverseIndex < 0) {
                return fail(error, entity.name() + QStringLiteral(".") + relationship.name +
                                       QStringLiteral(" has no destination or no inverse"));
            }
            const RelationshipDescription& inverse =
                destination->relationships()[static_cast<size_t>(inverseIndex)];
            // Both sides must point back at each other: for Note.folder with inverse notes,
            // Folder.notes must name Note as its destination and folder as its inverse.
            if (inverse.destinationEntity != entity.name() || inverse.inverseName != relationship.name) {
                return fail(error, entity.name() + QStringLiteral(".") + relationship.name +
                                       QStringLiteral(" and its inverse disagree"));
            }
            // To-one on both sides, or to-one on one side and to-many on the other, pass; only
            // many-to-many is refused.
            if (relationship.toMany && inverse.toMany) {
                return fail(error, entity.name() + QStringLiteral(".") + relationship.name +
                                       QStringLiteral(": to-many in both directions is not supported"));
            }
        }
    }
    return true;
}

} // namespace kit
