// The stand-in's city: addresses near a position, street numbers, prices and cars.
#include "sim/City.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

// Each test gets its own fixture, so every test reads a city freshly built from the fixture data,
// together with one fixed position called centralStation that the searches use as the searcher's
// location.
class City : public testing::Test {
protected:
    const sim::City city = sim::City::fromFixture();
    const sim::Position centralStation{59.8586, 17.6466};
};

// The counts are lower bounds, so adding streets or places to the fixture keeps this test passing.
// Airports are the places whose subType is exactly "airport".
TEST_F(City, HasAFewDozenStreetsAndItsAirports) {
    EXPECT_GE(city.streets().size(), 24);
    const auto airports =
        std::count_if(city.places().begin(), city.places().end(),
                      [](const sim::City::Place& place) { return place.subType == "airport"; });
    EXPECT_GE(airports, 2);
}

TEST_F(City, SearchFindsAStreetNumberAndPlacesByName) {
    // The query is lower case but matches the street "Storgatan", so street names match in any
    // letter case. The trailing number picks one street number, and the result is exactly one hit
    // of type "road".
    const QJsonArray numbered = city.search("storgatan 5", centralStation);
    ASSERT_EQ(numbered.size(), 1);
    EXPECT_EQ(numbered[0]["StreetName"].toString(), "Storgatan");
    EXPECT_EQ(numbered[0]["StreetNumber"].toInt(), 5);
    EXPECT_EQ(numbered[0]["Type"].toString(), "road");

    // No position is given here, yet the name fragment "flyg" still finds places. At least two of
    // them come back, and the first of those is an airport.
    const QJsonArray airports = city.search("flyg", std::nullopt);
    ASSERT_GE(airports.size(), 2);
    EXPECT_EQ(airports[0]["SubType"].toString(), "airport");

    // A name that matches nothing gives an empty array rather than an error.
    EXPECT_TRUE(city.search("Nowhere street", centralStation).isEmpty());
}

TEST_F(City, AnEmptySearchListsTheNearestAddressesFirst) {
    // An empty query with a position and a limit of 5 returns exactly five addresses. The loop
    // checks that they come in non-decreasing distance from centralStation.
    const QJsonArray near = city.search(QString(), centralStation, 5);
    ASSERT_EQ(near.size(), 5);
    // Distances are never negative, so starting from 0 lets the first address pass and each later
    // one be compared with the one before it.
    double previous = 0;
    for (const QJsonValue& address : near) {
        const double distance = sim::City::distanceMetres(
            centralStation, {address["Latitude"].toDouble(), address["Longitude"].toDouble()});
        EXPECT_GE(distance, previous);
        previous = distance;
    }
    EXPECT_EQ(near[0]["StreetName"].toString(), "Centralstationen");
}

TEST_F(City, StreetNumbersRunAlongTheStreet) {
    // street.numbers is a count, and that many entries are expected. The doubles are compared
    // exactly, so the first number must sit on street.from and the last on street.to, with no
    // rounding at either end.
    const sim::City::Street& street = city.streets().first();
    const QJsonArray numbers = city.streetNumbers(street.id);
    ASSERT_EQ(numbers.size(), street.numbers);
    EXPECT_EQ(numbers.first()["Latitude"].toDouble(), street.from.latitude);
    EXPECT_EQ(numbers.last()["Longitude"].toDouble(), street.to.longitude);
    // Each entry carries its coordinates twice, under "Latitude"/"Longitude" and under
    // "Lat"/"Lon", and both pairs must hold the same values.
    EXPECT_EQ(numbers.first()["Lat"].toDouble(), street.from.latitude)
        << "the list reads \"Lat\" and \"Lon\"";
    EXPECT_EQ(numbers.last()["Lon"].toDouble(), street.to.longitude);
    // An id that belongs to no street gives an empty array.
    EXPECT_TRUE(city.streetNumbers(-1).isEmpty());
}

