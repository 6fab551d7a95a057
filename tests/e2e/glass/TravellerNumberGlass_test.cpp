// The traveller's name and number at the glass: the dialog that Book opens when the booking lacks
// them, typed key by key. Next on the name moves on to the number; a number that is not a whole
// mobile number is told, and a passenger's stored number that is not whole is shown there for
// correction: a number corrected for herself is the one her next booking starts with on this
// phone, a number typed for someone else is the trip's alone.
#include "account/ORVCountryCodeParsingPhoneField.h"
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

#include "kit/ui/AlertView.h"
#include "kit/ui/BarButtonView.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

using testsupport::advance;
using testsupport::readable;
using testsupport::settle;

class TravellerNumberGlass : public testsupport::GlassRoad {
protected:
    /// Book on the confirmation, and the traveller dialog it opens.
    std::shared_ptr<ORVNameAndNumberModalViewController>
    book(ORVBookingConfirmationViewController& confirmation) {
        EXPECT_TRUE(glass::click(*confirmation.confirmBookingButton()));
        advance(1);
        return presentedBy<ORVNameAndNumberModalViewController>(confirmation);
    }

    /// A trip picked by tapping on a fresh start, Next, and Book, which asks for the traveller.
    void openTheDialogOnANewTrip() {
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(pickATripByTapping());
        confirmation = next();
        ASSERT_NE(confirmation, nullptr);
        dialog = book(*confirmation);
        ASSERT_NE(dialog, nullptr);
    }

    /// The number field's text selected whole and typed over.
    void retypeTheNumber(ORVNameAndNumberModalViewController& dialog, const QString& number) {
        ASSERT_TRUE(glass::click(*dialog.numberTextField()));
        advance(1);
        ASSERT_TRUE(dialog.numberTextField()->hasFocus());
        glass::key(*window, Qt::Key_A, Qt::ControlModifier);
        glass::type(*window, number);
        advance(1);
        ASSERT_EQ(dialog.numberTextField()->text(), number) << "every key lands in the number";
    }

    /// The number the last order was sent with.
    QString bookedNumber() const {
        const auto sent = service.lastRequest("POST", "booking");
        return sent ? sent->jsonObject().value("MobilePhoneNumber").toString() : QString();
    }

    /// Eva, whose account holds "+4612" (kept from before numbers were checked), signs in from the
    /// menu.
    void signInAsEvaWithANumberThatIsNotWhole() {
        sim::UserAccount eva;
        eva.email = QStringLiteral("eva@example.se");
        eva.password = QStringLiteral("resa1234");
        eva.firstName = QStringLiteral("Eva");
        eva.lastName = QStringLiteral("Lind");
        eva.mobilePhoneNumber = QStringLiteral("+4612");
        service.users().addAccount(eva);
        ASSERT_NO_FATAL_FAILURE(start());
        ASSERT_NO_FATAL_FAILURE(signInFromTheMenu(eva.email, eva.password));
    }

    /// A trip picked by tapping, Next, and Book, which asks for the traveller.
    void openTheDialogOnTheNextTrip() {
        ASSERT_NO_FATAL_FAILURE(pickATripByTapping());
        confirmation = next();
        ASSERT_NE(confirmation, nullptr);
        dialog = book(*confirmation);
        ASSERT_NE(dialog, nullptr) << "the stored number is asked about";
    }

    /// The down arrow from the order screen back to the booking screen, and a trip picked again.
    void backToTheBookingScreen() {
        ASSERT_TRUE(glass::click(*navigation->navigationBar().leftButton()));
        ASSERT_NO_FATAL_FAILURE(settle());
        ASSERT_TRUE(navigation->topViewController() == screen);
        ASSERT_NO_FATAL_FAILURE(pickATripByTapping());
    }

    /// Eva's account at the service holds the number it had, and no booking asked to change it.
    void expectTheAccountUntouched() {
        ASSERT_NO_FATAL_FAILURE(settle());
        const sim::UserAccount* eva = service.users().account(QStringLiteral("eva@example.se"));
        ASSERT_NE(eva, nullptr);
        EXPECT_EQ(eva->mobilePhoneNumber, QStringLiteral("+4612")) << "the account keeps its number";
        EXPECT_FALSE(service.lastRequest("PUT", QStringLiteral("user/%1").arg(eva->id)).has_value());
    }

    std::shared_ptr<ORVBookingConfirmationViewController> confirmation;
    std::shared_ptr<ORVNameAndNumberModalViewController> dialog;
};

TEST_F(TravellerNumberGlass, NextOnTheNameMovesOnToTheNumber) {
    ASSERT_NO_FATAL_FAILURE(openTheDialogOnANewTrip());
    ORVTextField& name = *dialog->nameTextField();
    EXPECT_EQ(name.returnKeyType(), kit::TextInputTraits::ReturnKeyType::Next);

    ASSERT_TRUE(glass::click(name));
    advance(1);
    glass::type(*window, QStringLiteral("Anna Svensson"));
    glass::key(*window, Qt::Key_Return);
    ASSERT_TRUE(dialog->numberTextField()->hasFocus()) << "Next moves on to the number";
    glass::type(*window, QStringLiteral("0701234567"));
    EXPECT_EQ(dialog->numberTextField()->text(), QStringLiteral("0701234567"))
        << "the keys land in the number";
    EXPECT_EQ(name.text(), QStringLiteral("Anna Svensson"));
    EXPECT_EQ(confirmation->presentedViewController(), dialog) << "the dialog stays up";
}

