#include "booking/ORVOrderStore.h"

#include "addresses/DbAddress.h"
#include "addresses/ORVAddressManager.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "booking/DbOrderPaymentType.h"
#include "booking/ORVOrderManager.h"
#include "core/NSDate_Helper.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLenientJson.h"
#include "core/ORVPaymentType.h"

#include <QJsonArray>
#include <QPointer>
#include <QTimer>
#include <cmath>
#include <limits>

using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

const QString kOrderIdKey = QStringLiteral("OrderId");

/// A text value of the order object; none when absent.
QString text(const QJsonObject& dictionary, const char* key) {
    return ORVLenientJson::text(dictionary.value(QLatin1String(key)));
}

std::optional<double> number(const QJsonObject& dictionary, const char* key) {
    return ORVLenientJson::number(dictionary.value(QLatin1String(key)));
}

/// A whole number of the order object, cut toward zero; none when absent or beyond 64 bits, as
/// the user's and the payment methods' ids read.
std::optional<qint64> integer(const QJsonObject& dictionary, const char* key) {
    return ORVLenientJson::wholeNumber(dictionary.value(QLatin1String(key)));
}

std::optional<bool> boolean(const QJsonObject& dictionary, const char* key) {
    const QJsonValue value = dictionary.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull()) {
        return std::nullopt;
    }
    return ORVLenientJson::boolValue(value);
}

/// A time of the order object (ISO 8601 with offset); none when absent or unreadable.
QDateTime dateTime(const QString& iso8601) {
    return iso8601.isEmpty() ? QDateTime() : NSDate_Helper::dateFromIso8601string(iso8601);
}

/// The handling companies of the order become those of `companies`: the stored ones
/// (`previousCompanies`, oldest first) take the new values in turn, further ones are added and
/// those left over are detached and deleted, so re-reads leave no rows behind. The order's
/// companies are answered.
QList<std::shared_ptr<DbDeliveryStatus>>
replaceDeliveryStatus(DbOrder& order, const QList<std::shared_ptr<DbDeliveryStatus>>& previousCompanies,
                      const QJsonArray& companies) {
    QList<std::shared_ptr<DbDeliveryStatus>> stored;
    for (const QJsonValue& element : companies) {
        // A company that is not an object names nobody: it is left out, not stored empty.
        if (!element.isObject()) {
            continue;
        }
        std::shared_ptr<DbDeliveryStatus> status;
        if (stored.size() < previousCompanies.size()) {
            status = previousCompanies[stored.size()];
        } else {
            status = sharedContext().insertNewObject<DbDeliveryStatus>();
            order.addDeliveryStatusObject(status);
        }
        const QJsonObject company = element.toObject();
        status->setName(text(company, "Name"));
        status->setIdentifier(text(company, "Identifier"));
        status->setVehicleId(text(company, "VehicleId"));
        status->setStatus(text(company, "Status"));
        status->setPhoneNr(text(company, "PhoneNr"));
        status->setColor(text(company, "Color"));
        status->setShortName(text(company, "ShortName"));
        stored << status;
    }
    for (qsizetype index = stored.size(); index < previousCompanies.size(); ++index) {
        order.removeDeliveryStatusObject(previousCompanies[index]);
        sharedContext().deleteObject(previousCompanies[index]);
    }
    return stored;
}

QString extrasText(const QJsonValue& attributes) {
    if (!attributes.isArray()) {
        return {};
    }
    QStringList names;
    for (const QJsonValue& attribute : attributes.toArray()) {
        names << ORVOrderManager::localizedNameForAddon(attribute.toString());
    }
    return names.join(QStringLiteral(", "));
}

void readPassengersOption(DbOrder& order, const QJsonObject& dictionary) {
    const QJsonValue option = dictionary.value(QLatin1String("PassengersOption"));
    const ORVClientConfigManager& config = ORVClientConfigManager::sharedManager();
    if (option.isUndefined() || !config.passengerOptionsEnabled()) {
        return;
    }
    const qint32 value = ORVLenientJson::int32Value(option);
    QString name;
    for (const auto& configuredOption : config.passengerOptions()) {
        // A configured value beyond 32 bits stands for no answer.
        const std::optional<double> configured = configuredOption ? configuredOption->value() : std::nullopt;
        if (configured && *configured >= std::numeric_limits<qint32>::min() &&
            *configured <= std::numeric_limits<qint32>::max() && static_cast<qint32>(*configured) == value) {
            name = configuredOption->name();
            break;
        }
    }
    order.setPassengersOption(name);
}

