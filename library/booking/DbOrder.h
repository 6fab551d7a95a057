/*
 * Declares the stored order of a passenger with typed accessors over a kit ManagedObject. Each
 * getter and setter pairs with one Key constant, and entityDescription declares that constant with
 * a matching store type. Numbers and flags use std::optional, so an absent value stays distinct
 * from zero or false. Strings and dates use plain QString and QDateTime. Three address links, a
 * list of handling companies and one payment record hang off the order. The latter two are removed
 * with it.
 */
#pragma once

#include "kit/store/EntityDescription.h"
#include "kit/store/ManagedObject.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// Forward declarations suffice, because these types appear only inside shared_ptr and QList
// signatures here.
class DbAddress;
class DbDeliveryStatus;
class DbOrderPaymentType;

/// A stored order of a passenger, as the booking service last described it. Numbers hold what
/// the service sent; an absent value is none.
class DbOrder : public kit::ManagedObject {
public:
    // Attribute and relationship names shared by the accessors, entityDescription and the inverse
    // declarations in DbAddress, DbDeliveryStatus and DbOrderPaymentType. Renaming one changes the
    // schema and breaks those inverses.
    struct Key {
        static inline const QString orderId = QStringLiteral("orderId");
        static inline const QString ownerEmail = QStringLiteral("ownerEmail");
        static inline const QString orderDate = QStringLiteral("orderDate");
        static inline const QString pickupTime = QStringLiteral("pickupTime");
        static inline const QString pickupTimeZoneString = QStringLiteral("pickupTimeZoneString");
        static inline const QString arrivalTime = QStringLiteral("arrivalTime");
        static inline const QString arrivalTimeZoneString = QStringLiteral("arrivalTimeZoneString");
        static inline const QString status = QStringLiteral("status");
        static inline const QString canModify = QStringLiteral("canModify");
        static inline const QString canCancel = QStringLiteral("canCancel");
        static inline const QString price = QStringLiteral("price");
        static inline const QString currency = QStringLiteral("currency");
        static inline const QString driverMessage = QStringLiteral("driverMessage");
        static inline const QString carEta = QStringLiteral("carEta");
        static inline const QString carLatitude = QStringLiteral("carLatitude");
        static inline const QString carLongitude = QStringLiteral("carLongitude");
        static inline const QString extras = QStringLiteral("extras");
        static inline const QString passengersOption = QStringLiteral("passengersOption");
        static inline const QString flightNo = QStringLiteral("flightNo");
        static inline const QString paymentType = QStringLiteral("paymentType");
        static inline const QString isCompleted = QStringLiteral("isCompleted");
        static inline const QString canRequestReceiptIfCompleted =
            QStringLiteral("canRequestReceiptIfCompleted");
        static inline const QString fromAddress = QStringLiteral("fromAddress");
        static inline const QString toAddress = QStringLiteral("toAddress");
        static inline const QString viaAddress = QStringLiteral("viaAddress");
        static inline const QString deliveryStatus = QStringLiteral("deliveryStatus");
        static inline const QString orderPaymentType = QStringLiteral("orderPaymentType");
    };

    static QString entityName();
    static kit::EntityDescription entityDescription();

