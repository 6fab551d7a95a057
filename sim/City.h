#pragma once

#include "sim/ServiceTime.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace sim {

/// A position in degrees.
struct Position {
    double latitude = 0;
    double longitude = 0;
};

/// The small city the stand-in serves (fixture "city.json"): streets whose numbers run evenly
/// from one end to the other, airports and named places, the tariff, the cars on the road and
/// the discount codes. Addresses come out as the service's address JSON.
class City {
public:
    /// The payment-type promotion every price answer carries: cards the processor holds.
    static constexpr const char* kCardPromotionId = "cardpromo";

    struct Street {
        qint32 id = 0;
        QString name;
        qint32 zipCode = 0;
        Position from;
        Position to;
        qint32 numbers = 0;
    };
    struct Place {
        qint32 id = 0;
        QString name;
        QString type;
        QString subType;
        Position position;
    };
    struct Tariff {
        double startFee = 0;
        double perKilometre = 0;
        double perMinute = 0;
        double bookingFee = 0;
        double averageSpeedKmh = 30;
        double vatPercentage = 0;
        qint64 pickupDelaySeconds = 0;
    };

    /// The city of the fixture `name` in ":/sim/fixtures/"; an empty city when it is missing.
    static City fromFixture(const QString& name = QStringLiteral("city.json"));
    explicit City(const QJsonObject& fixture);

    QString name() const { return m_name; }
    const QList<Street>& streets() const { return m_streets; }
    const QList<Place>& places() const { return m_places; }
    const Tariff& tariff() const { return m_tariff; }

    /// Great-circle distance in metres.
    static double distanceMetres(const Position& a, const Position& b);

    /// Where number `number` (1 to the street's last) of the street lies.
    static Position positionOfNumber(const Street& street, qint32 number);

    /// Streets and places whose name contains `term` (any letter case; a trailing number picks
    /// that number of a street), nearest to `near` first; with an empty term the addresses
    /// nearest to `near`. At most `limit` results.
    QJsonArray search(const QString& term, const std::optional<Position>& near, int limit = 10) const;
    /// Every number of the street, in order; empty for an unknown street.
    QJsonArray streetNumbers(qint32 streetId) const;
    /// How far from a position its closest address may lie, as a geocoder's reach.
    static constexpr double kClosestAddressReachMetres = 250;
    /// The numbered address or place closest to `position`; an empty object when none lies
    /// within `kClosestAddressReachMetres`, as a geocoder knows no address far from the pin.
    QJsonObject closestAddress(const Position& position) const;
    /// Where an address of the service's JSON lies: its street and number, its place, else its
    /// own "Latitude" and "Longitude"; nothing when none of those is known.
    std::optional<Position> locate(const QJsonObject& address) const;

    /// Times as the city's service reads and writes them (fixture "TimeZone").
    const ServiceTime& time() const { return m_time; }

    /// The price answer for a trip JSON ("From", "To", optional "Via", "PickupTime" and
    /// "DestinationTime" as wall-clock texts of the city); nothing when the pickup cannot be
    /// located. Times are written with the city's offset. The trip is planned from its pickup
    /// when it has one, else back from its arrival, else from now and the usual wait.
    std::optional<QJsonObject> price(const QJsonObject& trip, const QDateTime& now) const;
    /// What a trip of the price answer `priced` costs when paid with `paymentType` (a payment
    /// method JSON with "Type" and "Brand"): the lowest "TotalAmount" of the answer's
    /// "PaymentTypes" promotions that take the method, else the answer's own "TotalAmount". A
    /// promotion entry of type "external" takes a method of its brand; any other entry a method
    /// of its type (letter case aside).
    static double priceFor(const QJsonObject& priced, const QJsonObject& paymentType);
    /// The closest car's arrival estimate for an address: "EstimatedPickupInSeconds" and the
    /// car; nothing when the address cannot be located.
    std::optional<QJsonObject> closestVehicle(const QJsonObject& address) const;
    /// The discount card a code redeems ("Identifier", "Name", "Description"); nothing for an
    /// unknown code (any letter case).
    std::optional<QJsonObject> discountCard(const QString& code) const;
    /// A known code that no passenger of the stand-in may use ("Eligible" false in the fixture).
    bool isIneligibleDiscountCode(const QString& code) const;

private:
    QJsonObject streetAddress(const Street& street, qint32 number) const;
    QJsonObject placeAddress(const Place& place) const;
    const Street* street(qint32 id) const;

    QString m_name;
    QString m_countryCode;
    QString m_currency;
    ServiceTime m_time;
    Tariff m_tariff;
    double m_carSpeed = 8;
    QList<Street> m_streets;
    QList<Place> m_places;
    QList<std::pair<QString, Position>> m_cars;
    QJsonArray m_orderAttributes;
    QJsonArray m_discountCodes;
};

} // namespace sim
