#pragma once

#include <QString>

namespace kit {

/// What deleting an object does to the objects a relationship leads to.
enum class DeleteRule {
    /// The related objects stay and stop pointing back at the deleted one.
    Nullify,
    /// The related objects are deleted too.
    Cascade,
};

/// One relationship of an entity. Every relationship has an inverse on its destination, so
/// both ends always agree. A to-one relationship is a column holding the related object's
/// key; a to-many relationship is the set of destination objects whose to-one inverse points
/// here (a to-many relationship whose inverse is also to-many is not supported).
struct RelationshipDescription {
    QString name;
    QString destinationEntity;
    bool toMany = false;
    QString inverseName;
    DeleteRule deleteRule = DeleteRule::Nullify;
};

} // namespace kit
