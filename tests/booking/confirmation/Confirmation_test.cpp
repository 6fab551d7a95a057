/*
 * Tests for the booking confirmation screen, driven through its public methods, notifications and
 * simulated touches. Each test shapes a draft order, a user and the global client config, calls
 * open() to show the screen, and then checks the table sections, the payment area, the badges, the
 * dialogs it presents and the JSON body the draft would send. The config and the current user live
 * in shared managers, not in the fixture, so shaping must come before open(): open() persists the
 * user and may copy the user's payment methods into the draft. Repricing adds a local HTTP service
 * that answers the trip calculation request, so price round trips can be checked.
 */
#include "../../ui/base/BaseScreenTesting.h"
#include "../BookingTesting.h"
#include "kit/scroll/Finger.h"
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "booking/ORVOrderInformation.h"
#include "booking/ORVPromotion.h"
#include "booking/ORVTravelInformation.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVConfirmFromToCell.h"
#include "booking/dialogs/ORVCustomFieldCell.h"
#include "booking/dialogs/ORVCustomFieldTextFieldCell.h"
#include "booking/dialogs/ORVCustomFieldsViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "core/ORVAddress.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVPassengerOption.h"
#include "core/ORVPaymentType.h"
#include "core/ORVPaymentTypeNotification.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "payments/ORVAddPaymentMethodCell.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVColoredPaymentHeaderCell.h"
#include "payments/ORVColoredPaymentMethodCell.h"
#include "payments/ORVPaymentMethodTeaserCell.h"
#include "sim/BookingService.h"
#include "ui/ORVStyledControls.h"
#include "ui/table/ORVTableViewSection.h"

#include "booking/dialogs/ORVPriceInformationModalViewController.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/AlertQueue.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"
#include "kit/ui/controls/ImageView.h"
#include "kit/ui/controls/Label.h"
#include "kit/ui/controls/WidgetAlpha.h"
#include "payments/ORVCrudCreditCardViewController.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

using Screen = ORVBookingConfirmationViewController;

/// Texts in test messages as they read.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// Builds an address from the JSON keys the address parser reads. A street is a road with number 1.
// An airport is an institution with subtype airport, and the cases below show it adds the
// FlightNumber section.
std::shared_ptr<ORVAddress> address(const char* street, bool airport = false) {
    QJsonObject json{{"StreetName", street}, {"StreetNumber", 1}, {"City", "Uppsala"}, {"Type", "road"}};
    if (airport) {
        // The airport object replaces the road one as a whole, so it has no street name or number;
        // the name key carries the text instead.
        json = QJsonObject{
            {"Name", street}, {"Type", "institution"}, {"SubType", "airport"}, {"City", "Uppsala"}};
    }
    return ORVAddress::addressFromJsonDictionary(json);
}

// Parses one payment method from JSON text. Malformed text makes QJsonDocument return a null
// document, whose object() is empty.
std::shared_ptr<ORVPaymentType> method(const char* json) {
    return ORVPaymentType::paymentTypeWithDictionary(QJsonDocument::fromJson(json).object());
}

/// A draft, a user and a window; each test shapes them and then opens the screen.
struct Fixture {
    // Registration and the brand come before the first config, since config and the styled
    // controls read them. The draft's total of 245 is the base of 230 plus the fee of 15, in SEK,
    // and the Repricing test's unchanged answer repeats these numbers.
    Fixture() {
        ORVArchiveClasses::registerArchiveClasses();
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
        // Resets the shared config to the brand alone, so a config set by an earlier test or case
        // does not carry into this fixture.
        config({});
        draft = std::make_shared<ORVOrderInformation>();
        trip = draft->travelInformation();
        trip->setTravelFrom(address("Storgatan"));
        trip->setTravelTo(address("Kungsgatan"));
        draft->setCurrency(QStringLiteral("SEK"));
        draft->setTotalPrice(245);
        draft->setBasePrice(230);
        draft->setFeeAmount(15);
        user.setUsername(QStringLiteral("anna@brisvane.se"));
        user.setIsAnonymous(false);
        // Card id 11 is the id the broadcast test later posts to select this card.
        card = method(R"({"Id": 11, "Type": "external", "Brand": "Visa", "LastFour": "4242"})");
        payInCar = ORVPaymentType::paymentTypeForPayCash();
    }

    // Static because the config belongs to the shared manager, not to a fixture; cases can call it
    // after building a fresh Fixture. The Brand key is added only when the caller gave none, so a
    // test that names its own brand keeps it.
    static void config(QJsonObject values) {
        if (!values.contains("Brand")) {
            values.insert("Brand", "brisvane");
        }
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(values);
    }

    // The user is persisted first, so currentUser() returns the test's shaping. The draft's
    // available methods come from that user only when the test set none itself.
    std::shared_ptr<Screen> open() {
        ORVUserManager::sharedManager().persistUser(user);
        if (!draft->availablePaymentTypes()) {
            draft->setAvailablePaymentTypes(ORVUserManager::sharedManager().currentUser()->paymentTypes());
        }
        screen = Screen::controllerWithOrderInformation(draft);
        // A plain root controller under the screen gives the screen something to pop back to; the
        // failed-price test expects only that root to remain.
        navigation = kit::makeShared<kit::NavigationController>(kit::makeShared<kit::ViewController>());
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        navigation->pushViewController(screen, false);
        // Lets the push, the layout and the first table load settle before the test reads any row.
        testsupport::advance(1);
        return screen;
    }

    // Keys of the top table's sections in display order, which is the order the section
    // expectations compare.
    QStringList topSections() const {
        QStringList keys;
        for (const auto& section : screen->topTableView()->sections()) {
            keys << section->key();
        }
        return keys;
    }

    /// What the payment area shows from the top: "header", "add", or the method's type.
    QStringList paymentRows() const {
        QStringList rows;
        for (kit::TableViewCell* cell : screen->paymentCellsFromTheTop()) {
            if (qobject_cast<ORVColoredPaymentHeaderCell*>(cell)) {
                rows << "header";
            } else if (qobject_cast<ORVAddPaymentMethodCell*>(cell)) {
                rows << "add";
            } else if (auto* method = qobject_cast<ORVColoredPaymentMethodCell*>(cell)) {
                // A method cell with no payment type reads "none", the state of a draft whose
                // method was never set.
                rows << (method->paymentType() ? method->paymentType()->type() : QStringLiteral("none"));
            }
        }
        return rows;
    }

    /// The middle of a row of `table` on the window.
    QPoint onScreen(kit::TableView& table, const kit::IndexPath& displayed) const {
        return table.contentView()->mapTo(&window, table.rectForRow(displayed).center());
    }

