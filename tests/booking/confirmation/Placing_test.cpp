// Placing an order from the confirmation screen against the stand-in on loopback: the checks
// that stop it, the answers that come back, and what the passenger sees meanwhile.
#include "../../ui/base/BaseScreenTesting.h"
#include "support/Glass.h"
#include "support/TestSupport.h"

#include "account/ORVSMSValidationHelpViewController.h"
#include "account/ORVSMSValidationViewController.h"
#include "booking/DbOrder.h"
#include "booking/ORVBookingViewController.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVOrderManager.h"
#include "booking/ORVTravelInformation.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVCustomFieldTextFieldCell.h"
#include "booking/dialogs/ORVCustomFieldsViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "core/ORVAddress.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVCustomField.h"
#include "core/ORVLocalization.h"
#include "core/ORVPaymentType.h"
#include "core/ORVSignOutController.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "orders/ORVOrderViewController.h"
#include "payments/ORVCardExpireViewController.h"
#include "payments/ORVPaymentManager.h"
#include "payments/service/FakePaymentPlatform.h"
#include "shell/ORVNavigationViewController.h"
#include "sim/BookingService.h"
#include "sim/UserAccount.h"
#include "ui/ORVStyledControls.h"
#include "ui/text/ORVTextField.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/NotificationCenter.h"
#include "kit/foundation/UserDefaults.h"
#include "kit/services/AnalyticsFields.h"
#include "kit/services/WebAnalytics.h"
#include "kit/ui/AlertQueue.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/Application.h"
#include "kit/ui/NavigationController.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/ProgressHUD.h"
#include "kit/ui/table/IndexPath.h"
#include "kit/ui/table/TableView.h"
#include "kit/ui/text/TextRange.h"
#include "kit/ui/transitions/LayerTransition.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>
#include <QTimeZone>
#include <gtest/gtest.h>

using Screen = ORVBookingConfirmationViewController;

namespace {

// Looks up a key in the shared localization, so alert texts are compared against whatever strings
// are loaded, not against literal wording.
QString text(const char* key) {
    return ORVLocalization::sharedLocalization().getStringForKey(QString::fromLatin1(key));
}

// Builds a street-type address from the given id, number and name, with a fixed city. The draft
// uses ids 101 and 102, so its pickup and destination are always two different addresses.
std::shared_ptr<ORVAddress> street(qint32 id, qint32 number, const char* name) {
    auto address = std::make_shared<ORVAddress>();
    address->setStreetId(id);
    address->setStreetName(QString::fromUtf8(name));
    address->setStreetNumber(number);
    address->setCity(QStringLiteral("Brisvane"));
    address->setType(QStringLiteral("street"));
    return address;
}

// Builds the address through the same JSON parsing the service answers go through. Its airport
// subtype and missing flight number make placing ask for the flight first.
std::shared_ptr<ORVAddress> airport() {
    return ORVAddress::addressFromJsonDictionary(QJsonObject{{"Id", 9001},
                                                             {"Name", "Vallby flygplats"},
                                                             {"Type", "institution"},
                                                             {"SubType", "airport"},
                                                             {"City", "Brisvane"}});
}

/// Whether the dialog's first field is marked as missing.
bool firstFieldShowsItsError(ORVCustomFieldsViewController& dialog) {
    // Row 0 of section 0 is the first field. The result is false when that cell is not a
    // custom-field text cell or has no text field, so callers advance the clock first to let the
    // table lay out its cells.
    auto* cell = qobject_cast<ORVCustomFieldTextFieldCell*>(
        dialog.tableView()->cellForRow(kit::IndexPath::forRow(0, 0)));
    // A null cell makes qobject_cast return null, so this check also covers a row that has not
    // been laid out yet.
    return cell && cell->textField() && cell->textField()->isDisplayingError();
}

// Invalid JSON gives a null document whose object() is empty, so a malformed literal still yields
// a payment type built from an empty dictionary, not a crash.
std::shared_ptr<ORVPaymentType> method(const char* json) {
    return ORVPaymentType::paymentTypeWithDictionary(QJsonDocument::fromJson(json).object());
}

/// `user` holds an expired card and pay in car; `draft` pays with the card, whose notice the
/// confirmation shows before it places the order.
void payWithAnExpiredCard(ORVUser& user, ORVOrderInformation& draft) {
    // An error-level expiration notice with zero days left is what makes the confirmation show the
    // card-expiry sheet instead of sending the order.
    const auto expired = method(R"({"Id": 21, "Type": "external", "Brand": "Visa",
        "Notification": {"Level": "error", "Type": "paymentexpiration", "DaysLeft": 0}})");
    // Pay in car is listed beside the card so the sheet's cancel has a cash method to switch the
    // draft to, as ASecondAppearanceAfterTheNoticeDoesNotSendAgainUntapped expects.
    user.setPaymentTypes(ORVUser::PaymentTypes{expired, ORVPaymentType::paymentTypeForPayCash()});
    draft.setPaymentType(expired);
}

