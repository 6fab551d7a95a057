/*
 * Tests ManagedObjectContext over a SQLite store built from the storetest model of trips, stops
 * and tickets. Each fixture opens Trips.sqlite in the data root. fetch and fetchTrips run requests
 * through the context, while savedTripNames reads the file over a separate connection and so shows
 * only what save has committed. The tests cover sorting, limits and counts, unsaved changes in
 * fetches, all-or-nothing saves and rollback, and value round trips. They also cover relationship
 * inverses and delete rules, refused unknown keys, and to-many lists read in batches and kept
 * current, including across a second context and after an interrupted read.
 */
#include "StoreTestModel.h"
#include "kit/store/FetchRequest.h"
#include "kit/store/StoreError.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QTimeZone>
#include <gtest/gtest.h>
#include <sqlite3.h>

using kit::FetchRequest;
using kit::ManagedObjectPtr;
using kit::Predicate;
using namespace storetest;

namespace {

class ObjectContext : public testing::Test {
protected:
    // On failure this records a non-fatal expectation carrying the error text and returns an empty
    // list, so the test goes on.
    QList<ManagedObjectPtr> fetch(const FetchRequest& request) {
        kit::Error error;
        const auto objects = context().executeFetchRequest(request, &error);
        EXPECT_TRUE(objects) << error.localizedDescription().toStdString();
        return objects.value_or(QList<ManagedObjectPtr>());
    }

    QList<ManagedObjectPtr> fetchTrips(const Predicate& predicate = {},
                                       QList<kit::SortDescriptor> sort = {{"name", true}}) {
        FetchRequest request("Trip");
        request.setPredicate(predicate);
        request.setSortDescriptors(sort);
        return fetch(request);
    }

    /// The trips' rows as another connection sees them: only what was saved.
    QVariantList savedTripNames() {
        // If the query fails, the placeholder list makes every comparison fail visibly.
        return rawQuery(path, "SELECT name FROM \"Trip\" ORDER BY name")
            .value_or(QVariantList{"(unreadable)"});
    }

    kit::ManagedObjectContext& context() { return *store.context; }

    const QString path = pathInDataRoot("Trips.sqlite");
    // Members initialize in declaration order, so path must stay declared before store, which
    // opens it.
    OpenStore store = open(path);
};

} // namespace

TEST_F(ObjectContext, FetchesOneAllAndSortedByTwoKeys) {
    insertTrip(context(), "Harbour", 2, 10);
    insertTrip(context(), "Airport", 4, 30);
    insertTrip(context(), "Airport", 1, 20);
    insertTrip(context(), "Central", 2, 5);
    ASSERT_TRUE(context().save());

    // With no sort descriptors the rows are expected in insertion order.
    EXPECT_EQ(valuesOf(fetchTrips({}, {}), "name"),
              (QVariantList{"Harbour", "Airport", "Airport", "Central"}));
    const auto sorted = fetchTrips({}, {{"name", true}, {"seats", false}});
    // Name ascending, then seats descending: Airport 4, Airport 1, Central 2, Harbour 2.
    EXPECT_EQ(valuesOf(sorted, "name"), (QVariantList{"Airport", "Airport", "Central", "Harbour"}));
    EXPECT_EQ(valuesOf(sorted, "seats"), (QVariantList{4, 1, 2, 2}));
    // Seats ascending, then fare descending: seats 1 gives fare 20, seats 2 gives Harbour 10
    // before Central 5, and seats 4 gives 30, hence 20, 10, 5, 30.
    EXPECT_EQ(valuesOf(fetchTrips({}, {{"seats", true}, {"fare", false}}), "fare"),
              (QVariantList{20, 10, 5, 30}));

    FetchRequest first("Trip");
    first.setPredicate(Predicate::equals("name", "Airport"));
    first.setSortDescriptors({{"fare", true}});
    // Fare ascending with a limit of 1 picks the Airport trip with fare 20, which has 1 seat.
    // countForFetchRequest honours the limit, and a limit of 0 means no limit.
    first.setFetchLimit(1);
    const auto one = fetch(first);
    ASSERT_EQ(one.size(), 1);
    EXPECT_EQ(one.first()->value("seats"), 1);
    EXPECT_EQ(context().countForFetchRequest(first), 1);
    first.setFetchLimit(0);
    EXPECT_EQ(context().countForFetchRequest(first), 2);
    first.setPredicate(Predicate::equals("name", "Nowhere"));
    EXPECT_TRUE(fetch(first).isEmpty());
    // The same row is always the same object.
    EXPECT_EQ(fetchTrips(Predicate::equals("fare", 5)).first(),
              fetchTrips(Predicate::equals("seats", 2)).first());
}

