/*
 * Caches the prepared statements of one entity's table. Each statement is built from SQL text made
 * by StoreSchema and is prepared through the coordinator only when it is first asked for. Every
 * accessor goes through `prepared`, which leaves a filled slot alone, so later calls return the
 * same statement. The related-key selects are kept per relationship index, in a vector sized at
 * construction.
 */
#include "kit/store/TableStatements.h"

#include "kit/store/PersistentStoreCoordinator.h"
#include "kit/store/StoreSchema.h"

namespace kit {

TableStatements::TableStatements(const EntityDescription& entity, PersistentStoreCoordinator& coordinator)
    : m_entity(entity), m_coordinator(coordinator), m_toOne(StoreSchema::toOneRelationships(entity)) {
    // There is one slot for every relationship, to-one or not, so `relationshipIndex` indexes the
    // entity's relationship list directly; the slots stay empty until first use.
    m_selectByRelatedKeys.resize(entity.relationships().size());
}

TableStatements::~TableStatements() = default;

BoundStatement* TableStatements::prepared(std::shared_ptr<BoundStatement>& slot,
                                          const std::function<QString()>& sql, Error* error) {
    // The SQL lambda runs only when the slot is empty, and that includes a slot that an earlier
    // prepare left empty. The result is the slot's pointer, which is null if preparing gave
    // nothing.
    if (!slot) {
        slot = m_coordinator.prepare(sql(), error);
    }
    return slot.get();
}

BoundStatement* TableStatements::insert(Error* error) {
    return prepared(
        m_insert, [this] { return StoreSchema::insertStatement(m_entity); }, error);
}

BoundStatement* TableStatements::update(Error* error) {
    return prepared(
        m_update, [this] { return StoreSchema::updateStatement(m_entity); }, error);
}

BoundStatement* TableStatements::remove(Error* error) {
    return prepared(
        m_remove, [this] { return StoreSchema::deleteStatement(m_entity); }, error);
}

BoundStatement* TableStatements::selectByKey(Error* error) {
    return prepared(
        m_selectByKey, [this] { return StoreSchema::selectByKeyStatement(m_entity); }, error);
}

BoundStatement* TableStatements::selectByRelatedKeys(int relationshipIndex, Error* error) {
    return prepared(
        m_selectByRelatedKeys[static_cast<size_t>(relationshipIndex)],
        [&]() -> QString {
            // The relationship's name also serves as its column name in this table.
            const QString column = m_entity.relationships()[static_cast<size_t>(relationshipIndex)].name;
            const QString alias = QStringLiteral("t0");
            QStringList placeholders;
            // There are always 200 placeholders, from StoreSchema::placeholder(0) to
            // placeholder(199). A caller with fewer keys leaves the rest unbound, and one with
            // more keys has to split them over several runs.
            for (int position = 0; position < kRelatedKeysPerSelect; ++position) {
                placeholders << StoreSchema::placeholder(position);
            }
            // The resulting shape is SELECT <t0 columns> FROM <entity> t0 WHERE t0.<relationship>
            // IN (...) ORDER BY t0.<primary key> ASC, with each name passed through quoted().
            return QStringLiteral("SELECT ") + StoreSchema::selectList(m_entity, alias) +
                   QStringLiteral(" FROM ") + StoreSchema::quoted(m_entity.name()) + QLatin1Char(' ') +
                   alias + QStringLiteral(" WHERE ") + alias + QLatin1Char('.') +
                   StoreSchema::quoted(column) + QStringLiteral(" IN (") +
                   placeholders.join(QLatin1String(", ")) + QStringLiteral(") ORDER BY ") + alias +
                   QLatin1Char('.') + StoreSchema::quoted(StoreSchema::primaryKeyColumn()) +
                   QStringLiteral(" ASC");
        },
        error);
}

} // namespace kit
