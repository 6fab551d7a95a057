/*
 * Keeps objects of the model's entities in memory and writes their changes to a SQL store through
 * a shared coordinator. Inserts, changes and deletes put objects on `m_changed` and `m_unflushed`.
 * Any fetch or relationship read first calls `flush`, which opens one transaction with BEGIN and
 * writes each unflushed object's row. `save` validates, flushes and COMMITs; `rollback` and
 * `abandonTransaction` issue ROLLBACK. Objects are registered weakly by entity index and key, so a
 * row read twice gives the same object while it lives. To-many lists are kept per `FetchedBatch`
 * and dropped when a to-one key changes or the coordinator's change count moves.
 */
#include "kit/store/ManagedObjectContext.h"

#include "kit/store/BoundStatement.h"
#include "kit/store/FetchedBatch.h"
#include "kit/store/PersistentStoreCoordinator.h"
#include "kit/store/PredicateSql.h"
#include "kit/store/StoreError.h"
#include "kit/store/StoreSchema.h"
#include "kit/store/StoreValues.h"
#include "kit/store/TableStatements.h"

#include <QtDebug>
#include <algorithm>

namespace kit {

namespace {

/// Prepared statements kept per connection; fetches of new shapes beyond this start afresh.
constexpr int kMostStatements = 200;

// Writes only when the caller passed a pointer; every `Error*` in this file may be null.
void setError(Error* error, const Error& value) {
    if (error) {
        *error = value;
    }
}

/// A column of the current row as the attribute holds it in memory; nothing for NULL.
QVariant attributeValue(AttributeType type, const BoundStatement& row, int column) {
    // NULL is checked before the type switch, so a NULL Integer column gives an invalid QVariant
    // rather than 0.
    if (row.isNull(column)) {
        return {};
    }
    switch (type) {
    case AttributeType::Integer:
        return QVariant(static_cast<qlonglong>(row.integer(column)));
    case AttributeType::Double:
        return QVariant(row.real(column));
    case AttributeType::Boolean:
        // Booleans are stored as integers and any nonzero value reads as true, so 2 reads as true.
        return QVariant(row.integer(column) != 0);
    case AttributeType::String:
        return QVariant(row.text(column));
    case AttributeType::Date:
        // As a date is held once set (in UTC); a zone object would cost each date an allocation.
        return QVariant(QDateTime::fromMSecsSinceEpoch(row.integer(column), Qt::UTC));
    }
    // Reached only when `type` holds a value outside the enumerators above.
    return {};
}

/// Binds an attribute's value as its column keeps it (see `StoreValues::toColumn`).
void bindAttribute(BoundStatement& statement, int position, AttributeType type, const QVariant& value) {
    // An invalid or null QVariant binds SQL NULL for every attribute type, which `attributeValue`
    // reads back as an invalid QVariant.
    if (!value.isValid() || value.isNull()) {
        statement.bindNull(position);
        return;
    }
    switch (type) {
    case AttributeType::Integer:
        statement.bindInteger(position, value.toLongLong());
        break;
    case AttributeType::Double:
        statement.bindDouble(position, value.toDouble());
        break;
    case AttributeType::Boolean:
        // Writes 1 or 0, which `attributeValue` turns back into a bool by its nonzero test.
        statement.bindInteger(position, value.toBool() ? 1 : 0);
        break;
    case AttributeType::String: {
        // A null text is no value, as for Qt SQL.
        const QString text = value.toString();
        if (text.isNull()) {
            statement.bindNull(position);
        } else {
            statement.bindText(position, text);
        }
        break;
    }
    case AttributeType::Date: {
        const QDateTime date = value.toDateTime();
        if (date.isValid()) {
            // Stored as milliseconds since the epoch, the unit `attributeValue` reads back with
            // `fromMSecsSinceEpoch`; an invalid date becomes NULL.
            statement.bindInteger(position, date.toMSecsSinceEpoch());
        } else {
            statement.bindNull(position);
        }
        break;
    }
    }
}

} // namespace

// Only takes a share of the coordinator; the store is first touched when a key, statement or fetch
// is needed.
ManagedObjectContext::ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator,
                                           QObject* parent)
    : QObject(parent), m_coordinator(std::move(coordinator)) {}

// Unflushed-but-written rows are undone by ROLLBACK, and `countChange` moves the coordinator's
// count as `changedStore` does, since the connection's content changed.
ManagedObjectContext::~ManagedObjectContext() {
    // Unsaved changes are dropped with the context, as the transaction holding them is.
    if (m_inTransaction) {
        m_coordinator->execute("ROLLBACK");
        m_coordinator->countChange();
    }
    // Living objects are cut loose by clearing `m_context`, which `objectWillChange` and
    // `deleteObject` compare against `this`.
    for (const auto& registered : std::as_const(m_registered)) {
        if (ManagedObjectPtr object = registered.lock()) {
            object->m_context = nullptr;
        }
    }
    m_changed.clear();
    m_unflushed.clear();
    m_registered.clear();
    m_statements.clear();
    m_tables.clear();
}

