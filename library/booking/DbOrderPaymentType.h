/*
 * Declares the stored payment method of one order with typed accessors over a ManagedObject. Each
 * accessor reads or writes one attribute named by a Key constant, and entityDescription declares
 * that constant. paymentId is optional, so a missing id is not confused with zero. The order link
 * is the inverse of DbOrder's to-one orderPaymentType, which deletes this record together with its
 * order.
 */
#pragma once

#include "kit/store/EntityDescription.h"
#include "kit/store/ManagedObject.h"

#include <QString>
#include <memory>
#include <optional>

class DbOrder;

/// The payment method a stored order was booked with, enough to rebuild it.
class DbOrderPaymentType : public kit::ManagedObject {
public:
    // Names shared by the accessors, entityDescription and DbOrder's inverse declaration. Renaming
    // one changes the stored schema.
    struct Key {
        static inline const QString name = QStringLiteral("name");
        static inline const QString type = QStringLiteral("type");
        static inline const QString brand = QStringLiteral("brand");
        static inline const QString lastFour = QStringLiteral("lastFour");
        static inline const QString emailAddress = QStringLiteral("emailAddress");
        static inline const QString paymentId = QStringLiteral("paymentId");
        static inline const QString order = QStringLiteral("order");
    };

    static QString entityName();
    static kit::EntityDescription entityDescription();

    QString name() const { return stringValue(Key::name); }
    void setName(const QString& value) { setValue(value, Key::name); }
    QString type() const { return stringValue(Key::type); }
    void setType(const QString& value) { setValue(value, Key::type); }
    QString brand() const { return stringValue(Key::brand); }
    void setBrand(const QString& value) { setValue(value, Key::brand); }
    QString lastFour() const { return stringValue(Key::lastFour); }
    void setLastFour(const QString& value) { setValue(value, Key::lastFour); }
    QString emailAddress() const { return stringValue(Key::emailAddress); }
    void setEmailAddress(const QString& value) { setValue(value, Key::emailAddress); }
    // Optional, so "no id" stays distinct from id 0.
    std::optional<qint64> paymentId() const { return integerValue(Key::paymentId); }
    void setPaymentId(std::optional<qint64> value) { setOptionalValue(value, Key::paymentId); }

    std::shared_ptr<DbOrder> order() const;
    void setOrder(const std::shared_ptr<DbOrder>& order);
};
