// The time the passenger chose holds through every change of the trip, and the other time follows
// the route: after a change the price request carries the chosen time alone and the stand-in
// plans the other one from it. A trip that did not change sends both times of its last answer
// back. Times are the brand's wall clock, in summer time here.
#include "BookingScreenTesting.h"

#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVConfirmFromToCell.h"
#include "core/NSDate_Helper.h"
#include "core/ORVAppUtil.h"
#include "core/ORVPassengerOption.h"

#include "support/TestSupport.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ProgressHUD.h"

#include <QJsonArray>
#include <QTest>
#include <functional>

using namespace bookingscreentest;

namespace {

/// Tomorrow at 08:00 on the brand's wall clock, as the client sends it and as the service answers.
const QString kEight = QStringLiteral("2026-06-16 08:00");
const QString kEightAnswered = QStringLiteral("2026-06-16T08:00:00+02:00");

/// Which way `to` lies from `from`: earlier (-1), the same (0) or later (1).
int direction(const QDateTime& from, const QDateTime& to) {
    const qint64 seconds = from.secsTo(to);
    return (seconds > 0) - (seconds < 0);
}

/// Eva, signed in on a summer's day (14:00 in the brand's zone), with two passenger options, on
/// the booking screen with a priced trip.
class ChosenTime : public BookingScreenTest {
protected:
    void SetUp() override {
        BookingScreenTest::SetUp();
        kit::Clock::setNow(QDateTime(QDate(2026, 6, 15), QTime(12, 0), QTimeZone::utc()));
        service.setClock([] { return kit::Clock::now(); });
        config({{"TimeSelectionEnabled", true},
                {"PassengersOptions", QJsonArray{QJsonObject{{"Name", "1-4"}, {"Value", 4}},
                                                 QJsonObject{{"Name", "5-8"}, {"Value", 8}}}}});
        signInEva();
        open();
        pickTrip();
    }

    /// Tomorrow at 08:00 chosen on the time picker, as an arrival or as a pickup.
    void chooseTomorrowAtEight(bool arrival) {
        const QDateTime eight(QDate(2026, 6, 16), QTime(8, 0), ORVAppUtil::timeZoneForApp());
        screen->datePickerDidPickTravelLaterDateTime(eight, arrival);
        settle();
    }

    /// The body of the last price request.
    QJsonObject lastPriceRequest() const {
        const auto sent = service.lastRequest("POST", "tripcalculation");
        EXPECT_TRUE(sent.has_value());
        return sent ? sent->jsonObject() : QJsonObject();
    }

    /// "yyyy-MM-dd HH:mm" of one of the trip's times, on the brand's wall clock.
    static QString wallClock(const ORVTravelInformation::Time& time) {
        return time ? time->localTime() : QString();
    }

    /// The time texts of the confirmation's from and to rows.
    static QStringList confirmedTimes(const ORVBookingConfirmationViewController& confirmation) {
        QStringList times;
        for (auto* cell : confirmation.topTableView()->findChildren<ORVConfirmFromToCell*>()) {
            times << cell->timeLabel()->text();
        }
        return times;
    }

    /// The second passenger option, as the options dialog hands it over.
    static QVariant fiveToEight() {
        auto option = std::make_shared<ORVPassengerOption>();
        option->setName(QStringLiteral("5-8"));
        option->setValue(8);
        return QVariant::fromValue(option);
    }
};

} // namespace

