// The trip: which setters tell the delegate, the time rule, the swap and the trip JSON.
#include "booking/ORVTravelInformation.h"
#include "core/ORVAddress.h"
#include "core/ORVPassengerOption.h"

#include <QJsonDocument>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

/// Records what the trip told: one letter per call, "A" address, "T" time, "P" option, "-" none.
class Recorder : public ORVTravelInformationProtocol {
public:
    // Builds the record in a fixed order, so one call flagging both address and time appends "AT".
    // A call with every flag false appends "-", which keeps an empty notification distinct from no
    // call at all.
    void travelInformationDidUpdate(ORVTravelInformation&, bool didUpdateAddress, bool didUpdateTime,
                                    bool didUpdatePassengerOption) override {
        calls += didUpdateAddress ? "A" : "";
        calls += didUpdateTime ? "T" : "";
        calls += didUpdatePassengerOption ? "P" : "";
        calls += !didUpdateAddress && !didUpdateTime && !didUpdatePassengerOption ? "-" : "";
    }
    // Each test clears this after its setup calls, so only the step under test is compared.
    std::string calls;
};

struct Street {
    qint32 id;
    qint32 number;
    // address() turns a null pointer into a null QString and "" into an empty one. The cases below
    // expect these two to compare differently.
    const char* letter; // nullptr: no letter
    const char* type;
};

// Each call makes a new shared object, so two calls with the same Street give distinct objects
// with equal fields. The tests use this to check that field equality, not identity, decides
// whether the delegate is told.
std::shared_ptr<ORVAddress> address(const Street& street) {
    auto address = std::make_shared<ORVAddress>();
    address->setStreetId(street.id);
    address->setStreetNumber(street.number);
    address->setStreetLetter(street.letter ? QString::fromUtf8(street.letter) : QString());
    address->setType(QString::fromUtf8(street.type));
    address->setStreetName(QStringLiteral("Storgatan"));
    return address;
}

// Gives half past the given hour on one fixed day, so at(9) is 09:30 in Stockholm. The same zone
// goes into both the QDateTime and the wrapper.
ORVDateAndTimeZone at(int hour, const char* zone = "Europe/Stockholm") {
    const QTimeZone timeZone(zone);
    return ORVDateAndTimeZone(QDateTime(QDate(2026, 12, 14), QTime(hour, 30), timeZone), timeZone);
}

class TravelInformation : public testing::Test {
protected:
    // The delegate is set before the test body runs, so every setter call in the body is recorded.
    void SetUp() override { trip.setDelegate(recorder); }

    ORVTravelInformation trip;
    // Shared ownership lets trips built inside a test report to the same recorder as the fixture's
    // trip.
    std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

} // namespace

// The cases fix the rule expected of all three address slots. Id, number and a non-null letter
// must all match for silence, and the type is ignored. A null letter on either side, or a null
// address on either side, always counts as a change.
TEST_F(TravelInformation, AnAddressSetterTellsOnlyWhenTheAddressTestSaysUnequal) {
    const std::optional<Street> none;
    struct Case {
        const char* what;
        std::optional<Street> before;
        std::optional<Street> after;
        bool told;
    };
    const Case cases[] = {
        {"same id, number and letter", Street{12, 4, "B", "road"}, Street{12, 4, "B", "road"}, false},
        {"same id, number and empty letter", Street{12, 4, "", "road"}, Street{12, 4, "", "road"}, false},
        {"only the type differs", Street{12, 4, "B", "road"}, Street{12, 4, "B", "institution"}, false},
        {"no letter on either side", Street{12, 4, nullptr, "road"}, Street{12, 4, nullptr, "road"}, true},
        {"a letter on one side", Street{12, 4, "", "road"}, Street{12, 4, nullptr, "road"}, true},
        {"another number", Street{12, 4, "B", "road"}, Street{12, 5, "B", "road"}, true},
        {"another id", Street{12, 4, "B", "road"}, Street{13, 4, "B", "road"}, true},
        {"none over none", none, none, true},
        {"none over an address", Street{12, 4, "B", "road"}, none, true},
    };
    using Setter = void (ORVTravelInformation::*)(const ORVTravelInformation::Address&);
    using Getter = ORVTravelInformation::Address (ORVTravelInformation::*)() const;
    // Running one table over from, to and via means a rule change in any slot fails here.
    const std::pair<Setter, Getter> slots[] = {
        {&ORVTravelInformation::setTravelFrom, &ORVTravelInformation::travelFrom},
        {&ORVTravelInformation::setTravelTo, &ORVTravelInformation::travelTo},
        {&ORVTravelInformation::setTravelVia, &ORVTravelInformation::travelVia},
    };
    for (const auto& [set, get] : slots) {
        for (const Case& test : cases) {
            SCOPED_TRACE(test.what);
            // A fresh trip per case keeps addresses from earlier cases out of the comparison.
            ORVTravelInformation fresh;
            fresh.setDelegate(recorder);
            (fresh.*set)(test.before ? address(*test.before) : nullptr);
            recorder->calls.clear();
            const auto after = test.after ? address(*test.after) : nullptr;
            (fresh.*set)(after);
            EXPECT_EQ(recorder->calls, test.told ? "A" : "");
            // Even when nothing is told, the getter must return the object just passed, not the
            // equal one it replaced.
            EXPECT_EQ((fresh.*get)(), after) << "the new object is stored either way";
        }
    }
}

TEST_F(TravelInformation, ATimeEqualToTheCurrentOneKeepsTheOtherTimeAndTellsNothing) {
    using Setter = void (ORVTravelInformation::*)(const ORVTravelInformation::Time&);
    using Getter = ORVTravelInformation::Time (ORVTravelInformation::*)() const;
    struct Side {
        const char* what;
        Setter set;
        Getter get;
        Setter setOther;
        Getter getOther;
    };
    // Each side names the time under test and its counterpart. Setting one side to a value that
    // differs is expected to clear the other side.
    const Side sides[] = {
        {"pickup", &ORVTravelInformation::setPickupDateAndTimeZone,
         &ORVTravelInformation::pickupDateAndTimeZone, &ORVTravelInformation::setArrivalDateAndTimeZone,
         &ORVTravelInformation::arrivalDateAndTimeZone},
        {"arrival", &ORVTravelInformation::setArrivalDateAndTimeZone,
         &ORVTravelInformation::arrivalDateAndTimeZone, &ORVTravelInformation::setPickupDateAndTimeZone,
         &ORVTravelInformation::pickupDateAndTimeZone},
    };
    struct Case {
        const char* what;
        ORVTravelInformation::Time next;
        bool keepsOther;
    };
    // Only an identical time with the same zone counts as equal. The same QDateTime paired with
    // UTC differs, and none clears the side. Each unequal case gives exactly one "T".
    const Case cases[] = {
        {"the same time", at(9), true},
        {"another hour", at(10), false},
        {"the same moment in another zone", ORVDateAndTimeZone(at(9).date(), QTimeZone("UTC")), false},
        {"none", std::nullopt, false},
    };
    for (const Side& side : sides) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(side.what) + ": " + test.what);
            ORVTravelInformation fresh;
            fresh.setDelegate(recorder);
            (fresh.*side.set)(at(9));
            // Both set at once, as a price answer does.
            if (side.set == &ORVTravelInformation::setPickupDateAndTimeZone) {
                // This fills both sides without telling, so the counterpart has a value before the
                // step. For pickup that is 09:30 with arrival 11:30; for arrival it is 07:30 with
                // arrival 09:30.
                fresh.updateTravelDatesAndTimeZones(at(9), at(11));
            } else {
                fresh.updateTravelDatesAndTimeZones(at(7), at(9));
            }
            recorder->calls.clear();
            (fresh.*side.set)(test.next);
            EXPECT_EQ(recorder->calls, test.keepsOther ? "" : "T");
            // The counterpart survives only when the new time equals the old one.
            EXPECT_EQ((fresh.*side.getOther)().has_value(), test.keepsOther);
            EXPECT_EQ((fresh.*side.get)().has_value(), test.next.has_value());
        }
    }
}

// Clearing an already empty time is not treated as equal, so each setter reports once, giving
// "TT".
TEST_F(TravelInformation, SettingNoTimeOverNoTimeStillTells) {
    trip.setPickupDateAndTimeZone(std::nullopt);
    trip.setArrivalDateAndTimeZone(std::nullopt);
    EXPECT_EQ(recorder->calls, "TT");
}