    /// A promotion of the card processor's Visa cards, with its texts.
    static std::shared_ptr<ORVPromotion> cardPromotion() {
        return ORVPromotion::promotionWithJsonDictionary(
            QJsonDocument::fromJson(R"({"Id": "promo", "Type": "PaymentTypes", "TotalAmount": 220,
                "PaymentTypes": [{"Type": "external", "Brand": "Visa"}]})")
                .object());
    }

    // The index counts rows from the bottom of the payment table and is mapped through
    // displayIndexPath. The selection goes straight to the delegate method, not through a touch,
    // and one second is advanced so any open or close animation finishes.
    void tapPaymentRow(int fromTheBottom) {
        auto& table = *screen->bottomTableView();
        screen->tableViewDidSelectRowAtIndexPath(
            table, screen->displayIndexPath(table, kit::IndexPath::forRow(fromTheBottom, 0)));
        testsupport::advance(1);
    }

    // Members are destroyed in reverse order, so the screen and navigation go before the window
    // that shows them.
    kit::Window window;
    std::shared_ptr<kit::NavigationController> navigation;
    std::shared_ptr<ORVOrderInformation> draft;
    std::shared_ptr<ORVTravelInformation> trip;
    ORVUser user;
    std::shared_ptr<ORVPaymentType> card;
    std::shared_ptr<ORVPaymentType> payInCar;
    std::shared_ptr<Screen> screen;
};

// Mixing Fixture into the gtest class lets tests use its members directly. Cases that need clean
// state construct their own Fixture t, whose constructor resets the config.
class Confirmation : public testing::Test, public Fixture {};

} // namespace

// Each case builds a fresh Fixture, so a case's config, trip or user cannot leak into the next.
TEST_F(Confirmation, SectionsFollowTheTripTheUserAndTheOffer) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> shape;
        QStringList sections;
        // Rows in OrderInformation: from and to make 2; a via address and a passenger option add
        // one row each, making 4.
        int orderRows;
    };
    const Case cases[] = {
        {"plain trip", [](Fixture&) {}, {"OrderInformation", "ContactInformation"}, 2},
        {"via and passengers",
         [](Fixture& t) {
             t.trip->setTravelVia(address("Vaksalagatan"));
             auto option = std::make_shared<ORVPassengerOption>();
             t.trip->setPassengerOption(option);
         },
         {"OrderInformation", "ContactInformation"},
         4},
        {"airport pickup",
         [](Fixture& t) { t.trip->setTravelFrom(address("Vallby flygplats", true)); },
         {"OrderInformation", "FlightNumber", "ContactInformation"},
         2},
        {"required custom fields",
         [](Fixture& t) {
             const ORVOrderInformation::CustomFields fields{
                 bookingtest::customField("1", "Cost", nullptr, true)};
             t.user.setCustomFields(fields);
             t.draft->setCustomFields(fields);
         },
         {"OrderInformation", "CustomFields", "ContactInformation"},
         2},
        {"no card with card payments",
         [](Fixture&) {
             // Card payments on and no card on the user makes the AddPaymentType invitation
             // section appear.
             config({{"CreditCardPaymentsEnabled", true}});
         },
         {"OrderInformation", "AddPaymentType", "ContactInformation"},
         2},
        {"a promotion for an unselected card",
         [](Fixture& t) {
             // The promotion covers Visa cards while the chosen method is pay in car, which brings
             // in the userCanUseDiscount section.
             t.user.setPaymentTypes(ORVUser::PaymentTypes{t.card, t.payInCar});
             t.draft->setPaymentType(t.payInCar);
             t.draft->setPromotions(ORVOrderInformation::Promotions{ORVPromotion::promotionWithJsonDictionary(
                 QJsonDocument::fromJson(R"({"Id": "promo", "Type": "PaymentTypes", "TotalAmount": 220,
                     "PaymentTypes": [{"Type": "external", "Brand": "Visa"}]})")
                     .object())});
         },
         {"OrderInformation", "userCanUseDiscount", "ContactInformation"},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture t;
        c.shape(t);
        t.open();
        EXPECT_EQ(t.topSections(), c.sections);
        EXPECT_EQ(t.screen->topTableView()->sections().sectionWithKey("OrderInformation")->rows().count(),
                  static_cast<quint64>(c.orderRows));
        // No cell is made for a row that is not there: nothing would ever free it.
        int strayTeasers = 0;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            strayTeasers += qobject_cast<ORVPaymentMethodTeaserCell*>(widget) != nullptr;
        }
        EXPECT_EQ(strayTeasers, 0);
    }
}

// The draft chooses a station wagon but offers no addons, so no OrderOptions row appears. A second
// fixture offering one addon, with nothing chosen, gets the row.
TEST_F(Confirmation, TheExtrasRowFollowsTheOfferNotTheChoice) {
    draft->setAvaliableAddons(QStringList{});
    draft->setAddons({ORVOrderInformation::StationWagon});
    open();
    EXPECT_FALSE(screen->topTableView()->sections().rowWithKey("OrderOptions"));
    Fixture offered;
    offered.draft->setAvaliableAddons(QStringList{ORVOrderInformation::EnvironmentallyFriendlyCar});
    offered.open();
    EXPECT_TRUE(offered.screen->topTableView()->sections().rowWithKey("OrderOptions"));
}

// Margins grow by 36 for each shown badge to the right. The environmental badge sits at the edge
// (24). Fossil-free moves to 60 only when the environmental badge shows. The wagon gets 24 plus 36
// per shown badge among the other two, so all three give 24, 60, 96.
TEST_F(Confirmation, BadgesPackFromTheRightEdge) {
    open();
    struct Case {
        QSet<QString> chosen;
        double environmental, fossil, wagon;
    };
    const Case cases[] = {
        {{ORVOrderInformation::StationWagon}, 24, 24, 24},
        {{ORVOrderInformation::FossilFree}, 24, 24, 60}, // only the shown badge counts
        {{ORVOrderInformation::EnvironmentallyFriendlyCar}, 24, 60, 60},
        {{ORVOrderInformation::EnvironmentallyFriendlyCar, ORVOrderInformation::FossilFree,
          ORVOrderInformation::StationWagon},
         24,
         60,
         96},
    };
    // The cases run one after another on the same screen, so each selection replaces the previous
    // one.
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringList(c.chosen.values()).join(',').toStdString());
        screen->finishedAddonSelectionWithResult(c.chosen);
        EXPECT_EQ(screen->environmentalCarRightMarginConstraint(), c.environmental);
        EXPECT_EQ(screen->fossilfreeRightMarginConstraint(), c.fossil);
        EXPECT_EQ(screen->stationWagonRightMarginConstraint(), c.wagon);
        // The plus that invites picking addons is hidden whenever a selection holds at least one
        // addon.
        EXPECT_TRUE(screen->addonsPlus()->isHidden());
    }
}

TEST_F(Confirmation, TheTravellerRowShowsTheNameWithoutItsTrailingBlank) {
    open();
    // First name "Anna" and a blank last name store "Anna  " in the draft (name, separator,
    // blank). The label trims the trailing blanks.
    screen->didUpdateFirstName(QStringLiteral("Anna"), QStringLiteral(" "));
    EXPECT_EQ(draft->customerName(), QStringLiteral("Anna  "));
    EXPECT_EQ(screen->travelerLabel()->text(), QStringLiteral("Anna"));
    // When both parts are blank the stored name is empty and the title falls back to the localized
    // prompt.
    screen->didUpdateFirstName(QStringLiteral(" "), QString());
    EXPECT_TRUE(draft->customerName().isEmpty());
    EXPECT_EQ(screen->travelerTitleLabel()->text(),
              ORVLocalization::sharedLocalization().getStringForKey(QStringLiteral("enter_name_and_number")));
    // With an empty name the label still puts the comma before the number.
    screen->didUpdateNumber(QStringLiteral("+46701234567"));
    EXPECT_EQ(screen->travelerLabel()->text(), QStringLiteral(", +46701234567"));
}