/// The order's payment record takes the method of the order object: the stored record is
/// changed in place (one record per order), or one is made.
void readPayment(DbOrder& order, const QJsonObject& dictionary) {
    const QJsonValue payment = dictionary.value(QLatin1String("PaymentType"));
    const std::shared_ptr<ORVPaymentType> method =
        payment.isObject() ? ORVPaymentType::paymentTypeWithDictionary(payment.toObject())
                           : ORVPaymentType::paymentTypeForPayCash();
    order.setPaymentType(method->displayName());
    std::shared_ptr<DbOrderPaymentType> record = order.orderPaymentType();
    if (!record) {
        record = sharedContext().insertNewObject<DbOrderPaymentType>();
        order.setOrderPaymentType(record);
    }
    record->setName(method->name());
    record->setType(method->type());
    record->setBrand(method->brand());
    record->setLastFour(method->lastFour());
    record->setEmailAddress(method->emailAddress());
    record->setPaymentId(method->paymentId());
    order.setCanRequestReceiptIfCompleted(method->isTypeExternalPaymentProvider());
}

/// An address takes the order's date as its last trip unless it has a later one.
void updateLastTraveled(const std::shared_ptr<DbAddress>& address, const QDateTime& orderDate) {
    if (address && (!address->lastTraveled().isValid() || address->lastTraveled() < orderDate)) {
        address->setLastTraveled(orderDate);
    }
}

/// The addresses an order object names, in the order its store takes them: from (always, as
/// its store answers a row even without one), then to and via when they are objects.
void appendAddresses(const QJsonObject& dictionary, QList<QJsonObject>& addresses) {
    addresses << dictionary.value(QLatin1String("From")).toObject();
    for (const char* key : {"To", "Via"}) {
        if (const QJsonValue address = dictionary.value(QLatin1String(key)); address.isObject()) {
            addresses << address.toObject();
        }
    }
}

/// What the orders of one slice look up, read together before the first of them is filled, so
/// that no fill asks the store in between (which would write the changes made so far, and write
/// them again after the next change).
struct SliceLookups {
    /// The stored orders, by id.
    QHash<qint64, std::shared_ptr<DbOrder>> orders;
    /// The handling companies of every order in `orders`, oldest first.
    QHash<const DbOrder*, QList<std::shared_ptr<DbDeliveryStatus>>> companies;
    /// Their payment records, held so that the orders find them without asking the store.
    QList<kit::ManagedObjectPtr> paymentRecords;
    /// The stored addresses of the slice's order objects, as `appendAddresses` lists them, and
    /// the next one to take.
    QList<std::shared_ptr<DbAddress>> addresses;
    qsizetype nextAddress = 0;
};

/// The stored address for the order object's next address.
std::shared_ptr<DbAddress> takeAddress(SliceLookups& lookups) {
    return lookups.addresses.value(lookups.nextAddress++);
}

