// The draft's payment method through a refresh of its user: the passenger's own choice stays while
// the user still holds it; a method only filled in as the default follows the user's default.
#include "BookingTesting.h"

#include "booking/ORVOrderInformation.h"
#include "core/ORVPaymentType.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "kit/foundation/NotificationCenter.h"

#include <gtest/gtest.h>

using namespace bookingtest;

namespace {

/// Jon as the service describes him: the given methods, and the default among them.
std::shared_ptr<ORVUser> jon(const ORVUser::PaymentTypes& methods, qint64 defaultId) {
    auto user = std::make_shared<ORVUser>();
    user->setUsername("jon.ek@brisvane.se");
    user->setFirstName("Jon");
    user->setLastName("Ek");
    user->setPaymentTypes(methods);
    user->setDefaultPaymentId(defaultId);
    return user;
}

struct Refresh {
    const char* what;
    std::optional<qint64> chosen; // the method the passenger chose before the refresh, if any
    ORVUser::PaymentTypes refreshed;
    qint64 refreshedDefault;
    qint64 expected;
};

} // namespace

TEST(DraftPaymentChoice, ARefreshKeepsTheChosenMethodTheUserStillHoldsAndElseTakesTheDefault) {
    const std::vector<Refresh> cases{
        {"nothing chosen: the new default",
         std::nullopt,
         {paymentType(7, "invoice"), paymentType(9, "external", "Visa")},
         9,
         9},
        {"a card chosen and still held",
         9,
         {paymentType(7, "invoice"), paymentType(9, "external", "Visa")},
         7,
         9},
        {"a card chosen that is gone",
         9,
         {paymentType(7, "invoice"), paymentType(11, "external", "Visa")},
         7,
         7},
    };
    for (const Refresh& refresh : cases) {
        SCOPED_TRACE(refresh.what);
        const auto draft = ORVOrderInformation::orderInformation();
        const auto before = jon({paymentType(7, "invoice"), paymentType(9, "external", "Visa")}, 7);
        draft->populateDefaultOrderValuesForUser(before, false);
        if (refresh.chosen) {
            draft->setPaymentType(before->paymentTypeWithId(*refresh.chosen));
        }

        const auto after = jon(refresh.refreshed, refresh.refreshedDefault);
        kit::NotificationCenter::defaultCenter().postNotification(ORVUserManager::UserWasUpdatedNotification,
                                                                  QVariant::fromValue(after));

        ASSERT_NE(draft->paymentType(), nullptr);
        EXPECT_EQ(draft->paymentType()->paymentIdValue(), refresh.expected);
        EXPECT_EQ(draft->paymentType(), after->paymentTypeWithId(refresh.expected))
            << "the refreshed user's own method";
    }
}