TEST_F(ObjectContext, UnsavedInsertsChangesAndDeletesAreFetchedButNotStoredUntilSaved) {
    auto harbour = insertTrip(context(), "Harbour", 2);
    auto airport = insertTrip(context(), "Airport", 1);
    ASSERT_TRUE(context().save());

    auto central = insertTrip(context(), "Central", 3);
    airport->setValue(5, "seats");
    context().deleteObject(harbour);
    EXPECT_TRUE(central->isInserted());
    EXPECT_TRUE(airport->isUpdated());
    EXPECT_TRUE(harbour->isDeleted());
    EXPECT_TRUE(context().hasChanges());

    // Fetches merge pending changes: deleted Harbour is left out, inserted Central is included,
    // and Airport's unsaved 5 seats match greater-than-2 although its stored row still has 1.
    EXPECT_EQ(valuesOf(fetchTrips(), "name"), (QVariantList{"Airport", "Central"}));
    EXPECT_EQ(valuesOf(fetchTrips(Predicate::greaterThan("seats", 2)), "name"),
              (QVariantList{"Airport", "Central"}));
    // The other connection still sees the last committed rows.
    EXPECT_EQ(savedTripNames(), (QVariantList{"Airport", "Harbour"}));

    ASSERT_TRUE(context().save());
    EXPECT_EQ(savedTripNames(), (QVariantList{"Airport", "Central"}));
    EXPECT_FALSE(context().hasChanges());
    EXPECT_FALSE(central->isInserted());
    // A deleted object is detached from its context once the delete is saved.
    EXPECT_EQ(harbour->managedObjectContext(), nullptr);
}

// The trip's insert succeeds and the stop's insert is aborted by the trigger. The whole save is
// undone, yet the changes stay pending, so a second save after dropping the trigger writes both
// rows.
TEST_F(ObjectContext, ASaveThatFailsHalfwayStoresNothingAndKeepsTheChanges) {
    insertTrip(context(), "Harbour", 2);
    ASSERT_TRUE(context().save());
    // Another connection makes the store refuse every stop, so the save fails after the trip
    // was written.
    ASSERT_TRUE(rawQuery(
        path, "CREATE TRIGGER refuse BEFORE INSERT ON \"Stop\" BEGIN SELECT RAISE(ABORT, 'refused'); END"));

    auto trip = insertTrip(context(), "Airport", 1);
    auto stop = context().insertNewObject("Stop");
    stop->setValue("Gate 4", "label");
    trip->addRelatedObject(stop, "stops");
    kit::Error error;
    EXPECT_FALSE(context().save(&error));
    EXPECT_EQ(error.domain, kit::StoreError::Domain);
    EXPECT_EQ(error.code, kit::StoreError::SqlFailure);
    // The error description carries SQLite's message from RAISE.
    EXPECT_TRUE(error.localizedDescription().contains("refused"));
    EXPECT_EQ(savedTripNames(), QVariantList{"Harbour"});
    EXPECT_TRUE(context().hasChanges());

    ASSERT_TRUE(rawQuery(path, "DROP TRIGGER refuse"));
    ASSERT_TRUE(context().save());
    EXPECT_EQ(savedTripNames(), (QVariantList{"Airport", "Harbour"}));
    EXPECT_EQ(rawQuery(path, "SELECT label FROM \"Stop\""), QVariantList{"Gate 4"});
}

