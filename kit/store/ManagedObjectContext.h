#pragma once

#include "kit/foundation/Error.h"
#include "kit/store/FetchRequest.h"
#include "kit/store/ManagedObject.h"
#include "kit/store/ManagedObjectModel.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <memory>
#include <optional>
#include <vector>

namespace kit {

class BoundStatement;
struct FetchedBatch;
class PersistentStoreCoordinator;
class TableStatements;

/// The one place objects are inserted, fetched, changed, deleted and saved, on the main
/// thread. Every change is visible to fetches at once: before a fetch runs, the changes made
/// since the last one are written into a transaction that the first write opened, and
/// `save()` commits that transaction, so everything since the last save is stored together
/// or not at all. `rollback()` forgets every change since the last save.
class ManagedObjectContext : public QObject {
    Q_OBJECT

public:
    explicit ManagedObjectContext(std::shared_ptr<PersistentStoreCoordinator> coordinator,
                                  QObject* parent = nullptr);
    ~ManagedObjectContext() override;

    PersistentStoreCoordinator& persistentStoreCoordinator() const { return *m_coordinator; }
    const ManagedObjectModel& managedObjectModel() const;

    /// A new object of the entity, with its default values; null for an unknown entity.
    ManagedObjectPtr insertNewObject(const QString& entityName);
    template <class T> std::shared_ptr<T> insertNewObject() {
        return std::dynamic_pointer_cast<T>(insertNewObject(T::entityName()));
    }

    /// Marks the object deleted and applies the delete rules of its relationships. Fetches no
    /// longer find it; the next save removes its row.
    void deleteObject(const ManagedObjectPtr& object);

    /// The matching objects; nothing (and `error` set) when the request names an unknown
    /// entity or key, or the store cannot be read (also when a row after the first fails: the
    /// rows before it are no answer).
    std::optional<QList<ManagedObjectPtr>> executeFetchRequest(const FetchRequest& request,
                                                               Error* error = nullptr);
    /// The number of matching objects; nothing on the same failures.
    std::optional<qint64> countForFetchRequest(const FetchRequest& request, Error* error = nullptr);

    /// Whether anything was inserted, changed or deleted since the last save.
    bool hasChanges() const { return !m_changed.empty(); }
    /// Stores every change since the last save in one transaction. On failure nothing is
    /// stored, `error` says why, and the changes stay in the context (to be saved again or
    /// rolled back).
    bool save(Error* error = nullptr);
    /// Forgets every change since the last save: inserted objects leave the context, changed
    /// and deleted ones return to their stored values.
    void rollback();

Q_SIGNALS:
    /// A save is about to store the changes made since the last one (there are some): a receiver
    /// can still make changes, which this save then stores with the rest.
    void willSave();
    /// `object` is about to change or to be deleted (at every change, not only the first since
    /// the last save): its values are still those it had.
    void objectWillChangeOrDelete(const kit::ManagedObject& object);

private:
    friend class ManagedObject;
    using ObjectKey = QPair<int, qint64>;

    ManagedObjectPtr objectWithKey(const QString& entityName, qint64 key);
    QList<ManagedObjectPtr> relatedObjectsOf(const ManagedObject& object, int relationshipIndex);
    /// Reads a to-many relationship of `owners` in one statement per few hundred of them; per
    /// owner key, its related objects, oldest first. Nothing when the store cannot be read.
    std::optional<QHash<qint64, QList<ManagedObjectPtr>>>
    readRelated(int ownerEntityIndex, int relationshipIndex, const QList<qint64>& owners);
    void objectWillChange(ManagedObject& object);
    /// A to-one relationship of `object` is about to lead to `key`: the kept to-many lists on
    /// the other side that held or will hold it are forgotten.
    void relatedKeyWillChange(const ManagedObject& object, int relationshipIndex, qint64 key);
    /// Forgets the kept list of one owner's to-many relationship (see `FetchedBatch`).
    void forgetRelated(int ownerEntityIndex, int relationshipIndex, qint64 ownerKey);
    /// Forgets every kept list when another context changed the store since they were read.
    void forgetRelatedOfAnotherContextsChanges();
    /// This context changed what the store's connection holds.
    void changedStore();
    void forgetObject(int entityIndex, qint64 key);

    std::optional<QString> selectStatement(const FetchRequest& request, bool counting, QVariantList& bindings,
                                           const EntityDescription*& entity, Error* error);
    ManagedObjectPtr objectFromRow(int entityIndex, const BoundStatement& row);
    void fillFromRow(ManagedObject& object, const BoundStatement& row);
    bool reload(ManagedObject& object);
    void detach(ManagedObject& object);
    void markUnflushed(ManagedObject& object);

    bool validateForSave(Error* error) const;
    bool flush(Error* error);
    bool write(ManagedObject& object, Error* error);
    void abandonTransaction();
    qint64 nextKey(int entityIndex);

    TableStatements* table(int entityIndex, Error* error);
    BoundStatement* statement(const QString& sql, Error* error);
    /// Statements belong to the connection they were prepared on.
    void forgetStatementsOfAnEarlierConnection();
    bool execute(BoundStatement& statement, Error* error);

    std::shared_ptr<PersistentStoreCoordinator> m_coordinator;
    QHash<ObjectKey, std::weak_ptr<ManagedObject>> m_registered;
    /// Objects with changes since the last save, in the order of their first change.
    std::vector<ManagedObjectPtr> m_changed;
    /// Objects whose rows do not hold their changes yet.
    std::vector<ManagedObjectPtr> m_unflushed;
    QHash<int, qint64> m_lastKeys;
    std::vector<std::unique_ptr<TableStatements>> m_tables;
    /// Prepared fetches, by their text.
    QHash<QString, std::shared_ptr<BoundStatement>> m_statements;
    /// The batches of the fetches whose objects live.
    std::vector<std::weak_ptr<FetchedBatch>> m_batches;
    bool m_inTransaction = false;
    int m_connectionGeneration = 0;
    /// The coordinator's change count that the kept lists are up to.
    quint64 m_seenChanges = 0;
};

} // namespace kit
