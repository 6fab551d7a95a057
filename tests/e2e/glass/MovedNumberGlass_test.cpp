// A number that left the signed-in passenger's account while her phone was away: another account
// proved it with its code and took it, or her account was given another number elsewhere. The
// next start learns the account's number: personal details show it, and the next booking carries
// it, or asks for one when the account has none; never the number another passenger holds now.
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVEditUserViewController.h"
#include "booking/ORVBookingViewController.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "shell/ORVNavigationViewController.h"
#include "sim/UserAccount.h"
#include "support/Glass.h"
#include "support/GlassRoad.h"
#include "support/TestSupport.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using testsupport::advance;
using testsupport::settle;

const QString kEmail = QStringLiteral("eva@example.se");
const QString kPassword = QStringLiteral("resa1234");
/// Eva's number when she signs in on this phone.
const QString kFormerNumber = QStringLiteral("+46701234567");

struct MovedNumber {
    const char* name;
    /// Another account takes Eva's number with its code; otherwise her account is given another.
    bool takenByAnother;
    /// Eva's number at the service afterwards, and as personal details show it.
    const char* accountNumber;
    const char* shown;
};

class MovedNumberGlass : public testsupport::GlassRoad, public testing::WithParamInterface<MovedNumber> {
protected:
    /// What the service does once the number is proved by another account (its verified claim),
    /// or once Eva's number is changed from another phone.
    void moveTheNumber(const MovedNumber& move) {
        if (move.takenByAnother) {
            sim::UserAccount karin;
            karin.email = QStringLiteral("karin.ek@brisvane.se");
            karin.password = QStringLiteral("karin123");
            karin.firstName = QStringLiteral("Karin");
            karin.lastName = QStringLiteral("Ek");
            service.users().movePhoneNumber(kFormerNumber, service.users().addAccount(karin));
        } else {
            service.users().account(kEmail)->mobilePhoneNumber = QString::fromUtf8(move.accountNumber);
        }
        ASSERT_EQ(service.users().account(kEmail)->mobilePhoneNumber, QString::fromUtf8(move.accountNumber));
    }

    /// Back from personal details, through the profile, to the booking screen.
    void backToTheBookingScreen() {
        for (int screens = 0; screens < 2; ++screens) {
            kit::NavigationBar& bar = navigation->navigationBar();
            kit::BarButtonView* back = bar.leftButton() ? bar.leftButton() : bar.backButton();
            ASSERT_NE(back, nullptr);
            ASSERT_TRUE(glass::click(*back));
            ASSERT_NO_FATAL_FAILURE(settle());
        }
        ASSERT_TRUE(navigation->topViewController() == screen);
    }

    /// The number the last order was sent with.
    QString bookedNumber() const {
        const auto sent = service.lastRequest("POST", "booking");
        return sent ? sent->jsonObject().value("MobilePhoneNumber").toString() : QString();
    }
};

TEST_P(MovedNumberGlass, TheNextStartShowsAndBooksWithTheAccountsNumber) {
    const MovedNumber& move = GetParam();
    addEva(kEmail, kPassword);
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(signInFromTheMenu(kEmail, kPassword));
    ASSERT_EQ(ORVUserManager::sharedManager().currentUser()->mobilePhoneNr().toStdString(),
              kFormerNumber.toStdString());

    ASSERT_NO_FATAL_FAILURE(moveTheNumber(move));
    ASSERT_NO_FATAL_FAILURE(restart());
    EXPECT_EQ(ORVUserManager::sharedManager().currentUser()->mobilePhoneNr().toStdString(),
              move.accountNumber);

    const auto details = openPersonalDetails();
    ASSERT_NE(details, nullptr);
    EXPECT_EQ(details->phoneNumberTextField()->text().toStdString(), move.shown);
    ASSERT_NO_FATAL_FAILURE(backToTheBookingScreen());

    ASSERT_NO_FATAL_FAILURE(pickATripByTapping());
    const auto confirmation = next();
    ASSERT_NE(confirmation, nullptr);
    ASSERT_TRUE(glass::click(*confirmation->confirmBookingButton()));
    advance(1);
    const auto traveller = presentedBy<ORVNameAndNumberModalViewController>(*confirmation);
    if (*move.accountNumber) {
        EXPECT_EQ(traveller, nullptr) << "the account's number is booked at once";
        ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
        EXPECT_EQ(bookedNumber().toStdString(), move.accountNumber);
        return;
    }
    ASSERT_NE(traveller, nullptr) << "an account without a number is asked for one";
    EXPECT_EQ(traveller->nameTextField()->text().toStdString(), "Eva Lind");
    EXPECT_EQ(traveller->numberTextField()->text().toStdString(), "")
        << "not the number another account holds";
    ASSERT_NO_FATAL_FAILURE(typeInto(*traveller->numberTextField(), QStringLiteral("0709998877")));
    ASSERT_TRUE(glass::click(*traveller->confirmButton()));
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
    EXPECT_EQ(bookedNumber().toStdString(), "+46709998877");
}

INSTANTIATE_TEST_SUITE_P(Moves, MovedNumberGlass,
                         testing::Values(MovedNumber{"TakenByAnotherAccount", true, "", ""},
                                         MovedNumber{"AnotherNumberForTheAccount", false, "+46709998877",
                                                     "0709998877"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
