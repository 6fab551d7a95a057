// A trip booked without an account stays in My trips once the passenger signs up: the
// anonymous account becomes the registered one, and its trips come with it.
#include "account/ORVCountryCodeParsingPhoneField.h"
#include "account/ORVCreateUserViewController.h"
#include "account/ORVEmailTextField.h"
#include "account/ORVPasswordTextField.h"
#include "account/ORVSignInOrRegisterViewController.h"
#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "booking/ORVTravelInformation.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "core/ORVAddress.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "orders/ORVBookingHistoryViewController.h"
#include "orders/ORVOrderViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "support/BookingRoad.h"
#include "support/TestSupport.h"
#include "ui/text/ORVTextField.h"

#include "kit/ui/controls/Button.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/text/TextField.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds the address through ORVAddress's JSON factory rather than through setters, so the booking
// screen gets it in the shape parsed data has; only the id, street name and number differ between
// calls.
std::shared_ptr<ORVAddress> street(int id, const char* name, int number) {
    return ORVAddress::addressFromJsonDictionary(QJsonObject{
        {"Id", id}, {"StreetName", name}, {"StreetNumber", number}, {"City", "Vallby"}, {"Type", "road"}});
}

// Enters the text one character at a time, each as a replacement of an empty range at the field's
// current end, so every character goes through replaceRange as typing would; "0701234567" makes
// ten calls, the n-th inserting at offset n-1.
void type(kit::TextField& field, const QString& text) {
    for (const QChar character : text) {
        field.replaceRange(kit::TextRange{static_cast<int>(field.text().size()), 0}, QString(character));
    }
}

class TripsAfterSignUp : public testsupport::BookingRoad {
protected:
    // Follows presentedViewController from the root until nothing further is presented and returns
    // that front-most controller; with nothing presented it returns root itself.
    std::shared_ptr<kit::ViewController> topMost() const {
        std::shared_ptr<kit::ViewController> top = root;
        while (const auto presented = top->presentedViewController()) {
            top = presented;
        }
        return top;
    }

    /// The anonymous passenger books a car from the booking screen, paying in the car.
    void bookAnonymously() {
        const auto trip = screen->orderInformation()->travelInformation();
        trip->setTravelFrom(street(101, "Storgatan", 12));
        trip->setTravelTo(street(102, "Kungsgatan", 5));
        // The idle check, advance(2) and a second idle check let the requests started by setting
        // both endpoints finish, and then any requests their answers start, before the next button
        // is required to be enabled.
        ASSERT_TRUE(testsupport::clientIdle());
        testsupport::advance(2);
        ASSERT_TRUE(testsupport::clientIdle());
        ASSERT_TRUE(screen->nextButton()->isEnabled());
        // Next should push the confirmation screen; the dynamic cast gives null if anything else
        // tops the navigation stack, which fails the test here.
        QTest::mouseClick(screen->nextButton(), Qt::LeftButton);
        testsupport::advance(1);
        const auto confirmation =
            std::dynamic_pointer_cast<ORVBookingConfirmationViewController>(navigation->topViewController());
        ASSERT_NE(confirmation, nullptr);
        QTest::mouseClick(confirmation->confirmBookingButton(), Qt::LeftButton);
        testsupport::advance(1);
        // Confirming does not book at once: a name-and-number dialog is presented from the
        // confirmation screen and must be filled first.
        const auto dialog = std::dynamic_pointer_cast<ORVNameAndNumberModalViewController>(
            confirmation->presentedViewController());
        ASSERT_NE(dialog, nullptr);
        // Each field is made first responder before typing into it, as a tap would do.
        dialog->nameTextField()->becomeFirstResponder();
        type(*dialog->nameTextField(), QStringLiteral("Anna Svensson"));
        dialog->numberTextField()->becomeFirstResponder();
        type(*dialog->numberTextField(), QStringLiteral("0701234567"));
        testsupport::advance(5);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // The order screen arrives only after the booking request is answered, so the test polls
        // until it tops the navigation stack instead of advancing a fixed amount.
        ASSERT_TRUE(testsupport::waitFor([&] {
            return std::dynamic_pointer_cast<ORVOrderViewController>(navigation->topViewController()) !=
                   nullptr;
        }));
        ASSERT_TRUE(testsupport::clientIdle());
        testsupport::advance(1);
        ASSERT_TRUE(testsupport::clientIdle());
    }

