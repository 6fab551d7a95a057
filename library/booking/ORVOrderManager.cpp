#include "booking/ORVOrderManager.h"

#include "addresses/DbAddress.h"
#include "addresses/ORVAddressManager.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "booking/DbOrderPaymentType.h"
#include "core/NSDate_Helper.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLenientJson.h"
#include "core/ORVLocalization.h"
#include "core/ORVPaymentType.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/SharedRegistry.h"

#include <QJsonArray>

using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

const QString kGet = QStringLiteral("GET");
const QString kDeletedStatus = QStringLiteral("deleted");
/// A trip under way counts as completed once its pickup lies this far back.
constexpr qint64 kUnderwayCompletedAfterSeconds = 3600;

/// A text value of the order object; none when absent.
QString text(const QJsonObject& dictionary, const char* key) {
    return ORVLenientJson::text(dictionary.value(QLatin1String(key)));
}

std::optional<double> number(const QJsonObject& dictionary, const char* key) {
    return ORVLenientJson::number(dictionary.value(QLatin1String(key)));
}

std::optional<qint64> integer(const QJsonObject& dictionary, const char* key) {
    const std::optional<double> value = number(dictionary, key);
    return value ? std::optional<qint64>(static_cast<qint64>(*value)) : std::nullopt;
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

void replaceDeliveryStatus(DbOrder& order, const QJsonArray& companies) {
    for (const auto& previous : order.deliveryStatus()) {
        order.removeDeliveryStatusObject(previous);
    }
    for (const QJsonValue& element : companies) {
        const QJsonObject company = element.toObject();
        const auto status = sharedContext().insertNewObject<DbDeliveryStatus>();
        status->setName(text(company, "Name"));
        status->setIdentifier(text(company, "Identifier"));
        status->setVehicleId(text(company, "VehicleId"));
        status->setStatus(text(company, "Status"));
        status->setPhoneNr(text(company, "PhoneNr"));
        status->setColor(text(company, "Color"));
        status->setShortName(text(company, "ShortName"));
        order.addDeliveryStatusObject(status);
    }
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
    const ORVClientConfigManager& config = ORVClientConfigManager::sharedManager();
    if (!dictionary.contains(QLatin1String("PassengersOption")) || !config.passengerOptionsEnabled()) {
        return;
    }
    const qint32 value = ORVLenientJson::int32Value(dictionary.value(QLatin1String("PassengersOption")));
    QString name;
    for (const auto& option : config.passengerOptions()) {
        if (option && option->value() && static_cast<qint32>(*option->value()) == value) {
            name = option->name();
            break;
        }
    }
    order.setPassengersOption(name);
}

void readPayment(DbOrder& order, const QJsonObject& dictionary) {
    const QJsonValue payment = dictionary.value(QLatin1String("PaymentType"));
    const std::shared_ptr<ORVPaymentType> method =
        payment.isObject() ? ORVPaymentType::paymentTypeWithDictionary(payment.toObject())
                           : ORVPaymentType::paymentTypeForPayCash();
    order.setPaymentType(method->displayName());
    const auto record = sharedContext().insertNewObject<DbOrderPaymentType>();
    record->setName(method->name());
    record->setType(method->type());
    record->setBrand(method->brand());
    record->setLastFour(method->lastFour());
    record->setEmailAddress(method->emailAddress());
    record->setPaymentId(method->paymentId());
    order.setOrderPaymentType(record);
    order.setCanRequestReceiptIfCompleted(method->isTypeExternalPaymentProvider());
}

/// An address takes the order's date as its last trip unless it has a later one.
void updateLastTraveled(const std::shared_ptr<DbAddress>& address, const QDateTime& orderDate) {
    if (address && (!address->lastTraveled().isValid() || address->lastTraveled() < orderDate)) {
        address->setLastTraveled(orderDate);
    }
}

} // namespace

ORVOrderManager& ORVOrderManager::sharedManager() {
    return kit::shared<ORVOrderManager>();
}

void ORVOrderManager::clearDatabaseFromOrdersWithOwnerEmail(const QString& username) {
    kit::ManagedObjectContext& context = sharedContext();
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        context, DbOrder::entityName(), kit::Predicate::equals(DbOrder::Key::ownerEmail, username));
    for (const kit::ManagedObjectPtr& order : orders.value_or(QList<kit::ManagedObjectPtr>())) {
        context.deleteObject(order);
    }
    context.save();
}

std::shared_ptr<DbOrder> ORVOrderManager::orderWithId(const QVariant& orderId) const {
    bool isNumber = false;
    const qint64 id = orderId.toLongLong(&isNumber);
    if (!isNumber) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<DbOrder>(NSManagedObjectContext_OrvantaLibrary::fetchOneEntityWithName(
        sharedContext(), DbOrder::entityName(), kit::Predicate::equals(DbOrder::Key::orderId, id),
        std::nullopt));
}

