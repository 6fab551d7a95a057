// The payment settings list against the stand-in: what is listed, in which order and with which
// default label; the invalid-entry alert; the editors a row opens; the expiry sheet's road to
// the add-card screen.
#include "../editors/EditorTesting.h"

#include "core/ORVPaymentType.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVCrudPaymentMethodViewController.h"
#include "payments/ORVDefaultPaymentMethodCell.h"
#include "payments/ORVEditNonExternalProviderPaymentTypeViewController.h"
#include "payments/ORVExpiresInXDaysButton.h"
#include "payments/ORVPaymentMethodCell.h"
#include "payments/ORVPaymentSettingsViewController.h"
#include "sim/DemoAccounts.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"

#include "kit/ui/NavigationController.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/table/TableViewCell.h"

#include <QJsonArray>
#include <QTest>

using namespace editortest;

namespace {

// The modal transition's duration plus 0.05 s, so advancing by it ends after the transition.
// Advancing by half of it (duration/2 + 0.025) lands inside the transition for any duration above
// 0.05 s.
constexpr double kPastTheTransition = ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.05;

// Builds an external record with a brand and last four digits. The brand parameter lets two cards
// differ, for example card(2, "MasterCard").
QJsonObject card(qint64 id, const char* brand = "Visa") {
    return QJsonObject{{"Id", id}, {"Type", "external"}, {"Brand", brand}, {"LastFour", "4242"}};
}
// An external record that carries an email address instead of card digits. The first test lists it
// after the cards.
QJsonObject wallet(qint64 id) {
    return QJsonObject{{"Id", id}, {"Type", "external"}, {"Brand", "PayPal"}, {"EmailAddress", "a@b.se"}};
}
// A non-external method identified only by its type string and label, such as an invoice or a
// travel account.
QJsonObject other(qint64 id, const char* type, const char* label = "Konto") {
    return QJsonObject{{"Id", id}, {"Type", type}, {"Label", label}};
}

// Each test adds an account to the service, signs it in and builds the settings screen inside a
// navigation stack. The screen and stack are replaced on every show, so tests that loop clear the
// signed-in user before the next case. The counter makes each account's email unique, so several
// accounts can be added within one test.
class PaymentSettingsTest : public EditorTest {
protected:
    /// Signs in a passenger with `methods` (pay in car allowed) and shows the list.
    void showListFor(const QJsonArray& methods, std::optional<qint64> defaultId,
                     QMap<qint64, QDate> validThrough = {}) {
        // Each call adds a new account. The incremented counter in the email keeps the addresses
        // distinct across the cases of one test.
        sim::UserAccount account;
        account.email = QStringLiteral("lista%1@brisvane.test").arg(++accounts);
        account.password = QStringLiteral("brisvane1");
        account.firstName = QStringLiteral("Lisa");
        account.lastName = QStringLiteral("Ek");
        account.paymentList = methods;
        account.defaultPaymentId = defaultId;
        account.cardValidThrough = validThrough;
        // The account must exist in the service before signIn, because authentication is checked
        // against what the service holds.
        service.users().addAccount(account);
        signIn(account);
        show();
    }

    void signIn(const sim::UserAccount& account) {
        usertest::Outcome outcome;
        // The outcome collects the success and failure callbacks. Exactly one success call is
        // required, so a failure or a repeated success stops here.
        manager().authenticateUserWithUsername(account.email, account.password, QString(), outcome.success(),
                                               outcome.failure(), QString());
        ASSERT_TRUE(outcome.waitUntilEnded());
        ASSERT_EQ(outcome.successCalls, 1);
    }

    void show() {
        // A new screen becomes the root of a new navigation stack and the window's root.
        // advance(1) lets it appear and build its list before any checks.
        screen = ORVPaymentSettingsViewController::viewController();
        stack = kit::makeShared<kit::NavigationController>(screen);
        window.setRootViewController(stack);
        testsupport::advance(1);
    }

    /// The listed methods as "<id>" or "<id> default", in order.
    QStringList listed() const {
        // Only section 0 is read. With no section, as when the account has no methods and cannot
        // pay in car, the result is empty. A row without a paymentId prints -1. The pay-in-car row
        // shows as "0" in the expected lists. The default is recognised by the row's cell class
        // rather than by any label text.
        QStringList lines;
        const auto section = screen->tableView()->sections().sectionAtIndex(0);
        if (!section) {
            return lines;
        }
        for (quint64 index = 0; index < section->rows().count(); ++index) {
            const auto row = section->rows().rowAtIndex(index);
            const auto paymentType = row->data().value<std::shared_ptr<ORVPaymentType>>();
            QString line = QString::number(paymentType->paymentId().value_or(-1));
            if (row->cellClass()->name == QLatin1String("ORVDefaultPaymentMethodCell")) {
                line += QStringLiteral(" default");
            }
            lines << line;
        }
        return lines;
    }

    kit::TableViewCell* cellAt(int row) {
        return screen->tableView()->cellForRow(kit::IndexPath::forRow(row, 0));
    }

    // The click lands 20 points from the left edge at half the cell's height. A row without a cell
    // stops the helper before any click.
    void tapRow(int row) {
        kit::TableViewCell* cell = cellAt(row);
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(20, cell->height() / 2));
        testsupport::advance(1);
    }

    // If the presented controller is a navigation controller with at least one child, its first
    // (root) child is returned. Otherwise the presented controller itself is returned, which is
    // null when nothing is presented.
    std::shared_ptr<kit::ViewController> presentedRoot() const {
        const auto presented = screen->presentedViewController();
        const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(presented);
        return navigation && !navigation->viewControllers().empty() ? navigation->viewControllers().front()
                                                                    : presented;
    }

    // Taps button 0 of each visible alert and counts them until none remains. This both measures
    // how many alerts were raised and leaves the screen clear for later steps.
    static int visibleAlertCount() {
        int count = 0;
        while (const auto alert = kit::AlertView::visibleAlert()) {
            ++count;
            QTest::mouseClick(alert->buttonAtIndex(0), Qt::LeftButton);
        }
        return count;
    }

    std::shared_ptr<ORVPaymentSettingsViewController> screen;
    std::shared_ptr<kit::NavigationController> stack;
    int accounts = 0;
};

// Input order 5, 1, 3, 2 lists as 1, 2, 3, 5, 0: cards first, then wallets, then other methods,
// with pay in car last. In the second case, 6 stays before 5, so other methods keep their input
// order. The default label goes only to the row whose id matches defaultId. With no default id,
// pay in car (0) takes the label.
TEST_F(PaymentSettingsTest, ListsCardsThenWalletsThenOtherMethodsWithOneDefaultLabel) {
    const struct {
        const char* name;
        QJsonArray methods;
        std::optional<qint64> defaultId;
        QStringList expected;
    } cases[] = {
        {"two cards, a wallet, an invoice and pay in car",
         {other(5, "invoice"), card(1), wallet(3), card(2, "MasterCard")},
         1,
         {"1 default", "2", "3", "5", "0"}},
        {"a travel account as default",
         {card(1), other(6, "travelaccount"), other(5, "invoice")},
         6,
         {"1", "6 default", "5", "0"}},
        {"no default id: pay in car", {card(1), other(5, "invoice")}, std::nullopt, {"1", "5", "0 default"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showListFor(c.methods, c.defaultId);
        EXPECT_EQ(listed(), c.expected);
        EXPECT_EQ(visibleAlertCount(), 0);
        // Signing out lets the next case sign in its own account and build a new screen.
        manager().clearAuthenticatedUser();
    }
}

TEST_F(PaymentSettingsTest, TheDefaultRowShowsTheDefaultLabel) {
    // Row 0 is the card and row 1 is the travel account with id 6. Only row 1 gets the default
    // cell class; the other row is a plain cell with a disclosure indicator.
    showListFor({card(1), other(6, "travelaccount")}, 6);
    auto* defaultCell = qobject_cast<ORVDefaultPaymentMethodCell*>(cellAt(1));
    ASSERT_NE(defaultCell, nullptr);
    EXPECT_TRUE(defaultCell->defaultPaymentMethodLabel()->isVisible());
    EXPECT_EQ(qobject_cast<ORVDefaultPaymentMethodCell*>(cellAt(0)), nullptr);
    EXPECT_EQ(cellAt(0)->accessoryType(), kit::TableViewCell::AccessoryType::DisclosureIndicator);
}

TEST_F(PaymentSettingsTest, WithoutMethodsTheListIsEmptyAndTheAddButtonFollowsCardPayments) {
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled);
        // The client config is reset per case to turn card payments on or off. canPayInCar is
        // false, so no pay-in-car row appears and the list stays empty. Only the add button's
        // visibility should follow the flag.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"CreditCardPaymentsEnabled", enabled}, {"CreditCardPaymentsProvider", "braintree"}});
        sim::UserAccount account;
        account.email = QStringLiteral("tom%1@brisvane.test").arg(++accounts);
        account.password = QStringLiteral("brisvane1");
        account.firstName = QStringLiteral("Tom");
        account.lastName = QStringLiteral("Ek");
        account.canPayInCar = false;
        service.users().addAccount(account);
        signIn(account);
        show();
        EXPECT_TRUE(listed().isEmpty());
        EXPECT_EQ(screen->addCardOrPayPalButton()->isVisible(), enabled);
        manager().clearAuthenticatedUser();
    }
}

