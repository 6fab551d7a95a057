// The order screen against the stand-in: pending in the middle of the booking animation, underway
// with the car on the map, completed with the receipt unfolded and the rating row, and a no-show.
// With ORV_SHOTS_DIR set it writes a PNG of each.
#include "orders/screen/OrderScreenFixture.h"
#include "support/Shots.h"

#include "shell/ORVBrandingHelper.h"

using namespace orderscreentest;

namespace {

// Each test opens one order state once for each device profile, with the brand and English set
// after the shared SetUp.
class OrderScreenShots : public OrderScreenTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        OrderScreenTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    }

    void shoot(const QString& name, double settleSeconds = 1) {
        camera.shoot(*window, name, QString::fromLatin1(GetParam()), settleSeconds);
    }

    testsupport::ShotCamera camera{QStringLiteral("order")};
};

} // namespace

TEST_P(OrderScreenShots, PendingMidAnimation) {
    // Two shots of the same pending order: the first with 1.5 s of settling, caught mid-animation,
    // and the second with 3 s.
    open(store(orderJson(1001, "pending")), ORVOrderViewController::ClosingStylePopToRoot, true, GetParam(),
         false);
    shoot(QStringLiteral("pending-animation"), 1.5);
    shoot(QStringLiteral("pending"), 3);
}

TEST_P(OrderScreenShots, UnderwayWithTheCar) {
    // With Repeat::Always, every vehicle-event request gets this reply, so the car keeps the same
    // position and an ETA of 240.
    service.script(
        "GET", "vehicleevent/<id>",
        sim::Reply::json(QJsonObject{
            {"VehicleETA", 240}, {"VehicleId", 4711}, {"Latitude", 59.861}, {"Longitude", 17.641}}),
        sim::Repeat::Always);
    open(store(withCar(orderJson(1001, "underway"))), ORVOrderViewController::ClosingStyleDismiss, false,
         GetParam());
    shoot(QStringLiteral("underway"), 2);
}

TEST_P(OrderScreenShots, CompletedWithTheReceiptUnfolded) {
    QJsonObject order = orderJson(1001, "completed", -30);
    // A comment and one company entry are added so the unfolded receipt has them to show.
    order.insert("Comment", "Please ring the bell");
    order.insert("DeliveryCompanyInformation", QJsonArray{company("Brisvane Taxi", "4711", "+4618100100")});
    open(store(order), ORVOrderViewController::ClosingStylePop, false, GetParam());
    // Unfolds the receipt before the first shot; the scroll-to-top touch then gives the second
    // shot.
    screen->orderReceiptController()->moreInfoCellTouched();
    shoot(QStringLiteral("completed"), 1);
    screen->scrollToTopButtonTouched(nullptr);
    shoot(QStringLiteral("completed-scrolled"), 1);
}

TEST_P(OrderScreenShots, NoShow) {
    open(store(orderJson(1001, "noShow", -10)), ORVOrderViewController::ClosingStyleDismiss, false,
         GetParam());
    shoot(QStringLiteral("noshow"));
}

// Names the instances phone and small.
INSTANTIATE_TEST_SUITE_P(Profiles, OrderScreenShots, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });
