// What a stored order shows of its status, the company line, the status icons and the local
// rating record.
#include "LibraryImplementation.h"

#include "artwork/icons/ORVSmallOrderStatusIcon.h"
#include "booking/DbDeliveryStatus.h"
#include "booking/DbOrder.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"
#include "core/ORVLocalization.h"
#include "core/OrvantaLibrary.h"
#include "kit/ui/controls/Image.h"
#include "orders/DbDeliveryStatus_OrvantaLibrary.h"
#include "orders/DbFeedback.h"
#include "orders/DbOrder_OrvantaLibrary.h"
#include "orders/ORVFeedbackManager.h"
#include "orders/ORVStatusImageManager.h"

#include <QTimeZone>
#include <gtest/gtest.h>
#include <limits>

using namespace DbOrder_OrvantaLibrary;
using NSManagedObjectContext_OrvantaLibrary::fetchAllEntitiesWithName;
using NSManagedObjectContext_OrvantaLibrary::sharedContext;

namespace {

/// The brand with a badge colour the test can change.
class Brand : public LibraryImplementation {
public:
    // Returns the field as it is at the time of the call, so a later change to badge is seen by
    // anything that asks for the colour afterwards.
    QColor badgeColor() const override { return badge; }
    // The default badge is the colour the error icon is first drawn in, which the small icon test
    // checks after changing badge.
    QColor badge = QColor(200, 10, 20);
};

// An empty key gives an empty string without a lookup, so a case whose caption is "" expects an
// empty list description: text("") is "", and its upper case is still "".
QString text(const char* key) {
    return key[0] ? ORVLocalization::sharedLocalization().getStringForKey(QLatin1String(key)) : QString("");
}

class OrderStatus : public testing::Test {
protected:
    // Installs this test's brand as the library delegate before each test, so the Failed colour
    // and the error icon read its badge.
    void SetUp() override { OrvantaLibrary::library().setLibraryDelegate(brand); }

    // Inserts a fresh order into the shared context. A null status becomes a null QString, which
    // is a separate case from "", and completed is passed through as it is, so an absent
    // isCompleted can be tested.
    static std::shared_ptr<DbOrder> order(const char* status, std::optional<bool> completed) {
        auto order = sharedContext().insertNewObject<DbOrder>();
        order->setStatus(status ? QString::fromUtf8(status) : QString());
        order->setIsCompleted(completed);
        return order;
    }

    std::shared_ptr<Brand> brand = std::make_shared<Brand>();
};

// The colours expected for each style (amber, green, grey); the Failed colour is the brand's
// badge, not a constant.
const QColor kAmber(0xFF, 0xB4, 0x35);
const QColor kGreen = QColor::fromRgbF(0.422f, 0.71f, 0.394f);
const QColor kGrey = QColor::fromRgbF(0.557f, 0.559f, 0.543f);

} // namespace