/// A bookable draft of Anna's, a window with a navigation stack over a plain root, and the
/// stand-in sharing the kit's clock. Each test shapes the draft and the user, then opens.
class Placing : public testing::Test {
protected:
    // Archive classes, brand and layout classes are registered before any screen is built. The
    // config is reset on every run so the fixed-price setting of one test cannot leak into the
    // next.
    void SetUp() override {
        ORVArchiveClasses::registerArchiveClasses();
        basescreentest::installBrand();
        ORVStyledControls::registerLayoutClasses();
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            {{"Brand", "brisvane"}, {"FixedPriceEnabled", false}});
        // A fixed clock makes the age checks exact. For example, advancing 1199 s versus 1201 s in
        // the first test lands on either side of the confirmation's limit.
        kit::Clock::setNow(QDateTime(QDate(2026, 3, 10), QTime(12, 0), QTimeZone::utc()));
        kit::WebAnalytics::sharedInstance().trackerWithTrackingId(QStringLiteral("UA-0000-1"));
        // The service reads the kit's clock too, so one kit::Clock::advance moves the app and the
        // service together.
        service.setClock([] { return kit::Clock::now(); });
        service.envelope().setEnforced(false);
        // A port of 0 means listening failed. The fatal assertion ends SetUp, and gtest then skips
        // the test body.
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        user.setUsername(QStringLiteral("anna@brisvane.se"));
        user.setFirstName(QStringLiteral("Anna"));
        user.setLastName(QStringLiteral("Svensson"));
        user.setMobilePhoneNr(QStringLiteral("+46701234567"));
        user.setIsAnonymous(false);
        // The service-side account carries the same email as the local user, so requests made for
        // that username are matched to it. Its invoice method, Id 11, is the PaymentId that later
        // tests expect to see sent.
        sim::UserAccount anna;
        anna.email = user.username();
        anna.password = QStringLiteral("rosa-Tulpan-7");
        anna.paymentList =
            QJsonArray{QJsonObject{{"Id", 11}, {"Type", "invoice"}, {"Label", "Berg Bygg AB"}}};
        service.users().addAccount(anna);
        // The draft is built last because freshDraft copies the username set just above.
        draft = freshDraft();
    }

    // Builds a draft that passes every pre-send check: two distinct street addresses, a price of
    // 245 SEK, and a full name and whole mobile number. RefusalsAreToldByTheirWarning relies on
    // 245 staying put when a new price is not taken.
    std::shared_ptr<ORVOrderInformation> freshDraft() const {
        auto information = std::make_shared<ORVOrderInformation>();
        information->travelInformation()->setTravelFrom(street(101, 12, "Storgatan"));
        information->travelInformation()->setTravelTo(street(102, 5, "Kungsgatan"));
        information->setCurrency(QStringLiteral("SEK"));
        information->setTotalPrice(245);
        information->setCustomerName(QStringLiteral("Anna Svensson"));
        information->setCustomerPhoneNumber(QStringLiteral("+46701234567"));
        information->setUsername(user.username());
        return information;
    }

    // Persists the user first so the user manager's current user reflects how the test shaped it.
    // Each call builds a new screen and navigation stack and drops the previous ones held by the
    // fixture.
    std::shared_ptr<Screen> open() {
        ORVUserManager::sharedManager().persistUser(user);
        // The user's payment types are copied only when the draft has none, so a test that set
        // available types keeps them.
        if (!draft->availablePaymentTypes()) {
            draft->setAvailablePaymentTypes(ORVUserManager::sharedManager().currentUser()->paymentTypes());
        }
        screen = Screen::controllerWithOrderInformation(draft);
        navigation = kit::makeShared<ORVNavigationViewController>(kit::makeShared<kit::ViewController>());
        window.setRootViewController(navigation);
        window.makeKeyAndVisible();
        navigation->pushViewController(screen, false);
        // One second of simulated time lets the unanimated push finish and the screen's appearance
        // run before a test taps anything.
        testsupport::advance(1);
        return screen;
    }

    void confirm() {
        // A real click goes through the button's enabled state, so a disabled button sends
        // nothing. That is how the success test sees the button turn off while the order is sent.
        QTest::mouseClick(screen->confirmBookingButton(), Qt::LeftButton);
        // Events are processed without moving the clock, so the placing HUD can still be inspected
        // right after confirm().
        testsupport::processEvents();
    }

    /// Waits until the running order request has ended and its aftermath has played.
    void waitForTheAnswer() {
        // The HUD clearing to null marks the end of the order request. A timeout records a fatal
        // failure but returns only from this helper, not from the calling test.
        ASSERT_TRUE(testsupport::waitFor([this] { return screen->placingHUD() == nullptr; }));
        // The extra second lets the push, the alert or the presented dialog that follows the
        // answer appear.
        testsupport::advance(1);
    }

    // The service keeps every request for the whole test, so loop cases compare against a count
    // taken before confirming rather than against an absolute number.
    int ordersSent() const { return static_cast<int>(service.requests("POST", "booking").size()); }

    std::shared_ptr<ORVOrderViewController> orderScreen() const {
        // Null whenever the top of the stack is anything else, such as the confirmation itself
        // after a refusal or the root after a time error.
        return std::dynamic_pointer_cast<ORVOrderViewController>(navigation->topViewController());
    }

    template <class Dialog> std::shared_ptr<Dialog> presented() const {
        // Null both when nothing is presented and when something of another type is, so a wrong
        // dialog reads as an absent one.
        return std::dynamic_pointer_cast<Dialog>(screen->presentedViewController());
    }

    // The alert queue is shared and process-wide, so this needs no fixture state.
    static std::shared_ptr<kit::AlertView> alert() { return kit::AlertQueue::sharedQueue().visible(); }

    static void closeAlert() {
        if (const auto shown = alert()) {
            // Index 0 is the only button on the single-button alerts these tests close. With no
            // alert shown, only the clock moves.
            shown->dismissWithClickedButtonIndex(0, false);
        }
        testsupport::advance(1);
    }

    /// Whether the order screen that moved in asked the rate-the-app question. The question is
    /// put off ("remind_me_later"), so a later order may ask again.
    static bool askedToRateApp() {
        // The order screen raises the question after it has moved in, so time advances before the
        // queue is read. Any other visible alert returns false and stays showing.
        testsupport::advance(1);
        const auto shown = alert();
        if (!shown || shown->message() != text("rate_alert")) {
            return false;
        }
        // Index 2 is the put-off answer, which leaves the rating key unset, so
        // EverySecondOrderOfTheDraftsUserAsksForARating can count further orders.
        shown->dismissWithClickedButtonIndex(2, false);
        testsupport::advance(1);
        return true;
    }

    /// Anna's account asks for a cost centre with every order, and she has not given one.
    void requireACostCentre() {
        // The same field object goes on the user and the draft. Its id "1" becomes the key in the
        // sent FieldList, as TheNameThenRequiredCustomFieldsAreAskedForOneAfterTheOther checks.
        auto field = std::make_shared<ORVCustomField>();
        field->setFieldId(QStringLiteral("1"));
        field->setLabel(QStringLiteral("Kostnadsställe"));
        field->setRequired(true);
        user.setCustomFields(ORVOrderInformation::CustomFields{field});
        draft->setCustomFields(ORVOrderInformation::CustomFields{field});
    }

    void refuseNextOrder(int status, const QByteArray& warning, const QJsonObject& body = {}) {
        // An empty body yields a reply with only the status code. Otherwise the body is sent as
        // JSON with that status.
        sim::Reply reply = body.isEmpty() ? sim::Reply::empty(status) : sim::Reply::json(body, status);
        if (!warning.isEmpty()) {
            // With an empty warning no Warning header is added, which is how a plain 503 reads as
            // the service being down.
            reply = reply.withHeader("Warning", warning);
        }
        service.script(QStringLiteral("POST"), QStringLiteral("booking"), reply);
    }

    /// Opens the screen and books; the service refuses the order until the number is proved,
    /// and the code screen comes up and asks for its code. Returns the code screen.
    std::shared_ptr<ORVSMSValidationViewController> codeScreenOfARefusedOrder() {
        // The refusal is scripted after open(), so only the POST from confirm() gets the 403 with
        // the verification warning.
        open();
        refuseNextOrder(403, "RequiresUserVerification");
        confirm();
        waitForTheAnswer();
        // The code screen is presented inside a navigation controller, so its first view
        // controller is unwrapped. A different presentation yields null, and the caller's
        // assertion reports it.
        const auto wrapped =
            std::dynamic_pointer_cast<kit::NavigationController>(screen->presentedViewController());
        const auto sms = wrapped ? std::dynamic_pointer_cast<ORVSMSValidationViewController>(
                                       wrapped->viewControllers().front())
                                 : nullptr;
        // ADD_FAILURE is non-fatal, so a code screen that never asked for a code is still returned
        // and the test can go on to report more.
        if (sms && !testsupport::waitFor([&] { return sms->hasSentCodeRequest(); })) {
            ADD_FAILURE() << "no code asked for";
        }
        testsupport::advance(1);
        return sms;
    }

    // Declared first, so it is destroyed last: the screen, draft, user, navigation and window all
    // go before the service they send requests to.
    sim::BookingService service;
    kit::Window window;
    std::shared_ptr<kit::NavigationController> navigation;
    ORVUser user;
    std::shared_ptr<ORVOrderInformation> draft;
    std::shared_ptr<Screen> screen;
};

} // namespace

