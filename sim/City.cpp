/*
 * Loads a city from a JSON fixture (name, country, currency, time zone, tariff, streets, places,
 * cars and discount codes) and answers address searches, reverse lookups, trip prices, nearest-car
 * estimates and discount-code checks from it. Each street is a straight segment from its "From" to
 * its "To" position, with its numbers spread evenly along it, and positionOfNumber turns a number
 * into a position. distanceMetres gives the straight-line distance between two positions. locate
 * turns an address object into a position; price and closestVehicle both depend on it. price
 * builds the fare with a card promotion, and priceFor picks the lowest total that a given payment
 * type qualifies for.
 */
#include "sim/City.h"

#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace sim {

namespace {

// Mean Earth radius used by the haversine formula in distanceMetres.
constexpr double kEarthRadiusMetres = 6371000;

// A position is a two-element JSON array read as latitude, then longitude; a missing element reads
// as 0.
Position positionFrom(const QJsonValue& value) {
    const QJsonArray pair = value.toArray();
    return Position{pair.at(0).toDouble(), pair.at(1).toDouble()};
}

// Accepts a JSON number or a numeric string, so "12.5" and 12.5 both give 12.5; a non-numeric
// string, a missing key or any other type gives `fallback`.
double number(const QJsonObject& object, const char* key, double fallback = 0) {
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isString()) {
        bool ok = false;
        const double parsed = value.toString().toDouble(&ok);
        return ok ? parsed : fallback;
    }
    return value.isDouble() ? value.toDouble() : fallback;
}

} // namespace

