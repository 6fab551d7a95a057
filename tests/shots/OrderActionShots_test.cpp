// The order screen's dialogs against the stand-in: the cancel confirmation, the need-help dialog,
// the rate-the-app question and the return-trip dialog. With ORV_SHOTS_DIR set it writes a PNG of
// each.
#include "orders/screen/OrderScreenFixture.h"
#include "support/Shots.h"

#include "orders/ORVBookTripModalViewController.h"
#include "shell/ORVBrandingHelper.h"

#include <QTest>

using namespace orderscreentest;

namespace {

// Runs each dialog test once for each device profile name. After the shared order-screen SetUp, it
// switches to the build's brand and to English.
class OrderActionShots : public OrderScreenTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        OrderScreenTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    }

    // Hands the profile name and a settling time, one second unless given, to the camera set up
    // with order-action.
    void shoot(const QString& name, double settleSeconds = 1) {
        camera.shoot(*window, name, QString::fromLatin1(GetParam()), settleSeconds);
    }

    /// A trip from Storgatan 3 via Vaksalagatan 10 to Kungsgatan 5, finished half an hour ago.
    static QJsonObject finishedTripWithVia() {
        // The base order is completed with the -30 offset, then gets a Via address entry of type
        // street.
        QJsonObject order = orderJson(1001, "completed", -30);
        order.insert("Via", QJsonObject{{"Id", 103},
                                        {"StreetName", "Vaksalagatan"},
                                        {"StreetNumber", 10},
                                        {"City", "Uppsala"},
                                        {"Type", "street"}});
        return order;
    }

    testsupport::ShotCamera camera{QStringLiteral("order-action")};
};

} // namespace

TEST_P(OrderActionShots, CancelConfirmation) {
    open(store(orderJson(1001, "pending")), ORVOrderViewController::ClosingStylePopToRoot, false, GetParam());
    // A real mouse click on the cancel button brings up the confirmation before the shot.
    QTest::mouseClick(screen->cancelButton(), Qt::LeftButton);
    shoot(QStringLiteral("cancel"));
}

TEST_P(OrderActionShots, NeedHelpDialog) {
    open(store(withCar(orderJson(1001, "underway"))), ORVOrderViewController::ClosingStyleDismiss, false,
         GetParam());
    screen->showCustomerServiceDialog();
    shoot(QStringLiteral("need-help"));
}

TEST_P(OrderActionShots, RateTheAppQuestion) {
    // Set before open, so the question is already up when the screen is shown.
    askToRateApp = true;
    open(store(orderJson(1001, "pending")), ORVOrderViewController::ClosingStylePopToRoot, false, GetParam());
    shoot(QStringLiteral("rate-app"));
}

TEST_P(OrderActionShots, ReturnTripDialog) {
    open(store(finishedTripWithVia()), ORVOrderViewController::ClosingStylePop, false, GetParam());
    // The receipt controller opens the dialog; the check after the shot makes sure the presented
    // controller is the book-trip dialog.
    screen->orderReceiptController()->showBookReturnTripViewController();
    shoot(QStringLiteral("return-trip"));
    ASSERT_NE(std::dynamic_pointer_cast<ORVBookTripModalViewController>(screen->presentedViewController()),
              nullptr);
}

// Names the two instances phone and small.
INSTANTIATE_TEST_SUITE_P(Profiles, OrderActionShots, testing::Values("375x667", "320x480"),
                         [](const auto& info) {
                             return std::string(info.param) == "375x667" ? "phone" : "small";
                         });