TEST_F(City, TheClosestAddressIsTheNumberNextToThePosition) {
    const sim::City::Street& street = city.streets().at(3);
    // positionOfNumber gives the coordinates of number 4 on the fourth street. Moving north by
    // 0.00001 degrees must still resolve to the same street id and to number 4, not to a
    // neighbouring number.
    const sim::Position nearNumber4 = sim::City::positionOfNumber(street, 4);
    const QJsonObject address = city.closestAddress({nearNumber4.latitude + 0.00001, nearNumber4.longitude});
    EXPECT_EQ(address["Id"].toInt(), street.id);
    EXPECT_EQ(address["StreetNumber"].toInt(), 4);
    // A position far from every address gives an empty object instead of whichever address happens
    // to be nearest.
    EXPECT_TRUE(city.closestAddress({59.3303, 18.0587}).isEmpty())
        << "far from every address of the city (in Stockholm) there is none";
}

TEST_F(City, PricesGrowWithDistanceAndIncludeVat) {
    // "now" is fixed at noon with a +01:00 offset, so the answered times below can be compared as
    // exact strings.
    const QDateTime now(QDate(2024, 3, 1), QTime(12, 0), QTimeZone(3600));
    const QJsonObject from = city.search("storgatan 1", std::nullopt)[0].toObject();
    const QJsonObject near = city.search("storgatan 10", std::nullopt)[0].toObject();
    const QJsonObject airport = city.search("Vallby flygplats", std::nullopt)[0].toObject();

    // price returns an optional, and it is dereferenced because trips between known addresses are
    // expected to be priced.
    const QJsonObject shortTrip = *city.price({{"From", from}, {"To", near}}, now);
    const QJsonObject longTrip = *city.price({{"From", from}, {"To", airport}}, now);
    EXPECT_LT(shortTrip["TotalAmount"].toDouble(), longTrip["TotalAmount"].toDouble());
    for (const QJsonObject& price : {shortTrip, longTrip}) {
        const double total = price["TotalAmount"].toDouble();
        const double vat = price["VatPercentage"].toDouble();
        // VAT is included in the total rather than added on top. For example, a total of 125 at 25
        // % gives 125 * 25 / 125 = 25 VAT.
        EXPECT_NEAR(price["VatAmount"].toDouble(), total * vat / (100 + vat), 0.01);
        // The total is exactly the base amount plus the fee amount.
        EXPECT_EQ(total, price["BaseAmount"].toDouble() + price["FeeAmount"].toDouble());
        EXPECT_EQ(price["Currency"].toString(), "SEK");
        // The first promotion is the card promotion. Its own total plus its discount equals the
        // trip total, so the discount is taken off the full price and is always positive.
        const QJsonObject promotion = price["Promotions"].toArray().first().toObject();
        EXPECT_EQ(promotion["Id"].toString(), QString::fromLatin1(sim::City::kCardPromotionId));
        EXPECT_EQ(promotion["Type"].toString(), "PaymentTypes");
        EXPECT_EQ(promotion["TotalAmount"].toDouble() + promotion["DiscountAmount"].toDouble(), total);
        EXPECT_GT(promotion["DiscountAmount"].toDouble(), 0);
        EXPECT_EQ(promotion["PaymentTypes"].toArray().first().toObject()["Type"].toString(), "external");
    }
    // No pickup time was asked for, so the pickup is now plus ten minutes, written in ISO form
    // with the city's offset.
    EXPECT_EQ(longTrip["PickupTime"].toString(), "2024-03-01T12:10:00+01:00");
    // The arrival lies strictly after the ten-minute pickup, so driving time is added on top of
    // it.
    EXPECT_GT(QDateTime::fromString(longTrip["ArrivalTime"].toString(), Qt::ISODate), now.addSecs(600));

    // A pickup sent as "yyyy-MM-dd HH:mm" is read as the city's wall clock and answered in ISO
    // form. This trip has no "To", so there is no ArrivalTime.
    const QJsonObject later = *city.price({{"From", from}, {"PickupTime", "2024-03-01 18:30"}}, now);
    EXPECT_EQ(later["PickupTime"].toString(), "2024-03-01T18:30:00+01:00");
    EXPECT_FALSE(later.contains("ArrivalTime"));

    // An address with an unknown id cannot be priced, so price returns no value instead of
    // throwing.
    EXPECT_FALSE(city.price({{"From", QJsonObject{{"Id", -5}}}}, now).has_value());
}

