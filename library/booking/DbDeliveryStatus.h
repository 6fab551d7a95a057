/*
 * Declares the stored record of a company handling an order. It has plain string fields and a back
 * link to its DbOrder. Each accessor reads or writes one named attribute of the underlying
 * ManagedObject through a Key constant. Those constants must match the attributes declared in
 * entityDescription. The order link is the inverse of DbOrder's to-many deliveryStatus relation,
 * which deletes these records along with their order.
 */
#pragma once

#include "kit/store/EntityDescription.h"
#include "kit/store/ManagedObject.h"

#include <QString>
#include <memory>

// A forward declaration is enough here, because the header uses DbOrder only inside shared_ptr
// signatures.
class DbOrder;

/// A taxi company handling a stored order, as the booking service described it.
class DbDeliveryStatus : public kit::ManagedObject {
public:
    // Attribute and relationship names shared by the accessors, entityDescription and DbOrder's
    // inverse declaration. Renaming one changes the stored schema.
    struct Key {
        static inline const QString name = QStringLiteral("name");
        static inline const QString identifier = QStringLiteral("identifier");
        static inline const QString vehicleId = QStringLiteral("vehicleId");
        static inline const QString status = QStringLiteral("status");
        static inline const QString phoneNr = QStringLiteral("phoneNr");
        static inline const QString color = QStringLiteral("color");
        static inline const QString shortName = QStringLiteral("shortName");
        static inline const QString order = QStringLiteral("order");
    };

    static QString entityName();
    static kit::EntityDescription entityDescription();

    QString name() const { return stringValue(Key::name); }
    void setName(const QString& value) { setValue(value, Key::name); }
    QString identifier() const { return stringValue(Key::identifier); }
    void setIdentifier(const QString& value) { setValue(value, Key::identifier); }
    QString vehicleId() const { return stringValue(Key::vehicleId); }
    void setVehicleId(const QString& value) { setValue(value, Key::vehicleId); }
    QString status() const { return stringValue(Key::status); }
    void setStatus(const QString& value) { setValue(value, Key::status); }
    QString phoneNr() const { return stringValue(Key::phoneNr); }
    void setPhoneNr(const QString& value) { setValue(value, Key::phoneNr); }
    QString color() const { return stringValue(Key::color); }
    void setColor(const QString& value) { setValue(value, Key::color); }
    QString shortName() const { return stringValue(Key::shortName); }
    void setShortName(const QString& value) { setValue(value, Key::shortName); }

    // The owning order through the to-one relation. Setting it goes through the store's
    // relationship call.
    std::shared_ptr<DbOrder> order() const;
    void setOrder(const std::shared_ptr<DbOrder>& order);
};
