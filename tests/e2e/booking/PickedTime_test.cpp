// A pickup time the passenger picks on the time picker is the time the booking screen shows,
// the time sent for every new price and the time the picker opens at again, whatever zone the
// machine runs in.
#include "booking/ORVBookingViewController.h"
#include "booking/picker/ORVDateTimePickerViewController.h"
#include "booking/screen/ORVBookingRows.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "support/BookingRoad.h"
#include "support/Glass.h"
#include "support/MachineZone.h"
#include "support/TestSupport.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/pickers/DatePicker.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace {

class PickedTime : public testsupport::BookingRoad, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        BookingRoad::SetUp();
        // A winter morning: Stockholm is an hour ahead of UTC, New York five hours behind.
        kit::Clock::setNow(QDateTime(QDate(2026, 1, 14), QTime(9, 0), QTimeZone::utc()));
        ASSERT_NO_FATAL_FAILURE(launchWithATrip());
    }

    std::shared_ptr<ORVDateTimePickerViewController> openPicker() {
        EXPECT_TRUE(glass::click(*screen->travelTimeCell()));
        testsupport::advance(1);
        return std::dynamic_pointer_cast<ORVDateTimePickerViewController>(screen->presentedViewController());
    }

    /// The time of day the picker shows (day, hour, minute and, on a twelve-hour clock, the
    /// half of the day), as "HH:mm".
    static QString shownTime(const kit::DatePicker& picker) {
        const QStringList texts = picker.selectedTexts();
        int hour = texts.value(1).toInt();
        if (texts.size() > 3) {
            hour = hour % 12 + (texts.value(3) == picker.locale().pmText() ? 12 : 0);
        }
        return QTime(hour, texts.value(2).toInt()).toString(QStringLiteral("HH:mm"));
    }

    testsupport::MachineZone machine{GetParam()};
};

} // namespace

TEST_P(PickedTime, StaysThroughNewPrices) {
    auto picker = openPicker();
    ASSERT_NE(picker, nullptr);
    kit::DatePicker& wheels = *picker->departureDatePicker();
    const QString suggested = shownTime(wheels);
    // Two hours later on the hour column.
    const QPoint hours =
        wheels.mapTo(&glass::windowOf(wheels), wheels.columnFrames().at(1).center().toPoint());
    glass::wheel(glass::windowOf(wheels), hours, -1);
    testsupport::advance(1);
    glass::wheel(glass::windowOf(wheels), hours, -1);
    testsupport::advance(1);
    const QString picked = shownTime(wheels);
    ASSERT_NE(picked, suggested);
    ASSERT_TRUE(glass::click(*picker->departureConfirmButton()));
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(1);
    ASSERT_EQ(screen->presentedViewController(), nullptr);

    for (int price = 0; price < 3; ++price) {
        SCOPED_TRACE(price);
        const QString shown = screen->travelTimeCell()->topDetailLabel()->text();
        EXPECT_TRUE(shown.contains(picked)) << shown.toStdString() << " for " << picked.toStdString();
        const auto sent = service.lastRequest("POST", "tripcalculation");
        ASSERT_TRUE(sent.has_value());
        EXPECT_TRUE(sent->jsonObject().value("PickupTime").toString().endsWith(picked))
            << sent->jsonObject().value("PickupTime").toString().toStdString();
        // The picker opens at the time shown; closing it prices the trip again.
        picker = openPicker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(shownTime(*picker->departureDatePicker()), picked);
        ASSERT_TRUE(glass::click(*picker->cancelView()));
        testsupport::advance(1);
        ASSERT_TRUE(testsupport::clientIdle());
        testsupport::advance(1);
    }
}

INSTANTIATE_TEST_SUITE_P(MachinesInAnyZone, PickedTime, testing::Values("UTC", "America/New_York"));
