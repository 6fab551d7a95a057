// The loyalty and discount card screen at 375x667 and 320x480 in the brand of this build, as the side menu
// presents it to a signed-in passenger, against the stand-in: without a discount, with one, with
// the code alert open, and the information page. With ORV_SHOTS_DIR set it writes a PNG of each
// at the device scale.
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "LibraryImplementation.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVClientConfigManager.h"
#include "core/ORVLocalization.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaAPIClient.h"
#include "core/OrvantaLibrary.h"
#include "payments/ORVLoyaltyCardViewController.h"
#include "shell/ORVBrandingHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "sim/BookingService.h"
#include "ui/ORVStyledControls.h"

#include "kit/ui/AlertView.h"
#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// The sign-in in SetUp uses these same values, which it also stores on the simulated account, so
// the service knows the passenger.
const QString kEmail = QStringLiteral("anna@brisvane.se");
const QString kPassword = QStringLiteral("Sommar-2024");

// Each test runs once for each device profile name given as the parameter. SetUp switches the
// profile, brand, language and configuration, then signs in before any screen is shown. TearDown
// puts the earlier profile back.
class LoyaltyShots : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // Kept so TearDown can restore the profile; without that, later tests in the same process
        // would run at this test's size.
        saved = kit::DeviceProfile::current();
        profile = kit::DeviceProfile::named(QString::fromLatin1(GetParam()));
        kit::DeviceProfile::setCurrent(profile);
        ORVArchiveClasses::registerArchiveClasses();
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVBrandingHelper::setupBrandingForApplication();
        ORVStyledControls::registerLayoutClasses();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        // The client configuration is reset to a single entry that turns credit card payments off,
        // so settings from earlier tests do not carry over.
        ORVClientConfigManager::sharedManager().resetWithJsonDictionaryForTesting(
            QJsonObject{{"CreditCardPaymentsEnabled", false}});
        window = std::make_unique<kit::Window>(profile);

        // The test stops here if the service's listen returns zero, before the client is pointed
        // at it.
        ASSERT_NE(service.listen(), 0);
        OrvantaAPIClient::sharedClient().setBaseURL(service.baseUrl());
        sim::UserAccount anna;
        anna.email = kEmail;
        anna.password = kPassword;
        anna.firstName = QStringLiteral("Anna");
        anna.lastName = QStringLiteral("Berg");
        // The account exists before the sign-in request, which the service checks against it.
        service.users().addAccount(anna);
        bool signedIn = false;
        // Both the success and the failure callback set the flag, so the wait below ends once the
        // request has finished either way.
        ORVUserManager::sharedManager().authenticateUserWithUsername(
            kEmail, kPassword, QString(), [&](const std::shared_ptr<ORVUser>&) { signedIn = true; },
            [&](kit::HTTPRequestOperation&, const std::optional<kit::Error>&) { signedIn = true; },
            QString());
        ASSERT_TRUE(testsupport::waitFor([&] { return signedIn; }));
    }
    void TearDown() override { kit::DeviceProfile::setCurrent(saved); }

    // Presents the loyalty screen in its navigation wrapper over a fresh root, advances the clock
    // and waits until the API client has no operations left. It then lets another 1.5 s pass for
    // the screen to settle. Returns the navigation's first controller, or null if that controller
    // is not a loyalty screen.
    std::shared_ptr<ORVLoyaltyCardViewController> present() {
        root = kit::makeShared<kit::ViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        auto navigation = ORVLoyaltyCardViewController::viewControllerWrappedInNavigationController();
        root->presentViewController(navigation, false);
        testsupport::advance(1);
        testsupport::waitFor([] { return OrvantaAPIClient::sharedClient().operations().isEmpty(); });
        testsupport::advance(1.5);
        testsupport::processEvents();
        return std::dynamic_pointer_cast<ORVLoyaltyCardViewController>(navigation->viewControllers().front());
    }

    // Pending events are processed first so the picture shows the latest layout; every file name
    // gets the loyalty- prefix.
    void shoot(const QString& name) {
        testsupport::processEvents();
        testsupport::saveShot(*window, QStringLiteral("loyalty-") + name);
    }

    sim::BookingService service;
    kit::DeviceProfile saved;
    kit::DeviceProfile profile;
    std::unique_ptr<kit::Window> window;
    std::shared_ptr<kit::ViewController> root;
};

} // namespace

TEST_P(LoyaltyShots, NoDiscountCardAndTheCodeAlert) {
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    shoot(QStringLiteral("empty"));
    // A null sender is enough to open the code alert.
    screen->openCodeInput(nullptr);
    testsupport::advance(0.5);
    shoot(QStringLiteral("code-alert"));
    // The alert's own buttons speak the screen's language.
    const auto alert = kit::AlertView::visibleAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->buttonTitleAtIndex(alert->cancelButtonIndex()), "Cancel");
}

TEST_P(LoyaltyShots, StoredDiscountCardAndTheInformationPage) {
    // The card is stored on the account before present, so the screen's own load finds it.
    service.users().account(kEmail)->discountCard = QJsonObject{
        {"Identifier", "VB-10"},
        {"Name", "Business 10 %"},
        {"Description", "10 % off every trip you book in the app.\\nThe discount is taken off the "
                        "fare when the trip is over."}};
    const auto screen = present();
    ASSERT_NE(screen, nullptr);
    shoot(QStringLiteral("card"));
    // After the code view is reset and a further second passes, the window is shot as the
    // information page.
    screen->resetCodeView(nullptr);
    testsupport::advance(1);
    shoot(QStringLiteral("information"));
}

// Two profiles; phoneOrSmall turns each parameter into the test's name suffix.
INSTANTIATE_TEST_SUITE_P(Profiles, LoyaltyShots, testing::Values("375x667", "320x480"),
                         testsupport::phoneOrSmall<testing::TestParamInfo<const char*>>);