TEST_F(Placing, AConfirmationOrAPickupTooOldGoesBackToTheRoot) {
    // The rate-the-app question, answered once, stays out of the alerts looked at here.
    kit::UserDefaults::standardUserDefaults().setString(QStringLiteral("NO"), Screen::ShowAppRatingKey);
    const QTimeZone helsinki("Europe/Helsinki");
    struct Case {
        const char* name;
        double openFor;
        std::optional<double> pickupAgo;
        bool sent;
    };
    // The first pair places the confirmation's age limit between 1199 and 1201 seconds open. The
    // second pair allows a pickup 600 s in the past but not one 1260 s in the past.
    const Case cases[] = {{"opened 1201 s ago", 1201, std::nullopt, false},
                          {"opened 1199 s ago", 1199, std::nullopt, true},
                          {"pickup 10 minutes past", 0, 600, true},
                          {"pickup 21 minutes past", 0, 1260, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh draft and a new screen, so a pickup time or reset from an
        // earlier case cannot carry over.
        draft = freshDraft();
        open();
        // The clock moves after open(), so only the check made when confirming sees the age. The
        // pickup below is set the same way, after the screen is showing.
        kit::Clock::advance(c.openFor);
        const QDateTime now = kit::Clock::now();
        if (c.pickupAgo) {
            draft->travelInformation()->setPickupDateAndTimeZone(
                ORVDateAndTimeZone(now.addSecs(-static_cast<qint64>(*c.pickupAgo)), helsinki));
        }
        const int before = ordersSent();
        confirm();
        if (c.sent) {
            waitForTheAnswer();
            EXPECT_EQ(ordersSent(), before + 1);
            EXPECT_NE(orderScreen(), nullptr);
            EXPECT_EQ(alert(), nullptr);
            if (c.pickupAgo) {
                const auto pickup = draft->travelInformation()->pickupDateAndTimeZone();
                ASSERT_TRUE(pickup.has_value());
                // A pickup in the past that is still accepted is moved to the confirming moment,
                // but its time zone is kept.
                EXPECT_EQ(pickup->date(), now);
                EXPECT_EQ(pickup->timeZone(), helsinki);
                // The sent pickup time is that moment shown in the pickup's own zone, to the
                // minute, not in UTC.
                EXPECT_EQ(
                    service.requests("POST", "booking").last().jsonObject().value("PickupTime").toString(),
                    now.toTimeZone(helsinki).toString("yyyy-MM-dd HH:mm"));
            }
        } else {
            testsupport::advance(1);
            EXPECT_EQ(ordersSent(), before);
            // The refused case leaves only the plain root on the stack, so the confirmation has
            // been popped while the draft itself is kept.
            EXPECT_EQ(navigation->viewControllers().size(), 1u);
            ASSERT_NE(alert(), nullptr);
            EXPECT_EQ(alert()->message(), text("required_time_error"));
            EXPECT_EQ(alert()->numberOfButtons(), 1);
            EXPECT_EQ(alert()->buttonTitleAtIndex(0), "OK");
            EXPECT_EQ(draft->customerName(), "Anna Svensson") << "the draft is kept";
            closeAlert();
        }
    }
}

TEST_F(Placing, TheTravellerNeedsANameAndAWholeMobileNumber) {
    struct Case {
        const char* name;
        const char* number;
        bool dialog;
    };
    // Short numbers, a leading 0 instead of a country prefix, and a number one digit short all
    // open the dialog. The other country prefix passes with fewer digits, so the required length
    // depends on the prefix, and an empty name opens the dialog even with a whole number.
    const Case cases[] = {{"Anna Svensson", "+4670", true},
                          {"Anna Svensson", "046701", true},
                          {"Anna Svensson", "+46701", true},
                          {"Anna Svensson", "+467012345", true}, // a digit short
                          {"Anna Svensson", "+46701234567", false},
                          {"Anna Svensson", "+4741234567", false},
                          {"", "+46701234567", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        draft = freshDraft();
        draft->setCustomerName(QString::fromUtf8(c.name));
        draft->setCustomerPhoneNumber(QString::fromLatin1(c.number));
        open();
        const int before = ordersSent();
        confirm();
        testsupport::advance(1);
        const auto dialog = presented<ORVNameAndNumberModalViewController>();
        EXPECT_EQ(dialog != nullptr, c.dialog);
        if (dialog) {
            // The dialog opened by placing books as soon as it is confirmed. Here it is dismissed
            // instead, so each case sends nothing.
            EXPECT_TRUE(dialog->shouldBookOnConfirm());
            EXPECT_EQ(ordersSent(), before);
            screen->dismissViewController(false);
            testsupport::advance(1);
        } else {
            waitForTheAnswer();
            EXPECT_EQ(ordersSent(), before + 1);
        }
    }
}

TEST_F(Placing, AnAirportWithoutFlightAsksForTheFlightFirstThenTheName) {
    // The airport replaces the origin, so its missing flight number is checked before the empty
    // name.
    draft->travelInformation()->setTravelFrom(airport());
    draft->setCustomerName(QString());
    open();
    confirm();
    const auto flight = presented<ORVCustomFieldsViewController>();
    ASSERT_NE(flight, nullptr);
    testsupport::advance(1);
    EXPECT_TRUE(firstFieldShowsItsError(*flight));
    // The flight field is found by the label the dialog itself gives its first field, so the test
    // does not depend on the localized label text.
    flight->customFieldWithLabel(flight->customFields().first()->label(), QStringLiteral("SK 1421"));
    flight->didTouchSaveButton(nullptr);
    testsupport::advance(1);
    // Saving writes the flight number onto the origin address object itself.
    EXPECT_EQ(draft->travelInformation()->travelFrom()->flightNo(), "SK 1421");
    const auto name = presented<ORVNameAndNumberModalViewController>();
    // Placing goes on without another tap and stops at the name, so the flight check comes before
    // the name check and nothing is sent.
    ASSERT_NE(name, nullptr) << "placing resumed and stopped at the traveller";
    EXPECT_TRUE(name->shouldBookOnConfirm());
    EXPECT_EQ(ordersSent(), 0);
}

TEST_F(Placing, RequiredCustomFieldsAreAskedForAndPlacingResumes) {
    requireACostCentre();
    open();
    confirm();
    const auto input = presented<ORVCustomFieldsViewController>();
    ASSERT_NE(input, nullptr);
    testsupport::advance(1);
    // The missing required field is marked on opening, before anything is typed.
    EXPECT_TRUE(firstFieldShowsItsError(*input));
    EXPECT_EQ(ordersSent(), 0);
    input->customFieldWithLabel(QStringLiteral("Kostnadsställe"), QStringLiteral("4711"));
    input->didTouchSaveButton(nullptr);
    testsupport::advance(1);
    // The saved value lands on the draft's unlocked custom fields, the same field object
    // requireACostCentre put there.
    EXPECT_EQ(draft->customFieldsWithLocked(false).first()->value(), "4711");
    // Placing resumes after the save with no second tap on confirm, so exactly one order is sent.
    waitForTheAnswer();
    EXPECT_EQ(ordersSent(), 1);
}

TEST_F(Placing, TheNameThenRequiredCustomFieldsAreAskedForOneAfterTheOther) {
    requireACostCentre();
    draft->setCustomerName(QString());
    open();
    confirm();
    const auto name = presented<ORVNameAndNumberModalViewController>();
    ASSERT_NE(name, nullptr);
    testsupport::advance(1);
    name->nameTextField()->setText(QStringLiteral("Anna Svensson"));
    // The dialog's own confirm button is clicked, which closes it. The fields are asked for only
    // after that.
    QTest::mouseClick(name->confirmButton(), Qt::LeftButton);
    testsupport::advance(1);
    const auto input = presented<ORVCustomFieldsViewController>();
    ASSERT_NE(input, nullptr) << "the fields are asked for once the name dialog has gone";
    EXPECT_TRUE(firstFieldShowsItsError(*input));
    input->customFieldWithLabel(QStringLiteral("Kostnadsställe"), QStringLiteral("4711"));
    input->didTouchSaveButton(nullptr);
    testsupport::advance(1);
    waitForTheAnswer();
    EXPECT_EQ(ordersSent(), 1);
    const QJsonObject sent = service.requests("POST", "booking").last().jsonObject();
    // The full name typed into the dialog is split before sending, so only its first word goes out
    // as FirstName.
    EXPECT_EQ(sent.value("FirstName"), "Anna");
    EXPECT_EQ(sent.value("FieldList"), QJsonObject({{"1", "4711"}}));
    // The order the service answers back carries the traveller and the cost centre as sent.
    const std::optional<QJsonObject> kept = service.orders().order(1001);
    ASSERT_TRUE(kept.has_value());
    QJsonObject given;
    QJsonObject answered;
    for (const char* key : {"FirstName", "LastName", "MobilePhoneNumber", "FieldList"}) {
        ASSERT_TRUE(sent.contains(QLatin1String(key))) << key;
        given.insert(QLatin1String(key), sent.value(QLatin1String(key)));
        answered.insert(QLatin1String(key), kept->value(QLatin1String(key)));
    }
    // Compact JSON of objects with the same keys prints them in the same order, so the comparison
    // holds on values. As strings, a mismatch shows both sides in the failure output.
    EXPECT_EQ(QJsonDocument(answered).toJson(QJsonDocument::Compact).toStdString(),
              QJsonDocument(given).toJson(QJsonDocument::Compact).toStdString());
}

// A passenger whose stored number is not whole (kept from before numbers were checked) is asked
// for the number at every booking until they correct it for themselves in the dialog: that
// number is kept on this device for their next booking (in the anonymous user's record, or
// beside a signed-in passenger's account). The account's number is never changed by a booking,
// and a booking for someone else keeps nothing. A whole stored number stays whatever a booking
// is for.
TEST_F(Placing, ANumberCorrectedForThemselvesIsKeptOnThisDeviceOnly) {
    // The rating question is answered up front so its alert cannot cover the checks made after
    // each booking.
    kit::UserDefaults::standardUserDefaults().setString(QStringLiteral("NO"), Screen::ShowAppRatingKey);
    struct Case {
        const char* name;
        bool anonymous;
        const char* stored;
        const char* traveller; // typed over the prefilled name, when someone else travels
        const char* typed;     // in the dialog, which opens for a stored number not whole
        const char* next;      // the number the next booking starts with
    };
    const Case cases[] = {
        {"signed in, +4612, herself", false, "+4612", nullptr, "070-123 45 67", "+46701234567"},
        {"signed in, +4612, a colleague", false, "+4612", "Bo Lind", "070 999 88 77", "+4612"},
        {"signed in, no number, a colleague", false, "", "Eva Strom", "070-111 22 33", ""},
        {"anonymous, +4671, herself", true, "+4671", nullptr, "070 111 22 33", "+46701112233"},
        {"anonymous, +4671, a colleague", true, "+4671", "Bo Lind", "070 999 88 77", "+4671"},
        {"signed in, whole", false, "+46709876543", nullptr, nullptr, "+46709876543"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& users = ORVUserManager::sharedManager();
        // The number kept beside a signed-in passenger's account lives under this key, so it is
        // cleared for each case to start without one.
        kit::UserDefaults::standardUserDefaults().removeObjectForKey(
            QStringLiteral("traveller-number-anna@brisvane.se"));
        user.setUsername(QStringLiteral("anna@brisvane.se"));
        user.setIsAnonymous(false);
        // The anonymous case gets its own service account and drops the signed-in authentication,
        // so the persisted user becomes the anonymous record.
        if (c.anonymous) {
            sim::UserAccount anonymous;
            anonymous.email = QStringLiteral("anon-7@brisvane.invalid");
            anonymous.password = QStringLiteral("anon-pw");
            service.users().addAccount(anonymous);
            user.setUsername(anonymous.email);
            user.setPassword(anonymous.password);
            user.setIsAnonymous(true);
            users.clearAuthenticatedUser();
        }
        user.setUserId(service.users().account(user.username())->id);
        user.setMobilePhoneNr(QString::fromLatin1(c.stored));
        // Local and service-side numbers start equal, which lets the checks below show that the
        // service's copy never changes.
        service.users().account(user.username())->mobilePhoneNumber = user.mobilePhoneNr();
        draft = freshDraft();
        // The draft starts with the stored number, as a real booking would. In the whole-number
        // case it is replaced just below, so no dialog opens.
        draft->setCustomerPhoneNumber(user.mobilePhoneNr());
        if (!c.typed) {
            draft->setCustomerPhoneNumber(QStringLiteral("+46701234567")); // someone else travels
        }
        open();
        // Requests from opening the screen are cleared, so the PUT check below sees only what the
        // booking did.
        service.clearRequests();
        confirm();
        testsupport::advance(1);
        if (c.typed) {
            const auto dialog = presented<ORVNameAndNumberModalViewController>();
            ASSERT_NE(dialog, nullptr) << "the stored number is shown for correction";
            // The stored number is shown with its +46 prefix written as a leading 0. For example
            // "+4612" shows as "012", and an empty stored number shows empty.
            EXPECT_EQ(dialog->numberTextField()->text(), QString::fromLatin1(c.stored).replace("+46", "0"));
            EXPECT_EQ(ordersSent(), 0);
            const auto retype = [](ORVTextField& field, const char* text) {
                field.becomeFirstResponder();
                // The whole current text is replaced in one edit, the way a typed change arrives,
                // so the field handles it as user input.
                field.replaceRange(kit::TextRange{0, static_cast<int>(field.text().size())},
                                   QString::fromUtf8(text));
            };
            if (c.traveller) {
                retype(*dialog->nameTextField(), c.traveller);
            }
            retype(*dialog->numberTextField(), c.typed);
            dialog->didTouchConfirmButton(nullptr);
        }
        waitForTheAnswer();
        ASSERT_EQ(ordersSent(), 1);
        ASSERT_NE(orderScreen(), nullptr);
        testsupport::processEvents();

        EXPECT_FALSE(service.lastRequest("PUT", QStringLiteral("user/%1").arg(*user.userId())).has_value())
            << "a booking changes nothing of the account";
        EXPECT_EQ(service.users().account(user.username())->mobilePhoneNumber, QString::fromLatin1(c.stored));
        const auto current = users.currentUser();
        ASSERT_NE(current, nullptr);
        // Only the anonymous record takes the corrected number. A signed-in passenger's record
        // keeps the stored one even when the correction was for themselves.
        EXPECT_EQ(current->mobilePhoneNr(), QString::fromLatin1(c.anonymous ? c.next : c.stored))
            << "only an anonymous passenger's own record holds the number";
        auto next = ORVOrderInformation::orderInformation();
        // New defaults are built from the current user. For example, the signed-in passenger who
        // typed "070-123 45 67" for herself starts the next booking with it in +46 form, while a
        // booking for a colleague leaves the stored "+4612".
        next->populateDefaultOrderValuesForUser(current, true);
        EXPECT_EQ(next->customerPhoneNumber(), QString::fromLatin1(c.next)) << "the next booking";
        // Back to the root so the next case's open() starts from a single root screen.
        navigation->popToRootViewControllerAnimated(false);
        testsupport::advance(1);
    }
}

TEST_F(Placing, AnAnonymousPassengerWithAnErrorNoticeIsSavedButNothingIsSent) {
    user.setUsername(QStringLiteral("anon-1@brisvane.invalid"));
    user.setIsAnonymous(true);
    user.setPassword(QStringLiteral("5b0c6e1e-0d7e-4d5c-9d43-0d2b7c1f4a11"));
    user.setFirstName(ORVUser::AnonymousFirstName);
    user.setLastName(ORVUser::AnonymousLastName);
    // The anonymous placeholder names and the number built from the anonymous prefix are what the
    // booking replaces below.
    user.setMobilePhoneNr(ORVUser::AnonymousPhonePrefix + QStringLiteral("1234"));
    payWithAnExpiredCard(user, *draft);
    // The padded name is trimmed and split at its first space: the first word becomes the first
    // name and the rest the last name.
    draft->setCustomerName(QStringLiteral("  Anna Maria Svensson "));
    draft->setCustomerPhoneNumber(QStringLiteral("+46709876543"));
    open();
    confirm();
    testsupport::advance(1);

    // The anonymous record is saved with the traveller's details even though the card sheet stops
    // the order before anything is sent.
    const auto saved = ORVUserManager::sharedManager().getAnonymousUser();
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->firstName(), "Anna");
    EXPECT_EQ(saved->lastName(), "Maria Svensson");
    EXPECT_EQ(saved->mobilePhoneNr(), "+46709876543");
    EXPECT_TRUE(kit::UserDefaults::standardUserDefaults().boolForKey("HasDoneAnonymousBooking"));
    EXPECT_NE(presented<ORVCardExpireViewController>(), nullptr);
    EXPECT_TRUE(screen->didTryToPlaceOrderButThereWasAnPaymentTypeError());
    EXPECT_EQ(ordersSent(), 0);
}

TEST_F(Placing, ASecondAppearanceAfterTheNoticeDoesNotSendAgainUntapped) {
    payWithAnExpiredCard(user, *draft);
    open();
    confirm();
    testsupport::advance(1);
    const auto sheet = presented<ORVCardExpireViewController>();
    ASSERT_NE(sheet, nullptr);
    // The 503 is scripted before the sheet closes, because closing it with pay in car triggers the
    // send when the screen appears again.
    refuseNextOrder(503, {});
    sheet->didTouchCancelButton();
    testsupport::advance(1);
    waitForTheAnswer();
    EXPECT_EQ(ordersSent(), 1) << "paying in the car, the attempt ran again as the screen appeared";
    // Cancelling the notice switched the draft to pay in car and cleared the payment-error flag
    // that caused the automatic retry.
    EXPECT_TRUE(draft->paymentType()->isPayCash());
    EXPECT_FALSE(screen->didTryToPlaceOrderButThereWasAnPaymentTypeError());
    closeAlert();

    // Any dialog presented over the confirmation and then dismissed makes the screen appear again.
    // That appearance must not place the order, since the retry flag was cleared.
    screen->showPriceInformationViewController();
    testsupport::advance(1);
    ASSERT_NE(screen->presentedViewController(), nullptr);
    screen->dismissViewController(true);
    testsupport::advance(1);
    testsupport::processEvents();
    EXPECT_EQ(ordersSent(), 1) << "a dialog closing is no tap on confirm";
    EXPECT_EQ(screen->placingHUD(), nullptr);
}

// What the passenger asked for goes on when the application ends as a dialog slides away: the
// card's notice closed with "pay in car" reveals the confirmation, whose appearance places the
// order again.
TEST_F(Placing, TheNoticeClosedAsTheApplicationEndsStillPlacesTheOrder) {
    payWithAnExpiredCard(user, *draft);
    open();
    confirm();
    testsupport::advance(1);
    const auto sheet = presented<ORVCardExpireViewController>();
    ASSERT_NE(sheet, nullptr);
    // The click starts the sheet's slide-down. After 0.1 s it is still on its way, which is the
    // moment the application ends.
    ASSERT_TRUE(glass::click(*sheet->cancelButton()));
    testsupport::advance(0.1);
    ASSERT_GT(sheet->view()->y(), 0) << "the notice slides down";
    kit::Application::sharedApplication().terminate();
    EXPECT_EQ(ordersSent(), 1);
    // The default of -1 tells a missing PaymentId from 0, the id pay in car is sent with here.
    EXPECT_EQ(service.requests("POST", "booking").last().jsonObject().value("PaymentId").toInteger(-1), 0);
}

TEST_F(Placing, EverySecondOrderOfTheDraftsUserAsksForARating) {
    open();
    // The count is of orders stored for the draft's user, so orders 2 and 4 ask and 1 and 3 do
    // not, since the question is always put off.
    for (int stored = 1; stored <= 4; ++stored) {
        SCOPED_TRACE(stored);
        if (stored > 1) {
            navigation->popToRootViewControllerAnimated(false);
            // A successful booking clears the draft's name and number, so they are refilled before
            // reopening with the same draft.
            draft->setCustomerName(QStringLiteral("Anna Svensson"));
            draft->setCustomerPhoneNumber(QStringLiteral("+46701234567"));
            open();
        }
        confirm();
        waitForTheAnswer();
        const auto shown = orderScreen();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(askedToRateApp(), stored % 2 == 0);
    }

    // A stored false under the rating key counts as answered, and the two further orders never
    // ask.
    kit::UserDefaults::standardUserDefaults().setBool(false, Screen::ShowAppRatingKey);
    navigation->popToRootViewControllerAnimated(false);
    for (int more = 0; more < 2; ++more) {
        draft->setCustomerName(QStringLiteral("Anna Svensson"));
        draft->setCustomerPhoneNumber(QStringLiteral("+46701234567"));
        open();
        confirm();
        waitForTheAnswer();
        ASSERT_NE(orderScreen(), nullptr);
        EXPECT_FALSE(askedToRateApp()) << "answered once, never asked again";
    }
}

TEST_F(Placing, TheRatingCountIsOfTheUserTheDraftWasPricedFor) {
    // Priced for Eva, booked while Anna is signed in: Eva's two stored orders are counted, not
    // Anna's new one.
    const QString eva = QStringLiteral("eva@brisvane.se");
    // Two completed orders are stored for the other user before anything is booked, so that user's
    // count is 2.
    for (const qint64 id : {5001, 5002}) {
        ASSERT_NE(ORVOrderManager::sharedManager().saveOrderUsingJSONDictionary(
                      QJsonObject{{"OrderId", id}, {"Status", "completed"}}, eva, true),
                  nullptr);
    }
    draft->setUsername(eva);
    open();
    confirm();
    waitForTheAnswer();
    ASSERT_NE(orderScreen(), nullptr);
    // The new order is owned by the signed-in user. The question is still asked because the count
    // is taken for the draft's user: 2 is even and asks, whereas counting the signed-in user's
    // single new order would not.
    EXPECT_EQ(orderScreen()->order()->ownerEmail(), "anna@brisvane.se");
    EXPECT_TRUE(askedToRateApp());
}

TEST_F(Placing, ASuccessStoresResetsTellsAndMovesTheOrderScreenIn) {
    draft->setMessageToDriver(QStringLiteral("Porten är på baksidan"));
    const QString token = draft->collisionToken();
    int told = 0;
    QObject observer;
    // The notification is counted, so the success path must post it exactly once.
    kit::NotificationCenter::defaultCenter().addObserver(&observer,
                                                         ORVBookingViewController::OrderWasPlacedNotification,
                                                         [&told](const kit::Notification&) { ++told; });
    open();
    confirm();
    ASSERT_NE(screen->placingHUD(), nullptr);
    // The HUD is placed on the navigation view, not on the screen, so it covers the stack during
    // the push.
    EXPECT_EQ(screen->placingHUD()->parentWidget(), navigation->view());
    EXPECT_EQ(screen->placingHUD()->labelText(), text("confirm_booking_booking"));
    EXPECT_FALSE(screen->confirmBookingButton()->isEnabled());
    ASSERT_TRUE(testsupport::waitFor([this] { return screen->placingHUD() == nullptr; }));
    testsupport::processEvents();

    // The move-in runs as a snapshot transition on the navigation view while the order screen is
    // already pushed beneath it. After 0.5 s, just past its 0.4 s, it is gone.
    const auto transition = kit::SnapshotTransition::runningTransition(navigation->view());
    const auto* moveIn = qobject_cast<kit::LayerTransition*>(transition);
    ASSERT_NE(moveIn, nullptr);
    EXPECT_EQ(moveIn->options().type, kit::LayerTransition::Type::MoveIn);
    EXPECT_EQ(moveIn->options().subtype, kit::LayerTransition::Subtype::FromTop);
    EXPECT_DOUBLE_EQ(moveIn->options().duration, 0.4);
    const auto shown = orderScreen();
    ASSERT_NE(shown, nullptr) << "pushed at once, under the moving picture";
    EXPECT_TRUE(shown->shouldShowBookingAnimation());
    // Closing the order screen returns to the root, not to the confirmation.
    EXPECT_EQ(shown->orderViewClosingStyle(), ORVOrderViewController::ClosingStylePopToRoot);
    testsupport::advance(0.5);
    EXPECT_EQ(kit::SnapshotTransition::runningTransition(navigation->view()), nullptr);

    // The placing's read, then the order screen's own on its appearance.
    EXPECT_TRUE(testsupport::waitFor([this] { return service.requests("GET", "booking/1001").size() == 2; }));
    // The order is stored under the signed-in user's email and is the very object the order screen
    // shows.
    const auto stored = ORVOrderManager::sharedManager().orderWithId(1001);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->ownerEmail(), "anna@brisvane.se");
    EXPECT_EQ(shown->order(), stored);
    // Success resets the draft: name and number empty, message to driver null, and a new collision
    // token, so a repeated tap cannot send the old order twice.
    EXPECT_TRUE(draft->customerName().isEmpty());
    EXPECT_TRUE(draft->customerPhoneNumber().isEmpty());
    EXPECT_TRUE(draft->messageToDriver().isNull());
    EXPECT_NE(draft->collisionToken(), token);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(
        testsupport::webAnalyticsValues(kit::AnalyticsFields::ScreenName).contains("Beställning skickad"));
    EXPECT_TRUE(screen->confirmBookingButton()->isEnabled());
    EXPECT_EQ(kit::ProgressHUD::HUDForView(navigation->view()), nullptr);
}

TEST_F(Placing, AnOrderAnsweredAfterTheScreenWentIsStillStored) {
    open();
    confirm();
    ASSERT_NE(screen->placingHUD(), nullptr);
    // QPointer becomes null when the HUD is deleted, so the check after the screen is gone stays
    // well defined.
    QPointer<kit::ProgressHUD> overlay = screen->placingHUD();
    navigation->popToRootViewControllerAnimated(false);
    // The fixture's last strong reference is dropped while the request is in flight, so the answer
    // arrives with no screen alive.
    screen.reset();
    testsupport::advance(1);
    ASSERT_TRUE(testsupport::waitFor(
        [this] { return ORVOrderManager::sharedManager().orderWithId(1001) != nullptr; }));
    testsupport::advance(1);
    EXPECT_TRUE(draft->customerName().isEmpty());
    // The HUD may already be deleted or still fading out. Either way it no longer shows as
    // placing.
    EXPECT_TRUE(overlay.isNull() || overlay->isHiding());
    // Nothing is pushed for an order answered after its screen went away. The stack stays at the
    // root.
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(Placing, AnOrderPlacedWhileThePassengerSignsOutIsStoredForThemAndShown) {
    const struct {
        const char* signedOutWhile;
        const char* method; // none: while the card processor's device data is asked for
        const char* path;
        bool anonymousAccountKept; // else no one is signed in afterwards
    } cases[] = {{"the device data is asked for", nullptr, nullptr, true},
                 {"the order is sent", "POST", "booking", true},
                 {"the order is read back", "GET", "booking/", false}};
    // The rating question, which a second order of the passenger's would ask, is answered.
    kit::UserDefaults::standardUserDefaults().setString(QStringLiteral("NO"), Screen::ShowAppRatingKey);
    // A card of the card processor, whose device data comes when the test gives it.
    service.users()
        .account(user.username())
        ->paymentList.append(
            QJsonObject{{"Id", 12}, {"Type", "external"}, {"Brand", "Visa"}, {"LastFour", "4242"}});
    // The fake platform serves every payment type, both as the registered platform and as the
    // fallback.
    const auto processor = std::make_shared<FakePaymentPlatform>(QStringLiteral("fake"));
    processor->deviceData = QStringLiteral("{\"correlation_id\":\"d-1\"}");
    ORVPaymentManager::sharedInstance().setPlatforms({{processor->UID(), processor}});
    ORVPaymentManager::sharedInstance().setFallbackPlatform(processor);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signedOutWhile);
        auto& users = ORVUserManager::sharedManager();
        // In the first two cases an anonymous account is persisted in advance, so signing out
        // falls back to it. In the last none exists.
        if (c.anonymousAccountKept) {
            sim::UserAccount anonymous;
            anonymous.email = users.anonymousUserName();
            anonymous.password = QStringLiteral("anon-pw");
            service.users().addAccount(anonymous);
            users.persistUser(*ORVUser::anonymousUserWithUsername(anonymous.email, anonymous.password));
        }
        // Device data is held back only in the case with no request to react to, giving the test a
        // moment between confirming and sending.
        processor->deviceDataWaits = !c.method;
        if (!c.method) {
            draft->setPaymentType(method(R"({"Id": 12, "Type": "external", "Brand": "Visa"})"));
        }
        open();
        QObject listening;
        bool signedOut = false;
        // The first matching request signs the passenger out, while the service is still handling
        // that request.
        QObject::connect(&service, &sim::BookingService::requestReceived, &listening,
                         [&c, &signedOut](const sim::Request& request) {
                             if (c.method && !signedOut && request.method == QLatin1String(c.method) &&
                                 request.path.startsWith(QLatin1String(c.path))) {
                                 signedOut = true;
                                 ORVSignOutController::signOutController()->signOut();
                             }
                         });
        const int sentBefore = ordersSent();
        confirm();
        if (!c.method) {
            signedOut = true;
            ORVSignOutController::signOutController()->signOut();
            ASSERT_TRUE(processor->answerDeviceData());
        }
        waitForTheAnswer();
        ASSERT_TRUE(signedOut);

        EXPECT_EQ(ordersSent(), sentBefore + 1);
        // The query's u is the passenger who confirmed, not whoever is signed in when the request
        // goes out.
        EXPECT_EQ(service.requests("POST", "booking").last().query.value("u"), user.username())
            << "booked as the passenger who confirmed";
        EXPECT_EQ(alert(), nullptr) << "nothing says the booking failed";
        const auto shown = orderScreen();
        ASSERT_NE(shown, nullptr) << "the booking is shown";
        const qint64 id = shown->order()->orderId().value_or(0);
        EXPECT_EQ(ORVOrderManager::sharedManager().orderWithId(id), shown->order());
        EXPECT_EQ(shown->order()->ownerEmail(), user.username()) << "stored for the passenger who booked";
        const QString path = QStringLiteral("booking/%1").arg(id);
        // Exactly one read of the new order happens, made as the booking passenger.
        ASSERT_EQ(service.requests("GET", path).size(), 1);
        EXPECT_EQ(service.requests("GET", path).first().query.value("u"), user.username())
            << "read back as the passenger who booked";
        EXPECT_TRUE(draft->customerName().isEmpty()) << "the draft is reset once the booking shows";

        // The service tells the passenger now signed in nothing of it: the screen does not ask.
        testsupport::advance(2 * ORVOrderViewController::kOrderUpdateSeconds);
        testsupport::processEvents();
        EXPECT_EQ(service.requests("GET", path).size(), 1);
        EXPECT_EQ(alert(), nullptr);

        // Clearing the anonymous user and resetting the draft keeps the next case from starting
        // signed in as the anonymous fallback.
        users.clearAnonymousUser();
        navigation->popToRootViewControllerAnimated(false);
        draft = freshDraft();
    }
}