TEST_F(ObjectContext, ARequiredValueMissingAtSaveStoresNothing) {
    insertTrip(context(), "Airport", 1);
    auto stop = context().insertNewObject("Stop");
    kit::Error error;
    EXPECT_FALSE(context().save(&error));
    // The missing label fails the save with MissingValue, naming the entity and attribute as
    // "Stop.label", and even the valid trip is not stored.
    EXPECT_EQ(error.code, kit::StoreError::MissingValue);
    EXPECT_TRUE(error.localizedDescription().contains("Stop.label"));
    EXPECT_TRUE(savedTripNames().isEmpty());
    stop->setValue("Gate 1", "label");
    EXPECT_TRUE(context().save());
    EXPECT_EQ(savedTripNames(), QVariantList{"Airport"});
}

TEST_F(ObjectContext, RollbackForgetsEverySinceTheLastSave) {
    auto airport = insertTrip(context(), "Airport", 1);
    ASSERT_TRUE(context().save());

    auto central = insertTrip(context(), "Central", 3);
    airport->setValue("Renamed", "name");
    ASSERT_EQ(fetchTrips().size(), 2);
    // Rollback restores Airport's saved name, detaches unsaved Central, and below also undoes an
    // unsaved delete.
    context().rollback();

    EXPECT_FALSE(context().hasChanges());
    EXPECT_EQ(airport->value("name"), "Airport");
    EXPECT_FALSE(airport->hasChanges());
    EXPECT_EQ(central->managedObjectContext(), nullptr);
    EXPECT_EQ(valuesOf(fetchTrips(), "name"), QVariantList{"Airport"});

    context().deleteObject(airport);
    context().rollback();
    EXPECT_FALSE(airport->isDeleted());
    EXPECT_EQ(fetchTrips().size(), 1);
}

TEST_F(ObjectContext, ValuesComeBackAsTheyWereSet) {
    // QTimeZone(7200) is a fixed offset of two hours. QDateTime equality compares instants, so the
    // round trip is checked to the millisecond.
    const QDateTime when(QDate(2026, 3, 10), QTime(12, 0, 0, 250), QTimeZone(7200));
    auto trip = insertTrip(context(), "Airport", 1);
    EXPECT_EQ(trip->value("seats"), 1);
    EXPECT_EQ(trip->value("paid"), false); // the default
    trip->setValue(when, "when");
    trip->setValue(true, "paid");
    // The string "7" reads back as the number 7 after reloading from a second store connection.
    trip->setValue("7", "seats");
    trip->setValue(QVariant(), "fare");
    ASSERT_TRUE(context().save());

    OpenStore again = open(path);
    const auto trips = again.context->executeFetchRequest(FetchRequest("Trip"));
    ASSERT_TRUE(trips && trips->size() == 1);
    const ManagedObjectPtr stored = trips->first();
    EXPECT_EQ(stored->value("when").toDateTime(), when);
    EXPECT_EQ(stored->value("paid"), true);
    EXPECT_EQ(stored->value("seats"), 7);
    EXPECT_TRUE(stored->value("fare").isNull());
    // A key the model lacks reads as null rather than failing.
    EXPECT_TRUE(stored->value("nothing").isNull());
}

