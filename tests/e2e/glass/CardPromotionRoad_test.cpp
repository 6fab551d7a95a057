// A signed-in passenger books by card at the glass, against the stand-in at fixed prices: the
// card promotion's price the confirmation shows is the price the order is placed at, on the
// first press of Book.
#include "account/ORVSignInOrRegisterViewController.h"
#include "account/ORVSignInViewController.h"
#include "addresses/ORVAddressPickerViewController.h"
#include "booking/ORVBookingViewController.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/screen/ORVBookingRows.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "orders/ORVOrderViewController.h"
#include "shell/ORVAppDelegate.h"
#include "shell/ORVMenuViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/TestSupport.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/text/ORVTextField.h"

#include "kit/foundation/Clock.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/search/SearchBar.h"
#include "kit/ui/search/SearchDisplayController.h"
#include "kit/ui/search/SearchField.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/table/TableViewCell.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using testsupport::advance;
using testsupport::readable;
using testsupport::settle;

constexpr qint64 kVisa = 9101;

/// The road at fixed prices of a passenger whose account pays by a Visa card ending in 4242.
class CardPromotionRoad : public testsupport::GlassRoad {
protected:
    void SetUp() override {
        GlassRoad::SetUp();
        useFixedPrices(true);
        sim::UserAccount account;
        account.id = 9001;
        account.email = QStringLiteral("karin.ek@example.se");
        account.password = QStringLiteral("karin123");
        account.firstName = QStringLiteral("Karin");
        account.lastName = QStringLiteral("Ek");
        account.mobilePhoneNumber = QStringLiteral("+46701112233");
        account.paymentList = QJsonArray{
            QJsonObject{{"Id", kVisa}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}}};
        account.defaultPaymentId = kVisa;
        service.users().addAccount(account);
    }

    /// Signs in from the menu with the account's e-mail address and password.
    void signIn() {
        ASSERT_NO_FATAL_FAILURE(
            signInFromTheMenu(QStringLiteral("karin.ek@example.se"), QStringLiteral("karin123")));
        ASSERT_EQ(ORVUserManager::sharedManager().currentUser()->username(), "karin.ek@example.se");
        if (navigation->topViewController() != screen) {
            // The menu is still open over the booking screen.
            ASSERT_NO_FATAL_FAILURE(openMenu());
        }
    }
};

} // namespace

TEST_F(CardPromotionRoad, APassengerBooksByCardAtThePromotionPriceShown) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(signIn());
    ASSERT_NO_FATAL_FAILURE(searchAddress(*screen->fromCell(), QStringLiteral("Centralstationen")));
    ASSERT_NO_FATAL_FAILURE(searchAddress(*screen->toCell(), QStringLiteral("Vallby flygplats")));

    // The stand-in's price of the trip, and its price paid by a card the promotion takes.
    const auto [total, byCard] = standInPrices();
    ASSERT_LT(byCard, total);

    // The confirmation: the card is the passenger's method and the panel shows the card's price.
    ASSERT_TRUE(glass::click(*screen->nextButton()));
    advance(1);
    const auto confirmation =
        std::dynamic_pointer_cast<ORVBookingConfirmationViewController>(navigation->topViewController());
    ASSERT_NE(confirmation, nullptr);
    ASSERT_NO_FATAL_FAILURE(settle());
    EXPECT_EQ(confirmation->priceLabel()->text(), QStringLiteral("%1 kr").arg(byCard));

    // One press of Book places the order at that price.
    log.sinceLastLook();
    ASSERT_TRUE(glass::click(*confirmation->confirmBookingButton()));
    ASSERT_NO_FATAL_FAILURE(settle());
    const auto alert = kit::AlertView::visibleAlert();
    EXPECT_TRUE(alert == nullptr) << alert->title().toStdString() << ": " << alert->message().toStdString();
    ASSERT_TRUE(testsupport::waitFor([this] {
        return std::dynamic_pointer_cast<ORVOrderViewController>(navigation->topViewController()) != nullptr;
    })) << "the order screen follows the placed order";
    const QSet<QString> placed = log.sinceLastLook();
    EXPECT_EQ(service.requests("POST", "booking").size(), 1) << readable(placed);
    const QJsonObject body = service.lastRequest("POST", "booking")->jsonObject();
    EXPECT_EQ(body.value("PaymentId").toInteger(), kVisa);
    EXPECT_EQ(body.value("PriceType").toString(), "fixed");
    EXPECT_EQ(body.value("ExpectedPrice").toDouble(), double(byCard));
    const std::optional<QJsonObject> order = service.orders().order(1001);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->value("Price").toDouble(), double(byCard));
    EXPECT_EQ(order->value("PaymentType").toObject().value("Id").toInteger(), kVisa);
}