TEST_F(TravellerNumberGlass, ANumberWithLettersIsToldAndTheCorrectedOneBooked) {
    ASSERT_NO_FATAL_FAILURE(openTheDialogOnANewTrip());
    ASSERT_NO_FATAL_FAILURE(typeInto(*dialog->nameTextField(), QStringLiteral("Anna Svensson")));
    ASSERT_NO_FATAL_FAILURE(retypeTheNumber(*dialog, QStringLiteral("070abc12x34")));
    log.sinceLastLook();
    ASSERT_TRUE(glass::click(*dialog->confirmButton()));
    advance(1);

    ASSERT_NO_FATAL_FAILURE(expectTheInvalidNumberAlert());
    EXPECT_EQ(confirmation->presentedViewController(), dialog) << "the dialog stays for correction";
    EXPECT_EQ(dialog->numberTextField()->text(), QStringLiteral("070abc12x34")) << "no letter is left out";
    ASSERT_NO_FATAL_FAILURE(settle());
    const QSet<QString> sent = log.sinceLastLook();
    EXPECT_FALSE(sent.contains("POST booking")) << readable(sent);

    ASSERT_NO_FATAL_FAILURE(retypeTheNumber(*dialog, QStringLiteral("070-123 45 67")));
    ASSERT_TRUE(glass::click(*dialog->confirmButton()));
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
    EXPECT_EQ(bookedNumber(), QStringLiteral("+46701234567"));
}

// A passenger signed up before numbers were checked, with "12" for a number: Book shows it for
// correction. A number typed for herself is kept on this phone for her next booking, which then
// goes at once; the account's number stays what she gave it, and changes only in personal details.
TEST_F(TravellerNumberGlass, ANumberCorrectedForHerselfIsKeptForTheNextBookingOnThisPhone) {
    ASSERT_NO_FATAL_FAILURE(signInAsEvaWithANumberThatIsNotWhole());
    ASSERT_NO_FATAL_FAILURE(openTheDialogOnTheNextTrip());
    EXPECT_EQ(dialog->nameTextField()->text(), QStringLiteral("Eva Lind"));
    EXPECT_EQ(dialog->numberTextField()->text(), QStringLiteral("012")) << "shown for correction";
    ASSERT_NO_FATAL_FAILURE(retypeTheNumber(*dialog, QStringLiteral("070 123 45 67")));
    ASSERT_TRUE(glass::click(*dialog->confirmButton()));
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
    EXPECT_EQ(bookedNumber(), QStringLiteral("+46701234567"));
    ASSERT_NO_FATAL_FAILURE(expectTheAccountUntouched());

    ASSERT_NO_FATAL_FAILURE(backToTheBookingScreen());
    confirmation = next();
    ASSERT_NE(confirmation, nullptr);
    EXPECT_EQ(book(*confirmation), nullptr) << "the corrected number is kept for the next booking";
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
    EXPECT_EQ(bookedNumber(), QStringLiteral("+46701234567"));
    ASSERT_NO_FATAL_FAILURE(expectTheAccountUntouched());
}

// The same passenger books a trip for a colleague: the colleague's name and number go with the
// order and nowhere else. Her account keeps its number, and her next booking asks again.
TEST_F(TravellerNumberGlass, ANumberTypedForSomeoneElseIsTheTripsAlone) {
    ASSERT_NO_FATAL_FAILURE(signInAsEvaWithANumberThatIsNotWhole());
    ASSERT_NO_FATAL_FAILURE(openTheDialogOnTheNextTrip());
    ORVTextField& name = *dialog->nameTextField();
    ASSERT_TRUE(glass::click(name));
    advance(1);
    glass::key(*window, Qt::Key_A, Qt::ControlModifier);
    glass::type(*window, QStringLiteral("Bo Lind"));
    ASSERT_NO_FATAL_FAILURE(retypeTheNumber(*dialog, QStringLiteral("070 999 88 77")));
    ASSERT_TRUE(glass::click(*dialog->confirmButton()));
    ASSERT_NO_FATAL_FAILURE(waitForTheOrderScreen());
    EXPECT_EQ(bookedNumber(), QStringLiteral("+46709998877"));
    ASSERT_NO_FATAL_FAILURE(expectTheAccountUntouched());
    EXPECT_EQ(ORVUserManager::sharedManager().currentUser()->mobilePhoneNr(), QStringLiteral("+4612"));

    ASSERT_NO_FATAL_FAILURE(backToTheBookingScreen());
    confirmation = next();
    ASSERT_NE(confirmation, nullptr);
    dialog = book(*confirmation);
    ASSERT_NE(dialog, nullptr) << "her own number is asked about again";
    EXPECT_EQ(dialog->nameTextField()->text(), QStringLiteral("Eva Lind"));
    EXPECT_EQ(dialog->numberTextField()->text(), QStringLiteral("012"));
}

} // namespace