TEST_F(Placing, RefusalsAreToldByTheirWarning) {
    const QJsonObject dearer{{"BaseAmount", 300},
                             {"TotalAmount", 312},
                             {"Currency", "SEK"},
                             {"PickupTime", "2026-03-10T15:00:00+01:00"}};
    // The same refusal with the total as a string rather than a number is not taken as a new
    // price.
    QJsonObject textPrice = dearer;
    textPrice.insert("TotalAmount", "312");
    struct Case {
        const char* name;
        int status;
        QByteArray warning;
        QJsonObject body;
        double price;
        const char* messageKey; // none: the price alert
    };
    // The warning is matched regardless of case, yet a new price is applied only when the body has
    // a numeric TotalAmount; otherwise the general error shows and 245 is kept. With no Warning
    // header, a 503 reads as no connection.
    const Case cases[] = {
        {"a new price in mixed case", 409, "PriceHasChanged", dearer, 312, nullptr},
        {"a new price without a number", 409, "pricehaschanged", textPrice, 245, "error_other_message"},
        {"a new price without a body", 409, "pricehaschanged", {}, 245, "error_other_message"},
        {"the service is down", 503, {}, {}, 245, "error_api_no_connection"},
    };
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The price is reset each case because the first case raises it to 312.
        draft->setTotalPrice(245);
        refuseNextOrder(c.status, c.warning, c.body);
        confirm();
        waitForTheAnswer();
        EXPECT_EQ(draft->totalPrice(), c.price);
        // The refusal's PickupTime is ignored, so the draft still has no pickup time.
        EXPECT_FALSE(draft->travelInformation()->pickupDateAndTimeZone().has_value())
            << "the travel times stay as they were";
        EXPECT_EQ(navigation->topViewController(), screen);
        EXPECT_TRUE(screen->confirmBookingButton()->isEnabled());
        EXPECT_EQ(kit::ProgressHUD::HUDForView(navigation->view()), nullptr);
        ASSERT_NE(alert(), nullptr);
        if (c.messageKey) {
            EXPECT_EQ(alert()->message(), text(c.messageKey));
        } else {
            EXPECT_EQ(alert()->title(), text("price_error_title"));
            EXPECT_TRUE(alert()->message().contains("312")) << alert()->message().toStdString();
            EXPECT_TRUE(alert()->message().contains("SEK"));
            // The price label is refreshed to the new total as well as the alert.
            EXPECT_TRUE(screen->priceLabel()->text().contains("312"));
        }
        EXPECT_EQ(draft->customerName(), "Anna Svensson");
        closeAlert();
    }
}

