/*
 * Drives the card-expiry sheet through its factory, its table delegate method and its buttons, and
 * checks what it lays out, which delegate calls it makes and which analytics events it sends. A
 * RecordingOwner acts as the sheet's delegate and notes each call along with whether the
 * navigation controller still had something presented at that moment. This lets a test tell a call
 * made before the dismissal from one made after it. The fixture presents every sheet from the
 * navigation controller of a ScreenInWindow and moves the clock past the modal transition before
 * any check. events() turns the analytics hits into strings that can be compared exactly.
 */
#include "PaymentCellsTesting.h"
#include "support/TestSupport.h"

#include "../../ui/modal/ModalTesting.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVPaymentMethodCell.h"
#include "ui/modal/ORVModalViewControllerAnimatedTransitioning.h"
#include "ui/table/ORVTableView.h"

#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/View.h"
#include "kit/ui/layout/LayoutConstraint.h"
#include "kit/ui/table/TableViewCell.h"

#include <QTest>
#include <set>

using namespace paymentcellstest;

namespace {

// Fifty milliseconds more than the modal transition lasts, so advancing by this much lets a
// presentation or dismissal that began just before run to its end.
constexpr double kPastTheTransition = ORVModalViewControllerAnimatedTransitioning::kTransitionDuration + 0.05;
using Method = ORVCardExpireViewControllerDelegate::Method;

/// Writes down what the sheet tells it, with whether the sheet was still presented then.
class RecordingOwner : public ORVCardExpireViewControllerDelegate {
public:
    // Answers yes for every method unless the test has put it in ignored;
    // AnOwnerThatDoesNotListenOnlySeesTheSheetClose relies on the sheet asking before it calls.
    bool respondsToCardExpireMethod(Method method) const override { return !ignored.count(method); }
    void didSelectPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) override {
        record("select", paymentType);
    }
    void didTouchAddPaymentTypeButtonAndShouldBeReplacedOrDeletedPaymentTypeUponRegistration(
        const std::shared_ptr<ORVPaymentType>& paymentType) override {
        record("add", paymentType);
    }
    void didTouchCancelButtonForPaymentType(const std::shared_ptr<ORVPaymentType>& paymentType) override {
        record("cancel", paymentType);
    }
    void didDismissExpireViewController() override { record("dismiss", nullptr); }

    // Every delegate callback funnels here: the call's name is appended, the argument overwrites
    // the previous one (dismiss stores null), and stillPresented records whether the presenter
    // still shows a view controller at the moment of the call.
    void record(const char* what, const std::shared_ptr<ORVPaymentType>& paymentType) {
        calls.push_back(what);
        argument = paymentType;
        stillPresented = presenter && presenter->presentedViewController() != nullptr;
    }

    // Methods the owner claims not to implement; empty by default, so every method is answered.
    std::set<Method> ignored;
    std::vector<std::string> calls;
    std::shared_ptr<ORVPaymentType> argument;
    bool stillPresented = false;
    // Set by the fixture to the navigation controller; while it stays null, stillPresented is
    // always false.
    kit::ViewController* presenter = nullptr;
};

/// The event hits sent so far: category, action and label ("-" for none).
std::vector<std::string> events() {
    std::vector<std::string> found;
    for (const auto& hit : kit::WebAnalytics::sharedInstance().hits()) {
        // Only event hits count, and the Translation category is skipped, so other hits don't
        // upset the exact vector comparisons in the tests.
        if (hit.value(kit::AnalyticsFields::HitType) == kit::AnalyticsFields::EventHit &&
            hit.value(kit::AnalyticsFields::EventCategory) != QLatin1String("Translation")) {
            const QString label = hit.contains(kit::AnalyticsFields::EventLabel)
                                      ? hit.value(kit::AnalyticsFields::EventLabel)
                                      : QStringLiteral("-");
            // For example, a hit with category Kortvarningsvy: Error, action cancel and no label
            // becomes "Kortvarningsvy: Error / cancel / -".
            const QString line = hit.value(kit::AnalyticsFields::EventCategory) + QStringLiteral(" / ") +
                                 hit.value(kit::AnalyticsFields::EventAction) + QStringLiteral(" / ") + label;
            found.push_back(line.toStdString());
        }
    }
    return found;
}