TEST_F(ObjectContext, RowsWrittenOneAfterAnotherKeepTheirOwnValues) {
    // Consecutive rows repeat, drop and change values; each row must keep exactly its own.
    const QVariantList names{QVariant(), "", "", QVariant(), "a", "a", QVariant()};
    const QVariantList fares{1.5, 1.5, QVariant(), 2, 2, QVariant(), 0};
    for (int index = 0; index < names.size(); ++index) {
        auto trip = context().insertNewObject("Trip");
        trip->setValue(names[index], "name");
        trip->setValue(fares[index], "fare");
    }
    ASSERT_TRUE(context().save());
    EXPECT_EQ(rawQuery(path, "SELECT quote(name) || ' ' || quote(fare) FROM \"Trip\" ORDER BY \"_pk\""),
              (QVariantList{"NULL 1.5", "'' 1.5", "'' NULL", "NULL 2.0", "'a' 2.0", "'a' NULL", "NULL 0.0"}));

    // Updates through the same statement: only the second trip changes.
    const auto trips = fetchTrips({}, {});
    // Each save changes one row: the second trip goes from '' to NULL, then the third from '' to
    // 'b'. The first row stays NULL.
    trips[1]->setValue(QVariant(), "name");
    ASSERT_TRUE(context().save());
    trips[2]->setValue("b", "name");
    ASSERT_TRUE(context().save());
    EXPECT_EQ(rawQuery(path, "SELECT quote(name) FROM \"Trip\" ORDER BY \"_pk\" LIMIT 3"),
              (QVariantList{"NULL", "NULL", "'b'"}));
}

TEST_F(ObjectContext, RelationshipsKeepBothEndsInStepAndFollowTheirDeleteRules) {
    auto airport = insertTrip(context(), "Airport", 1);
    auto harbour = insertTrip(context(), "Harbour", 1);
    auto ticket = context().insertNewObject("Ticket");
    // Setting one end of the relationship sets its inverse too.
    ticket->setRelatedObject(airport, "trip");
    EXPECT_EQ(airport->relatedObject("ticket"), ticket);

    // One to one: taking the ticket over lets its previous trip go.
    harbour->setRelatedObject(ticket, "ticket");
    EXPECT_EQ(ticket->relatedObject("trip"), harbour);
    EXPECT_EQ(airport->relatedObject("ticket"), nullptr);

    // One to many: the stops are the ones pointing at the trip, saved or not.
    QList<ManagedObjectPtr> stops;
    for (const char* label : {"A", "B", "C"}) {
        stops << context().insertNewObject("Stop");
        stops.last()->setValue(label, "label");
        airport->addRelatedObject(stops.last(), "stops");
    }
    ASSERT_TRUE(context().save());
    // Moving stop B to Harbour takes it out of Airport's stops, and removing A clears A's trip.
    stops[1]->setRelatedObject(harbour, "trip");
    EXPECT_EQ(valuesOf(airport->relatedObjects("stops"), "label"), (QVariantList{"A", "C"}));
    airport->removeRelatedObject(stops[0], "stops");
    EXPECT_EQ(stops[0]->relatedObject("trip"), nullptr);

    // Deleting the harbour trip deletes its ticket and its stop (cascade); deleting a ticket
    // only lets its trip go (nullify).
    context().deleteObject(harbour);
    EXPECT_TRUE(ticket->isDeleted());
    EXPECT_TRUE(stops[1]->isDeleted());
    ASSERT_TRUE(context().save());
    // Trip to ticket and trip to stops cascade, so the ticket and stop B are gone. A, whose trip
    // was cleared, and C remain.
    EXPECT_EQ(rawQuery(path, "SELECT count(*) FROM \"Ticket\""), QVariantList{0});
    EXPECT_EQ(rawQuery(path, "SELECT label FROM \"Stop\" ORDER BY label"), (QVariantList{"A", "C"}));

    auto second = context().insertNewObject("Ticket");
    airport->setRelatedObject(second, "ticket");
    ASSERT_TRUE(context().save());
    // Ticket to trip nullifies, so Airport only loses its ticket.
    context().deleteObject(second);
    EXPECT_EQ(airport->relatedObject("ticket"), nullptr);
    EXPECT_FALSE(airport->isDeleted());
}

