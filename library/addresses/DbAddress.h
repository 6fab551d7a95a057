/*
 * Declares the managed object for a stored address: typed getters and setters over string-keyed
 * attributes, plus the to-many relationships to orders and favourites that DbAddress.cpp declares.
 * Key holds each attribute and relationship name once, so the schema, the accessors and the
 * address manager's predicates all use the same strings. Integer and double attributes read as
 * optionals, so an unset value is told apart from 0. Their setters go through setOptionalValue,
 * and the text and date setters go through setValue.
 */
#pragma once

#include "kit/store/EntityDescription.h"
#include "kit/store/ManagedObject.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

// Only shared pointers to these appear here, so their full definitions are included only in the
// source file.
class DbFavorite;
class DbOrder;

/// A stored address: every address the application keeps across launches (the addresses of
/// stored orders, and the addresses favourites point at).
class DbAddress : public kit::ManagedObject {
public:
    // Every accessor, predicate and schema entry goes through these names, so a string here must
    // match the one entityDescription registers.
    struct Key {
        static inline const QString streetId = QStringLiteral("streetId");
        static inline const QString streetName = QStringLiteral("streetName");
        static inline const QString streetNumber = QStringLiteral("streetNumber");
        static inline const QString streetLetter = QStringLiteral("streetLetter");
        static inline const QString city = QStringLiteral("city");
        static inline const QString zipcode = QStringLiteral("zipcode");
        static inline const QString latitude = QStringLiteral("latitude");
        static inline const QString longitude = QStringLiteral("longitude");
        static inline const QString type = QStringLiteral("type");
        static inline const QString subType = QStringLiteral("subType");
        static inline const QString lastTraveled = QStringLiteral("lastTraveled");
        // The three order relationships pair with DbOrder's fromAddress, toAddress and viaAddress
        // keys as their inverses.
        static inline const QString ordersFrom = QStringLiteral("ordersFrom");
        static inline const QString ordersTo = QStringLiteral("ordersTo");
        static inline const QString ordersVia = QStringLiteral("ordersVia");
        static inline const QString favorites = QStringLiteral("favorites");
    };

    static QString entityName();
    static kit::EntityDescription entityDescription();

    /// The booking service's street or place id; 0 when the address had none.
    std::optional<qint64> streetId() const { return integerValue(Key::streetId); }
    // Takes an optional, so the caller can pass no value rather than a number.
    void setStreetId(std::optional<qint64> value) { setOptionalValue(value, Key::streetId); }
    QString streetName() const { return stringValue(Key::streetName); }
    void setStreetName(const QString& value) { setValue(value, Key::streetName); }
    // The display helpers treat a number of 0 or less as no number, so a place kept with number 0
    // shows only its letter.
    std::optional<qint64> streetNumber() const { return integerValue(Key::streetNumber); }
    void setStreetNumber(std::optional<qint64> value) { setOptionalValue(value, Key::streetNumber); }
    QString streetLetter() const { return stringValue(Key::streetLetter); }
    void setStreetLetter(const QString& value) { setValue(value, Key::streetLetter); }
    QString city() const { return stringValue(Key::city); }
    void setCity(const QString& value) { setValue(value, Key::city); }
    std::optional<qint64> zipcode() const { return integerValue(Key::zipcode); }
    void setZipcode(std::optional<qint64> value) { setOptionalValue(value, Key::zipcode); }
    // Unset until written; converting to an address value turns a missing latitude or longitude
    // into 0.
    std::optional<double> latitude() const { return doubleValue(Key::latitude); }
    void setLatitude(std::optional<double> value) { setOptionalValue(value, Key::latitude); }
    std::optional<double> longitude() const { return doubleValue(Key::longitude); }
    void setLongitude(std::optional<double> value) { setOptionalValue(value, Key::longitude); }
    // The address manager compares this with ORVAddress::RoadType to tell a street from another
    // kind of place when matching places.
    QString type() const { return stringValue(Key::type); }
    void setType(const QString& value) { setValue(value, Key::type); }
    QString subType() const { return stringValue(Key::subType); }
    void setSubType(const QString& value) { setValue(value, Key::subType); }
    /// The date of the latest stored order that used this address; none when none did.
    QDateTime lastTraveled() const { return dateValue(Key::lastTraveled); }
    void setLastTraveled(const QDateTime& value) { setValue(value, Key::lastTraveled); }

    /// The orders whose pickup, destination or via address this is.
    QList<std::shared_ptr<DbOrder>> ordersFrom() const;
    // Read through the ordersTo and ordersVia relationships, whose inverses are DbOrder's
    // toAddress and viaAddress.
    QList<std::shared_ptr<DbOrder>> ordersTo() const;
    QList<std::shared_ptr<DbOrder>> ordersVia() const;
    /// The favourites that point at this address.
    QList<std::shared_ptr<DbFavorite>> favorites() const;
};
