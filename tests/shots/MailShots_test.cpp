// The mail dialog over a finished trip's order screen, against the stand-in: the receipt form with
// an address that is not one, and the success view once the receipt is on its way. With
// ORV_SHOTS_DIR set it writes a PNG of each.
#include "orders/screen/OrderScreenFixture.h"
#include "support/Shots.h"

#include "orders/ORVRequestMailModalViewController.h"
#include "shell/ORVBrandingHelper.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/controls/Button.h"

using namespace orderscreentest;

namespace {

class MailShots : public OrderScreenTest, public testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        OrderScreenTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
    }

    void shoot(const QString& name, double settleSeconds = 1) {
        camera.shoot(*window, name, QString::fromLatin1(GetParam()), settleSeconds);
    }

    testsupport::ShotCamera camera{QStringLiteral("mail")};
};

} // namespace

TEST_P(MailShots, ReceiptWithAnErrorAndSent) {
    open(store(orderJson(1001, "completed", -30)), ORVOrderViewController::ClosingStylePop, false,
         GetParam());
    screen->order()->setCanRequestReceiptIfCompleted(true);
    screen->didSelectEmailRow();
    testsupport::advance(1);
    auto dialog = std::dynamic_pointer_cast<ORVRequestMailModalViewController>(
        navigation->presentedViewController() ? navigation->presentedViewController()
                                              : screen->presentedViewController());
    ASSERT_NE(dialog, nullptr);
    dialog->textField()->setText(QStringLiteral("eva.lind@brisvane"));
    Q_EMIT dialog->sendButton()->touchUpInside(QPointF());
    shoot(QStringLiteral("receipt-error"));

    dialog->textField()->setText(kEvaEmail);
    Q_EMIT dialog->sendButton()->touchUpInside(QPointF());
    ASSERT_TRUE(waitUntilIdle());
    testsupport::processEvents();
    shoot(QStringLiteral("receipt-sent"), 0.8);
}

INSTANTIATE_TEST_SUITE_P(Profiles, MailShots, testing::Values("375x667", "320x480"), [](const auto& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
});