TEST_F(ObjectContext, FetchesNamingWhatTheModelLacksAreRefused) {
    insertTrip(context(), "Airport", 1);
    struct Case {
        const char* what;
        FetchRequest request;
        kit::StoreError::Code code;
    };
    FetchRequest unknownEntity("Nothing");
    FetchRequest unknownSortKey("Trip");
    // A key holding SQL text is matched against the model and refused, never placed into SQL; the
    // later save and the surviving Trip row show the table is intact.
    unknownSortKey.setSortDescriptors({{"name; DROP TABLE \"Trip\"", true}});
    FetchRequest relationshipSortKey("Trip");
    relationshipSortKey.setSortDescriptors({{"ticket", true}});
    FetchRequest unknownPredicateKey("Trip");
    unknownPredicateKey.setPredicate(Predicate::equals("1=1 OR name", "x"));
    FetchRequest wrongObject("Ticket");
    // Comparing a Ticket's trip with another Ticket object is refused as an unknown key.
    wrongObject.setPredicate(Predicate::equalsObject("trip", context().insertNewObject("Ticket")));
    const Case cases[] = {
        {"an unknown entity", unknownEntity, kit::StoreError::UnknownEntity},
        {"an unknown sort key", unknownSortKey, kit::StoreError::UnknownKey},
        {"a relationship as sort key", relationshipSortKey, kit::StoreError::UnknownKey},
        {"an unknown predicate key", unknownPredicateKey, kit::StoreError::UnknownKey},
        {"an object of another entity", wrongObject, kit::StoreError::UnknownKey},
    };
    for (const Case& c : cases) {
        kit::Error error;
        EXPECT_FALSE(context().executeFetchRequest(c.request, &error)) << c.what;
        EXPECT_EQ(error.code, c.code) << c.what;
        // A refused request also counts as false-valued.
        EXPECT_FALSE(context().countForFetchRequest(c.request)) << c.what;
    }
    ASSERT_TRUE(context().save());
    EXPECT_EQ(savedTripNames(), QVariantList{"Airport"});
}

TEST_F(ObjectContext, FetchedTripsReadTheirStopsTogetherAndEachChangeIsFollowed) {
    QHash<QString, ManagedObjectPtr> trips;
    QHash<QString, ManagedObjectPtr> stops;
    for (const auto& [trip, labels] :
         {std::pair{"Airport", QStringList{"a1", "a2"}}, std::pair{"Bridge", QStringList{"b1"}},
          std::pair{"Centre", QStringList{}}}) {
        trips[trip] = insertTrip(context(), trip, 1);
        for (const QString& label : labels) {
            stops[label] = context().insertNewObject("Stop");
            stops[label]->setValue(label, "label");
            trips[trip]->addRelatedObject(stops[label], "stops");
        }
    }
    ASSERT_TRUE(context().save());
    // The test drops its own references before fetching, so the trips below come from the fetch.
    trips.clear();
    stops.clear();
    const QList<ManagedObjectPtr> fetched = fetchTrips();
    ASSERT_EQ(fetched.size(), 3);
    const ManagedObjectPtr airport = fetched[0];
    const ManagedObjectPtr bridge = fetched[1];
    const ManagedObjectPtr centre = fetched[2];
    const auto labels = [](const ManagedObjectPtr& trip) {
        return valuesOf(trip->relatedObjects("stops"), "label");
    };

    EXPECT_EQ(labels(airport), (QVariantList{"a1", "a2"}));
    // The bridge's stops were read with the airport's: a row gone behind the context's back
    // since is still among them.
    ASSERT_TRUE(rawQuery(path, "DELETE FROM \"Stop\" WHERE label = 'b1'"));
    EXPECT_EQ(labels(bridge), QVariantList{"b1"});

    // Every change of the context is followed.
    const QList<ManagedObjectPtr> airportStops = airport->relatedObjects("stops");
    // The kept lists follow moves, inserts and deletes, and rollback restores a1 and a2 to Airport
    // and empties Centre again.
    airportStops[1]->setRelatedObject(centre, "trip");
    EXPECT_EQ(labels(airport), QVariantList{"a1"});
    EXPECT_EQ(labels(centre), QVariantList{"a2"});
    const ManagedObjectPtr added = context().insertNewObject("Stop");
    added->setValue("c2", "label");
    centre->addRelatedObject(added, "stops");
    EXPECT_EQ(labels(centre), (QVariantList{"a2", "c2"}));
    context().deleteObject(airportStops[0]);
    EXPECT_EQ(labels(airport), QVariantList{});
    context().rollback();
    EXPECT_EQ(labels(airport), (QVariantList{"a1", "a2"}));
    EXPECT_EQ(labels(centre), QVariantList{});
}