const ManagedObjectModel& ManagedObjectContext::managedObjectModel() const {
    return m_coordinator->managedObjectModel();
}

// Objects

ManagedObjectPtr ManagedObjectContext::insertNewObject(const QString& entityName) {
    // An unknown name gives a negative index.
    const int entityIndex = managedObjectModel().entityIndex(entityName);
    if (entityIndex < 0) {
        qWarning() << "kit store: no entity" << entityName;
        return nullptr;
    }
    const EntityDescription& entity = managedObjectModel().entities()[static_cast<size_t>(entityIndex)];
    ManagedObjectPtr object = entity.makeObject();
    object->m_entity = &entity;
    object->m_entityIndex = entityIndex;
    object->m_context = this;
    // Keys are given before any row exists; `nextKey` reads the table's highest key once per
    // entity and counts up in memory.
    object->m_key = nextKey(entityIndex);
    object->m_values.resize(static_cast<int>(entity.attributes().size()));
    for (size_t index = 0; index < entity.attributes().size(); ++index) {
        const AttributeDescription& attribute = entity.attributes()[index];
        // Each attribute starts from its declared default, put into the form the object holds in
        // memory.
        object->m_values[static_cast<int>(index)] =
            StoreValues::normalized(attribute.type, attribute.options.defaultValue());
    }
    // One key per relationship, 0 meaning none; to-many slots stay 0 because their lists are read
    // from the rows on the other side.
    object->m_related.fill(0, static_cast<int>(entity.relationships().size()));
    // The new object is registered, counts as changed and is marked unflushed, so the next fetch
    // or save writes its row.
    object->m_inserted = true;
    m_registered.insert({entityIndex, object->m_key}, object);
    m_changed.push_back(object);
    markUnflushed(*object);
    return object;
}

void ManagedObjectContext::deleteObject(const ManagedObjectPtr& object) {
    // Returns for null, another context's or an already deleted object; since `m_deleted` is set
    // before the relationships are walked, a cascade that leads back here stops.
    if (!object || object->m_context != this || object->m_deleted) {
        return;
    }
    // Emits the signal and joins `m_changed` while the object's values are still untouched.
    objectWillChange(*object);
    object->m_deleted = true;
    const EntityDescription& entity = object->entity();
    for (size_t index = 0; index < entity.relationships().size(); ++index) {
        const RelationshipDescription& relationship = entity.relationships()[index];
        const EntityDescription* destination = managedObjectModel().entity(relationship.destinationEntity);
        const int inverseIndex = destination->relationshipIndex(relationship.inverseName);
        QList<ManagedObjectPtr> related;
        // To-many targets come from the store through `relatedObjectsOf`, which flushes first, so
        // unsaved moves are counted.
        if (relationship.toMany) {
            related = relatedObjectsOf(*object, static_cast<int>(index));
        } else if (const qint64 key = object->m_related[static_cast<int>(index)]) {
            // The object leaves the list on the other side.
            relatedKeyWillChange(*object, static_cast<int>(index), 0);
            // A target that no longer has a row gives null and is skipped.
            if (ManagedObjectPtr target = objectWithKey(relationship.destinationEntity, key)) {
                related << target;
            }
        }
        for (const ManagedObjectPtr& target : std::as_const(related)) {
            // Cascade deletes each target in turn; otherwise only a target whose inverse to-one
            // still names this object is cleared, e.g. inverse key 7 and this key 7 becomes 0. A
            // to-many inverse slot holds 0, so it is left alone.
            if (relationship.deleteRule == DeleteRule::Cascade) {
                deleteObject(target);
            } else if (target->m_related[inverseIndex] == object->m_key) {
                target->changeRelatedKey(inverseIndex, 0);
            }
        }
    }
}

void ManagedObjectContext::objectWillChange(ManagedObject& object) {
    // Detached objects and those of another context are ignored.
    if (object.m_context != this) {
        return;
    }
    Q_EMIT objectWillChangeOrDelete(object);
    // The object joins `m_changed` only when it reports no changes yet, keeping one entry per
    // object in the order of first change.
    if (!object.hasChanges()) {
        m_changed.push_back(object.shared_from_this());
    }
    object.m_updated = true;
    markUnflushed(object);
}