// Closed, the area is the 33-point header plus one 55-point method row, 88 in all. Fixed prices
// make it touchable.
TEST_F(Confirmation, ClosedPaymentAreaIsTheMethodUnderItsHeader) {
    config({{"FixedPriceEnabled", true}, {"CreditCardPaymentsEnabled", true}});
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    draft->setPaymentType(card);
    open();
    EXPECT_EQ(screen->bottomTableViewHeightConstraint()->constant(), 88);
    EXPECT_EQ(paymentRows(), (QStringList{"header", "external"}));
    EXPECT_TRUE(screen->isBottomTableViewTouchable());
}

TEST_F(Confirmation, TheOpenListShowsTheOtherMethodsAndTheAddRow) {
    config({{"FixedPriceEnabled", true}, {"CreditCardPaymentsEnabled", true}});
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    draft->setPaymentType(card);
    open();
    // Row 0 from the bottom of the closed area is the chosen method; tapping it opens the list in
    // isolation behind a background view.
    tapPaymentRow(0);
    EXPECT_TRUE(screen->bottomTableViewIsolated());
    EXPECT_FALSE(screen->isolationBackgroundView()->isHidden());
    EXPECT_EQ(paymentRows(), (QStringList{"header", "external", "paycash", "add"}));
    // Open: the header (33) plus three 55-point rows (card, pay in car, add) is 198. The price
    // container slides off to the left, giving a negative margin.
    EXPECT_EQ(screen->bottomTableViewHeightConstraint()->constant(), 3 * 55 + 33);
    EXPECT_LT(screen->priceContainerViewLeftMargin(), 0);
    // Choosing another method closes the list, which shrinks back to header and choice (88) and
    // slides the price back to margin 0.
    tapPaymentRow(1); // pay in car, counted from the bottom: add, pay in car
    EXPECT_TRUE(draft->paymentType()->isPayCash());
    EXPECT_FALSE(screen->bottomTableViewIsolated());
    EXPECT_EQ(paymentRows(), (QStringList{"header", "paycash"}));
    EXPECT_EQ(screen->bottomTableViewHeightConstraint()->constant(), 88);
    EXPECT_EQ(screen->priceContainerViewLeftMargin(), 0);
}

// Without card payments there is no add row. With no method on the draft, the open list shows
// "none" in the chosen place and leaves pay in car out of the others.
TEST_F(Confirmation, ADraftWithoutAMethodCountsPayInCarAsChosen) {
    config({{"FixedPriceEnabled", true}});
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    open();
    tapPaymentRow(0);
    EXPECT_EQ(paymentRows(), (QStringList{"header", "none", "external"}));
    // Counted from the bottom, the open list reads external (0) then none (1).
    tapPaymentRow(1); // the chosen one again only closes
    EXPECT_EQ(draft->paymentType(), nullptr);
    EXPECT_EQ(paymentRows(), (QStringList{"header", "none"}));
}

// Without FixedPriceEnabled, the area takes no touches, the price info icon is hidden, and the
// method row hides its expand arrow.
TEST_F(Confirmation, WithoutFixedPricesThePaymentAreaDoesNotReact) {
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    draft->setPaymentType(card);
    open();
    EXPECT_FALSE(screen->isBottomTableViewTouchable());
    EXPECT_TRUE(screen->smallInfoIcon()->isHidden());
    auto* method = qobject_cast<ORVColoredPaymentMethodCell*>(screen->paymentCellsFromTheTop().value(1));
    ASSERT_NE(method, nullptr);
    EXPECT_TRUE(method->expandImageView()->isHidden());
}

// The invoice (id 12) is the user's default. Each case first resets the draft to pay in car, so a
// selection is always a visible change.
TEST_F(Confirmation, TheBroadcastSelectsTheNewMethodOrTheDefault) {
    config({{"FixedPriceEnabled", true}});
    auto invoice = method(R"({"Id": 12, "Type": "invoice", "Label": "Firm"})");
    user.setPaymentTypes(ORVUser::PaymentTypes{invoice, card, payInCar});
    user.setDefaultPaymentId(12);
    draft->setPaymentType(payInCar);
    open();
    struct Case {
        QVariant id;
        const char* type;
    };
    // A qint64 or numeric string id that matches selects that method (11 is the card). A missing,
    // unknown, non-numeric or null id falls back to the default invoice.
    const Case cases[] = {
        {QVariant(qint64(11)), "external"},         {QVariant(), "invoice"},
        {QVariant(qint64(99)), "invoice"},          {QVariant(QStringLiteral("11")), "external"},
        {QVariant(QStringLiteral("x")), "invoice"}, {QVariant::fromValue(nullptr), "invoice"}};
    for (const Case& c : cases) {
        draft->setPaymentType(payInCar);
        QVariantMap info;
        if (c.id.isValid()) {
            // The key is left out entirely for the case with an invalid QVariant, which differs
            // from posting a null value.
            info.insert(Screen::UserInfoPaymentIdKey, c.id);
        }
        kit::NotificationCenter::defaultCenter().postNotification(Screen::BroadcastIdentifier, {}, info);
        ASSERT_NE(draft->paymentType(), nullptr);
        EXPECT_EQ(draft->paymentType()->type(), QString::fromLatin1(c.type)) << c.id.toString().toStdString();
        EXPECT_EQ(paymentRows().value(1), QString::fromLatin1(c.type));
    }
}

// The expired card (error level, 0 days left) and the expiring one (warning, 5 days left) carry
// payment notices of the same type. The expired card is chosen.
TEST_F(Confirmation, TheExpirySheetOffersWhatTheNoticeCallsFor) {
    config({{"FixedPriceEnabled", true}});
    auto expired = method(R"({"Id": 21, "Type": "external", "Brand": "Visa",
        "Notification": {"Level": "error", "Type": "paymentexpiration", "DaysLeft": 0}})");
    auto expiring = method(R"({"Id": 22, "Type": "external", "Brand": "MasterCard",
        "Notification": {"Level": "warning", "Type": "paymentexpiration", "DaysLeft": 5}})");
    user.setPaymentTypes(ORVUser::PaymentTypes{expired, expiring, payInCar});
    draft->setPaymentType(expired);
    open();
    const auto sheet = [this] {
        return std::dynamic_pointer_cast<ORVCardExpireViewController>(screen->presentedViewController());
    };

    // Id 404 matches none of the user's methods, so the notice is ignored and no sheet appears.
    kit::NotificationCenter::defaultCenter().postNotification(Screen::TouchedPaymentExpireButtonNotification,
                                                              qint64(404));
    EXPECT_EQ(sheet(), nullptr) << "not one of the passenger's methods";

    // With the flag set, as after an order refused for its payment method, the expired card's
    // sheet offers pay in car as its cancel action and two methods to switch to.
    screen->setDidTryToPlaceOrderButThereWasAnPaymentTypeError(true);
    kit::NotificationCenter::defaultCenter().postNotification(Screen::TouchedPaymentExpireButtonNotification,
                                                              qint64(21));
    testsupport::advance(1);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->cancelButtonText(),
              ORVLocalization::sharedLocalization().getStringForKey("payment_type_pay_in_car"));
    EXPECT_EQ(sheet()->availablePaymentTypes().size(), 2);
    // Cancelling selects pay in car. The next two checks show the screen then clears the flag and
    // retries placing the order.
    sheet()->didTouchCancelButton();
    testsupport::advance(1);
    EXPECT_TRUE(draft->paymentType()->isPayCash());
    // Back in view, the attempt runs again with the new method: the flag is down (pay in car has
    // no notice) and placing stops at the missing traveller.
    EXPECT_FALSE(screen->didTryToPlaceOrderButThereWasAnPaymentTypeError());
    ASSERT_NE(
        std::dynamic_pointer_cast<ORVNameAndNumberModalViewController>(screen->presentedViewController()),
        nullptr);
    // The name-and-number dialog is dismissed before the next sheet, since the screen presents one
    // controller at a time.
    screen->dismissViewController(false);
    testsupport::advance(1);

    // The warning-level card gets the later option as its cancel text and no methods to switch to.
    screen->presentCardExpireViewControllerForPaymentTypeWithId(22);
    testsupport::advance(1);
    ASSERT_NE(sheet(), nullptr);
    EXPECT_EQ(sheet()->cancelButtonText(),
              ORVLocalization::sharedLocalization().getStringForKey("wait_until_later"));
    EXPECT_TRUE(sheet()->availablePaymentTypes().isEmpty());
    // A request while a sheet is shown keeps the current sheet, which still belongs to card 22.
    screen->presentCardExpireViewControllerForPaymentTypeWithId(21);
    EXPECT_EQ(sheet()->selectedPaymentType()->paymentIdValue(), 22) << "no second sheet while one is up";
    // Tapping outside changes neither the flag nor the chosen method.
    sheet()->didTapOutside();
    testsupport::advance(1);
    EXPECT_FALSE(screen->didTryToPlaceOrderButThereWasAnPaymentTypeError());
    EXPECT_TRUE(draft->paymentType()->isPayCash());
}

// Custom fields belong to the invoice: the section and the FieldList key of the order body appear
// only while the invoice is chosen.
TEST_F(Confirmation, ChoosingPayInCarRemovesTheCustomFieldsAndInvoiceBringsThemBack) {
    config({{"FixedPriceEnabled", true}});
    auto invoice = method(R"({"Id": 12, "Type": "invoice", "Label": "Firm"})");
    const ORVOrderInformation::CustomFields fields{
        bookingtest::customField("1", "Cost", nullptr, true),
        bookingtest::customField("2", "Dept", "Sales", false, true)};
    user.setCustomFields(fields);
    user.setPaymentTypes(ORVUser::PaymentTypes{invoice, card, payInCar});
    draft->setCustomFields(fields);
    draft->setPaymentType(invoice);
    open();
    ASSERT_TRUE(topSections().contains("CustomFields"));
    // A custom field row is 40 points plus 20 per text line. The test expects two lines in the
    // unlocked row (80) and one in the locked row (60).
    EXPECT_EQ(screen->topTableView()->sections().rowWithKey("CustomFieldUnlocked")->height(), 20 * 2 + 40);
    EXPECT_EQ(screen->topTableView()->sections().rowWithKey("CustomFieldLocked")->height(), 20 * 1 + 40);
    // Pay in car, then invoice, then card walks through removing, restoring and removing the
    // section again on one screen.
    for (const auto& [chosen, present] :
         {std::pair{payInCar, false}, std::pair{invoice, true}, std::pair{card, false}}) {
        screen->setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(chosen);
        testsupport::advance(1);
        EXPECT_EQ(topSections().contains("CustomFields"), present) << chosen->type().toStdString();
        EXPECT_EQ(draft->toJSONDictionary().contains("FieldList"), present)
            << "the order sends what the confirmation shows";
    }
    // An empty required field reads as its name, a colon, and the localized required marker in
    // parentheses.
    EXPECT_EQ(
        Screen::customFieldCellTextForCustomField(*fields.first()),
        "Cost: (" +
            ORVLocalization::sharedLocalization().getStringForKey("confirm_booking_custom_field_required") +
            ")");
}