/// Fills `order` (a new stored order when null) from the order object. The stores of a slice
/// take what `lookups` holds; a single store asks the store itself.
std::shared_ptr<DbOrder> fillOrder(const QJsonObject& dictionary, qint64 orderId,
                                   std::shared_ptr<DbOrder> order, const QString& ownerEmail,
                                   SliceLookups* lookups) {
    const auto storedAddress = [&dictionary, lookups](const char* key) {
        return lookups ? takeAddress(*lookups)
                       : ORVAddressManager::dbAddressFromJSONDictionary(
                             dictionary.value(QLatin1String(key)).toObject(), false);
    };
    const bool isNew = !order;
    if (isNew) {
        order = sharedContext().insertNewObject<DbOrder>();
        order->setOrderDate(dateTime(text(dictionary, "OrderDate")));
    }
    order->setOwnerEmail(ownerEmail);
    order->setOrderId(orderId);

    const QJsonObject from = dictionary.value(QLatin1String("From")).toObject();
    order->setFromAddress(storedAddress("From"));
    if (dictionary.value(QLatin1String("To")).isObject()) {
        order->setToAddress(storedAddress("To"));
    }

    const QString pickupTime = text(dictionary, "PickupTime");
    order->setPickupTimeZoneString(NSDate_Helper::timeZoneStringFromString(pickupTime));
    order->setPickupTime(dateTime(pickupTime));
    const QString arrivalTime = text(dictionary, "DestinationTime");
    order->setArrivalTimeZoneString(NSDate_Helper::timeZoneStringFromString(arrivalTime));
    order->setArrivalTime(dateTime(arrivalTime));
    order->setStatus(text(dictionary, "Status"));
    order->setCanModify(boolean(dictionary, "CanModify"));
    order->setCanCancel(boolean(dictionary, "CanCancel"));
    order->setPrice(number(dictionary, "Price"));
    order->setCurrency(text(dictionary, "Currency"));
    const QString comment = text(dictionary, "Comment");
    order->setDriverMessage(comment.isEmpty() ? QString() : comment);
    order->setCarEta(integer(dictionary, "VehicleETA"));
    order->setCarLatitude(number(dictionary, "VehicleLatitude"));
    order->setCarLongitude(number(dictionary, "VehicleLongitude"));

    // A new order has no companies yet.
    const QList<std::shared_ptr<DbDeliveryStatus>> previousCompanies =
        isNew ? QList<std::shared_ptr<DbDeliveryStatus>>()
              : (lookups ? lookups->companies.value(order.get()) : order->deliveryStatus());
    const QList<std::shared_ptr<DbDeliveryStatus>> companies = replaceDeliveryStatus(
        *order, previousCompanies, dictionary.value(QLatin1String("DeliveryCompanyInformation")).toArray());
    if (lookups) {
        lookups->companies.insert(order.get(), companies);
    }
    order->setExtras(extrasText(dictionary.value(QLatin1String("OrderAttributes"))));
    readPassengersOption(*order, dictionary);
    const auto pickup = order->fromAddress();
    if (pickup && pickup->subType() == QLatin1String("airport")) {
        order->setFlightNo(text(from, "FlightNo"));
    }
    order->setIsCompleted(ORVOrderManager::isCompletedWithStatus(order->status(), order->pickupTime()));
    readPayment(*order, dictionary);

    const bool hasVia = dictionary.value(QLatin1String("Via")).isObject();
    if (hasVia) {
        order->setViaAddress(storedAddress("Via"));
    }
    const QDateTime orderDate = order->orderDate();
    if (orderDate.isValid()) {
        if (hasVia) {
            updateLastTraveled(order->viaAddress(), orderDate);
        }
        updateLastTraveled(pickup, orderDate);
        updateLastTraveled(order->toAddress(), orderDate);
    }
    return order;
}

/// How many values one fetch compares with: well below what one statement may bind.
constexpr qsizetype kValuesPerFetch = 500;

/// The objects of the entity that match; nothing, and `error` set, when the store cannot be read.
std::optional<QList<kit::ManagedObjectPtr>> fetchAll(const QString& entityName,
                                                     const kit::Predicate& predicate, kit::Error& error) {
    kit::ManagedObjectContext& context = sharedContext();
    return context.executeFetchRequest(NSManagedObjectContext_OrvantaLibrary::fetchRequestForEntitiesWithName(
                                           context, entityName, predicate, std::nullopt),
                                       &error);
}

