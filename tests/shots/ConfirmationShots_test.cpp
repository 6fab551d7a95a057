// The confirmation screen and its dialogs: paying in the car with the traveller row asking for a
// name, a card with the discount hint, the open payment list, an airport pickup with flight-number
// and custom-field rows, each dialog, the order on its way and the alert of a new price, on the
// default and the smallest phone. With ORV_SHOTS_DIR set it writes a PNG of each.
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "LibraryImplementation.h"
#include "booking/ORVOrderInformation.h"
#include "booking/ORVPromotion.h"
#include "booking/confirmation/ORVBookingConfirmationViewController.h"
#include "booking/dialogs/ORVAddonsModalViewController.h"
#include "booking/dialogs/ORVCustomFieldsViewController.h"
#include "booking/dialogs/ORVNameAndNumberModalViewController.h"
#include "booking/dialogs/ORVPriceInformationModalViewController.h"
#include "booking/dialogs/ORVTextViewModalViewController.h"
#include "core/ORVAddress.h"
#include "core/ORVAppUtil.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVCustomField.h"
#include "core/ORVDateAndTimeZone.h"
#include "core/ORVLocalization.h"
#include "core/ORVPassengerOption.h"
#include "core/ORVPaymentType.h"
#include "core/ORVRemoteStringFileManager.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibrary.h"
#include "payments/ORVPaymentMethodTeaserCell.h"
#include "shell/ORVBrandingHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "sim/BookingService.h"
#include "ui/ORVStyledControls.h"

#include "kit/foundation/Clock.h"
#include "kit/foundation/Paths.h"
#include "kit/ui/AlertQueue.h"
#include "kit/ui/AlertView.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"
#include "kit/ui/controls/Button.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

// Parses JSON text into a payment type; text that does not parse yields an empty object.
std::shared_ptr<ORVPaymentType> method(const char* json) {
    return ORVPaymentType::paymentTypeWithDictionary(QJsonDocument::fromJson(json).object());
}

std::shared_ptr<ORVAddress> address(const QJsonObject& json) {
    return ORVAddress::addressFromJsonDictionary(json);
}