// The fixture's first user pays by invoice and has the Cost field. The cases switch to a second
// user and check that the sections, the chosen method, the traveller row and the field names all
// follow the new user.
TEST_F(Confirmation, AnotherUserFillsTheDraftAgainAndTheCustomFieldsFollowInTheirPlace) {
    const auto invoice = method(R"({"Id": 13, "Type": "invoice", "Label": "Ek AB"})");
    const auto project = bookingtest::customField("7", "Projekt", nullptr, true);
    struct Case {
        const char* name;
        ORVUser::PaymentTypes methods;
        std::optional<ORVOrderInformation::CustomFields> fields;
        QStringList sections;
    };
    const Case cases[] = {
        {"other fields",
         {invoice, payInCar},
         {{project}},
         {"OrderInformation", "CustomFields", "AddPaymentType", "ContactInformation"}},
        {"no fields",
         {invoice, payInCar},
         std::nullopt,
         {"OrderInformation", "AddPaymentType", "ContactInformation"}},
        {"pays in the car",
         {payInCar},
         {{project}},
         {"OrderInformation", "AddPaymentType", "ContactInformation"}},
        {"a card", {card, invoice}, {{project}}, {"OrderInformation", "ContactInformation"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture t;
        // Called after Fixture t is built, because its constructor resets the config.
        config({{"FixedPriceEnabled", true}, {"CreditCardPaymentsEnabled", true}});
        const ORVOrderInformation::CustomFields cost{bookingtest::customField("1", "Cost", nullptr, true)};
        const auto firm = method(R"({"Id": 12, "Type": "invoice", "Label": "Firm"})");
        t.user.setCustomFields(cost);
        t.user.setPaymentTypes(ORVUser::PaymentTypes{firm, t.payInCar});
        t.draft->setCustomFields(cost);
        t.draft->setPaymentType(firm);
        t.open();
        ASSERT_EQ(t.topSections(),
                  (QStringList{"OrderInformation", "CustomFields", "AddPaymentType", "ContactInformation"}));

        ORVUser bo;
        bo.setUsername(QStringLiteral("bo.ek@brisvane.se"));
        bo.setFirstName(QStringLiteral("Bo"));
        bo.setLastName(QStringLiteral("Ek"));
        bo.setMobilePhoneNr(QStringLiteral("+46705550000"));
        bo.setPaymentTypes(c.methods);
        bo.setCustomFields(c.fields);
        ORVUserManager::sharedManager().persistUser(bo);
        // The screen re-reads the persisted user only when told of the change.
        t.screen->didChangeUser();
        testsupport::advance(1);
        EXPECT_EQ(t.topSections(), c.sections);
        ASSERT_NE(t.draft->paymentType(), nullptr);
        // The draft takes the first method in the new user's list.
        EXPECT_TRUE(t.draft->paymentType()->isEqual(c.methods.first().get())) << "the new user's method";
        EXPECT_EQ(t.screen->travelerLabel()->text(), "Bo Ek, +46705550000");
        if (c.sections.contains("CustomFields")) {
            const auto row = t.screen->topTableView()->sections().rowWithKey("CustomFieldUnlocked");
            ASSERT_TRUE(row);
            auto* cell = qobject_cast<ORVCustomFieldCell*>(row->cellInstance());
            ASSERT_NE(cell, nullptr);
            EXPECT_TRUE(cell->customFieldLabel()->text().startsWith("Projekt:"));
        }
    }
}

// Opened by a row's EDIT, the fields dialog takes the keys typed at once, as it does when Confirm
// opens it: the row to fill first has the focus as the dialog appears. Only Confirm marks it.
TEST_F(Confirmation, TheFieldsDialogTakesTheKeysTypedAtOnceHoweverItOpens) {
    // Cases differ by what is edited, how the dialog opens, and what the first field holds after
    // the typing.
    const struct {
        const char* name;
        const char* costCentre; // none: an airport pickup's flight number is edited
        bool byConfirm;         // else by the row's EDIT
        const char* held;       // after "4711" was typed
    } cases[] = {
        {"an empty cost centre, by EDIT", "", false, "4711"},
        {"a cost centre to change, by EDIT", "CC-", false, "CC-4711"},
        {"the flight number, by EDIT", nullptr, false, "4711"},
        {"an empty cost centre, by Confirm", "", true, "4711"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture t;
        t.draft->setCustomerName(QStringLiteral("Anna Svensson"));
        t.draft->setCustomerPhoneNumber(QStringLiteral("+46701234567"));
        if (c.costCentre) {
            const ORVOrderInformation::CustomFields fields{
                bookingtest::customField("1", "Cost", c.costCentre, true)};
            const auto firm = method(R"({"Id": 12, "Type": "invoice", "Label": "Firm"})");
            t.user.setCustomFields(fields);
            t.user.setPaymentTypes(ORVUser::PaymentTypes{firm});
            t.draft->setCustomFields(fields);
            t.draft->setPaymentType(firm);
        } else {
            // Without a cost centre the pickup becomes an airport, so the flight number row is
            // edited instead.
            t.trip->setTravelFrom(address("Vallby flygplats", true));
        }
        t.open();
        if (c.byConfirm) {
            // A required empty field makes Confirm open the dialog instead of placing the order.
            ASSERT_TRUE(glass::click(*t.screen->confirmBookingButton()));
        } else {
            const auto row = t.screen->topTableView()->sections().rowWithKey(
                c.costCentre ? Screen::RowCustomFieldUnlocked : Screen::RowFlightNumber);
            ASSERT_TRUE(row);
            ASSERT_TRUE(glass::click(*row->cellInstance()));
        }
        // Typing comes before advancing time, so the keys reach whatever holds the focus as the
        // dialog appears.
        glass::type(t.window, QStringLiteral("4711"));
        testsupport::advance(1);
        const auto dialog =
            std::dynamic_pointer_cast<ORVCustomFieldsViewController>(t.screen->presentedViewController());
        ASSERT_NE(dialog, nullptr);
        auto* cell = qobject_cast<ORVCustomFieldTextFieldCell*>(
            dialog->tableView()->cellForRow(kit::IndexPath::forRow(0, 0)));
        ASSERT_NE(cell, nullptr);
        // The dialog's first text field must hold the focus and the typed text, and the value must
        // reach the dialog's field model as well.
        EXPECT_TRUE(cell->textField()->isFirstResponder());
        EXPECT_EQ(cell->textField()->text(), QString::fromUtf8(c.held));
        EXPECT_EQ(dialog->customFields().first()->value(), QString::fromUtf8(c.held));
    }
}

// The message row is measured through the table's layout, not the cell, so the check covers the
// height the table gives the row.
TEST_F(Confirmation, ASavedMessageSizesItsRowAndAnEmptyOneBringsThePlusBack) {
    open();
    auto& table = *screen->topTableView();
    const auto rowHeight = [&] {
        return table.rectForRow(*table.sections().indexPathOfFirstRowWithKey(Screen::RowMessage)).height();
    };
    const int empty = rowHeight();
    ASSERT_FALSE(screen->driverMessagePlus()->isHidden());
    // Three lines should add more than 20 points to the row and hide the plus that invites a
    // message.
    screen->didSaveText(QStringLiteral("Ring på porten\nTredje våningen\nDörren till vänster"));
    testsupport::advance(1);
    EXPECT_EQ(draft->messageToDriver(), "Ring på porten\nTredje våningen\nDörren till vänster");
    EXPECT_GT(rowHeight(), empty + 20) << "three lines need more room";
    EXPECT_TRUE(screen->driverMessagePlus()->isHidden());
    // Saving empty text restores the first height and brings the plus back.
    screen->didSaveText(QString());
    testsupport::advance(1);
    EXPECT_EQ(rowHeight(), empty);
    EXPECT_FALSE(screen->driverMessagePlus()->isHidden());
}

// The draft is filled from the user before open, so it starts with the eco-friendly car and the
// invoice as default.
TEST_F(Confirmation, AfterARefreshOfTheUserTheRowsReadWhatTheOrderSends) {
    const auto firm = method(R"({"Id": 12, "Type": "invoice", "Label": "Firm"})");
    user.setFirstName(QStringLiteral("Anna"));
    user.setLastName(QStringLiteral("Berg"));
    user.setMobilePhoneNr(QStringLiteral("+46701112233"));
    user.setWantEcoFriendlyCab(true);
    user.setPaymentTypes(ORVUser::PaymentTypes{firm, payInCar});
    user.setDefaultPaymentId(12);
    user.setCustomFields(ORVUser::CustomFields{bookingtest::customField("1", "Cost", "", true)});
    draft->setAvaliableAddons(
        QStringList{ORVOrderInformation::EnvironmentallyFriendlyCar, ORVOrderInformation::StationWagon});
    ORVUserManager::sharedManager().persistUser(user);
    draft->populateDefaultOrderValuesForUser(ORVUserManager::sharedManager().currentUser(), false);
    open();
    // The passenger's own message is saved before the refresh, so the check can tell whether the
    // refresh overwrites it.
    screen->didSaveText(QStringLiteral("Ring på porten"));
    testsupport::advance(1);

    // The account changed meanwhile: another last name, a station wagon instead of the
    // eco-friendly car, a cost centre.
    const auto refreshed = ORVUserManager::sharedManager().currentUser();
    refreshed->setLastName(QStringLiteral("Lind"));
    refreshed->setWantEcoFriendlyCab(false);
    refreshed->setWantStationWagon(true);
    refreshed->setCustomFields(ORVUser::CustomFields{bookingtest::customField("1", "Cost", "CC-1", true)});
    // The update reaches the screen as the manager's user-updated notification, carrying the
    // changed user.
    kit::NotificationCenter::defaultCenter().postNotification(ORVUserManager::UserWasUpdatedNotification,
                                                              QVariant::fromValue(refreshed));
    testsupport::advance(1);

    // The sent body and the visible rows are compared against each other: the message stays; the
    // last name, the car attribute and the field value follow the refreshed account.
    const QJsonObject body = draft->toJSONDictionary();
    EXPECT_EQ(body.value("Comment").toString(), "Ring på porten") << "the passenger's own message";
    EXPECT_EQ(screen->driverMessageLabel()->text(), "Ring på porten");
    EXPECT_EQ(body.value("LastName").toString(), "Lind");
    EXPECT_EQ(screen->travelerLabel()->text(), "Anna Lind, +46701112233");
    EXPECT_EQ(body.value("OrderAttributes").toArray(), QJsonArray{ORVOrderInformation::StationWagon});
    EXPECT_FALSE(screen->stationWagonImageView()->isHidden());
    EXPECT_TRUE(screen->environmentalCarImageView()->isHidden());
    EXPECT_EQ(body.value("FieldList").toObject(), (QJsonObject{{"1", "CC-1"}}));
    const auto row = screen->topTableView()->sections().rowWithKey("CustomFieldUnlocked");
    ASSERT_TRUE(row);
    auto* cell = qobject_cast<ORVCustomFieldCell*>(row->cellInstance());
    ASSERT_NE(cell, nullptr);
    EXPECT_TRUE(cell->customFieldLabel()->text().startsWith("Cost: CC-1"))
        << cell->customFieldLabel()->text().toStdString();
}

// Each iteration builds its own Fixture and sets FixedPriceEnabled after its constructor, so the
// config reset does not undo the flag.
TEST_F(Confirmation, OnlyFixedPricesOpenThePriceInformationOnATap) {
    for (const bool fixed : {false, true}) {
        SCOPED_TRACE(fixed);
        Fixture t;
        config({{"FixedPriceEnabled", fixed}});
        t.open();
        EXPECT_EQ(t.screen->smallInfoIcon()->isHidden(), !fixed);
        // The tap goes through the window at the centre of the price container, as a finger would.
        finger::tap(t.window, finger::centreOf(*t.screen->priceContainerView()));
        testsupport::advance(1);
        EXPECT_EQ(std::dynamic_pointer_cast<ORVPriceInformationModalViewController>(
                      t.screen->presentedViewController()) != nullptr,
                  fixed);
    }
}

// The flight number row of an airport pickup is read from its label's attributed text: the string
// and the colour of its first character.
TEST_F(Confirmation, TheFlightRowShowsTheHintLightAndTheNumberDark) {
    trip->setTravelFrom(address("Vallby flygplats", true));
    open();
    const auto colourOfRow = [this] {
        const kit::AttributedString& text = screen->flightNumberCell()->customFieldLabel()->attributedText();
        return std::pair{text.string(), text.attributesAt(0).foregroundColor.value_or(QColor())};
    };
    const QColor light = OrvantaLibrary::delegate()->textColorLight();
    const QColor dark = OrvantaLibrary::delegate()->textColorDark();
    // The check can only tell the two states apart if the brand's light and dark colours differ.
    ASSERT_NE(light, dark);
    const QString hint =
        ORVLocalization::sharedLocalization().getStringForKey("confirm_booking_hint_flightnumber");
    // With no number the row shows the localized hint followed by " (" in the light colour.
    EXPECT_TRUE(colourOfRow().first.startsWith(hint + " ("));
    EXPECT_EQ(colourOfRow().second, light);
    // A number turns the row dark, and clearing it back to empty returns the light hint.
    for (const auto& [number, colour] :
         {std::pair{QStringLiteral("SK 1421"), dark}, std::pair{QString(), light}}) {
        trip->travelFrom()->setFlightNo(number);
        screen->updateFlightNumberField();
        EXPECT_EQ(colourOfRow().second, colour) << number.toStdString();
    }
    EXPECT_TRUE(colourOfRow().first.startsWith(hint)) << "an emptied number brings the hint back";
}

// A tracker is set up first so the analytics screen-name event of the tap can be read back.
TEST_F(Confirmation, TheInvitationOpensTheAddFlowOnceUntilTheScreenIsBack) {
    config({{"CreditCardPaymentsEnabled", true}});
    kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-1"));
    open();
    ASSERT_TRUE(topSections().contains("AddPaymentType"));
    kit::Button* invitation = screen->paymentTeaserCell()->titleButton();
    ASSERT_TRUE(invitation->isEnabled());
    // A real mouse click on the invitation button presents a navigation flow whose top is the
    // credit card form.
    QTest::mouseClick(invitation, Qt::LeftButton);
    testsupport::advance(1);
    const auto flow = std::dynamic_pointer_cast<kit::NavigationController>(screen->presentedViewController());
    ASSERT_NE(flow, nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<ORVCrudCreditCardViewController>(flow->topViewController()), nullptr);
    // The button stays disabled while the flow is up and is enabled again once the flow is
    // dismissed.
    EXPECT_FALSE(invitation->isEnabled()) << "no second flow from a second tap";
    EXPECT_TRUE(testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName)
                    .contains(screen->screenName() + "/Kortpuff (klick)"));
    flow->dismissViewController(false);
    testsupport::advance(1);
    EXPECT_TRUE(invitation->isEnabled());
}

// The promotion covers Visa cards while the invoice is chosen, so the discount hint sits between
// the custom fields and the contact rows.
TEST_F(Confirmation, TheDiscountHintStaysOnceRightAboveTheContactRows) {
    config({{"FixedPriceEnabled", true}});
    auto invoice = method(R"({"Id": 12, "Type": "invoice", "Label": "Firm"})");
    const ORVOrderInformation::CustomFields fields{bookingtest::customField("1", "Cost", nullptr, true)};
    user.setCustomFields(fields);
    user.setPaymentTypes(ORVUser::PaymentTypes{invoice, card, payInCar});
    draft->setCustomFields(fields);
    draft->setPaymentType(invoice);
    draft->setPromotions(ORVOrderInformation::Promotions{cardPromotion()});
    open();
    const QStringList withFields{"OrderInformation", "CustomFields", "userCanUseDiscount",
                                 "ContactInformation"};
    EXPECT_EQ(topSections(), withFields);
    // Two updates in a row, animated and not, must leave exactly one hint section, in the same
    // place.
    screen->updatePaymentRelatedCellsAnimated(true);
    screen->updatePaymentRelatedCellsAnimated(false);
    testsupport::advance(1);
    EXPECT_EQ(topSections(), withFields);

    screen->setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(payInCar);
    testsupport::advance(1);
    EXPECT_EQ(topSections(), (QStringList{"OrderInformation", "userCanUseDiscount", "ContactInformation"}));
    // Choosing the promoted card removes the hint, and the price title switches to the draft's
    // received-discount text.
    screen->setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(card);
    testsupport::advance(1);
    EXPECT_EQ(topSections(), (QStringList{"OrderInformation", "ContactInformation"}));
    EXPECT_EQ(screen->priceTitleLabel()->text(), draft->hasReceivedDiscountString());
    screen->setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(invoice);
    testsupport::advance(1);
    EXPECT_EQ(topSections(), withFields);
}

// With the default titles the from and to addresses keep the leading margin of 8, and so does the
// via address.
TEST_F(Confirmation, FourLetterFromAndToTitlesLeaveTheAddressesWhereTheLayoutPutsThem) {
    trip->setTravelVia(address("Vaksalagatan"));
    open();
    auto* from = qobject_cast<ORVConfirmFromToCell*>(screen->topTableView()
                                                         ->sections()
                                                         .sectionWithKey("OrderInformation")
                                                         ->rows()
                                                         .rowAtIndex(0)
                                                         ->cellInstance());
    ASSERT_NE(from, nullptr);
    EXPECT_EQ(from->addressLeadingSpaceMargin()->constant(), 8);
    EXPECT_EQ(screen->viaCellAddressLabelLeadingConstraint()->constant(), 8);
}

TEST_F(Confirmation, AFiveLetterToTitleMovesEveryAddressEightPoints) {
    // Downloaded texts replace the titles. A five-letter title moves the from row, the to row and
    // the via address to 16, not just the row whose title grew.
    bookingtest::useDownloadedTexts({{"from", "Från"}, {"to", "Hämta"}});
    trip->setTravelVia(address("Vaksalagatan"));
    open();
    const auto& rows = screen->topTableView()->sections().sectionWithKey("OrderInformation")->rows();
    // Rows 0 and 1 of OrderInformation are the from and to cells; the via address is checked
    // through the screen's own constraint.
    for (quint64 index : {0, 1}) {
        auto* cell = qobject_cast<ORVConfirmFromToCell*>(rows.rowAtIndex(index)->cellInstance());
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->addressLeadingSpaceMargin()->constant(), 16) << "row " << index;
    }
    EXPECT_EQ(screen->viaCellAddressLabelLeadingConstraint()->constant(), 16);
}

// Fourteen methods (card, pay in car, twelve invoices) would need more height than the screen has.
// The open list stops at the view height minus the confirm button.
TEST_F(Confirmation, AFullListStopsAtTheFreeHeight) {
    config({{"FixedPriceEnabled", true}, {"CreditCardPaymentsEnabled", true}});
    ORVUser::PaymentTypes methods{card, payInCar};
    for (int id = 40; id < 52; ++id) {
        methods.append(method(QStringLiteral(R"({"Id": %1, "Type": "invoice", "Label": "Firm %1"})")
                                  .arg(id)
                                  .toUtf8()
                                  .constData()));
    }
    user.setPaymentTypes(methods);
    draft->setPaymentType(card);
    open();
    tapPaymentRow(0);
    EXPECT_EQ(screen->bottomTableViewHeightConstraint()->constant(),
              screen->view()->height() - screen->confirmBookingButton()->height());
}

TEST_F(Confirmation, AUserWithoutCustomFieldsNeverGetsTheirSection) {
    config({{"FixedPriceEnabled", true}});
    auto invoice = method(R"({"Id": 12, "Type": "invoice", "Label": "Firm"})");
    user.setPaymentTypes(ORVUser::PaymentTypes{invoice, card, payInCar});
    draft->setPaymentType(card);
    open();
    // Invoice, then pay in car, then invoice again checks that neither selecting nor re-selecting
    // the invoice brings in a section for a user with no fields.
    for (const auto& chosen : {invoice, payInCar, invoice}) {
        screen->setSelectedPaymentTypeAndCloseExpandedTableViewIfOpen(chosen);
        testsupport::advance(1);
        EXPECT_FALSE(topSections().contains("CustomFields")) << chosen->type().toStdString();
    }
}

// Sections are OrderInformation, AddPaymentType, ContactInformation, so row 0 of section 2 is the
// traveller row, right below the teaser.
TEST_F(Confirmation, TouchingARowHidesTheSeparatorOfTheRowAbove) {
    config({{"CreditCardPaymentsEnabled", true}});
    open();
    ASSERT_EQ(topSections(), (QStringList{"OrderInformation", "AddPaymentType", "ContactInformation"}));
    kit::TableView& table = *screen->topTableView();
    QWidget* line = screen->paymentTeaserCell()->separatorLineView();
    ASSERT_NE(line, nullptr);
    ASSERT_FALSE(line->isHidden());
    const QPoint traveller = onScreen(table, kit::IndexPath::forRow(0, 2));
    // The separator is hidden while the finger is down and shown again on release.
    finger::press(window, traveller);
    EXPECT_TRUE(line->isHidden()) << "the teaser sits right above the traveller row";
    finger::release(window, traveller);
    EXPECT_FALSE(line->isHidden());
    testsupport::advance(1);
}

// In the closed area the header and the chosen method read as one control: pressing either lights
// up the other.
TEST_F(Confirmation, TheClosedMethodAndItsHeaderLightUpTogether) {
    config({{"FixedPriceEnabled", true}});
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    draft->setPaymentType(card);
    open();
    kit::TableView& table = *screen->bottomTableView();
    auto* header = screen->priceAndPaymentHeaderCell();
    auto* methodCell = qobject_cast<ORVColoredPaymentMethodCell*>(screen->paymentCellsFromTheTop().value(1));
    ASSERT_NE(methodCell, nullptr);
    struct Case {
        const char* touched;
        kit::TableViewCell* cell;
        kit::TableViewCell* partner;
    };
    const Case cases[] = {{"method", methodCell, header}, {"header", header, methodCell}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touched);
        const QPoint point = onScreen(table, *table.indexPathForCell(c.cell));
        finger::press(window, point);
        EXPECT_TRUE(c.partner->isHighlighted());
        // Releasing 2000 points to the right ends the touch outside the row, so the highlight
        // clears and the list stays closed.
        finger::release(window, point + QPoint(2000, 0)); // lifted away from the row
        EXPECT_FALSE(c.partner->isHighlighted());
        EXPECT_FALSE(screen->bottomTableViewIsolated()) << "a touch lifted elsewhere opens nothing";
    }

    // Once the list is open, each row lights up alone and the header stays dark.
    tapPaymentRow(0);
    ASSERT_TRUE(screen->bottomTableViewIsolated());
    const QPoint open = onScreen(table, *table.indexPathForCell(methodCell));
    finger::press(window, open);
    EXPECT_FALSE(header->isHighlighted()) << "the open list lights up only the touched row";
    finger::release(window, open + QPoint(2000, 0));
    testsupport::advance(1);
}

