#pragma once

#include "kit/foundation/Error.h"
#include "kit/store/BoundStatement.h"
#include "kit/store/EntityDescription.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace kit {

/// The prepared statements of one entity's table on one connection, made on first use and
/// kept: insert, update and delete by key, select by key, and select by the key a to-one
/// relationship holds (what a to-many relationship on the other side reads).
class TableStatements {
public:
    TableStatements(const EntityDescription& entity, QSqlDatabase database);
    ~TableStatements();

    /// The indexes of the entity's to-one relationships, in column order.
    const std::vector<int>& toOneRelationships() const { return m_toOne; }

    BoundStatement* insert(Error* error);
    BoundStatement* update(Error* error);
    BoundStatement* remove(Error* error);
    BoundStatement* selectByKey(Error* error);
    /// Rows whose to-one relationship at `relationshipIndex` holds a given key, oldest first.
    BoundStatement* selectByRelatedKey(int relationshipIndex, Error* error);

private:
    /// The statement in `slot`, prepared from `sql()` the first time.
    BoundStatement* prepared(std::unique_ptr<BoundStatement>& slot, const std::function<QString()>& sql,
                             Error* error);

    const EntityDescription& m_entity;
    QSqlDatabase m_database;
    std::vector<int> m_toOne;
    std::unique_ptr<BoundStatement> m_insert;
    std::unique_ptr<BoundStatement> m_update;
    std::unique_ptr<BoundStatement> m_remove;
    std::unique_ptr<BoundStatement> m_selectByKey;
    std::vector<std::unique_ptr<BoundStatement>> m_selectByRelatedKey;
};

} // namespace kit