/// The stored orders of these ids, each the first stored with its id as `orderWithId` finds
/// it, with their handling companies and payment records, read in a few fetches; false when the
/// store cannot be read.
bool findStoredOrders(const QList<qint64>& orderIds, SliceLookups& lookups, kit::Error& error) {
    QList<std::shared_ptr<DbOrder>> found;
    for (qsizetype first = 0; first < orderIds.size(); first += kValuesPerFetch) {
        QVariantList ids;
        for (const qint64 id : orderIds.mid(first, kValuesPerFetch)) {
            ids << id;
        }
        const auto orders =
            fetchAll(DbOrder::entityName(), kit::Predicate::in(DbOrder::Key::orderId, ids), error);
        if (!orders) {
            return false;
        }
        for (const kit::ManagedObjectPtr& object : *orders) {
            const auto order = std::static_pointer_cast<DbOrder>(object);
            if (order->orderId() && !lookups.orders.contains(*order->orderId())) {
                lookups.orders.insert(*order->orderId(), order);
                lookups.companies.insert(order.get(), {});
                found << order;
            }
        }
    }
    // What belongs to these orders, in as many fetches.
    const auto ofOrders = [&found, &error](const QString& entityName, const QString& key, qsizetype first) {
        QVariantList orders;
        for (const auto& order : found.mid(first, kValuesPerFetch)) {
            orders << order->primaryKey();
        }
        return fetchAll(entityName, kit::Predicate::in(key, orders), error);
    };
    for (qsizetype first = 0; first < found.size(); first += kValuesPerFetch) {
        const auto companies = ofOrders(DbDeliveryStatus::entityName(), DbDeliveryStatus::Key::order, first);
        const auto paymentRecords =
            ofOrders(DbOrderPaymentType::entityName(), DbOrderPaymentType::Key::order, first);
        if (!companies || !paymentRecords) {
            return false;
        }
        for (const kit::ManagedObjectPtr& object : *companies) {
            const auto company = std::static_pointer_cast<DbDeliveryStatus>(object);
            if (const auto order = company->order(); lookups.companies.contains(order.get())) {
                lookups.companies[order.get()] << company;
            }
        }
        lookups.paymentRecords << *paymentRecords;
    }
    return true;
}

/// The states of the lists being stored, oldest first; never destroyed, as a list may still be
/// let go of at the end of the process.
QList<ORVOrderStore::ListState*>& listsBeingStored() {
    static auto* lists = new QList<ORVOrderStore::ListState*>();
    return *lists;
}

/// An answer newer than the lists begun before `newer` (than every list, when null) stored the
/// order: those lists leave it as it is.
void storedByNewerAnswer(qint64 orderId, const ORVOrderStore::ListState* newer) {
    for (ORVOrderStore::ListState* list : std::as_const(listsBeingStored())) {
        if (list == newer) {
            break;
        }
        list->changedByNewer.insert(orderId);
    }
}

/// How many stores of answers are under way (a slice, or a single order): the changes they make
/// are the service's, every other change of an order is the device's.
int answersBeingStored = 0;

/// Marks a store of an answer under way while it lives.
struct StoringAnswer {
    StoringAnswer() { ++answersBeingStored; }
    ~StoringAnswer() { --answersBeingStored; }
    StoringAnswer(const StoringAnswer&) = delete;
    StoringAnswer& operator=(const StoringAnswer&) = delete;
};

} // namespace

ORVOrderStore::ListState::ListState() {
    listsBeingStored().append(this);
}

ORVOrderStore::ListState::~ListState() {
    listsBeingStored().removeOne(this);
}

ORVOrderStore::Orders ORVOrderStore::ordersOfList(const QJsonArray& list) {
    Orders orders;
    orders.reserve(list.size());
    for (const QJsonValue& element : list) {
        if (!element.isObject()) {
            continue;
        }
        const QJsonObject order = element.toObject();
        if (const std::optional<qint64> orderId =
                ORVOrderManager::orderIdFromJSONValue(order.value(kOrderIdKey))) {
            orders.append({*orderId, order});
        }
    }
    return orders;
}

std::shared_ptr<DbOrder> ORVOrderStore::storeOrder(const QJsonObject& dictionary, qint64 orderId,
                                                   const QString& ownerEmail) {
    const StoringAnswer storing;
    storedByNewerAnswer(orderId, nullptr);
    return fillOrder(dictionary, orderId, ORVOrderManager::sharedManager().orderWithId(orderId), ownerEmail,
                     nullptr);
}