namespace {

/// The confirmation screen against the stand-in on loopback, for the price asked again after a
/// new method was registered.
class Repricing : public Confirmation {
protected:
    // Enforcement of the envelope is switched off. listen() must return a nonzero port, and the
    // shared API client is pointed at the service's base URL.
    void SetUp() override {
        service.envelope().setEnforced(false);
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    }
    // Scripts the reply the service gives to the POST of a trip calculation, with a chosen status
    // code.
    void answerPrice(const QJsonObject& answer, int status = 200) {
        service.script(QStringLiteral("POST"), QStringLiteral("tripcalculation"),
                       sim::Reply::json(answer, status));
    }
    sim::BookingService service;
};

} // namespace

TEST_F(Repricing, OnlyAChangedPriceWithoutAnEarlierPromotionAlerts) {
    config({{"FixedPriceEnabled", true}});
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    draft->setPaymentType(card);
    // The VAT tells that the answer has arrived; it is none of the four values compared.
    const QJsonObject same{{"BaseAmount", 230},   {"TotalAmount", 245}, {"FeeAmount", 15},
                           {"DiscountAmount", 0}, {"Currency", "SEK"},  {"VatAmount", 7}};
    QJsonObject dearer = same;
    dearer.insert("TotalAmount", 260);
    struct Case {
        const char* name;
        bool promotionBefore;
        QJsonObject answer;
        bool alert;
    };
    const Case cases[] = {{"unchanged", false, same, false},
                          {"changed", false, dearer, true},
                          {"changed after a promotion", true, dearer, false}};
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the same price, no VAT and its own promotion state, so only the
        // answer decides whether an alert shows.
        draft->setValuesFromPriceCalculationResponse(same);
        draft->setVatAmount(0);
        draft->setPromotions(c.promotionBefore
                                 ? std::optional(ORVOrderInformation::Promotions{cardPromotion()})
                                 : std::nullopt);
        answerPrice(c.answer);
        screen->didRegisterNewPaymentMethod();
        // An alert appears only when the total changed and the draft had no earlier promotion; the
        // total and the label follow the answer in every case.
        ASSERT_TRUE(testsupport::waitFor([&] { return draft->vatAmount() == 7; }));
        EXPECT_EQ(kit::AlertQueue::sharedQueue().visible() != nullptr, c.alert);
        EXPECT_EQ(draft->totalPrice(), c.answer.value("TotalAmount").toDouble());
        EXPECT_TRUE(screen->priceLabel()->text().contains(QString::number(draft->totalPrice())));
        // The alert is dismissed so the next case starts with an empty queue.
        if (auto shown = kit::AlertQueue::sharedQueue().visible()) {
            shown->dismissWithClickedButtonIndex(0, false);
        }
    }
    // No case navigates away from the screen.
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(Repricing, AFailedPriceGoesBackToTheBookingScreen) {
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    open();
    // A 500 reply to the price request makes the screen pop back, leaving only the root controller
    // in the stack.
    answerPrice({{"Message", "no"}}, 500);
    screen->didRegisterNewPaymentMethod();
    ASSERT_TRUE(testsupport::waitFor([&] { return navigation->topViewController() != screen; }));
    testsupport::advance(1);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
}