void ManagedObjectContext::markUnflushed(ManagedObject& object) {
    // The flag keeps each object in `m_unflushed` once, however often it changes before a flush.
    if (!object.m_unflushed) {
        object.m_unflushed = true;
        m_unflushed.push_back(object.shared_from_this());
    }
}

// Erases only an expired entry, so a live object registered under the same entity and key is left
// in place.
void ManagedObjectContext::forgetObject(int entityIndex, qint64 key) {
    const auto found = m_registered.find({entityIndex, key});
    if (found != m_registered.end() && found->expired()) {
        m_registered.erase(found);
    }
}

void ManagedObjectContext::detach(ManagedObject& object) {
    const auto found = m_registered.find({object.m_entityIndex, object.m_key});
    // Erases the entry only when it is stale or is this very object, never another live object
    // holding the key.
    if (found != m_registered.end() && (found->expired() || found->lock().get() == &object)) {
        m_registered.erase(found);
    }
    // Afterwards the object has no context and counts as never stored; `m_deleted` is left for the
    // caller to clear.
    object.m_context = nullptr;
    object.m_inserted = false;
    object.m_updated = false;
    object.m_unflushed = false;
    object.m_inDatabase = false;
}

ManagedObjectPtr ManagedObjectContext::objectWithKey(const QString& entityName, qint64 key) {
    const int entityIndex = managedObjectModel().entityIndex(entityName);
    // Key 0 means no object throughout, as in `m_related`.
    if (entityIndex < 0 || key == 0) {
        return nullptr;
    }
    // A live registered object wins over its row, since its unflushed changes are not in the row
    // yet.
    if (ManagedObjectPtr registered = m_registered.value({entityIndex, key}).lock()) {
        return registered;
    }
    // An object that is not registered has no pending changes, so its stored row is current.
    TableStatements* statements = table(entityIndex, nullptr);
    // Both lookups get a null error, so a missing store or bad statement gives null quietly.
    BoundStatement* select = statements ? statements->selectByKey(nullptr) : nullptr;
    if (!select) {
        return nullptr;
    }
    select->bind(0, key);
    ManagedObjectPtr object;
    // A missing row or failed read gives null; `finish` runs in both cases.
    if (execute(*select, nullptr) && select->next()) {
        object = objectFromRow(entityIndex, *select);
    }
    select->finish();
    return object;
}

QList<ManagedObjectPtr> ManagedObjectContext::relatedObjectsOf(const ManagedObject& object,
                                                               int relationshipIndex) {
    // Drops every kept list first when another context has changed the store since they were read.
    forgetRelatedOfAnotherContextsChanges();
    FetchedBatch* batch = object.m_batch.get();
    // Starts with this object's key; keys from its batch are added so one select can answer
    // several owners.
    QList<qint64> owners{object.m_key};
    if (batch) {
        // A list kept for this owner is returned without a query.
        const auto& kept = batch->related[relationshipIndex];
        if (const auto found = kept.constFind(object.m_key); found != kept.constEnd()) {
            return *found;
        }
        // The objects after it in its fetch are likely asked next.
        for (size_t position = static_cast<size_t>(object.m_batchPosition) + 1;
             position < batch->keys.size() && owners.size() < TableStatements::kRelatedKeysPerSelect;
             ++position) {
            if (!kept.contains(batch->keys[position])) {
                owners << batch->keys[position];
            }
        }
    }
    const auto read = readRelated(object.m_entityIndex, relationshipIndex, owners);
    if (!read) {
        return {};
    }
    if (batch) {
        auto& kept = batch->related[relationshipIndex];
        // Every owner asked gets an entry, an empty list when no row named it, so asking again
        // does not query.
        for (const qint64 owner : std::as_const(owners)) {
            kept.insert(owner, read->value(owner));
        }
    }
    // A key with no rows yields an empty list.
    return read->value(object.m_key);
}