class CardExpireSheetTest : public testing::Test {
protected:
    // The presenter is the same navigation controller that listSheet and present use, so
    // stillPresented reflects the sheets these tests show.
    CardExpireSheetTest() {
        prepare();
        owner->presenter = shown.navigation.get();
    }
    // Puts the device profile back to 375x667, because one test switches it with setCurrent and
    // the change would otherwise outlive that test.
    ~CardExpireSheetTest() override { kit::DeviceProfile::setCurrent(kit::DeviceProfile::named("375x667")); }

    // Builds a sheet through the factory that takes the list of all methods and the cancel
    // button's text, then presents it, so the returned sheet is already fully on screen.
    std::shared_ptr<ORVCardExpireViewController>
    listSheet(const std::shared_ptr<ORVPaymentType>& selected,
              const ORVCardExpireViewController::PaymentTypes& all, const QString& cancelText) {
        auto sheet = ORVCardExpireViewController::
            newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
                shown.navigation.get(), owner, selected, all, cancelText);
        present(sheet);
        return sheet;
    }

    void present(const std::shared_ptr<ORVCardExpireViewController>& sheet) {
        shown.navigation->presentViewController(sheet, true);
        // The presentation is animated, so the clock is moved past its end before the caller
        // checks views or constraints.
        testsupport::advance(kPastTheTransition);
    }

    static void touch(kit::Button* button) {
        // A null button fails the test here instead of reaching mouseClick; as an ASSERT inside a
        // helper, it only returns from touch, and the test body carries on.
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    }

    modaltest::ScreenInWindow shown;
    std::shared_ptr<RecordingOwner> owner = std::make_shared<RecordingOwner>();
};

} // namespace

TEST_F(CardExpireSheetTest, ACardInErrorOffersTheOtherUsableMethods) {
    const auto broken = card(1, "error");
    const auto second = card(2);
    const auto wallet = method(3, "external", "PayPal", "error");
    const auto cash = payInCar();
    // The selected card and the wallet, both in error, are left out of the offer, which leaves
    // card 2 and then paying in the car, in that order.
    const auto sheet = listSheet(broken, {broken, second, wallet, cash}, text("payment_type_pay_in_car"));

    ASSERT_EQ(sheet->availablePaymentTypes().size(), 2);
    EXPECT_EQ(sheet->availablePaymentTypes().at(0), second);
    EXPECT_EQ(sheet->availablePaymentTypes().at(1), cash);
    EXPECT_TRUE(sheet->userHasMultiplePaymentTypesView()->isVisible());
    EXPECT_FALSE(sheet->userOnlyHasPayInCardContainerView()->isVisible());
    // Two offered rows of 55 each make the list 110 high, matching the row height checked below.
    EXPECT_EQ(sheet->paymentMethodTableViewHeightConstraint()->constant(), 110);
    EXPECT_EQ(sheet->paymentTypeTableView()->height(), 110);
    EXPECT_EQ(sheet->addNewPaymentTypeButton()->title().toLower(), text("replace_card").toLower());
    EXPECT_EQ(sheet->screenName(), "Kortvarningsvy: Error");
    EXPECT_EQ(sheet->titleLabel()->text(), broken->paymentTypeNotification()->paymentTypeNotificationTitle());
    EXPECT_EQ(sheet->paymentTypeTitleLabel()->text(), broken->displayTitle());
    EXPECT_EQ(sheet->paymentTypeImageView()->borderWidth(), 1);
    // There is no cancel description here, so both spacing constraints around it collapse to zero.
    EXPECT_FALSE(sheet->cancelDescriptionLabel()->isVisible());
    EXPECT_EQ(sheet->spaceAboveCancelLabelConstraint()->constant(), 0);
    EXPECT_EQ(sheet->spaceBetweenCancelLabelAndButtonConstraint()->constant(), 0);

    auto* row = qobject_cast<ORVPaymentMethodCell*>(sheet->paymentTypeTableView()->cellForRow({0, 0}));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->height(), 55);
    EXPECT_EQ(row->textLabel()->text(), second->displayTitle());
    EXPECT_EQ(row->textLabelX(), 83);
    EXPECT_FALSE(row->canHaveRightAccessory());
    EXPECT_EQ(row->paymentMethodAcessoryType(), 0u);
}