TEST_F(Confirmation, TheListFadesItsNewRowsInAndSlidesThemDownWhenItCloses) {
    config({{"FixedPriceEnabled", true}, {"CreditCardPaymentsEnabled", true}});
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    draft->setPaymentType(card);
    open();
    auto& table = *screen->bottomTableView();
    // Opening is done through the delegate call, so the animation can be sampled mid-way instead
    // of advanced past.
    screen->tableViewDidSelectRowAtIndexPath(table,
                                             screen->displayIndexPath(table, kit::IndexPath::forRow(0, 0)));
    // The price slides out first (kPaymentAnimationSeconds), and 0.15 s later the new rows are
    // mid-fade.
    testsupport::advance(Screen::kPaymentAnimationSeconds + 0.15); // the price slides out, then the rows come
    const QList<kit::TableViewCell*> opening = screen->paymentCellsFromTheTop();
    ASSERT_EQ(opening.size(), 4);
    for (kit::TableViewCell* cell : {opening[2], opening[3]}) {
        const double alpha = kit::WidgetAlpha::alpha(cell);
        EXPECT_GT(alpha, 0.05);
        EXPECT_LT(alpha, 0.95);
    }
    // The chosen method is not animated; only the new rows (pay in car and add) fade in, and
    // touches wait for them.
    EXPECT_EQ(kit::WidgetAlpha::alpha(opening[1]), 1) << "the chosen method stays";
    EXPECT_FALSE(screen->isBottomTableViewTouchable()) << "not before the rows are in";
    testsupport::advance(0.3);
    EXPECT_EQ(kit::WidgetAlpha::alpha(opening[3]), 1);
    EXPECT_TRUE(screen->isBottomTableViewTouchable());

    // Choosing pay in car: the card and the add row leave downwards.
    QPointer<kit::TableViewCell> leaving = opening[3];
    const int startY = leaving->y();
    // Selecting pay in car closes the list: after 0.15 s the leaving add row has moved down and
    // faded, touches are off, and the height still reads the open 198.
    screen->tableViewDidSelectRowAtIndexPath(table, *table.indexPathForCell(opening[2]));
    testsupport::advance(0.15);
    ASSERT_TRUE(leaving);
    EXPECT_GT(leaving->y(), startY);
    EXPECT_LT(kit::WidgetAlpha::alpha(leaving), 0.95);
    EXPECT_FALSE(screen->isBottomTableViewTouchable());
    EXPECT_EQ(screen->bottomTableViewHeightConstraint()->constant(), 3 * 55 + 33) << "the height goes last";
    // After the close the list is header and pay in car, the leaving cell is gone or hidden, the
    // height is back to 88, and touches return.
    testsupport::advance(1);
    EXPECT_EQ(paymentRows(), (QStringList{"header", "paycash"}));
    EXPECT_TRUE(!leaving || !leaving->isVisible());
    EXPECT_EQ(screen->bottomTableViewHeightConstraint()->constant(), 88);
    EXPECT_TRUE(screen->isBottomTableViewTouchable());
}