TEST_F(PaymentSettingsTest, MethodsThatCannotBeShownRaiseTheAlertOnceAndRetryRebuilds) {
    // Records holding only an Id cannot be shown. Both are dropped, the card and pay in car still
    // list, and one alert is raised for the pair. Its button 1 is retry.
    const QJsonObject nameless{{"Id", 8}};
    showListFor({card(1), nameless, QJsonObject{{"Id", 9}}}, 1);
    EXPECT_EQ(listed(), QStringList({"1 default", "0"}));
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message(), text("error_invalid_payment_options"));
    EXPECT_EQ(alert->buttonTitleAtIndex(1), text("retry"));

    // The service mends the record; "retry" reads it again and lists what it now holds.
    service.users().account(manager().currentUser()->username())->paymentList =
        QJsonArray{card(1), other(8, "invoice")};
    QTest::mouseClick(alert->buttonAtIndex(1), Qt::LeftButton);
    // waitFor polls until the rebuilt list reaches three rows: the card, the mended invoice and
    // pay in car.
    ASSERT_TRUE(testsupport::waitFor([this] { return listed().size() == 3; }));
    EXPECT_EQ(listed(), QStringList({"1 default", "8", "0"}));
    EXPECT_EQ(visibleAlertCount(), 0) << "the alert was shown once for two bad methods";
}

