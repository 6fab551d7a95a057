// Payment settings from the launched application against the stand-in: the account holding every
// kind of method replaces its expiring card through the expiry sheet and the add-card screen, and
// makes pay in car its default through the other-method editor.
#include "AppDelegate.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVPaymentType.h"
#include "core/user/UserFixture.h"
#include "payments/ORVCVVTextField.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVCardNumberTextField.h"
#include "payments/ORVCrudCreditCardViewController.h"
#include "payments/ORVEditNonExternalProviderPaymentTypeViewController.h"
#include "payments/ORVExpiresInXDaysButton.h"
#include "payments/ORVExpiryDateTextField.h"
#include "payments/ORVPaymentMethodCell.h"
#include "payments/ORVPaymentSettingsViewController.h"
#include "shell/ORVNavigationViewController.h"
#include "shell/ORVRootViewController.h"
#include "sim/DemoAccounts.h"
#include "ui/buttons/ORVActionButton.h"
#include "ui/table/ORVTableViewRow.h"
#include "ui/table/ORVTableViewSection.h"

#include "kit/foundation/UserDefaults.h"
#include "kit/ui/Application.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/Switch.h"
#include "kit/ui/table/TableViewCell.h"

using namespace usertest;

namespace {

// The payment id the tests expect for the every-method holder's expiring card; the first test
// requires it in the list and on the expiry sheet before replacing it.
constexpr qint64 kExpiringCard = 7201;
// The payment id the tests expect for pay in car, which both tests require to be the last listed
// row.
constexpr qint64 kPayInCar = 0;

// Each test starts with the every-method account signed in and the payment settings list presented
// over the root. The list is inside a navigation controller, and the helpers below read the list's
// rows and the screens it presents.
class SettingsJourney : public UserTest {
protected:
    void SetUp() override {
        UserTest::SetUp();
        holder = sim::DemoAccounts::everyMethodHolder();
        service.users().addAccount(holder);
        kit::UserDefaults::standardUserDefaults().setBool(false, ORVAppDelegate::IsFirstLaunchKey);
        // The launch is not a first one, and the payment guide counts as already seen.
        kit::UserDefaults::standardUserDefaults().setBool(true, ORVAppDelegate::HasSeenPaymentGuideKey);
        configure();
        app = std::make_shared<AppDelegate>();
        kit::Application::sharedApplication().setDelegate(app);
        ASSERT_TRUE(kit::Application::sharedApplication().launch({}));
        ASSERT_TRUE(waitUntilIdle());
        testsupport::advance(1);
        // The configuration is applied both before and after launch, so card payments through
        // braintree are in force whatever the launch read.
        configure();
        root = app->rootViewController();

        Outcome outcome;
        // Sign-in goes through the user manager, not the screens. Exactly one success call is
        // required, so a failure stops the fixture.
        manager().authenticateUserWithUsername(holder.email, holder.password, QString(), outcome.success(),
                                               outcome.failure(), QString());
        ASSERT_TRUE(outcome.waitUntilEnded());
        ASSERT_EQ(outcome.successCalls, 1);
        ASSERT_TRUE(waitUntilIdle());
        testsupport::advance(1);

        screen = ORVPaymentSettingsViewController::viewController();
        // Presented without animation, so a one-second advance leaves the list in place.
        root->presentViewController(kit::makeShared<ORVNavigationViewController>(screen), false);
        testsupport::advance(1);
    }
    void TearDown() override { kit::Application::sharedApplication().setDelegate(nullptr); }

    static void configure() {
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"Brand", "brisvane"},
                        {"CreditCardPaymentsEnabled", true},
                        {"CreditCardPaymentsProvider", "braintree"}});
    }

    /// Advances virtual time in small steps until `condition` holds.
    static bool advanceUntil(const std::function<bool()>& condition) {
        // Each poll moves virtual time on by 0.05 before checking, so work scheduled on the
        // virtual clock can run; waitFor decides when to give up.
        return testsupport::waitFor([&] {
            testsupport::advance(0.05);
            return condition();
        });
    }

    /// The listed methods as "<id>" or "<id> default", in order.
    QStringList listed() const {
        QStringList lines;
        // Only the first section is read; without it the result is empty.
        const auto section = screen->tableView()->sections().sectionAtIndex(0);
        for (quint64 index = 0; section && index < section->rows().count(); ++index) {
            const auto row = section->rows().rowAtIndex(index);
            const auto method = row->data().value<std::shared_ptr<ORVPaymentType>>();
            // A method without an id reads as -1. A row drawn by the default cell class gets "
            // default", so a list could read "7201", "0 default".
            QString line = QString::number(method->paymentId().value_or(-1));
            if (row->cellClass()->name == QLatin1String("ORVDefaultPaymentMethodCell")) {
                line += QStringLiteral(" default");
            }
            lines << line;
        }
        return lines;
    }

    /// The cell of `id`, scrolled into view.
    kit::TableViewCell* cellOf(qint64 id) {
        // The anchored pattern takes the id alone or with " default", so id 0 matches "0 default"
        // but never "10".
        const int row = int(listed().indexOf(QRegularExpression(QStringLiteral("^%1( default)?$").arg(id))));
        EXPECT_GE(row, 0) << id;
        const kit::IndexPath path = kit::IndexPath::forRow(row, 0);
        // Scrolled to the middle without animation, then time advanced, so cellForRow can return a
        // cell for that row.
        screen->tableView()->scrollToRow(path, kit::TableView::ScrollPosition::Middle, false);
        testsupport::advance(0.1);
        return screen->tableView()->cellForRow(path);
    }

    /// The first screen of what the list presents, if anything.
    template <typename Screen> std::shared_ptr<Screen> presented() const {
        // When the list presents a navigation controller, its first screen is cast; otherwise the
        // presented controller itself. The result is null when nothing is presented or the type
        // differs.
        const auto top = screen->presentedViewController();
        const auto navigation = std::dynamic_pointer_cast<kit::NavigationController>(top);
        return std::dynamic_pointer_cast<Screen>(navigation && !navigation->viewControllers().empty()
                                                     ? navigation->viewControllers().front()
                                                     : top);
    }

    sim::UserAccount holder;
    std::shared_ptr<AppDelegate> app;
    std::shared_ptr<ORVRootViewController> root;
    std::shared_ptr<ORVPaymentSettingsViewController> screen;
};

} // namespace

