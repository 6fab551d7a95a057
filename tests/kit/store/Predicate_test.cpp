/*
 * Tests fetch predicates against a Trip/Stop store in which every text of kHostileTexts is a trip
 * name whose seat count is the text's length. In SetUp the Predicates fixture fills the store with
 * those trips, one trip named Airport that holds the single stop, and one trip with no name.
 * names() then fetches trips through a predicate, sorted by seats and then name, and answers their
 * names so cases compare plain lists. The tests cover texts full of quotes, semicolons and
 * wildcard characters, how a missing value compares, combined predicates, and relationship
 * comparisons by object or primary key.
 */
#include "StoreTestModel.h"
#include "kit/store/FetchRequest.h"

#include <gtest/gtest.h>

using kit::FetchRequest;
using kit::ManagedObjectPtr;
using kit::Predicate;
using namespace storetest;

namespace {

// Quotes, semicolons, wildcard and backslash characters, and the empty text; SetUp stores each as
// a trip name with its length as seats, e.g. "a; b; c" gets 7 seats and "" gets 0.
const QStringList kHostileTexts{
    "O'Brien's Pub",
    "'; DROP TABLE \"Trip\"; --",
    "\"; DELETE FROM \"Trip\"; --",
    "a; b; c",
    "' OR '1'='1",
    "%_*?",
    "back\\slash",
    "",
};

class Predicates : public testing::Test {
protected:
    void SetUp() override {
        for (const QString& name : kHostileTexts) {
            insertTrip(context(), name, name.size());
        }
        auto stop = context().insertNewObject("Stop");
        stop->setValue("Gate 4", "label");
        stop->setRelatedObject(insertTrip(context(), "Airport", 2), "trip");
        // A null QString, so this row's name has no value, unlike the empty text above; with 0
        // seats it ties with "" on seats.
        insertTrip(context(), QString(), 0); // no name
        ASSERT_TRUE(context().save());
    }

    QVariantList names(const Predicate& predicate) {
        FetchRequest request("Trip");
        request.setPredicate(predicate);
        // Seats first, then name, so ties come out in a fixed order: of the two trips with 0
        // seats, the nameless one comes before "".
        request.setSortDescriptors({{"seats", true}, {"name", true}});
        kit::Error error;
        const auto trips = context().executeFetchRequest(request, &error);
        EXPECT_TRUE(trips) << error.localizedDescription().toStdString();
        // A failed fetch yields a marker list that no expected list holds, so the comparison fails
        // as well as the EXPECT above.
        return trips ? valuesOf(*trips, "name") : QVariantList{"(refused)"};
    }

    kit::ManagedObjectContext& context() { return *store.context; }

    const QString path = pathInDataRoot("Trips.sqlite");
    OpenStore store = open(path);
};

} // namespace

TEST_F(Predicates, HostileTextsMatchOnlyThemselvesAndChangeNothing) {
    // Eight hostile names plus Airport and the nameless trip make 10 rows, so each not-equals
    // fetch must find 9, the nameless row among them.
    const qint64 total = kHostileTexts.size() + 2;
    for (const QString& text : kHostileTexts) {
        EXPECT_EQ(names(Predicate::equals("name", text)), QVariantList{text}) << text.toStdString();
        EXPECT_EQ(names(Predicate::in("name", {text, "nothing"})), QVariantList{text}) << text.toStdString();
        // seats holds integers and none of these texts reads as a number, so nothing matches, not
        // even "" against the two trips with 0 seats.
        EXPECT_EQ(names(Predicate::equals("seats", text)), QVariantList{}) << text.toStdString();
        EXPECT_EQ(names(Predicate::notEquals("name", text)).size(), total - 1) << text.toStdString();
        EXPECT_EQ(names(Predicate::any("stops", Predicate::equals("label", text))), QVariantList{});
    }
    // Counting through a separate connection shows the predicates left both tables as SetUp saved
    // them.
    EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM \"Trip\""), QVariantList{total});
    EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM \"Stop\""), QVariantList{1});
}