/// On the default and the smallest phone.
class ConfirmationShots : public testing::TestWithParam<const char*> {
protected:
    // The clock and texts come first, the current profile is saved for TearDown before it is
    // replaced, and the draft is filled in last.
    void SetUp() override {
        // The trip below is an hour ahead of this moment, whenever the walk runs.
        kit::Clock::setNow(QDateTime(QDate(2026, 12, 14), QTime(12, 0), QTimeZone::utc()));
        // The served texts are written to disk before the language is chosen below.
        useTheServicesTexts();
        // Kept so TearDown can put back whatever profile was current before this test.
        saved = kit::DeviceProfile::current();
        profile = kit::DeviceProfile::named(QString::fromLatin1(GetParam()));
        kit::DeviceProfile::setCurrent(profile);
        ORVArchiveClasses::registerArchiveClasses();
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVBrandingHelper::setupBrandingForApplication();
        ORVStyledControls::registerLayoutClasses();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        // Fixed prices and card payments are switched on for every test in the suite.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(QJsonObject{
            {"Brand", "brisvane"}, {"FixedPriceEnabled", true}, {"CreditCardPaymentsEnabled", true}});
        // The window is built for the chosen profile once it is current.
        window = std::make_unique<kit::Window>(profile);
        user.setUsername(QStringLiteral("anna@brisvane.se"));
        user.setIsAnonymous(false);
        // The two payment types the tests choose from: pay-in-car and a Visa card ending 4242.
        payInCar = ORVPaymentType::paymentTypeForPayCash();
        card = method(R"({"Id": 11, "Type": "external", "Brand": "Visa", "LastFour": "4242"})");
        draft = std::make_shared<ORVOrderInformation>();
        auto trip = draft->travelInformation();
        trip->setTravelFrom(address(
            {{"StreetName", "Storgatan"}, {"StreetNumber", 5}, {"City", "Uppsala"}, {"Type", "road"}}));
        trip->setTravelTo(address(
            {{"StreetName", "Kungsgatan"}, {"StreetNumber", 12}, {"City", "Uppsala"}, {"Type", "road"}}));
        const QTimeZone zone("Europe/Stockholm");
        // Departure 14:10 and arrival 14:31 in the same zone: a 21-minute trip.
        trip->updateTravelDatesAndTimeZones(
            ORVDateAndTimeZone(QDateTime(QDate(2026, 12, 14), QTime(14, 10), zone), zone),
            ORVDateAndTimeZone(QDateTime(QDate(2026, 12, 14), QTime(14, 31), zone), zone));
        draft->setCurrency(QStringLiteral("SEK"));
        // A base of 230 plus a fee of 15 gives the total of 245, in SEK.
        draft->setBasePrice(230);
        draft->setFeeAmount(15);
        draft->setTotalPrice(245);
        // Three addons on offer; a test may choose some of them.
        draft->setAvaliableAddons(QStringList{ORVOrderInformation::EnvironmentallyFriendlyCar,
                                              ORVOrderInformation::StationWagon,
                                              ORVOrderInformation::FossilFree});
    }
    // Restores the profile and the real clock so later suites are not left with this test's
    // values.
    void TearDown() override {
        kit::DeviceProfile::setCurrent(saved);
        kit::Clock::useSystemTime();
    }

    /// The texts the stand-in serves (its card promotion's among them), stored as downloaded.
    static void useTheServicesTexts() {
        QFile served(QStringLiteral(":/sim/fixtures/strings.json"));
        ASSERT_TRUE(served.open(QIODevice::ReadOnly));
        // The documents directory is made first, since opening a file for writing does not create
        // its folders.
        QDir().mkpath(kit::Paths::documentsDirectory());
        // The path depends on the current app version, so the file lands where that version's
        // downloaded texts are kept.
        QFile stored(ORVRemoteStringFileManager::filePathForAppVersion(ORVAppUtil::currentAppVersion()));
        ASSERT_TRUE(stored.open(QIODevice::WriteOnly));
        stored.write(served.readAll());
    }

    void open() {
        // The user is persisted first so currentUser returns it; its payment types then become the
        // draft's choices, which is why each test sets them before calling open.
        ORVUserManager::sharedManager().persistUser(user);
        draft->setAvailablePaymentTypes(ORVUserManager::sharedManager().currentUser()->paymentTypes());
        screen = ORVBookingConfirmationViewController::controllerWithOrderInformation(draft);
        // The screen is pushed over a plain root controller without animation, and a second passes
        // before the test goes on.
        navigation = kit::makeShared<ORVNavigationViewController>(kit::makeShared<kit::ViewController>());
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        navigation->pushViewController(screen, false);
        testsupport::advance(1);
    }

    // Advances a second, then processes pending events, so animations and queued updates are done
    // in the saved picture.
    void shoot(const QString& name) {
        testsupport::advance(1);
        testsupport::processEvents();
        testsupport::saveShot(*window, QStringLiteral("confirmation-") + name);
    }

    void present(const std::shared_ptr<kit::ViewController>& dialog, const QString& name) {
        // Presented with animation; shoot's one-second advance lets it come fully in.
        screen->presentViewController(dialog, true);
        shoot(name);
    }

    kit::DeviceProfile saved;
    kit::DeviceProfile profile;
    std::unique_ptr<kit::Window> window;
    ORVUser user;
    std::shared_ptr<ORVPaymentType> payInCar;
    std::shared_ptr<ORVPaymentType> card;
    std::shared_ptr<ORVOrderInformation> draft;
    std::shared_ptr<ORVNavigationViewController> navigation;
    std::shared_ptr<ORVBookingConfirmationViewController> screen;
};

} // namespace

TEST_P(ConfirmationShots, PayInCar) {
    // The user holds only pay-in-car, so it is the draft's one choice.
    user.setPaymentTypes(ORVUser::PaymentTypes{payInCar});
    draft->setPaymentType(payInCar);
    open();
    shoot(QStringLiteral("pay-in-car"));
}