TEST_F(SettingsJourney, TheExpiringCardIsReplacedThroughTheSheetAndTheRebuiltListShowsTheNewCard) {
    ASSERT_TRUE(listed().contains(QString::number(kExpiringCard)));
    auto* cell = qobject_cast<ORVPaymentMethodCell*>(cellOf(kExpiringCard));
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->paymentWillExpireInXDaysButton()->isVisible());
    // Clicked 5 px inside the button's corner.
    QTest::mouseClick(cell->paymentWillExpireInXDaysButton(), Qt::LeftButton, {}, QPoint(5, 5));
    testsupport::advance(1);
    const auto sheet = presented<ORVCardExpireViewController>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->selectedPaymentType()->paymentId(), kExpiringCard);

    QTest::mouseClick(sheet->addNewPaymentTypeButton(), Qt::LeftButton, {}, QPoint(5, 5));
    std::shared_ptr<ORVCrudCreditCardViewController> addCard;
    // The add-card screen comes after the sheet's button in virtual time, so time is advanced
    // until it is presented.
    ASSERT_TRUE(
        advanceUntil([&] { return (addCard = presented<ORVCrudCreditCardViewController>()) != nullptr; }));
    testsupport::advance(1);
    // The add-card screen must know which card it replaces.
    EXPECT_EQ(addCard->replacePaymentTypeWithId(), kExpiringCard);

    // Typed as MMYY for December of next year: for year Y the keys are "12" and the last two
    // digits of Y+1, always a future expiry.
    const QString expiry = QStringLiteral("12") + QString::number(QDate::currentDate().year() + 1).right(2);
    for (const auto& [field, keys] :
         {std::pair<ORVCreditCardTextField*, QString>{addCard->cardNumberField(), "5555555555554444"},
          {addCard->cardExpiryField(), expiry},
          {addCard->cardCvvField(), "123"}}) {
        // Focus is requested only when the field lacks it, so each field's keys go to that field.
        if (!field->isFirstResponder()) {
            field->becomeFirstResponder();
        }
        QTest::keyClicks(field, keys);
    }
    testsupport::advance(1);
    // Add must be enabled once number, expiry and CVV are typed.
    ASSERT_TRUE(addCard->btnAdd()->isEnabled());
    QTest::mouseClick(addCard->btnAdd(), Qt::LeftButton);
    // Adding closes everything the list presented; the wait ends when nothing is presented.
    ASSERT_TRUE(advanceUntil([&] { return screen->presentedViewController() == nullptr; }));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);

    EXPECT_EQ(received("POST", "paymentmethod").jsonObject().value("ReplacesId").toInteger(), kExpiringCard);
    std::optional<qint64> newId;
    for (const auto& method : manager().currentUser()->paymentTypesCreditCards()) {
        // The new card is found by the last four digits of the typed number.
        if (method && method->lastFour() == "4444") {
            newId = method->paymentId();
        }
    }
    ASSERT_TRUE(newId.has_value());
    const QStringList rows = listed();
    // The rebuilt list shows the new card, drops the old one, and keeps pay in car last.
    EXPECT_TRUE(rows.contains(QString::number(*newId))) << rows.join(", ").toStdString();
    EXPECT_FALSE(rows.contains(QString::number(kExpiringCard))) << rows.join(", ").toStdString();
    EXPECT_EQ(rows.last(), QString::number(kPayInCar)) << "pay in car stays last";
}

TEST_F(SettingsJourney, PayInCarIsMadeTheDefaultThroughTheOtherMethodEditor) {
    ASSERT_EQ(listed().last(), QString::number(kPayInCar));
    kit::TableViewCell* cell = cellOf(kPayInCar);
    ASSERT_NE(cell, nullptr);
    // Clicked 20 px from the row's left edge at half its height.
    QTest::mouseClick(cell, Qt::LeftButton, {}, QPoint(20, cell->height() / 2));
    testsupport::advance(1);
    const auto editor = presented<ORVEditNonExternalProviderPaymentTypeViewController>();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->paymentType()->paymentId().value_or(-1), kPayInCar);
    // Save stays disabled until something is changed.
    EXPECT_FALSE(editor->saveButton()->isEnabled());
    QTest::mouseClick(editor->defaultPaymentTypeSwitch(), Qt::LeftButton);
    ASSERT_TRUE(editor->defaultPaymentTypeSwitch()->isOn());
    ASSERT_TRUE(editor->saveButton()->isEnabled());
    QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
    ASSERT_TRUE(advanceUntil([&] { return screen->presentedViewController() == nullptr; }));
    ASSERT_TRUE(waitUntilIdle());
    testsupport::advance(1);

    const QStringList rows = listed();
    // The filter keeps only rows marked " default": exactly one, and it is pay in car.
    EXPECT_EQ(rows.filter("default"), QStringList{QStringLiteral("%1 default").arg(kPayInCar)})
        << rows.join(", ").toStdString();
    const sim::UserAccount* stored = service.users().account(holder.email);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->defaultPaymentId, std::optional<qint64>(kPayInCar));
}