// Each status is checked with isCompleted false, true and absent. Matching is case-sensitive:
// "Underway", "" and a null status all fall to Completed with the completed title and the waiting
// picture.
TEST_F(OrderStatus, EveryStatusWithAndWithoutCompletion) {
    struct Case {
        const char* status;
        int style;
        const char* title;
        const char* caption;
        const char* picture;
    };
    // The same with isCompleted off, on and absent, except "external".
    const Case cases[] = {
        {"underway", Running, "booking_status_underway", "booking_status_underway", "status_onway_big"},
        {"searchingNewCab", Running, "view_booking_booking_accepted", "", "status_waiting_big"},
        {"withCustomer", Running, "booking_status_with_customer", "", "status_waiting_big"},
        {"noShow", Failed, "booking_status_no_show", "booking_status_no_show", "status_waiting_big"},
        {"deleted", Failed, "booking_status_deleted", "booking_status_deleted", "status_waiting_big"},
        {"pending", Pending, "view_booking_booking_accepted", "", "status_waiting_big"},
        {"completed", Completed, "booking_status_completed", "", "status_waiting_big"},
        {"Underway", Completed, "booking_status_completed", "", "status_waiting_big"},
        {"", Completed, "booking_status_completed", "", "status_waiting_big"},
        {nullptr, Completed, "booking_status_completed", "", "status_waiting_big"},
    };
    // Indexed by the style value: 0 is amber, 1 green, 2 the brand's badge as it is now, and 3
    // grey.
    const QColor colours[] = {kAmber, kGreen, brand->badge, kGrey};
    for (const Case& test : cases) {
        for (const std::optional<bool> completed :
             {std::optional<bool>(false), std::optional<bool>(true), std::optional<bool>()}) {
            SCOPED_TRACE(std::string(test.status ? test.status : "none") + " completed " +
                         (completed ? (*completed ? "yes" : "no") : "absent"));
            const auto stored = order(test.status, completed);
            EXPECT_EQ(iconStyle(*stored), test.style);
            EXPECT_EQ(statusColor(*stored), colours[test.style]);
            EXPECT_EQ(statusDescription(*stored), text(test.title));
            // The list caption is the localized text in upper case, or empty where the case gives
            // no caption.
            EXPECT_EQ(statusListDescription(*stored), text(test.caption).toUpper());
            // The pictures are compared by bitmap against the image of that name loaded from the
            // library bundle.
            EXPECT_EQ(largeStatusImage(*stored).bitmap(),
                      kit::Image::named(test.picture, *OrvantaLibrary::libraryBundle()).bitmap());
        }
    }
    // Only for "external" does completion change the result: false or absent gives Pending with
    // the external text, while true gives Completed, green, the completed title and no list
    // caption.
    const auto running = order("external", false);
    EXPECT_EQ(iconStyle(*running), Pending);
    EXPECT_EQ(statusDescription(*running), text("booking_status_external"));
    EXPECT_EQ(iconStyle(*order("external", std::nullopt)), Pending);
    const auto done = order("external", true);
    EXPECT_EQ(iconStyle(*done), Completed);
    EXPECT_EQ(statusColor(*done), kGreen);
    EXPECT_EQ(statusDescription(*done), text("booking_status_completed"));
    EXPECT_EQ(statusListDescription(*done), "");
}

// "over" is orderIsCompleted and "finished" is isFinished. For example, withCustomer is over but
// not finished, noShow and deleted are both, and an unknown status ("Underway" or null) is over
// but not finished.
TEST_F(OrderStatus, WhenTheOrderIsOverFinishedAndMailedAReceipt) {
    using Flag = std::optional<bool>;
    struct Case {
        const char* status;
        Flag completed;
        bool over;
        bool finished;
    };
    const Case cases[] = {
        {"underway", false, false, false},        {"searchingNewCab", true, false, false},
        {"pending", std::nullopt, false, false},  {"withCustomer", false, true, false},
        {"completed", std::nullopt, true, true},  {"noShow", false, true, true},
        {"deleted", false, true, true},           {"external", false, false, false},
        {"external", std::nullopt, false, false}, {"external", true, true, true},
        {"Underway", false, true, false},         {nullptr, std::nullopt, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::string(test.status ? test.status : "none") + " completed " +
                     (test.completed ? (*test.completed ? "yes" : "no") : "absent"));
        const auto stored = order(test.status, test.completed);
        EXPECT_EQ(orderIsCompleted(*stored), test.over);
        EXPECT_EQ(isFinished(*stored), test.finished);
    }

    // The mail is a receipt only for a completed order whose receipt may be asked for.
    const std::tuple<Flag, Flag, bool> receipts[] = {
        {true, true, true},   {true, false, false},        {true, std::nullopt, false},
        {false, true, false}, {std::nullopt, true, false},
    };
    // sendsReceipt holds only when isCompleted and canRequestReceiptIfCompleted are both true;
    // either one false or absent gives no receipt.
    for (const auto& [completed, canRequest, receipt] : receipts) {
        const auto stored = order("completed", completed);
        stored->setCanRequestReceiptIfCompleted(canRequest);
        EXPECT_EQ(sendsReceipt(*stored), receipt);
    }
}

TEST_F(OrderStatus, TheTextsExistAndTheFailedColourFollowsTheBrand) {
    for (const char* key :
         {"booking_status_underway", "booking_status_external", "booking_status_with_customer",
          "booking_status_no_show", "view_booking_booking_accepted", "booking_status_deleted",
          "booking_status_completed", "view_booking_map_car"}) {
        EXPECT_FALSE(text(key).isEmpty()) << key;
    }
    // The order is made before the badge changes, and its colour follows the new badge, so
    // statusColor reads the brand each time it is called.
    const auto failed = order("noShow", false);
    brand->badge = QColor(1, 2, 3);
    EXPECT_EQ(statusColor(*failed), QColor(1, 2, 3));
}