// A missing fixture only logs a warning, and the city is then built from an empty object, so every
// field takes its default (car speed 8, average speed 30, no streets, places or cars).
City City::fromFixture(const QString& name) {
    QFile file(QStringLiteral(":/sim/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("orvanta-sim: fixture %s is missing", qPrintable(name));
    }
    return City(QJsonDocument::fromJson(file.readAll()).object());
}

City::City(const QJsonObject& fixture)
    : m_name(fixture.value("City").toString()), m_countryCode(fixture.value("CountryCode").toString()),
      m_currency(fixture.value("Currency").toString()),
      m_time(QTimeZone(fixture.value("TimeZone").toString().toUtf8())),
      m_carSpeed(number(fixture, "CarSpeedMetresPerSecond", 8)),
      m_orderAttributes(fixture.value("OrderAttributes").toArray()),
      m_discountCodes(fixture.value("DiscountCodes").toArray()) {
    const QJsonObject tariff = fixture.value("Tariff").toObject();
    // Missing tariff fields read as 0, except the average speed, which reads as 30 km/h; the
    // pickup delay is truncated to whole seconds.
    m_tariff = Tariff{number(tariff, "StartFee"),
                      number(tariff, "PerKilometre"),
                      number(tariff, "PerMinute"),
                      number(tariff, "BookingFee"),
                      number(tariff, "AverageSpeedKmh", 30),
                      number(tariff, "VatPercentage"),
                      static_cast<qint64>(number(tariff, "PickupDelaySeconds"))};
    for (const QJsonValue& value : fixture.value("Streets").toArray()) {
        const QJsonObject street = value.toObject();
        m_streets << Street{street.value("Id").toInt(),       street.value("Name").toString(),
                            street.value("ZipCode").toInt(),  positionFrom(street.value("From")),
                            positionFrom(street.value("To")), street.value("Numbers").toInt()};
    }
    for (const QJsonValue& value : fixture.value("Places").toArray()) {
        const QJsonObject place = value.toObject();
        m_places << Place{place.value("Id").toInt(), place.value("Name").toString(),
                          place.value("Type").toString(), place.value("SubType").toString(),
                          positionFrom(place.value("Position"))};
    }
    for (const QJsonValue& value : fixture.value("Cars").toArray()) {
        const QJsonObject car = value.toObject();
        m_cars.append({car.value("Id").toString(), positionFrom(car.value("Position"))});
    }
}

// Haversine great-circle distance. Clamping sqrt(h) to 1 keeps asin in its domain when rounding
// pushes it slightly above 1 for nearly antipodal points.
double City::distanceMetres(const Position& a, const Position& b) {
    const auto radians = [](double degrees) { return degrees * M_PI / 180; };
    const double dLatitude = radians(b.latitude - a.latitude);
    const double dLongitude = radians(b.longitude - a.longitude);
    const double h = std::sin(dLatitude / 2) * std::sin(dLatitude / 2) +
                     std::cos(radians(a.latitude)) * std::cos(radians(b.latitude)) *
                         std::sin(dLongitude / 2) * std::sin(dLongitude / 2);
    return 2 * kEarthRadiusMetres * std::asin(std::min(1.0, std::sqrt(h)));
}

// A number is clamped to 1..numbers and placed at fraction (n-1)/(numbers-1) along the street. For
// example, with 11 numbers, number 6 gives 0.5, the midpoint. A street with one number or none
// puts every number at "From".
Position City::positionOfNumber(const Street& street, qint32 number) {
    const double fraction =
        street.numbers > 1 ? double(std::clamp(number, 1, street.numbers) - 1) / (street.numbers - 1) : 0;
    return Position{street.from.latitude + fraction * (street.to.latitude - street.from.latitude),
                    street.from.longitude + fraction * (street.to.longitude - street.from.longitude)};
}

// Linear search. The returned pointer points into m_streets and stays valid only while that list
// is unchanged.
const City::Street* City::street(qint32 id) const {
    const auto found =
        std::find_if(m_streets.begin(), m_streets.end(), [id](const Street& s) { return s.id == id; });
    return found == m_streets.end() ? nullptr : &*found;
}

// A number of 0 or less gives the street itself, with no "StreetNumber", positioned at its first
// number.
QJsonObject City::streetAddress(const Street& street, qint32 number) const {
    QJsonObject address{{"Id", street.id},           {"StreetName", street.name},    {"City", m_name},
                        {"ZipCode", street.zipCode}, {"CountryCode", m_countryCode}, {"Type", "road"},
                        {"HasStreetNumbers", true}};
    const Position position = number > 0 ? positionOfNumber(street, number) : positionOfNumber(street, 1);
    address.insert("Latitude", position.latitude);
    address.insert("Longitude", position.longitude);
    if (number > 0) {
        address.insert("StreetNumber", number);
    }
    return address;
}

QJsonObject City::placeAddress(const Place& place) const {
    return QJsonObject{{"Id", place.id},
                       {"StreetName", place.name},
                       {"City", m_name},
                       {"CountryCode", m_countryCode},
                       {"Type", place.type},
                       {"SubType", place.subType},
                       {"HasStreetNumbers", false},
                       {"Latitude", place.position.latitude},
                       {"Longitude", place.position.longitude}};
}

// The term is split into a name and a trailing number, so "Main Street 12" gives name "Main
// Street" and number 12. A term made only of digits does not match, because whitespace must come
// before the number, so it is searched as a name. A non-empty name therefore always has a number
// of 0 only when no number followed it, and the name is empty only for a blank term.
QJsonArray City::search(const QString& term, const std::optional<Position>& near, int limit) const {
    static const QRegularExpression trailingNumber(QStringLiteral("^(.*?)\\s+(\\d+)\\s*$"));
    QString name = term.trimmed();
    qint32 number = 0;
    if (const QRegularExpressionMatch match = trailingNumber.match(name); match.hasMatch()) {
        name = match.captured(1);
        number = match.captured(2).toInt();
    }
    struct Hit {
        double distance;
        QJsonObject address;
    };
    QList<Hit> hits;
    const auto distanceTo = [&](const Position& position) {
        return near ? distanceMetres(*near, position) : 0.0;
    };
    // A street yields its requested number only if that number is within range; an out-of-range
    // number drops the street. A blank term near a position yields each street's closest number,
    // and a name without a number yields the bare street, measured at its first number.
    for (const Street& street : m_streets) {
        if (!name.isEmpty() && !street.name.contains(name, Qt::CaseInsensitive)) {
            continue;
        }
        if (number > 0 && number <= street.numbers) {
            hits << Hit{distanceTo(positionOfNumber(street, number)), streetAddress(street, number)};
        } else if (name.isEmpty() && near) {
            // Near a position: the closest number of every street.
            qint32 best = 1;
            // Brute-force scan of every number on the street; on equal distance the lower number
            // is kept.
            for (qint32 candidate = 2; candidate <= street.numbers; ++candidate) {
                if (distanceTo(positionOfNumber(street, candidate)) <
                    distanceTo(positionOfNumber(street, best))) {
                    best = candidate;
                }
            }
            hits << Hit{distanceTo(positionOfNumber(street, best)), streetAddress(street, best)};
        } else if (number == 0) {
            hits << Hit{distanceTo(positionOfNumber(street, 1)), streetAddress(street, 0)};
        }
    }
    for (const Place& place : m_places) {
        // Places match a blank term only when a position is given, and match a name only when no
        // number was given.
        if ((name.isEmpty() && near) ||
            (!name.isEmpty() && number == 0 && place.name.contains(name, Qt::CaseInsensitive))) {
            hits << Hit{distanceTo(place.position), placeAddress(place)};
        }
    }
    // Without `near`, every distance is 0, so the stable sort keeps fixture order: streets first,
    // then places.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.distance < b.distance; });
    QJsonArray results;
    for (const Hit& hit : hits.mid(0, limit)) {
        results.append(hit.address);
    }
    return results;
}

// An unknown street id gives an empty array.
QJsonArray City::streetNumbers(qint32 streetId) const {
    QJsonArray numbers;
    if (const Street* found = street(streetId)) {
        for (qint32 number = 1; number <= found->numbers; ++number) {
            QJsonObject element = streetAddress(*found, number);
            // The street-number list reads a number's position as "Lat" and "Lon".
            element.insert("Lat", element.value("Latitude"));
            element.insert("Lon", element.value("Longitude"));
            numbers.append(element);
        }
    }
    return numbers;
}

// Checks every number of every street, then every place. A place replaces the best match only if
// it is strictly closer, so on a tie the earlier candidate wins. When nothing lies within
// kClosestAddressReachMetres, an empty object is answered.
QJsonObject City::closestAddress(const Position& position) const {
    QJsonObject best;
    double bestDistance = INFINITY;
    for (const Street& street : m_streets) {
        for (qint32 number = 1; number <= street.numbers; ++number) {
            const double distance = distanceMetres(position, positionOfNumber(street, number));
            if (distance < bestDistance) {
                bestDistance = distance;
                best = streetAddress(street, number);
            }
        }
    }
    for (const Place& place : m_places) {
        if (distanceMetres(position, place.position) < bestDistance) {
            bestDistance = distanceMetres(position, place.position);
            best = placeAddress(place);
        }
    }
    return bestDistance <= kClosestAddressReachMetres ? best : QJsonObject();
}

// Resolution order is street id, then place id, then raw coordinates. A street shadows a place
// with the same id, and a missing "Id" reads as 0. "StreetNumber" defaults to 1. Coordinates count
// only if both are non-zero and within ±90 and ±180.
std::optional<Position> City::locate(const QJsonObject& address) const {
    const qint32 id = static_cast<qint32>(number(address, "Id"));
    if (const Street* found = street(id)) {
        return positionOfNumber(*found, static_cast<qint32>(number(address, "StreetNumber", 1)));
    }
    for (const Place& place : m_places) {
        if (place.id == id) {
            return place.position;
        }
    }
    const double latitude = number(address, "Latitude");
    const double longitude = number(address, "Longitude");
    if (latitude != 0 && longitude != 0 && std::abs(latitude) <= 90 && std::abs(longitude) <= 180) {
        return Position{latitude, longitude};
    }
    return std::nullopt;
}

// Only "From" must be locatable; a "Via" or "To" that cannot be located is skipped. Worked
// example: start fee 30, per km 10, per minute 2, booking fee 5, 30 km/h, VAT 25 %, and 4 km
// straight from start to end. That gives 5 km of road, 10 minutes, base round(30+50+20)=100, total
// 105, and VAT 21.
std::optional<QJsonObject> City::price(const QJsonObject& trip, const QDateTime& now) const {
    const std::optional<Position> from = locate(trip.value("From").toObject());
    if (!from) {
        return std::nullopt;
    }
    double metres = 0;
    Position last = *from;
    for (const char* key : {"Via", "To"}) {
        if (const std::optional<Position> stop = locate(trip.value(QLatin1String(key)).toObject())) {
            // Streets are not straight: a quarter more than the crow flies.
            metres += distanceMetres(last, *stop) * 1.25;
            last = *stop;
        }
    }
    const double minutes = metres / 1000 / m_tariff.averageSpeedKmh * 60;
    const double base =
        std::round(m_tariff.startFee + m_tariff.perKilometre * metres / 1000 + m_tariff.perMinute * minutes);
    const double total = base + m_tariff.bookingFee;
    // VAT is the share already included in the total, rounded to cents: 105·25/125 = 21.00.
    const double vat =
        std::round(total * m_tariff.vatPercentage / (100 + m_tariff.vatPercentage) * 100) / 100;

    QDateTime pickup = m_time.readLocalTime(trip.value("PickupTime").toString());
    const QDateTime requestedArrival = m_time.readLocalTime(trip.value("DestinationTime").toString());
    // The service plans trips in whole minutes, as the client sends its times: a pickup and an
    // arrival it answered come back to the minute and are answered unchanged, so an arrival asked
    // for stays the one asked for through every new price. A trip sent with one time is planned
    // from it: the pickup back from an arrival, the arrival forward from a pickup.
    const qint64 drivingSeconds = static_cast<qint64>(std::ceil(minutes)) * 60;
    // With neither time valid, the pickup is now plus the tariff's pickup delay.
    if (!pickup.isValid()) {
        pickup = requestedArrival.isValid() ? requestedArrival.addSecs(-drivingSeconds)
                                            : now.addSecs(m_tariff.pickupDelaySeconds);
    }
    QJsonObject answer{{"BaseAmount", base},
                       {"FeeAmount", m_tariff.bookingFee},
                       {"DiscountAmount", 0},
                       {"TotalAmount", total},
                       {"VatAmount", vat},
                       {"VatPercentage", m_tariff.vatPercentage},
                       {"Currency", m_currency},
                       {"DistanceInMeters", std::round(metres)},
                       {"OrderAttributes", m_orderAttributes},
                       {"PickupTime", m_time.iso8601(pickup)}};
    // A trip that ends where it started, including one with no locatable stop, gets no
    // "ArrivalTime".
    if (last.latitude != from->latitude || last.longitude != from->longitude) {
        answer.insert("ArrivalTime", m_time.iso8601(pickup.addSecs(drivingSeconds)));
    }
    // Every trip is a tenth cheaper when paid with a card the card processor holds.
    const double cardDiscount = std::round(total / 10);
    answer.insert(
        "Promotions",
        QJsonArray{QJsonObject{
            {"Id", QString::fromLatin1(kCardPromotionId)},
            {"Type", "PaymentTypes"},
            {"TotalAmount", total - cardDiscount},
            {"DiscountAmount", cardDiscount},
            {"Currency", m_currency},
            {"PaymentTypes", QJsonArray{QJsonObject{{"Type", "external"}, {"Brand", "Visa"}},
                                        QJsonObject{{"Type", "external"}, {"Brand", "MasterCard"}}}}}});
    return answer;
}

namespace {

// Case-insensitive comparison; non-string values read as empty text, so two non-strings compare
// equal.
bool sameText(const QJsonValue& a, const QJsonValue& b) {
    return a.toString().compare(b.toString(), Qt::CaseInsensitive) == 0;
}

// Only "PaymentTypes" promotions apply. An "external" entry matches by a non-empty brand; any
// other entry matches by payment type.
bool promotionTakes(const QJsonObject& promotion, const QJsonObject& paymentType) {
    if (promotion.value("Type").toString() != QStringLiteral("PaymentTypes")) {
        return false;
    }
    for (const QJsonValue& value : promotion.value("PaymentTypes").toArray()) {
        const QJsonObject entry = value.toObject();
        const bool taken = sameText(entry.value("Type"), QStringLiteral("external"))
                               ? !paymentType.value("Brand").toString().isEmpty() &&
                                     sameText(entry.value("Brand"), paymentType.value("Brand"))
                               : sameText(entry.value("Type"), paymentType.value("Type"));
        if (taken) {
            return true;
        }
    }
    return false;
}

} // namespace

// Answers the lowest of the plain total and each applicable promotion's numeric total. With the
// example above, an external Visa card pays 94 and any other method pays 105.
double City::priceFor(const QJsonObject& priced, const QJsonObject& paymentType) {
    double lowest = priced.value("TotalAmount").toDouble();
    for (const QJsonValue& value : priced.value("Promotions").toArray()) {
        const QJsonObject promotion = value.toObject();
        if (promotion.value("TotalAmount").isDouble() && promotionTakes(promotion, paymentType)) {
            lowest = std::min(lowest, promotion.value("TotalAmount").toDouble());
        }
    }
    return lowest;
}

// Picks the car nearest in a straight line (the first one on a tie), then estimates the road as a
// quarter longer, divides by the car speed and adds a minute. For example, 800 m straight is 1000
// m of road, which at 8 m/s takes 125 s, so the estimate is 185 s.
std::optional<QJsonObject> City::closestVehicle(const QJsonObject& address) const {
    const std::optional<Position> pickup = locate(address);
    if (!pickup || m_cars.isEmpty()) {
        return std::nullopt;
    }
    const auto closest = std::min_element(m_cars.begin(), m_cars.end(), [&](const auto& a, const auto& b) {
        return distanceMetres(*pickup, a.second) < distanceMetres(*pickup, b.second);
    });
    const double metres = distanceMetres(*pickup, closest->second) * 1.25;
    return QJsonObject{
        {"EstimatedPickupInSeconds", 60 + static_cast<qint64>(std::round(metres / m_carSpeed))},
        {"VehicleId", closest->first},
        {"VehicleLatitude", closest->second.latitude},
        {"VehicleLongitude", closest->second.longitude}};
}

namespace {

// A blank code never matches. The code is trimmed before comparing, but the fixture's "Code" is
// compared as stored.
bool matchesCode(const QJsonObject& entry, const QString& code) {
    return !code.trimmed().isEmpty() &&
           entry.value("Code").toString().compare(code.trimmed(), Qt::CaseInsensitive) == 0;
}

} // namespace

// Only the first matching entry decides, and it counts as ineligible only when "Eligible" is
// exactly false; an unknown code is not ineligible.
bool City::isIneligibleDiscountCode(const QString& code) const {
    for (const QJsonValue& value : m_discountCodes) {
        const QJsonObject entry = value.toObject();
        if (matchesCode(entry, code)) {
            return entry.value("Eligible") == QJsonValue(false);
        }
    }
    return false;
}

// An entry without "Eligible" counts as eligible. The first matching entry not marked false is
// answered, with only its identifier, name and description.
std::optional<QJsonObject> City::discountCard(const QString& code) const {
    for (const QJsonValue& value : m_discountCodes) {
        const QJsonObject entry = value.toObject();
        if (matchesCode(entry, code) && entry.value("Eligible") != QJsonValue(false)) {
            return QJsonObject{{"Identifier", entry.value("Identifier")},
                               {"Name", entry.value("Name")},
                               {"Description", entry.value("Description")}};
        }
    }
    return std::nullopt;
}

} // namespace sim
