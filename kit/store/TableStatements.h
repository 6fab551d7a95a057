#pragma once

#include "kit/foundation/Error.h"
#include "kit/store/BoundStatement.h"
#include "kit/store/EntityDescription.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

class PersistentStoreCoordinator;

/// The prepared statements of one entity's table on one connection, made on first use and
/// kept: insert, update and delete by key, select by key, and select by the key a to-one
/// relationship holds (what a to-many relationship on the other side reads).
class TableStatements {
public:
    TableStatements(const EntityDescription& entity, PersistentStoreCoordinator& coordinator);
    ~TableStatements();

    /// The indexes of the entity's to-one relationships, in column order.
    const std::vector<int>& toOneRelationships() const { return m_toOne; }

    BoundStatement* insert(Error* error);
    BoundStatement* update(Error* error);
    BoundStatement* remove(Error* error);
    BoundStatement* selectByKey(Error* error);
    /// How many keys `selectByRelatedKeys` compares with at once.
    static constexpr int kRelatedKeysPerSelect = 200;
    /// Rows whose to-one relationship at `relationshipIndex` holds one of `kRelatedKeysPerSelect`
    /// keys (positions left unbound match nothing), oldest first.
    BoundStatement* selectByRelatedKeys(int relationshipIndex, Error* error);

private:
    /// The statement in `slot`, prepared from `sql()` the first time.
    BoundStatement* prepared(std::shared_ptr<BoundStatement>& slot, const std::function<QString()>& sql,
                             Error* error);

    const EntityDescription& m_entity;
    PersistentStoreCoordinator& m_coordinator;
    std::vector<int> m_toOne;
    std::shared_ptr<BoundStatement> m_insert;
    std::shared_ptr<BoundStatement> m_update;
    std::shared_ptr<BoundStatement> m_remove;
    std::shared_ptr<BoundStatement> m_selectByKey;
    std::vector<std::shared_ptr<BoundStatement>> m_selectByRelatedKeys;
};

} // namespace kit