TEST_F(OrderStatus, TheLargePicturesAreInTheBundle) {
    for (const char* name : {"status_onway_big", "status_waiting_big"}) {
        EXPECT_FALSE(kit::Image::named(name, *OrvantaLibrary::libraryBundle()).bitmap().isNull()) << name;
    }
    // size() is in points: the picture is 44 by 44 whatever the bitmap's pixel count.
    EXPECT_EQ(kit::Image::named("status_onway_big", *OrvantaLibrary::libraryBundle()).size(), QSizeF(44, 44));
    EXPECT_NE(largeStatusImage(*order("underway", false)).bitmap(),
              largeStatusImage(*order("pending", false)).bitmap());
}

// A pickup counts as book now if it is less than 300 s after the order: 299 s passes, 300 s does
// not, and 299.999 s passes, so the limit is checked in milliseconds. A pickup 600 s before the
// order still counts for a pending order. withCustomer, noShow, deleted and a completed
// searchingNewCab give false even at 0 s.
TEST_F(OrderStatus, ABookNowTripIsPickedUpWithinFiveMinutesOfTheOrder) {
    // A fixed UTC time, so the second offsets below give exact pickup times.
    const QDateTime ordered(QDate(2026, 12, 14), QTime(9, 0), QTimeZone::utc());
    struct Case {
        qint64 seconds;
        const char* status;
        std::optional<bool> completed;
        bool bookNow;
    };
    const Case cases[] = {
        {299, "underway", false, true},        {300, "underway", false, false},
        {-600, "pending", std::nullopt, true}, {0, "withCustomer", false, false},
        {0, "noShow", false, false},           {0, "deleted", false, false},
        {0, "searchingNewCab", true, false},   {0, "external", false, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(std::to_string(test.seconds) + " " + test.status);
        const auto stored = order(test.status, test.completed);
        stored->setOrderDate(ordered);
        stored->setPickupTime(ordered.addSecs(test.seconds));
        EXPECT_EQ(isBookNowTrip(*stored), test.bookNow);
    }
    const auto stored = order("underway", false);
    stored->setOrderDate(ordered);
    stored->setPickupTime(ordered.addMSecs(299'999));
    EXPECT_TRUE(isBookNowTrip(*stored));
}

// With a vehicle id, the line is the name, ", ", the localized car word, a space and the id. A
// null id and an empty id both give the name alone.
TEST_F(OrderStatus, TheCompanyLineAddsTheCarOnlyWithAVehicleId) {
    const std::pair<const char*, QString> cases[] = {
        {nullptr, "Taxi Uppsala"},
        {"", "Taxi Uppsala"},
        {"412", "Taxi Uppsala, " + text("view_booking_map_car") + " 412"},
    };
    for (const auto& [vehicleId, line] : cases) {
        auto company = sharedContext().insertNewObject<DbDeliveryStatus>();
        company->setName("Taxi Uppsala");
        company->setVehicleId(vehicleId ? QString::fromUtf8(vehicleId) : QString());
        EXPECT_EQ(DbDeliveryStatus_OrvantaLibrary::displayString(*company), line);
    }
}

TEST_F(OrderStatus, EachSmallIconIsDrawnOnceAndUnknownStylesGetTheErrorIcon) {
    // Style 2 is the error icon, and its size divided by the device pixel ratio is 16 by 16 in
    // logical pixels.
    const QImage error = ORVStatusImageManager::smallStatusImageForStyle(2);
    ASSERT_FALSE(error.isNull());
    EXPECT_EQ(error.size() / error.devicePixelRatio(), QSize(16, 16));
    // Out-of-range styles (4, -1) and 2 itself all return the very same cached image, which is
    // shown by the equal cacheKey.
    for (int style : {4, -1, 2}) {
        EXPECT_EQ(ORVStatusImageManager::smallStatusImageForStyle(style).cacheKey(), error.cacheKey())
            << style;
    }
    const QImage active = ORVStatusImageManager::activeImage();
    EXPECT_EQ(ORVStatusImageManager::smallStatusImageForStyle(0).cacheKey(), active.cacheKey());
    EXPECT_EQ(ORVStatusImageManager::smallStatusImageForStyle(1).cacheKey(),
              ORVStatusImageManager::completedImage().cacheKey());
    EXPECT_EQ(ORVStatusImageManager::smallStatusImageForStyle(3).cacheKey(),
              ORVStatusImageManager::pendingImage().cacheKey());
    const QList<qint64> keys = {active.cacheKey(), ORVStatusImageManager::completedImage().cacheKey(),
                                ORVStatusImageManager::pendingImage().cacheKey(), error.cacheKey()};
    // The four icons are four distinct images; no two styles share one.
    EXPECT_EQ(QSet<qint64>(keys.begin(), keys.end()).size(), 4);

    // The drawn status icons: ring and glyph in the status colour.
    EXPECT_EQ(active, ORVSmallOrderStatusIcon::activeIcon());
    EXPECT_EQ(ORVStatusImageManager::completedImage(), ORVSmallOrderStatusIcon::completedIcon());
    EXPECT_EQ(ORVStatusImageManager::pendingImage(), ORVSmallOrderStatusIcon::pendingIcon());
    EXPECT_EQ(error, ORVSmallOrderStatusIcon::errorIcon());

    // The top centre of the 16 by 16 icon, half a pixel down, which falls on the ring. It is
    // scaled to device pixels, so at a ratio of 2 it is (16, 1).
    const QPoint onTheRing = (QPointF(8, 0.5) * error.devicePixelRatio()).toPoint();
    brand->badge = QColor(1, 2, 3);
    // After the badge changes, the error image still has the first colour: it is drawn once and
    // kept, so later brand changes do not redraw it.
    EXPECT_EQ(ORVStatusImageManager::errorImage().pixelColor(onTheRing), QColor(200, 10, 20))
        << "the colour of the first drawing";
    EXPECT_EQ(active.pixelColor(onTheRing), kAmber);
}

TEST_F(OrderStatus, TheRatingRecordIsOnePerOrder) {
    // -1 means no record. The three-argument overload stores a rating and saves the context, as
    // the hasChanges check shows.
    EXPECT_EQ(ORVFeedbackManager::feedbackForOrderId(4711), -1);
    ORVFeedbackManager::feedbackForOrderId(4711, 4.0f / 3, "");
    // The stored 4/3 (about 1.33) reads as 1, and 0.6 below reads as 0, so the fraction is dropped
    // rather than rounded.
    EXPECT_EQ(ORVFeedbackManager::feedbackForOrderId(4711), 1);
    EXPECT_FALSE(sharedContext().hasChanges()) << "saved";
    ORVFeedbackManager::feedbackForOrderId(4711, 0.6f, "Bra förare");
    EXPECT_EQ(ORVFeedbackManager::feedbackForOrderId(4711), 0);
    EXPECT_EQ(ORVFeedbackManager::feedbackForOrderId(4712), -1);
    // A second rating for the same order replaces the first: there is one record, holding the last
    // comment and the exact rating 0.6.
    const auto records = fetchAllEntitiesWithName(sharedContext(), DbFeedback::entityName(), {});
    ASSERT_TRUE(records.has_value());
    ASSERT_EQ(records->size(), 1);
    const auto record = std::dynamic_pointer_cast<DbFeedback>(records->first());
    EXPECT_EQ(record->comment(), "Bra förare");
    EXPECT_FLOAT_EQ(float(*record->rating()), 0.6f);

    // A rating of -2 or NaN still reads as 0, so an existing record never reads as -1, the value
    // for no record.
    for (float odd : {-2.0f, std::numeric_limits<float>::quiet_NaN()}) {
        ORVFeedbackManager::feedbackForOrderId(4711, odd, "");
        EXPECT_EQ(ORVFeedbackManager::feedbackForOrderId(4711), 0) << "never read as no record";
    }
}

TEST_F(OrderStatus, CategoryKeysHaveTheirWireNames) {
    // Only category1 to category3 have wire names. Any other key gives "unknown", including
    // category4 and the upper-case form, since the match is case-sensitive.
    const std::pair<const char*, const char*> cases[] = {{"feedback_category1", "driver"},
                                                         {"feedback_category2", "vehicle"},
                                                         {"feedback_category3", "app"},
                                                         {"feedback_category4", "unknown"},
                                                         {"FEEDBACK_CATEGORY1", "unknown"}};
    for (const auto& [key, wire] : cases) {
        EXPECT_EQ(ORVFeedbackManager::salesWebStringForKey(key), wire);
    }
}