std::optional<QHash<qint64, QList<ManagedObjectPtr>>>
ManagedObjectContext::readRelated(int ownerEntityIndex, int relationshipIndex, const QList<qint64>& owners) {
    const EntityDescription& owner = managedObjectModel().entities()[static_cast<size_t>(ownerEntityIndex)];
    const RelationshipDescription& relationship =
        owner.relationships()[static_cast<size_t>(relationshipIndex)];
    const int entityIndex = managedObjectModel().entityIndex(relationship.destinationEntity);
    const EntityDescription& destination = managedObjectModel().entities()[static_cast<size_t>(entityIndex)];
    // The inverse is the to-one on the destination whose column names the owner's key.
    const int inverseIndex = destination.relationshipIndex(relationship.inverseName);
    Error error;
    // Flushes first so the rows hold this context's unsaved changes; a failed flush or missing
    // store leaves `statements` null.
    TableStatements* statements = flush(&error) ? table(entityIndex, &error) : nullptr;
    BoundStatement* select = statements ? statements->selectByRelatedKeys(inverseIndex, &error) : nullptr;
    if (!select) {
        qWarning() << "kit store: cannot read" << owner.name() << relationship.name
                   << error.localizedDescription();
        return std::nullopt;
    }
    // Each row is put with the owner its row names: an object this context holds may still name
    // the owner it had before another context moved it.
    const std::vector<int>& toOne = statements->toOneRelationships();
    // Rows are laid out as key, one column per attribute, then one per to-one in
    // `toOneRelationships` order; with 3 attributes and the inverse second among the to-ones, the
    // owner is column 1 + 3 + 1 = 5.
    const int ownerColumn =
        1 + static_cast<int>(destination.attributes().size()) +
        static_cast<int>(std::find(toOne.begin(), toOne.end(), inverseIndex) - toOne.begin());
    QHash<qint64, QList<ManagedObjectPtr>> related;
    constexpr int perSelect = TableStatements::kRelatedKeysPerSelect;
    // Owners are bound in chunks of `perSelect`; unused placeholders get NULL so the same
    // statement serves the last chunk, e.g. were it 4 with 6 owners, the second run binds two keys
    // and two NULLs.
    for (qsizetype first = 0; first < owners.size(); first += perSelect) {
        for (int position = 0; position < perSelect; ++position) {
            if (first + position < owners.size()) {
                select->bindInteger(position, owners[first + position]);
            } else {
                select->bindNull(position);
            }
        }
        if (!execute(*select, &error)) {
            return std::nullopt;
        }
        while (select->next()) {
            // Rows are grouped by the owner key their own column holds, and each becomes a
            // registered or new object.
            related[select->integer(ownerColumn)] << objectFromRow(entityIndex, *select);
        }
        // A row that could not be read ends the rows early: what came before is not the list.
        const bool failed = select->failed();
        // Reads the failure flag before `finish` and finishes before returning on either path.
        select->finish();
        if (failed) {
            qWarning() << "kit store: cannot read" << owner.name() << relationship.name
                       << select->lastError();
            return std::nullopt;
        }
    }
    return related;
}

void ManagedObjectContext::relatedKeyWillChange(const ManagedObject& object, int relationshipIndex,
                                                qint64 key) {
    const RelationshipDescription& relationship =
        object.entity().relationships()[static_cast<size_t>(relationshipIndex)];
    const int ownerEntityIndex = managedObjectModel().entityIndex(relationship.destinationEntity);
    const EntityDescription& owner = managedObjectModel().entities()[static_cast<size_t>(ownerEntityIndex)];
    const int inverseIndex = owner.relationshipIndex(relationship.inverseName);
    // Only a to-many inverse has kept lists; a to-one inverse needs nothing forgotten.
    if (!owner.relationships()[static_cast<size_t>(inverseIndex)].toMany) {
        return;
    }
    // Both the old and the new owner's lists are forgotten, e.g. moving from owner 4 to owner 9
    // drops the lists of 4 and 9.
    if (const qint64 previous = object.m_related[relationshipIndex]) {
        forgetRelated(ownerEntityIndex, inverseIndex, previous);
    }
    if (key) {
        forgetRelated(ownerEntityIndex, inverseIndex, key);
    }
}

void ManagedObjectContext::forgetRelated(int ownerEntityIndex, int relationshipIndex, qint64 ownerKey) {
    // Expired batches are pruned before the walk.
    std::erase_if(m_batches, [](const std::weak_ptr<FetchedBatch>& kept) { return kept.expired(); });
    for (const std::weak_ptr<FetchedBatch>& kept : m_batches) {
        // Forgetting a list can let the last objects of another batch go, and that batch with them.
        const auto batch = kept.lock();
        if (batch && batch->entityIndex == ownerEntityIndex) {
            if (const auto found = batch->related.find(relationshipIndex); found != batch->related.end()) {
                found->remove(ownerKey);
            }
        }
    }
}

void ManagedObjectContext::forgetRelatedOfAnotherContextsChanges() {
    // Nothing to do while the coordinator's count equals the one these lists were read at.
    if (m_seenChanges == m_coordinator->changeCount()) {
        return;
    }
    m_seenChanges = m_coordinator->changeCount();
    for (const std::weak_ptr<FetchedBatch>& kept : m_batches) {
        if (const auto batch = kept.lock()) {
            // Clears lists of every living batch, whatever entity it holds.
            batch->related.clear();
        }
    }
}

