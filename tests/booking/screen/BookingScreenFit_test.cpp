// What the booking screen shows on each phone: a priced trip with all its rows, the price, Next
// and the current-booking banner, each whole and none over another.
#include "BookingScreenTesting.h"

#include "orders/ORVCurrentOrderView.h"

#include "kit/ui/table/TableViewCell.h"

#include <QJsonArray>

using namespace bookingscreentest;

namespace {

class BookingScreenFit : public BookingScreenTest {
protected:
    void SetUp() override {
        BookingScreenTest::SetUp();
        // Time selection is given again here, together with a single passenger option, since
        // config is handed the whole set of values on each call.
        config({{"TimeSelectionEnabled", true},
                {"PassengersOptions", QJsonArray{QJsonObject{{"Name", "1–4"}, {"Value", 4}}}}});
    }

    /// `widget`'s frame in the screen's view.
    QRect frameOf(const QWidget* widget) const {
        // Maps the widget's top-left corner into the view's coordinates and keeps its size, so
        // frames of widgets nested at any depth can be compared with each other and with
        // view()->rect().
        return QRect(widget->mapTo(screen->view(), QPoint(0, 0)), widget->size());
    }

    /// The frames of the table's rows.
    QList<QRect> rows() const {
        QList<QRect> frames;
        // Every TableViewCell below the table view counts, at any depth; hidden cells are left out
        // so only rows on screen enter the count and the checks.
        for (const kit::TableViewCell* cell : screen->tableView()->findChildren<kit::TableViewCell*>()) {
            if (cell->isVisible()) {
                frames << frameOf(cell);
            }
        }
        return frames;
    }
};

} // namespace

TEST_F(BookingScreenFit, APricedTripShowsEveryRowThePriceNextAndTheBannerWhole) {
    signInEva();
    // Each profile opens a fresh screen in a new window, from the smallest of the four phones to
    // the tallest.
    for (const char* profile : {"320x480", "320x568", "375x667", "414x736"}) {
        SCOPED_TRACE(profile);
        // The previous profile's banner pass stored order 1 as active; saving it again as deleted
        // makes the first pass of this profile start without a banner.
        QJsonObject gone = activeOrder(1, 25);
        gone.insert("Status", "deleted");
        ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(gone, usertest::kEvaEmail, true);
        open(profile);
        pickTrip();
        ASSERT_EQ(optionRows(), (QStringList{"travelTimeRow", "passengerOptionRow", "closestCarRow"}));
        ASSERT_TRUE(screen->isShowingNextButton());
        // Both passes reuse the same screen: the banner comes in only for the second pass, after
        // the layout without it has been checked.
        for (const bool banner : {false, true}) {
            SCOPED_TRACE(banner ? "with the banner" : "without the banner");
            if (banner) {
                ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(activeOrder(1, 25),
                                                                              usertest::kEvaEmail, true);
                // After the order is stored the screen is asked to refresh the banner, and settle
                // lets its animation finish before the frames are measured.
                screen->updateCurrentBookingView();
                settle();
            }
            ASSERT_EQ(screen->isShowingCurrentOrderView(), banner);
            const QRect view = screen->view()->rect();
            const QRect next = frameOf(screen->nextButton());
            // The price is the union of caption, spinner and currency label, so Next and the
            // banner must keep clear of all three.
            const QRect price = frameOf(screen->priceCaption())
                                    .united(frameOf(screen->priceSpinner()))
                                    .united(frameOf(screen->currencyLabel()));
            EXPECT_TRUE(view.contains(next)) << "Next is whole";
            EXPECT_TRUE(view.contains(price)) << "the price is whole";
            EXPECT_FALSE(next.intersects(price)) << "Next leaves the price alone";
            if (banner) {
                const QRect bannerFrame = frameOf(screen->currentBookingView());
                EXPECT_TRUE(view.contains(bannerFrame)) << "the banner is whole";
                EXPECT_FALSE(next.intersects(bannerFrame));
                EXPECT_FALSE(price.intersects(bannerFrame));
            }
            const QRect table = frameOf(screen->tableView());
            // Six visible rows: three address rows above the three option rows that optionRows
            // listed.
            EXPECT_EQ(rows().size(), 6) << "from, to, via, time, passengers and the closest car";
            for (const QRect& row : rows()) {
                EXPECT_TRUE(table.contains(row)) << "a row is whole";
                // Compares the row's last pixel line with the price's first; a row whose bottom()
                // equals price.top() still passes.
                EXPECT_LE(row.bottom(), price.top()) << "no row goes under the price";
            }
        }
    }
}

TEST_F(BookingScreenFit, OnTheSmallestPhoneNextRisesBesideThePriceWhileItSpins) {
    open("320x480");
    screen->addressPickerDidPickAddress(nullptr, storgatan(), 1);
    screen->addressPickerDidPickAddress(nullptr, kungsgatan(), 2);
    ASSERT_TRUE(waitUntilIdle());
    // Advancing 0.4 s without settling catches the price spinner while it still spins.
    testsupport::advance(0.4);
    testsupport::processEvents();
    // Frame taken mid-spin; after settling, the spinner must sit in the same place and Next must
    // not cover it.
    const QRect spinning = frameOf(screen->priceSpinner());
    settle();
    ASSERT_TRUE(screen->isShowingNextButton());
    EXPECT_EQ(frameOf(screen->priceSpinner()), spinning) << "the price stays where it spins";
    EXPECT_TRUE(screen->view()->rect().contains(frameOf(screen->nextButton())));
    EXPECT_FALSE(frameOf(screen->nextButton()).intersects(spinning));
}
