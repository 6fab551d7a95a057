// The profile menu and personal data for an anonymous and a signed-in passenger, and the payment settings
// list of the stand-in's passenger who holds every kind of method (an expiring card, a failed card, a wallet
// account, an invoice, a travel account as default and pay in car). With ORV_SHOTS_DIR set it writes a PNG of
// each at the device scale.
#include "payments/editors/EditorTesting.h"
#include "support/Shots.h"

#include "account/ORVEditUserViewController.h"
#include "account/ORVMyProfileViewController.h"
#include "payments/ORVPaymentSettingsViewController.h"
#include "sim/DemoAccounts.h"

#include "kit/ui/NavigationController.h"

namespace {

class ProfileShots : public editortest::EditorTest {
protected:
    void show(const std::shared_ptr<kit::ViewController>& screen, const QString& name) {
        auto stack = kit::makeShared<kit::NavigationController>(screen);
        window.setRootViewController(stack);
        testsupport::advance(1);
        testsupport::processEvents();
        testsupport::saveShot(window.grab(), name);
    }
};

} // namespace

TEST_F(ProfileShots, ProfileMenuAndPaymentSettings) {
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