TEST_F(CardExpireSheetTest, OnlyPayInCarLeftShowsNoList) {
    const auto broken = card(1, "error");
    // With paying in the car as the only other method, the list gives way to the pay-in-car
    // container and its height drops to zero.
    const auto sheet = listSheet(broken, {broken, payInCar()}, text("payment_type_pay_in_car"));
    EXPECT_TRUE(sheet->userOnlyHasPayInCar());
    EXPECT_FALSE(sheet->userHasMultiplePaymentTypesView()->isVisible());
    EXPECT_TRUE(sheet->userOnlyHasPayInCardContainerView()->isVisible());
    EXPECT_EQ(sheet->paymentMethodTableViewHeightConstraint()->constant(), 0);
}

TEST_F(CardExpireSheetTest, TheListShowsTwoAndAHalfRowsOnTheSmallestPhoneElseThreeAndAHalf) {
    const struct {
        const char* device;
        double height;
    } cases[] = {{"320x480", 137.5}, {"320x568", 192.5}, {"414x736", 192.5}};
    // Seven cards leave six to offer, more than fit, so the height is capped: 2.5 rows of 55 gives
    // 137.5 on 320x480, and 3.5 rows gives 192.5 on the taller screens.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        kit::DeviceProfile::setCurrent(kit::DeviceProfile::named(c.device));
        ORVCardExpireViewController::PaymentTypes all{card(1, "warning", 3)};
        for (int id = 2; id <= 7; ++id) {
            all.append(card(id));
        }
        // Built directly and loaded without being presented, since only the list's height
        // constraint is checked.
        auto sheet =
            kit::makeShared<ORVCardExpireViewController>(owner, all.front(), all, true, QString(), "Avbryt");
        sheet->loadViewIfNeeded();
        EXPECT_EQ(sheet->paymentMethodTableViewHeightConstraint()->constant(), c.height);
    }
}

TEST_F(CardExpireSheetTest, AWarningIsTitledFromItsKeyAndAddingPassesTheCard) {
    // The title comes from the downloaded text keyed by the notice type, with %d filled by the
    // card's days left, 12 here.
    useDownloadedTexts(QJsonObject{{"payment_warning_paymentexpiration", "Kortet går ut om %d dagar"}});
    const auto expiring = card(1, "warning", 12);
    // Made without a list of methods, so the list stays hidden and zero high.
    auto sheet =
        ORVCardExpireViewController::newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
            shown.navigation.get(), owner, expiring, QString(), text("cancel"));
    present(sheet);
    EXPECT_EQ(sheet->titleLabel()->text(), QString::fromUtf8("Kortet går ut om 12 dagar"));
    EXPECT_EQ(sheet->screenName(), "Kortvarningsvy: Warning");
    EXPECT_EQ(sheet->addNewPaymentTypeButton()->title().toLower(), text("payment_method_add_card").toLower());
    EXPECT_FALSE(sheet->userHasMultiplePaymentTypesView()->isVisible()) << "the settings list offers no list";
    EXPECT_EQ(sheet->paymentMethodTableViewHeightConstraint()->constant(), 0);

    // Touched twice: the second touch must not reach the owner again, because the sheet is already
    // going away.
    touch(sheet->addNewPaymentTypeButton());
    touch(sheet->addNewPaymentTypeButton());
    ASSERT_EQ(owner->calls, std::vector<std::string>{"add"}) << "one action only";
    EXPECT_EQ(owner->argument, expiring);
    EXPECT_TRUE(owner->stillPresented) << "told while the sheet slides away";
    testsupport::advance(kPastTheTransition);
    EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
    // A single event under the warning screen name, with no label.
    EXPECT_EQ(events(), std::vector<std::string>{"Kortvarningsvy: Warning / add new payment method / -"});
}

