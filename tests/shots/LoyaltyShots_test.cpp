// The loyalty and discount card screen at 375x667 in the brand of this build, as the side menu
// presents it: with a stored discount card and without one. With ORV_SHOTS_DIR set it writes a
// PNG of each at the device scale.
#include "support/Shots.h"
#include "support/TestSupport.h"

#include "LibraryImplementation.h"
#include "core/ORVArchiveClasses.h"
#include "core/ORVDiscountInformation.h"
#include "core/ORVLocalization.h"
#include "core/ORVUser.h"
#include "core/ORVUserManager.h"
#include "core/OrvantaLibrary.h"
#include "payments/ORVLoyaltyCardViewController.h"
#include "shell/ORVBrandingHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "ui/ORVStyledControls.h"

#include "kit/ui/DeviceProfile.h"
#include "kit/ui/SharedObject.h"
#include "kit/ui/Window.h"

#include <gtest/gtest.h>

namespace {

class LoyaltyShots : public testing::Test {
protected:
    void SetUp() override {
        saved = kit::DeviceProfile::current();
        profile = kit::DeviceProfile::named("375x667");
        kit::DeviceProfile::setCurrent(profile);
        ORVArchiveClasses::registerArchiveClasses();
        OrvantaLibrary::library().setLibraryDelegate(std::make_shared<LibraryImplementation>());
        ORVBrandingHelper::setupBrandingForApplication();
        ORVStyledControls::registerLayoutClasses();
        ORVLocalization::sharedLocalization().setLanguageToLocale(QStringLiteral("en"));
        window = std::make_unique<kit::Window>(profile);

        ORVUser user;
        user.setUsername(QStringLiteral("anna@brisvane.se"));
        user.setFirstName(QStringLiteral("Anna"));
        user.setLastName(QStringLiteral("Berg"));
        user.setIsAnonymous(false);
        ORVUserManager::sharedManager().persistUser(user);
    }
    void TearDown() override { kit::DeviceProfile::setCurrent(saved); }

    void presentAndShoot(const QString& name) {
        root = kit::makeShared<kit::ViewController>();
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        root->presentViewController(
            ORVLoyaltyCardViewController::viewControllerWrappedInNavigationController(), false);
        testsupport::advance(1);
        testsupport::processEvents();
        const QImage image = window->grab();
        ASSERT_EQ(image.size(), profile.pixelSize());
        testsupport::saveShot(image, QStringLiteral("loyalty-%1-%2").arg(name, profile.name));
    }

    kit::DeviceProfile saved;
    kit::DeviceProfile profile;
    std::unique_ptr<kit::Window> window;
    std::shared_ptr<kit::ViewController> root;
};

} // namespace

TEST_F(LoyaltyShots, StoredDiscountCard) {
    auto card = std::make_shared<ORVDiscountInformation>();
    card->setIdentifier(QStringLiteral("avtal10"));
    card->setName(QStringLiteral("Business 10 %"));
    card->setDescription(
        QStringLiteral("10 % off every trip you book in the app.\\nThe discount is taken off the fare "
                       "when the trip is over."));
    ORVUserManager::sharedManager().currentUser()->setDiscountInformation(card);
    presentAndShoot(QStringLiteral("card"));
}

TEST_F(LoyaltyShots, NoDiscountCard) {
    presentAndShoot(QStringLiteral("empty"));
}