// A number verified as the application ends still places the order: the end comes while the
// code is being checked, while "Your number is verified" shows, or as the code screen slides away
// (closed by its timer or by a tap).
TEST_F(Placing, ANumberVerifiedAsTheApplicationEndsPlacesTheOrder) {
    const auto invoice = method(R"({"Id": 11, "Type": "invoice", "Label": "Berg Bygg AB"})");
    user.setPaymentTypes(ORVUser::PaymentTypes{invoice, ORVPaymentType::paymentTypeForPayCash()});
    // The rating question, which every second order asks, is answered.
    kit::UserDefaults::standardUserDefaults().setString(QStringLiteral("NO"), Screen::ShowAppRatingKey);
    enum class Closing { NotYet, ByItsTimer, ByATap };
    const struct {
        const char* moment;
        bool verified;
        Closing closing;
    } cases[] = {{"while the code is checked", false, Closing::NotYet},
                 {"while verified shows", true, Closing::NotYet},
                 {"as the code screen closes by its timer", true, Closing::ByItsTimer},
                 {"as the code screen closes by a tap", true, Closing::ByATap}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.moment);
        draft = freshDraft();
        draft->setPaymentType(invoice);
        // Each case opens a new screen on a fresh draft paying by invoice and stops at the code
        // screen, with the refusal already heard.
        const auto sms = codeScreenOfARefusedOrder();
        ASSERT_NE(sms, nullptr);
        const int sentBefore = ordersSent();

        sms->setCodeThenValidate(service.phoneVerification().code());
        if (c.verified) {
            // The success view must be showing before the clock moves, so the timer and tap cases
            // start from the verified state.
            ASSERT_TRUE(testsupport::waitFor([&] { return sms->isShowingSuccessView(); }));
            testsupport::advance(1);
        }
        if (c.closing == Closing::ByItsTimer) {
            // Together with the second already advanced after the success view appeared, this
            // lands 0.1 s past the automatic close, while the code screen is still sliding away.
            testsupport::advance(ORVSMSValidationViewController::kAutomaticCloseSeconds - 1 + 0.1);
        } else if (c.closing == Closing::ByATap) {
            ASSERT_TRUE(glass::click(*sms->successContainerView()));
            testsupport::advance(0.1);
        }
        if (c.closing != Closing::NotYet) {
            ASSERT_GT(sms->navigationController()->view()->y(), 0) << "the code screen slides down";
        }
        // Ending the application here must still send the order the number was verified for, with
        // the invoice method kept.
        kit::Application::sharedApplication().terminate();
        EXPECT_EQ(ordersSent(), sentBefore + 1) << "the order the number was verified for";
        EXPECT_EQ(service.requests("POST", "booking").last().jsonObject().value("PaymentId").toInteger(), 11);
    }
}