TEST_F(ObjectContext, AStopAddedAfterTheStopsFetchWasDroppedIsFollowed) {
    auto airport = insertTrip(context(), "Airport", 1);
    for (const char* label : {"a1", "a2"}) {
        auto stop = context().insertNewObject("Stop");
        stop->setValue(label, "label");
        airport->addRelatedObject(stop, "stops");
    }
    insertTrip(context(), "Bridge", 1);
    ASSERT_TRUE(context().save());
    airport.reset();

    const QList<ManagedObjectPtr> trips = fetchTrips();
    QList<ManagedObjectPtr> stops = fetch(FetchRequest("Stop"));
    ASSERT_EQ(trips[0]->relatedObjects("stops").size(), 2);
    // The stops, and the fetch they came from, now live only in the airport's kept list, which
    // adding a stop forgets.
    stops.clear();
    const ManagedObjectPtr added = context().insertNewObject("Stop");
    added->setValue("a3", "label");
    trips[0]->addRelatedObject(added, "stops");
    // The kept list was dropped, so the saved stops are read again and joined by the unsaved a3.
    EXPECT_EQ(valuesOf(trips[0]->relatedObjects("stops"), "label"), (QVariantList{"a1", "a2", "a3"}));
}

TEST_F(ObjectContext, StopsAnotherContextOfTheStoreSavedAreSeen) {
    for (const auto& [trip, labels] :
         {std::pair{"Airport", QStringList{"a1", "a2"}}, std::pair{"Bridge", QStringList{"b1"}}}) {
        auto saved = insertTrip(context(), trip, 1);
        for (const QString& label : labels) {
            auto stop = context().insertNewObject("Stop");
            stop->setValue(label, "label");
            saved->addRelatedObject(stop, "stops");
        }
    }
    ASSERT_TRUE(context().save());
    const QList<ManagedObjectPtr> trips = fetchTrips();
    const auto labels = [](const ManagedObjectPtr& trip) {
        return valuesOf(trip->relatedObjects("stops"), "label");
    };
    ASSERT_EQ(labels(trips[0]), (QVariantList{"a1", "a2"}));
    // The bridge's stop, read with the airport's, stays in use here.
    const QList<ManagedObjectPtr> bridgeStops = trips[1]->relatedObjects("stops");
    ASSERT_EQ(valuesOf(bridgeStops, "label"), QVariantList{"b1"});

    // Another context of the same store adds a stop to the airport and moves the bridge's there.
    kit::ManagedObjectContext other(store.coordinator);
    FetchRequest otherTrips("Trip");
    otherTrips.setSortDescriptors({{"name", true}});
    // value(0) gives a null pointer when the fetch failed or found nothing, which the ASSERT
    // catches.
    const auto airport = other.executeFetchRequest(otherTrips).value_or(QList<ManagedObjectPtr>()).value(0);
    ASSERT_NE(airport, nullptr);
    FetchRequest b1("Stop");
    b1.setPredicate(Predicate::equals("label", "b1"));
    const auto moved = other.executeFetchRequest(b1).value_or(QList<ManagedObjectPtr>()).value(0);
    ASSERT_NE(moved, nullptr);
    const ManagedObjectPtr added = other.insertNewObject("Stop");
    added->setValue("a3", "label");
    airport->addRelatedObject(added, "stops");
    airport->addRelatedObject(moved, "stops");
    ASSERT_TRUE(other.save());

    // After the other context's save, the first context's kept lists show Airport gaining b1 and
    // a3 and Bridge losing b1.
    EXPECT_EQ(labels(trips[0]), (QVariantList{"a1", "a2", "b1", "a3"}));
    EXPECT_EQ(labels(trips[1]), QVariantList{});
}