TEST_P(ConfirmationShots, ViaStopAndTheCardInvitation) {
    user.setPaymentTypes(ORVUser::PaymentTypes{payInCar});
    draft->setPaymentType(payInCar);
    draft->travelInformation()->setTravelVia(address(
        {{"StreetName", "Drottninggatan"}, {"StreetNumber", 3}, {"City", "Uppsala"}, {"Type", "road"}}));
    auto passengers = std::make_shared<ORVPassengerOption>();
    passengers->setName(QStringLiteral("1–4"));
    passengers->setValue(4);
    draft->travelInformation()->setPassengerOption(passengers);
    open();
    shoot(QStringLiteral("via"));
    // On the smallest phone too, the invitation's button stands whole above the price.
    const QWidget* add = screen->paymentTeaserCell()->titleButton();
    ASSERT_TRUE(add && add->isVisible());
    // The button's bottom edge in window coordinates: its local point (0, height) mapped up to the
    // window.
    const int buttonBottom = add->mapTo(window.get(), QPoint(0, add->height())).y();
    // The price container's top edge in the same coordinates.
    const int priceTop = screen->priceContainerView()->mapTo(window.get(), QPoint()).y();
    // Equal values pass, so the button may touch the price but not overlap it.
    EXPECT_LE(buttonBottom, priceTop)
        << "Add a card ends at " << buttonBottom << ", the price begins at " << priceTop;
}

TEST_P(ConfirmationShots, CardWithDiscountHintAndOpenList) {
    // The card is offered while pay-in-car is chosen, so the promotion for Visa cards can show as
    // a hint.
    user.setPaymentTypes(ORVUser::PaymentTypes{card, payInCar});
    draft->setPaymentType(payInCar);
    // The promotion's total of 220 is the draft's 245 less its discount of 25.
    draft->setPromotions(ORVOrderInformation::Promotions{ORVPromotion::promotionWithJsonDictionary(
        QJsonDocument::fromJson(
            R"({"Id": "cardpromo", "Type": "PaymentTypes", "TotalAmount": 220, "DiscountAmount": 25,
            "PaymentTypes": [{"Type": "external", "Brand": "Visa"}]})")
            .object())});
    draft->setCustomerName(QStringLiteral("Anna Berg"));
    draft->setCustomerPhoneNumber(QStringLiteral("+46701234567"));
    // Two of the three addons on offer are chosen.
    draft->setAddons({ORVOrderInformation::EnvironmentallyFriendlyCar, ORVOrderInformation::StationWagon});
    open();
    shoot(QStringLiteral("card-hint"));
    // Opened with animation; shoot advances a second so the list is fully open.
    screen->openPaymentMethodSelectionAndFadeOutRestAnimated(true);
    shoot(QStringLiteral("list-open"));
}

TEST_P(ConfirmationShots, AirportWithCustomFields) {
    auto invoice = method(R"({"Id": 12, "Type": "invoice", "Label": "Brisvane Logistics AB"})");
    // A required cost centre with no value and a locked department already filled in.
    auto cost = std::make_shared<ORVCustomField>();
    cost->setLabel(QStringLiteral("Cost centre"));
    cost->setRequired(true);
    auto department = std::make_shared<ORVCustomField>();
    department->setLabel(QStringLiteral("Department"));
    department->setValue(QStringLiteral("Sales"));
    department->setLocked(true);
    user.setCustomFields(ORVOrderInformation::CustomFields{cost, department});
    user.setPaymentTypes(ORVUser::PaymentTypes{invoice, payInCar});
    draft->setCustomFields(ORVOrderInformation::CustomFields{cost->copy(), department->copy()});
    draft->setPaymentType(invoice);
    // A pickup with subtype airport, the case that brings in the flight-number row.
    draft->travelInformation()->setTravelFrom(address({{"StreetName", "Vallby flygplats"},
                                                       {"Type", "institution"},
                                                       {"SubType", "airport"},
                                                       {"City", "Uppsala"}}));
    open();
    shoot(QStringLiteral("airport"));
    // The dialog gets one copy of the cost field, no delegate, and true as its last argument.
    present(kit::makeShared<ORVCustomFieldsViewController>(ORVOrderInformation::CustomFields{cost->copy()},
                                                           nullptr, true),
            QStringLiteral("dialog-custom-fields"));
}