    // Indexed in the store together with ownerEmail, so an order can be found by its service
    // number.
    std::optional<qint64> orderId() const { return integerValue(Key::orderId); }
    void setOrderId(std::optional<qint64> value) { setOptionalValue(value, Key::orderId); }
    /// The user name of the passenger the order belongs to.
    QString ownerEmail() const { return stringValue(Key::ownerEmail); }
    void setOwnerEmail(const QString& value) { setValue(value, Key::ownerEmail); }
    QDateTime orderDate() const { return dateValue(Key::orderDate); }
    void setOrderDate(const QDateTime& value) { setValue(value, Key::orderDate); }
    // The pickup instant, with its zone kept apart as a string in pickupTimeZoneString. The two
    // must be written together to stay consistent.
    QDateTime pickupTime() const { return dateValue(Key::pickupTime); }
    void setPickupTime(const QDateTime& value) { setValue(value, Key::pickupTime); }
    QString pickupTimeZoneString() const { return stringValue(Key::pickupTimeZoneString); }
    void setPickupTimeZoneString(const QString& value) { setValue(value, Key::pickupTimeZoneString); }
    // Paired the same way with arrivalTimeZoneString.
    QDateTime arrivalTime() const { return dateValue(Key::arrivalTime); }
    void setArrivalTime(const QDateTime& value) { setValue(value, Key::arrivalTime); }
    QString arrivalTimeZoneString() const { return stringValue(Key::arrivalTimeZoneString); }
    void setArrivalTimeZoneString(const QString& value) { setValue(value, Key::arrivalTimeZoneString); }
    /// The booking service's status text; "deleted" once cancelled here.
    QString status() const { return stringValue(Key::status); }
    void setStatus(const QString& value) { setValue(value, Key::status); }
    // canModify, canCancel, isCompleted and canRequestReceiptIfCompleted are optional flags. A
    // missing flag is not the same as false, and callers must decide how to treat it.
    std::optional<bool> canModify() const { return booleanValue(Key::canModify); }
    void setCanModify(std::optional<bool> value) { setOptionalValue(value, Key::canModify); }
    std::optional<bool> canCancel() const { return booleanValue(Key::canCancel); }
    void setCanCancel(std::optional<bool> value) { setOptionalValue(value, Key::canCancel); }
    // The amount as sent, with its unit held separately in currency.
    std::optional<double> price() const { return doubleValue(Key::price); }
    void setPrice(std::optional<double> value) { setOptionalValue(value, Key::price); }
    QString currency() const { return stringValue(Key::currency); }
    void setCurrency(const QString& value) { setValue(value, Key::currency); }
    QString driverMessage() const { return stringValue(Key::driverMessage); }
    void setDriverMessage(const QString& value) { setValue(value, Key::driverMessage); }
    // carEta, carLatitude and carLongitude describe the assigned car. Each is optional on its own,
    // so one coordinate can be present without the other.
    std::optional<qint64> carEta() const { return integerValue(Key::carEta); }
    void setCarEta(std::optional<qint64> value) { setOptionalValue(value, Key::carEta); }
    std::optional<double> carLatitude() const { return doubleValue(Key::carLatitude); }
    void setCarLatitude(std::optional<double> value) { setOptionalValue(value, Key::carLatitude); }
    std::optional<double> carLongitude() const { return doubleValue(Key::carLongitude); }
    void setCarLongitude(std::optional<double> value) { setOptionalValue(value, Key::carLongitude); }
    // extras, passengersOption and flightNo are kept as the raw strings the service sent. They are
    // not split into structured values.
    QString extras() const { return stringValue(Key::extras); }
    void setExtras(const QString& value) { setValue(value, Key::extras); }
    QString passengersOption() const { return stringValue(Key::passengersOption); }
    void setPassengersOption(const QString& value) { setValue(value, Key::passengersOption); }
    QString flightNo() const { return stringValue(Key::flightNo); }
    void setFlightNo(const QString& value) { setValue(value, Key::flightNo); }
    /// The display name of the order's payment method.
    QString paymentType() const { return stringValue(Key::paymentType); }
    void setPaymentType(const QString& value) { setValue(value, Key::paymentType); }
    std::optional<bool> isCompleted() const { return booleanValue(Key::isCompleted); }
    void setIsCompleted(std::optional<bool> value) { setOptionalValue(value, Key::isCompleted); }
    std::optional<bool> canRequestReceiptIfCompleted() const {
        return booleanValue(Key::canRequestReceiptIfCompleted);
    }
    void setCanRequestReceiptIfCompleted(std::optional<bool> value) {
        setOptionalValue(value, Key::canRequestReceiptIfCompleted);
    }

    // The three addresses are separate to-one links, and the via address may be empty.
    std::shared_ptr<DbAddress> fromAddress() const;
    void setFromAddress(const std::shared_ptr<DbAddress>& address);
    std::shared_ptr<DbAddress> toAddress() const;
    void setToAddress(const std::shared_ptr<DbAddress>& address);
    std::shared_ptr<DbAddress> viaAddress() const;
    void setViaAddress(const std::shared_ptr<DbAddress>& address);

    /// The companies handling the order, in the order they were added.
    QList<std::shared_ptr<DbDeliveryStatus>> deliveryStatus() const;
    // Appends one company without touching the others already linked.
    void addDeliveryStatusObject(const std::shared_ptr<DbDeliveryStatus>& status);
    void removeDeliveryStatusObject(const std::shared_ptr<DbDeliveryStatus>& status);

    // The full payment record, removed with its order. It is distinct from the display string in
    // paymentType.
    std::shared_ptr<DbOrderPaymentType> orderPaymentType() const;
    void setOrderPaymentType(const std::shared_ptr<DbOrderPaymentType>& paymentType);
};
