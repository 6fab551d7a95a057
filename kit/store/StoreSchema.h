#pragma once

#include "kit/store/EntityDescription.h"

#include <QString>
#include <vector>

namespace kit {

/// The SQL names and statements of the model's tables. A table is named after its entity and
/// has the key column "_pk", then one column per attribute, then one per to-one relationship
/// (holding the related object's key). All names come from the model, whose names are plain
/// identifiers; values never appear in statement text.
class StoreSchema {
public:
    static QString primaryKeyColumn();
    /// The placeholder of the value bound at `position` (":p0", ":p1", ...). Named rather than
    /// "?", because Qt binds named values faster.
    static const QString& placeholder(int position);
    static QString quoted(const QString& identifier);
    static QString columnType(AttributeType type);

    /// The indexes, in `entity.relationships()`, of the to-one relationships, in column order.
    static std::vector<int> toOneRelationships(const EntityDescription& entity);
    /// The column names after the key, in order.
    static QStringList columnNames(const EntityDescription& entity);
    /// Whether a column gets an index: indexed attributes and every to-one relationship.
    static bool isIndexed(const EntityDescription& entity, const QString& column);

    /// "<alias>."_pk", <alias>."a", ..." for every column, key first.
    static QString selectList(const EntityDescription& entity, const QString& alias);
    static QString insertStatement(const EntityDescription& entity);
    static QString updateStatement(const EntityDescription& entity);
    static QString deleteStatement(const EntityDescription& entity);
    static QString selectByKeyStatement(const EntityDescription& entity);
};

} // namespace kit
