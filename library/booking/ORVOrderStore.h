#pragma once

#include "kit/foundation/Error.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

class DbAddress;
class DbOrder;

/// How an order object of the booking service becomes a stored order (`DbOrder` with its
/// handling companies, payment record and addresses), for `ORVOrderManager`, the one writer of
/// stored orders. Nothing here saves the store.
///
/// A list is stored a slice at a time: the orders of a slice, their companies, payment records
/// and addresses are looked up together first (a few statements for the whole slice), then
/// filled; what is stored already is changed in place, so an order that did not change writes
/// nothing. The newest change wins: an order stored alone, stored by a list begun later, or
/// changed or deleted on the device after a list began, is left as it is by that list. A slice
/// that cannot read what is stored stores nothing and fails.
class ORVOrderStore {
public:
    ORVOrderStore() = delete;

    /// The order objects of a list answer with their ids, in order: elements that are no object
    /// with a positive integer "OrderId" are left out.
    using Orders = QList<std::pair<qint64, QJsonObject>>;
    static Orders ordersOfList(const QJsonArray& list);

    /// Stores one order object with its id for `ownerEmail`: a new stored order for an id not
    /// stored yet, else the first stored one with it, updated. The lists still being stored leave
    /// it as it is.
    static std::shared_ptr<DbOrder> storeOrder(const QJsonObject& dictionary, qint64 orderId,
                                               const QString& ownerEmail);

    /// How many orders of a list one slice stores: a slice keeps the interface thread a few
    /// milliseconds.
    static constexpr qsizetype kOrdersPerSlice = 100;
    /// What the slices of one list carry from one to the next: the addresses they found or made,
    /// and the orders changed by something newer meanwhile. The list is being stored while its
    /// state lives; a state made later belongs to a newer list.
    struct ListState {
        ListState();
        ~ListState();
        ListState(const ListState&) = delete;
        ListState& operator=(const ListState&) = delete;

        QHash<QString, std::shared_ptr<DbAddress>> addresses;
        /// Orders that a single store or a newer list stored, or the device changed or deleted,
        /// after this list began.
        QSet<qint64> changedByNewer;
    };
    /// Stores the orders at [first, first + count) of `orders`, in order (an order listed twice is
    /// stored as listed last), but for those something newer changed; lists begun before this
    /// one then leave these orders as they are. When the store cannot be read, nothing is stored
    /// and the error is answered.
    static std::optional<kit::Error> storeSlice(const Orders& orders, qsizetype first, qsizetype count,
                                                const QString& ownerEmail, ListState& state);

    /// What a list's storing ended with: nothing, or why a slice could not be stored.
    using Done = std::function<void(const std::optional<kit::Error>& error)>;
    /// Stores all of `orders`, one slice per turn of the event loop (the first at once), so that
    /// input and painting go on between slices; then calls `done`. A save of the shared context
    /// while slices remain stores them first, so no save holds part of the list: also once
    /// `context` is gone (the slices then wait for that save, and `done` is not called) and after
    /// a slice failed (`done` is told at once; that save tries the slices left again).
    static void storeInSlices(Orders orders, const QString& ownerEmail, QObject* context, Done done);
};
