#pragma once

#include "kit/store/EntityDescription.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>

namespace kit {

class ManagedObjectContext;
struct FetchedBatch;

/// An object of an entity, living in one context: made by `insertNewObject` or by a fetch,
/// never directly. Entity classes derive from it and add typed accessors over `value` and
/// `setValue`. Changes are tracked by the context and reach the store when it is saved.
///
/// Objects are shared (`std::shared_ptr`); the context keeps each row as one object, so two
/// fetches answer the same object for the same row. An object outlives its context harmlessly:
/// it keeps its values but leads to no related objects any more.
class ManagedObject : public std::enable_shared_from_this<ManagedObject> {
public:
    ManagedObject() = default;
    virtual ~ManagedObject();
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;

    const EntityDescription& entity() const { return *m_entity; }
    QString entityName() const { return m_entity ? m_entity->name() : QString(); }
    /// The context the object lives in; null once deleted and saved, rolled back, or when the
    /// context is gone.
    ManagedObjectContext* managedObjectContext() const;
    /// The object's key in its table; unique among the objects of its entity.
    qint64 primaryKey() const { return m_key; }

    /// Inserted, changed or deleted since the context was last saved.
    bool isInserted() const { return m_inserted; }
    bool isUpdated() const { return m_updated && !m_inserted && !m_deleted; }
    bool isDeleted() const { return m_deleted; }
    bool hasChanges() const { return m_inserted || m_updated || m_deleted; }

    /// The attribute's value (nothing when absent); a key that is not an attribute gives
    /// nothing and a warning.
    QVariant value(const QString& key) const;
    /// Sets the attribute, converting `value` to its type (a value that does not convert
    /// clears it).
    void setValue(const QVariant& value, const QString& key);

    /// The object a to-one relationship leads to, or null.
    std::shared_ptr<ManagedObject> relatedObject(const QString& key) const;
    /// Points a to-one relationship at `object` (null: at nothing); the inverse follows.
    void setRelatedObject(const std::shared_ptr<ManagedObject>& object, const QString& key);
    /// The objects of a to-many relationship, in the order they were inserted; empty when
    /// the store cannot be read.
    QList<std::shared_ptr<ManagedObject>> relatedObjects(const QString& key) const;
    /// Adds `object` to a to-many relationship (its to-one inverse then leads here).
    void addRelatedObject(const std::shared_ptr<ManagedObject>& object, const QString& key);
    /// Takes `object` out of a to-many relationship when it is in it.
    void removeRelatedObject(const std::shared_ptr<ManagedObject>& object, const QString& key);

protected:
    QString stringValue(const QString& key) const { return value(key).toString(); }
    std::optional<qint64> integerValue(const QString& key) const;
    std::optional<double> doubleValue(const QString& key) const;
    std::optional<bool> booleanValue(const QString& key) const;
    QDateTime dateValue(const QString& key) const { return value(key).toDateTime(); }

    template <class T> void setOptionalValue(const std::optional<T>& value, const QString& key) {
        setValue(value ? QVariant::fromValue(*value) : QVariant(), key);
    }

    template <class T> std::shared_ptr<T> relatedObjectAs(const QString& key) const {
        return std::dynamic_pointer_cast<T>(relatedObject(key));
    }
    template <class T> QList<std::shared_ptr<T>> relatedObjectsAs(const QString& key) const {
        QList<std::shared_ptr<T>> objects;
        for (const auto& object : relatedObjects(key)) {
            if (auto typed = std::dynamic_pointer_cast<T>(object)) {
                objects << typed;
            }
        }
        return objects;
    }

private:
    friend class ManagedObjectContext;

    const RelationshipDescription* toOneRelationship(const QString& key, int* index) const;
    /// Sets the key a to-one relationship holds, keeping its to-one inverse in step.
    void setRelatedKey(int index, qint64 key);
    void changeRelatedKey(int index, qint64 key);

    const EntityDescription* m_entity = nullptr;
    QPointer<ManagedObjectContext> m_context;
    int m_entityIndex = -1;
    qint64 m_key = 0;
    QVector<QVariant> m_values;
    /// Per relationship: the related key of a to-one relationship (0: none).
    QVector<qint64> m_related;

    bool m_inserted = false;
    bool m_updated = false;
    bool m_deleted = false;
    /// The row exists in the store's open transaction.
    bool m_inDatabase = false;
    /// The object has changes its row does not hold yet.
    bool m_unflushed = false;
    /// The fetch the object came from last, and its place in it.
    std::shared_ptr<FetchedBatch> m_batch;
    int m_batchPosition = -1;
};

using ManagedObjectPtr = std::shared_ptr<ManagedObject>;

} // namespace kit
