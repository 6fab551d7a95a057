#include "kit/store/TableStatements.h"

#include "kit/store/StoreError.h"
#include "kit/store/StoreSchema.h"

#include <QSqlError>
#include <QtDebug>

namespace kit {

TableStatements::TableStatements(const EntityDescription& entity, QSqlDatabase database)
    : m_entity(entity), m_database(std::move(database)), m_toOne(StoreSchema::toOneRelationships(entity)) {
    m_selectByRelatedKey.resize(entity.relationships().size());
}

TableStatements::~TableStatements() = default;

BoundStatement* TableStatements::prepared(std::unique_ptr<BoundStatement>& slot,
                                          const std::function<QString()>& sql, Error* error) {
    if (slot) {
        return slot.get();
    }
    auto query = std::make_unique<BoundStatement>(m_database);
    if (!query->prepare(sql())) {
        if (error) {
            *error = StoreError::make(StoreError::SqlFailure, query->query().lastError().text());
        }
        qWarning() << "kit store: cannot prepare a statement:" << query->query().lastError().text();
        return nullptr;
    }
    slot = std::move(query);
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

BoundStatement* TableStatements::selectByRelatedKey(int relationshipIndex, Error* error) {
    return prepared(
        m_selectByRelatedKey[static_cast<size_t>(relationshipIndex)],
        [&]() -> QString {
            const QString column = m_entity.relationships()[static_cast<size_t>(relationshipIndex)].name;
            const QString alias = QStringLiteral("t0");
            return QStringLiteral("SELECT ") + StoreSchema::selectList(m_entity, alias) +
                   QStringLiteral(" FROM ") + StoreSchema::quoted(m_entity.name()) + QLatin1Char(' ') +
                   alias + QStringLiteral(" WHERE ") + alias + QLatin1Char('.') +
                   StoreSchema::quoted(column) + QStringLiteral(" IS ") + StoreSchema::placeholder(0) +
                   QStringLiteral(" ORDER BY ") + alias + QLatin1Char('.') +
                   StoreSchema::quoted(StoreSchema::primaryKeyColumn()) + QStringLiteral(" ASC");
        },
        error);
}

} // namespace kit