void ORVOrderManager::updateOrder(qint64 orderId, OrderSuccess success, Failure failure) {
    const QString path = QStringLiteral("booking/%1").arg(orderId);
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    const QString owner = user ? user->username() : QString();
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    client.cancelHTTPOperationsWithMethod(kGet, path);
    client.GET(
        path, QJsonValue(),
        [owner, success = std::move(success)](kit::HTTPRequestOperation&, const QJsonValue& responseObject) {
            const auto order = ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(
                responseObject.toObject(), owner, true);
            if (success) {
                success(order);
            }
        },
        std::move(failure));
}

std::shared_ptr<DbOrder> ORVOrderManager::saveOrderUsingJSONDictionary(const QJsonObject& dictionary,
                                                                       const QString& ownerEmail,
                                                                       bool persist) {
    kit::ManagedObjectContext& context = sharedContext();
    const qint32 orderId = ORVLenientJson::int32Value(dictionary.value(QLatin1String("OrderId")));
    std::shared_ptr<DbOrder> order = orderWithId(orderId);
    if (!order) {
        order = context.insertNewObject<DbOrder>();
        order->setOrderDate(dateTime(text(dictionary, "OrderDate")));
    }
    order->setOwnerEmail(ownerEmail);
    order->setOrderId(integer(dictionary, "OrderId"));

    order->setFromAddress(ORVAddressManager::dbAddressFromJSONDictionary(
        dictionary.value(QLatin1String("From")).toObject(), false));
    if (dictionary.value(QLatin1String("To")).isObject()) {
        order->setToAddress(ORVAddressManager::dbAddressFromJSONDictionary(
            dictionary.value(QLatin1String("To")).toObject(), false));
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

    replaceDeliveryStatus(*order, dictionary.value(QLatin1String("DeliveryCompanyInformation")).toArray());
    order->setExtras(extrasText(dictionary.value(QLatin1String("OrderAttributes"))));
    readPassengersOption(*order, dictionary);
    const auto pickup = order->fromAddress();
    if (pickup && pickup->subType() == QLatin1String("airport")) {
        order->setFlightNo(text(dictionary.value(QLatin1String("From")).toObject(), "FlightNo"));
    }
    order->setIsCompleted(isCompletedWithStatus(order->status(), order->pickupTime()));
    readPayment(*order, dictionary);

    const bool hasVia = dictionary.value(QLatin1String("Via")).isObject();
    if (hasVia) {
        order->setViaAddress(ORVAddressManager::dbAddressFromJSONDictionary(
            dictionary.value(QLatin1String("Via")).toObject(), false));
    }
    const QDateTime orderDate = order->orderDate();
    if (orderDate.isValid()) {
        if (hasVia) {
            updateLastTraveled(order->viaAddress(), orderDate);
        }
        updateLastTraveled(order->fromAddress(), orderDate);
        updateLastTraveled(order->toAddress(), orderDate);
    }
    if (persist) {
        context.save();
    }
    return order;
}

QString ORVOrderManager::localizedNameForAddon(const QString& addon) {
    static const QMap<QString, QString> keys = {
        {QStringLiteral("StationWagon"), QStringLiteral("booking_option_station_wagon")},
        {QStringLiteral("EnvironmentallyFriendlyCar"), QStringLiteral("booking_option_environmental_car")},
        {QStringLiteral("FossilFree"), QStringLiteral("booking_option_fossil_free_car")},
    };
    const QString key = keys.value(addon);
    return key.isEmpty() ? QString(QLatin1String(""))
                         : ORVLocalization::sharedLocalization().getStringForKey(key);
}

bool ORVOrderManager::isCompletedWithStatus(const QString& status, const QDateTime& pickupTime) {
    if (status == QLatin1String("pending")) {
        return false;
    }
    if (status == QLatin1String("external") || status == QLatin1String("withCustomer") ||
        status == QLatin1String("underway")) {
        return pickupTime.isValid() && pickupTime.secsTo(kit::Clock::now()) > kUnderwayCompletedAfterSeconds;
    }
    return true;
}

int ORVOrderManager::userActiveOrderCount() const {
    const std::shared_ptr<ORVUser> user = ORVUserManager::sharedManager().currentUser();
    if (!user) {
        return 0;
    }
    const auto orders = NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName(
        NSManagedObjectContext_OrvantaLibrary::sharedContext(), DbOrder::entityName(),
        kit::Predicate::equals(DbOrder::Key::ownerEmail, user->username()));
    const QDateTime earliestPickup = kit::Clock::now().addSecs(-kActiveAfterPickupSeconds);
    int count = 0;
    for (const kit::ManagedObjectPtr& object : orders.value_or(QList<kit::ManagedObjectPtr>())) {
        const auto order = std::static_pointer_cast<DbOrder>(object);
        const QDateTime pickup = order->pickupTime();
        if (!order->isCompleted().value_or(false) && order->status() != kDeletedStatus && pickup.isValid() &&
            pickup >= earliestPickup) {
            ++count;
        }
    }
    return count;
}