TEST_F(CardExpireSheetTest, TheCancelButtonCountsAsPayingInTheCarByItsText) {
    // The cancel text decides the event: either wording of paying in the car, Swedish or English,
    // is logged as a change to Betala i bil, while any other text counts as a cancel, even one
    // that is only part of it, such as BIL.
    const struct {
        const char* text;
        const char* event;
    } cases[] = {{"Betala i bil", "change / Betala i bil"},
                 {"Pay in car", "change / Betala i bil"},
                 {"Avbryt", "cancel / -"},
                 {"BIL", "cancel / -"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Events pile up across cases, so each case compares against the count taken before it.
        const size_t before = events().size();
        owner->calls.clear();
        const auto broken = card(1, "error");
        const auto sheet = listSheet(broken, {broken, card(2), payInCar()}, QString::fromLatin1(c.text));
        EXPECT_EQ(sheet->cancelButton()->title().toLower(), QString::fromLatin1(c.text).toLower());
        touch(sheet->cancelButton());
        EXPECT_EQ(owner->calls, std::vector<std::string>{"cancel"});
        EXPECT_EQ(owner->argument, broken);
        ASSERT_EQ(events().size(), before + 1);
        EXPECT_EQ(events().back(), std::string("Kortvarningsvy: Error / ") + c.event);
        // Lets this case's sheet finish dismissing before the next one is presented from the same
        // navigation controller.
        testsupport::advance(kPastTheTransition);
    }
}

TEST_F(CardExpireSheetTest, PickingAnotherMethodReportsItWithItsAnalyticsLabel) {
    const auto broken = card(1, "error");
    const auto cash = payInCar();
    const auto sheet = listSheet(broken, {broken, card(2), cash}, text("payment_type_pay_in_car"));
    // Calls the table delegate directly; the offered list is card 2 then cash, so row 1 is the
    // pay-in-car method.
    sheet->tableViewDidSelectRowAtIndexPath(*sheet->paymentTypeTableView(), kit::IndexPath::forRow(1, 0));
    EXPECT_EQ(owner->calls, std::vector<std::string>{"select"});
    EXPECT_EQ(owner->argument, cash);
    EXPECT_EQ(events(), std::vector<std::string>{"Kortvarningsvy: Error / change / " +
                                                 cash->displayNameForAnalytics().toStdString()});
}

TEST_F(CardExpireSheetTest, ATapOutsideTellsTheOwnerBeforeTheSheetGoes) {
    const auto sheet = listSheet(card(1, "error"), {card(2), card(3)}, "Avbryt");
    // The second tap must be ignored: the owner hears one dismiss while the sheet is still
    // presented, and one cancel event is logged.
    sheet->didTapOutsideView();
    sheet->didTapOutsideView();
    EXPECT_EQ(owner->calls, std::vector<std::string>{"dismiss"});
    EXPECT_TRUE(owner->stillPresented);
    EXPECT_EQ(events(), std::vector<std::string>{"Kortvarningsvy: Error / cancel / -"});
    testsupport::advance(kPastTheTransition);
    EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
}

TEST_F(CardExpireSheetTest, AnOwnerThatDoesNotListenOnlySeesTheSheetClose) {
    // With the add and dismiss callbacks declined, touching add still closes the sheet but calls
    // nothing and logs nothing.
    owner->ignored = {Method::DidTouchAddPaymentTypeButton, Method::DidDismiss};
    const auto sheet = listSheet(card(1, "error"), {card(2)}, "Avbryt");
    touch(sheet->addNewPaymentTypeButton());
    testsupport::advance(kPastTheTransition);
    EXPECT_TRUE(owner->calls.empty());
    EXPECT_TRUE(events().empty());
    EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);

    std::weak_ptr<RecordingOwner> gone;
    {
        auto temporary = std::make_shared<RecordingOwner>();
        gone = temporary;
        auto sheet2 = ORVCardExpireViewController::
            newCardExpireThatWillBePresentedViewControllerPresentedByViewController(
                shown.navigation.get(), temporary, card(1, "error"), QString(), "Avbryt");
        present(sheet2);
        // The test's only strong reference is dropped before cancel is touched; the sheet must
        // still close, and the owner must be freed afterwards.
        temporary.reset();
        touch(sheet2->cancelButton());
    }
    testsupport::advance(kPastTheTransition);
    EXPECT_TRUE(gone.expired());
    EXPECT_EQ(shown.navigation->presentedViewController(), nullptr);
}