TEST_F(ChosenTime, AnArrivalAskedForHoldsThroughEveryChangeOfTheTrip) {
    chooseTomorrowAtEight(true);
    ASSERT_EQ(wallClock(trip().arrivalDateAndTimeZone()), kEight);
    const auto airport = ORVAddress::addressFromJsonDictionary(QJsonObject{{"Id", 9001},
                                                                           {"Name", "Vallby flygplats"},
                                                                           {"Type", "institution"},
                                                                           {"SubType", "airport"},
                                                                           {"City", "Uppsala"}});
    const struct {
        const char* name;
        std::function<void()> change;
        int pickupMoves; // earlier (-1), not (0) or later (1) than before the change
    } changes[] = {
        {"a via added",
         [&] { screen->addressPickerDidPickAddress(nullptr, street(103, 3, "Drottninggatan"), 3); }, -1},
        {"an airport via in its place", [&] { screen->addressPickerDidPickAddress(nullptr, airport, 3); },
         -1},
        {"the via removed", [&] { screen->removeViaAddress(); }, 1},
        {"another destination",
         [&] { screen->addressPickerDidPickAddress(nullptr, street(104, 5, "Vaksalagatan"), 2); }, -1},
        {"other passengers", [&] { screen->modalTableViewDidSelectObject(fiveToEight()); }, 0},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.name);
        const QDateTime pickupBefore = trip().pickupDateAndTimeZone()->date();
        service.clearRequests();
        c.change();
        settle();
        const QJsonObject sent = lastPriceRequest();
        EXPECT_EQ(sent.value("DestinationTime").toString(), kEight);
        EXPECT_FALSE(sent.contains("PickupTime")) << "the pickup of the trip as it was stays behind";
        ASSERT_TRUE(trip().pickupDateAndTimeZone().has_value()) << "the answer gave the pickup";
        EXPECT_EQ(wallClock(trip().arrivalDateAndTimeZone()), kEight);
        const auto pickup = trip().pickupDateAndTimeZone();
        EXPECT_EQ(direction(pickupBefore, pickup->date()), c.pickupMoves);
        ORVTravelTimeCell& row = *screen->travelTimeCell();
        EXPECT_TRUE(row.bottomDetailLabel()->text().endsWith(
            NSDate_Helper::timeStringFromDateAndTimeZone(trip().arrivalDateAndTimeZone())))
            << row.bottomDetailLabel()->text().toStdString();
        EXPECT_TRUE(
            row.topDetailLabel()->text().contains(NSDate_Helper::timeStringFromDateAndTimeZone(pickup)))
            << row.topDetailLabel()->text().toStdString();
    }

    // The trip as it stands, priced again, sends both times of its last answer back.
    service.clearRequests();
    screen->datePickerDidCancel();
    settle();
    const QJsonObject again = lastPriceRequest();
    EXPECT_EQ(again.value("PickupTime").toString(), wallClock(trip().pickupDateAndTimeZone()));
    EXPECT_EQ(again.value("DestinationTime").toString(), kEight);

    screen->bookCab(nullptr);
    testsupport::advance(1);
    auto confirmation =
        std::dynamic_pointer_cast<ORVBookingConfirmationViewController>(navigation->topViewController());
    ASSERT_NE(confirmation, nullptr);
    const QString arrivalShown = text("arrival") + u' ' + trip().arrivalDateAndTimeZone()->prettyLocalTime();
    EXPECT_TRUE(confirmedTimes(*confirmation).contains(arrivalShown))
        << confirmedTimes(*confirmation).join(" | ").toStdString();
    QTest::mouseClick(confirmation->confirmBookingButton(), Qt::LeftButton);
    ASSERT_TRUE(testsupport::waitFor([&] { return confirmation->placingHUD() == nullptr; }));
    const auto placed = service.lastRequest("POST", "booking");
    ASSERT_TRUE(placed.has_value());
    EXPECT_EQ(placed->jsonObject().value("DestinationTime").toString(), kEight);
    const auto order = service.orders().order(1001);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->value("DestinationTime").toString(), kEightAnswered);
}

// A pickup asked for stays the pickup and the arrival follows the route; a trip for now is
// planned from now again, not from the pickup an earlier answer gave.
TEST_F(ChosenTime, APickupAskedForAndNowHoldThroughAChangeOfTheTrip) {
    const struct {
        const char* name;
        std::function<void()> choose;
        bool pickupAskedFor; // else the trip is for now
    } cases[] = {
        {"a pickup asked for", [&] { chooseTomorrowAtEight(false); }, true},
        {"now",
         [&] {
             screen->datepickerDidPickTravelNow();
             settle();
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        screen->removeViaAddress();
        settle();
        c.choose();
        const QDateTime pickupBefore = trip().pickupDateAndTimeZone()->date();
        const QDateTime arrivalBefore = trip().arrivalDateAndTimeZone()->date();
        testsupport::advance(300);
        service.clearRequests();
        screen->addressPickerDidPickAddress(nullptr, street(103, 3, "Drottninggatan"), 3);
        settle();
        const QJsonObject sent = lastPriceRequest();
        EXPECT_FALSE(sent.contains("DestinationTime")) << "the arrival of the trip as it was stays behind";
        ASSERT_TRUE(trip().pickupDateAndTimeZone().has_value());
        const QDateTime pickup = trip().pickupDateAndTimeZone()->date();
        if (c.pickupAskedFor) {
            EXPECT_EQ(sent.value("PickupTime").toString(), kEight);
            EXPECT_EQ(wallClock(trip().pickupDateAndTimeZone()), kEight);
            EXPECT_EQ(direction(arrivalBefore, trip().arrivalDateAndTimeZone()->date()), 1)
                << "the via makes the arrival later";
        } else {
            EXPECT_FALSE(sent.contains("PickupTime"));
            EXPECT_GE(pickupBefore.secsTo(pickup), 300) << "planned from now, five minutes on";
        }
    }
}