// Of the seven calls, five tell: the first option over none, "5-8", the nameless option, and each
// of the two nulls. The repeats with equal name and value are silent, and two nameless options
// with value 2 also count as equal.
TEST_F(TravelInformation, AnEqualPassengerOptionTellsNothing) {
    const auto option = [](const char* name, double value) {
        auto option = std::make_shared<ORVPassengerOption>();
        option->setName(name ? QString::fromUtf8(name) : QString());
        option->setValue(value);
        return option;
    };
    trip.setPassengerOption(option("1-4", 1));
    trip.setPassengerOption(option("1-4", 1));
    trip.setPassengerOption(option("5-8", 1));
    trip.setPassengerOption(option(nullptr, 2));
    trip.setPassengerOption(option(nullptr, 2));
    trip.setPassengerOption(nullptr);
    trip.setPassengerOption(nullptr);
    EXPECT_EQ(recorder->calls, "PPPPP");
}

// A swap exchanges from and to and reports a single address change. The second half checks that
// two present addresses trade places too.
TEST_F(TravelInformation, ASwapWithOnlyAPickupMovesItToTheDestinationWithOneNotification) {
    const auto pickup = address({12, 4, "B", "road"});
    trip.setTravelFrom(pickup);
    recorder->calls.clear();
    trip.switchTravelFromAndTo();
    EXPECT_EQ(recorder->calls, "A");
    EXPECT_EQ(trip.travelFrom(), nullptr);
    EXPECT_EQ(trip.travelTo(), pickup);

    const auto destination = address({20, 1, "", "road"});
    trip.setTravelFrom(destination);
    recorder->calls.clear();
    trip.switchTravelFromAndTo();
    EXPECT_EQ(recorder->calls, "A");
    EXPECT_EQ(trip.travelFrom(), pickup);
    EXPECT_EQ(trip.travelTo(), destination);
}

// Passing nullopt clears both times, and neither call reaches the delegate.
TEST_F(TravelInformation, PriceTimesSetBothAndNeverTell) {
    trip.updateTravelDatesAndTimeZones(at(9), at(10));
    EXPECT_TRUE(trip.pickupDateAndTimeZone().has_value());
    EXPECT_TRUE(trip.arrivalDateAndTimeZone().has_value());
    trip.updateTravelDatesAndTimeZones(std::nullopt, std::nullopt);
    EXPECT_FALSE(trip.pickupDateAndTimeZone().has_value());
    EXPECT_FALSE(trip.arrivalDateAndTimeZone().has_value());
    EXPECT_EQ(recorder->calls, "");
}

// A via address does not stand in for the destination; only from plus to makes the trip bookable.
TEST_F(TravelInformation, BookableWithPickupAndDestination) {
    EXPECT_FALSE(trip.isBookable());
    trip.setTravelFrom(address({12, 4, "B", "road"}));
    trip.setTravelVia(address({13, 4, "B", "road"}));
    EXPECT_FALSE(trip.isBookable());
    trip.setTravelTo(address({14, 4, "B", "road"}));
    EXPECT_TRUE(trip.isBookable());
}

TEST_F(TravelInformation, TheJsonHoldsWhatIsPresent) {
    // An empty trip serialises to an empty object, not one holding null values.
    EXPECT_EQ(trip.toJSONDictionary(), QJsonObject());

    trip.setTravelFrom(address({12, 4, "B", "road"}));
    trip.setTravelTo(address({14, 2, nullptr, "road"}));
    trip.setPickupDateAndTimeZone(at(9, "Europe/Helsinki"));
    // QJsonObject keeps keys sorted, so keys() lists them alphabetically. Absent slots, here via,
    // arrival and the option, add no key.
    EXPECT_EQ(trip.toJSONDictionary().keys(), (QStringList{"From", "PickupTime", "To"}));
    // The time is written as date, space, hours:minutes in its own zone. Helsinki 09:30 stays
    // 09:30 and is not converted.
    EXPECT_EQ(trip.toJSONDictionary().value("PickupTime"), "2026-12-14 09:30");
    EXPECT_EQ(trip.toJSONDictionary().value("From"), trip.travelFrom()->toJSONDictionary());

    auto option = std::make_shared<ORVPassengerOption>();
    option->setValue(2);
    trip.setPassengerOption(option);
    trip.setTravelVia(address({13, 1, nullptr, "road"}));
    // Pickup becomes 09:30 in Stockholm. A default-built arrival has no date, so no arrival key is
    // written.
    trip.updateTravelDatesAndTimeZones(at(9), ORVDateAndTimeZone());
    const QJsonObject body = trip.toJSONDictionary();
    EXPECT_EQ(body.keys(), (QStringList{"From", "PassengersOption", "PickupTime", "To", "Via"}))
        << "a time without a date is left out";
    // The option is serialised as its numeric value alone, even with no name set.
    EXPECT_EQ(body.value("PassengersOption"), 2);
}
