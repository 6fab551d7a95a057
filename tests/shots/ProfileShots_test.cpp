// The profile menu and personal data for an anonymous and a signed-in passenger, and the payment settings
// list of the stand-in's passenger who holds every kind of method (an expiring card, a failed card, a wallet
// account, an invoice, a travel account as default and pay in car). With ORV_SHOTS_DIR set it writes a PNG of
// each at the device scale.
#include "payments/editors/EditorTesting.h"
#include "support/Shots.h"

#include "account/ORVEditUserViewController.h"
#include "account/ORVMyProfileViewController.h"
#include "payments/ORVPaymentSettingsViewController.h"
#include "shell/ORVBrandingHelper.h"
#include "shell/ORVNavigationViewController.h"
#include "sim/DemoAccounts.h"

#include "LibraryImplementation.h"
#include "kit/ui/NavigationBar.h"
#include "kit/ui/NavigationItem.h"

namespace {

/// On the default and the smallest phone: the profile is in place before the window is made.
class ProfileShots : private testsupport::ProfileScope,
                     public editortest::EditorTest,
                     public testing::WithParamInterface<const char*> {
protected:
    ProfileShots() : ProfileScope(GetParam()) {}

    void SetUp() override {
        EditorTest::SetUp();
        ORVBrandingHelper::setupBrandingForApplication();
    }

    /// The screen as the application pushes it: on the library's navigation stack, under the
    /// brand's title bar.
    void show(const std::shared_ptr<kit::ViewController>& screen, const QString& name) {
        auto stack = kit::makeShared<ORVNavigationViewController>(screen);
        window.setRootViewController(stack);
        testsupport::advance(1);
        testsupport::processEvents();
        EXPECT_EQ(stack->navigationBar().barTintColor(), LibraryImplementation().titleBarColor())
            << name.toStdString() << " has the bar of the other screens";
        testsupport::saveShot(window, name);
    }
};

} // namespace

TEST_P(ProfileShots, ProfileMenuAndPaymentSettings) {
    registerAnonymous();
    show(ORVMyProfileViewController::viewController(), QStringLiteral("profile-menu-anonymous"));
    show(ORVEditUserViewController::controllerWithUser(manager().currentUser()),
         QStringLiteral("personal-data-anonymous"));

    const sim::UserAccount holder = sim::DemoAccounts::everyMethodHolder();
    service.users().addAccount(holder);
    usertest::Outcome outcome;
    manager().authenticateUserWithUsername(holder.email, holder.password, QString(), outcome.success(),
                                           outcome.failure(), QString());
    ASSERT_TRUE(outcome.waitUntilEnded());
    show(ORVMyProfileViewController::viewController(), QStringLiteral("profile-menu-signed-in"));
    show(ORVEditUserViewController::controllerWithUser(manager().currentUser()),
         QStringLiteral("personal-data-signed-in"));
    show(ORVPaymentSettingsViewController::viewController(), QStringLiteral("payment-settings-list"));
}

INSTANTIATE_TEST_SUITE_P(Profiles, ProfileShots, testing::Values("375x667", "320x480"), [](const auto& info) {
    return std::string(info.param) == "375x667" ? "phone" : "small";
});