TEST_F(Confirmation, TheTotalPriceStaysInTheBottomPanelAfterAMethodIsChosenInTheList) {
    config({{"FixedPriceEnabled", true}, {"CreditCardPaymentsEnabled", true}});
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    draft->setPaymentType(card);
    open();
    kit::Label& price = *screen->priceLabel();
    const QString total = price.text();
    ASSERT_FALSE(total.isEmpty());
    // The price's drawn position on the window is the reference each round trip returns to.
    const QPoint drawn = glass::whereDrawn(price);
    struct Case {
        const char* chosen;
        int fromTheTop; // the row of the open list: header, the chosen method, the others, add
    };
    // Pay in car, then the card again.
    const Case cases[] = {{"pay in car", 2}, {"the card", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        // Row 1 of the closed area is the chosen method, which opens the list.
        ASSERT_TRUE(glass::click(*screen->paymentCellsFromTheTop().value(1)));
        testsupport::advance(1);
        ASSERT_TRUE(screen->bottomTableViewIsolated());
        ASSERT_TRUE(glass::click(*screen->paymentCellsFromTheTop().value(c.fromTheTop)));
        testsupport::advance(2);
        ASSERT_FALSE(screen->bottomTableViewIsolated());
        EXPECT_EQ(price.text(), total);
        EXPECT_TRUE(price.isVisible());
        EXPECT_EQ(glass::whereDrawn(price), drawn) << "back where it was";
        // Hit-testing the window at the drawn point must find the price or a widget inside its
        // container, so no other view covers it.
        const QWidget* there = glass::widgetAt(glass::windowOf(price), drawn);
        EXPECT_TRUE(there == &price || screen->priceContainerView()->isAncestorOf(there))
            << "the price is not covered";
    }
}