std::optional<kit::Error> ORVOrderStore::storeSlice(const Orders& orders, qsizetype first, qsizetype count,
                                                    const QString& ownerEmail, ListState& state) {
    const StoringAnswer storing;
    const qsizetype end = std::min(orders.size(), first + count);
    QList<qsizetype> stored;
    QList<qint64> orderIds;
    QList<QJsonObject> addresses;
    for (qsizetype index = first; index < end; ++index) {
        if (!state.changedByNewer.contains(orders[index].first)) {
            stored << index;
            orderIds << orders[index].first;
            appendAddresses(orders[index].second, addresses);
        }
    }
    // What cannot be read is not taken for nothing stored: the slice stores nothing.
    SliceLookups lookups;
    kit::Error error;
    if (!findStoredOrders(orderIds, lookups, error)) {
        return error;
    }
    auto storedAddresses =
        ORVAddressManager::dbAddressesFromJSONDictionaries(addresses, state.addresses, &error);
    if (!storedAddresses) {
        return error;
    }
    lookups.addresses = std::move(*storedAddresses);
    for (const qsizetype index : std::as_const(stored)) {
        const auto& [orderId, dictionary] = orders[index];
        // An order listed twice is found again as stored the first time.
        lookups.orders.insert(
            orderId, fillOrder(dictionary, orderId, lookups.orders.value(orderId), ownerEmail, &lookups));
        storedByNewerAnswer(orderId, &state);
    }
    return std::nullopt;
}

namespace {

/// A list being stored a slice at a time. While slices remain, the context's `willSave` holds it
/// (so that a save stores them first, even once its owner is gone or a slice failed) and its
/// object changes tell it what the device changed.
struct SlicedStore {
    ORVOrderStore::Orders orders;
    QString ownerEmail;
    QPointer<QObject> owner;
    ORVOrderStore::Done done;
    qsizetype next = 0;
    ORVOrderStore::ListState state;
    QMetaObject::Connection beforeSave;
    QMetaObject::Connection onChange;

    bool isStored() const { return next >= orders.size(); }
    std::optional<kit::Error> storeSlice() {
        std::optional<kit::Error> error =
            ORVOrderStore::storeSlice(orders, next, ORVOrderStore::kOrdersPerSlice, ownerEmail, state);
        if (!error) {
            next += ORVOrderStore::kOrdersPerSlice;
        }
        return error;
    }
    /// The list is whole: the context lets go of it.
    void letGo() {
        QObject::disconnect(beforeSave);
        QObject::disconnect(onChange);
    }
};

void storeNextSlice(const std::shared_ptr<SlicedStore>& store) {
    // Without its owner, the list waits for the next save.
    if (!store->owner) {
        return;
    }
    // A save may have stored the slices left already.
    std::optional<kit::Error> error;
    if (!store->isStored()) {
        error = store->storeSlice();
    }
    if (!error && !store->isStored()) {
        // The next slice waits for a turn of the event loop, after what is queued by then.
        QTimer::singleShot(0, store->owner.data(), [store] { storeNextSlice(store); });
        return;
    }
    // A list that failed keeps its slices left for the next save.
    if (!error) {
        store->letGo();
    }
    if (store->done) {
        store->done(error);
    }
}

/// The context is about to save: the slices left are stored now, so the save holds the whole
/// list; `done` follows at the turn already asked for, if any.
void storeSlicesLeft(const std::shared_ptr<SlicedStore> store) {
    while (!store->isStored()) {
        if (store->storeSlice()) {
            return;
        }
    }
    store->letGo();
}

/// The device changed or deleted `object`: when it is an order, the list leaves it as it is.
void deviceChanged(SlicedStore& store, const kit::ManagedObject& object) {
    if (answersBeingStored > 0) {
        return;
    }
    if (const auto* order = dynamic_cast<const DbOrder*>(&object)) {
        if (const std::optional<qint64> orderId = order->orderId()) {
            store.state.changedByNewer.insert(*orderId);
        }
    }
}

} // namespace

void ORVOrderStore::storeInSlices(Orders orders, const QString& ownerEmail, QObject* context, Done done) {
    if (!context) {
        return;
    }
    auto store = std::make_shared<SlicedStore>();
    store->orders = std::move(orders);
    store->ownerEmail = ownerEmail;
    store->owner = context;
    store->done = std::move(done);
    kit::ManagedObjectContext& objects = sharedContext();
    store->beforeSave = QObject::connect(&objects, &kit::ManagedObjectContext::willSave, &objects,
                                         [store] { storeSlicesLeft(store); });
    store->onChange =
        QObject::connect(&objects, &kit::ManagedObjectContext::objectWillChangeOrDelete, &objects,
                         [list = std::weak_ptr<SlicedStore>(store)](const kit::ManagedObject& object) {
                             if (const auto store = list.lock()) {
                                 deviceChanged(*store, object);
                             }
                         });
    storeNextSlice(store);
}