// The client sends back the times of a price answer to the minute: an arrival asked for comes
// back from every new price as asked, and so does a pickup, whatever the trip's length.
TEST_F(City, TimesAnsweredComeBackUnchangedFromTheNextPrice) {
    const QDateTime now(QDate(2026, 3, 10), QTime(12, 0), QTimeZone(3600));
    const QJsonObject from = city.search("storgatan 1", std::nullopt)[0].toObject();
    // toTheMinute turns an answer such as "2026-03-12T08:00:00+01:00" into "2026-03-12 08:00". It
    // keeps the first 16 characters and replaces the T, which is the form the client sends back.
    const auto toTheMinute = [](const QJsonValue& iso) {
        return iso.toString().left(16).replace(u'T', u' ');
    };
    // Three destinations at different distances are each tried with an asked arrival and with an
    // asked pickup, so the echo must hold whatever the trip's length.
    for (const char* destination : {"storgatan 10", "kungsgatan 5", "Vallby flygplats"}) {
        for (const char* asked : {"DestinationTime", "PickupTime"}) {
            SCOPED_TRACE(std::string(destination) + " " + asked);
            QJsonObject trip{
                {"From", from},
                {"To", city.search(QString::fromLatin1(destination), std::nullopt)[0].toObject()},
                {QString::fromLatin1(asked), "2026-03-12 08:00"}};
            const QJsonObject first = *city.price(trip, now);
            // Both answered times are sent back together, as the client does after a price. The
            // next price must then keep both of them and not move either one.
            trip.insert("PickupTime", toTheMinute(first["PickupTime"]));
            trip.insert("DestinationTime", toTheMinute(first["ArrivalTime"]));
            // The price is repeated three times, so any drift that builds up from round to round
            // would show up, not only a drift on the first round.
            for (int price = 0; price < 3; ++price) {
                const QJsonObject next = *city.price(trip, now);
                EXPECT_EQ(next["PickupTime"].toString().toStdString(),
                          first["PickupTime"].toString().toStdString());
                EXPECT_EQ(next["ArrivalTime"].toString().toStdString(),
                          first["ArrivalTime"].toString().toStdString());
            }
            // An asked DestinationTime is answered under ArrivalTime and an asked PickupTime under
            // PickupTime. Whichever was asked must come back at exactly 08:00 +01:00.
            const char* answered = QByteArray(asked) == "PickupTime" ? "PickupTime" : "ArrivalTime";
            EXPECT_EQ(first[QString::fromLatin1(answered)].toString(), "2026-03-12T08:00:00+01:00");
        }
    }
}

// A trip that changed comes with the time the passenger chose alone: an arrival is planned back
// to the pickup that makes it, and that pickup planned forward arrives at it again.
TEST_F(City, AnArrivalAloneIsPlannedBackToItsPickup) {
    // "now" is in June and in UTC, while the third case's arrival falls in December. The offset of
    // an answer therefore has to follow the trip's date, not the date or zone of "now".
    const QDateTime now(QDate(2026, 6, 15), QTime(12, 0), QTimeZone::utc());
    // find returns the first hit for a search term, with no position to rank by.
    const auto find = [this](const char* term) {
        return city.search(QString::fromLatin1(term), std::nullopt)[0].toObject();
    };
    const auto toTheMinute = [](const QJsonValue& iso) {
        return iso.toString().left(16).replace(u'T', u' ');
    };
    const struct {
        const char* name;
        QJsonObject trip;
        const char* arrival;  // as the client sends it
        const char* answered; // as the service answers
    } cases[] = {
        {"summer, short",
         {{"From", find("storgatan 1")}, {"To", find("kungsgatan 5")}},
         "2026-06-16 08:00",
         "2026-06-16T08:00:00+02:00"},
        {"summer, a via",
         {{"From", find("storgatan 1")}, {"Via", find("drottninggatan 3")}, {"To", find("kungsgatan 5")}},
         "2026-06-16 08:00",
         "2026-06-16T08:00:00+02:00"},
        {"winter, an airport via",
         {{"From", find("storgatan 1")}, {"Via", find("Vallby flygplats")}, {"To", find("kungsgatan 5")}},
         "2026-12-16 08:00",
         "2026-12-16T08:00:00+01:00"},
    };
    // Each case sends only a DestinationTime. The answer must keep that arrival and plan a pickup
    // strictly before it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QJsonObject trip = c.trip;
        trip.insert("DestinationTime", c.arrival);
        const QJsonObject answer = *city.price(trip, now);
        EXPECT_EQ(answer["ArrivalTime"].toString().toStdString(), c.answered)
            << "the arrival is the one asked for";
        const QDateTime pickup = QDateTime::fromString(answer["PickupTime"].toString(), Qt::ISODate);
        EXPECT_LT(pickup, QDateTime::fromString(c.answered, Qt::ISODate));

        // The forward plan starts again from the case's trip without its arrival and sends only
        // the planned pickup. Priced forward, that pickup must arrive at the very arrival that was
        // asked for.
        QJsonObject forward = c.trip;
        forward.insert("PickupTime", toTheMinute(answer["PickupTime"]));
        const QJsonObject planned = *city.price(forward, now);
        EXPECT_EQ(planned["PickupTime"].toString().toStdString(),
                  answer["PickupTime"].toString().toStdString());
        EXPECT_EQ(planned["ArrivalTime"].toString().toStdString(), c.answered)
            << "the pickup alone arrives forward";
    }
}