// "Pay in car" chosen in the code's help places the order, paid in the car, also when the
// application ends as the help slides away.
TEST_F(Placing, PayInCarChosenAsTheApplicationEndsPlacesTheOrder) {
    const auto invoice = method(R"({"Id": 11, "Type": "invoice", "Label": "Berg Bygg AB"})");
    user.setPaymentTypes(ORVUser::PaymentTypes{invoice, ORVPaymentType::paymentTypeForPayCash()});
    draft->setPaymentType(invoice);
    const auto sms = codeScreenOfARefusedOrder();
    ASSERT_NE(sms, nullptr);
    // The help is presented from the code screen's own navigation controller, not from the
    // confirmation.
    ASSERT_TRUE(glass::click(*sms->helpButton()));
    testsupport::advance(1);
    const auto help = std::dynamic_pointer_cast<ORVSMSValidationHelpViewController>(
        sms->navigationController()->presentedViewController());
    ASSERT_NE(help, nullptr);
    const int sentBefore = ordersSent();

    // Choosing pay in car starts the help's slide-down. The application ends 0.1 s into it.
    ASSERT_TRUE(glass::click(*help->payInCarView()));
    testsupport::advance(0.1);
    ASSERT_GT(help->view()->y(), 0) << "the help slides down";
    kit::Application::sharedApplication().terminate();
    EXPECT_EQ(ordersSent(), sentBefore + 1);
    EXPECT_EQ(service.requests("POST", "booking").last().jsonObject().value("PaymentId").toInteger(-1), 0);
}

