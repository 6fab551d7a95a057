#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <memory>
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
/// nothing. A newer answer wins: an order stored alone, or by a list begun later, is left as it
/// is by every list still being stored.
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
    /// and the orders a newer answer stored meanwhile. The list is being stored while its state
    /// lives; a state made later belongs to a newer list.
    struct ListState {
        ListState();
        ~ListState();
        ListState(const ListState&) = delete;
        ListState& operator=(const ListState&) = delete;

        QHash<QString, std::shared_ptr<DbAddress>> addresses;
        /// Orders that a single store or a newer list stored after this list began.
        QSet<qint64> storedByNewerAnswers;
    };
    /// Stores the orders at [first, first + count) of `orders`, in order (an order listed twice is
    /// stored as listed last), but for those a newer answer stored; lists begun before this one
    /// then leave these orders as they are.
    static void storeSlice(const Orders& orders, qsizetype first, qsizetype count, const QString& ownerEmail,
                           ListState& state);

    /// Stores all of `orders`, one slice per turn of the event loop (the first at once), so that
    /// input and painting go on between slices; then calls `done`. A save of the shared context
    /// while slices remain stores them first, so no save holds part of the list. Nothing more is
    /// stored, nor `done` called, once `context` is gone.
    static void storeInSlices(Orders orders, const QString& ownerEmail, QObject* context,
                              std::function<void()> done);
};