TEST_F(Predicates, ComparisonsCombineAndTreatNoValueAsTheirOwn) {
    struct Case {
        const char* what;
        Predicate predicate;
        QVariantList expected;
    };
    const Case cases[] = {
        {"no value equals no value", Predicate::equals("name", QVariant()), {QVariant()}},
        {"is null", Predicate::isNull("name"), {QVariant()}},
        {"not equal includes no value",
         Predicate::notEquals("name", "Airport") && Predicate::lessThan("seats", 1),
         {QVariant(), ""}},
        {"ordering skips no value", Predicate::lessThanOrEqual("name", ""), {""}},
        {"a range",
         Predicate::greaterThanOrEqual("seats", 8) && Predicate::lessThan("seats", 13),
         {"back\\slash", "' OR '1'='1"}},
        {"a number as text", Predicate::equals("seats", "2"), {"Airport"}},
        {"or",
         Predicate::equals("seats", 0) || Predicate::greaterThan("seats", 24),
         {QVariant(), "", "\"; DELETE FROM \"Trip\"; --"}},
        {"in an empty list", Predicate::in("name", {}), {}},
        {"or of nothing", Predicate::orPredicate({}), {}},
        {"and of nothing is everything",
         Predicate::andPredicate({}) && Predicate::equals("name", "Airport"),
         {"Airport"}},
        {"any related object", Predicate::any("stops", Predicate::equals("label", "Gate 4")), {"Airport"}},
        {"any with no condition", Predicate::any("stops", {}), {"Airport"}},
    };
    // Expected names follow the seats-then-name order; e.g. "a range" keeps seats 8 to 12, which
    // are back\slash (10) then ' OR '1'='1 (11).
    for (const Case& c : cases) {
        EXPECT_EQ(names(c.predicate), c.expected) << c.what;
    }
}

TEST_F(Predicates, ARelationshipComparesWithItsObjects) {
    FetchRequest request("Trip");
    request.setPredicate(Predicate::equals("name", "Airport"));
    const ManagedObjectPtr airport = context().executeFetchRequest(request)->first();

    FetchRequest stops("Stop");
    stops.setPredicate(Predicate::equalsObject("trip", airport));
    EXPECT_EQ(context().countForFetchRequest(stops), 1);
    // A null object matches no stop, because the one stop has a trip.
    stops.setPredicate(Predicate::equalsObject("trip", ManagedObjectPtr()));
    EXPECT_EQ(context().countForFetchRequest(stops), 0);
    stops.setPredicate(Predicate::notEqualsObject("trip", airport));
    // The only stop belongs to airport, so no stop is unequal to it.
    EXPECT_EQ(context().countForFetchRequest(stops), 0);
    stops.setPredicate(Predicate::isNull("trip"));
    EXPECT_EQ(context().countForFetchRequest(stops), 0);
}

TEST_F(Predicates, ARelationshipIsOneOfTheObjectsWhoseKeysAreListed) {
    FetchRequest request("Trip");
    request.setPredicate(Predicate::equals("name", "Airport"));
    const ManagedObjectPtr airport = context().executeFetchRequest(request)->first();
    request.setPredicate(Predicate::equals("name", "a; b; c"));
    const ManagedObjectPtr other = context().executeFetchRequest(request)->first();

    FetchRequest stops("Stop");
    // Only airport's key is the stop's trip, so the count drops to 0 once that key leaves the
    // list.
    stops.setPredicate(Predicate::in("trip", {other->primaryKey(), airport->primaryKey()}));
    EXPECT_EQ(context().countForFetchRequest(stops), 1);
    stops.setPredicate(Predicate::in("trip", {other->primaryKey()}));
    EXPECT_EQ(context().countForFetchRequest(stops), 0);
}