// A booking the service refuses during the end for a number not yet proved brings up no code
// screen, so no code is asked for: it would come after the application has gone, and spend one
// of the number's codes.
TEST_F(Placing, ABookingRefusedForANumberCheckDuringTheEndAsksForNoCode) {
    open();
    service.script(QStringLiteral("POST"), QStringLiteral("booking"),
                   sim::Reply::empty(403).withHeader("Warning", "RequiresUserVerification").withDelay(100));
    confirm();
    ASSERT_NE(screen->placingHUD(), nullptr) << "BOOK pressed, the order under way";
    kit::Application::sharedApplication().terminate();
    EXPECT_EQ(ordersSent(), 1) << "the refusal was heard during the end";
    // No code request reaches the service, so ending the application spends none of the number's
    // codes.
    EXPECT_EQ(service.requests("POST", "userverification").size(), 0);
    EXPECT_EQ(screen->presentedViewController(), nullptr);
}

TEST_F(Placing, VerifyingTheNumberPlacesTheOrderAgain) {
    const auto card = method(R"({"Id": 11, "Type": "invoice", "Label": "Berg Bygg AB"})");
    user.setPaymentTypes(ORVUser::PaymentTypes{card, ORVPaymentType::paymentTypeForPayCash()});
    draft->setPaymentType(card);
    open();
    // Unwraps the code screen from the navigation controller it is presented in, or gives null.
    const auto codeScreen = [this]() -> std::shared_ptr<ORVSMSValidationViewController> {
        const auto wrapped =
            std::dynamic_pointer_cast<kit::NavigationController>(screen->presentedViewController());
        return wrapped ? std::dynamic_pointer_cast<ORVSMSValidationViewController>(
                             wrapped->viewControllers().front())
                       : nullptr;
    };

    refuseNextOrder(403, "RequiresUserVerification");
    confirm();
    waitForTheAnswer();
    auto sms = codeScreen();
    ASSERT_NE(sms, nullptr);
    EXPECT_EQ(sms->number(), "+46701234567");
    // The code screen opened by a refused order offers pay in car and is neither claiming a number
    // nor part of registration.
    EXPECT_TRUE(sms->showPayInCarAlternativeIfAvailable());
    EXPECT_FALSE(sms->isUsedToClaimNumber());
    EXPECT_FALSE(sms->isInRegistration());
    EXPECT_EQ(alert(), nullptr);
    ASSERT_TRUE(
        testsupport::waitFor([&] { return service.phoneVerification().codesSent("+46701234567") == 1; }));
    testsupport::advance(1);
    sms->setCodeThenValidate(service.phoneVerification().code());
    ASSERT_TRUE(testsupport::waitFor([&] { return sms->codeWasValidated(); }));
    // Waiting one second past the automatic close lets the code screen go, and the confirmation's
    // reappearance sends the order again.
    testsupport::advance(ORVSMSValidationViewController::kAutomaticCloseSeconds + 1);
    ASSERT_TRUE(testsupport::waitFor([this] { return ordersSent() == 2; }));
    waitForTheAnswer();
    EXPECT_NE(orderScreen(), nullptr);
    EXPECT_EQ(service.requests("POST", "booking").last().jsonObject().value("PaymentId").toInteger(), 11);

    // Paying in the car instead, from the code screen's help.
    navigation->popToRootViewControllerAnimated(false);
    draft->setCustomerName(QStringLiteral("Anna Svensson"));
    draft->setCustomerPhoneNumber(QStringLiteral("+46701234567"));
    draft->setPaymentType(card);
    open();
    // An all-lowercase warning still brings up the code screen.
    refuseNextOrder(403, "requiresuserverification");
    confirm();
    waitForTheAnswer();
    sms = codeScreen();
    ASSERT_NE(sms, nullptr);
    sms->didSelectPayInCarAlternative();
    // Two orders came from the first half, the refused one here is the third, and the pay-in-car
    // send makes four.
    ASSERT_TRUE(testsupport::waitFor([this] { return ordersSent() == 4; }));
    waitForTheAnswer();
    EXPECT_EQ(service.requests("POST", "booking").last().jsonObject().value("PaymentId").toInteger(-1), 0);
    // Paying in the car may leave the draft with no payment type or with the cash type. Either way
    // PaymentId 0 was sent.
    EXPECT_TRUE(draft->paymentType() == nullptr || draft->paymentType()->isPayCash());
}