TEST_F(ObjectContext, AReadThatFailsHalfwayAnswersNothingAndIsNotKept) {
    // Stops are made through a hook that can interrupt the store's connection, so that the read
    // of the next row fails.
    sqlite3* connection = nullptr;
    int stopsMade = 0;
    int interruptAtStop = 0;
    // Assigning store replaces the fixture's store with Interrupted.sqlite, so context() now uses
    // it. The lambda counts each object made; when the count reaches interruptAtStop,
    // sqlite3_interrupt aborts the connection's running statement. interruptAtStop of 0 never
    // matches, because the count is at least 1 after incrementing.
    store = open(pathInDataRoot("Interrupted.sqlite"), 2, [&] {
        if (++stopsMade == interruptAtStop) {
            sqlite3_interrupt(connection);
        }
        return std::make_shared<kit::ManagedObject>();
    });
    const QVariant handle = store.coordinator->database().driver()->handle();
    ASSERT_STREQ(handle.typeName(), "sqlite3*");
    // The Qt SQLite driver's handle holds a sqlite3 pointer, checked by type name before the cast.
    // The lambda captured connection by reference, so it sees this value.
    connection = *static_cast<sqlite3* const*>(handle.constData());
    for (const auto& [trip, labels] : {std::pair{"Airport", QStringList{"a1", "a2", "a3", "a4"}},
                                       std::pair{"Bridge", QStringList{"b1"}}}) {
        auto saved = insertTrip(context(), trip, 1);
        for (const QString& label : labels) {
            auto stop = context().insertNewObject("Stop");
            stop->setValue(label, "label");
            saved->addRelatedObject(stop, "stops");
        }
    }
    ASSERT_TRUE(context().save());

    // A fetch fails as a whole: its first rows are no answer.
    FetchRequest stops("Stop");
    stops.setSortDescriptors({{"label", true}});
    // The counter is reset so the interrupt hits the second object made during this fetch.
    stopsMade = 0;
    interruptAtStop = 2;
    kit::Error error;
    EXPECT_FALSE(context().executeFetchRequest(stops, &error));
    EXPECT_EQ(error.code, kit::StoreError::SqlFailure);
    interruptAtStop = 0;
    // With no interrupt, the same fetch returns all five stops: a failed fetch leaves no partial
    // result behind.
    EXPECT_EQ(valuesOf(fetch(stops), "label"), (QVariantList{"a1", "a2", "a3", "a4", "b1"}));

    const QList<ManagedObjectPtr> trips = fetchTrips();
    const auto labels = [](const ManagedObjectPtr& trip) {
        return valuesOf(trip->relatedObjects("stops"), "label");
    };
    stopsMade = 0;
    interruptAtStop = 2;
    // The interrupted batch read of stops yields an empty list and is not kept, so the next call
    // reads again and gets Airport's four stops and Bridge's b1.
    EXPECT_TRUE(labels(trips[0]).isEmpty()) << "a read that failed answers nothing";
    interruptAtStop = 0;
    EXPECT_EQ(labels(trips[0]), (QVariantList{"a1", "a2", "a3", "a4"}));
    EXPECT_EQ(labels(trips[1]), QVariantList{"b1"});
}