TEST_F(PaymentSettingsTest, ARowOpensTheEditorOfItsKind) {
    // The rows are 0 card, 1 wallet, 2 invoice and 3 pay in car. Each tapped row must present an
    // editor whose root has the expected class. The editor is dismissed without animation before
    // the next tap, so the next presentation is not blocked.
    showListFor({card(1), wallet(3), other(5, "invoice")}, 1);
    const struct {
        int row;
        const char* editor;
    } cases[] = {{1, "ORVCrudPayPalViewController"},
                 {2, "ORVEditNonExternalProviderPaymentTypeViewController"},
                 {3, "ORVEditNonExternalProviderPaymentTypeViewController"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        tapRow(c.row);
        const auto opened = presentedRoot();
        ASSERT_NE(opened, nullptr);
        EXPECT_STREQ(opened->metaObject()->className(), c.editor);
        screen->dismissViewController(false);
        testsupport::advance(1);
    }
}

// Card 1 expires in five days and shows the expiry button. Card 2 expired two days ago and shows
// the error button. Ids 1 and 2 sit at rows 0 and 1, so the sheet's selected id is row + 1. The
// replaced case goes through the expiry button and the deleted case through the error button.
TEST_F(PaymentSettingsTest, TheSheetsAddButtonOpensTheAddCardScreenOnceTheSheetHasGone) {
    const QDate today = QDate::currentDate();
    const struct {
        const char* name;
        int row;
        std::optional<qint64> replaced;
        std::optional<qint64> deleted;
    } cases[] = {{"an expiring card is replaced", 0, 1, std::nullopt},
                 {"a failed card is deleted upon creation", 1, std::nullopt, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showListFor({card(1), card(2, "MasterCard")}, std::nullopt,
                    {{1, today.addDays(5)}, {2, today.addDays(-2)}});
        auto* cell = qobject_cast<ORVPaymentMethodCell*>(cellAt(c.row));
        ASSERT_NE(cell, nullptr);
        kit::Button* warning = c.replaced ? static_cast<kit::Button*>(cell->paymentWillExpireInXDaysButton())
                                          : cell->paymentErrorButton();
        ASSERT_TRUE(warning->isVisible());
        QTest::mouseClick(warning, Qt::LeftButton, {}, QPoint(5, 5));
        testsupport::advance(1);
        const auto sheet =
            std::dynamic_pointer_cast<ORVCardExpireViewController>(screen->presentedViewController());
        ASSERT_NE(sheet, nullptr);
        // The sheet must carry the card of the tapped row, since that id later becomes the replace
        // or delete target.
        EXPECT_EQ(sheet->selectedPaymentType()->paymentId(), c.row + 1);

        QTest::mouseClick(sheet->addNewPaymentTypeButton(), Qt::LeftButton, {}, QPoint(5, 5));
        // Halfway through the sheet's dismissal, no add-card screen may be up yet. The screen only
        // records the request and the card it concerns.
        testsupport::advance(kPastTheTransition / 2);
        EXPECT_FALSE(std::dynamic_pointer_cast<ORVCrudCreditCardViewController>(presentedRoot()))
            << "nothing opens while the sheet is going";
        // The request waits for the list's appearance, which the dialog transition sends once
        // the sheet has gone.
        EXPECT_TRUE(screen->shouldPresentAddPaymentMethodViewControllerWhenAppearing());
        EXPECT_EQ(screen->paymentTypeToBeReplacedOrDeleted()->paymentId(), c.row + 1);
        // After a full second, the add-card screen is the presented root. It carries either the id
        // to replace or the id to delete on creation, never both. The flag is cleared, so a later
        // appearance of the list does not open it again.
        testsupport::advance(1);
        const auto addCard = std::dynamic_pointer_cast<ORVCrudCreditCardViewController>(presentedRoot());
        ASSERT_NE(addCard, nullptr);
        EXPECT_EQ(addCard->title(), text("add_payment_types"));
        EXPECT_EQ(addCard->replacePaymentTypeWithId(), c.replaced);
        EXPECT_EQ(addCard->deletePaymentTypeWithIdUponCreation(), c.deleted);
        EXPECT_FALSE(screen->shouldPresentAddPaymentMethodViewControllerWhenAppearing());
        // Dismissing the add-card screen brings the list back into view. Nothing presented
        // afterwards shows the cleared flag did not fire a second time.
        screen->dismissViewController(false);
        testsupport::advance(1);
        EXPECT_EQ(screen->presentedViewController(), nullptr) << "the add-card screen opened once";
        manager().clearAuthenticatedUser();
    }
}

} // namespace

namespace {

TEST_F(PaymentSettingsTest, RecordsOfWrongTypesListWhatCanBeReadAndNamesStayPlainText) {
    // The record with id 7 has a number for its type and an array for its label. The empty object
    // has no Id at all.
    const QJsonObject markup{{"Id", 4}, {"Type", "invoice"}, {"Label", "<b>Bygg</b> &amp; AB"}};
    const QJsonObject wrongTypes{{"Id", 7}, {"Type", 12}, {"Label", QJsonArray{"x"}}};
    showListFor({card(1), markup, wrongTypes, QJsonObject{}}, 1);
    // A number where a text belongs is read as its text, so that method still has a name; the
    // empty record has none and raises the alert.
    EXPECT_EQ(listed(), QStringList({"1 default", "4", "7", "0"}));
    EXPECT_EQ(visibleAlertCount(), 1);
    // Row 1 is the invoice record with markup in its label, since the card is row 0.
    kit::TableViewCell* invoice = cellAt(1);
    ASSERT_NE(invoice, nullptr);
    // Labels draw their text as it stands; the markup is shown, not read.
    EXPECT_TRUE(invoice->detailTextLabel()->text().contains("<b>Bygg</b> &amp; AB") ||
                invoice->textLabel()->text().contains("<b>Bygg</b> &amp; AB"));
}

} // namespace