TEST_F(City, TripTimesAreTheCitysWallClockWhateverZoneTheMachineGivesNowIn) {
    const QJsonObject from = city.search("storgatan 1", std::nullopt)[0].toObject();
    struct Case {
        QDateTime now;  // as the machine gives it
        QString asked;  // the trip's pickup, as the client sends it
        QString pickup; // as the service answers
    };
    // 09:00 UTC in January is 10:00 at +01:00, so a trip priced with no pickup is answered with
    // 10:10 +01:00, ten minutes after now.
    const QDateTime winter(QDate(2026, 1, 14), QTime(9, 0), QTimeZone::utc());
    const QDateTime summer(QDate(2026, 7, 14), QTime(9, 0), QTimeZone::utc());
    // The same instant given in a New York zone or at -05:00 must give the same answers. An asked
    // 14:21 is read as the city's wall clock whatever zone "now" arrives in, and in summer the
    // offset becomes +02:00.
    const Case cases[] = {
        {winter, QString(), "2026-01-14T10:10:00+01:00"},
        {winter.toTimeZone(QTimeZone("America/New_York")), QString(), "2026-01-14T10:10:00+01:00"},
        {winter, "2026-01-14 14:21", "2026-01-14T14:21:00+01:00"},
        {winter.toOffsetFromUtc(-5 * 3600), "2026-01-14 14:21", "2026-01-14T14:21:00+01:00"},
        {summer, "2026-07-14 14:21", "2026-07-14T14:21:00+02:00"},
    };
    for (const Case& c : cases) {
        QJsonObject trip{{"From", from}};
        if (!c.asked.isEmpty()) {
            trip.insert("PickupTime", c.asked);
        }
        const QJsonObject answer = *city.price(trip, c.now);
        EXPECT_EQ(answer["PickupTime"].toString(), c.pickup) << c.asked.toStdString();
        // What the service answers, sent back as the client sends it, is answered unchanged.
        trip.insert("PickupTime", c.pickup.left(16).replace(u'T', u' '));
        EXPECT_EQ((*city.price(trip, c.now))["PickupTime"].toString(), c.pickup);
    }
}

TEST_F(City, TheClosestCarComesSoonerNearby) {
    // The estimate is at least a minute even at Centralstationen. From the distant airport it is
    // strictly longer, so the estimate grows with the distance to the nearest car.
    const QJsonObject central = city.search("Centralstationen", std::nullopt)[0].toObject();
    const QJsonObject farAway = city.search("Norrmarka flygplats", std::nullopt)[0].toObject();
    const qint64 soon = (*city.closestVehicle(central))["EstimatedPickupInSeconds"].toInteger();
    const qint64 late = (*city.closestVehicle(farAway))["EstimatedPickupInSeconds"].toInteger();
    EXPECT_GE(soon, 60);
    EXPECT_LT(soon, late);
    // An address object with no fields has no position, so no vehicle is offered.
    EXPECT_FALSE(city.closestVehicle(QJsonObject{}).has_value());
}

TEST_F(City, DiscountCodesInAnyLetterCase) {
    // The code is matched in any letter case: "vallby10" finds the card whose identifier is
    // "VB-10". An unknown code gives no card.
    EXPECT_EQ((*city.discountCard("vallby10"))["Identifier"].toString(), "VB-10");
    EXPECT_FALSE(city.discountCard("NOPE").has_value());
    EXPECT_FALSE(city.discountCard("").has_value());
}

} // namespace
