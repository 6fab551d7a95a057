// Which requests carry a change the passenger made: the application's end waits for those alone.
#include "core/user/UserFixture.h"

#include "account/ORVSMSValidationController.h"
#include "account/ORVSocialNetworkManager.h"
#include "account/ORVSocialSignInManagerDelegate.h"
#include "booking/DbOrder.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "core/NSManagedObjectContext_OrvantaLibrary.h"

using namespace usertest;

namespace {

/// Any callback, which does nothing.
const auto ignored = [](auto&&...) {};

class PassengerChanges : public UserTest {};

TEST_F(PassengerChanges, TheRequestsThatCarryThemSaySoAndNoOthers) {
    const std::shared_ptr<ORVUser> eva = signInEva();
    ASSERT_TRUE(eva && eva->userId());
    const QString evaPath = QStringLiteral("user/%1").arg(*eva->userId());
    OrvantaAPIClient& client = OrvantaAPIClient::sharedClient();
    const auto order = NSManagedObjectContext_OrvantaLibrary::sharedContext().insertNewObject<DbOrder>();
    order->setOrderId(4711);
    const auto social =
        std::make_shared<ORVSocialNetworkManager>(std::weak_ptr<ORVSocialSignInManagerDelegate>(), nullptr);
    const QString claim = QStringLiteral("claimphonenumber/resetphonenumber");

    const struct {
        const char* what;
        std::function<void()> send;
        QString request;
        bool carriesPassengerChange;
    } cases[] = {
        {"the profile", [&] { manager().updateUser(eva, eva, std::nullopt, ignored, ignored); },
         "PUT " + evaPath, true},
        {"a setting",
         [&] {
             manager().updateObjectsCurrentUser({{"Language", "sv"}}, ignored, ignored);
         },
         "PUT " + evaPath, true},
        {"the favourites", [&] { client.updateFavoriteAddresses({}, ignored, ignored); }, "PUT " + evaPath,
         true},
        {"a claimed number",
         [&] {
             ORVSMSValidationController(true).validateCode("1234", "+46701234567", nullptr, ignored, ignored);
         },
         "POST " + claim, true},
        {"a reset number", [&] { client.resetPhoneNumber("+46701234567", "1234", ignored, ignored); },
         "POST resetphonenumber", true},
        {"a social binding", [&] { social->bindCurrentUserToSocialNetworkSuccess(ignored, ignored); },
         "POST socialconnect", true},
        {"a booking",
         [&] {
             ORVOrderManager::sharedManager().placeOrderWithOrderInformation(
                 std::make_shared<ORVOrderInformation>(), std::nullopt, ignored, ignored);
         },
         "POST booking", true},
        {"a cancelled booking",
         [&] { ORVOrderManager::sharedManager().cancelOrder(order, ignored, ignored); },
         "DELETE booking/4711", true},
        {"a rating", [&] { client.rateOrderId(4711, {}, "Bra", ignored, ignored); }, "POST feedback", true},
        {"a new card",
         [&] {
             client.createPaymentMethodWithToken("tok", {}, "Kort", "external", {}, true, {}, std::nullopt,
                                                 ignored, ignored);
         },
         "POST paymentmethod", true},
        {"a card's name", [&] { client.updatePaymentMethodWithId(31, "Jobb", false, ignored, ignored); },
         "PUT paymentmethod", true},
        {"a removed card", [&] { client.deletePaymentMethodWithId(31, ignored, ignored); },
         "DELETE paymentmethod/31", true},
        {"a discount code", [&] { client.redeemDiscountWithCode("SOMMAR", ignored, ignored); },
         "PUT discount", true},
        {"an address search",
         [&] { client.searchAddressesWithQuery("Kungsgatan", nullptr, QGeoCoordinate(), ignored, ignored); },
         "POST addresses", false},
        {"a price",
         [&] {
             client.tripCalculationForOrderInformation(std::make_shared<ORVOrderInformation>(), ignored,
                                                       ignored);
         },
         "POST tripcalculation", false},
        {"a code by SMS",
         [&] {
             client.requestVerificationCodeForPhoneNumber("+46701234567", "userverification", ignored,
                                                          ignored);
         },
         "POST userverification", false},
        {"a verified number",
         [&] {
             ORVSMSValidationController(false).validateCode("1234", "+46701234567", nullptr, ignored,
                                                            ignored);
         },
         "POST userverification", false},
        {"a receipt by mail", [&] { client.sendTripConfirmationToEmail(kEvaEmail, 4711, ignored, ignored); },
         "POST BookingConfirmation", false},
        // Last: each may leave another passenger signed in.
        {"a new account", [&] { manager().registerNewUser(std::make_shared<ORVUser>(), ignored, ignored); },
         "POST user", true},
        {"the anonymous account", [&] { manager().registerAnonymousUser(ignored, ignored); }, "POST user",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(waitUntilIdle());
        c.send();
        const auto operations = client.operations();
        ASSERT_FALSE(operations.isEmpty());
        const kit::URLRequest& request = operations.first()->request();
        EXPECT_EQ(request.HTTPMethod() + ' ' + request.url().path().mid(1), c.request);
        EXPECT_EQ(request.carriesPassengerChange(), c.carriesPassengerChange);
    }
    ASSERT_TRUE(waitUntilIdle());
}

} // namespace
