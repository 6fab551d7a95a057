/*
 * Checks booking-screen rows: the closest-car row's minute rounding and message, the address row's
 * street and city, the time row's travel-now, pickup and arrival texts, and the passenger row's
 * option name. The fixture installs the brand and registers the styled layout classes in its
 * constructor, so each test starts with them in place. Expected texts come from the shared
 * localization, so the checks hold whatever strings are loaded.
 */
#include "../../ui/base/BaseScreenTesting.h"
#include "support/TestSupport.h"

#include "booking/ORVOrderInformation.h"
#include "booking/ORVTravelInformation.h"
#include "booking/screen/ORVBookingRows.h"
#include "core/NSDate_Helper.h"
#include "core/ORVAddress.h"
#include "core/ORVLocalization.h"
#include "core/ORVPassengerOption.h"
#include "ui/ORVStyledControls.h"

#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"

#include <QJsonObject>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Reads the same localized strings the rows use, so expectations follow them.
QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

class BookingRowsTest : public testing::Test {
protected:
    BookingRowsTest() {
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
    }
};

} // namespace

// Seconds become whole minutes with a two-minute floor, and a remainder above 30 seconds rounds
// up: 150 gives 2 and 151 gives 3, 210 gives 3 and 211 gives 4. Zero, negative and NaN give the
// floor, and 1e300 is expected as 16666667.
TEST_F(BookingRowsTest, TheClosestCarIsAtLeastTwoMinutesAwayAndRoundsUpFromMoreThanHalfAMinute) {
    const struct {
        double seconds;
        const char* minutes;
    } cases[] = {{0, "2"},   {59, "2"},  {90, "2"},  {150, "2"},          {151, "3"},
                 {210, "3"}, {211, "4"}, {-40, "2"}, {std::nan(""), "2"}, {1e300, "16666667"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(ORVBookingClosestCarCell::getTimeStringFromSeconds(c.seconds),
                  QString::fromLatin1(c.minutes));
    }
}

TEST_F(BookingRowsTest, TheClosestCarRowFillsItsMessageAndEmptiesWithoutAnEstimate) {
    std::unique_ptr<ORVBookingClosestCarCell> cell(
        ORVInstanceableCell::newCellFromNib<ORVBookingClosestCarCell>());
    ASSERT_NE(cell, nullptr);
    // 151 seconds gives 3 minutes, which fills the %@ placeholder of the message.
    cell->updateEstimatedTime(151);
    EXPECT_EQ(cell->titleLabel()->text(), text("closest_car_message").replace(QStringLiteral("%@"), "3"));
    // No estimate clears the title rather than keeping the last message.
    cell->updateEstimatedTime(std::nullopt);
    EXPECT_TRUE(cell->titleLabel()->text().isEmpty());
}

TEST_F(BookingRowsTest, AnAddressRowShowsStreetWithNumberAndCityAndEmptiesWithoutOne) {
    std::unique_ptr<ORVAddressCell> cell(
        ORVAddressCell::newAddressCellWithTitleKey(QStringLiteral("arrival")));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), text("arrival"));
    ASSERT_NE(cell->rightButton(), nullptr);
    // Without StreetNumber only the street name shows, with no trailing space.
    const struct {
        QJsonObject json;
        const char* street;
    } cases[] = {
        {{{"StreetName", "Drottninggatan"}, {"StreetNumber", 12}, {"City", "Stockholm"}},
         "Drottninggatan 12"},
        {{{"StreetName", "Drottninggatan"}, {"City", "Stockholm"}}, "Drottninggatan"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.street);
        cell->setAddress(ORVAddress::addressFromJsonDictionary(c.json));
        EXPECT_EQ(cell->streetLabel()->text(), QString::fromLatin1(c.street));
        EXPECT_EQ(cell->cityLabel()->text(), QStringLiteral("Stockholm"));
    }
    // A null address empties both labels.
    cell->setAddress(nullptr);
    EXPECT_TRUE(cell->streetLabel()->text().isEmpty());
    EXPECT_TRUE(cell->cityLabel()->text().isEmpty());
}

TEST_F(BookingRowsTest, TheTimeRowShowsNowOrThePickupAndTheArrival) {
    std::unique_ptr<ORVTravelTimeCell> cell(
        ORVTravelTimeCell::newTravelTimeCellWithTitleKey(QStringLiteral("booking_pickup_at")));
    ASSERT_NE(cell, nullptr);
    EXPECT_FALSE(cell->iconImageView()->image().isNull());
    ORVOrderInformation draft;
    // A draft that does not travel later shows the travel-now text and no arrival.
    cell->updateWithOrderInformation(draft);
    EXPECT_EQ(cell->topDetailLabel()->text(), text("booking_travel_now"));
    EXPECT_TRUE(cell->bottomDetailLabel()->text().isEmpty());

    const ORVDateAndTimeZone arrival(QDateTime(QDate(2026, 5, 4), QTime(18, 30), QTimeZone::utc()),
                                     QTimeZone("Europe/Stockholm"));
    draft.setIsTravelLater(true);
    draft.travelInformation()->setArrivalDateAndTimeZone(arrival);
    // Travel later with only an arrival: the top line stays empty until a pickup is known, and the
    // bottom joins the arrival label and formatted time with a period and space.
    cell->updateWithOrderInformation(draft);
    EXPECT_TRUE(cell->topDetailLabel()->text().isEmpty()) << "no pickup time before the price answer";
    EXPECT_EQ(cell->bottomDetailLabel()->text(),
              text("arrival") + ". " + NSDate_Helper::timeStringFromDateAndTimeZone(arrival));

    // Pickup thirty minutes before the arrival, in the same zone.
    const ORVDateAndTimeZone pickup(arrival.date().addSecs(-1800), arrival.timeZone());
    cell->updateForTravelLaterWithTitle(text("booking_pickup_at"), pickup, arrival, text("arrival"));
    EXPECT_EQ(cell->topDetailLabel()->text(), NSDate_Helper::stringFromDateAndTimeZone(pickup, true));
    EXPECT_FALSE(cell->topDetailLabel()->text().isEmpty());
}

TEST_F(BookingRowsTest, ThePassengerRowShowsTheOptionsNameOrNothing) {
    std::unique_ptr<ORVPassengerOptionCell> cell(
        ORVPassengerOptionCell::newPassengerCellWithTitleKey(QStringLiteral("traveler")));
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), text("traveler"));
    EXPECT_FALSE(cell->iconImageView()->image().isNull());
    auto option = std::make_shared<ORVPassengerOption>();
    option->setName(QStringLiteral("Wheelchair"));
    cell->updateWithPassengerOption(option);
    EXPECT_EQ(cell->detailLabel()->text(), QStringLiteral("Wheelchair"));
    // A null option empties the detail label.
    cell->updateWithPassengerOption(nullptr);
    EXPECT_TRUE(cell->detailLabel()->text().isEmpty());
}