void ManagedObjectContext::changedStore() {
    // The kept lists follow this context's own changes one by one, so they stay up to date
    // unless another context's change came first.
    const bool upToDate = m_seenChanges == m_coordinator->changeCount();
    m_coordinator->countChange();
    if (upToDate) {
        m_seenChanges = m_coordinator->changeCount();
    }
}

// Fetching

std::optional<QString> ManagedObjectContext::selectStatement(const FetchRequest& request, bool counting,
                                                             QVariantList& bindings,
                                                             const EntityDescription*& entity, Error* error) {
    // `entity` is set first, so it is null on an unknown entity and valid on every later failure.
    entity = managedObjectModel().entity(request.entityName());
    if (!entity) {
        setError(error, StoreError::make(StoreError::UnknownEntity,
                                         QStringLiteral("no entity ") + request.entityName()));
        return std::nullopt;
    }
    const QString alias = QStringLiteral("t0");
    QStringList order;
    for (const SortDescriptor& descriptor : request.sortDescriptors()) {
        // Only attributes are sortable; relationships and unknown keys fail with UnknownKey.
        if (entity->attributeIndex(descriptor.key()) < 0) {
            setError(error, StoreError::make(StoreError::UnknownKey, entity->name() +
                                                                         QStringLiteral(": cannot sort by ") +
                                                                         descriptor.key()));
            return std::nullopt;
        }
        order << alias + QLatin1Char('.') + StoreSchema::quoted(descriptor.key()) +
                     (descriptor.ascending() ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
    }
    // The primary key always ends the order, so rows equal on every descriptor come out in one
    // fixed order and a LIMIT picks the same rows each time.
    order << alias + QLatin1Char('.') + StoreSchema::quoted(StoreSchema::primaryKeyColumn()) +
                 QStringLiteral(" ASC");
    // The predicate is compiled against alias t0 and its bindings come first.
    const auto clause =
        PredicateSql::compile(request.predicate(), managedObjectModel(), *entity, alias, error);
    if (!clause) {
        return std::nullopt;
    }
    bindings = clause->bindings;
    QString sql = QStringLiteral("SELECT ") +
                  (counting ? QStringLiteral("count(*)") : StoreSchema::selectList(*entity, alias)) +
                  QStringLiteral(" FROM ") + StoreSchema::quoted(entity->name()) + QLatin1Char(' ') + alias +
                  QStringLiteral(" WHERE ") + clause->sql;
    // A count needs neither ORDER BY nor LIMIT; `countForFetchRequest` applies the limit
    // afterwards.
    if (!counting) {
        sql += QStringLiteral(" ORDER BY ") + order.join(QLatin1String(", "));
        if (request.fetchLimit() > 0) {
            // The limit placeholder takes the next binding index, e.g. after two predicate
            // bindings it is index 2; a limit of 0 or less means none.
            sql += QStringLiteral(" LIMIT ") + StoreSchema::placeholder(static_cast<int>(bindings.size()));
            bindings << request.fetchLimit();
        }
    }
    return sql;
}

std::optional<QList<ManagedObjectPtr>> ManagedObjectContext::executeFetchRequest(const FetchRequest& request,
                                                                                 Error* error) {
    QVariantList bindings;
    const EntityDescription* entity = nullptr;
    const auto sql = selectStatement(request, false, bindings, entity, error);
    // SQL is built before flushing, so a bad request writes nothing; the flush puts pending
    // changes into rows the query then sees.
    if (!sql || !flush(error)) {
        return std::nullopt;
    }
    // Prepared statements are cached by their SQL text and only the bindings change between runs.
    BoundStatement* select = statement(*sql, error);
    if (!select) {
        return std::nullopt;
    }
    for (int index = 0; index < bindings.size(); ++index) {
        select->bind(index, bindings[index]);
    }
    if (!execute(*select, error)) {
        return std::nullopt;
    }
    const int entityIndex = managedObjectModel().entityIndex(entity->name());
    QList<ManagedObjectPtr> objects;
    while (select->next()) {
        // Keys already registered give the living object, not a fresh copy.
        objects << objectFromRow(entityIndex, *select);
    }
    // A row that could not be read ends the rows early: what came before is not the answer.
    const bool failed = select->failed();
    select->finish();
    if (failed) {
        setError(error, StoreError::make(StoreError::SqlFailure, select->lastError()));
        qWarning() << "kit store: cannot read" << entity->name() << select->lastError();
        return std::nullopt;
    }
    // A batch exists only for two or more objects; a lone object has none, and `relatedObjectsOf`
    // then queries its key alone.
    if (objects.size() > 1) {
        auto batch = std::make_shared<FetchedBatch>();
        batch->entityIndex = entityIndex;
        batch->keys.reserve(static_cast<size_t>(objects.size()));
        for (const ManagedObjectPtr& object : std::as_const(objects)) {
            // Each object holds the batch strongly and the context only weakly, so the batch lives
            // as long as any of its objects.
            object->m_batch = batch;
            object->m_batchPosition = static_cast<int>(batch->keys.size());
            batch->keys.push_back(object->m_key);
        }
        // Expired batches are pruned before adding, so `m_batches` does not grow with dead ones.
        std::erase_if(m_batches, [](const std::weak_ptr<FetchedBatch>& kept) { return kept.expired(); });
        m_batches.push_back(batch);
    }
    return objects;
}

std::optional<qint64> ManagedObjectContext::countForFetchRequest(const FetchRequest& request, Error* error) {
    QVariantList bindings;
    const EntityDescription* entity = nullptr;
    const auto sql = selectStatement(request, true, bindings, entity, error);
    if (!sql || !flush(error)) {
        return std::nullopt;
    }
    BoundStatement* select = statement(*sql, error);
    if (!select) {
        return std::nullopt;
    }
    for (int index = 0; index < bindings.size(); ++index) {
        select->bind(index, bindings[index]);
    }
    // A failure or missing row finishes the statement and gives nothing.
    if (!execute(*select, error) || !select->next()) {
        select->finish();
        return std::nullopt;
    }
    qint64 count = select->integer(0);
    select->finish();
    // count(*) ignores the limit, so it is capped here, e.g. 50 matches with limit 10 gives 10.
    if (request.fetchLimit() > 0) {
        count = std::min<qint64>(count, request.fetchLimit());
    }
    return count;
}

ManagedObjectPtr ManagedObjectContext::objectFromRow(int entityIndex, const BoundStatement& row) {
    // Column 0 always holds the primary key.
    const qint64 key = row.integer(0);
    if (ManagedObjectPtr registered = m_registered.value({entityIndex, key}).lock()) {
        return registered; // its changes, if any, are already in the row
    }
    const EntityDescription& entity = managedObjectModel().entities()[static_cast<size_t>(entityIndex)];
    ManagedObjectPtr object = entity.makeObject();
    object->m_entity = &entity;
    object->m_entityIndex = entityIndex;
    object->m_context = this;
    object->m_key = key;
    // Marked as stored, so its next write is an UPDATE rather than an INSERT.
    object->m_inDatabase = true;
    fillFromRow(*object, row);
    // Registered weakly; the context does not keep fetched objects alive.
    m_registered.insert({entityIndex, key}, object);
    return object;
}

// Overwrites every attribute and to-one key from the row; to-many slots are reset to 0.
void ManagedObjectContext::fillFromRow(ManagedObject& object, const BoundStatement& row) {
    const EntityDescription& entity = object.entity();
    const int attributeCount = static_cast<int>(entity.attributes().size());
    object.m_values.resize(attributeCount);
    for (int index = 0; index < attributeCount; ++index) {
        object.m_values[index] =
            attributeValue(entity.attributes()[static_cast<size_t>(index)].type, row, 1 + index);
    }
    object.m_related.fill(0, static_cast<int>(entity.relationships().size()));
    int column = 1 + attributeCount;
    // To-one keys follow `toOneRelationships` order, the same order `write` binds them in.
    for (int relationship : table(object.m_entityIndex, nullptr)->toOneRelationships()) {
        object.m_related[relationship] = row.integer(column++);
    }
}

// Reads the row without flushing; false when the store cannot be read or the row is gone, and
// `rollback` then detaches the object.
bool ManagedObjectContext::reload(ManagedObject& object) {
    TableStatements* statements = table(object.m_entityIndex, nullptr);
    BoundStatement* select = statements ? statements->selectByKey(nullptr) : nullptr;
    if (!select) {
        return false;
    }
    select->bind(0, object.m_key);
    const bool found = execute(*select, nullptr) && select->next();
    if (found) {
        fillFromRow(object, *select);
    }
    select->finish();
    return found;
}

// Saving

bool ManagedObjectContext::validateForSave(Error* error) const {
    // Deleted objects are skipped; the first non-optional attribute holding null stops the save
    // with MissingValue, e.g. "Item.name needs a value".
    for (const ManagedObjectPtr& object : m_changed) {
        if (object->m_deleted) {
            continue;
        }
        const auto& attributes = object->entity().attributes();
        for (size_t index = 0; index < attributes.size(); ++index) {
            if (!attributes[index].options.isOptional() &&
                object->m_values[static_cast<int>(index)].isNull()) {
                setError(error,
                         StoreError::make(StoreError::MissingValue, object->entityName() + QLatin1Char('.') +
                                                                        attributes[index].name +
                                                                        QStringLiteral(" needs a value")));
                return false;
            }
        }
    }
    return true;
}

bool ManagedObjectContext::save(Error* error) {
    // No changes and no open transaction means nothing to commit, and `willSave` is not emitted.
    if (m_changed.empty() && !m_inTransaction) {
        return true;
    }
    // Emitted before validation, so changes made by receivers are validated and flushed with the
    // rest.
    Q_EMIT willSave();
    if (!validateForSave(error) || !flush(error)) {
        return false;
    }
    if (m_inTransaction) {
        // A failed COMMIT rolls back and marks every change unflushed again; the changes stay in
        // `m_changed` for another save or a rollback.
        if (!m_coordinator->execute("COMMIT", error)) {
            abandonTransaction();
            return false;
        }
        m_inTransaction = false;
    }
    // `clear` after the move leaves the member surely empty, as a moved-from vector is only valid
    // and unspecified.
    const std::vector<ManagedObjectPtr> saved = std::move(m_changed);
    m_changed.clear();
    for (const ManagedObjectPtr& object : saved) {
        // Deleted objects leave the context; the rest stay registered with their flags reset.
        if (object->m_deleted) {
            detach(*object);
        } else {
            object->m_inserted = false;
            object->m_updated = false;
        }
    }
    return true;
}

void ManagedObjectContext::rollback() {
    // ROLLBACK drops every row written since the last save, and `changedStore` records that the
    // connection's content changed.
    if (m_inTransaction) {
        m_coordinator->execute("ROLLBACK");
        m_inTransaction = false;
        changedStore();
    }
    const std::vector<ManagedObjectPtr> changed = std::move(m_changed);
    m_changed.clear();
    m_unflushed.clear();
    // Every kept list may hold rows just rolled back, so all are cleared.
    for (const std::weak_ptr<FetchedBatch>& kept : m_batches) {
        if (const auto batch = kept.lock()) {
            batch->related.clear();
        }
    }
    for (const ManagedObjectPtr& object : changed) {
        object->m_unflushed = false;
        // Inserted objects have no row to return to; changed and deleted ones reload their
        // committed row, and one whose row is gone is detached too.
        if (object->m_inserted || !reload(*object)) {
            detach(*object);
        }
        // Cleared after `detach` as well, since it leaves `m_deleted` set.
        object->m_inserted = false;
        object->m_updated = false;
        object->m_deleted = false;
    }
}

bool ManagedObjectContext::flush(Error* error) {
    // Nothing pending means no BEGIN, so reads can run outside a transaction.
    if (m_unflushed.empty()) {
        return true;
    }
    if (!m_coordinator->hasStore()) {
        setError(error, StoreError::make(StoreError::NoStore, QStringLiteral("no store is open")));
        return false;
    }
    // The first write opens the transaction, which stays open until `save`, `rollback` or a
    // failure ends it.
    if (!m_inTransaction) {
        if (!m_coordinator->execute("BEGIN", error)) {
            return false;
        }
        m_inTransaction = true;
    }
    const std::vector<ManagedObjectPtr> pending = std::move(m_unflushed);
    m_unflushed.clear();
    // Counted before the writes, so kept lists of other contexts are dropped even if a write
    // fails.
    changedStore();
    for (const ManagedObjectPtr& object : pending) {
        object->m_unflushed = false;
        // The first failed write abandons the whole transaction, which re-marks every changed
        // object, written or not.
        if (!write(*object, error)) {
            abandonTransaction();
            return false;
        }
    }
    return true;
}

bool ManagedObjectContext::write(ManagedObject& object, Error* error) {
    const EntityDescription& entity = object.entity();
    TableStatements* statements = table(object.m_entityIndex, error);
    if (!statements) {
        return false;
    }
    // A deleted object without a row needs no statement, e.g. one inserted and deleted before any
    // flush.
    if (object.m_deleted) {
        if (!object.m_inDatabase) {
            return true;
        }
        BoundStatement* remove = statements->remove(error);
        if (!remove) {
            return false;
        }
        remove->bind(0, object.m_key);
        if (!execute(*remove, error)) {
            return false;
        }
        // `finish` runs here only on success; `execute` finishes the statement itself on failure.
        remove->finish();
        object.m_inDatabase = false;
        return true;
    }
    // INSERT binds the key first, UPDATE binds it last for its WHERE; with 2 attributes and 1
    // to-one, INSERT uses 0 key, 1 and 2 attributes, 3 to-one, while UPDATE uses 0 and 1
    // attributes, 2 to-one, 3 key.
    const bool inserting = !object.m_inDatabase;
    BoundStatement* write = inserting ? statements->insert(error) : statements->update(error);
    if (!write) {
        return false;
    }
    int position = 0;
    if (inserting) {
        write->bind(position++, object.m_key);
    }
    for (size_t index = 0; index < entity.attributes().size(); ++index) {
        bindAttribute(*write, position++, entity.attributes()[index].type,
                      object.m_values[static_cast<int>(index)]);
    }
    for (int relationship : statements->toOneRelationships()) {
        if (const qint64 key = object.m_related[relationship]) {
            write->bindInteger(position++, key);
        } else {
            write->bindNull(position++);
        }
    }
    if (!inserting) {
        write->bind(position++, object.m_key);
    }
    if (!execute(*write, error)) {
        return false;
    }
    write->finish();
    object.m_inDatabase = true;
    return true;
}

void ManagedObjectContext::abandonTransaction() {
    if (m_inTransaction) {
        m_coordinator->execute("ROLLBACK");
        m_inTransaction = false;
        changedStore();
    }
    // Nothing since the last save is stored any more: every change is to be written again.
    m_unflushed.clear();
    for (const ManagedObjectPtr& object : m_changed) {
        // After the rollback no change is stored: objects not inserted since the last save still
        // have their earlier row, inserted ones have none, and every changed object, deleted ones
        // included, is queued to be written again.
        object->m_inDatabase = !object->m_inserted;
        object->m_unflushed = false;
        markUnflushed(*object);
    }
}

qint64 ManagedObjectContext::nextKey(int entityIndex) {
    // The first key for an entity comes from the table's highest key; a failed read leaves 0, and
    // the count then goes up in memory, e.g. highest 41 gives 42, then 43.
    if (!m_lastKeys.contains(entityIndex)) {
        qint64 last = 0;
        const EntityDescription& entity = managedObjectModel().entities()[static_cast<size_t>(entityIndex)];
        if (BoundStatement* select = statement(
                QStringLiteral("SELECT max(") + StoreSchema::quoted(StoreSchema::primaryKeyColumn()) +
                    QStringLiteral(") FROM ") + StoreSchema::quoted(entity.name()),
                nullptr)) {
            if (execute(*select, nullptr) && select->next()) {
                last = select->integer(0);
            }
            select->finish();
        }
        m_lastKeys.insert(entityIndex, last);
    }
    return ++m_lastKeys[entityIndex];
}

// Statements

TableStatements* ManagedObjectContext::table(int entityIndex, Error* error) {
    // Without a store nothing is made and NoStore is reported.
    if (!m_coordinator->hasStore()) {
        setError(error, StoreError::make(StoreError::NoStore, QStringLiteral("no store is open")));
        return nullptr;
    }
    // Statements of an earlier connection are dropped before any is handed out.
    forgetStatementsOfAnEarlierConnection();
    // Sized once to the entity count, one slot per entity index, each filled on first use.
    if (m_tables.empty()) {
        m_tables.resize(managedObjectModel().entities().size());
    }
    std::unique_ptr<TableStatements>& statements = m_tables[static_cast<size_t>(entityIndex)];
    if (!statements) {
        statements = std::make_unique<TableStatements>(
            managedObjectModel().entities()[static_cast<size_t>(entityIndex)], *m_coordinator);
    }
    return statements.get();
}

BoundStatement* ManagedObjectContext::statement(const QString& sql, Error* error) {
    forgetStatementsOfAnEarlierConnection();
    // Found only on an exact match of the SQL text.
    if (const auto found = m_statements.constFind(sql); found != m_statements.constEnd()) {
        return found->get();
    }
    // The whole cache is emptied at once rather than one entry evicted; statements in `m_tables`
    // are not counted.
    if (m_statements.size() >= kMostStatements) {
        m_statements.clear();
    }
    std::shared_ptr<BoundStatement> prepared = m_coordinator->prepare(sql, error);
    // A failed prepare is not cached, so the same text is prepared again next time.
    if (!prepared) {
        return nullptr;
    }
    m_statements.insert(sql, prepared);
    return prepared.get();
}

void ManagedObjectContext::forgetStatementsOfAnEarlierConnection() {
    // A new connection generation drops both caches, as their statements were prepared on the old
    // connection.
    if (m_connectionGeneration != m_coordinator->connectionGeneration()) {
        m_connectionGeneration = m_coordinator->connectionGeneration();
        m_tables.clear();
        m_statements.clear();
    }
}

bool ManagedObjectContext::execute(BoundStatement& statement, Error* error) {
    if (statement.exec()) {
        return true;
    }
    // The message is read before `finish`, and the statement is finished so it can be run again.
    const QString message = statement.lastError();
    statement.finish();
    setError(error, StoreError::make(StoreError::SqlFailure, message));
    qWarning() << "kit store: a statement failed:" << message;
    return false;
}

} // namespace kit