TEST_P(ConfirmationShots, Dialogs) {
    user.setPaymentTypes(ORVUser::PaymentTypes{payInCar});
    draft->setPaymentType(payInCar);
    open();
    auto name = ORVNameAndNumberModalViewController::nameAndNumberModalViewControllerWithName(
        QStringLiteral("Anna Berg"), QStringLiteral("+46701234567"), {}, false);
    present(name, QStringLiteral("dialog-name"));
    // The name field takes focus before the keyboard shot.
    name->nameTextField()->becomeFirstResponder();
    shoot(QStringLiteral("dialog-name-keyboard"));
    name->showCountrySelectionView();
    shoot(QStringLiteral("dialog-country-picker"));
    // Each dialog is dismissed without animation, and a second passes before the next one is
    // presented, so only one is up at a time.
    name->dismissViewController(false);
    testsupport::advance(1);
    present(
        ORVTextViewModalViewController::newTextViewModalViewControllerWithDelegate(
            {},
            ORVLocalization::sharedLocalization().getStringForKey("confirm_booking_hint_message_to_driver"),
            QString(), QStringLiteral("Entrance from the courtyard, ring Berg")),
        QStringLiteral("dialog-message"));
    // The screen dismisses what it presented, here the message dialog.
    screen->dismissViewController(false);
    testsupport::advance(1);
    present(ORVAddonsModalViewController::newAddonsViewControllerWithDelegate({}, draft),
            QStringLiteral("dialog-extras"));
    screen->dismissViewController(false);
    testsupport::advance(1);
    // Base 230, total 245 and fee 15 match the draft, in SEK.
    present(ORVPriceInformationModalViewController::newPriceInformationModalViewControllerWithBasePrice(
                230, 245, 10, 15, QStringLiteral("SEK"), std::nullopt),
            QStringLiteral("dialog-price"));
}

TEST_P(ConfirmationShots, PlacingAndANewPrice) {
    // A local booking service for this test alone; listen must return a non-zero port, and the
    // client's base URL is pointed at the service.
    sim::BookingService service;
    service.envelope().setEnforced(false);
    ASSERT_NE(service.listen(), 0);
    OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
    user.setPaymentTypes(ORVUser::PaymentTypes{payInCar});
    draft->setPaymentType(payInCar);
    draft->setCustomerName(QStringLiteral("Anna Berg"));
    draft->setCustomerPhoneNumber(QStringLiteral("+46701234567"));
    open();
    // Waits for the placing HUD to go away, then lets a second pass for the screen to settle.
    const auto answered = [this] {
        EXPECT_TRUE(testsupport::waitFor([this] { return screen->placingHUD() == nullptr; }));
        testsupport::advance(1);
    };

    // The order on its way: the service holds its answer.
    service.script(QStringLiteral("POST"), QStringLiteral("booking"), sim::Reply::hold());
    // The button's signal is emitted directly rather than clicked.
    Q_EMIT screen->confirmBookingButton()->touchUpInside(QPointF());
    // Waits until the service has received the booking, so the shot shows the order in flight.
    ASSERT_TRUE(testsupport::waitFor([&service] { return !service.requests("POST", "booking").isEmpty(); }));
    shoot(QStringLiteral("placing"));
    // Once the scripts are cleared, answered waits for the placing HUD to be gone.
    service.clearScripts();
    answered();
    // Any alert left from this first attempt is dismissed without animation so it cannot pass for
    // the price alert checked below.
    if (const auto shown = kit::AlertQueue::sharedQueue().visible()) {
        shown->dismissWithClickedButtonIndex(0, false);
    }

    // The price has changed meanwhile.
    service.script(
        QStringLiteral("POST"), QStringLiteral("booking"),
        sim::Reply::json(
            QJsonObject{{"BaseAmount", 250}, {"FeeAmount", 15}, {"TotalAmount", 265}, {"Currency", "SEK"}},
            409)
            .withHeader("Warning", "PriceHasChanged"));
    // The scripted 409 reply carries a PriceHasChanged warning and new amounts, 250 plus 15 = 265
    // SEK, against the 245 on screen.
    Q_EMIT screen->confirmBookingButton()->touchUpInside(QPointF());
    answered();
    // The price alert must be visible before it is shot.
    ASSERT_NE(kit::AlertQueue::sharedQueue().visible(), nullptr);
    shoot(QStringLiteral("price-alert"));
}

// Two profiles, with test names made by phoneOrSmall.
INSTANTIATE_TEST_SUITE_P(Profiles, ConfirmationShots, testing::Values("375x667", "320x480"),
                         testsupport::phoneOrSmall<testing::TestParamInfo<const char*>>);