    /// The trips My trips lists, by order id.
    QList<qint64> listedTrips() {
        // Reads every row of every section through the history controller's own data source
        // methods, so the list matches what the table shows. It uses EXPECT rather than ASSERT
        // because gtest's ASSERT macros only work in functions returning void; a missing history
        // screen yields an empty list.
        root->openHistoryView();
        testsupport::advance(1);
        EXPECT_TRUE(testsupport::clientIdle());
        testsupport::advance(1);
        EXPECT_TRUE(testsupport::clientIdle());
        const auto history =
            std::dynamic_pointer_cast<ORVBookingHistoryViewController>(navigation->topViewController());
        EXPECT_NE(history, nullptr);
        QList<qint64> trips;
        if (!history) {
            return trips;
        }
        kit::TableView& table = *history->tableView();
        for (int section = 0; section < history->numberOfSectionsInTableView(table); ++section) {
            for (int row = 0; row < history->tableViewNumberOfRowsInSection(table, section); ++row) {
                // An order with no id is listed as 0.
                trips
                    << history->orderAtIndexPath(kit::IndexPath::forRow(row, section))->orderId().value_or(0);
            }
        }
        // Popping back to the navigation root lets listedTrips be called again from the same
        // starting point.
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
        return trips;
    }
};

} // namespace

TEST_F(TripsAfterSignUp, TheTripBookedBeforeSigningUpStaysInMyTrips) {
    ASSERT_NO_FATAL_FAILURE(launch());
    // Dismissed only if something is presented, so the test runs the same whether or not launch()
    // showed anything.
    if (root->presentedViewController()) {
        root->dismissViewController(false); // the first launch's guide
        testsupport::advance(1);
    }
    ASSERT_NO_FATAL_FAILURE(bookAnonymously());
    // The test expects the first booking to get id 1001; before sign-up its owner email must equal
    // the fixture's passenger.
    const auto booked = ORVOrderManager::sharedManager().orderWithId(1001);
    ASSERT_NE(booked, nullptr);
    EXPECT_EQ(booked->ownerEmail(), passenger);
    // Returns to the navigation root, which listedTrips opens history on top of.
    navigation->popToRootViewControllerAnimated(false);
    testsupport::advance(1);
    EXPECT_EQ(listedTrips(), QList<qint64>{1001});

    // The passenger signs up: the anonymous account becomes the registered one.
    root->openSignUpView();
    testsupport::advance(1);
    // Sign-up is presented modally as a navigation controller whose first controller is the
    // sign-in-or-register container; the register page's fields are filled with setText, not typed
    // one character at a time.
    const auto signUp =
        std::dynamic_pointer_cast<ORVNavigationViewController>(root->presentedViewController());
    ASSERT_NE(signUp, nullptr);
    const auto container =
        std::dynamic_pointer_cast<ORVSignInOrRegisterViewController>(signUp->viewControllers().front());
    ASSERT_NE(container, nullptr);
    const auto page = container->registerViewController();
    page->emailTextField()->becomeFirstResponder();
    page->emailTextField()->setText(QStringLiteral("anna.svensson@example.se"));
    page->passwordTextField()->setText(QStringLiteral("anna1234"));
    page->nameTextField()->setText(QStringLiteral("Anna Svensson"));
    page->phoneTextField()->setText(QStringLiteral("0701234567"));
    // Calls the register button's handler directly with a null sender instead of clicking it.
    page->didTouchRegisterNewUserButton(nullptr);
    // Each poll advances 0.05 so the work sign-up depends on keeps running; waiting stops once the
    // user manager reports a logged-in user.
    ASSERT_TRUE(testsupport::waitFor([] {
        testsupport::advance(0.05);
        return ORVUserManager::sharedManager().isLoggedIn();
    }));
    ASSERT_TRUE(testsupport::clientIdle());
    testsupport::advance(3);
    // Dismisses one modal layer per pass until nothing is presented over the root, however many
    // sign-up left behind.
    while (root->presentedViewController()) {
        root->dismissViewController(false);
        testsupport::advance(1);
    }
    // The current username must already be the registered email before trips are read again.
    ASSERT_EQ(ORVUserManager::sharedManager().currentUser()->username(), "anna.svensson@example.se");

    // After sign-up the list must still be exactly 1001, and that order's owner email must now be
    // the registered address, so the anonymous trip moved with the account.
    EXPECT_EQ(listedTrips(), QList<qint64>{1001}) << "the trip is still the passenger's";
    const auto kept = ORVOrderManager::sharedManager().orderWithId(1001);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->ownerEmail(), "anna.svensson@example.se");
}
