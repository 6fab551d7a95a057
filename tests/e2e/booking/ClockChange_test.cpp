// A pickup time turned on the time picker to a day on the other side of a change of the clocks
// is the same wall-clock time in the city on the wheels, on the booking screen and in the trip
// sent to the service, though the price answer that suggested it carried the offset of the day
// before the change; and the picker opens at it again. Whatever zone the machine runs in.
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVTravelInformation.h"
#include "booking/picker/ORVDateTimePickerViewController.h"
#include "booking/screen/ORVBookingRows.h"
#include "shell/ORVRootViewController.h"
#include "support/BookingRoad.h"
#include "support/Glass.h"
#include "support/MachineZone.h"
#include "support/TestSupport.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/pickers/DatePicker.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <tuple>

namespace {

struct Change {
    const char* name;
    /// Today, in UTC: the morning before the change.
    QDateTime now;
    /// The offset of the price answer's pickup time: the city's before the change.
    int answerOffsetSeconds;
    /// Day rows the passenger turns the day wheel on, to a day after the change.
    int daysOn;
    QStringList wheelsBefore;
    QStringList wheelsAfter;
    const char* shown;
    const char* sent;
};

QDateTime utc(int year, int month, int day, int hour) {
    return QDateTime(QDate(year, month, day), QTime(hour, 0), QTimeZone::utc());
}

// Stockholm goes from 02:00 to 03:00 on 28 March 2027 and from 03:00 back to 02:00 on
// 31 October 2027; the stand-in suggests a pickup ten minutes on, with the offset of then.
const Change kChanges[] = {
    {"March",
     utc(2027, 3, 27, 10),
     3600,
     3,
     {"Sat Mar 27", "11", "10", "AM"},
     {"Tue Mar 30", "11", "10", "AM"},
     "Tue 30 Mar, 11:10",
     "2027-03-30 11:10"},
    {"October",
     utc(2027, 10, 30, 9),
     7200,
     2,
     {"Sat Oct 30", "11", "10", "AM"},
     {"Mon Nov 1", "11", "10", "AM"},
     "Mon 1 Nov, 11:10",
     "2027-11-01 11:10"},
};

class ClockChange : public testsupport::BookingRoad,
                    public testing::WithParamInterface<std::tuple<Change, const char*>> {
protected:
    void SetUp() override {
        BookingRoad::SetUp();
        kit::Clock::setNow(change.now);
        ASSERT_NO_FATAL_FAILURE(launchWithATrip());
        // The price answer suggests the pickup time, with the offset of today.
        const auto suggested = screen->orderInformation()->travelInformation()->pickupDateAndTimeZone();
        ASSERT_TRUE(suggested.has_value());
        ASSERT_EQ(suggested->timeZone().offsetFromUtc(change.now), change.answerOffsetSeconds);
    }

    std::shared_ptr<ORVDateTimePickerViewController> openPicker() {
        EXPECT_TRUE(glass::click(*screen->travelTimeCell()));
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVDateTimePickerViewController>(screen->presentedViewController());
    }

    const Change change = std::get<0>(GetParam());
    testsupport::MachineZone machine{std::get<1>(GetParam())};
};

} // namespace

TEST_P(ClockChange, APickedTimeIsTheCitysWallClockOnTheOtherSide) {
    auto picker = openPicker();
    ASSERT_NE(picker, nullptr);
    kit::DatePicker& wheels = *picker->departureDatePicker();
    ASSERT_EQ(wheels.selectedTexts(), change.wheelsBefore);
    QWidget& window = glass::windowOf(wheels);
    const QPoint days = wheels.mapTo(&window, wheels.columnFrames().at(0).center().toPoint());
    for (int day = 0; day < change.daysOn; ++day) {
        glass::wheel(window, days, -1);
        testsupport::advance(1);
    }
    ASSERT_EQ(wheels.selectedTexts(), change.wheelsAfter);
    ASSERT_TRUE(glass::click(*picker->departureConfirmButton()));
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    ASSERT_EQ(screen->presentedViewController(), nullptr);

    EXPECT_EQ(screen->travelTimeCell()->topDetailLabel()->text().toStdString(), change.shown);
    const auto sent = service.lastRequest("POST", "tripcalculation");
    ASSERT_TRUE(sent.has_value());
    EXPECT_EQ(sent->jsonObject().value("PickupTime").toString(), change.sent);

    // The new answer carries the offset of the picked day; the picker opens at the same time.
    picker = openPicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->departureDatePicker()->selectedTexts(), change.wheelsAfter);
    ASSERT_TRUE(glass::click(*picker->cancelView()));
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    EXPECT_EQ(screen->travelTimeCell()->topDetailLabel()->text().toStdString(), change.shown);
}

INSTANTIATE_TEST_SUITE_P(BothChangesOnMachinesInAnyZone, ClockChange,
                         testing::Combine(testing::ValuesIn(kChanges),
                                          testing::Values("UTC", "America/New_York", "Asia/Tokyo")),
                         [](const testing::TestParamInfo<ClockChange::ParamType>& info) {
                             QString zone =
                                 QString::fromLatin1(std::get<1>(info.param)).remove(u'/').remove(u'_');
                             return std::string(std::get<0>(info.param).name) + "_in_" + zone.toStdString();
                         });
