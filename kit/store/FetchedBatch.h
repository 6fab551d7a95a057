#pragma once

#include <QHash>
#include <QList>
#include <memory>
#include <vector>

namespace kit {

class ManagedObject;

/// The objects of one entity that one fetch answered, in its order, and what their to-many
/// relationships were read as. A to-many relationship asked of one of them is read for it and
/// the objects after it together, in one statement, and kept here for those objects while the
/// batch lives (it lives as long as one of its objects does): a list that walks its objects asks
/// the store a handful of times instead of once per object. The context forgets an object's
/// kept list when a change of its own could alter it, and every kept list once another context
/// of the same coordinator wrote to the store; a read that failed part-way is not kept.
struct FetchedBatch {
    int entityIndex = -1;
    /// The objects' keys, in the order the fetch answered them.
    std::vector<qint64> keys;
    /// Per to-many relationship (by index): per object key, the related objects, oldest first.
    QHash<int, QHash<qint64, QList<std::shared_ptr<ManagedObject>>>> related;
};

} // namespace kit
